/*
 * Builds a factory table with a single entry, which makes the login page from the arguments it
 * receives.
 */
#include "ui/pages/login_page.h"
#include "ui/router/router.h"

namespace veltra {

PageFactories defaultPageFactories() {
    PageFactories f;
    f.insert(QStringLiteral("LoginPage"), [](Container& c, const RouteParams& p, QWidget* parent) -> QWidget* {
        return new LoginPage(c, p, parent);
    });
    return f;
}

}  // namespace veltra
