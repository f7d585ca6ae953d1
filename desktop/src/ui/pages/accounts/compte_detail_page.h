#pragma once
// One account: its balance, its details and its movements a page at a time, optionally limited to
// a period; exports the movements shown as a PDF and, with the right, closes the account.
#include "models/compte.h"
#include "models/compte_mouvement.h"
#include "models/json.h"
#include "providers/container.h"
#include "ui/controls/page_loader.h"
#include "ui/router/route_table.h"

#include <QCoroTask>
#include <QDate>
#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace veltra {

class DataTable;
class Pager;
class StateView;
class CompteMouvementTableModel;

// Writes the movement history of an account as a PDF, opens it and reports in the page's window:
// (account code, calling page, rows, product label, balance (number or null), holder name).
struct HistoriqueMouvementsExporter {
    std::function<QCoro::Task<>(QString, QWidget*, QList<Json>, QString, Json, QString)> exportHistoriqueMouvements;
};

// The application's PDF export service, when it is part of the build.
std::shared_ptr<HistoriqueMouvementsExporter> defaultHistoriqueMouvementsExporter(Container& container);

inline const Provider<HistoriqueMouvementsExporter> historiqueMouvementsExporterProvider{
    "historiqueMouvementsExporterProvider", [](Container& c) { return defaultHistoriqueMouvementsExporter(c); }};

class CompteDetailPage : public QWidget {
    Q_OBJECT
public:
    CompteDetailPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);
    ~CompteDetailPage() override;

    const std::optional<Compte>& compte() const { return _compte; }
    qint64 currentPage() const { return _currentPage; }
    qint64 lastPage() const { return _lastPage; }
    bool isLoading() const { return _loader.isLoading(); }
    bool isLoadingMouvements() const { return _mouvementsLoader.isLoading(); }
    const std::optional<QString>& error() const { return _loader.error(); }

private:
    QCoro::Task<> _loadData();
    QCoro::Task<> _loadMouvements(qint64 page);
    static std::optional<QString> _formatFilter(const std::optional<QDate>& date);
    void _buildInfoGrid();
    void _buildMouvementsTable();
    QCoro::Task<> _showFermerDialog(Compte compte);
    QCoro::Task<> _pickDateDebut();
    QCoro::Task<> _pickDateFin();
    QCoro::Task<> _export();
    void _render();
    QDate _today() const;

    Container& _container;
    QString _code;
    std::optional<Compte> _compte;
    QList<CompteMouvement> _mouvements;
    qint64 _currentPage = 1;
    qint64 _lastPage = 1;
    std::optional<QDate> _dateDebut;
    std::optional<QDate> _dateFin;
    StateView* _state;
    PageLoader _loader;
    StateView* _mouvementsState;
    PageLoader _mouvementsLoader;

    QLabel* _title;
    QPushButton* _fermer;
    QLabel* _fermeChip;
    QLabel* _solde;
    QHash<QString, QLabel*> _infoValues;
    QPushButton* _exportButton;
    QPushButton* _debutButton;
    QPushButton* _finButton;
    QPushButton* _clearFilters;
    CompteMouvementTableModel* _model;
    DataTable* _table;
    Pager* _pager;
};

}  // namespace veltra
