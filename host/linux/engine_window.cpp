/*
 * Runs the engine inside a Qt widget. create() places the still hidden widget; onWindowCreated()
 * then builds the view controller, registers the plug-ins, embeds the engine's view and asks for a
 * frame, whose callback shows the window. The controller handle is the shared state: null means no
 * engine is attached, and closing, destruction and a repeated create() release it through
 * onWindowDestroyed().
 */
#include "engine_window.h"

#include "plugins/drop_target/drop_target_plugin.h"
#include "plugins/sqlite/sqlite_plugin.h"
#include "plugins/url_launcher/url_launcher_plugin.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <cstdio>

namespace veltra::host {

EngineWindow::EngineWindow(const EngineProject& project) : _project(project) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
}

// The body runs before the members and the QWidget base are destroyed, so the controller goes
// while _project and the child widgets still exist.
EngineWindow::~EngineWindow() { onWindowDestroyed(); }

bool EngineWindow::create(const QString& title, QPoint origin, QSize size) {
  onWindowDestroyed();
  QScreen* screen = QGuiApplication::screenAt(origin);
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return false;
  setWindowTitle(title);
  // Qt places and sizes top-level widgets in logical units already.
  move(origin);
  resize(size);
  winId();  // the native window exists from here on, still hidden
  return onWindowCreated(screen);
}

bool EngineWindow::onWindowCreated(QScreen* screen) {
  // 96 DPI is scale 1. At 144 DPI the scale is 1.5, so a client area of 1280 by 720 gives a view
  // of 1920 by 1080.
  const double scale = VeltraGetDpiForMonitor(screen) / 96.0;
  const QSize client = size();
  _controller =
      VeltraViewControllerCreate(int(client.width() * scale),
                                 int(client.height() * scale), _project.get());
  if (!_controller) {
    std::fprintf(stderr, "Failed to create view controller.\n");
    return false;
  }
  VeltraEngineRef engine = VeltraViewControllerGetEngine(_controller);
  VeltraViewRef view = VeltraViewControllerGetView(_controller);
  // The controller stays stored on this failure; the next onWindowDestroyed(), at the latest from
  // the destructor, releases it.
  if (!engine || !view) return false;
  registerNativePlugins(engine);
  embedChild(static_cast<QWidget*>(VeltraViewGetNativeWindow(view)));
  // The window appears only once the application's first frame is ready.
  VeltraEngineSetNextFrameCallback(engine, &EngineWindow::showOnFirstFrame,
                                   this);
  VeltraViewControllerForceRedraw(_controller);
  return true;
}

void EngineWindow::embedChild(QWidget* child) {
  if (!child) return;
  // Keep the focus the application gave to one of its widgets (its first field,
  // say).
  QWidget* chosen = child->focusWidget();
  // The focus widget is read before this call, because adding the child reparents it into this
  // window, which can change the focus.
  layout()->addWidget(child);
  (chosen ? chosen : child)->setFocus();
}

void EngineWindow::showOnFirstFrame(void* window) {
  static_cast<EngineWindow*>(window)->showWindow();
}

void EngineWindow::showWindow() {
  showNormal();
  raise();
  activateWindow();
}

void EngineWindow::onWindowDestroyed() {
  if (!_controller) return;
  VeltraViewControllerRef controller = _controller;
  // Cleared before the destroy call, so an event delivered meanwhile finds no controller and a
  // nested call returns early.
  _controller = nullptr;
  VeltraViewControllerDestroy(controller);
}

bool EngineWindow::event(QEvent* event) {
  if (event->type() == QEvent::ApplicationFontChange && _controller)
    VeltraEngineReloadSystemFonts(VeltraViewControllerGetEngine(_controller));
  return QWidget::event(event);
}

void EngineWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  onWindowDestroyed();
  // main() turns off Qt's quitting on the last closed window, so this call is what ends the event
  // loop.
  if (_quitWhenClosed) QCoreApplication::exit(0);
}

void registerNativePlugins(VeltraEngineRef engine) {
  DropTargetPluginRegisterWithRegistrar(
      VeltraEngineGetPluginRegistrar(engine, "DropTargetPlugin"));
  SqlitePluginRegisterWithRegistrar(
      VeltraEngineGetPluginRegistrar(engine, "SqlitePlugin"));
  UrlLauncherPluginRegisterWithRegistrar(
      VeltraEngineGetPluginRegistrar(engine, "UrlLauncherPlugin"));
}

}  // namespace veltra::host
