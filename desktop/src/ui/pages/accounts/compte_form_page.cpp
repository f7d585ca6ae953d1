/*
 * Runs the four-step form that opens an account, from loading the lists to creating the account
 * and sending the holder's documents. The page holds the state (client type, role, holder,
 * signatory, persons, files, current step); handlers change it and then call _render, which copies
 * it into the step widgets. Moving forward goes through _goToNextStep, which validates the current
 * step and, on the last one, starts _onSubmit. Documents are uploaded after the account exists, so
 * a failed upload is reported without undoing the creation. Coroutines that use the page after a
 * wait check a QPointer first, because it may be gone by then.
 */
#include "ui/pages/accounts/compte_form_page.h"

#include "data_sources/remote/reference_remote_data_source.h"
#include "models/json_reader.h"
#include "network/api_endpoints.h"
#include "network/envelopes.h"
#include "network/http_failure.h"
#include "providers/desktop_providers.h"
#include "ui/controls/card.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/icons.h"
#include "ui/controls/labels.h"
#include "ui/controls/message_bar.h"
#include "ui/controls/person_search_field.h"
#include "ui/controls/spinner.h"
#include "ui/controls/system_dialogs.h"
#include "ui/pages/accounts/compte_form_documents_step.h"
#include "ui/pages/accounts/compte_form_holder_step.h"
#include "ui/pages/accounts/compte_form_member_step.h"
#include "ui/pages/accounts/compte_form_parts.h"
#include "ui/pages/accounts/compte_form_settings_step.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/style_properties.h"

#include <QAction>
#include <QComboBox>
#include <QCoroSignal>
#include <QDebug>
#include <QDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace veltra {

VELTRA_REGISTER_PAGE(CompteFormPage);

namespace {

// Indexed by _currentStep, like the subtitles below. The entries must stay in the order in which
// the constructor adds the steps to _steps.
const QString kStepTitles[] = {QStringLiteral("Titulaire et produit"), QStringLiteral("Adhérent"), QStringLiteral("Documents"),
                               QStringLiteral("Paramètres")};
const QString kStepSubtitles[] = {
    QStringLiteral("Choisissez le produit et le titulaire du compte."),
    QStringLiteral("Renseignez le statut de l’adhérent et le contact facultatif."),
    QStringLiteral("Ajoutez les justificatifs disponibles. Cette étape est facultative."),
    QStringLiteral("Vérifiez les paramètres avant de créer le compte."),
};

// Serves both as the file dialog's filter and as the check after it. The check lowercases the
// suffix first, so entries must be lower case; a new one also needs its case in contentTypeOf.
const QStringList kDocumentExtensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                      QStringLiteral("pdf")};

// An empty result matters to both callers: _selectOwner ignores such a row, and _syncEnterpriseGsm
// leaves _ownerCode unset, which keeps the documents step without a holder.
std::optional<qint64> codeInteger(const Json& result) { return json::integer(result, "CodeClient"); }

QString displayName(const Json& r) { return PersonSearchField::displayName(r); }
QString shownContact(const Json& r) { return PersonSearchField::shownContact(r); }

// Contact1 when it is not blank, else Contact2, else "".
QString gsmSource(const Json& r) {
    // The text is tested trimmed but returned as it is, since both callers pass it to
    // _normalizeGsm, which keeps nothing but digits.
    const QString c1 = json::textOr(r, "Contact1");
    if (!c1.trimmed().isEmpty()) return c1;
    return json::textOr(r, "Contact2");
}

// Goes by the suffix alone, whatever its case: "scan.PDF" gives application/pdf. Files admitted by
// _pickOwnerDocument match one of the three named types, so the last line is a fallback for other
// names.
QString contentTypeOf(const QString& name) {
    const QString ext = QFileInfo(name).suffix().toLower();
    if (ext == QLatin1String("pdf")) return QStringLiteral("application/pdf");
    if (ext == QLatin1String("png")) return QStringLiteral("image/png");
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) return QStringLiteral("image/jpeg");
    return QStringLiteral("application/octet-stream");
}

// What one failed upload reports after its card's title.
QString uploadFailureText(const std::exception_ptr& error) {
    // Rethrowing is how the type held by an exception_ptr is recovered. The most specific text
    // wins: the first validation error, then the body's message, then the lack of a connection or
    // the status code.
    try {
        std::rethrow_exception(error);
    } catch (const HttpFailure& failure) {
        if (failure.hasResponse() && failure.body.is_object()) {
            const Json& body = failure.body;
            // For a body such as {"errors": {"file": ["Trop grand"]}} the result is "Trop grand".
            // When the first entry is not a filled array, the search goes on with "message".
            if (const Json* errors = json::object(body, "errors"); errors && !errors->empty()) {
                const Json& first = errors->begin().value();
                if (first.is_array() && !first.empty()) return json::text(&first.front()).value_or(QString());
            }
            if (auto message = json::text(body, "message")) return *message;
        }
        // This test has to come before the next line, which dereferences the status code.
        if (!failure.hasResponse()) return QStringLiteral("Vérifiez la connexion au serveur.");
        return QStringLiteral("Erreur serveur ") + QString::number(*failure.statusCode);
    } catch (...) {
        return errorText(error);
    }
}

// The owner search's query: the client type ("ENTREPRISE" searched as "INDIVIDUEL") and the text.
QueryParams ownerSearchQuery(const std::optional<QString>& typeClient, const QString& text) {
    // A company's account is searched through its signatory, who is a person, hence the switch of
    // type. With no type chosen the query would carry an empty one, but the owner and signatory
    // fields refuse to search in that case.
    const QString type =
        typeClient == QLatin1String("ENTREPRISE") ? QStringLiteral("INDIVIDUEL") : typeClient.value_or(QString());
    return QueryParams{{QStringLiteral("type"), type}, {QStringLiteral("q"), text}};
}

// The products and the kinship links, asked for at once.
QCoro::Task<std::pair<QList<Produit>, QList<LienParente>>> loadLists(ApiClient& api) {
    ReferenceRemoteDataSource source(api);
    // A QCoro task starts running when it is created, so both requests are under way before the
    // first co_await. Awaiting each call directly would make the second wait for the first. The
    // source stays in the coroutine's frame until both are done.
    auto produitsTask = source.getProduits();
    auto liensTask = source.getLienParentes();
    QList<Produit> produits = co_await std::move(produitsTask);
    QList<LienParente> liens = co_await std::move(liensTask);
    co_return std::pair{std::move(produits), std::move(liens)};
}

