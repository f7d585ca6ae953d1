#pragma once
// Shared by the credit pages: the eight workflow steps and the number and date texts.
#include "models/simulation_result.h"
#include "ui/controls/data_table.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <optional>

namespace veltra {

inline constexpr int kWorkflowSteps = 8;

// The stepper's label of a workflow step ("\n" marks a line break); none outside 1..8.
std::optional<QString> workflowShortLabel(qint64 step);
// The list badge's label of a workflow step; none outside 1..8.
std::optional<QString> workflowLongLabel(qint64 step);

// The shortest decimal text of `value` with at least one decimal (12 reads "12.0").
QString shortestDecimal(double value);

// An ISO-8601 date and time ("2025-03-01", "2025-03-01 10:00:00", "...T10:00:00.000000Z", with an
// offset) as a point in time; none when it cannot be read. Without an offset the time is local.
std::optional<QDateTime> parseServerDateTime(const QString& text);

// The table paints each cell's background colour (the sheet's item rule would hide it).
void paintCellBackgrounds(DataTable* table);

// The lines of a repayment schedule; deferred lines on `deferredFill`.
class EcheancierTableModel final : public TableModelBase {
public:
    EcheancierTableModel(QList<TableColumn<EcheancierEntry>> columns, QColor deferredFill, QObject* parent = nullptr)
        : TableModelBase(parent), _columns(std::move(columns)), _deferredFill(deferredFill) {}

    void setRows(QList<EcheancierEntry> rows);
    const EcheancierEntry& row(int index) const { return _rows.at(index); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(_rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(_columns.size()); }
    TableCell cellAt(int row, int column) const override { return _columns.at(column).cell(_rows.at(row)); }
    QString columnTitle(int column) const override { return _columns.at(column).title; }
    ColumnAlign columnAlign(int column) const override { return _columns.at(column).align; }
    int columnMaxWidth(int column) const override { return _columns.at(column).maxWidth; }
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<TableColumn<EcheancierEntry>> _columns;
    QColor _deferredFill;
    QList<EcheancierEntry> _rows;
};

}  // namespace veltra
