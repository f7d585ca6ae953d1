/*
 * Declares a page widget that holds one page of client rows and its position among the pages.
 * Loading is a coroutine with a PageLoader beside it, while search changes, paging and opening a
 * row have private handlers of their own. The container is held by reference, so it must outlive
 * the page.
 */
#pragma once
// The paged table of customers with its search, from the offline-first customer repository.
#include "models/client.h"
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
class QPushButton;

namespace veltra {

class DataTable;
class Pager;
class StateView;
template <class Row>
class RecordTableModel;

class ClientListPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSearchDelayMs = 500;

    ClientListPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);
    ~ClientListPage() override;

    bool isLoading() const { return _loader.isLoading(); }
    qint64 currentPage() const { return _currentPage; }
    qint64 lastPage() const { return _lastPage; }
    // Hands out a reference into the page, so copy the list if it must survive a later change to
    // it.
    const QList<Client>& rows() const { return _clients; }

private:
    QCoro::Task<> _loadClients();
    void _onSearchChanged();
    void _goToPage(qint64 page);
    void _go(const QString& path);
    void _open(const Client& client);
    void _render();

    Container& _container;
    QTimer _searchDelay;
    qint64 _currentPage = 1;
    qint64 _lastPage = 1;
    QList<Client> _clients;
    StateView* _state;
    PageLoader _loader;

    QPushButton* _newButton;
    QLineEdit* _search;
    RecordTableModel<Client>* _model;
    DataTable* _table;
    Pager* _pager;
};

}  // namespace veltra
