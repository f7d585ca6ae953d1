#pragma once
// The administration pages on a small graph: the client on the fake server, a temporary home,
// the page in a window of its own, and the debug output recorded.
#include "models/json.h"
#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "support/fake_server.h"
#include "support/wait_until.h"
#include "ui/controls/message_bar.h"
#include "ui/router/route_table.h"
#include "ui/theme/app_theme.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace veltra::test {

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Every debug line written while it lives.
class DebugLog {
public:
    DebugLog() {
        current() = this;
        _previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            if (current()) current()->lines << text;
        });
    }
    ~DebugLog() {
        qInstallMessageHandler(_previous);
        current() = nullptr;
    }
    bool mentions(const QString& text) const {
        for (const QString& line : lines)
            if (line.contains(text)) return true;
        return false;
    }
    QStringList lines;

private:
    static DebugLog*& current() {
        static DebugLog* log = nullptr;
        return log;
    }
    QtMessageHandler _previous;
};

struct AdminFixture : ::testing::Test {
    QTemporaryDir home;
    FakeServer server;
    Container container;
    std::shared_ptr<ApiClient> api;
    std::unique_ptr<QWidget> window;
    DebugLog log;

    AdminFixture() {
        using namespace std::chrono_literals;
        AppTheme::theme.apply(*qApp);
        api = std::make_shared<ApiClient>(ApiClientOptions{.baseUrl = server.baseUrl(), .connectTimeout = 3s, .receiveTimeout = 3s});
        container.override<PlatformServices>(platformServicesProvider, std::make_shared<CustomPlatformServices>(home.path()));
        container.override(desktopApiClientProvider, api);
        container.set(currentAbilitiesProvider, QStringList{QStringLiteral("*")});
    }
    ~AdminFixture() override {
        window.reset();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(w)) delete w;
        container.dispose();
    }

    template <class Page>
    Page* show() {
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        auto* page = new Page(container, RouteParams{}, window.get());
        page->resize(1280, 800);
        window->show();
        return page;
    }

    // The dialog of that object name now shown, or null.
    template <class D = QDialog>
    static D* openDialog(const QString& name) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == name && w->isVisible()) return qobject_cast<D*>(w);
        }
        return nullptr;
    }
    template <class W = QWidget>
    static W* in(QWidget* parent, const QString& name) {
        return parent ? parent->findChild<W*>(name) : nullptr;
    }
    static void click(QWidget* w) {
        ASSERT_TRUE(w);
        QTest::mouseClick(w, Qt::LeftButton);
    }

    QString message() {
        QLabel* bar = window ? currentMessage(window.get()) : nullptr;
        return bar && bar->isVisible() ? bar->text() : QString();
    }
    QString messageColor() {
        QLabel* bar = window ? currentMessage(window.get()) : nullptr;
        return bar ? bar->property("messageColor").toString() : QString();
    }

    // scripts/screenshot-receipt collects page shots for review when VELTRA_REVIEW_DIR is set.
    void reviewShot(QWidget* w, const QString& name) {
        const QString review = qEnvironmentVariable("VELTRA_REVIEW_DIR");
        if (review.isEmpty()) return;
        QTest::qWait(100);
        w->grab().save(QDir(review).filePath(name));
    }

    static QByteArray body(const std::optional<RecordedRequest>& r) { return r ? r->body : QByteArray("<none>"); }
};

}  // namespace veltra::test
