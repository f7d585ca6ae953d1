#pragma once
// A graph for the transfer and vault pages: the client on the fake server, a real store in a
// temporary home, a connectivity service that does not probe, a scripted document picker and a
// router whose pages only name themselves.
#include "models/operateur.h"
#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "support/fake_server.h"
#include "support/wait_until.h"
#include "ui/controls/compte_search_field.h"
#include "ui/controls/message_bar.h"
#include "ui/router/router.h"
#include "utils/document_picker.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace veltra::test {

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(" | ").toStdString(); }

class ScriptedDocumentPicker : public DocumentPicker {
public:
    std::optional<PickedDocument> pick(QWidget*, const QStringList& extensions) override {
        ++calls;
        lastExtensions = extensions;
        if (answer) return answer();
        return std::nullopt;
    }
    std::function<std::optional<PickedDocument>()> answer;
    QStringList lastExtensions;
    int calls = 0;
};

// A page that names itself, in place of the real pages the router would build.
class RoutedStub : public QWidget {
public:
    RoutedStub(const QString& name, QWidget* parent) : QWidget(parent) { setObjectName(name); }
};

struct TransferFixture : ::testing::Test {
    QTemporaryDir home;
    FakeServer server;
    Container container;
    std::shared_ptr<CustomPlatformServices> platform;
    std::shared_ptr<ApiClient> api;
    std::shared_ptr<ScriptedDocumentPicker> picker = std::make_shared<ScriptedDocumentPicker>();
    std::unique_ptr<QWidget> window;

    TransferFixture() {
        using namespace std::chrono_literals;
        platform = std::make_shared<CustomPlatformServices>(home.path());
        api = std::make_shared<ApiClient>(ApiClientOptions{.baseUrl = server.baseUrl(), .connectTimeout = 3s, .receiveTimeout = 3s});
        container.override<PlatformServices>(platformServicesProvider, platform);
        container.override(desktopApiClientProvider, api);
        container.override<ConnectivityService>(connectivityServiceProvider, [](Container& c) {
            return std::make_shared<ConnectivityService>(c.read(desktopApiClientProvider));
        });
        container.override<DocumentPicker>(documentPickerProvider, picker);
        container.override(routerProvider, [](Container& c) {
            PageFactories stubs;
            for (const auto& route : routeTable()) {
                const QString name = QString::fromLatin1(route.page);
                stubs.insert(name, [name](Container&, const RouteParams&, QWidget* parent) -> QWidget* {
                    return new RoutedStub(name, parent);
                });
            }
            return std::make_shared<Router>(c, stubs);
        });
    }
    ~TransferFixture() override {
        window.reset();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(w)) delete w;
        container.dispose();
    }

    ConnectivityService& connectivity() { return container.read(connectivityServiceProvider); }
    void setOnline() { connectivity().setOnline(); }

    void signIn(const QStringList& abilities, std::optional<QString> group = QStringLiteral("ADMIN"),
                std::optional<QString> title = std::nullopt) {
        Operateur op;
        op.LoginOp = QStringLiteral("awa");
        op.CodeGroupe = std::move(group);
        op.FonctOperateur = std::move(title);
        container.set(currentOperateurProvider, std::optional<Operateur>(op));
        container.set(currentAbilitiesProvider, abilities);
    }
    // Answers every later request of that method and path with `body` (replacing earlier scripts).
    void answer(QByteArrayView method, const QString& path, Json body, int status = 200) {
        server.on(method, path).handle([body, status](const RecordedRequest&) { return FakeReply::json(status, body); });
    }
    QString location() { return container.read(routerProvider).location(); }

    // Shows the page in a window of its own.
    template <class Page>
    Page* show(RouteParams params = {}) {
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

    // The visible top-level or child dialog of that object name, or null.
    template <class D = QDialog>
    static D* openDialog(const QString& name) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == name && w->isVisible()) return qobject_cast<D*>(w);
        }
        return nullptr;
    }

    template <class W = QWidget>
    W* find(const QString& name) {
        return window->findChild<W*>(name);
    }
};

}  // namespace veltra::test
