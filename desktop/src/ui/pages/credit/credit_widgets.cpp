/*
 * Turns workflow steps, numbers and server dates into the texts and values of the credit pages,
 * and colours deferred lines in a repayment schedule. The colouring takes two parts:
 * EcheancierTableModel::data returns a fill for deferred rows, and the delegate installed by
 * paintCellBackgrounds paints it under the cell's text.
 */
#include "ui/pages/credit/credit_widgets.h"

#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QStyledItemDelegate>

#include <array>

namespace veltra {

namespace {
struct StepLabels {
    const char* shortLabel;
    const char* longLabel;
};
// The position is the step number less one, so step 3 is entry 2, "Conseiller client". The length
// is fixed by kWorkflowSteps, and a shorter list would leave null labels at its end.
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

QString shortestDecimal(double value) {
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Text with an exponent, such as "1e+20", stays as it is, since a suffix after the exponent
    // would not read as a number.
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
    // The fraction is padded, then cut to three digits: "5" gives 500 ms and "123456" gives 123.
    // Later digits are dropped, not rounded.
    if (m.hasCaptured(7)) ms = (m.captured(7) + QStringLiteral("000")).left(3).toInt();
    const QTime time(m.hasCaptured(4) ? m.captured(4).toInt() : 0, m.hasCaptured(5) ? m.captured(5).toInt() : 0,
                     m.hasCaptured(6) ? m.captured(6).toInt() : 0, ms);
    if (!time.isValid()) return std::nullopt;
    if (!m.hasCaptured(8)) return QDateTime(date, time);
    const QString zone = m.captured(8);
    int offsetSeconds = 0;
    if (zone != QLatin1String("Z") && zone != QLatin1String("z")) {
        // "+05:30" and "+0530" both become "+0530", so 5 hours and 30 minutes, 19800 seconds.
        // "+05" has no minutes and gives 18000.
        const QString digits = QString(zone).remove(QLatin1Char(':'));
        const int hours = digits.mid(1, 2).toInt();
        const int minutes = digits.size() > 3 ? digits.mid(3, 2).toInt() : 0;
        if (hours > 23 || minutes > 59) return std::nullopt;
        offsetSeconds = (hours * 3600 + minutes * 60) * (zone.startsWith(QLatin1Char('-')) ? -1 : 1);
    }
    return QDateTime(date, time, Qt::OffsetFromUTC, offsetSeconds);
}

namespace {
// Fills the cell with its background colour, then draws it as the table's own delegate does
// (the focus shows on the whole row, not on one cell).
class BackgroundDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The fill comes first, or it would cover the text; a cell without a colour is skipped.
        if (const QVariant fill = index.data(Qt::BackgroundRole); fill.canConvert<QColor>())
            painter->fillRect(option.rect, fill.value<QColor>());
        QStyledItemDelegate::paint(painter, option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->state &= ~QStyle::State_HasFocus;
    }
};
}  // namespace

// The table is the delegate's parent because setItemDelegate does not take ownership.
void paintCellBackgrounds(DataTable* table) { table->setItemDelegate(new BackgroundDelegate(table)); }

void EcheancierTableModel::setRows(QList<EcheancierEntry> rows) {
    beginResetModel();
    _rows = std::move(rows);
    endResetModel();
}

QVariant EcheancierTableModel::data(const QModelIndex& index, int role) const {
    // Validity is tested before the row is read, since an invalid index has row -1.
    if (role == Qt::BackgroundRole && index.isValid() && _rows.at(index.row()).differe) return _deferredFill;
    return TableModelBase::data(index, role);
}

}  // namespace veltra
