// veltra-finance: the program users start. It runs the engine on the
// application module found in the folder "data" beside it.
#include "engine_project.h"
#include "engine_window.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler previousHandler = nullptr;

// While the window is being made, a windowing system that cannot be reached
// ends the program with exit code 1 instead of an abort.
void exitOnFatal(QtMsgType type, const QMessageLogContext& context,
                 const QString& message) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(1);
  }
  if (previousHandler) previousHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  // Taken before the toolkit removes the options it understands.
  std::vector<std::string> arguments =
      veltra::host::collectCommandLineArguments(argc, argv);

  previousHandler = qInstallMessageHandler(exitOnFatal);
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);

  veltra::host::EngineWindow window(
      veltra::host::EngineProject("data", std::move(arguments)));
  if (!window.create(QStringLiteral("Veltra Finance"), QPoint(10, 10),
                     QSize(1280, 720)))
    return 1;
  qInstallMessageHandler(previousHandler);
  window.setQuitWhenClosed(true);
  return app.exec();
}
