// The start-up baseline: a bare widgets window that prints one line and quits once painted.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {

class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        if (_reported || !windowHandle() || !windowHandle()->isExposed()) return;
        _reported = true;
        QTimer::singleShot(0, [] {
            std::printf("first paint\n");
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }

private:
    bool _reported = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    BareWindow window;
    window.setWindowTitle(QStringLiteral("Veltra Finance"));
    window.move(10, 10);
    window.resize(1280, 720);
    window.show();
    return app.exec();
}
