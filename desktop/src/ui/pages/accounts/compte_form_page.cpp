#include "ui/pages/accounts/compte_form_page.h"

#include "data_sources/remote/reference_remote_data_source.h"
#include "models/json_reader.h"
#include "network/api_endpoints.h"
#include "network/http_failure.h"
#include "providers/desktop_providers.h"
#include "ui/controls/amount_input.h"
#include "ui/controls/result_list_keys.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/message_bar.h"
#include "ui/controls/spinner.h"
#include "ui/controls/system_dialogs.h"
#include "ui/pages/accounts/compte_widgets.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "ui/theme/app_theme.h"

#include <QComboBox>
#include <QCoroSignal>
#include <QDebug>
#include <QDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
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

const QString kStepTitles[] = {QStringLiteral("Titulaire et produit"), QStringLiteral("Adhérent"), QStringLiteral("Documents"),
                               QStringLiteral("Paramètres")};
const QString kStepSubtitles[] = {
    QStringLiteral("Choisissez le produit et le titulaire du compte."),
    QStringLiteral("Renseignez le statut de l’adhérent et le contact facultatif."),
    QStringLiteral("Ajoutez les justificatifs disponibles. Cette étape est facultative."),
    QStringLiteral("Vérifiez les paramètres avant de créer le compte."),
};

struct DocumentType {
    const char* key;
    const char* title;
};
const DocumentType kDocumentTypes[] = {
    {"identite", "CNI ou autre pièce d’identité"},
    {"photo", "Photo d’identité"},
    {"signature", "Spécimen de signature"},
    {"residence", "Justificatif de localisation"},
};

const QStringList kDocumentExtensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("pdf")};

const QString kGreen = QStringLiteral("#14C507");
const QString kDarkGreen = QStringLiteral("#1B5E20");
const QString kGreyText = QStringLiteral("#757575");

Json codeOf(const Json& result) {
    if (!result.is_object()) return nullptr;
    auto it = result.find("CodeClient");
    return it == result.end() ? Json(nullptr) : *it;
}

std::optional<qint64> codeInteger(const Json& result) { return json::integer(result, "CodeClient"); }

QString displayName(const Json& r) { return (json::textOr(r, "Prenoms") + QLatin1Char(' ') + json::textOr(r, "Nom")).trimmed(); }

QString shownContact(const Json& r) {
    if (json::member(r, "Contact1")) return json::textOr(r, "Contact1");
    if (json::member(r, "Contact2")) return json::textOr(r, "Contact2");
    return QString();
}

// Contact1 when it is not blank, else Contact2, else "".
QString gsmSource(const Json& r) {
    const QString c1 = json::textOr(r, "Contact1");
    if (!c1.trimmed().isEmpty()) return c1;
    return json::textOr(r, "Contact2");
}

QLabel* fieldLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setProperty("fieldLabel", true);
    return label;
}

QLabel* errorLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setProperty("fieldError", true);
    label->setWordWrap(true);
    label->hide();
    return label;
}

void showFieldError(QLabel* label, const std::optional<QString>& message) {
    label->setText(message.value_or(QString()));
    label->setVisible(message.has_value());
}

QComboBox* combo(const QString& name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setMinimumWidth(220);
    return box;
}

QLineEdit* lineEdit(const QString& name, QWidget* parent, const QString& hint = {}) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setPlaceholderText(hint);
    return field;
}

// A value chosen in a combo box: none for the "no value" entry or no entry.
std::optional<QString> comboValue(const QComboBox* box) {
    if (box->currentIndex() < 0) return std::nullopt;
    const QVariant v = box->currentData();
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toString();
}

QFrame* personCard(const QString& name, const QString& subtitle, QToolButton* close, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setStyleSheet(QStringLiteral("QFrame { background: #E8F5E9; border: 1px solid #A5D6A7; border-radius: 12px; }"
                                       " QLabel { background: transparent; border: none; }"));
    auto* layout = new QHBoxLayout(card);
    layout->setContentsMargins(12, 8, 8, 8);
    auto* icon = glyphLabel(DrawnGlyph::person, QColor(0x1B, 0x5E, 0x20), card, 22);
    auto* texts = new QVBoxLayout;
    auto* title = new QLabel(name, card);
    title->setObjectName(QStringLiteral("personCardName"));
    title->setStyleSheet(QStringLiteral("font-weight: 600;"));
    auto* sub = new QLabel(subtitle, card);
    sub->setObjectName(QStringLiteral("personCardCode"));
    sub->setStyleSheet(QStringLiteral("color: #757575;"));
    texts->addWidget(title);
    texts->addWidget(sub);
    layout->addWidget(icon);
    layout->addLayout(texts, 1);
    if (close) {
        close->setParent(card);
        close->setText(QStringLiteral("✕"));
        close->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; color: #1B5E20; font-size: 12pt; }"));
        layout->addWidget(close);
    }
    return card;
}

QString contentTypeOf(const QString& name) {
    const QString ext = QFileInfo(name).suffix().toLower();
    if (ext == QLatin1String("pdf")) return QStringLiteral("application/pdf");
    if (ext == QLatin1String("png")) return QStringLiteral("image/png");
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) return QStringLiteral("image/jpeg");
    return QStringLiteral("application/octet-stream");
}

// What one failed upload reports after its card's title.
QString uploadFailureText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const HttpFailure& failure) {
        if (failure.hasResponse() && failure.body.is_object()) {
            const Json& body = failure.body;
            if (auto errors = body.find("errors"); errors != body.end() && errors->is_object() && !errors->empty()) {
                const Json& first = errors->begin().value();
                if (first.is_array() && !first.empty()) return json::text(&first.front()).value_or(QString());
            }
            if (auto message = body.find("message"); message != body.end()) return json::text(&*message).value_or(QString());
        }
        if (!failure.hasResponse()) return QStringLiteral("Vérifiez la connexion au serveur.");
        return QStringLiteral("Erreur serveur ") + QString::number(*failure.statusCode);
    } catch (...) {
        return errorText(error);
    }
}

// The rows of an owner search answer: an object whose "data" is a list (none or null: no row).
QList<Json> ownerSearchResults(const Json& body) {
    if (!body.is_object()) throw std::runtime_error("owner search: the answer is not an object");
    QList<Json> results;
    auto data = body.find("data");
    if (data == body.end() || data->is_null()) return results;
    if (!data->is_array()) throw std::runtime_error("owner search: data is not a list");
    for (const Json& r : *data) results.push_back(r);
    return results;
}

