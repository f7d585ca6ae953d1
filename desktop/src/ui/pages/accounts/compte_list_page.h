/*
 * Declares a page whose content is the last answer received: the rows, their page number and the
 * number of pages. The loading flag and the error are not stored here but read from the loader.
 */
#pragma once
// The accounts, a page at a time, with a text search; each row leads to the account's page.
#include "models/compte.h"
#include "providers/container.h"
#include "ui/controls/page_loader.h"
#include "ui/controls/state_view.h"
#include "ui/router/route_table.h"

#include <QCoroTask>
#include <QList>
#include <QTimer>
#include <QWidget>

#include <optional>

class QLineEdit;
class QPushButton;

namespace veltra {

class DataTable;
class Pager;
class StateView;
template <class Row>
class RecordTableModel;

class CompteListPage : public QWidget {
    Q_OBJECT
public:
    // Milliseconds without typing before a search is sent.
    static constexpr int kSearchDelayMs = 500;

    CompteListPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);
    ~CompteListPage() override;

    qint64 currentPage() const { return _currentPage; }
    qint64 lastPage() const { return _lastPage; }
    bool isLoading() const { return _loader.isLoading(); }
    const std::optional<QString>& error() const { return _loader.error(); }

private:
    QCoro::Task<> _loadComptes();
    void _goToPage(qint64 page);
    void _onSearchChanged(const QString& text);
    void _open(const QString& codeCompte);
    void _renderHeader();
    void _render();

    Container& _container;
    QTimer _debounce;
    // Counted from 1. Holds the page asked for during a load and the answered one after it.
    qint64 _currentPage = 1;
    // Upper bound for _goToPage; it starts at 1, so until an answer arrives only page 1 can be
    // asked for.
    qint64 _lastPage = 1;
    QList<Compte> _comptes;
    // Must stay declared before _loader, which receives it: members are initialised in declaration
    // order.
    StateView* _state;
    PageLoader _loader;

    QPushButton* _newButton;
    QLineEdit* _search;
    RecordTableModel<Compte>* _model;
    DataTable* _table;
    Pager* _pager;
};

}  // namespace veltra
