/*
 * Declares a widget that owns the current page of transfers together with its paging figures, and
 * exposes both through read-only getters. A load replaces these values and a render passes them to
 * the child widgets.
 */
#pragma once
// The transfers, page by page, with their status; leads to a transfer's detail and to the form.
#include "models/virement.h"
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

class VirementListPage : public QWidget {
    Q_OBJECT
public:
    VirementListPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);

    // The list's badge: label and tone of a status.
    static std::pair<QString, Tone> statutBadge(const std::optional<QString>& statut);

    qint64 currentPage() const { return _currentPage; }
    qint64 lastPage() const { return _lastPage; }
    qint64 total() const { return _total; }
    bool isLoading() const { return _loader.isLoading(); }
    bool loadedOffline() const { return _loadedOffline; }
    const QList<Virement>& rows() const { return _virements; }

private:
    QCoro::Task<> _loadVirements();
    void _goToPage(qint64 page);
    QWidget* _buildStatutBadge(const std::optional<QString>& statut);
    void _render();

    Container& _container;
    // Pages count from 1. Until an answer raises _lastPage, page 1 is the one page _goToPage()
    // accepts.
    qint64 _currentPage = 1;
    qint64 _lastPage = 1;
    qint64 _total = 0;
    QList<Virement> _virements;
    // True when the rows held were requested offline; the return of the connection then triggers a
    // new read.
    bool _loadedOffline = false;

    QLabel* _count;
    QPushButton* _newButton;
    QToolButton* _refresh;
    StateView* _content;
    RecordTableModel<Virement>* _model;
    DataTable* _table;
    Pager* _pager;
    // Declared after _content, which its constructor receives: members are initialised in
    // declaration order.
    PageLoader _loader;
};

}  // namespace veltra
