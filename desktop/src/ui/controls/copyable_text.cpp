/*
 * Shows a text that may be cut to fit while `_text` keeps the whole of it for measuring and
 * copying. Each resize runs _elide(), which changes only what the label displays. A left click
 * released inside the label copies `_text` and announces it in a message; hovering starts a timer
 * that shows the tooltip.
 */
#include "ui/controls/copyable_text.h"

#include "ui/controls/message_bar.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QToolTip>

namespace veltra {

CopyableText::CopyableText(const QString& text, const std::optional<QString>& style, QWidget* parent)
    : QLabel(text, parent), _text(text) {
    setObjectName(QStringLiteral("copyableText"));
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Copier le numéro"));
    // The tooltip after 500 ms of hovering (the toolkit's own delay is longer).
    _hover.setSingleShot(true);
    _hover.setInterval(500);
    connect(&_hover, &QTimer::timeout, this, [this] {
        if (underMouse()) QToolTip::showText(QCursor::pos(), toolTip(), this);
    });
    setContentsMargins(4, 2, 4, 2);
    if (style) setStyleSheet(QStringLiteral("QLabel { %1 }").arg(*style));
}

bool CopyableText::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter: _hover.start(); break;
    case QEvent::Leave:
        _hover.stop();
        QToolTip::hideText();
        break;
    case QEvent::ToolTip: return true;  // shown by the timer
    default: break;
    }
    return QLabel::event(event);
}

void CopyableText::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    _elide();
}

void CopyableText::_elide() {
    // Cut with an ellipsis when the room is too narrow (a table column); the copy is always whole.
    const int room = contentsRect().width();
    // With no room yet, before the first layout, the whole text stays.
    const QString shown = room > 0 ? fontMetrics().elidedText(_text, Qt::ElideRight, room) : _text;
    // Setting a label's text asks for a new layout, so an unchanged text is left alone.
    if (shown != text()) QLabel::setText(shown);
}

// Measured on the whole text, not on the shown one: otherwise a label once cut would ask for its
// cut width and never grow back.
QSize CopyableText::sizeHint() const {
    QSize hint = QLabel::sizeHint();
    const QMargins m = contentsMargins();
    hint.setWidth(fontMetrics().horizontalAdvance(_text) + m.left() + m.right() + 2);
    return hint;
}

// Lets a layout squeeze the label down to the ellipsis alone.
QSize CopyableText::minimumSizeHint() const {
    QSize hint = QLabel::minimumSizeHint();
    hint.setWidth(fontMetrics().horizontalAdvance(QStringLiteral("…")) + contentsMargins().left() + contentsMargins().right());
    return hint;
}

void CopyableText::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void CopyableText::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // Dragging off the label before releasing gives up the copy.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    QGuiApplication::clipboard()->setText(_text);
    hideMessage(this);
    showMessage(this, QStringLiteral("\"%1\" copié").arg(_text), MessageStyle{MessageColors::plain, 1000, 240, true});
}

}  // namespace veltra
