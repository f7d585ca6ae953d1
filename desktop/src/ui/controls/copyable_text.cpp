#include "ui/controls/copyable_text.h"

#include "ui/controls/message_bar.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>

namespace veltra {

CopyableText::CopyableText(const QString& text, const std::optional<QString>& style, QWidget* parent)
    : QLabel(text, parent), _text(text) {
    setObjectName(QStringLiteral("copyableText"));
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Copier le numéro"));
    setToolTipDuration(-1);
    setContentsMargins(4, 2, 4, 2);
    if (style) setStyleSheet(QStringLiteral("QLabel { %1 }").arg(*style));
}

void CopyableText::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    QGuiApplication::clipboard()->setText(_text);
    hideMessage(this);
    showMessage(this, QStringLiteral("\"%1\" copié").arg(_text), MessageStyle{MessageColors::plain, 1000, 240, true});
}

}  // namespace veltra