// The persons an owner search finds.
QCoro::Task<QList<Json>> searchPersons(ApiClient& api, QueryParams query) {
    // The query is taken by value so that it lives in the coroutine's frame. The lambda that calls
    // this returns the task at once, and its own locals are gone while the request runs.
    auto response = co_await api.httpClient.get(ApiEndpoints::comptesOwnersSearch, std::move(query));
    co_return dataRows(response.data);
}

}  // namespace

// Builds the fixed parts and the four steps, connects them, renders once and then starts loading
// the lists. The steps must exist before the connections and before _render, which dereferences
// all four.
CompteFormPage::CompteFormPage(Container& container, const RouteParams&, QWidget* parent)
    : QWidget(parent), _container(container) {
    setObjectName(QStringLiteral("compteFormPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    auto* top = new QHBoxLayout;
    auto* back = makeIconButton(IconId::back, QStringLiteral("Retour"), QStringLiteral("compteFormBack"), body, 22);
    auto* title = new QLabel(QStringLiteral("Nouveau compte"), body);
    title->setObjectName(QStringLiteral("pageTitle"));
    top->addWidget(back);
    top->addWidget(title);
    top->addStretch();
    layout->addLayout(top);

    _pageErrorCard = new QFrame(body);
    _pageErrorCard->setObjectName(QStringLiteral("compteFormErrorCard"));
    auto* errorLayout = new QHBoxLayout(_pageErrorCard);
    auto* errorIcon = makeIconLabel(IconId::warning, AppTheme::theme.colors.dangerDark, 22, _pageErrorCard);
    _pageErrorText = new QLabel(_pageErrorCard);
    _pageErrorText->setObjectName(QStringLiteral("compteFormError"));
    _pageErrorText->setWordWrap(true);
    // Server messages can end up in this label. Plain text keeps Qt from guessing that a message
    // with angle brackets is rich text.
    _pageErrorText->setTextFormat(Qt::PlainText);
    errorLayout->addWidget(errorIcon);
    errorLayout->addWidget(_pageErrorText, 1);
    _pageErrorCard->hide();
    layout->addWidget(_pageErrorCard);

    auto* card = new Card(body);
    auto* cardLayout = card->column(0, 12);
    cardLayout->setContentsMargins(24, 20, 24, 20);

    // Step indicator.
    _progress = new QProgressBar(card);
    _progress->setObjectName(QStringLiteral("compteFormProgress"));
    // The value set is _currentStep + 1, so the bar starts at a quarter on the first step and is
    // full on the last.
    _progress->setRange(0, 4);
    _progress->setTextVisible(false);
    _progress->setFixedHeight(6);
    cardLayout->addWidget(_progress);
    auto* items = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        auto* item = new QHBoxLayout;
        auto* badge = new QLabel(card);
        badge->setObjectName(QStringLiteral("compteFormStepBadge%1").arg(i + 1));
        badge->setFixedSize(28, 28);
        badge->setAlignment(Qt::AlignCenter);
        auto* stepTitle = new QLabel(kStepTitles[i], card);
        stepTitle->setObjectName(QStringLiteral("compteFormStepItem%1").arg(i + 1));
        stepTitle->setWordWrap(true);
        // Allows two lines of text plus 4 pixels: with a line spacing of 16 the limit is 36
        // pixels.
        stepTitle->setMaximumHeight(2 * stepTitle->fontMetrics().lineSpacing() + 4);
        item->addWidget(badge);
        item->addWidget(stepTitle, 1);
        items->addLayout(item, 1);
        _stepBadges << badge;
        _stepTitles << stepTitle;
    }
    cardLayout->addLayout(items);
    _stepTitle = makeLabel(QString(), card, {.title = "h4"});
    _stepTitle->setObjectName(QStringLiteral("compteFormStepTitle"));
    _stepSubtitle = makeLabel(QString(), card, {.tone = Tone::caption});
    _stepSubtitle->setObjectName(QStringLiteral("compteFormStepSubtitle"));
    cardLayout->addWidget(_stepTitle);
    cardLayout->addWidget(_stepSubtitle);
    cardLayout->addWidget(makeDivider(card));

    _steps = new QStackedWidget(card);
    cardLayout->addWidget(_steps);
    // The searches; every member is searched as a private person.
    auto search = [this](bool asIndividual) -> PersonSearchField::Search {
        return [this, asIndividual](QString text) {
            const std::optional<QString> type = asIndividual ? std::optional<QString>(QStringLiteral("INDIVIDUEL")) : _typeClient;
            return searchPersons(_container.read(desktopApiClientProvider), ownerSearchQuery(type, text));
        };
    };
    _holderStep = new CompteHolderStep(search(false), _steps);
    _memberStep = new CompteMemberStep(search(false), search(true), _steps);
    _documentsStep = new CompteDocumentsStep(_steps);
    _settingsStep = new CompteSettingsStep(_steps);
    // The order of this list gives each step its index in the stack, which _buildCurrentStep
    // selects with _currentStep. The casts give the braced list one common element type.
    for (QWidget* step : {static_cast<QWidget*>(_holderStep), static_cast<QWidget*>(_memberStep),
                          static_cast<QWidget*>(_documentsStep), static_cast<QWidget*>(_settingsStep)})
        _steps->addWidget(step);

    PersonSearchField* owner = _holderStep->ownerSearch;
    owner->setSearchAllowed([this] { return _typeClient.has_value(); });
    owner->setOnChosen([this](const Json& person) { _selectOwner(person); });
    // Goes back to the search. The documents belong to the holder being dropped, so they go too,
    // and _ownerCode is cleared together with _owner.
    connect(_holderStep->ownerChange, &QToolButton::clicked, this, [this] {
        _owner.reset();
        _ownerCode.reset();
        _removeDocuments();
        _holderStep->ownerSearch->lineEdit()->clear();
        _render();
    });
    PersonSearchField* signataire = _memberStep->signataireSearch;
    signataire->setSearchAllowed([this] { return _typeClient.has_value(); });
    signataire->setOnChosen([this](const Json& person) { _selectSignataire(person); });
    // The member rows are refreshed after _signataire is reset, because the rule that blocks the
    // signatory in that list reads it. The GSM and _ownerCode came from this person and are
    // cleared by _syncEnterpriseGsm.
    connect(_memberStep->signataireChange, &QToolButton::clicked, this, [this] {
        _signataire.reset();
        _removeDocuments();
        _memberStep->signataireSearch->clearResults();
        _memberStep->memberSearch->refreshRows();
        _syncEnterpriseGsm();
        _render();
    });
    PersonSearchField* member = _memberStep->memberSearch;
    // The holder and the members already chosen are not offered again.
    member->setExcluded([this](const Json& r) {
        // This is a copy of the list, so adding the holder below does not make them a member of
        // the account.
        QList<Json> taken = _persons();
        if (_owner && _typeClient != QLatin1String("ENTREPRISE")) taken.push_back(*_owner);
        const Json code = personCode(r);
        return std::any_of(taken.begin(), taken.end(), [&code](const Json& p) { return personCode(p) == code; });
    });
    // A company's signatory is listed but cannot be chosen again.
    member->setUnavailable([this](const Json& r) {
        return _typeClient == QLatin1String("ENTREPRISE") && _signataire && personCode(r) == personCode(*_signataire);
    });
    member->setOnChosen([this](const Json& person) { _addPerson(person); });
    connect(_memberStep->pacDateNaisPick, &QAction::triggered, this, [this] { _pickPacBirthDate(); });
    _memberStep->pacDateNais->installEventFilter(this);
    connect(_documentsStep, &CompteDocumentsStep::pickRequested, this, [this](const QString& type) { _pickOwnerDocument(type); });
    connect(_documentsStep, &CompteDocumentsStep::removeRequested, this, [this](const QString& type) {
        // At most one document is kept for a type, so this removes that card's file and nothing
        // else.
        _documents.removeIf([&type](const Document& d) { return d.type == type; });
        _render();
    });
    connect(_settingsStep, &CompteSettingsStep::gsmEdited, this, [this] { _refreshShownErrors(); });

    // Button row.
    auto* buttons = new QHBoxLayout;
    _cancel = new QPushButton(QStringLiteral("Annuler"), card);
    _cancel->setObjectName(QStringLiteral("compteFormCancel"));
    _cancel->setProperty("secondaryButton", true);
    _previous = new QPushButton(QStringLiteral("←  Précédent"), card);
    _previous->setObjectName(QStringLiteral("compteFormPrevious"));
    _previous->setProperty("secondaryButton", true);
    _nextButton = new QPushButton(card);
    _nextButton->setObjectName(QStringLiteral("compteFormNext"));
    // The spinner sits inside the button, at its left edge, and the stretch keeps it there. The
    // leading spaces of the text shown during a submission go with it.
    auto* nextLayout = new QHBoxLayout(_nextButton);
    nextLayout->setContentsMargins(12, 0, 0, 0);
    _nextSpinner = new Spinner(_nextButton, 16);
    nextLayout->addWidget(_nextSpinner);
    nextLayout->addStretch();
    buttons->addWidget(_cancel);
    buttons->addStretch();
    buttons->addWidget(_previous);
    buttons->addWidget(_nextButton);
    cardLayout->addLayout(buttons);
    layout->addWidget(card);
    layout->addStretch();

    connect(back, &QToolButton::clicked, this, [this] { _leave(QStringLiteral("/comptes")); });
    connect(_cancel, &QPushButton::clicked, this, [this] {
        if (!_isSubmitting) _leave(QStringLiteral("/comptes"));
    });
    connect(_previous, &QPushButton::clicked, this, [this] {
        if (_isSubmitting || _currentStep == 0) return;
        --_currentStep;
        _clearValidation();
        _render();
    });
    connect(_nextButton, &QPushButton::clicked, this, [this] { _goToNextStep(); });
    // Connected after the steps have filled their lists, so the selections made while building
    // them do not reach these handlers.
    connect(_holderStep->produit, &QComboBox::currentIndexChanged, this, [this] { _onProduitChanged(); });
    connect(_holderStep->type, &QComboBox::currentIndexChanged, this, [this] { _onTypeClientChanged(); });
    connect(_memberStep->autresAdherents, &QComboBox::currentIndexChanged, this,
            [this] { _onStatutChanged(_memberStep->autresAdherents); });
    connect(_memberStep->statut, &QComboBox::currentIndexChanged, this, [this] { _onStatutChanged(_memberStep->statut); });

    _render();
    // The returned task is dropped on purpose of no further use here: a QCoro coroutine runs on
    // without being awaited, and its callbacks render the page when the lists arrive or fail.
    _loadProduits();
}

CompteFormPage::~CompteFormPage() = default;

// Gives showDocuments the pairs it expects, type first and file name second, without the files'
// contents.
QList<QPair<QString, QString>> CompteFormPage::documentNames() const {
    QList<QPair<QString, QString>> names;
    for (const Document& d : _documents) names.append({d.type, d.file.name});
    return names;
}

bool CompteFormPage::eventFilter(QObject* watched, QEvent* event) {
    // A tap on the read-only birth-date field opens the calendar.
    if (watched == _memberStep->pacDateNais && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The event is consumed, so the line edit does not handle the release as well. Other
        // buttons and events go on to the default handling.
        _pickPacBirthDate();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CompteFormPage::_clearValidation() {
    // Lists the labels of every step, not just the current one. A label added to _stepErrors has
    // to be added here too, or its message would still be there when the user comes back to the
    // step.
    for (QLabel* label : {_holderStep->produitError, _holderStep->typeError, _holderStep->ownerSearch->validationLabel(),
                          _memberStep->signataireSearch->validationLabel(), _memberStep->autresError, _memberStep->statutError,
                          _memberStep->memberSearch->validationLabel(), _settingsStep->gsmError}) {
        showFieldError(label, std::nullopt);
    }
}

void CompteFormPage::_leave(const QString& path) { _container.read(routerProvider).go(path); }

// Renders by itself, so callers need no _render after it. Passing nullopt hides the error card,
// and other state changed just before the call is shown in the same pass.
void CompteFormPage::_setPageError(std::optional<QString> error) {
    _pageError = std::move(error);
    _render();
}

// ---- Lists ------------------------------------------------------------------------------------

QCoro::Task<> CompteFormPage::_loadProduits() {
    ApiClient& api = _container.read(desktopApiClientProvider);
    // Out of the co_await expression: g++ 12 destroys the lambdas passed there twice.
    auto loading = _listsLoader.load(
        [&api] { return loadLists(api); },
        [this](auto lists) {
            _produits = std::move(lists.first);
            _liens = std::move(lists.second);
            {
                // Keeps _onProduitChanged from running, and rendering, while the list is being
                // filled. The item data is the product code, which that handler looks up again in
                // _produits.
                const QSignalBlocker block(_holderStep->produit);
                for (const Produit& p : _produits) {
                    _holderStep->produit->addItem(p.CodeProduit + QStringLiteral(" - ") + p.NomProduit.value_or(QString()),
                                                  p.CodeProduit);
                }
            }
            for (const LienParente& lien : _liens) {
                _memberStep->pacLien->addItem(lien.libelleLienParente.value_or(lien.CodeParente), lien.CodeParente);
            }
            // The list was empty, so the first item added became the current one. The link is
            // optional, and without this line the request would carry one that nobody chose.
            _memberStep->pacLien->setCurrentIndex(-1);
            // Must precede _render, which reads the flag to replace the spinner with the lists and
            // to enable the next button.
            _isLoadingLists = false;
            _render();
        },
        [this](const std::exception_ptr& error) {
            // Loading ends on failure too, so the spinner stops. The product list then holds just
            // its placeholder, and the error card says why.
            _isLoadingLists = false;
            _setPageError(QStringLiteral("Impossible de charger les produits: ") + errorText(error));
        });
    co_await loading;
}

// ---- Steps ------------------------------------------------------------------------------------

void CompteFormPage::_buildStepIndicator() {
    _progress->setValue(_currentStep + 1);
    for (int i = 0; i < 4; ++i) {
        // On the second step (_currentStep is 1) the badges read ✓, 2, 3, 4. The first two are
        // styled as reached, and only the second title as current.
        _stepBadges[i]->setText(i < _currentStep ? QStringLiteral("✓") : QString::number(i + 1));
        setStyleProperty(_stepBadges[i], "stepBadge", i <= _currentStep ? QStringLiteral("reached") : QStringLiteral("ahead"));
        setStyleProperty(_stepTitles[i], "stepItem", i == _currentStep ? QStringLiteral("current") : QStringLiteral("other"));
    }
}

void CompteFormPage::_buildCurrentStep() {
    _stepTitle->setText(kStepTitles[_currentStep]);
    _stepSubtitle->setText(kStepSubtitles[_currentStep]);
    _steps->setCurrentIndex(_currentStep);
}

// Tells whether the account has the persons it needs. A company needs a signatory, a role for the
// others and at least one other person; a private account needs its holder, who is chosen in the
// first step. Checked on leaving the second step and again before submitting.
bool CompteFormPage::_hasSelectedOwner() const {
    if (_typeClient == QLatin1String("ENTREPRISE")) {
        return _signataire.has_value() && _typeOperateur.has_value() && !_entreprisePersons.isEmpty();
    }
    return _owner.has_value();
}

bool CompteFormPage::_memberPickerShown() const {
    // An empty optional compares unequal to any string, so no role means no picker. "Membre" opens
    // it for both client types, "Mandataire" for a company alone.
    if (_typeOperateur == QLatin1String("Membre")) return true;
    return _typeClient == QLatin1String("ENTREPRISE") && _typeOperateur == QLatin1String("Mandataire");
}

// Returns the list that belongs to the current client type, by reference, so that _addPerson and
// _removePerson change the real one. It is not const, which is why the const methods make the same
// choice themselves.
QList<Json>& CompteFormPage::_persons() {
    return _typeClient == QLatin1String("ENTREPRISE") ? _entreprisePersons : _individuPersons;
}

// Returns one entry for each field checked in the current step, with a message when it fails and
// nullopt when it is fine. _validateCurrentStep needs the fine ones to clear old messages, and
// _refreshShownErrors uses them to remove messages without adding new ones.
QList<QPair<QLabel*, std::optional<QString>>> CompteFormPage::_stepErrors() const {
    QList<QPair<QLabel*, std::optional<QString>>> errors;
    auto add = [&errors](QLabel* label, bool failed, const QString& message) {
        errors.append({label, failed ? std::optional<QString>(message) : std::nullopt});
    };
    const bool entreprise = _typeClient == QLatin1String("ENTREPRISE");
    switch (_currentStep) {
    case 0: {
        const auto produit = comboValue(_holderStep->produit);
        add(_holderStep->produitError, !produit || produit->isEmpty(), QStringLiteral("Le produit est requis"));
        const auto type = comboValue(_holderStep->type);
        add(_holderStep->typeError, !type || type->isEmpty(), QStringLiteral("Le type de client est requis"));
        // Applies to a private person only. A company's signatory is chosen in the next step and
        // checked there.
        add(_holderStep->ownerSearch->validationLabel(), _typeClient == QLatin1String("INDIVIDUEL") && !_owner,
            QStringLiteral("Veuillez sélectionner le titulaire du compte."));
        break;
    }
    case 1: {
        const QList<Json>& persons = entreprise ? _entreprisePersons : _individuPersons;
        // A person is required only while the picker is visible; otherwise the message would
        // belong to a field the user cannot see.
        const bool memberField = _memberPickerShown() && persons.size() < kMaxPersons;
        if (entreprise) {
            add(_memberStep->signataireSearch->validationLabel(), !_signataire,
                QStringLiteral("Veuillez sélectionner le signataire."));
            add(_memberStep->autresError, !_typeOperateur, QStringLiteral("Choisissez Mandataire ou Membre du groupe."));
        } else {
            add(_memberStep->statutError, !_typeOperateur, QStringLiteral("Veuillez choisir le statut de l’adhérent."));
        }
        add(_memberStep->memberSearch->validationLabel(), memberField && persons.isEmpty(),
            QStringLiteral("Veuillez sélectionner au moins une personne."));
        break;
    }
    case 3: {
        // Checks the normalised number, the same form that _buildRequest sends. "+225 07 01 02 03
        // 04" has 13 digits but counts as the 10 digits 0701020304, so it passes.
        const QString digits = _normalizeGsm(_settingsStep->gsm->text());
        std::optional<QString> message;
        if (digits.isEmpty()) {
            message = QStringLiteral("Le GSM du compte est obligatoire.");
        } else if (digits.size() > 11) {
            message = QStringLiteral("11 chiffres maximum, sans indicatif pays.");
        }
        errors.append({_settingsStep->gsmError, message});
        break;
    }
    // The documents step has no check, since its files are optional.
    default: break;
    }
    return errors;
}

bool CompteFormPage::_validateCurrentStep() {
    bool ok = true;
    // Goes through all the entries instead of stopping at the first failure, so every wrong field
    // of the step gets its message at once.
    for (const auto& [label, message] : _stepErrors()) {
        showFieldError(label, message);
        if (message) ok = false;
    }
    return ok;
}

// A message shown by the last validation goes once its field is answered.
void CompteFormPage::_refreshShownErrors() {
    for (const auto& [label, message] : _stepErrors()) {
        // Messages are only taken away here. While the user is still filling the step, fields that
        // are empty but not yet validated stay without an error.
        if (!message && !label->isHidden()) showFieldError(label, std::nullopt);
    }
}

void CompteFormPage::_goToNextStep() {
    // A click during a submission is ignored, so the same account is not requested twice from this
    // button.
    if (_isSubmitting) return;
    if (!_validateCurrentStep()) return;
    if (_currentStep == 0 && _typeClient == QLatin1String("INDIVIDUEL") && !_owner) {
        showError(this, std::make_exception_ptr(QStringLiteral("Veuillez sélectionner le titulaire du compte.")));
        return;
    }
    if (_currentStep == 1 && !_hasSelectedOwner()) {
        showError(this, std::make_exception_ptr(QStringLiteral("Sélectionnez le signataire et au moins un autre adhérent.")));
        return;
    }
    if (_currentStep == 3) {
        _onSubmit();
        return;
    }
    ++_currentStep;
    // The checks are per step, so messages are cleared after the index moves and before the new
    // step is drawn.
    _clearValidation();
    _render();
}

// Starts the choice of persons over: holder, signatory, members, role, documents and GSM all
// depend on the client type. The product and the contact person are kept.
void CompteFormPage::_onTypeClientChanged() {
    _typeClient = comboValue(_holderStep->type);
    _typeOperateur.reset();
    {
        // Without the blockers, resetting each box would call _onStatutChanged, which would render
        // the page while half of the old state is still in place.
        const QSignalBlocker a(_memberStep->statut);
        const QSignalBlocker b(_memberStep->autresAdherents);
        _memberStep->statut->setCurrentIndex(-1);
        _memberStep->autresAdherents->setCurrentIndex(-1);
    }
    _owner.reset();
    _signataire.reset();
    _ownerCode.reset();
    _holderStep->ownerSearch->reset();
    _memberStep->signataireSearch->reset();
    _removeDocuments();
    _entreprisePersons.clear();
    _individuPersons.clear();
    _settingsStep->gsm->clear();
    _render();
}

void CompteFormPage::_onProduitChanged() {
    _codeProduit = comboValue(_holderStep->produit);
    if (_codeProduit) {
        for (const Produit& p : _produits) {
            if (p.CodeProduit != *_codeProduit) continue;
            // The product's limits are proposed as whole amounts: 500000.0 becomes "500000", then
            // is shown in groups as 500 000. A product without a value leaves the field as it is.
            if (p.RetraitMax) _settingsStep->retraitMax->setText(_formatAmount(QString::number(qRound64(*p.RetraitMax))));
            if (p.DepotMin) _settingsStep->depotMin->setText(_formatAmount(QString::number(qRound64(*p.DepotMin))));
            break;
        }
    }
    _render();
}

// Both role lists end up here with the box that changed, and share _typeOperateur. Persons chosen
// under another role must go, because _buildRequest sends whatever the list holds, even when the
// picker is hidden.
void CompteFormPage::_onStatutChanged(QComboBox* box) {
    _typeOperateur = comboValue(box);
    const bool entreprise = _typeClient == QLatin1String("ENTREPRISE");
    if (entreprise) {
        _entreprisePersons.clear();
        _memberStep->memberSearch->reset();
    } else if (_typeOperateur != QLatin1String("Membre")) {
        // For a private person, members exist only under the role "Membre", so any other role
        // empties the list.
        _individuPersons.clear();
        _memberStep->memberSearch->reset();
    }
    _render();
}

QCoro::Task<> CompteFormPage::_pickPacBirthDate() {
    // The page can be deleted while the dialog is open. The QPointer then becomes null, and the
    // shared pointer below keeps the dialog service alive during the wait.
    QPointer self(this);
    const QDate today = _container.read(platformServicesProvider).now().date();
    const std::shared_ptr<SystemDialogs> dialogs = _container.readShared(systemDialogsProvider);
    // The first date is 1 January thirty years back, so 1995-01-01 when today is in 2025. The
    // other two are 1900-01-01 and today.
    const DatePickerOptions options{QDate(today.year() - 30, 1, 1), QDate(1900, 1, 1), today, {}, QStringLiteral("OK")};
    auto chosen = co_await dialogs->pickDate(this, options);
    // A dialog closed without a choice keeps the date that was there before.
    if (!self || !chosen) co_return;
    _memberStep->pacDateNais->setText(chosen->toString(QStringLiteral("yyyy-MM-dd")));
}

// Keeps the digits 0 to 9 and drops the country prefix 225 when more than 10 digits are present.
// "+225 07 01 02 03 04" becomes 0701020304, while the ten digits 2250102030 stay whole, since
// there 225 belongs to the number.
QString CompteFormPage::_normalizeGsm(const QString& text) {
    QString digits;
    for (QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    }
    if (digits.startsWith(QLatin1String("225")) && digits.size() > 10) return digits.mid(3);
    return digits;
}

QString CompteFormPage::_formatAmount(const QString& text) {
    QString digits;
    for (QChar c : text) {
        // Signs, separators and the grouping character itself are dropped, so formatting an
        // already formatted amount gives the same text again.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    }
    if (digits.isEmpty()) return QString();
    // The whole number: no leading zeros, groups of three with the French grouping character.
    qsizetype start = 0;
    while (start < digits.size() - 1 && digits[start] == QLatin1Char('0')) ++start;
    digits = digits.mid(start);
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes in wherever a multiple of three digits remains. "0012500" is first cut
        // to "12500"; at i = 2 three digits remain, which gives 12 500. An amount of zeros only
        // keeps its last one and gives "0".
        if (i > 0 && (n - i) % 3 == 0) out += QChar(0x202F);
        out += digits[i];
    }
    return out;
}

// ---- Holder, signatory and members ------------------------------------------------------------

void CompteFormPage::_selectOwner(const Json& result) {
    const auto code = codeInteger(result);
    // A row without a usable client number is ignored, so a chosen holder always comes with an
    // _ownerCode for the request and the uploads.
    if (!code) return;
    _owner = result;
    _ownerCode = code;
    _holderStep->ownerSearch->clearResults();
    _removeDocuments();
    // _render copies the card's name from this line edit, so the text has to be set before it
    // runs.
    _holderStep->ownerSearch->lineEdit()->setText(displayName(result));
    // The holder's number is only proposed: it is filled in when the field is blank and does not
    // replace a number already there.
    if (_settingsStep->gsm->text().trimmed().isEmpty()) {
        const QString contact = gsmSource(result);
        if (!contact.isEmpty()) _settingsStep->gsm->setText(_normalizeGsm(contact));
    }
    _render();
}

void CompteFormPage::_selectSignataire(const Json& result) {
    _signataire = result;
    const Json code = personCode(result);
    // The new signatory may already be among the other persons. Removing them keeps one person
    // from holding both places, as the member search does for later choices.
    _entreprisePersons.removeIf([&code](const Json& p) { return personCode(p) == code; });
    _removeDocuments();
    _holderStep->ownerSearch->reset();
    _memberStep->signataireSearch->reset();
    // The rows already listed were judged against the previous signatory, so they are refreshed
    // once _signataire is set.
    _memberStep->memberSearch->refreshRows();
    _syncEnterpriseGsm();
    _render();
}

// Brings the account's GSM and _ownerCode in line with the signatory. Unlike _selectOwner, it
// replaces whatever the field holds. _ownerCode also makes the documents of a company's account go
// to the signatory's client record.
void CompteFormPage::_syncEnterpriseGsm() {
    if (_signataire) {
        _ownerCode = codeInteger(*_signataire);
        _settingsStep->gsm->setText(_normalizeGsm(gsmSource(*_signataire)));
    } else {
        _settingsStep->gsm->clear();
        _ownerCode.reset();
    }
}

void CompteFormPage::_addPerson(const Json& result) {
    QList<Json>& persons = _persons();
    const Json code = personCode(result);
    const bool known = std::any_of(persons.begin(), persons.end(), [&code](const Json& p) { return personCode(p) == code; });
    // A person already in the list, or one too many, is silently left out. The search is reset in
    // either case.
    if (!known && persons.size() < kMaxPersons) persons.push_back(result);
    _memberStep->memberSearch->reset();
    _render();
}

void CompteFormPage::_removePerson(const Json& code) {
    // The code passed in belongs to the clicked button's lambda, and _render replaces the cards
    // with their buttons. It must therefore not be used after the render.
    _persons().removeIf([&code](const Json& p) { return personCode(p) == code; });
    _render();
}

// The cards of the persons chosen, each with its remove button.
void CompteFormPage::_renderPersons() {
    // The cards are rebuilt from the list on each render, so no card has to be tracked or updated
    // on its own.
    clearLayout(_memberStep->personCards);
    const QList<Json>& persons = _typeClient == QLatin1String("ENTREPRISE") ? _entreprisePersons : _individuPersons;
    for (const Json& p : persons) {
        auto* remove = new QToolButton;
        remove->setObjectName(QStringLiteral("compteFormPersonRemove"));
        remove->setToolTip(QStringLiteral("Retirer"));
        // Captured by value below, because the lambda outlives this loop. The code identifies the
        // person even if the list has changed by the time of the click.
        const Json code = personCode(p);
        connect(remove, &QToolButton::clicked, this, [this, code] { _removePerson(code); });
        auto* card = makePersonCard(displayName(p), QStringLiteral("Client n° ") + json::textOr(p, "CodeClient"), remove,
                                    _memberStep->memberSelector);
        card->setObjectName(QStringLiteral("compteFormPersonCard"));
        _memberStep->personCards->addWidget(card);
    }
    // The search disappears once the list is full and returns after a removal. The headings in
    // _render spell the maximum out as text, so a change of kMaxPersons needs a change there too.
    _memberStep->memberSearch->setVisible(persons.size() < kMaxPersons);
}

// ---- Documents ------------------------------------------------------------------------------

void CompteFormPage::_removeDocuments() { _documents.clear(); }

QCoro::Task<> CompteFormPage::_pickOwnerDocument(QString type) {
    // Code run while the file dialog is open may delete the page, so it is checked before each use
    // after openFile, in the error paths as well.
    QPointer self(this);
    std::optional<CompteDocumentFile> file;
    try {
        if (auto picked = _container.read(systemDialogsProvider).openFile(this, kDocumentExtensions, QStringLiteral("Documents")))
            file = CompteDocumentFile{picked->name, picked->size, std::move(picked->bytes)};
    } catch (const FileReadError&) {
        if (self) _setPageError(QStringLiteral("Impossible de lire le fichier sélectionné."));
        co_return;
    } catch (...) {
        if (self)
            _setPageError(QStringLiteral("Impossible de sélectionner le document : ") + errorText(std::current_exception()));
        co_return;
    }
    if (!self || !file) co_return;
    // The dialog's filter is not relied on, since a name can be typed in. "photo.JPEG" passes
    // because the suffix is lowercased.
    if (!kDocumentExtensions.contains(QFileInfo(file->name).suffix().toLower())) {
        _setPageError(QStringLiteral("Formats acceptés : JPG, PNG ou PDF."));
        co_return;
    }
    // Covers both missing contents and an empty file, so a stored document has at least one byte.
    if (!file->content || file->content->isEmpty()) {
        _setPageError(QStringLiteral("Impossible de lire le fichier sélectionné."));
        co_return;
    }
    // A file of exactly kMaxDocumentBytes is accepted. The message gives the limit as text and has
    // to follow the constant.
    if (file->size > kMaxDocumentBytes) {
        _setPageError(QStringLiteral("Chaque document doit faire 5 Mo maximum."));
        co_return;
    }
    // The file travels under its base name only.
    file->name = QFileInfo(file->name).fileName();
    // A second file for the same type replaces the first in its place, which keeps one file for
    // each card.
    auto it = std::find_if(_documents.begin(), _documents.end(), [&type](const Document& d) { return d.type == type; });
    if (it != _documents.end()) {
        it->file = std::move(*file);
    } else {
        _documents.push_back(Document{type, std::move(*file)});
    }
    // Clears the message of an earlier refused file and renders, which puts the new file name on
    // its card.
    _setPageError(std::nullopt);
}

// ---- Submission -------------------------------------------------------------------------------

Json CompteFormPage::_buildRequest() const {
    auto text = [](const std::optional<QString>& v) { return v ? Json(v->toStdString()) : Json(nullptr); };
    auto trimmedOrNull = [](const QLineEdit* field) {
        const QString t = field->text().trimmed();
        return t.isEmpty() ? Json(nullptr) : Json(t.toStdString());
    };
    auto number = [](std::optional<double> v) { return v ? Json(*v) : Json(nullptr); };
    const bool entreprise = _typeClient == QLatin1String("ENTREPRISE");
    Json request = Json::object();
    request["CodeProduit"] = text(_codeProduit);
    request["TypeClient"] = text(_typeClient);
    request["TypeOperateur"] = text(_typeOperateur);
    const QList<Json>& persons = entreprise ? _entreprisePersons : _individuPersons;
    if (!persons.isEmpty()) {
        Json codes = Json::array();
        for (const Json& p : persons) codes.push_back(personCode(p));
        request["Representants"] = std::move(codes);
    }
    request["PAC_Sexe"] = text(comboValue(_memberStep->pacSexe));
    request["PAC_Civilite"] = text(comboValue(_memberStep->pacCivilite));
    request["PAC_Nom"] = trimmedOrNull(_memberStep->pacNom);
    request["PAC_Prenoms"] = trimmedOrNull(_memberStep->pacPrenoms);
    // Not trimmed like its neighbours, because the field is read-only and holds either nothing or
    // a date written by the picker.
    request["PAC_DateNais"] =
        _memberStep->pacDateNais->text().isEmpty() ? Json(nullptr) : Json(_memberStep->pacDateNais->text().toStdString());
    request["PAC_LieuNais"] = trimmedOrNull(_memberStep->pacLieuNais);
    request["PAC_Adresse"] = trimmedOrNull(_memberStep->pacAdresse);
    request["PAC_Contact"] = trimmedOrNull(_memberStep->pacContact);
    request["CodeParente"] = text(comboValue(_memberStep->pacLien));
    // For a company the signatory stands as the account's client, with the code as it came from
    // the search. For a private person it is the integer read by _selectOwner.
    if (entreprise && _signataire) {
        request["CodeClient"] = personCode(*_signataire);
    } else if (_ownerCode) {
        request["CodeClient"] = *_ownerCode;
    }
    request["RetraitMax"] = number(CompteSettingsStep::amountOf(_settingsStep->retraitMax));
    request["DepotMin"] = number(CompteSettingsStep::amountOf(_settingsStep->depotMin));
    const QString gsm = _normalizeGsm(_settingsStep->gsm->text());
    request["GsmCompte"] = gsm.isEmpty() ? Json(nullptr) : Json(gsm.toStdString());
    return request;
}

// Creates the account, uploads the documents, reports the result and opens the account's page. The
// first checks run before anything changes, so a refused form stays as it was. After each wait the
// page is tested through self before its members are used.
QCoro::Task<> CompteFormPage::_onSubmit() {
    if (!_hasSelectedOwner()) {
        showError(this, std::make_exception_ptr(QStringLiteral("Veuillez sélectionner le titulaire du compte.")));
        co_return;
    }
    if (!_validateCurrentStep()) co_return;
    QPointer self(this);
    // Taken before the first wait, so that later uses of the container do not read a member of a
    // page that may be gone.
    Container& container = _container;
    // Set and rendered before the request starts: the buttons are disabled and a second click
    // finds the flag set. After a success it stays set while the router moves to the new account.
    _isSubmitting = true;
    _pageError.reset();
    _render();
    try {
        const Json request = _buildRequest();
        const Compte created = co_await container.read(desktopCompteRepositoryProvider).createCompte(request);
        QStringList failures;
        // _ownerCode and _documents are read only if the page still exists. Upload errors come
        // back as lines of text, not as exceptions, so they do not reach the catch below, which
        // would present the creation as failed.
        if (self && _ownerCode && !_documents.isEmpty()) failures = co_await _uploadOwnerDocuments(*_ownerCode);
        if (self) {
            if (failures.isEmpty()) {
                showMessage(this, QStringLiteral("Compte créé avec succès."), MessageStyle{MessageColors::success, 4000});
            } else {
                co_await _showUploadFailures(failures);
            }
        }
        if (self) {
            // The code is percent-encoded so that it stays one segment of the path: "A/12" becomes
            // "A%2F12".
            container.read(routerProvider)
                .go(QStringLiteral("/comptes/") + QString::fromLatin1(QUrl::toPercentEncoding(created.CodeCompte)));
        }
    } catch (...) {
        const auto error = std::current_exception();
        qDebug().noquote() << "ERROR: " + errorLogText(error);
        if (!self) co_return;
        showError(this, error);
        // Cleared before _setPageError, whose render enables the buttons again. The fields and
        // files are kept, so the user can correct the form and retry.
        _isSubmitting = false;
        _setPageError(errorText(error));
    }
}

QCoro::Task<QStringList> CompteFormPage::_uploadOwnerDocuments(qint64 ownerCode) {
    QPointer self(this);
    ApiClient& api = _container.read(desktopApiClientProvider);
    // A copy, made before the first wait together with the path and the client reference. The loop
    // then touches no member of the page, and changes to _documents do not disturb it.
    const QList<Document> documents = _documents;
    const QString path = ApiEndpoints::client(ownerCode) + QStringLiteral("/document");
    QStringList failures;
    for (const Document& document : documents) {
        MultipartForm form;
        form.addField(QStringLiteral("type"), document.type);
        MultipartForm::File part;
        part.fieldName = QStringLiteral("file");
        part.bytes = document.file.content.value_or(QByteArray());
        part.fileName = document.file.name;
        part.contentType = contentTypeOf(document.file.name);
        form.addFile(std::move(part));
        try {
            // The files go one after another, and a failure is noted before the next one starts,
            // so one refused file does not hold back the others.
            co_await api.httpClient.post(path, std::move(form));
        } catch (...) {
            const QString title = CompteDocumentsStep::documentTitle(document.type);
            failures << title + QStringLiteral(" : ") + uploadFailureText(std::current_exception());
        }
    }
    co_return failures;
}

QCoro::Task<> CompteFormPage::_showUploadFailures(QStringList lines) {
    // The dialog is a child of the window, which can delete it during the wait. The QPointer makes
    // the last line skip a dialog that no longer exists.
    QPointer<QDialog> dialog = new QDialog(window());
    dialog->setObjectName(QStringLiteral("documentsFailureDialog"));
    dialog->setModal(true);
    dialog->setMinimumWidth(420);
    dialog->setWindowTitle(QStringLiteral("Compte créé, documents non envoyés"));
    auto* l = new QVBoxLayout(dialog);
    l->setContentsMargins(24, 24, 24, 16);
    auto* title = makeLabel(QStringLiteral("Compte créé, documents non envoyés"), dialog, {.title = "h4"});
    title->setObjectName(QStringLiteral("documentsFailureTitle"));
    auto* text = new QLabel(QStringLiteral("Le compte a bien été créé, mais ces fichiers n’ont pas pu être enregistrés :") +
                                QStringLiteral("\n\n") + lines.join(QLatin1Char('\n')),
                            dialog);
    text->setObjectName(QStringLiteral("documentsFailureText"));
    text->setWordWrap(true);
    // The lines contain text from the server, which must be shown literally.
    text->setTextFormat(Qt::PlainText);
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("documentsFailureOk"));
    ok->setProperty("secondaryButton", true);
    l->addWidget(title);
    l->addWidget(text);
    l->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    dialog->open();
    // open() returns at once, and the wait happens here. finished is emitted for the OK button and
    // also when the dialog is dismissed in another way, so the caller goes on in both cases.
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog) dialog->deleteLater();
}

// ---- Rendering --------------------------------------------------------------------------------

void CompteFormPage::_render() {
    _pageErrorCard->setVisible(_pageError.has_value());
    _pageErrorText->setText(_pageError.value_or(QString()));
    _buildStepIndicator();
    _buildCurrentStep();

    _cancel->setEnabled(!_isSubmitting);
    _previous->setVisible(_currentStep >= 1);
    _previous->setEnabled(!_isSubmitting);
    if (_isSubmitting) {
        _nextButton->setText(QStringLiteral("     Création en cours…"));
    } else if (_currentStep == 3) {
        _nextButton->setText(QStringLiteral("Créer le compte"));
    } else {
        _nextButton->setText(QStringLiteral("Étape suivante  →"));
    }
    _nextSpinner->setRunning(_isSubmitting);
    _nextButton->setIcon(_currentStep == 3 && !_isSubmitting ? icon(IconId::save, AppTheme::theme.colors.onPrimary) : QIcon());
    // Loading lists block the first step only, where the product has to be chosen.
    _nextButton->setEnabled(!_isSubmitting && !(_currentStep == 0 && _isLoadingLists));

    // Step 1.
    _holderStep->listsSpinner->setRunning(_isLoadingLists);
    _holderStep->dropdowns->setVisible(!_isLoadingLists);
    const bool individuel = _typeClient == QLatin1String("INDIVIDUEL");
    const bool entreprise = _typeClient == QLatin1String("ENTREPRISE");
    _holderStep->ownerSelector->setVisible(individuel);
    _holderStep->entrepriseNote->setVisible(entreprise);
    _holderStep->ownerSearch->setVisible(!_owner);
    _holderStep->ownerCard->setVisible(_owner.has_value());
    if (_owner) {
        // Shows the text that _selectOwner put in the search field, which is hidden while a holder
        // is set.
        _holderStep->ownerCardName->setText(_holderStep->ownerSearch->lineEdit()->text());
        _holderStep->ownerCardCode->setText(QStringLiteral("Client n° ") +
                                            (_ownerCode ? QString::number(*_ownerCode) : QString()));
    }

    // Step 2.
    _memberStep->entrepriseRow->setVisible(entreprise);
    _memberStep->individuRow->setVisible(!entreprise);
    _memberStep->signataireSearch->setVisible(!_signataire);
    _memberStep->signataireCard->setVisible(_signataire.has_value());
    if (_signataire) {
        _memberStep->signataireCardName->setText(displayName(*_signataire));
        _memberStep->signataireCardCode->setText(QStringLiteral("Client n° ") + json::textOr(*_signataire, "CodeClient") +
                                                 QStringLiteral(" · ") + shownContact(*_signataire));
    }
    _memberStep->memberSelector->setVisible(_memberPickerShown());
    const bool membre = _typeOperateur == QLatin1String("Membre");
    // The text for agents also covers the case where no role is chosen, but the selector around it
    // is hidden then.
    _memberStep->memberHeading->setText(membre ? QStringLiteral("Membres du groupe (maximum 5)")
                                               : QStringLiteral("Mandataires de l’entreprise (maximum 5)"));
    _memberStep->memberSearch->setLabel(QStringLiteral("Rechercher un ") +
                                        (membre ? QStringLiteral("Membre du groupe") : QStringLiteral("Mandataire")) +
                                        QStringLiteral(" *"));
    _renderPersons();

    // Step 3.
    _documentsStep->showDocuments(_ownerCode.has_value(), documentNames(), _isSubmitting);
    // Comes last, when the state and the widgets agree, so a message disappears as soon as any
    // change has answered its field.
    _refreshShownErrors();
}

}  // namespace veltra
