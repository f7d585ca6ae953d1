#pragma once
// The transfers, page by page, with their status; leads to a transfer's detail and to the form.
#include "models/virement.h"
#include "providers/container.h"
#include "ui/controls/page_loader.h"
#include "ui/router/route_table.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QToolButton;

namespace veltra {

class Spinner;

class VirementListPage : public QWidget {
    Q_OBJECT
public:
    VirementListPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);

    // The list's badge: label and colour of a status.
    static std::pair<QString, QColor> statutBadge(const std::optional<QString>& statut);

    qint64 currentPage() const { return _currentPage; }
    qint64 lastPage() const { return _lastPage; }
    qint64 total() const { return _total; }
    bool isLoading() const { return _loader.isLoading(); }
    bool loadedOffline() const { return _loadedOffline; }
    const QList<Virement>& rows() const { return _virements; }

private:
    QCoro::Task<> _loadVirements();
    void _goToPage(qint64 page);
    void _buildContent();
    QWidget* _buildStatutBadge(const std::optional<QString>& statut);
    void _render();

    Container& _container;
    qint64 _currentPage = 1;
    qint64 _lastPage = 1;
    qint64 _total = 0;
    QList<Virement> _virements;
    bool _loadedOffline = false;
    PageLoader _loader{this};

    QLabel* _count;
    QPushButton* _newButton;
    QToolButton* _refresh;
    QStackedWidget* _content;
    Spinner* _spinner;
    QLabel* _errorText;
    QTableWidget* _table;
    QWidget* _pager;
    QToolButton* _prev;
    QToolButton* _next;
    QLabel* _pageLabel;
};

}  // namespace veltra