// The owner search's query: the client type ("ENTREPRISE" searched as "INDIVIDUEL") and the text.
QueryParams ownerSearchQuery(const std::optional<QString>& typeClient, const QString& text) {
    const QString type = typeClient == QLatin1String("ENTREPRISE") ? QStringLiteral("INDIVIDUEL") : typeClient.value_or(QString());
    return QueryParams{{QStringLiteral("type"), type}, {QStringLiteral("q"), text}};
}

}  // namespace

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
    auto* back = new QToolButton(body);
    back->setObjectName(QStringLiteral("compteFormBack"));
    back->setText(QStringLiteral("←"));
    back->setToolTip(QStringLiteral("Retour"));
    back->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; font-size: 16pt; }"));
    auto* title = new QLabel(QStringLiteral("Nouveau compte"), body);
    title->setObjectName(QStringLiteral("pageTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 18pt; font-weight: bold;"));
    top->addWidget(back);
    top->addWidget(title);
    top->addStretch();
    layout->addLayout(top);

    _pageErrorCard = new QFrame(body);
    _pageErrorCard->setObjectName(QStringLiteral("compteFormErrorCard"));
    _pageErrorCard->setStyleSheet(QStringLiteral("QFrame#compteFormErrorCard { background: #FFEBEE; border: 1px solid #E57373;"
                                                 " border-radius: 12px; } QLabel { color: #C62828; background: transparent; }"));
    auto* errorLayout = new QHBoxLayout(_pageErrorCard);
    auto* errorIcon = new QLabel(QStringLiteral("⚠"), _pageErrorCard);
    errorIcon->setStyleSheet(QStringLiteral("font-size: 16pt;"));
    _pageErrorText = new QLabel(_pageErrorCard);
    _pageErrorText->setObjectName(QStringLiteral("compteFormError"));
    _pageErrorText->setWordWrap(true);
    _pageErrorText->setTextFormat(Qt::PlainText);
    errorLayout->addWidget(errorIcon);
    errorLayout->addWidget(_pageErrorText, 1);
    _pageErrorCard->hide();
    layout->addWidget(_pageErrorCard);

    auto* card = makeCard(body);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(24, 20, 24, 20);
    cardLayout->setSpacing(12);

    // Step indicator.
    _progress = new QProgressBar(card);
    _progress->setObjectName(QStringLiteral("compteFormProgress"));
    _progress->setRange(0, 4);
    _progress->setTextVisible(false);
    _progress->setFixedHeight(6);
    _progress->setStyleSheet(QStringLiteral("QProgressBar { background: #E0E0E0; border: none; border-radius: 3px; }"
                                            " QProgressBar::chunk { background: #14C507; border-radius: 3px; }"));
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
        stepTitle->setMaximumHeight(2 * stepTitle->fontMetrics().lineSpacing() + 4);
        item->addWidget(badge);
        item->addWidget(stepTitle, 1);
        items->addLayout(item, 1);
        _stepBadges << badge;
        _stepTitles << stepTitle;
    }
    cardLayout->addLayout(items);
    _stepTitle = new QLabel(card);
    _stepTitle->setObjectName(QStringLiteral("compteFormStepTitle"));
    _stepTitle->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    _stepSubtitle = new QLabel(card);
    _stepSubtitle->setObjectName(QStringLiteral("compteFormStepSubtitle"));
    _stepSubtitle->setStyleSheet(QStringLiteral("color: #757575;"));
    cardLayout->addWidget(_stepTitle);
    cardLayout->addWidget(_stepSubtitle);
    auto* divider = new QFrame(card);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #EDF2F7;"));
    cardLayout->addWidget(divider);

    _steps = new QStackedWidget(card);
    cardLayout->addWidget(_steps);

    // Step 1: product, client type, holder.
    {
        auto* step = new QWidget(_steps);
        auto* l = new QVBoxLayout(step);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(12);
        _listsSpinner = new Spinner(step, 28, AppTheme::theme.colors.primary);
        _listsSpinner->setObjectName(QStringLiteral("compteFormListsSpinner"));
        l->addWidget(_listsSpinner, 0, Qt::AlignLeft);
        _dropdowns = new QWidget(step);
        auto* row = new QHBoxLayout(_dropdowns);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(16);
        auto* produitColumn = new QVBoxLayout;
        produitColumn->addWidget(fieldLabel(QStringLiteral("Produit *"), _dropdowns));
        _produit = combo(QStringLiteral("compteFormProduit"), _dropdowns);
        _produit->addItem(QStringLiteral("-- Selectionner --"));
        produitColumn->addWidget(_produit);
        _produitError = errorLabel(QStringLiteral("compteFormProduitError"), _dropdowns);
        produitColumn->addWidget(_produitError);
        produitColumn->addStretch();
        auto* typeColumn = new QVBoxLayout;
        typeColumn->addWidget(fieldLabel(QStringLiteral("Type de client *"), _dropdowns));
        _type = combo(QStringLiteral("compteFormTypeClient"), _dropdowns);
        _type->addItem(QStringLiteral("-- Selectionner --"));
        _type->addItem(QStringLiteral("Particulier"), QStringLiteral("INDIVIDUEL"));
        _type->addItem(QStringLiteral("Entreprise"), QStringLiteral("ENTREPRISE"));
        typeColumn->addWidget(_type);
        _typeError = errorLabel(QStringLiteral("compteFormTypeClientError"), _dropdowns);
        typeColumn->addWidget(_typeError);
        typeColumn->addStretch();
        row->addLayout(produitColumn, 1);
        row->addLayout(typeColumn, 1);
        l->addWidget(_dropdowns);
        _ownerSelector = _buildOwnerSelector(step);
        l->addWidget(_ownerSelector);
        _entrepriseNote = new QLabel(QStringLiteral("Le signataire et les autres personnes seront choisis à l’étape Adhérent."), step);
        _entrepriseNote->setObjectName(QStringLiteral("compteFormEntrepriseNote"));
        _entrepriseNote->setStyleSheet(QStringLiteral("color: #757575;"));
        _entrepriseNote->setWordWrap(true);
        l->addWidget(_entrepriseNote);
        l->addStretch();
        _steps->addWidget(step);
    }

    // Step 2: member status, signatory, other persons, contact person.
    {
        auto* step = new QWidget(_steps);
        auto* l = new QVBoxLayout(step);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(16);
        _entrepriseRow = new QWidget(step);
        auto* row = new QHBoxLayout(_entrepriseRow);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(16);
        row->addWidget(_buildEnterpriseSignataireSelector(_entrepriseRow), 1);
        auto* autres = new QVBoxLayout;
        autres->addWidget(fieldLabel(QStringLiteral("Autres adhérents *"), _entrepriseRow));
        auto* hint = new QLabel(QStringLiteral("Choisissez leur rôle."), _entrepriseRow);
        hint->setProperty("helpText", true);
        autres->addWidget(hint);
        _autresAdherents = combo(QStringLiteral("compteFormAutresAdherents"), _entrepriseRow);
        _autresAdherents->addItem(QStringLiteral("Mandataire"), QStringLiteral("Mandataire"));
        _autresAdherents->addItem(QStringLiteral("Membre du groupe"), QStringLiteral("Membre"));
        _autresAdherents->setCurrentIndex(-1);
        autres->addWidget(_autresAdherents);
        _autresError = errorLabel(QStringLiteral("compteFormAutresAdherentsError"), _entrepriseRow);
        autres->addWidget(_autresError);
        autres->addStretch();
        row->addLayout(autres, 1);
        l->addWidget(_entrepriseRow);

        _individuRow = new QWidget(step);
        auto* individu = new QVBoxLayout(_individuRow);
        individu->setContentsMargins(0, 0, 0, 0);
        individu->addWidget(fieldLabel(QStringLiteral("Statut de l’adhérent *"), _individuRow));
        _statut = combo(QStringLiteral("compteFormStatut"), _individuRow);
        _statut->addItem(QStringLiteral("Signataire"), QStringLiteral("Signataire"));
        _statut->addItem(QStringLiteral("Mandataire"), QStringLiteral("Mandataire"));
        _statut->addItem(QStringLiteral("Membre du groupe"), QStringLiteral("Membre"));
        _statut->setCurrentIndex(-1);
        individu->addWidget(_statut, 0, Qt::AlignLeft);
        _statutError = errorLabel(QStringLiteral("compteFormStatutError"), _individuRow);
        individu->addWidget(_statutError);
        l->addWidget(_individuRow);

        _memberSelector = _buildMandataireSelector(step);
        l->addWidget(_memberSelector);
        l->addWidget(_buildContactPersonSection(step));
        l->addStretch();
        _steps->addWidget(step);
    }

    // Step 3: documents.
    {
        auto* step = new QWidget(_steps);
        auto* l = new QVBoxLayout(step);
        l->setContentsMargins(0, 0, 0, 0);
        _noOwnerDocuments = new QLabel(
            QStringLiteral("Sélectionnez le titulaire à l’étape précédente pour afficher les documents à joindre."), step);
        _noOwnerDocuments->setObjectName(QStringLiteral("compteFormNoOwnerDocuments"));
        _noOwnerDocuments->setWordWrap(true);
        _noOwnerDocuments->setStyleSheet(QStringLiteral("color: #757575;"));
        l->addWidget(_noOwnerDocuments);
        _documentsSection = _buildOwnerDocuments(step);
        l->addWidget(_documentsSection);
        l->addStretch();
        _steps->addWidget(step);
    }

    // Step 4: limits and GSM number.
    {
        auto* step = new QWidget(_steps);
        auto* l = new QVBoxLayout(step);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(8);
        auto* heading = new QLabel(QStringLiteral("Paramètres financiers"), step);
        heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
        l->addWidget(heading);
        auto* line = new QFrame(step);
        line->setFrameShape(QFrame::HLine);
        line->setStyleSheet(QStringLiteral("color: #EDF2F7;"));
        l->addWidget(line);
        l->addWidget(fieldLabel(QStringLiteral("Retrait max (FCFA)"), step));
        _retraitMax = lineEdit(QStringLiteral("compteFormRetraitMax"), step);
        _retraitMax->setInputMethodHints(Qt::ImhDigitsOnly);
        _amountInputFormatters(_retraitMax);
        l->addWidget(_retraitMax);
        l->addWidget(fieldLabel(QStringLiteral("Dépôt min (FCFA)"), step));
        _depotMin = lineEdit(QStringLiteral("compteFormDepotMin"), step);
        _depotMin->setInputMethodHints(Qt::ImhDigitsOnly);
        _amountInputFormatters(_depotMin);
        l->addWidget(_depotMin);
        l->addWidget(fieldLabel(QStringLiteral("GSM du compte"), step));
        _gsm = lineEdit(QStringLiteral("compteFormGsm"), step);
        _gsm->setInputMethodHints(Qt::ImhDialableCharactersOnly);
        connect(_gsm, &QLineEdit::textEdited, this, [this] { _refreshShownErrors(); });
        l->addWidget(_gsm);
        _gsmError = errorLabel(QStringLiteral("compteFormGsmError"), step);
        l->addWidget(_gsmError);
        l->addStretch();
        _steps->addWidget(step);
    }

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
    _nextButton->setStyleSheet(QStringLiteral("QPushButton { font-size: 11pt; padding: 10px 20px; }"));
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

    _ownerDebounce.setSingleShot(true);
    _ownerDebounce.setInterval(kSearchDelayMs);
    _memberDebounce.setSingleShot(true);
    _memberDebounce.setInterval(kSearchDelayMs);
    connect(&_ownerDebounce, &QTimer::timeout, this, [this] { _searchOwners(_ownerPendingText); });
    connect(&_memberDebounce, &QTimer::timeout, this, [this] { _searchMandataires(_memberPendingText); });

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
    connect(_produit, &QComboBox::currentIndexChanged, this, [this] { _onProduitChanged(); });
    connect(_type, &QComboBox::currentIndexChanged, this, [this] { _onTypeClientChanged(); });
    connect(_autresAdherents, &QComboBox::currentIndexChanged, this, [this] { _onStatutChanged(_autresAdherents); });
    connect(_statut, &QComboBox::currentIndexChanged, this, [this] { _onStatutChanged(_statut); });

    _render();
    _loadProduits();
}

