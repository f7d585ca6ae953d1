/*
 * Declares the page widget, whose fields hold the chosen day, the page counters and the lines last
 * received. The public methods change the day or the page and then load; the accessors only read
 * what the last load left.
 */
#pragma once
// "Journal de Caisse": the teller-journal lines of one day, one page at a time.
#include "models/brouillard.h"
#include "providers/container.h"
#include "ui/controls/data_table.h"
#include "ui/controls/page_loader.h"
#include "ui/router/route_table.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace veltra {

class Pager;

class JournalPage : public QWidget {
    Q_OBJECT
public:
    JournalPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);

    qint64 page() const { return _page; }
    qint64 lastPage() const { return _lastPage; }
    qint64 total() const { return _total; }
    bool isLoading() const { return _loader.isLoading(); }
    const std::optional<QString>& error() const { return _loader.error(); }
    const QList<Brouillard>& lines() const { return _lines; }

    // The day as the server takes it: "yyyy-MM-dd".
    static QString _formatDateParam(const QDateTime& day);

    QCoro::Task<> _loadBrouillards();
    // Only for 1 <= page <= last page.
    void _goToPage(qint64 page);
    QCoro::Task<> _pickDate();
    void _today();

private:
    void _render();
    void _openDetail(qint64 codeBrouillard);

    Container& _container;
    QDateTime _selectedDay;
    // Counted from 1. This and the two counters below are replaced by the server's values with
    // each answer.
    qint64 _page = 1;
    qint64 _lastPage = 1;
    qint64 _total = 0;
    QList<Brouillard> _lines;

    QLabel* _totalLabel;
    QPushButton* _dateButton;
    QPushButton* _todayButton;
    StateView* _state;
    RecordTableModel<Brouillard>* _model;
    DataTable* _table;
    Pager* _pager;
    // Must stay declared after _state: members are initialised in declaration order, and the
    // loader's constructor is given _state.
    PageLoader _loader;
};

}  // namespace veltra
