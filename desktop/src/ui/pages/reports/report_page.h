#pragma once
// "Rapports": up to five report tabs, chosen by the operator's role and permission keys.
#include "models/json.h"
#include "models/operateur.h"
#include "models/rapport_mad_row.h"
#include "providers/container.h"
#include "ui/controls/data_table.h"
#include "ui/controls/page_loader.h"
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
class QTabWidget;
class QToolButton;
class QVBoxLayout;

namespace veltra {

class Pager;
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
    bool isLoading() const { return _loader.isLoading(); }
    const QDateTime& date() const { return _date; }
    // The day of the report shown (the export's), which the date chosen since may not be.
    const QDateTime& reportDate() const { return _reportDate; }

private:
    void _render();
    Container& _container;
    QDateTime _date;
    QDateTime _reportDate;
    std::optional<Json> _report;
    QPushButton* _dateButton;
    StateView* _state;
    QWidget* _body;
    QVBoxLayout* _bodyLayout;
    PageLoader _loader;
};

// "Controle Global".
class ControleGlobalTab : public QWidget {
    Q_OBJECT
public:
    ControleGlobalTab(Container& container, QWidget* parent = nullptr);
    QCoro::Task<> _load();
    QCoro::Task<> _saveReport();
    const std::optional<Json>& report() const { return _report; }
    bool isLoading() const { return _loader.isLoading(); }

private:
    void _render();
    Container& _container;
    std::optional<Json> _report;
    QPushButton* _saveButton;
    StateView* _state;
    QLabel* _totals;
    DataTable* _table;
    PageLoader _loader;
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
    bool isLoading() const { return _loader.isLoading(); }
    const QDateTime& startDate() const { return _startDate; }
    const QDateTime& endDate() const { return _endDate; }

private:
    void _render();
    Container& _container;
    QDateTime _startDate;
    QDateTime _endDate;
    // The period of the report shown (the export's).
    QDateTime _reportStart;
    QDateTime _reportEnd;
    std::optional<Json> _report;
    QPushButton* _startButton;
    QPushButton* _endButton;
    QPushButton* _saveButton;
    StateView* _state;
    QLabel* _totalLine;
    RecordTableModel<Json>* _model;
    DataTable* _table;
    PageLoader _loader;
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
    bool isLoading() const { return _loader.isLoading(); }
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
    bool _settingText = false;

    QLineEdit* _search;
    Spinner* _searchSpinner;
    QToolButton* _clearButton;
    QListWidget* _resultList;
    QPushButton* _startButton;
    QPushButton* _endButton;
    StateView* _state;
    QLabel* _headline;
    QLabel* _soldes;
    RecordTableModel<Json>* _model;
    DataTable* _table;
    PageLoader _loader;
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
    bool isLoading() const { return _loader.isLoading(); }
    bool isExporting() const { return _exporting; }
    const std::optional<QString>& error() const { return _loader.error(); }
    qint64 page() const { return _page; }
    qint64 lastPage() const { return _lastPage; }
    qint64 total() const { return _total; }

    // Report values: a whole number (or its text), else 0; a real (or its text), else 0.
    static qint64 _int(const Json& value);
    static double _real(const Json& value);

    // The filters of a load: those of the rows shown are the export's.
    struct Filters {
        std::optional<QString> compte;
        std::optional<QString> debut;
        std::optional<QString> fin;
    };
    const Filters& shownFilters() const { return _shown; }

private:
    void _render();
    std::optional<QString> _filter(QLineEdit* field) const;
    Container& _container;
    QList<RapportMadRow> _rows;
    Filters _shown;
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
    StateView* _state;
    RecordTableModel<RapportMadRow>* _model;
    DataTable* _table;
    Pager* _pager;
    PageLoader _loader;
};

}  // namespace veltra