CompteFormPage::~CompteFormPage() {
    _ownerDebounce.stop();
    _memberDebounce.stop();
}

QList<QPair<QString, QString>> CompteFormPage::documentNames() const {
    QList<QPair<QString, QString>> names;
    for (const Document& d : _documents) names.append({d.type, d.file.name});
    return names;
}

bool CompteFormPage::eventFilter(QObject* watched, QEvent* event) {
    // A tap on the read-only birth-date field opens the calendar.
    if (watched == _pacDateNais && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        _pickPacBirthDate();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CompteFormPage::_clearValidation() {
    for (QLabel* label : {_produitError, _typeError, _ownerValidation, _signataireValidation, _autresError, _statutError,
                          _memberValidation, _gsmError}) {
        showFieldError(label, std::nullopt);
    }
}

void CompteFormPage::_leave(const QString& path) { _container.read(routerProvider).go(path); }

void CompteFormPage::_setPageError(std::optional<QString> error) {
    _pageError = std::move(error);
    _render();
}

// ---- Lists ------------------------------------------------------------------------------------

QCoro::Task<> CompteFormPage::_loadProduits() {
    QPointer self(this);
    ReferenceRemoteDataSource source(_container.read(desktopApiClientProvider));
    try {
        // Both lists are asked for at once.
        auto produitsTask = source.getProduits();
        auto liensTask = source.getLienParentes();
        QList<Produit> produits = co_await std::move(produitsTask);
        QList<LienParente> liens = co_await std::move(liensTask);
        if (!self) co_return;
        _produits = std::move(produits);
        _liens = std::move(liens);
        {
            const QSignalBlocker block(_produit);
            for (const Produit& p : _produits) {
                _produit->addItem(p.CodeProduit + QStringLiteral(" - ") + p.NomProduit.value_or(QString()), p.CodeProduit);
            }
        }
        for (const LienParente& lien : _liens) {
            _pacLien->addItem(lien.libelleLienParente.value_or(lien.CodeParente), lien.CodeParente);
        }
        _pacLien->setCurrentIndex(-1);
        _isLoadingLists = false;
        _render();
    } catch (...) {
        const auto error = std::current_exception();
        qDebug().noquote() << "ERROR: " + errorLogText(error);
        if (!self) co_return;
        showError(this, error);
        _isLoadingLists = false;
        _setPageError(QStringLiteral("Impossible de charger les produits: ") + errorText(error));
    }
}

// ---- Steps ------------------------------------------------------------------------------------

void CompteFormPage::_buildStepIndicator() {
    _progress->setValue(_currentStep + 1);
    for (int i = 0; i < 4; ++i) {
        QString background = QStringLiteral("#BDBDBD");
        QString text = QString::number(i + 1);
        if (i < _currentStep) {
            background = kGreen;
            text = QStringLiteral("✓");
        } else if (i == _currentStep) {
            background = kGreen;
        }
        _stepBadges[i]->setText(text);
        _stepBadges[i]->setStyleSheet(
            QStringLiteral("QLabel { background: %1; color: white; border-radius: 14px; font-weight: bold; }").arg(background));
        _stepTitles[i]->setStyleSheet(i == _currentStep ? QStringLiteral("color: %1; font-weight: bold;").arg(kDarkGreen)
                                                        : QStringLiteral("color: %1;").arg(kGreyText));
    }
}

void CompteFormPage::_buildCurrentStep() {
    _stepTitle->setText(kStepTitles[_currentStep]);
    _stepSubtitle->setText(kStepSubtitles[_currentStep]);
    _steps->setCurrentIndex(_currentStep);
}

bool CompteFormPage::_hasSelectedOwner() const {
    if (_typeClient == QLatin1String("ENTREPRISE")) {
        return _signataire.has_value() && _typeOperateur.has_value() && !_entreprisePersons.isEmpty();
    }
    return _owner.has_value();
}

bool CompteFormPage::_memberPickerShown() const {
    if (_typeOperateur == QLatin1String("Membre")) return true;
    return _typeClient == QLatin1String("ENTREPRISE") && _typeOperateur == QLatin1String("Mandataire");
}

QList<Json>& CompteFormPage::_persons() {
    return _typeClient == QLatin1String("ENTREPRISE") ? _entreprisePersons : _individuPersons;
}

QList<QPair<QLabel*, std::optional<QString>>> CompteFormPage::_stepErrors() const {
    QList<QPair<QLabel*, std::optional<QString>>> errors;
    auto add = [&errors](QLabel* label, bool failed, const QString& message) {
        errors.append({label, failed ? std::optional<QString>(message) : std::nullopt});
    };
    const bool entreprise = _typeClient == QLatin1String("ENTREPRISE");
    switch (_currentStep) {
        case 0: {
            const auto produit = comboValue(_produit);
            add(_produitError, !produit || produit->isEmpty(), QStringLiteral("Le produit est requis"));
            const auto type = comboValue(_type);
            add(_typeError, !type || type->isEmpty(), QStringLiteral("Le type de client est requis"));
            add(_ownerValidation, _typeClient == QLatin1String("INDIVIDUEL") && !_owner,
                QStringLiteral("Veuillez sélectionner le titulaire du compte."));
            break;
        }
        case 1: {
            const QList<Json>& persons = entreprise ? _entreprisePersons : _individuPersons;
            const bool memberField = _memberPickerShown() && persons.size() < kMaxPersons;
            if (entreprise) {
                add(_signataireValidation, !_signataire, QStringLiteral("Veuillez sélectionner le signataire."));
                add(_autresError, !_typeOperateur, QStringLiteral("Choisissez Mandataire ou Membre du groupe."));
            } else {
                add(_statutError, !_typeOperateur, QStringLiteral("Veuillez choisir le statut de l’adhérent."));
            }
            add(_memberValidation, memberField && persons.isEmpty(), QStringLiteral("Veuillez sélectionner au moins une personne."));
            break;
        }
        case 3: {
            const QString digits = _normalizeGsm(_gsm->text());
            std::optional<QString> message;
            if (digits.isEmpty()) {
                message = QStringLiteral("Le GSM du compte est obligatoire.");
            } else if (digits.size() > 11) {
                message = QStringLiteral("11 chiffres maximum, sans indicatif pays.");
            }
            errors.append({_gsmError, message});
            break;
        }
        default:
            break;
    }
    return errors;
}

bool CompteFormPage::_validateCurrentStep() {
    bool ok = true;
    for (const auto& [label, message] : _stepErrors()) {
        showFieldError(label, message);
        if (message) ok = false;
    }
    return ok;
}

// A message shown by the last validation goes once its field is answered.
void CompteFormPage::_refreshShownErrors() {
    for (const auto& [label, message] : _stepErrors()) {
        if (!message && !label->isHidden()) showFieldError(label, std::nullopt);
    }
}

void CompteFormPage::_goToNextStep() {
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
    _clearValidation();
    _render();
}

void CompteFormPage::_onTypeClientChanged() {
    _typeClient = comboValue(_type);
    _typeOperateur.reset();
    {
        const QSignalBlocker a(_statut);
        const QSignalBlocker b(_autresAdherents);
        _statut->setCurrentIndex(-1);
        _autresAdherents->setCurrentIndex(-1);
    }
    _owner.reset();
    _signataire.reset();
    _ownerCode.reset();
    _ownerDebounce.stop();
    ++_ownerSeq;
    _ownerSearching = false;
    _ownerResults.clear();
    _ownerError.reset();
    _removeDocuments();
    _entreprisePersons.clear();
    _individuPersons.clear();
    _ownerField->clear();
    _signataireField->clear();
    _gsm->clear();
    _render();
}

void CompteFormPage::_onProduitChanged() {
    _codeProduit = comboValue(_produit);
    if (_codeProduit) {
        for (const Produit& p : _produits) {
            if (p.CodeProduit != *_codeProduit) continue;
            if (p.RetraitMax) _retraitMax->setText(_formatAmount(QString::number(qRound64(*p.RetraitMax))));
            if (p.DepotMin) _depotMin->setText(_formatAmount(QString::number(qRound64(*p.DepotMin))));
            break;
        }
    }
    _render();
}

void CompteFormPage::_onStatutChanged(QComboBox* box) {
    _typeOperateur = comboValue(box);
    const bool entreprise = _typeClient == QLatin1String("ENTREPRISE");
    auto resetMemberSearch = [this] {
        _memberDebounce.stop();
        ++_memberSeq;
        _memberSearching = false;
        _memberResults.clear();
        _memberField->clear();
    };
    if (entreprise) {
        _entreprisePersons.clear();
        resetMemberSearch();
    } else if (_typeOperateur != QLatin1String("Membre")) {
        _individuPersons.clear();
        resetMemberSearch();
    }
    _render();
}

QWidget* CompteFormPage::_buildContactPersonSection(QWidget* parent) {
    auto* section = new QWidget(parent);
    auto* l = new QVBoxLayout(section);
    l->setContentsMargins(0, 8, 0, 0);
    auto* heading = new QLabel(QStringLiteral("Personne à contacter (facultatif)"), section);
    heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    l->addWidget(heading);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(6);
    int slot = 0;
    auto place = [&](const QString& label, QWidget* field) {
        const int row = (slot / 3) * 2;
        const int column = slot % 3;
        grid->addWidget(fieldLabel(label, section), row, column);
        grid->addWidget(field, row + 1, column);
        ++slot;
    };
    _pacCivilite = combo(QStringLiteral("compteFormPacCivilite"), section);
    for (const char* c : {"Monsieur", "Madame", "Mademoiselle"}) _pacCivilite->addItem(QString::fromUtf8(c), QString::fromUtf8(c));
    _pacCivilite->setCurrentIndex(-1);
    place(QStringLiteral("Civilité"), _pacCivilite);
    _pacSexe = combo(QStringLiteral("compteFormPacSexe"), section);
    _pacSexe->addItem(QStringLiteral("Masculin"), QStringLiteral("M"));
    _pacSexe->addItem(QStringLiteral("Féminin"), QStringLiteral("F"));
    _pacSexe->setCurrentIndex(-1);
    place(QStringLiteral("Sexe"), _pacSexe);
    _pacNom = lineEdit(QStringLiteral("compteFormPacNom"), section);
    place(QStringLiteral("Nom"), _pacNom);
    _pacPrenoms = lineEdit(QStringLiteral("compteFormPacPrenoms"), section);
    place(QStringLiteral("Prénoms"), _pacPrenoms);
    _pacDateNais = lineEdit(QStringLiteral("compteFormPacDateNais"), section);
    _pacDateNais->setReadOnly(true);
    auto* calendar = _pacDateNais->addAction(drawnIcon(DrawnGlyph::calendar, AppTheme::theme.colors.fieldLabel),
                                             QLineEdit::TrailingPosition);
    calendar->setObjectName(QStringLiteral("compteFormPacDateNaisPick"));
    connect(calendar, &QAction::triggered, this, [this] { _pickPacBirthDate(); });
    _pacDateNais->installEventFilter(this);
    place(QStringLiteral("Date de naissance"), _pacDateNais);
    _pacLieuNais = lineEdit(QStringLiteral("compteFormPacLieuNais"), section);
    place(QStringLiteral("Lieu de naissance"), _pacLieuNais);
    _pacAdresse = lineEdit(QStringLiteral("compteFormPacAdresse"), section);
    place(QStringLiteral("Adresse"), _pacAdresse);
    _pacContact = lineEdit(QStringLiteral("compteFormPacContact"), section);
    _pacContact->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    place(QStringLiteral("Téléphone"), _pacContact);
    _pacLien = combo(QStringLiteral("compteFormPacLien"), section);
    place(QStringLiteral("Lien avec le client"), _pacLien);
    l->addLayout(grid);
    return section;
}

QCoro::Task<> CompteFormPage::_pickPacBirthDate() {
    QPointer self(this);
    const QDate today = _container.read(platformServicesProvider).now().date();
    const std::shared_ptr<SystemDialogs> dialogs = _container.readShared(systemDialogsProvider);
    const DatePickerOptions options{QDate(today.year() - 30, 1, 1), QDate(1900, 1, 1), today, {}, QStringLiteral("OK")};
    auto chosen = co_await dialogs->pickDate(this, options);
    if (!self || !chosen) co_return;
    _pacDateNais->setText(chosen->toString(QStringLiteral("yyyy-MM-dd")));
}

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
        if (i > 0 && (n - i) % 3 == 0) out += QChar(0x202F);
        out += digits[i];
    }
    return out;
}

