/*
 * Declares a page widget that starts its own loads and exposes the loading flag and the fetched
 * rows through read-only getters.
 */
#pragma once
// The customer groups that the server holds, in one read-only table.
#include "models/json.h"
#include "providers/container.h"
#include "ui/controls/page_loader.h"
#include "ui/router/route_table.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

namespace veltra {

class DataTable;
class StateView;
template <class Row>
class RecordTableModel;

class GroupeListPage : public QWidget {
    Q_OBJECT
public:
    GroupeListPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);

    bool isLoading() const { return _loader.isLoading(); }
    const QList<Json>& rows() const { return _rows; }

private:
    QCoro::Task<> _load();
    void _render();

    Container& _container;
    QList<Json> _rows;
    StateView* _state;
    // Must stay below _state: the constructor passes _state to it, and members initialise in
    // declaration order.
    PageLoader _loader;
    RecordTableModel<Json>* _model;
    DataTable* _table;
};

}  // namespace veltra
