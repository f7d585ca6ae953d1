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
class QTableWidget;

namespace veltra {

class Pager;
class Spinner;
namespace clientui {
class LoadErrorView;
}  // namespace clientui

class ClientListPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSearchDelayMs = 500;

    ClientListPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);
    ~ClientListPage() override;

    bool isLoading() const { return _loader.isLoading(); }
    qint64 currentPage() const { return _currentPage; }
    qint64 lastPage() const { return _lastPage; }
    const QList<Client>& rows() const { return _clients; }

private:
    QCoro::Task<> _loadClients();
    void _onSearchChanged();
    void _goToPage(qint64 page);
    void _go(const QString& path);
    void _render();

    Container& _container;
    QTimer _searchDelay;
    qint64 _currentPage = 1;
    qint64 _lastPage = 1;
    QList<Client> _clients;
    PageLoader _loader{this};

    QPushButton* _newButton;
    QLineEdit* _search;
    Spinner* _spinner;
    clientui::LoadErrorView* _errorView;
    QLabel* _empty;
    QTableWidget* _table;
    Pager* _pager;
};

}  // namespace veltra