std::optional<double> CompteFormPage::_parseAmount(const QLineEdit* field) {
    QString digits;
    for (QChar c : field->text()) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    }
    if (digits.isEmpty()) return std::nullopt;
    return parseAmountInput(digits);
}

void CompteFormPage::_amountInputFormatters(QLineEdit* field) {
    connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
        const int caret = field->cursorPosition();
        int digitsBefore = 0;
        for (int i = 0; i < caret && i < text.size(); ++i) {
            if (text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) ++digitsBefore;
        }
        const QString formatted = _formatAmount(text);
        int position = 0;
        if (digitsBefore > 0) {
            int seen = 0;
            for (int i = 0; i < formatted.size(); ++i) {
                if (formatted[i].isDigit()) ++seen;
                if (seen == digitsBefore) {
                    position = i + 1;
                    break;
                }
            }
            if (seen < digitsBefore) position = int(formatted.size());
        }
        if (formatted != text) field->setText(formatted);
        field->setCursorPosition(position);
    });
}

// ---- Holder, signatory and member search ------------------------------------------------------

QWidget* CompteFormPage::_buildOwnerSelector(QWidget* parent) {
    auto* selector = new QWidget(parent);
    auto* l = new QVBoxLayout(selector);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    _ownerSearchPart = new QWidget(selector);
    auto* search = new QVBoxLayout(_ownerSearchPart);
    search->setContentsMargins(0, 0, 0, 0);
    search->setSpacing(6);
    search->addWidget(fieldLabel(QStringLiteral("Client titulaire *"), _ownerSearchPart));
    auto* fieldRow = new QHBoxLayout;
    _ownerField = lineEdit(QStringLiteral("compteFormOwnerSearch"), _ownerSearchPart,
                           QStringLiteral("Rechercher par nom, raison sociale ou GSM…"));
    _ownerField->addAction(makeGlyphIcon(QStringLiteral("⌕"), AppTheme::theme.colors.fieldLabel), QLineEdit::LeadingPosition);
    _ownerSpinner = new Spinner(_ownerSearchPart, 18, AppTheme::theme.colors.primary);
    _ownerSpinner->setObjectName(QStringLiteral("compteFormOwnerSpinner"));
    fieldRow->addWidget(_ownerField, 1);
    fieldRow->addWidget(_ownerSpinner);
    search->addLayout(fieldRow);
    _ownerValidation = errorLabel(QStringLiteral("compteFormOwnerValidation"), _ownerSearchPart);
    search->addWidget(_ownerValidation);
    _ownerSearchError = errorLabel(QStringLiteral("compteFormOwnerSearchError"), _ownerSearchPart);
    search->addWidget(_ownerSearchError);
    _ownerList = new QListWidget(_ownerSearchPart);
    _ownerList->setObjectName(QStringLiteral("compteFormOwnerResults"));
    _ownerList->setMaximumHeight(240);
    search->addWidget(_ownerList);
    _ownerNone = new QLabel(QStringLiteral("Aucun titulaire trouvé."), _ownerSearchPart);
    _ownerNone->setObjectName(QStringLiteral("compteFormOwnerNone"));
    _ownerNone->setStyleSheet(QStringLiteral("color: #757575;"));
    search->addWidget(_ownerNone);
    l->addWidget(_ownerSearchPart);

    auto* close = new QToolButton;
    close->setObjectName(QStringLiteral("compteFormOwnerChange"));
    close->setToolTip(QStringLiteral("Changer le titulaire"));
    _ownerCard = personCard(QString(), QString(), close, selector);
    _ownerCard->setObjectName(QStringLiteral("compteFormOwnerCard"));
    _ownerCardName = _ownerCard->findChild<QLabel*>(QStringLiteral("personCardName"));
    _ownerCardCode = _ownerCard->findChild<QLabel*>(QStringLiteral("personCardCode"));
    l->addWidget(_ownerCard);

    connect(_ownerField, &QLineEdit::textEdited, this, &CompteFormPage::_onOwnerSearchChanged);
    _ownerKeys = new ResultListKeys(_ownerField, _ownerList,
                                    {[this](int row) {
                                         if (row < 0 || row >= _ownerResults.size()) return;
                                         const Json result = _ownerResults[row];
                                         QMetaObject::invokeMethod(this, [this, result] { _selectOwner(result); },
                                                                   Qt::QueuedConnection);
                                     },
                                     [this] {
                                         _ownerResults.clear();
                                         _render();
                                     },
                                     [this] { return _ownerSearching || _ownerDebounce.isActive(); }});
    connect(close, &QToolButton::clicked, this, [this] {
        _owner.reset();
        _ownerCode.reset();
        _removeDocuments();
        _ownerField->clear();
        _render();
    });
    return selector;
}

