#pragma once
// What every page test builds: the client on the fake server, a temporary home, a connectivity
// service that does not probe (tests set its state), scripted dialogs, a signed-in operator, and a
// router whose pages only name themselves. Per-area fixtures add their canned answers.
#include "desktop/ui/scripted_dialogs.h"
#include "models/operateur.h"
#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "support/fake_server.h"
#include "support/wait_until.h"
#include "ui/controls/compte_search_field.h"
#include "ui/controls/message_bar.h"
#include "ui/router/route_table.h"
#include "ui/router/router.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace veltra::test {

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// A page of another area, named after its route's page.
class RoutedStub : public QWidget {
public:
    RoutedStub(const QString& name, const RouteParams& params, QWidget* parent) : QWidget(parent), params(params) {
        setObjectName(name);
    }
    RouteParams params;
};

// Every route's page as a stub.
inline PageFactories stubPages() {
    PageFactories stubs;
    for (const auto& route : routeTable()) {
        const QString name = QString::fromLatin1(route.page);
        stubs.insert(name, [name](Container&, const RouteParams& p, QWidget* parent) -> QWidget* {
            return new RoutedStub(name, p, parent);
        });
    }
    return stubs;
}

struct UiFixture : ::testing::Test {
    QTemporaryDir home;
    FakeServer server;
    Container container;
    std::shared_ptr<CustomPlatformServices> platform;
    std::shared_ptr<ApiClient> api;
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    std::unique_ptr<QWidget> window;  // the page's window
    QString login = QStringLiteral("awa");

    UiFixture() {
        using namespace std::chrono_literals;
        platform = std::make_shared<CustomPlatformServices>(home.path());
        api = std::make_shared<ApiClient>(
            ApiClientOptions{.baseUrl = server.baseUrl(), .connectTimeout = 3s, .receiveTimeout = 3s});
        container.override<PlatformServices>(platformServicesProvider, platform);
        container.override(desktopApiClientProvider, api);
        container.override<ConnectivityService>(connectivityServiceProvider, [](Container& c) {
            return std::make_shared<ConnectivityService>(c.read(desktopApiClientProvider));
        });
        container.override<SystemDialogs>(systemDialogsProvider, dialogs);
        container.override(routerProvider, [](Container& c) { return std::make_shared<Router>(c, stubPages()); });
    }
    ~UiFixture() override {
        window.reset();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(w)) delete w;
        container.dispose();
    }

    ConnectivityService& connectivity() { return container.read(connectivityServiceProvider); }
    void setOnline() { connectivity().setOnline(); }
    Router& router() { return container.read(routerProvider); }
    QString location() { return router().location(); }

    void signIn(const QStringList& abilities, std::optional<QString> group = QStringLiteral("ADMIN"),
                std::optional<QString> title = std::nullopt) {
        Operateur op;
        op.LoginOp = login;
        op.CodeGroupe = std::move(group);
        op.FonctOperateur = std::move(title);
        container.set(currentOperateurProvider, std::optional<Operateur>(op));
        container.set(currentAbilitiesProvider, abilities);
    }
    // Answers every later request of that method and path with `body` (replacing earlier scripts).
    void answer(QByteArrayView method, const QString& path, Json body, int status = 200) {
        server.on(method, path).handle([body, status](const RecordedRequest&) { return FakeReply::json(status, body); });
    }

    // Chooses `compte` in an account search field, as the teller does.
    void chooseAccount(CompteSearchField* field, const Json& compte) {
        answer("GET", QStringLiteral("/api/v1/comptes/search"), Json{{"data", Json::array({compte})}});
        field->lineEdit()->clear();
        QTest::keyClicks(field->lineEdit(), QStringLiteral("00"));
        ASSERT_TRUE(waitUntil([&] { return !field->isSearching() && field->results().size() == 1; }));
        auto* list = field->findChild<QListWidget*>(QStringLiteral("compteSearchResults"));
        ASSERT_TRUE(list && list->count() == 1);
        emit list->itemClicked(list->item(0));
        ASSERT_TRUE(field->selectedCode().has_value());
    }

    // Shows the page in a window of its own.
    template <class Page>
    Page* show(RouteParams params = {}, QSize size = QSize(1280, 900)) {
        window = std::make_unique<QWidget>();
        window->resize(size);
        auto* page = new Page(container, params, window.get());
        page->resize(size);
        window->show();
        return page;
    }
    template <class W = QWidget>
    W* find(const QString& name) {
        return window ? window->findChild<W*>(name) : nullptr;
    }

    QString message() {
        QLabel* bar = window ? currentMessage(window.get()) : nullptr;
        return bar && bar->isVisible() ? bar->text() : QString();
    }
    QString messageColor() {
        QLabel* bar = window ? currentMessage(window.get()) : nullptr;
        return bar ? bar->property("messageColor").toString() : QString();
    }

    // The visible top-level dialog of that object name, or null.
    template <class D = QDialog>
    static D* openDialog(const QString& name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) return qobject_cast<D*>(w);
        return nullptr;
    }
};

}  // namespace veltra::test
