#pragma once
// A graph for the journal and report pages: the client on the fake server, a real store in a
// temporary home, a fixed clock, a connectivity service that does not probe, a recording URL
// launcher and a date picker that answers for the user.
#include "models/operateur.h"
#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "support/fake_server.h"
#include "support/task_runner.h"
#include "support/wait_until.h"
#include "ui/controls/data_table.h"
#include "ui/controls/date_picker_dialog.h"
#include "ui/controls/message_bar.h"
#include "ui/router/route_table.h"
#include "utils/url_launcher.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>

namespace veltra::test {

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class RecordingUrlLauncher : public UrlLauncher {
public:
    bool launch(const QUrl& url) override {
        opened << url;
        return available;
    }
    QList<QUrl> opened;
    bool available = true;
};

struct ReportFixture : ::testing::Test {
    QTemporaryDir home;
    FakeServer server;
    Container container;
    std::shared_ptr<CustomPlatformServices> platform;
    std::shared_ptr<ApiClient> api;
    std::shared_ptr<RecordingUrlLauncher> launcher = std::make_shared<RecordingUrlLauncher>();
    std::unique_ptr<QWidget> window;
    QDateTime now = QDateTime(QDate(2025, 3, 14), QTime(9, 5));
    // The date picker: the options it was opened with and the answer it gives.
    QList<DatePickerOptions> pickerCalls;
    std::optional<QDate> pickerAnswer;

    ReportFixture() {
        using namespace std::chrono_literals;
        platform = std::make_shared<CustomPlatformServices>(home.path());
        platform->setClock([this] { return now; });
        api = std::make_shared<ApiClient>(ApiClientOptions{.baseUrl = server.baseUrl(), .connectTimeout = 3s, .receiveTimeout = 3s});
        container.override<PlatformServices>(platformServicesProvider, platform);
        container.override(desktopApiClientProvider, api);
        container.override<ConnectivityService>(connectivityServiceProvider, [](Container& c) {
            return std::make_shared<ConnectivityService>(c.read(desktopApiClientProvider));
        });
        container.override<UrlLauncher>(urlLauncherProvider, launcher);
        setDatePickerFunction([this](QWidget*, const DatePickerOptions& options) {
            pickerCalls << options;
            return pickerAnswer;
        });
    }
    ~ReportFixture() override {
        setDatePickerFunction({});
        window.reset();
        container.dispose();
    }

    void setOnline() { container.read(connectivityServiceProvider).setOnline(); }

    void signIn(const QString& login, std::optional<QString> prenom = std::nullopt, std::optional<QString> nom = std::nullopt,
                std::optional<QString> group = std::nullopt, std::optional<QString> title = std::nullopt,
                QStringList abilities = {"*"}) {
        Operateur op;
        op.LoginOp = login;
        op.PrenOperateur = std::move(prenom);
        op.NomOperateur = std::move(nom);
        op.CodeGroupe = std::move(group);
        op.FonctOperateur = std::move(title);
        container.set(currentOperateurProvider, std::optional<Operateur>(op));
        container.set(currentAbilitiesProvider, abilities);
    }

    // Shows the page in a window of its own.
    template <class Page>
    Page* show() {
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        auto* page = new Page(container, RouteParams{}, window.get());
        page->resize(1280, 800);
        window->show();
        return page;
    }

    template <class W = QWidget>
    W* find(const QString& name) {
        return window->findChild<W*>(name);
    }
    void click(const QString& name) {
        QWidget* w = find(name);
        ASSERT_TRUE(w) << name.toStdString();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) b->click();
    }

    QString message() {
        QLabel* bar = currentMessage(window.get());
        return bar && bar->isVisible() ? bar->text() : QString();
    }
    QString messageColor() {
        QLabel* bar = currentMessage(window.get());
        return bar ? bar->property("messageColor").toString() : QString();
    }
    static QString cellText(QTableWidget* t, int r, int c) {
        if (QWidget* w = t->cellWidget(r, c))
            if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
        auto* item = t->item(r, c);
        return item ? item->text() : QString();
    }
    static QString cellColor(QTableWidget* t, int r, int c) {
        auto* item = t->item(r, c);
        return item ? item->foreground().color().name() : QString();
    }
    static QString cellText(DataTable* t, int r, int c) { return t->cellText(r, c); }
    static QString cellColor(DataTable* t, int r, int c) { return t->cellColour(r, c); }
    // Scripts the answer of a method and path; a later call replaces it.
    void answer(const QString& path, int status, const Json& body, QByteArray method = "GET") {
        auto& slot = _answers[method + ' ' + path.toUtf8()];
        if (!slot) {
            slot = std::make_shared<FakeReply>();
            server.on(method, path).handle([s = slot](const RecordedRequest&) { return *s; });
        }
        *slot = FakeReply::json(status, body);
    }

    // The raw query of the last request on that path.
    QString lastQuery(const QString& path) {
        auto r = server.lastRequest(path);
        return r ? QString::fromUtf8(r->rawQuery) : QStringLiteral("<none>");
    }

private:
    std::map<QByteArray, std::shared_ptr<FakeReply>> _answers;
};

}  // namespace veltra::test