QWidget* CompteFormPage::_buildEnterpriseSignataireSelector(QWidget* parent) {
    auto* selector = new QWidget(parent);
    auto* l = new QVBoxLayout(selector);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    auto* heading = new QLabel(QStringLiteral("Signataire *"), selector);
    heading->setStyleSheet(QStringLiteral("font-weight: bold;"));
    l->addWidget(heading);
    _signataireSearchPart = new QWidget(selector);
    auto* search = new QVBoxLayout(_signataireSearchPart);
    search->setContentsMargins(0, 0, 0, 0);
    search->setSpacing(6);
    search->addWidget(fieldLabel(QStringLiteral("Rechercher un client signataire *"), _signataireSearchPart));
    auto* fieldRow = new QHBoxLayout;
    _signataireField = lineEdit(QStringLiteral("compteFormSignataireSearch"), _signataireSearchPart,
                                QStringLiteral("Nom, prénom ou téléphone"));
    _signataireField->addAction(makeGlyphIcon(QStringLiteral("⌕"), AppTheme::theme.colors.fieldLabel), QLineEdit::LeadingPosition);
    _signataireSpinner = new Spinner(_signataireSearchPart, 18, AppTheme::theme.colors.primary);
    fieldRow->addWidget(_signataireField, 1);
    fieldRow->addWidget(_signataireSpinner);
    search->addLayout(fieldRow);
    _signataireValidation = errorLabel(QStringLiteral("compteFormSignataireValidation"), _signataireSearchPart);
    search->addWidget(_signataireValidation);
    _signataireSearchError = errorLabel(QStringLiteral("compteFormSignataireSearchError"), _signataireSearchPart);
    search->addWidget(_signataireSearchError);
    _signataireList = new QListWidget(_signataireSearchPart);
    _signataireList->setObjectName(QStringLiteral("compteFormSignataireResults"));
    _signataireList->setMaximumHeight(200);
    search->addWidget(_signataireList);
    l->addWidget(_signataireSearchPart);

    auto* close = new QToolButton;
    close->setObjectName(QStringLiteral("compteFormSignataireChange"));
    close->setToolTip(QStringLiteral("Changer le signataire"));
    _signataireCard = personCard(QString(), QString(), close, selector);
    _signataireCard->setObjectName(QStringLiteral("compteFormSignataireCard"));
    _signataireCardName = _signataireCard->findChild<QLabel*>(QStringLiteral("personCardName"));
    _signataireCardCode = _signataireCard->findChild<QLabel*>(QStringLiteral("personCardCode"));
    l->addWidget(_signataireCard);
    l->addStretch();

    connect(_signataireField, &QLineEdit::textEdited, this, &CompteFormPage::_onOwnerSearchChanged);
    _signataireKeys = new ResultListKeys(_signataireField, _signataireList,
                                         {[this](int row) {
                                              if (row < 0 || row >= _ownerResults.size()) return;
                                              const Json result = _ownerResults[row];
                                              QMetaObject::invokeMethod(this, [this, result] { _selectSignataire(result); },
                                                                        Qt::QueuedConnection);
                                          },
                                          [this] {
                                              _ownerResults.clear();
                                              _render();
                                          },
                                          [this] { return _ownerSearching || _ownerDebounce.isActive(); }});
    connect(close, &QToolButton::clicked, this, [this] {
        _signataire.reset();
        _removeDocuments();
        _ownerResults.clear();
        _syncEnterpriseGsm();
        _render();
    });
    return selector;
}

