/*
 * Builds the form that creates a client or, when the route carries an id, changes one. Choices
 * made in the lists are kept in members such as _sexe and _codeVille, while typed text lives in
 * the line edits; _render copies the members to the widgets. Cities, communes and the client load
 * independently and may arrive in any order, so each rendering fills the city and commune lists
 * afresh. Submitting runs _validate, _buildPayload and the repository call in turn; for a new
 * client the photo follows in a second request, and _createdClientCode lets a later attempt update
 * the client already made.
 */
#include "ui/pages/clients/client_form_page.h"

#include "data_sources/remote/reference_remote_data_source.h"
#include "network/api_endpoints.h"
#include "providers/desktop_providers.h"
#include "ui/controls/card.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/labels.h"
#include "ui/controls/message_bar.h"
#include "ui/controls/spinner.h"
#include "ui/controls/state_view.h"
#include "ui/pages/clients/client_pages_common.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "ui/theme/keyboard_focus.h"

#include <QAction>
#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace veltra {

VELTRA_REGISTER_PAGE(ClientFormPage);

using namespace clientui;

static QString errorTextOf(const std::exception_ptr& e) { return veltra::errorText(e); }

namespace {

// For the fixed lists; the city and commune lists, filled from the server, use kSelectAccent.
const QString kSelect = QStringLiteral("-- Selectionner --");
const QString kSelectAccent = QStringLiteral("-- Sélectionner --");

// The label is shown; the value is stored as item data, and is what the handlers read and the
// payload sends.
struct Choice {
    QString label;
    QString value;
};

// Fills a list: an optional no-value entry, then the choices.
void fillCombo(QComboBox* combo, const std::optional<QString>& noValueLabel, const QList<Choice>& choices) {
    // Clearing and refilling move the current index, and the blocker keeps those moves from being
    // signalled as changes.
    const QSignalBlocker block(combo);
    combo->clear();
    // Added without data, so its itemData is an invalid QVariant, which textValue turns into "no
    // value".
    if (noValueLabel) combo->addItem(*noValueLabel);
    for (const Choice& c : choices) combo->addItem(c.label, c.value);
}

// Shows `value` when it is one of the list's values, the no-value entry for none, else no choice.
void selectValue(QComboBox* combo, const QVariant& value, bool hasNoValueEntry) {
    const QSignalBlocker block(combo);
    // An invalid variant stands for "nothing chosen". hasNoValueEntry must match the way the list
    // was filled: with true on a list without that entry, its first real choice would appear
    // selected.
    if (!value.isValid()) {
        combo->setCurrentIndex(hasNoValueEntry ? 0 : -1);
        return;
    }
    for (int i = 0; i < combo->count(); ++i) {
        const QVariant d = combo->itemData(i);
        if (d.isValid() && d == value) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    // A value the list does not offer leaves the box blank, while the member behind it keeps the
    // value.
    combo->setCurrentIndex(-1);
}

// No value becomes an invalid QVariant, the form selectValue expects; textValue goes the other
// way.
QVariant variantOf(const std::optional<QString>& v) { return v ? QVariant(*v) : QVariant(); }
QVariant variantOf(const std::optional<qint64>& v) { return v ? QVariant(*v) : QVariant(); }

std::optional<QString> textValue(const QVariant& v) {
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}

Json jsonOf(const std::optional<QString>& v) { return v ? toJson(*v) : Json(); }

// Keeps the caret where it was while the text is rewritten.
void rewrite(QLineEdit* field, const QString& text) {
    // Setting the same text again would still reset the selection and the undo history of the
    // field.
    if (text == field->text()) return;
    const int caret = field->cursorPosition();
    field->setText(text);
    // setText moves the caret to the end, which would disturb typing in the middle of a word. The
    // minimum keeps the position valid when the new text is shorter.
    field->setCursorPosition(std::min(caret, int(text.size())));
}

}  // namespace

// Trims, then raises the first letter and leaves the rest alone: " jean PAUL" gives "Jean PAUL".
// Blank input gives an empty string.
QString ClientFormPage::_capitalizeFirstLetter(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return t;
    return t.left(1).toUpper() + t.mid(1);
}

// Lowers everything first, so "GRAND BASSAM" gives "Grand bassam". Used for display only; the
// codes are what is stored and sent.
QString ClientFormPage::_formatLocationName(const QString& name) { return _capitalizeFirstLetter(name.trimmed().toLower()); }

// The presence of _id separates editing from creation everywhere in this class. The widgets are
// built once here and later only shown, hidden or refilled, so the pointers kept in members stay
// valid for the life of the page.
ClientFormPage::ClientFormPage(Container& container, const RouteParams& params, QWidget* parent)
    : QWidget(parent),
      _container(container),
      _id(params.intParam(QStringLiteral("id"))),
      _state(new StateView(this)),
      _loader(this, _state, keepShownOnFailure()) {
    setObjectName(QStringLiteral("ClientFormPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_state);
    QWidget* content = nullptr;
    QVBoxLayout* layout = nullptr;
    // content and layout are null until makeScrollContent sets them; all that follows is built
    // inside them.
    _state->setContent(makeScrollContent(_state, content, layout));

    auto* header = new QHBoxLayout;
    auto* back = makeIconButton(IconId::back, QStringLiteral("Retour"), QStringLiteral("backButton"), content);
    header->addWidget(back);
    auto* title = new QLabel(_id ? QStringLiteral("Modifier le client") : QStringLiteral("Nouveau client"), content);
    title->setObjectName(QStringLiteral("pageTitle"));
    header->addWidget(title);
    header->addStretch();
    layout->addLayout(header);

    _errorCard = new QFrame(content);
    _errorCard->setObjectName(QStringLiteral("errorCard"));
    _errorCard->setProperty("notice", QStringLiteral("danger"));
    auto* errorRow = new QHBoxLayout(_errorCard);
    auto* errorIcon = makeIconLabel(IconId::error, AppTheme::theme.colors.danger, 24, _errorCard);
    _errorLabelText = new QLabel(_errorCard);
    _errorLabelText->setObjectName(QStringLiteral("errorText"));
    _errorLabelText->setTextFormat(Qt::PlainText);
    _errorLabelText->setWordWrap(true);
    errorRow->addWidget(errorIcon, 0, Qt::AlignTop);
    errorRow->addWidget(_errorLabelText, 1);
    layout->addWidget(_errorCard);

    auto* card = new Card(content);
    auto* form = new QVBoxLayout(card);
    form->setContentsMargins(24, 24, 24, 24);
    form->setSpacing(12);
    layout->addWidget(card);
    layout->addStretch();

    // Adds a title, a divider and an empty grid of two equal columns. The grid is put into the
    // form before it is returned, because _addText and _addCombo take their parent widget from
    // grid->parentWidget().
    auto section = [&](const QString& name) {
        form->addWidget(makeLabel(name, card, {.size = "xl", .emphasis = "bold", .colour = "heading"}));
        form->addWidget(makeDivider(card));
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(24);
        grid->setVerticalSpacing(8);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        form->addLayout(grid);
        return grid;
    };

    // Identite
    QGridLayout* g = section(QStringLiteral("Identite"));
    _addCombo(g, 0, 0, QStringLiteral("Sexe"), QStringLiteral("Sexe *"));
    // The list has to be registered by _addCombo first: operator[] on an unknown key would insert
    // a null pointer and fillCombo would use it.
    fillCombo(_combos[QStringLiteral("Sexe")], kSelect,
              {{QStringLiteral("Masculin"), QStringLiteral("M")}, {QStringLiteral("Feminin"), QStringLiteral("F")}});
    _addCombo(g, 0, 1, QStringLiteral("Civilite"), QStringLiteral("Civilite"));
    fillCombo(_combos[QStringLiteral("Civilite")], kSelect,
              {{QStringLiteral("Monsieur"), QStringLiteral("Monsieur")},
               {QStringLiteral("Madame"), QStringLiteral("Madame")},
               {QStringLiteral("Mademoiselle"), QStringLiteral("Mademoiselle")}});
    _addText(g, 1, 0, QStringLiteral("Nom"), QStringLiteral("Nom *"));
    _addText(g, 1, 1, QStringLiteral("Prenoms"), QStringLiteral("Prenoms"));
    QLineEdit* date = _addText(g, 2, 0, QStringLiteral("DateNais"), QStringLiteral("Date de naissance"));
    // The date is not typed but picked, which keeps to one format the text that _buildPayload
    // sends as it stands. A line edit has no click signal, hence the event filter, which opens the
    // picker.
    date->setReadOnly(true);
    date->setCursor(Qt::PointingHandCursor);
    date->addAction(icon(IconId::calendar, Tone::muted), QLineEdit::TrailingPosition);
    date->installEventFilter(this);
    _addText(g, 2, 1, QStringLiteral("LieuNais"), QStringLiteral("Lieu de naissance"));

    // Famille
    g = section(QStringLiteral("Famille"));
    _addText(g, 0, 0, QStringLiteral("NomPere"), QStringLiteral("Nom du pere"));
    _addText(g, 0, 1, QStringLiteral("NomMere"), QStringLiteral("Nom de la mere"));
    _addCombo(g, 1, 0, QStringLiteral("SituationMatri"), QStringLiteral("Situation matrimoniale"));
    fillCombo(_combos[QStringLiteral("SituationMatri")], kSelect,
              {{QStringLiteral("Célibataire"), QStringLiteral("Célibataire")},
               {QStringLiteral("Marié(e)"), QStringLiteral("Marié(e)")},
               {QStringLiteral("Veuf(veuve)"), QStringLiteral("Veuf(veuve)")},
               {QStringLiteral("Autre"), QStringLiteral("Autre")}});
    // The hint only guides on-screen keyboards and does not restrict the text; _buildPayload does
    // the actual reading of the number.
    _addText(g, 1, 1, QStringLiteral("NbEnfant"), QStringLiteral("Nombre d'enfants"))->setInputMethodHints(Qt::ImhDigitsOnly);

    // Piece d'identite
    g = section(QStringLiteral("Piece d'identite"));
    _addCombo(g, 0, 0, QStringLiteral("CodePieceId"), QStringLiteral("Type de piece d'identite"));
    // No entry for "none" here, so the box is blank until a type is chosen. _render passes false
    // to selectValue for the same reason.
    fillCombo(_combos[QStringLiteral("CodePieceId")], std::nullopt,
              {{QStringLiteral("CNI"), QStringLiteral("CNI")},
               {QStringLiteral("Passeport"), QStringLiteral("PASS")},
               {QStringLiteral("Autre"), QStringLiteral("AUTR")},
               {QStringLiteral("Permis de conduire"), QStringLiteral("PERM")},
               {QStringLiteral("Carte de sejour"), QStringLiteral("CSEJ")},
               {QStringLiteral("Attestation d'identite"), QStringLiteral("ATTES")}});
    _addText(g, 0, 1, QStringLiteral("PrecisionPieceId"), QStringLiteral("Préciser le type de pièce *"));
    // The enclosing box is kept, so that the title, the field and its error message are hidden and
    // shown together.
    _precisionBox = _fields[QStringLiteral("PrecisionPieceId")]->parentWidget();
    _addText(g, 1, 0, QStringLiteral("NumPieceId"), QStringLiteral("Numero piece d'identite"));
    _photoBox = new QWidget(card);
    {
        auto* box = new QVBoxLayout(_photoBox);
        box->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(QStringLiteral("Photo de la carte CNI (facultative)"), _photoBox);
        label->setProperty("fieldLabel", true);
        box->addWidget(label);
        auto* row = new QHBoxLayout;
        _photoButton = makeButton(QStringLiteral("Choisir une photo"), ButtonKind::secondary, QStringLiteral("photoButton"),
                                  _photoBox, IconId::camera);
        _photoButton->setMaximumWidth(320);
        _photoRemove = new QPushButton(QStringLiteral("Retirer la photo"), _photoBox);
        _photoRemove->setObjectName(QStringLiteral("photoRemoveButton"));
        _photoRemove->setProperty("secondaryButton", true);
        row->addWidget(_photoButton);
        row->addWidget(_photoRemove);
        row->addStretch();
        box->addLayout(row);
    }
    g->addWidget(_photoBox, 1, 1);

    // Coordonnees
    g = section(QStringLiteral("Coordonnees"));
    _addText(g, 0, 0, QStringLiteral("Profession"), QStringLiteral("Profession"));
    _addCombo(g, 0, 1, QStringLiteral("CodeVille"), QStringLiteral("Ville"));
    _villeSpinner = new Spinner(_combos[QStringLiteral("CodeVille")]->parentWidget(), 16, AppTheme::theme.colors.primary);
    // Placed in the layout of the list's own box, so that the spinner appears under the field it
    // belongs to.
    _combos[QStringLiteral("CodeVille")]->parentWidget()->layout()->addWidget(_villeSpinner);
    _addCombo(g, 1, 0, QStringLiteral("CodeCommune"), QStringLiteral("Commune"));
    // Kept because the whole commune field is shown only when Abidjan is selected.
    _communeBox = _combos[QStringLiteral("CodeCommune")]->parentWidget();
    _communeSpinner = new Spinner(_communeBox, 16, AppTheme::theme.colors.primary);
    _communeBox->layout()->addWidget(_communeSpinner);
    _addText(g, 1, 1, QStringLiteral("Quartier"), QStringLiteral("Quartier"));
    _addText(g, 2, 0, QStringLiteral("Rue"), QStringLiteral("Rue"));
    _addText(g, 2, 1, QStringLiteral("NumPorte"), QStringLiteral("Numero de porte"));
    _addText(g, 3, 0, QStringLiteral("Indicatif"), QStringLiteral("Indicatif"));
    _addText(g, 3, 1, QStringLiteral("Contact1"), QStringLiteral("Contact 1"))
        ->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    _addText(g, 4, 0, QStringLiteral("Contact2"), QStringLiteral("Contact 2"))
        ->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    _addText(g, 4, 1, QStringLiteral("Email"), QStringLiteral("E-mail"))->setInputMethodHints(Qt::ImhEmailCharactersOnly);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    _cancel = new QPushButton(QStringLiteral("Annuler"), card);
    _cancel->setObjectName(QStringLiteral("cancelButton"));
    _cancel->setProperty("secondaryButton", true);
    _submit = makeButton(_id ? QStringLiteral("Modifier") : QStringLiteral("Enregistrer"), ButtonKind::primaryMedium,
                         QStringLiteral("submitButton"), card, IconId::save);
    setFormSubmit(this, _submit);
    _submitSpinner = new Spinner(_submit, 18, AppTheme::theme.colors.onPrimary);
    _submitSpinner->move(14, 12);
    _submitSpinner->setRunning(false);
    buttons->addWidget(_cancel);
    buttons->addWidget(_submit);
    form->addLayout(buttons);

    // Formatters: capitals, or a capital first letter, on every change by the user.
    for (const char* key : {"Nom", "LieuNais"}) {
        QLineEdit* f = _fields[QString::fromLatin1(key)];
        // textEdited comes from the user's edits only. The setText inside rewrite does not raise
        // it again, so there is no loop; for the same reason text set by _populateFields is not
        // converted here.
        connect(f, &QLineEdit::textEdited, this, [f](const QString& t) { rewrite(f, t.toUpper()); });
    }
    for (const char* key : {"Prenoms", "NomPere", "NomMere"}) {
        QLineEdit* f = _fields[QString::fromLatin1(key)];
        connect(f, &QLineEdit::textEdited, this, [f](const QString& t) {
            // Does not use _capitalizeFirstLetter, which trims: a space typed between two first
            // names would vanish at once. Trimming waits until the payload is built.
            if (!t.isEmpty()) rewrite(f, t.left(1).toUpper() + t.mid(1));
        });
    }

    // Connects a list to the member it sets. apply receives the item data of the chosen entry,
    // invalid for the no-value entry.
    auto onCombo = [this](const QString& key, std::function<void(const QVariant&)> apply) {
        QComboBox* combo = _combos[key];
        // activated is sent for a choice by the user and not when the code moves the index, so
        // rendering does not come back here. The rendering afterwards is needed because one choice
        // may show, hide or refill other fields.
        connect(combo, &QComboBox::activated, this, [this, combo, apply = std::move(apply)](int index) {
            apply(combo->itemData(index));
            _render();
        });
    };
    onCombo(QStringLiteral("Sexe"), [this](const QVariant& v) { _sexe = textValue(v); });
    onCombo(QStringLiteral("Civilite"), [this](const QVariant& v) { _civilite = textValue(v); });
    onCombo(QStringLiteral("SituationMatri"), [this](const QVariant& v) { _situationMatri = textValue(v); });
    onCombo(QStringLiteral("CodeCommune"),
            [this](const QVariant& v) { _codeCommune = v.isValid() ? std::optional<qint64>(v.toLongLong()) : std::nullopt; });
    onCombo(QStringLiteral("CodeVille"), [this](const QVariant& v) {
        _codeVille = textValue(v);
        // A commune belongs to Abidjan only. Without the reset, one chosen earlier would return on
        // switching to another city and back.
        if (!_isAbidjanSelected()) _codeCommune.reset();
    });
    onCombo(QStringLiteral("CodePieceId"), [this](const QVariant& v) {
        _codePieceId = textValue(v);
        // The detail typed for "AUTR" and the photo taken for "CNI" go as soon as another type is
        // chosen, so that nothing remains in fields that are then hidden.
        if (_codePieceId != QStringLiteral("AUTR")) _fields[QStringLiteral("PrecisionPieceId")]->clear();
        if (_codePieceId != QStringLiteral("CNI")) _photo.reset();
    });

    connect(back, &QToolButton::clicked, this, [this] { _leave(); });
    connect(_cancel, &QPushButton::clicked, this, [this] { _leave(); });
    connect(_submit, &QPushButton::clicked, this, [this] { _onSubmit(); });
    connect(_photoButton, &QPushButton::clicked, this, [this] { _pickIdentityDocument(); });
    connect(_photoRemove, &QPushButton::clicked, this, [this] {
        _photo.reset();
        _render();
    });

    _loader.setOnChanged([this] { _render(); });
    // Only an edited client has something to wait for; a new form is shown at once while its lists
    // are loading.
    if (_id) _loader.expectLoad();
    _render();
    // Started from the event loop, once the page is placed, so that an immediate failure is still shown.
    QTimer::singleShot(0, this, [this] {
        // The three loads are started without being awaited and run side by side. Each handles its
        // own errors, since nobody is left to receive an exception.
        _loadVilles();
        _loadCommunes();
        if (_id) _loadClient();
    });
}

ClientFormPage::~ClientFormPage() = default;

// The key is the object name, the index in _fields and the index of the error label, so it must be
// the same string that _text and _validate use.
QLineEdit* ClientFormPage::_addText(QGridLayout* grid, int row, int column, const QString& key, const QString& label) {
    auto* box = new QWidget(grid->parentWidget());
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* title = new QLabel(label, box);
    title->setProperty("fieldLabel", true);
    auto* field = new QLineEdit(box);
    field->setObjectName(key);
    layout->addWidget(title);
    layout->addWidget(field);
    // The label is created without a parent and gets one by entering the layout.
    layout->addWidget(_errorLabel(key));
    grid->addWidget(box, row, column);
    _fields.insert(key, field);
    return field;
}

// Lays out a list as _addText does a field. The list stays empty here; its values are filled in by
// the constructor or, for cities and communes, by _renderLists.
QComboBox* ClientFormPage::_addCombo(QGridLayout* grid, int row, int column, const QString& key, const QString& label) {
    auto* box = new QWidget(grid->parentWidget());
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* title = new QLabel(label, box);
    title->setProperty("fieldLabel", true);
    auto* combo = new QComboBox(box);
    combo->setObjectName(key);
    layout->addWidget(title);
    layout->addWidget(combo);
    layout->addWidget(_errorLabel(key));
    grid->addWidget(box, row, column);
    _combos.insert(key, combo);
    return combo;
}

QLabel* ClientFormPage::_errorLabel(const QString& key) {
    auto* label = new QLabel;
    label->setObjectName(key + QStringLiteral("Error"));
    label->setProperty("fieldError", true);
    label->setVisible(false);
    // _validate goes through this hash, so a field registered here has its message shown and
    // cleared without further code.
    _errors.insert(key, label);
    return label;
}

// The key must have been given to _addText: for another one value() returns a null pointer.
QString ClientFormPage::_text(const QString& key) const { return _fields.value(key)->text().trimmed(); }

// Blank text counts as no value, so a field holding only spaces is sent as if left empty.
std::optional<QString> ClientFormPage::_optionalText(const QString& key) const {
    const QString t = _text(key);
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

// Handles the release of any mouse button on the date field and consumes it; other events go on as
// usual.
bool ClientFormPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _fields.value(QStringLiteral("DateNais")) && event->type() == QEvent::MouseButtonRelease) {
        _pickDate();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QCoro::Task<> ClientFormPage::_loadVilles() {
    QPointer self(this);
    try {
        // The source is a local of the coroutine, so it lives on in its frame while getVilles is
        // awaited.
        ReferenceRemoteDataSource source(_container.read(desktopApiClientProvider));
        QList<Ville> villes = co_await source.getVilles();
        // The result is dropped when the page has gone; no member may be touched after that.
        if (!self) co_return;
        _villes = std::move(villes);
    } catch (...) {
        const auto error = std::current_exception();
        // Logged before the test of self, so that the failure leaves a trace even when there is no
        // page left to show it.
        qDebug().noquote() << "ERROR chargement villes: " + errorTextOf(error);
        if (!self) co_return;
        showError(this, error);
    }
    // Reached after a failure too. The list is then enabled again, with only the entry for no
    // choice if nothing was loaded.
    _isLoadingVilles = false;
    _render();
}

// Loads the communes of all cities at once; _communesForSelectedVille picks from them later, so
// changing the city needs no request.
QCoro::Task<> ClientFormPage::_loadCommunes() {
    QPointer self(this);
    try {
        ReferenceRemoteDataSource source(_container.read(desktopApiClientProvider));
        QList<Commune> communes = co_await source.getCommunes();
        if (!self) co_return;
        _communes = std::move(communes);
    } catch (...) {
        const auto error = std::current_exception();
        qDebug().noquote() << "ERROR chargement communes: " + errorTextOf(error);
        if (!self) co_return;
        showError(this, error);
    }
    _isLoadingCommunes = false;
    _render();
}

// Runs only for an existing client, as *_id needs a value.
QCoro::Task<> ClientFormPage::_loadClient() {
    _error.reset();
    auto& repository = _container.read(desktopClientRepositoryProvider);
    const qint64 id = *_id;
    // Out of the co_await expression: g++ 12 destroys the lambdas passed there twice.
    auto loading =
        _loader.load([&repository, id] { return repository.getClient(id); }, [this](Client client) { _populateFields(client); },
                     [this](const std::exception_ptr& error) {
                         // A failed load is told in the error card above the fields, not in place
                         // of the form.
                         _error = errorTextOf(error);
                         _render();
                     });
    co_await loading;
}

// Fills the members and the fields but does not render. Names are put in capitals here because the
// handlers for typed text do not run on setText.
void ClientFormPage::_populateFields(const Client& c) {
    auto set = [this](const char* key, const QString& text) { _fields[QString::fromLatin1(key)]->setText(text); };
    // Any other code is dropped, so the box shows no choice and _validate asks the user for one
    // before saving.
    _sexe = (c.Sexe == QStringLiteral("M") || c.Sexe == QStringLiteral("F")) ? c.Sexe : std::nullopt;
    _civilite = c.Civilite;
    set("Nom", c.Nom.toUpper());
    set("Prenoms", _capitalizeFirstLetter(c.Prenoms.value_or(QString())));
    set("DateNais", c.DateNais.value_or(QString()));
    set("LieuNais", c.LieuNais.value_or(QString()).toUpper());
    set("NomPere", _capitalizeFirstLetter(c.NomPere.value_or(QString())));
    set("NomMere", _capitalizeFirstLetter(c.NomMere.value_or(QString())));
    _situationMatri = c.SituationMatri;
    set("NbEnfant", c.NbEnfant ? QString::number(*c.NbEnfant) : QString());
    // The list holds its codes in capitals and selectValue compares exactly: a stored "cni" would
    // otherwise match nothing.
    _codePieceId = c.CodePieceId ? std::optional<QString>(c.CodePieceId->toUpper()) : std::nullopt;
    set("PrecisionPieceId", c.PrecisionPieceId.value_or(QString()));
    set("NumPieceId", c.NumPieceId.value_or(QString()));
    set("Profession", c.Profession.value_or(QString()));
    _codeVille = c.CodeVille;
    // Kept as stored, even when the communes are not loaded yet or do not include it.
    _codeCommune = c.CodeCommune;
    set("Quartier", c.Quartier.value_or(QString()));
    set("Rue", c.Rue.value_or(QString()));
    set("NumPorte", c.NumPorte.value_or(QString()));
    set("Indicatif", c.Indicatif.value_or(QString()));
    set("Contact1", c.Contact1.value_or(QString()));
    set("Contact2", c.Contact2.value_or(QString()));
    set("Email", c.Email.value_or(QString()));
}

// Accepts the code "ABJ" or a city whose label reads "abidjan", whatever its case and outer
// spaces. The second way needs _villes, so until the cities have arrived such a city gives false;
// the rendering after their load corrects it.
bool ClientFormPage::_isAbidjanSelected() const {
    if (!_codeVille) return false;
    if (*_codeVille == QStringLiteral("ABJ")) return true;
    for (const Ville& v : _villes) {
        if (v.CodeVille == *_codeVille && v.LibelleVille && v.LibelleVille->trimmed().toLower() == QStringLiteral("abidjan"))
            return true;
    }
    return false;
}

// Starts from the communes of the selected city, which is an empty list without a city, and may
// replace them for Abidjan.
QList<Commune> ClientFormPage::_communesForSelectedVille() const {
    QList<Commune> result;
    for (const Commune& c : _communes) {
        if (_codeVille && c.CodeVille == *_codeVille) result.push_back(c);
    }
    if (_isAbidjanSelected()) {
        QList<Commune> abidjan;
        QSet<qint64> seen;
        for (const Commune& c : _communes) {
            // Keeps the first commune of each code, so that one listed twice is offered once.
            if (c.CodeVille != QStringLiteral("ABJ") || seen.contains(c.CodeCommune)) continue;
            seen.insert(c.CodeCommune);
            abidjan.push_back(c);
        }
        // The list under "ABJ" replaces the first result only when it has at least 13 different
        // communes. With 12, the communes found under the selected city's own code are kept.
        if (abidjan.size() >= 13) result = abidjan;
    }
    // Sorted without regard to case; a missing label counts as empty and comes first. Equal labels
    // keep the order they had, so the list does not shift from one rendering to the next. The
    // comparison goes by character codes, so an accented initial comes after "z".
    std::stable_sort(result.begin(), result.end(), [](const Commune& a, const Commune& b) {
        const QString x = a.LibelleCommune.value_or(QString()).toLower();
        const QString y = b.LibelleCommune.value_or(QString()).toLower();
        return QString::compare(x, y, Qt::CaseSensitive) < 0;
    });
    return result;
}

QCoro::Task<> ClientFormPage::_pickDate() {
    const QDate today = _container.read(platformServicesProvider).now().date();
    QPointer self(this);
    // The shared pointer keeps the dialog service alive during the wait.
    const std::shared_ptr<SystemDialogs> dialogs = _container.readShared(systemDialogsProvider);
    const DatePickerOptions options{QDate(1990, 1, 1), QDate(1900, 1, 1), today, {}, QStringLiteral("OK")};
    const auto day = co_await dialogs->pickDate(this, options);
    // Closing the picker without a choice leaves the previous date in place.
    if (!self || !day) co_return;
    // Month and day are padded to two digits: 5 March 1990 gives "1990-03-05".
    _fields[QStringLiteral("DateNais")]->setText(QStringLiteral("%1-%2-%3")
                                                     .arg(day->year())
                                                     .arg(day->month(), 2, 10, QLatin1Char('0'))
                                                     .arg(day->day(), 2, 10, QLatin1Char('0')));
}

// Takes a photo only after checking its extension, content and size. A refused file sets a message
// and leaves the photo chosen earlier in place; giving up the dialog changes nothing, not even a
// message already shown.
void ClientFormPage::_pickIdentityDocument() {
    // openFile returns only when the dialog is finished, and the page may have been destroyed
    // while it was open.
    QPointer self(this);
    std::optional<PickedFile> picked;
    try {
        picked = _container.read(systemDialogsProvider)
                     .openFile(this, {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")});
    } catch (...) {
        if (!self) return;
        _error = QStringLiteral("Impossible de sélectionner la photo : ") + errorTextOf(std::current_exception());
        _render();
        return;
    }
    if (!self || !picked || picked->name.isEmpty()) return;
    const qsizetype dot = picked->name.lastIndexOf(QLatin1Char('.'));
    // "Carte.JPG" gives "jpg". Without a dot the whole name is tested, so "scan" is refused.
    const QString extension = (dot >= 0 ? picked->name.mid(dot + 1) : picked->name).toLower();
    if (extension != QStringLiteral("jpg") && extension != QStringLiteral("jpeg") && extension != QStringLiteral("png")) {
        _error = QStringLiteral("Formats acceptés pour la CNI : JPG ou PNG.");
    } else if (picked->bytes.isEmpty()) {
        _error = QStringLiteral("Impossible de lire la photo sélectionnée.");
    } else if (picked->size > kMaxPhotoBytes) {
        // The limit itself is still accepted; only a larger size is refused.
        _error = QStringLiteral("La photo de la CNI ne doit pas dépasser 5 Mo.");
    } else {
        _photo = std::move(picked);
        _error.reset();
    }
    _render();
}

// Collects all the messages before showing them, so the user sees each faulty field in one go.
// Changes only the error labels, and reports whether the form may be sent.
bool ClientFormPage::_validate() {
    QHash<QString, QString> messages;
    if (!_sexe) messages.insert(QStringLiteral("Sexe"), QStringLiteral("Le sexe est requis"));
    if (_text(QStringLiteral("Nom")).isEmpty()) messages.insert(QStringLiteral("Nom"), QStringLiteral("Le nom est requis"));
    // Required for "AUTR" only; for other types the field is hidden, and a message there could not
    // be seen.
    if (_codePieceId == QStringLiteral("AUTR") && _text(QStringLiteral("PrecisionPieceId")).isEmpty())
        messages.insert(QStringLiteral("PrecisionPieceId"), QStringLiteral("Veuillez préciser la pièce d’identité."));
    static const QRegularExpression email(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    const QString mail = _text(QStringLiteral("Email"));
    if (!mail.isEmpty() && !email.match(mail).hasMatch())
        messages.insert(QStringLiteral("Email"), QStringLiteral("Saisissez une adresse e-mail valide."));
    // Goes over all the labels, not just the faulty ones, so that messages from an earlier attempt
    // disappear once corrected.
    for (auto it = _errors.begin(); it != _errors.end(); ++it) {
        it.value()->setText(messages.value(it.key()));
        it.value()->setVisible(messages.contains(it.key()));
    }
    return messages.isEmpty();
}

// Reads the members and fields into the object sent both for creation and for change. All keys are
// present each time; one without a value carries an empty Json(), which lets a change clear what
// was stored.
Json ClientFormPage::_buildPayload() const {
    auto upperOrNone = [this](const char* key) -> Json {
        const QString t = _text(QString::fromLatin1(key));
        return t.isEmpty() ? Json() : toJson(t.toUpper());
    };
    auto capitalizedOrNone = [this](const char* key) -> Json {
        // Applied again although typing already capitalises: the text is trimmed only now, and
        // after leading spaces the first letter may still be small.
        const QString t = _capitalizeFirstLetter(_text(QString::fromLatin1(key)));
        return t.isEmpty() ? Json() : toJson(t);
    };
    auto textOrNone = [this](const char* key) -> Json { return jsonOf(_optionalText(QString::fromLatin1(key))); };

    Json nbEnfant;
    {
        const QString t = _text(QStringLiteral("NbEnfant"));
        static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
        bool ok = false;
        const qint64 n = t.toLongLong(&ok, 10);
        // Both tests must pass: the pattern wants an optional sign and plain digits, and ok rules
        // out a number too large for 64 bits. "+3" gives 3; "2.5" or an empty field leaves
        // nbEnfant without a value.
        if (whole.match(t).hasMatch() && ok) nbEnfant = n;
    }
    const bool autre = _codePieceId == QStringLiteral("AUTR");
    Json payload = Json::object();
    payload["Sexe"] = jsonOf(_sexe);
    payload["Civilite"] = jsonOf(_civilite);
    payload["Nom"] = toJson(_text(QStringLiteral("Nom")).toUpper());
    // Unlike the optional fields below, this one is sent as an empty string when blank.
    payload["Prenoms"] = toJson(_capitalizeFirstLetter(_text(QStringLiteral("Prenoms"))));
    payload["DateNais"] = textOrNone("DateNais");
    payload["LieuNais"] = upperOrNone("LieuNais");
    payload["NomPere"] = capitalizedOrNone("NomPere");
    payload["NomMere"] = capitalizedOrNone("NomMere");
    payload["SituationMatri"] = jsonOf(_situationMatri);
    payload["NbEnfant"] = nbEnfant;
    payload["CodePieceId"] = jsonOf(_codePieceId);
    // The detail goes out for "AUTR" only, even if the field still holds text that came with a
    // loaded client.
    payload["PrecisionPieceId"] = autre ? textOrNone("PrecisionPieceId") : Json();
    payload["NumPieceId"] = textOrNone("NumPieceId");
    payload["Profession"] = textOrNone("Profession");
    payload["CodeVille"] = jsonOf(_codeVille);
    // _codeCommune may hold a stored commune although another city is selected; it is sent for
    // Abidjan only.
    payload["CodeCommune"] = _isAbidjanSelected() && _codeCommune ? Json(*_codeCommune) : Json();
    payload["Quartier"] = textOrNone("Quartier");
    payload["Rue"] = textOrNone("Rue");
    payload["NumPorte"] = textOrNone("NumPorte");
    payload["Indicatif"] = textOrNone("Indicatif");
    payload["Contact1"] = textOrNone("Contact1");
    payload["Contact2"] = textOrNone("Contact2");
    payload["Email"] = textOrNone("Email");
    return payload;
}

// Saves in one or two requests and leaves the page when all went well. _isSaving stays true on
// success, so the form cannot be sent again while the page is being left.
QCoro::Task<> ClientFormPage::_onSubmit() {
    // A second click during a save is ignored, and an invalid form stops here with its messages
    // shown.
    if (_isSaving || !_validate()) co_return;
    QPointer self(this);
    _isSaving = true;
    _error.reset();
    _render();
    // Taken before the first wait, so the request carries what was just validated.
    Json payload = _buildPayload();
    auto& repository = _container.read(desktopClientRepositoryProvider);
    try {
        if (!_id) {
            Client client;
            // Set when an earlier attempt created the client but then failed. Updating that client
            // keeps the new attempt from creating a second one.
            if (_createdClientCode) {
                client = co_await repository.updateClient(*_createdClientCode, payload);
            } else {
                client = co_await repository.createClient(payload);
            }
            if (!self) co_return;
            if (client.CodeClient < 0) {
                // Queued offline under a provisional code that the server does not know: the
                // customer is neither opened nor given a document before the queue is sent.
                showMessage(this,
                            _photo ? QStringLiteral("Hors ligne : le client sera créé au retour de la connexion. "
                                                    "La photo de la CNI n’a pas été envoyée.")
                                   : QStringLiteral("Hors ligne : le client sera créé au retour de la connexion."),
                            MessageStyle{MessageColors::plain, 4000});
                _container.read(routerProvider).go(QStringLiteral("/clients"));
                co_return;
            }
            // Recorded before the upload starts: if the upload throws, this is what tells the next
            // attempt that the client exists.
            _createdClientCode = client.CodeClient;
            // Returns at once when no photo was chosen. A failure passes through to the catch
            // below.
            co_await _uploadIdentityDocument(client.CodeClient);
            if (!self) co_return;
            showMessage(this, QStringLiteral("Client créé avec succès."), MessageStyle{MessageColors::success, 4000});
            _container.read(routerProvider).go(QStringLiteral("/clients/%1").arg(client.CodeClient));
        } else {
            co_await repository.updateClient(*_id, payload);
            if (!self) co_return;
            showMessage(this, QStringLiteral("Client modifié avec succès."), MessageStyle{MessageColors::success, 4000});
            _container.read(routerProvider).go(QStringLiteral("/clients/%1").arg(*_id));
        }
    } catch (...) {
        const auto error = std::current_exception();
        qDebug().noquote() << "ERROR: " + errorTextOf(error);
        if (!self) co_return;
        showError(this, error);
        // A failure is the only way that unlocks the form again; the fields keep their text for
        // another attempt.
        _isSaving = false;
        _error =
            _createdClientCode
                ? QStringLiteral("Client créé, mais la photo de la CNI n’a pas été envoyée. Modifiez le fichier puis réessayez.")
                : errorTextOf(error);
        _render();
    }
}

// Sends the chosen photo as the client's "identite" document. It catches nothing: _onSubmit
// decides what a failure means.
QCoro::Task<> ClientFormPage::_uploadIdentityDocument(qint64 codeClient) {
    if (!_photo) co_return;
    MultipartForm form;
    form.addField(QStringLiteral("type"), QStringLiteral("identite"));
    MultipartForm::File file;
    file.fieldName = QStringLiteral("file");
    file.bytes = _photo->bytes;
    file.fileName = _photo->name;
    const QString lower = _photo->name.toLower();
    // _pickIdentityDocument lets only png, jpg and jpeg through, so what does not end in ".png" is
    // a JPEG by its name.
    file.contentType = lower.endsWith(QStringLiteral(".png")) ? QStringLiteral("image/png") : QStringLiteral("image/jpeg");
    form.addFile(std::move(file));
    co_await _container.read(desktopApiClientProvider)
        .httpClient.post(ApiEndpoints::client(codeClient) + QStringLiteral("/document"), std::move(form));
}

// Returns to the client being changed, or to the list for a new one; what was typed is dropped
// without a question.
void ClientFormPage::_leave() {
    _container.read(routerProvider).go(_id ? QStringLiteral("/clients/%1").arg(*_id) : QStringLiteral("/clients"));
}

// Refills the two lists from the loaded data and selects what the members hold. The members
// decide: a value not in the list yet stays in its member and is selected by the rendering that
// follows the load.
void ClientFormPage::_renderLists() {
    QComboBox* ville = _combos[QStringLiteral("CodeVille")];
    QList<Choice> villes;
    // A city without a label is shown by its code, formatted the same way: "ABJ" would read "Abj".
    for (const Ville& v : _villes) villes.push_back({_formatLocationName(v.LibelleVille.value_or(v.CodeVille)), v.CodeVille});
    fillCombo(ville, kSelectAccent, villes);
    selectValue(ville, variantOf(_codeVille), true);
    ville->setEnabled(!_isLoadingVilles);
    _villeSpinner->setRunning(_isLoadingVilles);

    QComboBox* commune = _combos[QStringLiteral("CodeCommune")];
    {
        // Filled here and not through fillCombo, whose values are strings. The data must be a
        // qint64 like _codeCommune, so that selectValue compares numbers with numbers.
        const QSignalBlocker block(commune);
        commune->clear();
        commune->addItem(kSelectAccent);
        for (const Commune& c : _communesForSelectedVille()) {
            commune->addItem(_formatLocationName(c.LibelleCommune.value_or(QString::number(c.CodeCommune))),
                             QVariant(c.CodeCommune));
        }
    }
    selectValue(commune, variantOf(_codeCommune), true);
    if (_codeCommune && commune->currentIndex() < 0) {
        const QSignalBlocker block(commune);
        commune->setCurrentIndex(0);  // a stored commune not offered: "-- Sélectionner --", value kept
    }
    commune->setEnabled(!_isLoadingCommunes);
    _communeSpinner->setRunning(_isLoadingCommunes);
}

// Brings each widget in line with the members and may be called at any time. It does not touch the
// typed text, so a rendering during entry loses nothing.
void ClientFormPage::_render() {
    // Only loading hides the form. After a failed load the fields are shown, with the message in
    // the error card.
    if (_loader.isLoading())
        _state->showLoading();
    else
        _state->showContent();
    _errorCard->setVisible(_error.has_value());
    _errorLabelText->setText(_error.value_or(QString()));

    selectValue(_combos[QStringLiteral("Sexe")], variantOf(_sexe), true);
    selectValue(_combos[QStringLiteral("Civilite")], variantOf(_civilite), true);
    selectValue(_combos[QStringLiteral("SituationMatri")], variantOf(_situationMatri), true);
    selectValue(_combos[QStringLiteral("CodePieceId")], variantOf(_codePieceId), false);
    _renderLists();

    _precisionBox->setVisible(_codePieceId == QStringLiteral("AUTR"));
    _communeBox->setVisible(_isAbidjanSelected());
    // Offered for a new client only, as _onSubmit sends a photo only when creating.
    _photoBox->setVisible(!_id && _codePieceId == QStringLiteral("CNI"));
    if (_photo) {
        // A long name is shortened in the middle to 220 pixels, so its beginning and extension
        // stay readable; the tooltip gives it in full.
        const QString name = _photoButton->fontMetrics().elidedText(_photo->name, Qt::ElideMiddle, 220);
        _photoButton->setText(name);
        _photoButton->setToolTip(_photo->name);
    } else {
        _photoButton->setText(QStringLiteral("Choisir une photo"));
        _photoButton->setToolTip(QString());
    }
    _photoRemove->setVisible(_photo.has_value());
    // The photo is locked during a save because the upload reads it only after the client request
    // has been answered.
    _photoButton->setEnabled(!_isSaving);
    _photoRemove->setEnabled(!_isSaving);
    _cancel->setEnabled(!_isSaving);
    _submit->setEnabled(!_isSaving);
    // The icon makes room for the spinner, which was placed at the same end of the button.
    if (_isSaving)
        _submit->setIcon(QIcon());
    else
        setButtonIcon(_submit, ButtonKind::primaryMedium, IconId::save);
    _submitSpinner->setRunning(_isSaving);
}

}  // namespace veltra
