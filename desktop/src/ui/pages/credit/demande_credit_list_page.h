/*
 * Declares a page whose widgets are created once and then updated from a small set of fields. The
 * wanted page and filter feed each load, the answer overwrites the page numbers, total and rows,
 * and drawing reads them all back.
 */
#pragma once
// The credit requests received, a page at a time, filtered by status, with each request's workflow
// step and age; a row leads to the request's detail.
#include "models/demande_credit.h"
#include "providers/container.h"
#include "ui/controls/data_table.h"
#include "ui/controls/page_loader.h"
#include "ui/router/route_table.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QToolButton;

namespace veltra {

class Pager;

class DemandeCreditListPage : public QWidget {
    Q_OBJECT
public:
    DemandeCreditListPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);

    qint64 currentPage() const { return _currentPage; }
    qint64 lastPage() const { return _lastPage; }
    bool isLoading() const { return _loader.isLoading(); }
    std::optional<QString> statutFilter() const { return _statutFilter; }

private:
    QCoro::Task<> _load();
    void _goToPage(qint64 page);
    void _setFilter(std::optional<QString> statut);
    void _render();
    QWidget* _buildProgressionBadge(std::optional<qint64> progression, const std::optional<QString>& statut);
    QWidget* _buildAgeBadge(const std::optional<QString>& dateDemande);

    Container& _container;
    qint64 _currentPage = 1;
    // Until an answer arrives this stays 1, so _goToPage() lets no other page through.
    qint64 _lastPage = 1;
    qint64 _total = 0;
    QList<DemandeCredit> _demandes;
    // Empty means requests of every status.
    std::optional<QString> _statutFilter;

    QLabel* _count;
    QList<QPair<QPushButton*, std::optional<QString>>> _chips;
    QToolButton* _refresh;
    StateView* _state;
    RecordTableModel<DemandeCredit>* _model;
    DataTable* _table;
    Pager* _pageBar;
    // Must stay declared after _state: members are initialised in declaration order, and the
    // constructor passes _state to the loader.
    PageLoader _loader;
};

}  // namespace veltra
