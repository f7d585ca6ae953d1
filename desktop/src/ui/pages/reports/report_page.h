#pragma once
// "Rapports": up to five report tabs, chosen by the operator's role and permission keys.
#include "models/json.h"
#include "models/operateur.h"
#include "models/rapport_mad_row.h"
#include "providers/container.h"
#include "ui/router/route_table.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QVBoxLayout;

namespace veltra {

class Spinner;

class ReportPage : public QWidget {
    Q_OBJECT
public:
    ReportPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);

    // This page's own cashier test: the group code exactly CAISSE, CAISSIER or CAISSIERE (no
    // accent folding), else a job title that begins with one of those words.
    static bool _isCashier(const std::optional<Operateur>& operateur);
    static bool _canViewChequeReport(const QStringList& abilities);
    // First and last names joined by a space, else the login; "" without an operator.
    static QString _cashierName(Container& container);

    QTabWidget* tabs() const { return _tabController; }

private:
    QTabWidget* _tabController;
};

// "Controle Journalier".
class ControleJournalierTab : public QWidget {
    Q_OBJECT
public:
    ControleJournalierTab(Container& container, QWidget* parent = nullptr);
    QCoro::Task<> _load();
    QCoro::Task<> _saveReport();
    QCoro::Task<> _pickDate();
    const std::optional<Json>& report() const { return _report; }
    bool isLoading() const { return _loading; }
    const QDateTime& date() const { return _date; }

private:
    void _render();
    Container& _container;
    QDateTime _date;
    std::optional<Json> _report;
    bool _loading = false;
    QPushButton* _dateButton;
    QStackedWidget* _stack;
    Spinner* _spinner;
    QWidget* _body;
    QVBoxLayout* _bodyLayout;
};

// "Controle Global".
class ControleGlobalTab : public QWidget {
    Q_OBJECT
public:
    ControleGlobalTab(Container& container, QWidget* parent = nullptr);
    QCoro::Task<> _load();
    QCoro::Task<> _saveReport();
    const std::optional<Json>& report() const { return _report; }
    bool isLoading() const { return _loading; }

private:
    void _render();
    Container& _container;
    std::optional<Json> _report;
    bool _loading = false;
    QPushButton* _saveButton;
    QStackedWidget* _stack;
    Spinner* _spinner;
    QLabel* _totals;
    QTableWidget* _table;
};

// "Listing Recettes".
class ListingRecettesTab : public QWidget {
    Q_OBJECT
public:
    ListingRecettesTab(Container& container, QWidget* parent = nullptr);
    QCoro::Task<> _load();
    QCoro::Task<> _saveReport();
    QCoro::Task<> _pickDate(bool start);
    const std::optional<Json>& report() const { return _report; }
    bool isLoading() const { return _loading; }

private:
    void _render();
    Container& _container;
    QDateTime _startDate;
    QDateTime _endDate;
    std::optional<Json> _report;
    bool _loading = false;
    QPushButton* _startButton;
    QPushButton* _endButton;
    QPushButton* _saveButton;
    QStackedWidget* _stack;
    Spinner* _spinner;
    QLabel* _totalLine;
    QTableWidget* _table;
};

// "Releve de Compte".
class ReleveCompteTab : public QWidget {
    Q_OBJECT
public:
    ReleveCompteTab(Container& container, QWidget* parent = nullptr);
    QCoro::Task<> _searchComptes(QString text);
    void _selectCompte(const Json& result);
    QCoro::Task<> _load();
    QCoro::Task<> _saveReport();
    QCoro::Task<> _pickDate(bool start);
    void _clear();

    const QList<Json>& results() const { return _results; }
    bool isSearching() const { return _searching; }
    const std::optional<QString>& codeCompte() const { return _codeCompte; }
    const std::optional<Json>& statement() const { return _statement; }
    bool isLoading() const { return _loading; }
    QLineEdit* searchField() const { return _search; }

private:
    void _render();
    void _renderResults();
    Container& _container;
    QList<Json> _results;
    bool _searching = false;
    int _pendingSearches = 0;
    std::optional<QString> _codeCompte;
    std::optional<QString> _holder;
    QDateTime _startDate;
    QDateTime _endDate;
    std::optional<Json> _statement;
    bool _loading = false;
    bool _settingText = false;

    QLineEdit* _search;
    Spinner* _searchSpinner;
    QToolButton* _clearButton;
    QListWidget* _resultList;
    QPushButton* _startButton;
    QPushButton* _endButton;
    QStackedWidget* _stack;
    Spinner* _spinner;
    QLabel* _headline;
    QLabel* _soldes;
    QTableWidget* _table;
};

// "Mises à Disposition".
class MadRapportTab : public QWidget {
    Q_OBJECT
public:
    MadRapportTab(Container& container, QWidget* parent = nullptr);
    QCoro::Task<> _load(qint64 page = 1);
    QCoro::Task<> _saveReport();
    QCoro::Task<> _pickDate(QLineEdit* field);

    const QList<RapportMadRow>& rows() const { return _rows; }
    bool isLoading() const { return _loading; }
    bool isExporting() const { return _exporting; }
    const std::optional<QString>& error() const { return _error; }
    qint64 page() const { return _page; }
    qint64 lastPage() const { return _lastPage; }
    qint64 total() const { return _total; }

    // Report values: a whole number (or its text), else 0; a real (or its text), else 0.
    static qint64 _int(const Json& value);
    static double _real(const Json& value);

private:
    void _render();
    std::optional<QString> _filter(QLineEdit* field) const;
    Container& _container;
    QList<RapportMadRow> _rows;
    bool _loading = false;
    std::optional<QString> _error;
    qint64 _page = 1;
    qint64 _lastPage = 1;
    qint64 _total = 0;
    bool _exporting = false;

    QLineEdit* _dateDebut;
    QLineEdit* _dateFin;
    QLineEdit* _codeCompte;
    QPushButton* _saveButton;
    Spinner* _saveSpinner;
    QLabel* _totalLabel;
    QStackedWidget* _stack;
    Spinner* _spinner;
    QLabel* _errorText;
    QTableWidget* _table;
    QWidget* _pager;
    QToolButton* _previous;
    QLabel* _pageLabel;
    QToolButton* _next;
};

}  // namespace veltra
