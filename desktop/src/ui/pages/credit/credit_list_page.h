/*
 * Declares a widget that keeps one page of Credit records beside its page number, the last page
 * and the total. Page numbers count from 1, and isLoading answers straight from the loader.
 */
#pragma once
// The financing products, a page at a time; a row opens the product's form.
#include "models/credit.h"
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

class CreditListPage : public QWidget {
    Q_OBJECT
public:
    CreditListPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);

    bool isLoading() const { return _loader.isLoading(); }
    qint64 currentPage() const { return _currentPage; }

private:
    QCoro::Task<> _load();
    void _goToPage(qint64 page);
    void _render();

    // Held by reference, so the container must outlive the page.
    Container& _container;
    qint64 _currentPage = 1;
    qint64 _lastPage = 1;
    qint64 _total = 0;
    QList<Credit> _credits;

    // These pointers have no initialiser here; the constructor has to set them.
    QLabel* _count;
    QPushButton* _newButton;
    QToolButton* _refresh;
    StateView* _state;
    RecordTableModel<Credit>* _model;
    DataTable* _table;
    Pager* _pageBar;
    PageLoader _loader;
};

}  // namespace veltra
