/*
 * Edits a permission group held as two pieces of state, the granted keys and a total-access flag,
 * which exclude each other: turning total access on empties the keys. Each click handler changes
 * that state and then calls _sync(), which redraws the switch, the notice and the check boxes from
 * it, so the widgets are never the source of truth for permissions. The two text fields are
 * different: they are read only on submit. _submit() checks them, builds the Json to save and
 * closes the dialog; cancelling closes it with no result.
 */
#include "ui/pages/admin/groupe_dialog.h"

#include "ui/controls/icons.h"
#include "ui/controls/labels.h"
#include "ui/pages/admin/admin_widgets.h"
#include "ui/pages/admin/groupe_map.h"
#include "utils/permission_catalogue.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace veltra::admin {
namespace {

// Stacks caption, field and error message. The error label is made by the caller, which keeps the
// pointer, and starts hidden until _submit() finds the field empty.
QVBoxLayout* fieldColumn(const QString& label, QLineEdit* field, QLabel* error, QWidget* parent) {
    auto* col = new QVBoxLayout;
    col->setSpacing(4);
    auto* caption = new QLabel(label, parent);
    caption->setProperty("fieldLabel", true);
    col->addWidget(caption);
    col->addWidget(field);
    error->setProperty("fieldError", true);
    error->hide();
    col->addWidget(error);
    return col;
}

QPushButton* textButton(const QString& text, const QString& name, Tone tone, QWidget* parent) {
    auto* button = makeButton(text, ButtonKind::text, name, parent);
    button->setProperty("tone", QString::fromLatin1(toneName(tone)));
    // Push buttons in a QDialog are auto-default unless told otherwise, so one with the focus
    // would take the Enter key. Turned off here, Enter does not grant or revoke everything by
    // accident.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// Whether a group was given decides the mode: it sets the title, the submit button's text and
// whether the code can be typed. The group itself is only read to fill the form; the edits go to
// _granted, _totalAccess and finally _result.
GroupeDialog::GroupeDialog(std::optional<Json> groupe, QWidget* parent) : QDialog(parent), _groupe(std::move(groupe)) {
    const bool isNew = !_groupe.has_value();
    setObjectName(QStringLiteral("groupeDialog"));
    setWindowTitle(isNew ? QStringLiteral("Nouveau groupe") : QStringLiteral("Modifier le groupe"));
    setModal(true);
    // The maximum equals the starting size, so the dialog can be made smaller but not larger.
    setMaximumSize(700, 720);
    resize(700, 720);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(14);

    auto* title = new QLabel(windowTitle(), this);
    title->setObjectName(QStringLiteral("groupeDialogTitle"));
    title->setProperty("title", QStringLiteral("h4"));
    layout->addWidget(title);

    auto* info = new QFrame(this);
    info->setObjectName(QStringLiteral("groupeDialogInfo"));
    info->setProperty("notice", QStringLiteral("info"));
    auto* infoRow = new QHBoxLayout(info);
    infoRow->setContentsMargins(12, 10, 12, 10);
    auto* infoIcon = makeIconLabel(IconId::info, AppTheme::theme.colors.info, 20, info);
    auto* infoText = new QLabel(QStringLiteral("Les permissions définissent ce que les opérateurs de ce groupe peuvent faire "
                                               "dans l'application. Cochez les actions autorisées pour ce rôle."),
                                info);
    infoText->setWordWrap(true);
    infoRow->addWidget(infoIcon, 0, Qt::AlignTop);
    infoRow->addWidget(infoText, 1);
    layout->addWidget(info);

    // Code and description, side by side.
    _code = new QLineEdit(this);
    _code->setObjectName(QStringLiteral("groupeCodeField"));
    _code->setPlaceholderText(QStringLiteral("ex: CAISSIER"));
    // Only a hint for input methods such as on-screen keyboards; lower case can still be typed,
    // which is why _submit() converts the code to upper case.
    _code->setInputMethodHints(Qt::ImhUppercaseOnly);
    _description = new QLineEdit(this);
    _description->setObjectName(QStringLiteral("groupeDescriptionField"));
    _codeError = new QLabel(QStringLiteral("Requis"), this);
    _codeError->setObjectName(QStringLiteral("groupeCodeError"));
    _descriptionError = new QLabel(QStringLiteral("Requis"), this);
    _descriptionError->setObjectName(QStringLiteral("groupeDescriptionError"));
    auto* fields = new QHBoxLayout;
    fields->setSpacing(16);
    fields->addLayout(fieldColumn(QStringLiteral("Code groupe *"), _code, _codeError, this), 1);
    fields->addLayout(fieldColumn(QStringLiteral("Description *"), _description, _descriptionError, this), 1);
    layout->addLayout(fields);

    // "Permissions :" with the bulk actions and the total-access switch.
    auto* bar = new QHBoxLayout;
    auto* permissions = new QLabel(QStringLiteral("Permissions :"), this);
    permissions->setProperty("emphasis", QStringLiteral("bold"));
    auto* grantAll = textButton(QStringLiteral("Tout accorder"), QStringLiteral("groupeGrantAll"), Tone::success, this);
    auto* revokeAll = textButton(QStringLiteral("Tout retirer"), QStringLiteral("groupeRevokeAll"), Tone::danger, this);
    auto* totalLabel = new QLabel(QStringLiteral("Accès total"), this);
    _totalSwitch = new ToggleSwitch(this);
    _totalSwitch->setObjectName(QStringLiteral("groupeTotalAccess"));
    bar->addWidget(permissions);
    bar->addSpacing(8);
    bar->addWidget(grantAll);
    bar->addWidget(revokeAll);
    bar->addStretch();
    bar->addWidget(totalLabel);
    bar->addWidget(_totalSwitch);
    layout->addLayout(bar);

    // Categories and keys, or the total-access notice.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("groupePermissionsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // No parent is given, as setWidget() below passes ownership to the scroll area.
    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 8, 0);
    _totalNotice = new QLabel(QStringLiteral("Accès total activé — toutes les fonctionnalités sont autorisées."), content);
    _totalNotice->setObjectName(QStringLiteral("groupeTotalNotice"));
    _totalNotice->setWordWrap(true);
    _totalNotice->setAlignment(Qt::AlignCenter);
    setTextStyle(_totalNotice, {.emphasis = "semibold", .tone = Tone::success});
    contentLayout->addWidget(_totalNotice);
    _lines = new QWidget(content);
    auto* linesLayout = new QVBoxLayout(_lines);
    linesLayout->setContentsMargins(0, 0, 0, 0);
    linesLayout->setSpacing(2);
    const auto& categories = permissionCategories();
    // The position in the catalogue is the link between a category and its box: _categoryBoxes[i]
    // belongs to categories[i], both in _sync() and in the index captured for _toggleCategory().
    // The boxes must be appended in this order, with none skipped.
    for (int i = 0; i < categories.size(); ++i) {
        auto* box = new LineCheckBox(categories[i].name, _lines);
        box->setObjectName(QStringLiteral("groupeCategory_") + categories[i].name);
        // The third state is needed to show a category that is granted in part. A click on a
        // tristate box also steps through that state by itself, but _sync() then overwrites it
        // with the one worked out from the granted keys.
        box->setTristate(true);
        box->setCursor(Qt::PointingHandCursor);
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        box->setProperty("permissionLine", QStringLiteral("category"));
        // Connected to clicked, which setCheckState() and setChecked() do not emit. _sync() can
        // therefore update the boxes without setting off the handlers again; with toggled it would
        // call back into them.
        connect(box, &QCheckBox::clicked, this, [this, i] { _toggleCategory(i); });
        linesLayout->addWidget(box);
        _categoryBoxes << box;
        for (const QString& key : categories[i].keys) {
            auto* keyBox = new LineCheckBox(permissionLabel(key), _lines);
            keyBox->setObjectName(QStringLiteral("groupeKey_") + key);
            keyBox->setCursor(Qt::PointingHandCursor);
            keyBox->setProperty("permissionLine", QStringLiteral("key"));
            connect(keyBox, &QCheckBox::clicked, this, [this, key](bool on) { _toggleKey(key, on); });
            linesLayout->addWidget(keyBox);
            _keyBoxes.insert(key, keyBox);
        }
    }
    contentLayout->addWidget(_lines);
    contentLayout->addStretch();
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Annuler"), this);
    cancel->setObjectName(QStringLiteral("groupeDialogCancel"));
    cancel->setProperty("secondaryButton", true);
    cancel->setAutoDefault(false);
    auto* submit = new QPushButton(isNew ? QStringLiteral("Créer") : QStringLiteral("Enregistrer"), this);
    submit->setObjectName(QStringLiteral("groupeDialogSubmit"));
    submit->setProperty("buttonSize", QStringLiteral("medium"));
    submit->setAutoDefault(false);
    // The single default button, so Enter in either text field submits the form.
    submit->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(submit);
    layout->addLayout(buttons);

    connect(grantAll, &QPushButton::clicked, this, [this] { _grantAll(); });
    connect(revokeAll, &QPushButton::clicked, this, [this] { _revokeAll(); });
    connect(_totalSwitch, &QAbstractButton::clicked, this, [this](bool on) { _setTotalAccess(on); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(submit, &QPushButton::clicked, this, [this] { _submit(); });

    if (_groupe) {
        _code->setText(groupeCode(*_groupe));
        // The code names the group being edited, so it is shown but cannot be changed; only the
        // description and the permissions can.
        _code->setReadOnly(true);
        _description->setText(groupeDescription(*_groupe).value_or(QString()));
        const QStringList keys = groupeAbilities(*_groupe);
        // Total access leaves _granted empty, even if single keys were sent beside "*". Turning
        // the switch off then starts from no permission at all.
        if (keys.contains(QStringLiteral("*"))) {
            _totalAccess = true;
        } else {
            for (const QString& key : keys)
                if (!_granted.contains(key)) _granted << key;
        }
    }
    // Has to come last, since it uses the switch, the notice and all the boxes made above.
    _sync();
}

void GroupeDialog::_submit() {
    const QString code = _code->text().trimmed();
    const QString description = _description->text().trimmed();
    // Both messages are set before the early return, so two empty fields are reported at once, and
    // a message goes away on the next submit if its field has been filled. A field of spaces
    // counts as empty because the texts are trimmed first.
    _codeError->setVisible(code.isEmpty());
    _descriptionError->setVisible(description.isEmpty());
    if (code.isEmpty() || description.isEmpty()) return;
    // Made as an array from the start, so a group with nothing granted saves an empty list. Total
    // access saves the single entry "*".
    Json abilities = Json::array();
    if (_totalAccess) {
        abilities.push_back("*");
    } else {
        for (const QString& key : _granted) abilities.push_back(key.toStdString());
    }
    // Filled before accept(), so the result is there for whoever reacts to the dialog closing. A
    // code typed as " caissier " is saved as "CAISSIER".
    _result = Json{{"CodeGroupe", toJson(code.toUpper())}, {"AttributGroupe", toJson(description)}, {"abilities", abilities}};
    accept();
}

// Lists each catalogue key by name, which is not the same as total access: the flag goes off and
// the saved abilities hold the keys, not "*". Keys already granted keep their place and the
// missing ones follow.
void GroupeDialog::_grantAll() {
    _totalAccess = false;
    for (const QString& key : permissionKeys())
        if (!_granted.contains(key)) _granted << key;
    _sync();
}

void GroupeDialog::_revokeAll() {
    _totalAccess = false;
    _granted.clear();
    _sync();
}

// Turning it on forgets the single keys, so turning it off again does not bring back the earlier
// ticks.
void GroupeDialog::_setTotalAccess(bool on) {
    _totalAccess = on;
    if (on) _granted.clear();
    _sync();
}

void GroupeDialog::_toggleCategory(int index) {
    const QStringList& keys = permissionCategories()[index].keys;
    // A category is cleared only when it is fully granted; otherwise it is completed. With 2 of 4
    // keys granted, the first click adds the other 2 and the box becomes checked; the second
    // removes all 4 and it becomes unchecked.
    const bool all = std::all_of(keys.begin(), keys.end(), [this](const QString& k) { return _granted.contains(k); });
    if (all) {
        for (const QString& key : keys) _granted.removeAll(key);
    } else {
        for (const QString& key : keys)
            if (!_granted.contains(key)) _granted << key;
    }
    _sync();
}

void GroupeDialog::_toggleKey(const QString& key, bool on) {
    if (on) {
        if (!_granted.contains(key)) _granted << key;
    } else {
        _granted.removeAll(key);
    }
    _sync();
}

// Writes the state into the widgets and never the other way. Each change to _granted or
// _totalAccess must be followed by this call, or the boxes would show something other than what is
// saved.
void GroupeDialog::_sync() {
    _totalSwitch->setChecked(_totalAccess);
    _totalNotice->setVisible(_totalAccess);
    _lines->setVisible(!_totalAccess);
    const auto& categories = permissionCategories();
    for (int i = 0; i < categories.size(); ++i) {
        int granted = 0;
        for (const QString& key : categories[i].keys) {
            const bool on = _granted.contains(key);
            _keyBoxes.value(key)->setChecked(on);
            if (on) ++granted;
        }
        // The number of granted keys picks the state: for a category of 4, 0 gives unchecked, 1 to
        // 3 partial and 4 checked. Zero is tested first, so a category without keys would show as
        // unchecked.
        _categoryBoxes[i]->setCheckState(granted == 0                           ? Qt::Unchecked
                                         : granted == categories[i].keys.size() ? Qt::Checked
                                                                                : Qt::PartiallyChecked);
    }
}

}  // namespace veltra::admin