QWidget* CompteFormPage::_buildMandataireSelector(QWidget* parent) {
    auto* selector = new QWidget(parent);
    auto* l = new QVBoxLayout(selector);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    _memberHeading = new QLabel(selector);
    _memberHeading->setObjectName(QStringLiteral("compteFormMembersHeading"));
    _memberHeading->setStyleSheet(QStringLiteral("font-weight: bold;"));
    l->addWidget(_memberHeading);
    _personCards = new QVBoxLayout;
    _personCards->setSpacing(6);
    l->addLayout(_personCards);
    _memberSearchPart = new QWidget(selector);
    auto* search = new QVBoxLayout(_memberSearchPart);
    search->setContentsMargins(0, 0, 0, 0);
    search->setSpacing(6);
    _memberLabel = fieldLabel(QString(), _memberSearchPart);
    _memberLabel->setObjectName(QStringLiteral("compteFormMemberLabel"));
    search->addWidget(_memberLabel);
    auto* fieldRow = new QHBoxLayout;
    _memberField = lineEdit(QStringLiteral("compteFormMemberSearch"), _memberSearchPart, QStringLiteral("Nom, prénom ou téléphone"));
    _memberField->addAction(makeGlyphIcon(QStringLiteral("⌕"), AppTheme::theme.colors.fieldLabel), QLineEdit::LeadingPosition);
    _memberSpinner = new Spinner(_memberSearchPart, 18, AppTheme::theme.colors.primary);
    fieldRow->addWidget(_memberField, 1);
    fieldRow->addWidget(_memberSpinner);
    search->addLayout(fieldRow);
    _memberValidation = errorLabel(QStringLiteral("compteFormMemberValidation"), _memberSearchPart);
    search->addWidget(_memberValidation);
    _memberList = new QListWidget(_memberSearchPart);
    _memberList->setObjectName(QStringLiteral("compteFormMemberResults"));
    _memberList->setMaximumHeight(200);
    search->addWidget(_memberList);
    l->addWidget(_memberSearchPart);
    auto* note = new QLabel(QStringLiteral("Chaque personne doit déjà être enregistrée comme client."), selector);
    note->setStyleSheet(QStringLiteral("color: #757575; font-size: 9pt;"));
    l->addWidget(note);

    connect(_memberField, &QLineEdit::textEdited, this, &CompteFormPage::_onMandataireSearchChanged);
    _memberKeys = new ResultListKeys(_memberField, _memberList,
                                     {[this](int row) {
                                          if (row < 0 || row >= _memberResults.size()) return;
                                          const Json result = _memberResults[row];
                                          QMetaObject::invokeMethod(this, [this, result] { _addPerson(result); },
                                                                    Qt::QueuedConnection);
                                      },
                                      [this] {
                                          _memberResults.clear();
                                          _render();
                                      },
                                      [this] { return _memberSearching || _memberDebounce.isActive(); }});
    return selector;
}

void CompteFormPage::_fillResults(QListWidget* list, const QList<Json>& results, bool disableSignataire) {
    list->clear();
    const Json signataireCode = _signataire ? codeOf(*_signataire) : Json(nullptr);
    for (const Json& r : results) {
        auto* item = new QListWidgetItem(list);
        const QString title = displayName(r);
        const QString subtitle = shownContact(r) + QStringLiteral(" · Client n° ") + json::textOr(r, "CodeClient");
        item->setData(Qt::UserRole, title);
        item->setData(Qt::UserRole + 1, subtitle);
        item->setData(Qt::AccessibleTextRole, title + QStringLiteral(", ") + subtitle);
        item->setSizeHint(QSize(0, 52));
        const bool disabled = disableSignataire && _signataire && codeOf(r) == signataireCode;
        if (disabled) item->setFlags(Qt::NoItemFlags);
        auto* line = new QWidget(list);
        auto* lineLayout = new QVBoxLayout(line);
        lineLayout->setContentsMargins(12, 4, 12, 4);
        lineLayout->setSpacing(0);
        auto* titleLabel = new QLabel(title, line);
        titleLabel->setTextFormat(Qt::PlainText);
        titleLabel->setStyleSheet(disabled ? QStringLiteral("color: #BDBDBD; font-weight: 600;") : QStringLiteral("font-weight: 600;"));
        auto* subtitleLabel = new QLabel(subtitle, line);
        subtitleLabel->setTextFormat(Qt::PlainText);
        subtitleLabel->setStyleSheet(disabled ? QStringLiteral("color: #BDBDBD;") : QStringLiteral("color: #757575;"));
        lineLayout->addWidget(titleLabel);
        lineLayout->addWidget(subtitleLabel);
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        list->setItemWidget(item, line);
    }
    list->setVisible(!results.isEmpty());
}

void CompteFormPage::_onOwnerSearchChanged(const QString& text) {
    _ownerDebounce.stop();
    const QString trimmed = text.trimmed();
    if (trimmed.size() < 2 || !_typeClient) {
        ++_ownerSeq;
        _ownerSearching = false;
        _ownerResults.clear();
        _ownerError.reset();
        _render();
        return;
    }
    _ownerPendingText = trimmed;
    _ownerDebounce.start();
    _render();
}

QCoro::Task<> CompteFormPage::_searchOwners(QString text) {
    QPointer self(this);
    const int seq = ++_ownerSeq;
    _ownerSearching = true;
    _ownerError.reset();
    _render();
    QueryParams query = ownerSearchQuery(_typeClient, text);
    ApiClient& api = _container.read(desktopApiClientProvider);
    try {
        auto response = co_await api.httpClient.get(ApiEndpoints::comptesOwnersSearch, std::move(query));
        if (!self || seq != _ownerSeq) co_return;
        _ownerResults = ownerSearchResults(response.data);
        _ownerSearching = false;
    } catch (...) {
        if (!self || seq != _ownerSeq) co_return;
        _ownerResults.clear();
        _ownerSearching = false;
        _ownerError = QStringLiteral("Impossible de rechercher le titulaire.");
    }
    _render();
    if (_ownerKeys) _ownerKeys->resultsLanded();
    if (_signataireKeys) _signataireKeys->resultsLanded();
}

void CompteFormPage::_selectOwner(const Json& result) {
    const auto code = codeInteger(result);
    if (!code) return;
    _owner = result;
    _ownerCode = code;
    _ownerResults.clear();
    _removeDocuments();
    _ownerField->setText(displayName(result));
    if (_gsm->text().trimmed().isEmpty()) {
        const QString contact = gsmSource(result);
        if (!contact.isEmpty()) _gsm->setText(_normalizeGsm(contact));
    }
    _render();
}

void CompteFormPage::_selectSignataire(const Json& result) {
    _signataire = result;
    const Json code = codeOf(result);
    _entreprisePersons.removeIf([&code](const Json& p) { return codeOf(p) == code; });
    _removeDocuments();
    _ownerResults.clear();
    _ownerField->clear();
    _signataireField->clear();
    _ownerError.reset();
    _syncEnterpriseGsm();
    _render();
}

void CompteFormPage::_syncEnterpriseGsm() {
    if (_signataire) {
        _ownerCode = codeInteger(*_signataire);
        _gsm->setText(_normalizeGsm(gsmSource(*_signataire)));
    } else {
        _gsm->clear();
        _ownerCode.reset();
    }
}

void CompteFormPage::_onMandataireSearchChanged(const QString& text) {
    _memberDebounce.stop();
    const QString trimmed = text.trimmed();
    if (trimmed.size() >= 2) {
        _memberPendingText = trimmed;
        _memberDebounce.start();
        return;
    }
    ++_memberSeq;
    _memberSearching = false;
    _memberResults.clear();
    _render();
}

QCoro::Task<> CompteFormPage::_searchMandataires(QString text) {
    QPointer self(this);
    const int seq = ++_memberSeq;
    _memberSearching = true;
    _render();
    QueryParams query = ownerSearchQuery(QStringLiteral("INDIVIDUEL"), text);
    ApiClient& api = _container.read(desktopApiClientProvider);
    try {
        auto response = co_await api.httpClient.get(ApiEndpoints::comptesOwnersSearch, std::move(query));
        if (!self || seq != _memberSeq) co_return;
        _memberResults = ownerSearchResults(response.data);
        // The holder and the members already chosen are not offered again.
        QList<Json> taken = _persons();
        if (_owner && _typeClient != QLatin1String("ENTREPRISE")) taken.push_back(*_owner);
        _memberResults.removeIf([&taken](const Json& r) {
            const Json code = codeOf(r);
            return std::any_of(taken.begin(), taken.end(), [&code](const Json& p) { return codeOf(p) == code; });
        });
        _memberSearching = false;
    } catch (...) {
        if (!self || seq != _memberSeq) co_return;
        _memberResults.clear();
        _memberSearching = false;
    }
    _render();
    if (_memberKeys) _memberKeys->resultsLanded();
}

void CompteFormPage::_addPerson(const Json& result) {
    QList<Json>& persons = _persons();
    const Json code = codeOf(result);
    const bool known = std::any_of(persons.begin(), persons.end(), [&code](const Json& p) { return codeOf(p) == code; });
    if (!known && persons.size() < kMaxPersons) persons.push_back(result);
    _memberDebounce.stop();
    ++_memberSeq;
    _memberSearching = false;
    _memberResults.clear();
    _memberField->clear();
    _render();
}

void CompteFormPage::_removePerson(const Json& code) {
    _persons().removeIf([&code](const Json& p) { return codeOf(p) == code; });
    _render();
}

