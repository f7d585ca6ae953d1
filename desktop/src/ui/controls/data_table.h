#pragma once
// Tables: one item model per resource, described as a list of columns, and one view that takes the
// keyboard focus, opens a row on a click or Return (one signal), fits its columns to their content
// and cuts a text too long for its column with an ellipsis.
#include "ui/theme/app_theme.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QTableView>

#include <functional>
#include <optional>

namespace veltra {

// One cell as its column shows it.
struct TableCell {
    TableCell(QString text = {}, std::optional<Tone> tone = std::nullopt, bool strong = false)
        : text(std::move(text)), tone(tone), strong(strong) {}
    QString text;
    std::optional<Tone> tone;           // the text in the tone's colour
    bool strong = false;                // semibold
    std::optional<QColor> colour = {};  // a theme colour that is no tone (wins over `tone`)
};

enum class ColumnAlign { left, right };

template <class Row>
struct TableColumn {
    TableColumn(QString title, std::function<TableCell(const Row&)> cell, ColumnAlign align = ColumnAlign::left, int maxWidth = 0)
        : title(std::move(title)), cell(std::move(cell)), align(align), maxWidth(maxWidth) {}
    QString title;
    std::function<TableCell(const Row&)> cell;
    ColumnAlign align = ColumnAlign::left;  // right for amounts and counts
    int maxWidth = 0;                       // 0: as wide as its content
};

// What the view reads from a model of this kit.
class TableModelBase : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    virtual TableCell cellAt(int row, int column) const = 0;
    virtual QString columnTitle(int column) const = 0;
    virtual ColumnAlign columnAlign(int column) const = 0;
    virtual int columnMaxWidth(int column) const = 0;

    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
};

// The rows of one resource under its columns.
template <class Row>
class RecordTableModel final : public TableModelBase {
public:
    explicit RecordTableModel(QList<TableColumn<Row>> columns, QObject* parent = nullptr)
        : TableModelBase(parent), _columns(std::move(columns)) {}

    void setRows(QList<Row> rows) {
        beginResetModel();
        _rows = std::move(rows);
        endResetModel();
    }
    const QList<Row>& rows() const { return _rows; }
    const Row& row(int index) const { return _rows.at(index); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(_rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(_columns.size()); }
    TableCell cellAt(int row, int column) const override { return _columns.at(column).cell(_rows.at(row)); }
    QString columnTitle(int column) const override { return _columns.at(column).title; }
    ColumnAlign columnAlign(int column) const override { return _columns.at(column).align; }
    int columnMaxWidth(int column) const override { return _columns.at(column).maxWidth; }

private:
    QList<TableColumn<Row>> _columns;
    QList<Row> _rows;
};

class DataTable : public QTableView {
    Q_OBJECT
public:
    enum class Columns { fitContent, shareWidth };

    explicit DataTable(const QString& objectName, QWidget* parent = nullptr);

    // The model (the table does not take it; give it the table as parent to tie their lives).
    void setTableModel(TableModelBase* model);
    TableModelBase* tableModel() const { return _model; }

    // A widget in a cell (a copyable code); its clicks are its own and do not open the row.
    void setCellWidget(int row, int column, QWidget* widget);
    QWidget* cellWidget(int row, int column) const;

    // Rows open (rowActivated) on a click or Return, under a pointing hand.
    void setRowsActivatable(bool activatable);
    // 20 pixels between columns instead of 24.
    void setDense(bool dense);
    void setColumns(Columns mode);
    // As high as its rows, without an inner scroll bar (a table inside a scrolled page).
    void setShowAllRows(bool showAll);
    void setRowHeight(int height);

    // Fits every column to its heading, texts and cell widgets (at most its maximum width). Done by
    // itself after each change of rows and once shown.
    void fitColumns();

    // What a cell shows: its text, or its widget's whole text.
    QString cellText(int row, int column) const;
    // The colour of a cell's text ("#rrggbb"), "" for the default one.
    QString cellColour(int row, int column) const;

signals:
    void rowActivated(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void _scheduleFit();
    void _updateFocusPolicy();
    int _padding() const { return _dense ? 10 : 12; }

    TableModelBase* _model = nullptr;
    bool _activatable = false;
    bool _dense = false;
    bool _showAllRows = false;
    bool _fitPending = false;
    Columns _columns = Columns::fitContent;
};

}  // namespace veltra
