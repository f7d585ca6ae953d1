#pragma once
// What the desk, deposit and withdrawal pages share: their graph entries, reading of the server's
// loose JSON, the operator's names, the identity-document types and the success dialog with its
// receipt buttons.
#include "models/guichet.h"
#include "models/json.h"
#include "models/operateur.h"
#include "providers/container.h"
#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "services/receipt_pdf.h"
#include "ui/theme/app_theme.h"

#include <QCoroTask>
#include <QDialog>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace veltra {

class ApiClient;
class CompteSearchField;

// The operator's last name, else the login, else "" (sent to the server).
QString operatorRequestName(const std::optional<Operateur>& op);
// First and last name joined, else the login, else "" (printed on receipts).
QString operatorDisplayName(const std::optional<Operateur>& op);

// GET the identity-document types: the answer's `data` list (empty when absent). Throws on failure.
QCoro::Task<QList<Json>> fetchPieceTypes(ApiClient& api);

// "dd/MM/yyyy HH:mm" of the platform clock.
QString receiptDateNow();

// The success dialog of a deposit or a withdrawal: a green check, the title, the rows and the three
// buttons. Its result says which button closed it.
class OperationSuccessDialog : public QDialog {
    Q_OBJECT
public:
    enum Choice { closed = 0, print = 1, download = 2 };
    OperationSuccessDialog(const QString& title, const std::vector<std::pair<QString, QString>>& rows, QWidget* parent);
};

// Opens the dialog and answers the button that closed it.
QCoro::Task<OperationSuccessDialog::Choice> askOperationSuccess(QWidget* page, QString title,
                                                                std::vector<std::pair<QString, QString>> rows);

// Builds the deposit or withdrawal receipt and prints or saves it; failures go through showError
// while the page is shown. Without a readable logo nothing happens.
void deliverOperationReceipt(QWidget* page, Container& container, ReceiptKind kind, const OperationReceipt& receipt,
                             bool download);

// A label and a value beside it, in the account panels; the value in `valueTone` when given.
QWidget* makeInfoRow(const QString& label, const QString& value, QWidget* parent, std::optional<Tone> valueTone = std::nullopt,
                     const QString& objectName = {});

// The account panel before an account is chosen: a drawing over the hint, centred and wrapped.
void addEmptyAccountPanel(QVBoxLayout* layout, QWidget* panel, const QString& text, const QString& objectName);

// Capitalises the first letter of each sentence while the user types.
void capitalizeSentences(QLineEdit* field);

// A small white ring at the left of a button, turning while its action runs.
class Spinner;
Spinner* addButtonSpinner(QPushButton* button);

// The deposit or withdrawal page's scrolled content under its title, with a row of columns.
struct OperationPageFrame {
    QWidget* content;
    QHBoxLayout* columns;
};
OperationPageFrame addOperationPageFrame(QWidget* page, const QString& title);

// A grey bold field caption.
QLabel* makeFieldCaption(const QString& text, QWidget* parent);

// The deposit or withdrawal form's widgets: account search, amount in FCFA with its error line, reason,
// third-party switch with its name and identity-document fields, submit button with its spinner.
struct OperationFormFields {
    CompteSearchField* compteSearch;
    QLineEdit* montant;
    QLabel* montantError;
    QLineEdit* motif;
    QCheckBox* tiersSwitch;
    QLabel* tiersSubtitle;
    QWidget* tiersFields;
    QLineEdit* tiersNom;
    QComboBox* pieceType;
    QLineEdit* numeroPiece;
    QPushButton* submit;
    Spinner* submitSpinner;
};

// Adds the form's widgets to `layout` of `form`; objectNames start with `prefix`. The caller connects
// the switch, the type list and the button.
OperationFormFields addOperationFormFields(QVBoxLayout* layout, QWidget* form, Container& container,
                                           std::function<void(const Json&)> onCompteSelected, const QString& prefix,
                                           const QString& motifPlaceholder);

// Refills the identity-document list from the types with a code, nothing selected.
void fillPieceTypeBox(QComboBox* box, const QList<Json>& types);

// The amount field's error, or none when it reads as a positive amount.
std::optional<QString> amountInputError(const QString& text);

}  // namespace veltra
