/*
 * Builds the form for creating or editing an operator and turns its fields back into Json. The
 * text fields are read when body() is called, while the group and the two O/N flags are kept in
 * members that change only when the user acts, so values the widgets cannot show are sent back as
 * they came. The submit button triggers submitted() and does not close the dialog, which lets the
 * owner read body(), login() and password(), and call setBusy() meanwhile. The password is wiped
 * when the dialog finishes, so it has to be read before that.
 */
#include "ui/pages/admin/operateur_form_dialog.h"

#include "ui/pages/admin/groupe_map.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veltra::admin {
namespace {

QLineEdit* textField(const QString& name, const std::optional<QString>& value, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    // A missing value and an empty one look the same in the field, so body() can no longer tell
    // them apart.
    field->setText(value.value_or(QString()));
    return field;
}

// A caption above its field.
QVBoxLayout* labelled(const QString& caption, QWidget* field, QWidget* parent) {
    auto* col = new QVBoxLayout;
    col->setSpacing(4);
    auto* label = new QLabel(caption, parent);
    label->setProperty("fieldLabel", true);
    col->addWidget(label);
    col->addWidget(field);
    return col;
}

}  // namespace

OperateurFormDialog::OperateurFormDialog(std::optional<Operateur> operateur, const QList<Json>& groupes, QWidget* parent)
    : QDialog(parent), _operateur(std::move(operateur)) {
    setObjectName(QStringLiteral("operateurFormDialog"));
    // Must be true whenever _operateur is empty, because the editing title below reads the login
    // through it.
    const bool creating = isNew();
    setWindowTitle(creating ? QStringLiteral("Nouvel operateur") : QStringLiteral("Modifier ") + _operateur->LoginOp);
    if (_operateur) {
        _groupCode = _operateur->CodeGroupe;
        // A missing flag counts as "N". Any other text is kept as received and goes back unchanged
        // through body() unless the box is clicked.
        _respoCoffre = _operateur->RespoCoffre.value_or(QStringLiteral("N"));
        _respoMobileMoney = _operateur->RespoMobileMoney.value_or(QStringLiteral("N"));
    } else {
        _respoCoffre = _respoMobileMoney = QStringLiteral("N");
    }
    // Reads one optional text field, chosen by member pointer, from the operator being edited;
    // when creating it gives none, so the same lines below fill both forms.
    const auto value = [this](std::optional<QString> Operateur::*field) {
        return _operateur ? (*_operateur).*field : std::optional<QString>();
    };

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 20, 24, 16);
    outer->setSpacing(14);
    auto* title = new QLabel(windowTitle(), this);
    title->setObjectName(QStringLiteral("operateurFormTitle"));
    title->setProperty("title", QStringLiteral("h4"));
    outer->addWidget(title);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    // The fixed 550 inside a scroll area of at least 570 leaves 20 pixels at the side that the
    // vertical scroll bar can use, as the horizontal one is off. The dialog's starting width fits
    // this: 620 less the two margins of 24 gives 572.
    content->setFixedWidth(550);
    auto* form = new QVBoxLayout(content);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(12);

    // The login can be typed only for a new operator. When editing there is no field, and login()
    // relies on the pointer being null to return an empty text.
    if (creating) {
        _login = textField(QStringLiteral("operateurLoginField"), std::nullopt, content);
        _login->setMaxLength(10);
        auto* col = labelled(QStringLiteral("Login *"), _login, content);
        auto* notes = new QHBoxLayout;
        auto* note = new QLabel(QStringLiteral("Identifiant unique (max 10 car.)"), content);
        note->setProperty("helpText", true);
        auto* counter = new QLabel(QStringLiteral("0/10"), content);
        counter->setObjectName(QStringLiteral("operateurLoginCounter"));
        counter->setProperty("helpText", true);
        notes->addWidget(note, 1);
        notes->addWidget(counter);
        col->addLayout(notes);
        // The counter shows the raw text, while login() trims it: "ab " counts as 3/10 but gives
        // "ab". The label is also the connection's context, so the lambda cannot run after it is
        // destroyed.
        connect(_login, &QLineEdit::textChanged, counter,
                [counter](const QString& text) { counter->setText(QStringLiteral("%1/10").arg(text.size())); });
        form->addLayout(col);
    }

    _titre = textField(QStringLiteral("operateurTitreField"), value(&Operateur::TitreOperateur), content);
    _titre->setPlaceholderText(QStringLiteral("M. / Mme"));
    _titre->setFixedWidth(100);
    _nom = textField(QStringLiteral("operateurNomField"), value(&Operateur::NomOperateur), content);
    _prenoms = textField(QStringLiteral("operateurPrenomsField"), value(&Operateur::PrenOperateur), content);
    auto* names = new QHBoxLayout;
    names->setSpacing(12);
    names->addLayout(labelled(QStringLiteral("Titre"), _titre, content));
    names->addLayout(labelled(QStringLiteral("Nom *"), _nom, content), 1);
    names->addLayout(labelled(QStringLiteral("Prenoms"), _prenoms, content), 1);
    form->addLayout(names);

    _fonction = textField(QStringLiteral("operateurFonctionField"), value(&Operateur::FonctOperateur), content);
    _telephone = textField(QStringLiteral("operateurTelephoneField"), value(&Operateur::TelOperateur), content);
    auto* job = new QHBoxLayout;
    job->setSpacing(12);
    job->addLayout(labelled(QStringLiteral("Fonction"), _fonction, content), 1);
    job->addLayout(labelled(QStringLiteral("Telephone"), _telephone, content), 1);
    form->addLayout(job);

    _lieuNaissance = textField(QStringLiteral("operateurLieuNaissanceField"), value(&Operateur::LieuNaisOp), content);
    form->addLayout(labelled(QStringLiteral("Lieu de naissance"), _lieuNaissance, content));

    // "-- Aucun --", then the loaded groups; the operator's own code stays chosen until another
    // entry is picked, even when it is not among them.
    _groupe = new QComboBox(content);
    _groupe->setObjectName(QStringLiteral("operateurGroupeField"));
    // The invalid QVariant marks "no group". The handler below tests for it, so this entry stays
    // distinct from a group whose code is an empty text.
    _groupe->addItem(QStringLiteral("-- Aucun --"), QVariant());
    for (const Json& g : groupes) {
        const QString code = groupeCode(g);
        _groupe->addItem(code, code);
    }
    // With groups A and B at positions 1 and 2, an operator in B shows position 2. For an operator
    // in Z, findData() gives -1 and the list shows "-- Aucun --", yet _groupCode is still Z and
    // body() sends Z.
    const int shown = _groupCode ? _groupe->findData(*_groupCode) : -1;
    _groupe->setCurrentIndex(shown > 0 ? shown : 0);
    // The activated signal comes only from the user, so the setCurrentIndex() above does not touch
    // _groupCode. It is also sent when the entry already shown is picked again, which lets the
    // user clear an unlisted code by choosing "-- Aucun --".
    connect(_groupe, &QComboBox::activated, this, [this](int index) {
        const QVariant data = _groupe->itemData(index);
        _groupCode = data.isValid() ? std::optional<QString>(data.toString()) : std::nullopt;
    });
    form->addLayout(labelled(QStringLiteral("Groupe d'autorisation"), _groupe, content));

    _coffre = new QCheckBox(QStringLiteral("Responsable coffre"), content);
    _coffre->setObjectName(QStringLiteral("operateurRespoCoffre"));
    // Only an exact "O" ticks the box. setChecked() does not emit clicked, so filling the form
    // leaves the stored flag as it is.
    _coffre->setChecked(_respoCoffre == QStringLiteral("O"));
    _mobileMoney = new QCheckBox(QStringLiteral("Responsable Mobile Money"), content);
    _mobileMoney->setObjectName(QStringLiteral("operateurRespoMobileMoney"));
    _mobileMoney->setChecked(_respoMobileMoney == QStringLiteral("O"));
    connect(_coffre, &QCheckBox::clicked, this,
            [this](bool on) { _respoCoffre = on ? QStringLiteral("O") : QStringLiteral("N"); });
    connect(_mobileMoney, &QCheckBox::clicked, this,
            [this](bool on) { _respoMobileMoney = on ? QStringLiteral("O") : QStringLiteral("N"); });
    auto* flags = new QHBoxLayout;
    flags->addWidget(_coffre, 1);
    flags->addWidget(_mobileMoney, 1);
    form->addLayout(flags);

    _password = new QLineEdit(content);
    _password->setObjectName(QStringLiteral("operateurPasswordField"));
    _password->setEchoMode(QLineEdit::Password);
    _password->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    _password->setContextMenuPolicy(Qt::NoContextMenu);
    // The password is not part of body(), so the owner has to take it from password() and, when
    // editing, treat an empty one as no change, as the caption promises.
    form->addLayout(labelled(
        creating ? QStringLiteral("Mot de passe *") : QStringLiteral("Nouveau mot de passe (laisser vide pour ne pas changer)"),
        _password, content));
    form->addStretch();
    scroll->setWidget(content);
    scroll->setMinimumWidth(570);
    outer->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    _cancel = new QPushButton(QStringLiteral("Annuler"), this);
    _cancel->setObjectName(QStringLiteral("operateurFormCancel"));
    _cancel->setProperty("secondaryButton", true);
    _cancel->setAutoDefault(false);
    _submit = new QPushButton(creating ? QStringLiteral("Creer") : QStringLiteral("Modifier"), this);
    _submit->setObjectName(QStringLiteral("operateurFormSubmit"));
    _submit->setProperty("buttonSize", QStringLiteral("medium"));
    _submit->setAutoDefault(false);
    // With auto-default off on both buttons, Enter goes to this one and not to the button that has
    // the focus.
    _submit->setDefault(true);
    buttons->addWidget(_cancel);
    buttons->addWidget(_submit);
    outer->addLayout(buttons);

    connect(_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(_submit, &QPushButton::clicked, this, &OperateurFormDialog::submitted);
    // The finished signal follows both accept() and reject(), and so covers the cancel button and
    // the Escape key as well.
    connect(this, &QDialog::finished, this, [this] { _wipePassword(); });
    resize(620, 640);
}

