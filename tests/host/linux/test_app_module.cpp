// A stand-in application module: records what the engine gives it. Arguments:
//   --fail            the entry point fails (returns 3)
//   --record=<file>   once the window is shown, writes what it saw to <file> as JSON
//   --close           then closes the window
#include "test_app_state.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

TestAppState state;

QJsonObject methodResult(const veltra::engine::MethodResult& r) {
    return {{"ok", r.ok}, {"result", r.resultJson}, {"code", r.errorCode}};
}

class RootWidget : public QWidget {
public:
    RootWidget(QString recordPath, bool close) : _recordPath(std::move(recordPath)), _close(close) {
        setObjectName(QStringLiteral("testRoot"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Test module")));
        field = new QLineEdit;
        field->setObjectName(QStringLiteral("testField"));
        layout->addWidget(field);
    }

    QLineEdit* field = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override {
        if (state.rootPaints++ == 0) state.firstPaintWindowVisible = window()->isVisible();
        QWidget::paintEvent(event);
        if (window()->isVisible() && !_recorded && !_recordPath.isEmpty()) {
            _recorded = true;
            QTimer::singleShot(0, this, [this] { record(); });
        }
    }

private:
    void record() {
        QWidget* w = window();
        QJsonArray args;
        for (const QString& a : state.arguments) args.append(a);
        auto* host = state.host;
        QJsonObject out{
            {"arguments", args},
            {"title", w->windowTitle()},
            {"geometry", QJsonArray{w->x(), w->y(), w->width(), w->height()}},
            {"visible", w->isVisible()},
            {"focus", QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString()},
            {"firstPaintWindowVisible", state.firstPaintWindowVisible},
            {"viewAcceptsDrops", parentWidget() && parentWidget()->acceptDrops()},
            {"sqlite", methodResult(host->invokeMethod("veltra/sqlite", "libraryVersion", "{}"))},
            {"openMissing", methodResult(host->invokeMethod("veltra/url_launcher", "launch",
                                                            R"({"url":"file:///nonexistent/veltra-test.pdf"})"))},
            {"unknownChannel", methodResult(host->invokeMethod("veltra/none", "x", "{}"))},
        };
        QFile file(_recordPath);
        if (file.open(QIODevice::WriteOnly)) file.write(QJsonDocument(out).toJson());
        file.close();
        if (_close) w->close();
    }

    QString _recordPath;
    bool _close;
    bool _recorded = false;
};

}  // namespace

extern "C" VELTRA_APP_EXPORT TestAppState* veltra_test_app_state() { return &state; }

extern "C" VELTRA_APP_EXPORT int veltra_app_main(veltra::engine::AppHost* host, int argc, const char* const* argv) {
    state = TestAppState{};
    state.host = host;
    QString recordPath;
    bool close = false;
    for (int i = 0; i < argc; ++i) {
        const QString a = QString::fromUtf8(argv[i]);
        state.arguments << a;
        if (a == "--fail") return 3;
        if (a.startsWith("--record=")) recordPath = a.mid(9);
        if (a == "--close") close = true;
    }
    host->setFileDropHandler([](const QStringList& paths) { state.drops << paths; });
    auto* root = new RootWidget(recordPath, close);
    state.root = root;
    host->setRootWidget(root);
    root->field->setFocus();  // as a page that opens on its first field
    return 0;
}
