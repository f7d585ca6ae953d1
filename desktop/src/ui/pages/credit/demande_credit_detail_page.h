#pragma once
// One credit request followed through the eight-step approval workflow: its information, the
// applicant's profile, the decision card (transfer, approve, send back, refuse) and the provisional
// schedule of the product the officer picks.
#include "models/credit.h"
#include "models/demande_credit.h"
#include "models/simulation_result.h"
#include "providers/container.h"
#include "ui/controls/page_loader.h"
#include "ui/router/route_table.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QComboBox;
class QLayout;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace veltra {

class DemandeCreditDetailPage : public QWidget {
    Q_OBJECT
public:
    DemandeCreditDetailPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);

    bool isLoading() const { return _loader.isLoading(); }
    bool isBusy() const { return _isBusy; }
    std::optional<QString> selectedProduit() const { return _selectedProduit; }
    const std::optional<SimulationResult>& simulation() const { return _simulation; }

private:
    QCoro::Task<> _load();
    QCoro::Task<> _simuler();
    QCoro::Task<> _transferer();
    QCoro::Task<> _approuver();
    QCoro::Task<> _renvoyer();
    QCoro::Task<> _refuser();
    enum class Decision { transferer, approuver, renvoyer, refuser };
    // Runs one decision with the busy flag set; a failure is reported and changes nothing else.
    QCoro::Task<> _runAction(Decision decision, QString observations, QString codeCredit);
    QCoro::Task<bool> _confirm(QString title, QString text);
    void _showWarning(const QString& text);
    void _showSuccess(const QString& text);

    qint64 _currentStep() const;
    QString _observationsText() const;
    void _render();
    void _buildBody(QWidget* body);
    void _renderSchedule();
    void _renderBusy();

    QWidget* _buildStepper();
    QWidget* _buildStepDot(int step, int current);
    QWidget* _buildStatutChip();
    QWidget* _buildInfoCard();
    QWidget* _buildParticulierCard();
    QWidget* _buildEntrepreneurCard();
    QWidget* _buildActionsCard();
    QWidget* _buildSimulationCard();
    QWidget* _summaryChip(const QString& label, const QString& value, Tone tone);
    void _row(QVBoxLayout* layout, const QString& label, const QString& value);

    Container& _container;
    qint64 _id;
    std::optional<DemandeCredit> _demande;
    QList<Credit> _credits;
    std::optional<QString> _selectedProduit;
    std::optional<SimulationResult> _simulation;
    bool _isBusy = false;

    QVBoxLayout* _layout;
    QPointer<QWidget> _body;
    QPlainTextEdit* _observations;  // kept across redraws
    QPointer<QVBoxLayout> _scheduleHolder;
    QPointer<QWidget> _scheduleCard;
    QList<QPointer<QPushButton>> _actionButtons;
    QPointer<QProgressBar> _busyBar;
    QPointer<QComboBox> _produitCombo;
    PageLoader _loader{this};            // a newer load drops the answer of an older one
    PageLoader _simulationLoader{this};  // only the latest product choice fills the schedule card
};

}  // namespace veltra
