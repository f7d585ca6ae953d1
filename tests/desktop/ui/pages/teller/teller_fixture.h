#pragma once
// A graph for the teller pages: the client on the fake server, a real store in a temporary home, a
// connectivity service that does not probe, and a receipt service whose viewer and save dialog
// are recorded.
#include "models/operateur.h"
#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "services/receipt_pdf.h"
#include "support/fake_server.h"
#include "support/wait_until.h"
#include "ui/controls/compte_search_field.h"
#include "ui/controls/message_bar.h"
#include "ui/router/route_table.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace veltra::test {

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

struct TellerFixture : ::testing::Test {
    QTemporaryDir home;
    FakeServer server;
    Container container;
    std::shared_ptr<CustomPlatformServices> platform;
    std::shared_ptr<ApiClient> api;
    QString assets;
    std::unique_ptr<QWidget> window;
    // The receipt service's system calls.
    QList<QUrl> opened;
    bool viewerAvailable = true;
    QStringList saveTitles, saveNames;
    std::optional<QString> savePath;
    Json searchAnswer;
    bool searchRouted = false;

    TellerFixture() {
        using namespace std::chrono_literals;
        platform = std::make_shared<CustomPlatformServices>(home.path());
        assets = QDir(home.path()).filePath(QStringLiteral("assets"));
        QDir().mkpath(assets + QStringLiteral("/images"));
        QImage logo(80, 40, QImage::Format_ARGB32);
        logo.fill(QColor(0x14, 0xC5, 0x07));
        logo.save(assets + QStringLiteral("/images/logo.png"));

        api = std::make_shared<ApiClient>(ApiClientOptions{.baseUrl = server.baseUrl(), .connectTimeout = 3s, .receiveTimeout = 3s});
        container.override<PlatformServices>(platformServicesProvider, platform);
        container.override(desktopApiClientProvider, api);
        container.override<ConnectivityService>(connectivityServiceProvider, [](Container& c) {
            return std::make_shared<ConnectivityService>(c.read(desktopApiClientProvider));
        });
        container.override<ReceiptService>(receiptServiceProvider, [this](Container&) {
            return std::make_shared<ReceiptService>(
                *platform,
                [this](const QUrl& url) {
                    opened << url;
                    return viewerAvailable;
                },
                [this](QWidget*, const QString& title, const QString& name) {
                    saveTitles << title;
                    saveNames << name;
                    return savePath;
                },
                assets);
        });
    }
    ~TellerFixture() override {
        window.reset();
        container.dispose();
    }

    void setOnline() { container.read(connectivityServiceProvider).setOnline(); }

    void signIn(const QString& login, std::optional<QString> nom, std::optional<QString> prenom) {
        Operateur op;
        op.LoginOp = login;
        op.NomOperateur = std::move(nom);
        op.PrenOperateur = std::move(prenom);
        container.set(currentOperateurProvider, std::optional<Operateur>(op));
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

    // Chooses `compte` in the page's account search field, as the teller does.
    void chooseAccount(CompteSearchField* field, const Json& compte) {
        searchAnswer = Json{{"data", Json::array({compte})}};
        if (!searchRouted) {
            server.on("GET", QStringLiteral("/api/v1/comptes/search")).handle([this](const RecordedRequest&) {
                return FakeReply::json(200, searchAnswer);
            });
            searchRouted = true;
        }
        field->lineEdit()->clear();
        QTest::keyClicks(field->lineEdit(), QStringLiteral("00"));
        ASSERT_TRUE(waitUntil([&] { return !field->isSearching() && field->results().size() == 1; }));
        auto* list = field->findChild<QListWidget*>(QStringLiteral("compteSearchResults"));
        ASSERT_TRUE(list && list->count() == 1);
        emit list->itemClicked(list->item(0));
        ASSERT_TRUE(field->selectedCode().has_value());
    }

    // scripts/screenshot-receipt collects page shots for review when VELTRA_REVIEW_DIR is set.
    void reviewShot(const QString& name) {
        const QString review = qEnvironmentVariable("VELTRA_REVIEW_DIR");
        if (review.isEmpty()) return;
        QTest::qWait(100);
        window->grab().save(QDir(review).filePath(name));
    }

    QString message() {
        QLabel* bar = currentMessage(window.get());
        return bar && bar->isVisible() ? bar->text() : QString();
    }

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
