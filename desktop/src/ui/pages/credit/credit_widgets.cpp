#include "ui/pages/credit/credit_widgets.h"

#include "ui/controls/error_block.h"
#include "ui/controls/spinner.h"
#include "ui/theme/app_theme.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include <array>

namespace veltra {

namespace {
struct StepLabels {
    const char* shortLabel;
    const char* longLabel;
};
const std::array<StepLabels, kWorkflowSteps> kSteps{{
    {"Enregistré", "Enregistré"},
    {"Émise", "Émise"},
    {"Conseiller\nclient", "Conseiller client"},
    {"Direction", "Direction"},
    {"Analyste\nfinancier", "Analyste financier"},
    {"Conformité", "Conseiller en conformité"},
    {"Comité\nfinancement", "Comité de financement"},
    {"Terminé", "Terminé"},
}};
}  // namespace

std::optional<QString> workflowShortLabel(qint64 step) {
    if (step < 1 || step > kWorkflowSteps) return std::nullopt;
    return QString::fromUtf8(kSteps[size_t(step - 1)].shortLabel);
}

std::optional<QString> workflowLongLabel(qint64 step) {
    if (step < 1 || step > kWorkflowSteps) return std::nullopt;
    return QString::fromUtf8(kSteps[size_t(step - 1)].longLabel);
}

QLabel* makeBadge(const QString& text, const QColor& color, QWidget* parent) {
    auto* badge = new QLabel(text, parent);
    QColor tint = color;
    tint.setAlphaF(0.12);
    badge->setAlignment(Qt::AlignCenter);
    badge->setProperty("badgeColor", color.name(QColor::HexRgb));
    badge->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border: 1px solid %3; border-radius: 10px;"
                                        " padding: 2px 10px; font-size: 9pt; font-weight: 600; }")
                             .arg(cssColor(tint), cssColor(color), cssColor(QColor(color.red(), color.green(), color.blue(), 90))));
    badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return badge;
}

QFrame* makeCreditCard(QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setProperty("card", true);
    card->setFrameShape(QFrame::NoFrame);
    return card;
}

QTableWidget* makeTable(const QStringList& headings, QWidget* parent) {
    auto* table = new QTableWidget(0, int(headings.size()), parent);
    table->setHorizontalHeaderLabels(headings);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setShowGrid(false);
    table->setWordWrap(false);
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setDefaultSectionSize(44);
    table->setStyleSheet(QStringLiteral("QTableView::item { padding: 0 12px; } QHeaderView::section { padding: 8px 12px; }"));
    for (int i = 0; i < headings.size(); ++i) {
        if (auto* item = table->horizontalHeaderItem(i)) item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return table;
}

void fitColumns(QTableWidget* table) {
    QHeaderView* header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(false);
    table->resizeColumnsToContents();
    for (int c = 0; c < table->columnCount(); ++c) {
        int width = header->sectionSize(c);
        for (int r = 0; r < table->rowCount(); ++r) {
            if (QWidget* w = table->cellWidget(r, c)) {
                // Style sheets (paddings, fonts) count only once polished.
                w->ensurePolished();
                for (QWidget* child : w->findChildren<QWidget*>()) child->ensurePolished();
                if (w->layout()) w->layout()->invalidate();
                // The cell widget gets the cell less the item padding on both sides.
                width = std::max(width, w->sizeHint().width() + 2 * 12 + 8);
            }
        }
        header->resizeSection(c, width);
    }
    header->setStretchLastSection(true);
}

void fitColumnsWhenShown(QTableWidget* table) {
    fitColumns(table);
    // Cell widgets know their final size once shown with their style sheets.
    QTimer::singleShot(0, table, [table] { fitColumns(table); });
}

QToolButton* makeSymbolButton(const QString& symbol, const QString& toolTip, const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(symbol);
    button->setToolTip(toolTip);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QToolButton { background: transparent; border: none; color: #1A1C1E; font-size: 16pt; padding: 2px 8px; }"
        "QToolButton:hover { background: #EDF2F7; border-radius: 8px; }"));
    return button;
}

