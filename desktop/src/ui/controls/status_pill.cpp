/*
 * A text label that has the application style draw the pill behind it and sizes itself to the text
 * plus padding.
 */
#include "ui/controls/status_pill.h"

#include "ui/theme/app_style.h"
#include "ui/theme/style_properties.h"

#include <QPainter>
#include <QStyleOption>

namespace veltra {

namespace {
constexpr int kPadX = 10;
constexpr int kPadY = 3;
}  // namespace

StatusPill::StatusPill(const QString& text, Tone tone, QWidget* parent) : QLabel(text, parent), _tone(tone) {
    setObjectName(QStringLiteral("statusPill"));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setContentsMargins(kPadX, kPadY, kPadX, kPadY);
    setProperty("tone", QString::fromLatin1(toneName(tone)));
    setProperty("textSize", QStringLiteral("small"));
    setProperty("emphasis", QStringLiteral("semibold"));
    // Maximum makes the size hint the widest the pill gets, so a layout does not stretch it across
    // a row.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void StatusPill::setTone(Tone tone) {
    _tone = tone;
    // The qualifier is needed: inside the class, the plain name finds this method and not the free
    // function.
    veltra::setTone(this, tone);
}

QSize StatusPill::sizeHint() const {
    const QFontMetrics fm = fontMetrics();
    return QSize(fm.horizontalAdvance(text()) + 2 * kPadX + 2, fm.height() + 2 * kPadY);
}

void StatusPill::paintEvent(QPaintEvent* event) {
    {
        // The inner block ends this painter before QLabel opens its own, as a widget takes only
        // one active painter at a time.
        QPainter p(this);
        QStyleOption option;
        option.initFrom(this);
        style()->drawPrimitive(AppStyle::PE_StatusPill, &option, &p, this);
    }
    QLabel::paintEvent(event);
}

}  // namespace veltra
