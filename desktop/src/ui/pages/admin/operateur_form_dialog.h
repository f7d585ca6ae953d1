#pragma once
// The form that creates an operator or edits one. It checks nothing itself: the server does.
// The password typed here is wiped from its field when the form closes, however it closes.
#include "models/json.h"
#include "models/operateur.h"

#include <QDialog>
#include <QList>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace veltra::admin {

class OperateurFormDialog : public QDialog {
    Q_OBJECT
public:
    // No operator: a new one. `groupes` are the group maps offered in the group list.
    OperateurFormDialog(std::optional<Operateur> operateur, const QList<Json>& groupes, QWidget* parent = nullptr);

    bool isNew() const { return !_operateur.has_value(); }
    const std::optional<Operateur>& operateur() const { return _operateur; }
    // The nine fields every save sends, in the server's order.
    Json body() const;
    // The login field trimmed (new operators only).
    QString login() const;
    // The password exactly as typed.
    QString password() const;

    // Disables the buttons while the form's request runs.
    void setBusy(bool busy);

signals:
    void submitted();

private:
    void _wipePassword();

    std::optional<Operateur> _operateur;
    std::optional<QString> _groupCode;
    QString _respoCoffre;
    QString _respoMobileMoney;

    QLineEdit* _login = nullptr;
    QLineEdit* _nom;
    QLineEdit* _prenoms;
    QLineEdit* _password;
    QLineEdit* _fonction;
    QLineEdit* _titre;
    QLineEdit* _telephone;
    QLineEdit* _lieuNaissance;
    QComboBox* _groupe;
    QCheckBox* _coffre;
    QCheckBox* _mobileMoney;
    QPushButton* _cancel;
    QPushButton* _submit;
};

}  // namespace veltra::admin
