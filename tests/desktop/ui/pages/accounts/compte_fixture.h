#pragma once
// The account pages inside the routed application, on the shared page-test graph: a fixed clock, the
// real date dialog, and stand-ins for the pages of other areas.
#include "desktop/ui/ui_fixture.h"
#include "ui/theme/app_theme.h"

namespace veltra::test {

// A page of another area: names itself.
class StandInPage : public QWidget {
public:
    StandInPage(const QString& name, QWidget* parent) : QWidget(parent) { setObjectName(name); }
};

inline PageFactories compteTestPages() {
    PageFactories f = registeredPages();
    for (const char* name : {"DashboardPage", "LoginPage"}) {
        const QString n = QString::fromLatin1(name);
        f.insert(n, [n](Container&, const RouteParams&, QWidget* parent) -> QWidget* { return new StandInPage(n, parent); });
    }
    return f;
}

struct CompteFixture : UiFixture {
    CompteFixture() {
        AppTheme::theme.apply(*qApp);
        login = QStringLiteral("akone");
        platform->setNow(QDateTime(QDate(2025, 3, 14), QTime(9, 30)));
        dialogs->realDates = true;
        container.override(routerProvider, [](Container& c) { return std::make_shared<Router>(c, compteTestPages()); });
    }

    void signIn(const QStringList& abilities) { UiFixture::signIn(abilities, std::nullopt); }

    // Shows the application at `location` and gives its page.
    template <class Page>
    Page* open(const QString& location) {
        if (!window) {
            window = std::make_unique<RouterView>(router());
            window->resize(1280, 900);
            window->show();
        }
        router().go(location);
        return qobject_cast<Page*>(router().current().page());
    }

    // The dialog of that object name now shown, top-level or inside a window, or null.
    template <class D = QDialog>
    static D* openDialog(const QString& name) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == name && w->isVisible()) return qobject_cast<D*>(w);
            if (auto* d = w->findChild<D*>(name); d && d->isVisible()) return d;
        }
        return nullptr;
    }

    // The query parameters of the last request to `path`, as received (still encoded).
    QByteArray lastQuery(const QString& path) {
        auto r = server.lastRequest(path);
        return r ? r->rawQuery : QByteArray("<none>");
    }
};

}  // namespace veltra::test
