#pragma once
// The repayment schedule of a loan before any request exists: a product, an amount, a duration and
// a deferral, computed by the server.
#include "models/credit.h"
#include "models/simulation_result.h"
#include "providers/container.h"
#include "ui/router/route_table.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace veltra {

class Spinner;

class SimulationEcheancierPage : public QWidget {
    Q_OBJECT
public:
    SimulationEcheancierPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);

    bool isLoadingCredits() const { return _isLoadingCredits; }
    bool isSimulating() const { return _isSimulating; }
    const std::optional<SimulationResult>& result() const { return _result; }

private:
    QCoro::Task<> _loadCredits();
    QCoro::Task<> _simuler();
    bool _validate();
    QWidget* _buildForm();
    QWidget* _buildResult();
    QWidget* _summaryCard(const QString& label, const QString& value, const char* colour);
    void _render();

    Container& _container;
    QList<Credit> _credits;
    std::optional<Credit> _selectedCredit;
    std::optional<SimulationResult> _result;
    std::optional<double> _resultMontant;  // the amount the shown schedule was computed for
    bool _isLoadingCredits = true;
    bool _isSimulating = false;

    QProgressBar* _creditsBar;
    QComboBox* _creditCombo;
    QLineEdit* _montant;
    QLineEdit* _duree;
    QLineEdit* _differe;
    QLabel* _creditError;
    QLabel* _montantError;
    QLabel* _dureeError;
    QPushButton* _simulerButton;
    Spinner* _spinner;
    QVBoxLayout* _resultHolder;
    QPointer<QWidget> _resultWidget;
};

}  // namespace veltra
