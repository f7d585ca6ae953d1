#pragma once
// A graph for the customer, enterprise and group pages: the client on the fake server, a real
// store in a temporary home, a connectivity service that does not probe, scripted file and date
// dialogs, and a router whose pages name themselves (the page under test is shown on its own).
#include "database/daos/client_dao.h"
#include "database/daos/sync_dao.h"
#include "database/mappers/client_mappers.h"
#include "models/operateur.h"
#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "support/fake_server.h"
#include "support/wait_until.h"
#include "ui/controls/message_bar.h"
#include "ui/controls/system_dialogs.h"
#include "ui/router/router.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace veltra::test {

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Answers the pages' dialogs from what the test set, and records how they were opened.
class ScriptedDialogs : public SystemDialogs {
public:
    std::optional<QString> saveFilePath(QWidget*, const QString& title, const QString& proposedName,
                                        const QStringList& extensions) override {
        saveTitles << title;
        saveNames << proposedName;
        saveExtensions = extensions;
        return savePath;
    }
    std::optional<PickedFile> openFile(QWidget*, const QStringList& extensions) override {
        openExtensions = extensions;
        ++opens;
        if (openFails) throw QStringLiteral("dialogue indisponible");
        return picked;
    }
    std::optional<QDate> pickDate(QWidget*, const QDate& initial, const QDate& first, const QDate& last) override {
        dateArgs = {initial, first, last};
        return pickedDate;
    }

    std::optional<QString> savePath;
    QStringList saveTitles, saveNames, saveExtensions, openExtensions;
    std::optional<PickedFile> picked;
    bool openFails = false;
    int opens = 0;
    std::optional<QDate> pickedDate;
    QList<QDate> dateArgs;
};

class NamedTestPage : public QWidget {
public:
    NamedTestPage(const QString& name, QWidget* parent) : QWidget(parent) { setObjectName(name); }
};

inline PageFactories namedPageFactories() {
    PageFactories f;
    for (const auto& route : routeTable()) {
        const QString n = QString::fromLatin1(route.page);
        f.insert(n, [n](Container&, const RouteParams&, QWidget* parent) -> QWidget* { return new NamedTestPage(n, parent); });
    }
    return f;
}

struct ClientPagesFixture : ::testing::Test {
    QTemporaryDir home;
    FakeServer server;
    Container container;
    std::shared_ptr<CustomPlatformServices> platform;
    std::shared_ptr<ApiClient> api;
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    std::unique_ptr<QWidget> window;
    QDateTime now = QDateTime(QDate(2025, 3, 14), QTime(9, 5, 7));

    ClientPagesFixture() {
        using namespace std::chrono_literals;
        platform = std::make_shared<CustomPlatformServices>(home.path());
        platform->setClock([this] { return now; });
        api = std::make_shared<ApiClient>(ApiClientOptions{.baseUrl = server.baseUrl(), .connectTimeout = 3s, .receiveTimeout = 3s});
        container.override<PlatformServices>(platformServicesProvider, platform);
        container.override(desktopApiClientProvider, api);
        container.override<ConnectivityService>(connectivityServiceProvider, [](Container& c) {
            return std::make_shared<ConnectivityService>(c.read(desktopApiClientProvider));
        });
        container.override<SystemDialogs>(systemDialogsProvider, dialogs);
        container.override(routerProvider, [](Container& c) { return std::make_shared<Router>(c, namedPageFactories()); });
        Operateur op;
        op.LoginOp = QStringLiteral("awa");
        op.CodeGroupe = QStringLiteral("ADMIN");
        container.set(currentOperateurProvider, std::optional<Operateur>(op));
        container.set(currentAbilitiesProvider, QStringList{QStringLiteral("*")});
    }
    ~ClientPagesFixture() override {
        window.reset();
        // Pages the router dropped go before the graph they read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        container.dispose();
    }

    void setOnline() { container.read(connectivityServiceProvider).setOnline(); }
    void setAbilities(const QStringList& keys) { container.set(currentAbilitiesProvider, keys); }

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
    static RouteParams withId(qint64 id) {
        RouteParams p;
        p.pathParams.insert(QStringLiteral("id"), QString::number(id));
        return p;
    }

    // Where the page navigated to ("" while it has not).
    QString location() {
        if (!container.isBuilt(routerProvider)) return QString();
        return container.read(routerProvider).location();
    }
    QString message() {
        QLabel* bar = currentMessage(window.get());
        return bar && bar->isVisible() ? bar->text() : QString();
    }
    template <class W = QWidget>
    W* find(const QString& name) {
        return window->findChild<W*>(name);
    }
    // A visible widget of that name, or null.
    template <class W = QWidget>
    W* visible(const QString& name) {
        // Widgets added to a shown layout appear at the next turn of the event loop.
        QCoreApplication::processEvents();
        for (W* w : window->findChildren<W*>(name)) {
            if (w->isVisibleTo(window.get())) return w;
        }
        return nullptr;
    }
    static QString cell(QTableWidget* table, int row, int column) {
        auto* item = table->item(row, column);
        return item ? item->text() : QString();
    }
    // Texts of every visible label, for "is this shown" checks.
    QStringList shownTexts() {
        QCoreApplication::processEvents();
        QStringList out;
        for (QLabel* l : window->findChildren<QLabel*>()) {
            if (l->isVisibleTo(window.get())) out << l->text();
        }
        return out;
    }

    void storeClient(const Client& c) { container.read(databaseProvider).clientDao().insertClient(db::clientToRow(c)); }
    QList<db::SyncQueueData> queued() { return container.read(databaseProvider).syncDao().getPendingOperations(); }

    // The modal dialog of that object name now shown, or null.
    template <class D = QDialog>
    static D* openDialog(const QString& name) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == name && w->isVisible()) return qobject_cast<D*>(w);
            if (auto* d = w->findChild<D*>(name); d && d->isVisible()) return d;
        }
        return nullptr;
    }
};

}  // namespace veltra::test
