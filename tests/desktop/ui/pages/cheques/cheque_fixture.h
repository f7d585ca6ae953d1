#pragma once
// A graph for the cheque pages: the client on the fake server, a real store in a temporary home, a
// connectivity service that does not probe (tests set its state) and a router whose pages only
// name themselves.
#include "models/operateur.h"
#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "support/fake_server.h"
#include "support/wait_until.h"
#include "ui/controls/compte_search_field.h"
#include "ui/controls/message_bar.h"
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

class StubPage : public QWidget {
public:
    StubPage(const QString& name, const RouteParams& params, QWidget* parent) : QWidget(parent), params(params) {
        setObjectName(name);
    }
    RouteParams params;
};

struct ChequeFixture : ::testing::Test {
    QTemporaryDir home;
    FakeServer server;
    Container container;
    std::shared_ptr<CustomPlatformServices> platform;
    std::shared_ptr<ApiClient> api;
    std::unique_ptr<QWidget> window;

    ChequeFixture() {
        using namespace std::chrono_literals;
        platform = std::make_shared<CustomPlatformServices>(home.path());
        api = std::make_shared<ApiClient>(ApiClientOptions{.baseUrl = server.baseUrl(), .connectTimeout = 3s, .receiveTimeout = 3s});
        container.override<PlatformServices>(platformServicesProvider, platform);
        container.override(desktopApiClientProvider, api);
        container.override<ConnectivityService>(connectivityServiceProvider, [](Container& c) {
            return std::make_shared<ConnectivityService>(c.read(desktopApiClientProvider));
        });
        container.override(routerProvider, [](Container& c) {
            PageFactories stubs;
            for (const auto& route : routeTable()) {
                const QString name = QString::fromLatin1(route.page);
                stubs.insert(name, [name](Container&, const RouteParams& p, QWidget* parent) -> QWidget* {
                    return new StubPage(name, p, parent);
                });
            }
            return std::make_shared<Router>(c, stubs);
        });
        signIn({"*"});
    }
    ~ChequeFixture() override {
        window.reset();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(w)) delete w;
        container.dispose();
    }

    ConnectivityService& connectivity() { return container.read(connectivityServiceProvider); }
    void setOnline() { connectivity().setOnline(); }
    db::AppDatabase& database() { return container.read(databaseProvider); }

    void signIn(const QStringList& abilities, std::optional<QString> group = QStringLiteral("ADMIN")) {
        Operateur op;
        op.LoginOp = QStringLiteral("awa");
        op.CodeGroupe = std::move(group);
        container.set(currentOperateurProvider, std::optional<Operateur>(op));
        container.set(currentAbilitiesProvider, abilities);
    }
    // Answers every later request of that method and path with `body` (replacing earlier scripts).
    void answer(QByteArrayView method, const QString& path, Json body, int status = 200) {
        server.on(method, path).handle([body, status](const RecordedRequest&) { return FakeReply::json(status, body); });
    }
    QString location() { return container.read(routerProvider).location(); }

    // The router stands elsewhere ("/sync") so that a page's navigation shows.
    template <class Page>
    Page* show(RouteParams params = {}) {
        container.read(routerProvider).go(QStringLiteral("/sync"));
        window = std::make_unique<QWidget>();
        window->resize(1280, 900);
        auto* page = new Page(container, params, window.get());
        page->resize(1280, 900);
        window->show();
        return page;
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

    QString message() {
        QLabel* bar = currentMessage(window.get());
        return bar && bar->isVisible() ? bar->text() : QString();
    }
    QString messageColor() {
        QLabel* bar = currentMessage(window.get());
        return bar ? bar->property("messageColor").toString() : QString();
    }

    template <class D = QDialog>
    static D* openDialog(const QString& name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) return qobject_cast<D*>(w);
        return nullptr;
    }

    template <class W = QWidget>
    W* find(const QString& name) {
        return window->findChild<W*>(name);
    }

    static Json pageOf(Json rows, int current, int last, int total) {
        return Json{{"data", rows}, {"current_page", current}, {"last_page", last}, {"per_page", 20}, {"total", total}};
    }
};

}  // namespace veltra::test
