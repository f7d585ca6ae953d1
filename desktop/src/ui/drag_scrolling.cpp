/*
 * Gives mouse-drag scrolling to lists and scroll areas under one root widget. installDragScrolling
 * creates an event filter on the application; the filter waits for Show events, picks out suitable
 * areas and attaches a QScroller to their viewport. The root owns the filter, so both end
 * together.
 */
#include "ui/drag_scrolling.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScroller>
#include <QScrollerProperties>

namespace veltra {
namespace {

class DragScrolling : public QObject {
public:
    explicit DragScrolling(QWidget* root) : QObject(root), _root(root) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Waiting for Show also catches areas created long after the installation. False is
        // returned on every path, so the event still reaches its target.
        if (event->type() != QEvent::Show || !_root) return false;
        auto* area = qobject_cast<QAbstractScrollArea*>(watched);
        if (!area || area->property("veltraDragScroll").toBool()) return false;
        // Text editors are QAbstractScrollArea too; this test leaves them out.
        if (!qobject_cast<QScrollArea*>(area) && !qobject_cast<QAbstractItemView*>(area)) return false;
        if (!_root->isAncestorOf(area)) return false;
        // Show comes again each time a hidden area reappears; the mark keeps the setup to once per
        // area.
        area->setProperty("veltraDragScroll", true);
        QWidget* viewport = area->viewport();
        QScroller::grabGesture(viewport, QScroller::LeftMouseButtonGesture);
        QScrollerProperties props = QScroller::scroller(viewport)->scrollerProperties();
        // Clicks reach the rows and buttons at once; only a drag scrolls.
        props.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0);
        props.setScrollMetric(QScrollerProperties::OvershootDragResistanceFactor, 0);
        props.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                              QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
        props.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                              QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
        QScroller::scroller(viewport)->setScrollerProperties(props);
        return false;
    }

private:
    QPointer<QWidget> _root;
};

}  // namespace

void installDragScrolling(QWidget* root) {
    if (root) new DragScrolling(root);
}

}  // namespace veltra
