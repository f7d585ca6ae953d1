#pragma once
// The accounts, a page at a time, with a text search; each row leads to the account's page.
#include "models/compte.h"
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
class QStackedWidget;
class QTableWidget;

namespace veltra {

class LoadFailureBlock;
class Spinner;

class CompteListPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSearchDelayMs = 500;

    CompteListPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);
    ~CompteListPage() override;

    qint64 currentPage() const { return _currentPage; }
    qint64 lastPage() const { return _lastPage; }
    bool isLoading() const { return _loader.isLoading(); }
    const std::optional<QString>& error() const { return _loader.error(); }

private:
    QCoro::Task<> _loadComptes();
    void _buildContent();
    void _goToPage(qint64 page);
    void _onSearchChanged(const QString& text);
    void _open(const QString& codeCompte);
    void _renderHeader();

    Container& _container;
    QTimer _debounce;
    qint64 _currentPage = 1;
    qint64 _lastPage = 1;
    QList<Compte> _comptes;
    PageLoader _loader{this};

    QPushButton* _newButton;
    QLineEdit* _search;
    QStackedWidget* _content;
    Spinner* _spinner;
    LoadFailureBlock* _failure;
    QLabel* _empty;
    QTableWidget* _table;
    QWidget* _pager;
    QPushButton* _previous;
    QPushButton* _next;
    QLabel* _pageLabel;
};

}  // namespace veltra
