/*
 * Translates the cells described by a model's columns into Qt's item roles, and shows them in a
 * view that opens rows and sizes its own columns. Model resets, inserted rows, cell widgets and a
 * new column mode do not resize at once: they go through _scheduleFit(), which gathers them into
 * one fitColumns(). Clicks and Return meet in rowActivated, sent only while rows are activatable.
 * The delegate removes the focus mark of the single cell, and paintEvent() frames the row instead.
 */
#include "ui/controls/data_table.h"

#include "ui/controls/copyable_text.h"
#include "ui/theme/app_style.h"
#include "ui/theme/style_properties.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>

namespace veltra {

QVariant TableModelBase::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
    case Qt::DisplayRole: return cellAt(index.row(), index.column()).text;
    // The same text as the cell, so one cut by an ellipsis can be read whole by hovering.
    case Qt::ToolTipRole: return cellAt(index.row(), index.column()).text;
    case Qt::TextAlignmentRole:
        return int((columnAlign(index.column()) == ColumnAlign::right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::ForegroundRole: {
        const TableCell cell = cellAt(index.row(), index.column());
        if (cell.colour) return *cell.colour;
        if (cell.tone) return AppTheme::theme.colors.tone(*cell.tone);
        return {};
    }
    case Qt::FontRole: {
        if (!cellAt(index.row(), index.column()).strong) return {};
        // Only the weight is set; the delegate takes family and size from the view's font.
        QFont font;
        font.setWeight(QFont::DemiBold);
        return font;
    }
    default: return {};
    }
}

QVariant TableModelBase::headerData(int section, Qt::Orientation orientation, int role) const {
    // The range check comes before columnTitle() and columnAlign(), which index the column list
    // directly.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole) return columnTitle(section);
    if (role == Qt::TextAlignmentRole)
        return int((columnAlign(section) == ColumnAlign::right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

namespace {

// The focus is shown on the whole row (drawn by the view), not on one cell.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->state &= ~QStyle::State_HasFocus;
    }
};

}  // namespace

DataTable::DataTable(const QString& objectName, QWidget* parent) : QTableView(parent) {
    setObjectName(objectName);
    setProperty("dataTable", QStringLiteral("true"));
    setItemDelegate(new RowDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(40);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Nothing is ever selected, but the current index still moves with clicks and arrows; Return
    // and the focus frame rely on it.
    setSelectionMode(QAbstractItemView::NoSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setTabKeyNavigation(false);  // Tab leaves the table; arrows move in it
    setShowGrid(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The last column takes the width left over, even past its own maximum.
    horizontalHeader()->setStretchLastSection(true);
    // The flag is tested at each click, so setRowsActivatable() needs no reconnecting.
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (_activatable && index.isValid()) emit rowActivated(index.row());
    });
    _updateFocusPolicy();
}

void DataTable::setTableModel(TableModelBase* model) {
    // Without this, a replaced model that lives on would keep scheduling fits here. A null model
    // is accepted and leaves the table empty.
    if (_model) disconnect(_model, nullptr, this, nullptr);
    _model = model;
    setModel(model);
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this, &DataTable::_scheduleFit);
        connect(model, &QAbstractItemModel::rowsInserted, this, &DataTable::_scheduleFit);
        connect(model, &QAbstractItemModel::dataChanged, this, &DataTable::_scheduleFit);
    }
    _scheduleFit();
}

// The view owns the widget from here on. A model reset, such as setRows(), removes the cell
// widgets, so they have to be set again after it.
void DataTable::setCellWidget(int row, int column, QWidget* widget) {
    if (!_model) return;
    setIndexWidget(_model->index(row, column), widget);
    _scheduleFit();
}

QWidget* DataTable::cellWidget(int row, int column) const { return _model ? indexWidget(_model->index(row, column)) : nullptr; }

void DataTable::setRowsActivatable(bool activatable) {
    _activatable = activatable;
    viewport()->setCursor(activatable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    _updateFocusPolicy();
}

void DataTable::setDense(bool dense) {
    _dense = dense;
    setStyleProperty(this, "dataTable", dense ? QStringLiteral("dense") : QStringLiteral("true"));
    // The cell padding changes with the density, and the widths computed from it with it.
    _scheduleFit();
}

void DataTable::setColumns(Columns mode) {
    _columns = mode;
    _scheduleFit();
}

void DataTable::setShowAllRows(bool showAll) {
    _showAllRows = showAll;
    setVerticalScrollBarPolicy(showAll ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    _updateFocusPolicy();
    _scheduleFit();
}

void DataTable::setRowHeight(int height) { verticalHeader()->setDefaultSectionSize(height); }

void DataTable::_updateFocusPolicy() {
    // A table takes the focus when a row opens or when it scrolls; a table shown whole that opens
    // nothing is no Tab stop.
    setFocusPolicy(_activatable || !_showAllRows ? Qt::StrongFocus : Qt::NoFocus);
}

void DataTable::_scheduleFit() {
    // One fit is enough for a burst of changes: filling 50 cell widgets in a row queues a single
    // call.
    if (_fitPending) return;
    _fitPending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the fit, so a change made during it can queue another one.
        _fitPending = false;
        fitColumns();
    });
}

void DataTable::fitColumns() {
    if (!_model) return;
    // The size hints below depend on the style sheet's font and padding, which must be applied
    // first.
    ensurePolished();
    QHeaderView* header = horizontalHeader();
    const int columns = _model->columnCount();
    if (_columns == Columns::shareWidth) {
        // Equal shares of the view's width; contents and maximum widths play no part in this mode.
        header->setSectionResizeMode(QHeaderView::Stretch);
    } else {
        header->setSectionResizeMode(QHeaderView::Interactive);
        const int rows = _model->rowCount();
        for (int c = 0; c < columns; ++c) {
            // Example for a column that is not dense: heading 90, widest text 140 and a widget
            // asking for 130 give max(140, 130 + 24 + 2) = 156; a maximum width of 150 then cuts
            // it to 150.
            int width = std::max(header->sectionSizeHint(c), sizeHintForColumn(c));
            for (int r = 0; r < rows; ++r) {
                if (QWidget* w = indexWidget(_model->index(r, c))) {
                    // A cell widget gets the cell less the item's padding on both sides.
                    w->ensurePolished();
                    width = std::max(width, w->sizeHint().width() + 2 * _padding() + 2);
                }
            }
            if (const int most = _model->columnMaxWidth(c); most > 0) width = std::min(width, most);
            header->resizeSection(c, width);
        }
    }
    if (_showAllRows) {
        // Before the table is shown its header is not visible either, yet its height must count;
        // it is left out only when the table is visible and the header is not.
        int height = header->isVisible() || !isVisible() ? header->sizeHint().height() : 0;
        for (int r = 0; r < _model->rowCount(); ++r) height += rowHeight(r);
        // A horizontal scroll bar takes its height from the viewport, so it is added to keep the
        // last row uncovered.
        const int scrollBar = horizontalScrollBar()->isVisible() ? horizontalScrollBar()->height() : 0;
        setFixedHeight(height + 2 * frameWidth() + scrollBar + 2);
    }
}

QString DataTable::cellText(int row, int column) const {
    if (QWidget* w = cellWidget(row, column)) {
        // Tested before QLabel, which it derives from: text() may hold the cut text, copiedText()
        // the whole one.
        if (auto* copy = qobject_cast<CopyableText*>(w)) return copy->copiedText();
        if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
        return {};
    }
    return _model ? _model->index(row, column).data(Qt::DisplayRole).toString() : QString();
}

QString DataTable::cellColour(int row, int column) const {
    if (!_model) return {};
    // Read through data(), so an explicit colour wins over a tone here just as on screen.
    const QVariant v = _model->index(row, column).data(Qt::ForegroundRole);
    return v.isValid() ? v.value<QColor>().name() : QString();
}

void DataTable::keyPressEvent(QKeyEvent* event) {
    // The keypad modifier is let through because the number pad's Enter carries it; Return with
    // Shift, Ctrl or Alt goes to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !(event->modifiers() & ~Qt::KeypadModifier)) {
        if (_activatable && currentIndex().isValid()) {
            // A key held down opens the row once; its repeats are swallowed rather than passed on.
            if (!event->isAutoRepeat()) emit rowActivated(currentIndex().row());
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void DataTable::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    const QModelIndex current = currentIndex();
    if (!hasFocus() || !current.isValid() || !AppStyle::keyboardFocusShown(this)) return;
    // Only the vertical place comes from the first cell; left and right are set to the viewport's
    // edges, so the frame spans the visible width even when scrolled sideways.
    QRect row = visualRect(_model->index(current.row(), 0));
    row.setLeft(0);
    row.setRight(viewport()->width() - 1);
    QPainter painter(viewport());
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = row.adjusted(1, 1, -1, -1);
    option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void DataTable::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    // Paddings and fonts of the sheet count once shown.
    _scheduleFit();
}

void DataTable::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // Gives the arrows and Return a row to start from; a row that was already current is kept when
    // the focus comes back.
    if (_model && !currentIndex().isValid() && _model->rowCount() > 0) setCurrentIndex(_model->index(0, 0));
    viewport()->update();
}

void DataTable::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    // The frame is drawn by paintEvent(), so losing the focus needs a repaint to erase it.
    viewport()->update();
}

}  // namespace veltra
