/*
 * Keeps one page of rows beside the paging figures that go with it. The loading and error states
 * are not stored here: the getters ask _loader for them, so there is no second flag to keep in
 * step.
 */
#pragma once
// The cheque books issued on the accounts, page by page, optionally of one account; leads to a
// book's detail and to the issue form.
#include "models/chequier.h"
#include "providers/container.h"
#include "ui/controls/page_loader.h"
#include "ui/router/route_table.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace veltra {

class DataTable;
class Pager;
class StateView;
template <class Row>
class RecordTableModel;

class ChequierListPage : public QWidget {
    Q_OBJECT
public:
    ChequierListPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);

    qint64 currentPage() const { return _currentPage; }
    qint64 lastPage() const { return _lastPage; }
    qint64 total() const { return _total; }
    bool isLoading() const { return _loader.isLoading(); }
    std::optional<QString> error() const { return _loader.error(); }
    // Refers to the page's own list, so it is valid only while the page lives.
    const QList<Chequier>& rows() const { return _chequiers; }

private:
    QCoro::Task<> _load(qint64 page = 1);
    void _buildContent();
    void _render();

    // Held by reference: the container must outlive the page.
    Container& _container;
    qint64 _currentPage = 1;
    qint64 _lastPage = 1;
    qint64 _total = 0;
    QList<Chequier> _chequiers;
    // Declared before _loader, as members are initialised in this order.
    StateView* _state;
    PageLoader _loader;

    QLabel* _count;
    QPushButton* _newButton;
    QLineEdit* _filter;
    RecordTableModel<Chequier>* _model;
    DataTable* _table;
    Pager* _pager;
};

}  // namespace veltra
