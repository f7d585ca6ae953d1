#pragma once
// Creation and change of a financing product: code, label, rate and its period, duration, maximum
// amount and maximum deferral.
#include "models/json.h"
#include "providers/container.h"
#include "ui/router/route_table.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace veltra {

class Spinner;

class CreditFormPage : public QWidget {
    Q_OBJECT
public:
    CreditFormPage(Container& container, const RouteParams& params, QWidget* parent = nullptr);

    bool isLoading() const { return _isLoading; }
    bool isSaving() const { return _isSaving; }

    // "#,##0.##" in French: groups of three digits, a decimal comma, at most two decimals.
    static QString formatFrenchAmount(double amount);

private:
    QCoro::Task<> _loadCredit();
    QCoro::Task<> _save();
    bool _validate();
    Json _body() const;
    void _render();

    Container& _container;
    std::optional<QString> _code;  // none on creation
    bool _isLoading = false;
    bool _isSaving = false;
    std::optional<QString> _error;
    QString _periode = QStringLiteral("AN");  // the period field

    QWidget* _loadingBox;
    QLabel* _errorLabel;
    QWidget* _form;
    QLineEdit* _codeField;
    QLabel* _codeCounter;
    QLineEdit* _libelle;
    QLineEdit* _taux;
    QComboBox* _periodeCombo;
    QLineEdit* _duree;
    QLineEdit* _montantMax;
    QLineEdit* _differeMax;
    QLabel* _codeError;
    QLabel* _libelleError;
    QLabel* _tauxError;
    QLabel* _montantMaxError;
    QLabel* _dureeError;
    QPushButton* _submit;
    Spinner* _submitSpinner;
};

}  // namespace veltra