// ---- Documents ------------------------------------------------------------------------------

QWidget* CompteFormPage::_buildOwnerDocuments(QWidget* parent) { return _buildDocumentSection(parent); }

QWidget* CompteFormPage::_buildDocumentSection(QWidget* parent) {
    auto* section = new QFrame(parent);
    section->setObjectName(QStringLiteral("compteFormDocuments"));
    section->setStyleSheet(QStringLiteral("QFrame#compteFormDocuments { border: 1px solid #E2E8F0; border-radius: 12px; }"));
    auto* l = new QVBoxLayout(section);
    l->setContentsMargins(16, 12, 16, 12);
    auto* head = new QHBoxLayout;
    auto* icon = glyphLabel(DrawnGlyph::folder, QColor(0x54, 0x6E, 0x7A), section, 24);
    auto* texts = new QVBoxLayout;
    auto* title = new QLabel(QStringLiteral("Pièces justificatives du particulier"), section);
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto* line = new QLabel(QStringLiteral("Facultatives · PDF, JPG ou PNG · 5 Mo maximum par fichier"), section);
    line->setStyleSheet(QStringLiteral("color: #757575;"));
    texts->addWidget(title);
    texts->addWidget(line);
    auto* chip = new QLabel(QStringLiteral("Facultatif"), section);
    chip->setStyleSheet(QStringLiteral("QLabel { background: #ECEFF1; color: #546E7A; border-radius: 10px; padding: 2px 10px; }"));
    head->addWidget(icon);
    head->addLayout(texts, 1);
    head->addWidget(chip, 0, Qt::AlignTop);
    l->addLayout(head);
    auto* divider = new QFrame(section);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #EDF2F7;"));
    l->addWidget(divider);
    auto* cards = new QGridLayout;
    cards->setSpacing(12);
    int index = 0;
    for (const DocumentType& type : kDocumentTypes) {
        cards->addWidget(_buildDocumentCard(QString::fromLatin1(type.key), QString::fromUtf8(type.title), section), index / 2, index % 2);
        ++index;
    }
    l->addLayout(cards);
    auto* foot = new QLabel(QStringLiteral("Les fichiers sélectionnés seront envoyés avec le compte."), section);
    foot->setStyleSheet(QStringLiteral("color: #757575;"));
    l->addWidget(foot);
    return section;
}

QFrame* CompteFormPage::_buildDocumentCard(const QString& type, const QString& title, QWidget* parent) {
    DocumentCard entry;
    entry.type = type;
    entry.card = new QFrame(parent);
    entry.card->setObjectName(QStringLiteral("documentCard_") + type);
    auto* l = new QVBoxLayout(entry.card);
    l->setContentsMargins(12, 10, 12, 10);
    auto* head = new QHBoxLayout;
    entry.icon = new QLabel(entry.card);
    entry.icon->setFixedWidth(24);
    auto* heading = new QLabel(title, entry.card);
    heading->setStyleSheet(QStringLiteral("font-weight: 600; background: transparent; border: none;"));
    head->addWidget(entry.icon);
    head->addWidget(heading, 1);
    l->addLayout(head);
    auto* line = new QLabel(QStringLiteral("Un document · PDF, JPG ou PNG"), entry.card);
    line->setStyleSheet(QStringLiteral("color: #757575; background: transparent; border: none;"));
    l->addWidget(line);
    auto* fileRow = new QHBoxLayout;
    entry.clip = glyphLabel(DrawnGlyph::clip, QColor(0x60, 0x7D, 0x8B), entry.card, 14);
    entry.fileName = new QLabel(entry.card);
    entry.fileName->setObjectName(QStringLiteral("documentFile_") + type);
    entry.fileName->setTextFormat(Qt::PlainText);
    entry.fileName->setMinimumWidth(40);
    entry.fileName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    entry.fileName->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    fileRow->addWidget(entry.clip);
    fileRow->addWidget(entry.fileName, 1);
    l->addLayout(fileRow);
    auto* buttons = new QHBoxLayout;
    entry.pick = new QPushButton(entry.card);
    entry.pick->setObjectName(QStringLiteral("documentPick_") + type);
    entry.pick->setProperty("secondaryButton", true);
    entry.remove = new QToolButton(entry.card);
    entry.remove->setObjectName(QStringLiteral("documentRemove_") + type);
    entry.remove->setIcon(drawnIcon(DrawnGlyph::trash, QColor(0xE5, 0x39, 0x35)));
    entry.remove->setToolTip(QStringLiteral("Retirer"));
    entry.remove->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; }"));
    buttons->addWidget(entry.pick);
    buttons->addWidget(entry.remove);
    buttons->addStretch();
    l->addLayout(buttons);
    connect(entry.pick, &QPushButton::clicked, this, [this, type] { _pickOwnerDocument(type); });
    connect(entry.remove, &QToolButton::clicked, this, [this, type] {
        _documents.removeIf([&type](const Document& d) { return d.type == type; });
        _render();
    });
    _documentCards << entry;
    return entry.card;
}

void CompteFormPage::_removeDocuments() { _documents.clear(); }

QCoro::Task<> CompteFormPage::_pickOwnerDocument(QString type) {
    QPointer self(this);
    std::optional<CompteDocumentFile> file;
    try {
        if (auto picked = _container.read(systemDialogsProvider).openFile(this, kDocumentExtensions, QStringLiteral("Documents")))
            file = CompteDocumentFile{picked->name, picked->size, std::move(picked->bytes)};
    } catch (const FileReadError&) {
        if (self) _setPageError(QStringLiteral("Impossible de lire le fichier sélectionné."));
        co_return;
    } catch (...) {
        if (self) _setPageError(QStringLiteral("Impossible de sélectionner le document : ") + errorText(std::current_exception()));
        co_return;
    }
    if (!self || !file) co_return;
    if (!kDocumentExtensions.contains(QFileInfo(file->name).suffix().toLower())) {
        _setPageError(QStringLiteral("Formats acceptés : JPG, PNG ou PDF."));
        co_return;
    }
    if (!file->content || file->content->isEmpty()) {
        _setPageError(QStringLiteral("Impossible de lire le fichier sélectionné."));
        co_return;
    }
    if (file->size > kMaxDocumentBytes) {
        _setPageError(QStringLiteral("Chaque document doit faire 5 Mo maximum."));
        co_return;
    }
    // The file travels under its base name only.
    file->name = QFileInfo(file->name).fileName();
    auto it = std::find_if(_documents.begin(), _documents.end(), [&type](const Document& d) { return d.type == type; });
    if (it != _documents.end()) {
        it->file = std::move(*file);
    } else {
        _documents.push_back(Document{type, std::move(*file)});
    }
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
        for (const Json& p : persons) codes.push_back(codeOf(p));
        request["Representants"] = std::move(codes);
    }
    request["PAC_Sexe"] = text(comboValue(_pacSexe));
    request["PAC_Civilite"] = text(comboValue(_pacCivilite));
    request["PAC_Nom"] = trimmedOrNull(_pacNom);
    request["PAC_Prenoms"] = trimmedOrNull(_pacPrenoms);
    request["PAC_DateNais"] = _pacDateNais->text().isEmpty() ? Json(nullptr) : Json(_pacDateNais->text().toStdString());
    request["PAC_LieuNais"] = trimmedOrNull(_pacLieuNais);
    request["PAC_Adresse"] = trimmedOrNull(_pacAdresse);
    request["PAC_Contact"] = trimmedOrNull(_pacContact);
    request["CodeParente"] = text(comboValue(_pacLien));
    if (entreprise && _signataire) {
        request["CodeClient"] = codeOf(*_signataire);
    } else if (_ownerCode) {
        request["CodeClient"] = *_ownerCode;
    }
    request["RetraitMax"] = number(_parseAmount(_retraitMax));
    request["DepotMin"] = number(_parseAmount(_depotMin));
    const QString gsm = _normalizeGsm(_gsm->text());
    request["GsmCompte"] = gsm.isEmpty() ? Json(nullptr) : Json(gsm.toStdString());
    return request;
}

