/*
 * Declares a list page that keeps its fetched rows and paging numbers as plain members and offers
 * them through read-only getters, with the loading flag taken from _loader rather than stored a
 * second time.
 */
#pragma once
// The server's enterprises in pages of 20, with a search; read-only.
#include "models/json.h"
#include "providers/container.h"
#include "ui/controls/page_loader.h"
#include "ui/router/route_table.h"

#include <QCoroTask>
#include <QList>
#include <QTimer>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace veltra {

class DataTable;
class Pager;
class StateView;
template <class Row>
class RecordTableModel;

class EntrepriseListPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSearchDelayMs = 500;

    EntrepriseListPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);
    ~EntrepriseListPage() override;

    bool isLoading() const { return _loader.isLoading(); }
    qint64 currentPage() const { return _currentPage; }
    qint64 lastPage() const { return _lastPage; }
    qint64 total() const { return _total; }
    const QList<Json>& rows() const { return _rows; }

private:
    QCoro::Task<> _load();
    void _onSearchChanged();
    void _goToPage(qint64 page);
    void _render();

    Container& _container;
    QTimer _searchDelay;
    // Pages count from 1, so before a first answer the getters report page 1 of 1 and a total of
    // 0.
    qint64 _currentPage = 1;
    qint64 _lastPage = 1;
    qint64 _total = 0;
    QList<Json> _rows;
    StateView* _state;
    // Declared after _state, since members initialise in declaration order and a loader built on
    // the view needs it to exist.
    PageLoader _loader;

    QLabel* _title;
    QLineEdit* _search;
    QAction* _clearAction;
    RecordTableModel<Json>* _model;
    DataTable* _table;
    Pager* _pager;
};

}  // namespace veltra
