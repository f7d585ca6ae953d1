/*
 * Builds small widgets for the pages: pills, cards, icon rows, glyph buttons and glyph icons.
 * Callers pass colours, and toneOf turns a theme colour back into its Tone so that the pill and
 * the row value are styled by tone and not by a raw colour. Card, divider and layout clearing are
 * handed straight on to the shared controls. The functions keep no state; they only read the
 * current theme, and each new widget is given the caller's parent.
 */
#include "ui/pages/teller/teller_widgets.h"

#include "ui/controls/card.h"
#include "ui/controls/status_pill.h"
#include "ui/theme/style_properties.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace veltra::teller {

namespace {

// The tone whose colour `color` is; none for another colour.
std::optional<Tone> toneOf(const QColor& color) {
    // Matches by exact equality with the theme's current values, so a slightly different shade
    // yields no tone. Where a theme gives two entries the same colour, the earlier test wins. Both
    // reds map to danger.
    const ThemeColors& k = AppTheme::theme.colors;
    if (color == k.success) return Tone::success;
    if (color == k.dangerDeep || color == k.danger) return Tone::danger;
    if (color == k.warning) return Tone::warning;
    if (color == k.info) return Tone::info;
    if (color == k.fieldLabel) return Tone::muted;
    if (color == k.primary) return Tone::accent;
    return std::nullopt;
}

}  // namespace

QLabel* statusPill(const QString& text, const QColor& color, QWidget* parent) {
    auto* pill = new StatusPill(text, toneOf(color).value_or(Tone::neutral), parent);
    pill->setObjectName(QStringLiteral("statusPill"));
    return pill;
}

QFrame* card(QWidget* parent, const QString& objectName) { return new Card(parent, objectName); }

QWidget* infoRow(const QString& icon, const QString& label, const QString& value,
                 const std::optional<QColor>& valueColor, QWidget* parent, int labelWidth) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("infoRow"));
    // The two texts are also kept as properties of the row, so they can be read from it without
    // searching its child labels.
    row->setProperty("rowLabel", label);
    row->setProperty("rowValue", value);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 3, 0, 3);
    layout->setSpacing(8);
    auto* iconLabel = new QLabel(icon, row);
    iconLabel->setFixedWidth(20);
    iconLabel->setProperty("tone", QString::fromLatin1(toneName(Tone::muted)));
    auto* labelLabel = new QLabel(label, row);
    labelLabel->setFixedWidth(labelWidth);
    labelLabel->setProperty("tone", QString::fromLatin1(toneName(Tone::muted)));
    auto* valueLabel = new QLabel(value, row);
    valueLabel->setObjectName(QStringLiteral("infoRowValue"));
    valueLabel->setWordWrap(true);
    valueLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    valueLabel->setProperty("emphasis", QStringLiteral("semibold"));
    // A colour outside the theme's set leaves the property unset, and the value keeps its default
    // look.
    if (valueColor)
        if (const auto tone = toneOf(*valueColor)) valueLabel->setProperty("tone", QString::fromLatin1(toneName(*tone)));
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
    button->setProperty("glyphButton", true);
    return button;
}

QIcon glyphIcon(const QString& glyph, const QColor& color, int pixelSize) {
    // The canvas is fixed at 32 by 32 pixels and the glyph is centred in it, so a pixelSize much
    // above 32 would be cut at the edges.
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

// The veltra:: qualifier is required: an unqualified call would find this very function and
// recurse without end.
void clearLayout(QLayout* layout) { veltra::clearLayout(layout); }

QFrame* divider(QWidget* parent) { return makeDivider(parent); }

}  // namespace veltra::teller
