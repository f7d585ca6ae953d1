#include "ui/pages/teller/teller_widgets.h"

#include "models/record.h"
#include "ui/theme/app_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QIcon>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace veltra::teller {

QLabel* statusPill(const QString& text, const QColor& color, QWidget* parent) {
    auto* pill = new QLabel(text, parent);
    pill->setObjectName(QStringLiteral("statusPill"));
    pill->setAlignment(Qt::AlignCenter);
    QColor tint = color;
    tint.setAlphaF(0.15);
    pill->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 10px; padding: 3px 10px;"
                                       " font-size: 9pt; font-weight: 600; }")
                            .arg(cssColor(color), cssColor(tint)));
    pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return pill;
}

QFrame* card(QWidget* parent, const QString& objectName) {
    auto* frame = new QFrame(parent);
    if (!objectName.isEmpty()) frame->setObjectName(objectName);
    frame->setProperty("card", true);
    return frame;
}

QWidget* infoRow(const QString& icon, const QString& label, const QString& value,
                 const std::optional<QColor>& valueColor, QWidget* parent, int labelWidth) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("infoRow"));
    row->setProperty("rowLabel", label);
    row->setProperty("rowValue", value);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 3, 0, 3);
    layout->setSpacing(8);
    auto* iconLabel = new QLabel(icon, row);
    iconLabel->setFixedWidth(20);
    iconLabel->setStyleSheet(QStringLiteral("color: #64748B;"));
    auto* labelLabel = new QLabel(label, row);
    labelLabel->setFixedWidth(labelWidth);
    labelLabel->setStyleSheet(QStringLiteral("color: #64748B;"));
    auto* valueLabel = new QLabel(value, row);
    valueLabel->setObjectName(QStringLiteral("infoRowValue"));
    valueLabel->setWordWrap(true);
    valueLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    valueLabel->setStyleSheet(QStringLiteral("font-weight: 600; color: %1;")
                                  .arg(valueColor ? cssColor(*valueColor) : QStringLiteral("#1A1C1E")));
    layout->addWidget(iconLabel);
    layout->addWidget(labelLabel);
    layout->addWidget(valueLabel, 1);
    return row;
}

QToolButton* iconButton(const QString& glyph, const QString& tooltip, const QString& objectName, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(glyph);
    button->setToolTip(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { font-size: 14pt; border-radius: 16px; padding: 4px 8px; }"
                                         "QToolButton:hover { background: #EDF2F7; }"
                                         "QToolButton:disabled { color: #CBD5E1; }"));
    return button;
}

QIcon glyphIcon(const QString& glyph, const QColor& color, int pixelSize) {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont f = p.font();
    f.setPixelSize(pixelSize);
    p.setFont(f);
    p.setPen(color);
    p.drawText(pm.rect(), Qt::AlignCenter, glyph);
    return QIcon(pm);
}

void clearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        if (QLayout* inner = item->layout()) clearLayout(inner);
        delete item;
    }
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #EDF2F7; background: #EDF2F7;"));
    line->setFixedHeight(1);
    return line;
}

}  // namespace veltra::teller