QTableWidgetItem* tableCell(const QString& text, bool alignRight) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment((alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

QLabel* addListHeading(QHBoxLayout* header, const QString& title, const QString& countName, QWidget* parent) {
    auto* titleLabel = new QLabel(title, parent);
    titleLabel->setObjectName(QStringLiteral("pageTitle"));
    auto* count = new QLabel(parent);
    count->setObjectName(countName);
    count->setStyleSheet(QStringLiteral("color: #757575; font-size: 11pt;"));
    header->addWidget(titleLabel);
    header->addSpacing(12);
    header->addWidget(count, 0, Qt::AlignBottom);
    return count;
}

void addLoadingIndicator(QVBoxLayout* layout, QWidget* parent) {
    auto* spinner = new Spinner(parent, 32, QColor(0x14, 0xC5, 0x07));
    spinner->setObjectName(QStringLiteral("loadingIndicator"));
    spinner->setRunning(true);
    layout->addStretch();
    layout->addWidget(spinner, 0, Qt::AlignHCenter);
    layout->addStretch();
}

QWidget* makeLoadingState(QWidget* parent) {
    auto* box = new QWidget(parent);
    addLoadingIndicator(new QVBoxLayout(box), box);
    return box;
}

QWidget* makeListError(const QString& message, std::function<void()> retry, QWidget* parent) {
    auto* block = new ErrorBlock(message, QStringLiteral("Reessayer"), std::move(retry), parent);
    block->findChild<QLabel*>(QStringLiteral("errorBlockMessage"))->setStyleSheet(QStringLiteral("color: #757575;"));
    return block;
}

QWidget* makeEmptyState(const QString& symbol, const QString& text, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("emptyState"));
    auto* layout = new QVBoxLayout(box);
    layout->addStretch();
    auto* icon = new QLabel(symbol, box);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(QStringLiteral("font-size: 32pt; color: #9E9E9E;"));
    auto* label = new QLabel(text, box);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: #757575;"));
    layout->addWidget(icon);
    layout->addWidget(label);
    layout->addStretch();
    return box;
}

void replaceContent(QVBoxLayout* layout, QWidget*& content, const std::function<QWidget*()>& build) {
    if (content) {
        content->hide();
        content->deleteLater();
    }
    content = build();
    layout->addWidget(content);
    content->show();
}

QString shortestDecimal(double value) {
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) text += QStringLiteral(".0");
    return text;
}

std::optional<QDateTime> parseServerDateTime(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?)?\s*(Z|z|[+-]\d{2}(?::?\d{2})?)?\s*$)"));
    const auto m = pattern.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid()) return std::nullopt;
    int ms = 0;
    if (m.hasCaptured(7)) ms = (m.captured(7) + QStringLiteral("000")).left(3).toInt();
    const QTime time(m.hasCaptured(4) ? m.captured(4).toInt() : 0, m.hasCaptured(5) ? m.captured(5).toInt() : 0,
                     m.hasCaptured(6) ? m.captured(6).toInt() : 0, ms);
    if (!time.isValid()) return std::nullopt;
    if (!m.hasCaptured(8)) return QDateTime(date, time);
    const QString zone = m.captured(8);
    int offsetSeconds = 0;
    if (zone != QLatin1String("Z") && zone != QLatin1String("z")) {
        const QString digits = QString(zone).remove(QLatin1Char(':'));
        const int hours = digits.mid(1, 2).toInt();
        const int minutes = digits.size() > 3 ? digits.mid(3, 2).toInt() : 0;
        if (hours > 23 || minutes > 59) return std::nullopt;
        offsetSeconds = (hours * 3600 + minutes * 60) * (zone.startsWith(QLatin1Char('-')) ? -1 : 1);
    }
    return QDateTime(date, time, Qt::OffsetFromUTC, offsetSeconds);
}

}  // namespace veltra
