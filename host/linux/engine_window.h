// The program's main window: it runs the engine on the project and shows the
// engine's view.
#pragma once

#include "engine/veltra_engine.h"
#include "engine_project.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

namespace veltra::host {

class EngineWindow : public QWidget {
 public:
  explicit EngineWindow(const EngineProject& project);  // keeps its own copy
  ~EngineWindow() override;

  // Creates the hidden window at origin with size (logical units) and starts
  // the engine in it; false when the window, the engine or its view cannot be
  // created.
  bool create(const QString& title, QPoint origin, QSize size);
  void setQuitWhenClosed(bool quit) { _quitWhenClosed = quit; }
  // Shows the window in its normal state and makes it the active one.
  void showWindow();

  VeltraViewControllerRef controller() const { return _controller; }

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool onWindowCreated(QScreen* screen);
  void onWindowDestroyed();
  void embedChild(QWidget* child);
  static void showOnFirstFrame(void* window);

  EngineProject _project;
  VeltraViewControllerRef _controller = nullptr;
  bool _quitWhenClosed = false;
};

// Registers the drop-target, SQLite and URL-launcher plug-ins, in that order.
void registerNativePlugins(VeltraEngineRef engine);

}  // namespace veltra::host