QCoro::Task<> CompteFormPage::_onSubmit() {
    if (!_hasSelectedOwner()) {
        showError(this, std::make_exception_ptr(QStringLiteral("Veuillez sélectionner le titulaire du compte.")));
        co_return;
    }
    if (!_validateCurrentStep()) co_return;
    QPointer self(this);
    Container& container = _container;
    _isSubmitting = true;
    _pageError.reset();
    _render();
    try {
        const Json request = _buildRequest();
        const Compte created = co_await container.read(desktopCompteRepositoryProvider).createCompte(request);
        QStringList failures;
        if (self && _ownerCode && !_documents.isEmpty()) failures = co_await _uploadOwnerDocuments(*_ownerCode);
        if (self) {
            if (failures.isEmpty()) {
                showMessage(this, QStringLiteral("Compte créé avec succès."), MessageStyle{MessageColors::success, 4000});
            } else {
                co_await _showUploadFailures(failures);
            }
        }
        if (self) {
            container.read(routerProvider)
                .go(QStringLiteral("/comptes/") + QString::fromLatin1(QUrl::toPercentEncoding(created.CodeCompte)));
        }
    } catch (...) {
        const auto error = std::current_exception();
        qDebug().noquote() << "ERROR: " + errorLogText(error);
        if (!self) co_return;
        showError(this, error);
        _isSubmitting = false;
        _setPageError(errorText(error));
    }
}

QCoro::Task<QStringList> CompteFormPage::_uploadOwnerDocuments(qint64 ownerCode) {
    QPointer self(this);
    ApiClient& api = _container.read(desktopApiClientProvider);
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
            co_await api.httpClient.post(path, std::move(form));
        } catch (...) {
            QString title = document.type;
            for (const DocumentType& t : kDocumentTypes) {
                if (document.type == QLatin1String(t.key)) title = QString::fromUtf8(t.title);
            }
            failures << title + QStringLiteral(" : ") + uploadFailureText(std::current_exception());
        }
    }
    co_return failures;
}

QCoro::Task<> CompteFormPage::_showUploadFailures(QStringList lines) {
    QPointer<QDialog> dialog = new QDialog(window());
    dialog->setObjectName(QStringLiteral("documentsFailureDialog"));
    dialog->setModal(true);
    dialog->setMinimumWidth(420);
    dialog->setWindowTitle(QStringLiteral("Compte créé, documents non envoyés"));
    auto* l = new QVBoxLayout(dialog);
    l->setContentsMargins(24, 24, 24, 16);
    auto* title = new QLabel(QStringLiteral("Compte créé, documents non envoyés"), dialog);
    title->setObjectName(QStringLiteral("documentsFailureTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    auto* text = new QLabel(QStringLiteral("Le compte a bien été créé, mais ces fichiers n’ont pas pu être enregistrés :") +
                                QStringLiteral("\n\n") + lines.join(QLatin1Char('\n')),
                            dialog);
    text->setObjectName(QStringLiteral("documentsFailureText"));
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("documentsFailureOk"));
    ok->setProperty("secondaryButton", true);
    l->addWidget(title);
    l->addWidget(text);
    l->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    dialog->open();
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
    _nextButton->setIcon(_currentStep == 3 && !_isSubmitting ? drawnIcon(DrawnGlyph::save, Qt::white) : QIcon());
    _nextButton->setEnabled(!_isSubmitting && !(_currentStep == 0 && _isLoadingLists));

    // Step 1.
    _listsSpinner->setRunning(_isLoadingLists);
    _dropdowns->setVisible(!_isLoadingLists);
    const bool individuel = _typeClient == QLatin1String("INDIVIDUEL");
    const bool entreprise = _typeClient == QLatin1String("ENTREPRISE");
    _ownerSelector->setVisible(individuel);
    _entrepriseNote->setVisible(entreprise);
    _ownerSearchPart->setVisible(!_owner);
    _ownerCard->setVisible(_owner.has_value());
    if (_owner) {
        _ownerCardName->setText(_ownerField->text());
        _ownerCardCode->setText(QStringLiteral("Client n° ") + (_ownerCode ? QString::number(*_ownerCode) : QString()));
    }
    _ownerSpinner->setRunning(_ownerSearching);
    showFieldError(_ownerSearchError, _ownerError);
    showFieldError(_signataireSearchError, _ownerError);
    _fillResults(_ownerList, _ownerResults, false);
    _ownerNone->setVisible(_ownerField->text().trimmed().size() >= 2 && !_ownerSearching && _ownerResults.isEmpty() && !_ownerError);

    // Step 2.
    _entrepriseRow->setVisible(entreprise);
    _individuRow->setVisible(!entreprise);
    _signataireSearchPart->setVisible(!_signataire);
    _signataireCard->setVisible(_signataire.has_value());
    if (_signataire) {
        _signataireCardName->setText(displayName(*_signataire));
        _signataireCardCode->setText(QStringLiteral("Client n° ") + json::textOr(*_signataire, "CodeClient") + QStringLiteral(" · ") +
                                     shownContact(*_signataire));
    }
    _signataireSpinner->setRunning(_ownerSearching);
    _fillResults(_signataireList, _ownerResults, false);

    const bool memberShown = _memberPickerShown();
    _memberSelector->setVisible(memberShown);
    const bool membre = _typeOperateur == QLatin1String("Membre");
    _memberHeading->setText(membre ? QStringLiteral("Membres du groupe (maximum 5)")
                                   : QStringLiteral("Mandataires de l’entreprise (maximum 5)"));
    _memberLabel->setText(QStringLiteral("Rechercher un ") + (membre ? QStringLiteral("Membre du groupe") : QStringLiteral("Mandataire")) +
                          QStringLiteral(" *"));
    while (QLayoutItem* item = _personCards->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const QList<Json>& persons = entreprise ? _entreprisePersons : _individuPersons;
    for (const Json& p : persons) {
        auto* remove = new QToolButton;
        remove->setObjectName(QStringLiteral("compteFormPersonRemove"));
        remove->setToolTip(QStringLiteral("Retirer"));
        const Json code = codeOf(p);
        connect(remove, &QToolButton::clicked, this, [this, code] { _removePerson(code); });
        auto* card = personCard(displayName(p), QStringLiteral("Client n° ") + json::textOr(p, "CodeClient"), remove, _memberSelector);
        card->setObjectName(QStringLiteral("compteFormPersonCard"));
        _personCards->addWidget(card);
    }
    _memberSearchPart->setVisible(persons.size() < kMaxPersons);
    _memberSpinner->setRunning(_memberSearching);
    _fillResults(_memberList, _memberResults, entreprise);

    // Step 3.
    _noOwnerDocuments->setVisible(!_ownerCode);
    _documentsSection->setVisible(_ownerCode.has_value());
    for (const DocumentCard& card : _documentCards) {
        auto it = std::find_if(_documents.begin(), _documents.end(), [&card](const Document& d) { return d.type == card.type; });
        const bool chosen = it != _documents.end();
        if (chosen) {
            card.icon->setText(QStringLiteral("✔"));
        } else {
            card.icon->setPixmap(drawnPixmap(DrawnGlyph::document, QColor(0x60, 0x7D, 0x8B), 18));
        }
        card.icon->setStyleSheet(chosen ? QStringLiteral("color: #388E3C; background: transparent; border: none;")
                                        : QStringLiteral("color: #607D8B; background: transparent; border: none;"));
        card.card->setStyleSheet(
            chosen ? QStringLiteral("QFrame#%1 { background: #E8F5E9; border: 1px solid #66BB6A; border-radius: 12px; }").arg(card.card->objectName())
                   : QStringLiteral("QFrame#%1 { background: #FAFAFA; border: 1px solid #E2E8F0; border-radius: 12px; }").arg(card.card->objectName()));
        card.clip->setVisible(chosen);
        card.fileName->setText(chosen ? it->file.name : QStringLiteral("Aucun fichier choisi"));
        card.fileName->setToolTip(chosen ? it->file.name : QString());
        card.pick->setText(chosen ? QStringLiteral("Remplacer") : QStringLiteral("Parcourir"));
        card.pick->setEnabled(!_isSubmitting);
        card.remove->setVisible(chosen);
        card.remove->setEnabled(!_isSubmitting);
    }
    _refreshShownErrors();
}

}  // namespace veltra
