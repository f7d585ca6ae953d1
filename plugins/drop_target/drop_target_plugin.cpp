// Files dragged from the desktop onto the view reach the application module.
#define VELTRA_PLUGIN_IMPL
#include "plugins/drop_target/drop_target_plugin.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QObject>
#include <QUrl>
#include <QWidget>

#include <string>
#include <vector>

namespace {

QStringList localFiles(const QMimeData* mime) {
    QStringList paths;
    // Null data or data without URLs gives an empty list, which the event filter takes as nothing
    // to handle.
    if (!mime || !mime->hasUrls()) return paths;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) paths << url.toLocalFile();
    return paths;
}

class DropFilter : public QObject {
public:
    DropFilter(VeltraPluginRegistrarRef registrar, QWidget* view) : QObject(view), _registrar(registrar) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            // False passes the event on to the view, so drags of text or web links keep its own
            // handling.
            if (localFiles(drag->mimeData()).isEmpty()) return false;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList paths = localFiles(drop->mimeData());
            if (paths.isEmpty()) return false;
            drop->acceptProposedAction();
            std::vector<std::string> utf8;
            for (const QString& p : paths) utf8.push_back(p.toUtf8().toStdString());
            // Filled only once utf8 is complete: growing utf8 may move its strings and leave
            // earlier c_str pointers dangling. The pointers last until the end of this case.
            std::vector<const char*> list;
            for (const auto& p : utf8) list.push_back(p.c_str());
            VeltraPluginRegistrarNotifyFilesDropped(_registrar, list.data(), list.size());
            return true;
        }
        default: return QObject::eventFilter(watched, event);
        }
    }

private:
    VeltraPluginRegistrarRef _registrar;
};

}  // namespace

void DropTargetPluginRegisterWithRegistrar(VeltraPluginRegistrarRef registrar) {
    VeltraNativeWindow native = VeltraViewGetNativeWindow(VeltraPluginRegistrarGetView(registrar));
#ifdef _WIN32
    // QWidget::find gives null when the handle belongs to no widget of this process, and then
    // nothing is registered.
    QWidget* view = native ? QWidget::find(reinterpret_cast<WId>(native)) : nullptr;  // the view's HWND
#else
    auto* view = static_cast<QWidget*>(native);
#endif
    if (!view) return;
    // Qt sends drag and drop events only to widgets that accept drops, so the filter would
    // otherwise see none.
    view->setAcceptDrops(true);
    view->installEventFilter(new DropFilter(registrar, view));  // released with the view
}
