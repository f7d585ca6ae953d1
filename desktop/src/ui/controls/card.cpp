/*
 * Implements the card frame, the divider and the emptying of layouts. Mouse and key handlers emit
 * activated() only while setActivatable(true) is in force.
 */
#include "ui/controls/card.h"

#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace veltra {

Card::Card(QWidget* parent, const QString& objectName) : QFrame(parent) {
    if (!objectName.isEmpty()) setObjectName(objectName);
    setProperty("card", true);
    setFrameShape(QFrame::NoFrame);
}

QVBoxLayout* Card::column(int margins, int spacing) {
    // A second call returns the first column as it is; its margins and spacing arguments are then
    // ignored.
    if (auto* existing = qobject_cast<QVBoxLayout*>(layout())) return existing;
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(margins, margins, margins, margins);
    l->setSpacing(spacing);
    return l;
}

void Card::setActivatable(bool activatable) {
    _activatable = activatable;
    setProperty("activatable", activatable);
    setFocusPolicy(activatable ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(activatable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void Card::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    // Releasing outside the card cancels the click.
    if (_activatable && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit activated();
}

void Card::keyPressEvent(QKeyEvent* event) {
    // Auto-repeat is skipped so that holding Return activates once.
    if (_activatable && !event->isAutoRepeat() &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        emit activated();
        return;
    }
    QFrame::keyPressEvent(event);
}

QFrame* makeDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setProperty("divider", true);
    line->setFixedHeight(1);
    return line;
}

void clearLayout(QLayout* layout) {
    // takeAt hands over the item, so it is deleted here. Deleting a widget's item leaves the
    // widget alive, hence deleteLater; a nested layout is its own item and goes with the delete,
    // after its content was cleared.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            clearLayout(inner);
        }
        delete item;
    }
}

}  // namespace veltra
