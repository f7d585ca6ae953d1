#pragma once
// The administration pages in a window of their own, on the shared page-test graph, with the debug
// output recorded.
#include "desktop/ui/ui_fixture.h"
#include "ui/theme/app_theme.h"

#include <QDir>
#include <QPushButton>

namespace veltra::test {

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

struct AdminFixture : UiFixture {
    DebugLog log;

    AdminFixture() {
        AppTheme::theme.apply(*qApp);
        container.set(currentAbilitiesProvider, QStringList{QStringLiteral("*")});
    }

    template <class Page>
    Page* show() {
        return UiFixture::show<Page>({}, QSize(1280, 800));
    }

    template <class W = QWidget>
    static W* in(QWidget* parent, const QString& name) {
        return parent ? parent->findChild<W*>(name) : nullptr;
    }
    static void click(QWidget* w) {
        ASSERT_TRUE(w);
        QTest::mouseClick(w, Qt::LeftButton);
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
