#pragma once
// Cash deposit into a customer's account, by the holder or by an identified third person, with the
// 80-mm receipt from the success dialog.
#include "models/json.h"
#include "providers/container.h"
#include "services/receipt_pdf.h"
#include "ui/router/route_table.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace veltra {

class CompteSearchField;
class Spinner;

class DepotPage : public QWidget {
    Q_OBJECT
public:
    DepotPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);
    ~DepotPage() override;

private:
    QCoro::Task<> _loadPieceTypes();
    void _onCompteSelected(const Json& compte);
    QCoro::Task<> _handleSubmit();
    QCoro::Task<> _showSuccessDialog(Json answer);
    void _resetForm();
    void _printReceipt(const OperationReceipt& receipt, bool download);
    void _buildInfoPanel();
    std::optional<QString> _validateAmount() const;
    void _render();

    Container& _container;
    std::optional<Json> _selectedCompte;
    std::optional<QString> _selectedCodeCompte;
    bool _isTiers = false;
    std::optional<QString> _selectedPieceType;
    QList<Json> _pieceTypes;
    bool _isSubmitting = false;
    // The key of the last deposit sent and not known to be booked, with the request it went with.
    QString _operationKey;
    Json _keyedRequest;

    CompteSearchField* _compteSearch;
    QLineEdit* _montant;
    QLabel* _montantError;
    QLineEdit* _motif;
    QCheckBox* _tiersSwitch;
    QLabel* _tiersSubtitle;
    QWidget* _tiersFields;
    QLineEdit* _tiersNom;
    QComboBox* _pieceType;
    QLineEdit* _numeroPiece;
    QPushButton* _submit;
    Spinner* _submitSpinner;
    QWidget* _infoPanel;
    QVBoxLayout* _infoLayout;
};

}  // namespace veltra
