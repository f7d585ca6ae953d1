#pragma once
// The cheque pages in a window of their own, on the shared page-test graph, signed in with every key.
#include "desktop/ui/ui_fixture.h"

namespace veltra::test {

struct ChequeFixture : UiFixture {
    ChequeFixture() { signIn({"*"}); }

    db::AppDatabase& database() { return container.read(databaseProvider); }

    // The router stands elsewhere ("/sync") so that a page's navigation shows.
    template <class Page>
    Page* show(RouteParams params = {}) {
        router().go(QStringLiteral("/sync"));
        return UiFixture::show<Page>(std::move(params));
    }

    static Json pageOf(Json rows, int current, int last, int total) {
        return Json{{"data", rows}, {"current_page", current}, {"last_page", last}, {"per_page", 20}, {"total", total}};
    }
};

}  // namespace veltra::test