// Neither the login nor the password is included, in either mode; they have their own accessors.
// The other texts are trimmed.
Json OperateurFormDialog::body() const {
    return Json{{"NomOperateur", toJson(_nom->text().trimmed())},
                {"PrenOperateur", toJson(_prenoms->text().trimmed())},
                {"TitreOperateur", toJson(_titre->text().trimmed())},
                {"FonctOperateur", toJson(_fonction->text().trimmed())},
                {"TelOperateur", toJson(_telephone->text().trimmed())},
                {"LieuNaisOp", toJson(_lieuNaissance->text().trimmed())},
                {"CodeGroupe", _groupCode ? toJson(*_groupCode) : Json(nullptr)},
                {"RespoCoffre", toJson(_respoCoffre)},
                {"RespoMobileMoney", toJson(_respoMobileMoney)}};
}

QString OperateurFormDialog::login() const { return _login ? _login->text().trimmed() : QString(); }

// Not trimmed, unlike the other fields, since spaces can be part of a password.
QString OperateurFormDialog::password() const { return _password->text(); }

// Blocks a second submit, by click or by Enter, while the owner is working. Cancel stays enabled,
// so the dialog can still be closed in the meantime.
void OperateurFormDialog::setBusy(bool busy) { _submit->setEnabled(!busy); }

void OperateurFormDialog::_wipePassword() {
    // setText, unlike clear(), also drops the field's undo history, which holds what was typed.
    _password->setText(QString());
}

}  // namespace veltra::admin
