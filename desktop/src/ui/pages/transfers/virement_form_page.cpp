/*
 * Builds the form that submits a transfer between two accounts, with an optional order document
 * that can be picked from disk or dropped on the page. The constructor creates the widgets once;
 * from then on handlers change the page's state (chosen accounts, attached file, banner error,
 * drag and submit flags) and call _render, which copies that state into the widgets. A file
 * reaches the state through _setOdvFile, whether it was picked or dropped. Submitting validates
 * the fields, then checks the chosen accounts, then awaits the repository and goes back to the
 * transfer list on success. Messages about one field are shown beneath it by _validateFields,
 * while other failures go to the banner.
 */
#include "ui/pages/transfers/virement_form_page.h"

#include "models/json_reader.h"
#include "network/api_client.h"
#include "providers/desktop_providers.h"
#include "ui/controls/amount_input.h"
#include "ui/controls/card.h"
#include "ui/controls/compte_search_field.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/labels.h"
#include "ui/controls/message_bar.h"
#include "ui/controls/spinner.h"
#include "ui/controls/system_dialogs.h"
#include "ui/pages/transfers/transfer_widgets.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/style_properties.h"
#include "utils/file_drops.h"
#include "utils/formatters.h"
#include "ui/theme/keyboard_focus.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace veltra {

VELTRA_REGISTER_PAGE(VirementFormPage);

// Lower case and without the dot, because _handleOdvDrop lowercases a dropped file's extension
// before looking it up here. The file dialog in _pickOdv gets the same list.
const QStringList VirementFormPage::kOdvExtensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                                   QStringLiteral("pdf")};

namespace {

// Gives one entry per URL, so the caller can count what was dropped. A URL that is not a local
// file keeps its full text rather than being left out, and null data or data without URLs gives an
// empty list.
QStringList droppedPaths(const QMimeData* mime) {
    QStringList paths;
    if (!mime || !mime->hasUrls()) return paths;
    for (const QUrl& url : mime->urls()) paths << (url.isLocalFile() ? url.toLocalFile() : url.toString());
    return paths;
}

// A missing key reads as an empty string, so callers test isEmpty() to choose a fallback or leave
// out a row.
QString fieldText(const Json& compte, const char* key) { return json::text(compte, key).value_or(QString()); }

}  // namespace

// Without setAcceptDrops Qt would deliver no drag events to this frame. The zone keeps no state of
// its own: it reports through onDragOver and onDrop, and each is tested before the call because it
// may be unset.
OdvDropZone::OdvDropZone(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("virementDropZone"));
    setAcceptDrops(true);
}

// Accepting here is what makes Qt go on to send the move, leave and drop events. A drag without
// URLs, such as selected text, is left unaccepted and does not trigger the highlight.
void OdvDropZone::dragEnterEvent(QDragEnterEvent* event) {
    if (!event->mimeData() || !event->mimeData()->hasUrls()) return;
    event->acceptProposedAction();
    if (onDragOver) onDragOver(true);
}

// Confirms the drag as it moves but does not call onDragOver again, which spares the page a
// _render for every mouse movement.
void OdvDropZone::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData() && event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void OdvDropZone::dragLeaveEvent(QDragLeaveEvent*) {
    if (onDragOver) onDragOver(false);
}

// Qt sends a drop instead of a leave event, so the highlight has to be switched off here as well.
// That happens before onDrop, so the renders caused by handling the file already show the zone at
// rest.
void OdvDropZone::dropEvent(QDropEvent* event) {
    const QStringList paths = droppedPaths(event->mimeData());
    event->acceptProposedAction();
    if (onDragOver) onDragOver(false);
    if (onDrop) onDrop(paths);
}

VirementFormPage::VirementFormPage(Container& container, const RouteParams&, QWidget* parent)
    : QWidget(parent), _container(container) {
    setObjectName(QStringLiteral("virementFormPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("pageBackground"));
    // Lets the body follow the width of the viewport, so the page scrolls when its content is
    // larger than the window.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("pageBackground"));
    scroll->setWidget(body);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    // Header.
    auto* header = new QHBoxLayout;
    auto* back = makeIconButton(IconId::back, QStringLiteral("Retour"), QStringLiteral("virementFormBack"), body);
    auto* title = new QLabel(QStringLiteral("Nouveau virement"), body);
    title->setObjectName(QStringLiteral("pageTitle"));
    header->addWidget(back);
    header->addWidget(title);
    header->addStretch();
    layout->addLayout(header);

    // The page's error banner.
    _bannerBox = new QFrame(body);
    _bannerBox->setObjectName(QStringLiteral("virementFormBanner"));
    auto* bannerLayout = new QHBoxLayout(_bannerBox);
    bannerLayout->setContentsMargins(16, 12, 16, 12);
    auto* bannerIcon = makeIconLabel(IconId::warning, AppTheme::theme.colors.dangerDeep, 20, _bannerBox);
    _banner = new QLabel(_bannerBox);
    _banner->setObjectName(QStringLiteral("virementFormBannerText"));
    _banner->setWordWrap(true);
    bannerLayout->addWidget(bannerIcon, 0, Qt::AlignTop);
    bannerLayout->addWidget(_banner, 1);
    layout->addWidget(_bannerBox);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(20);
    layout->addLayout(columns);
    layout->addStretch();

    // The form card.
    auto* form = new Card(body, QStringLiteral("virementFormCard"));
    auto* formLayout = form->column(24, 10);
    auto* formTitle = makeLabel(QStringLiteral("Détails du virement"), form, {.size = "xl", .emphasis = "bold"});
    formLayout->addWidget(formTitle);

    ApiClient& api = _container.read(desktopApiClientProvider);
    // The chosen row is copied into _compteSource and dropped again when the field reports a
    // clear. The submit reads the account code from that row, not from the text in the field, and
    // the summary card shows the row's other values. The destination field below works the same
    // way with _compteDest.
    _sourceField = new CompteSearchField(
        api,
        [this](const Json& row) {
            _compteSource = row;
            _render();
        },
        [this] {
            _compteSource.reset();
            _render();
        },
        std::nullopt, form);
    _sourceField->setObjectName(QStringLiteral("virementSourceField"));
    formLayout->addWidget(_sourceField);
    auto* arrow = makeIconLabel(IconId::arrowDown, AppTheme::theme.colors.disabledText, 24, form);
    formLayout->addWidget(arrow, 0, Qt::AlignHCenter);
    _destField = new CompteSearchField(
        api,
        [this](const Json& row) {
            _compteDest = row;
            _render();
        },
        [this] {
            _compteDest.reset();
            _render();
        },
        std::nullopt, form);
    _destField->setObjectName(QStringLiteral("virementDestField"));
    formLayout->addWidget(_destField);

    auto fieldLabel = [form](const QString& text) {
        auto* l = new QLabel(text, form);
        l->setProperty("fieldLabel", true);
        return l;
    };
    // Error labels start hidden and take no space in the layout until _validateFields gives them a
    // text and shows them.
    auto errorLabel = [form](const QString& name) {
        auto* l = new QLabel(form);
        l->setObjectName(name);
        l->setProperty("fieldError", true);
        l->hide();
        return l;
    };

    formLayout->addSpacing(6);
    formLayout->addWidget(fieldLabel(QStringLiteral("Montant (FCFA) *")));
    _montant = new QLineEdit(form);
    _montant->setObjectName(QStringLiteral("virementMontant"));
    _montant->setPlaceholderText(QStringLiteral("Ex : 50000"));
    _montant->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    auto* suffix = makeLabel(QStringLiteral("FCFA"), _montant, {.tone = Tone::muted});
    // The FCFA label lies on top of the line edit, pushed to the right by the stretch. The 48 px
    // text margin keeps a long amount from running beneath it: 16 px are the gap at the edge,
    // which leaves 32 px for the label.
    _montant->setTextMargins(0, 0, 48, 0);
    auto* suffixLayout = new QHBoxLayout(_montant);
    suffixLayout->setContentsMargins(0, 0, 16, 0);
    suffixLayout->addStretch();
    suffixLayout->addWidget(suffix);
    ThousandsSeparatorInputFormatter::attach(_montant);
    formLayout->addWidget(_montant);
    _montantError = errorLabel(QStringLiteral("virementMontantError"));
    formLayout->addWidget(_montantError);
    suffix->setObjectName(QStringLiteral("virementMontantSuffix"));

    formLayout->addSpacing(6);
    auto* odvCaption = makeLabel(QStringLiteral("Document ODV (optionnel)"), form, {.emphasis = "semibold"});
    formLayout->addWidget(odvCaption);
    formLayout->addWidget(fieldLabel(QStringLiteral("Porteur du document")));
    _porteur = new QLineEdit(form);
    _porteur->setObjectName(QStringLiteral("virementPorteur"));
    _porteur->setPlaceholderText(QStringLiteral("Nom du porteur de l'ODV"));
    formLayout->addWidget(_porteur);
    _porteurError = errorLabel(QStringLiteral("virementPorteurError"));
    formLayout->addWidget(_porteurError);

    // The drop zone.
    _dropZone = new OdvDropZone(form);
    _dropZone->setMinimumHeight(96);
    auto* zoneLayout = new QVBoxLayout(_dropZone);
    zoneLayout->setContentsMargins(16, 12, 16, 12);
    _dropContent = new QStackedWidget(_dropZone);
    zoneLayout->addWidget(_dropContent);
    auto* emptyZone = new QWidget(_dropContent);
    auto* emptyLayout = new QVBoxLayout(emptyZone);
    emptyLayout->setAlignment(Qt::AlignCenter);
    auto* upload = makeIconLabel(IconId::upload, AppTheme::theme.colors.primary, 28, emptyZone);
    auto* dropText = makeLabel(QStringLiteral("Glissez-déposez un document ici"), emptyZone, {.tone = Tone::muted});
    dropText->setAlignment(Qt::AlignCenter);
    auto* browse = makeButton(QStringLiteral("Parcourir"), ButtonKind::secondary, QStringLiteral("virementBrowse"), emptyZone,
                              IconId::folder);
    emptyLayout->addWidget(upload, 0, Qt::AlignHCenter);
    emptyLayout->addWidget(dropText);
    emptyLayout->addWidget(browse, 0, Qt::AlignCenter);
    // The order of insertion matters: this page gets index 0 and the file page below gets index 1,
    // the numbers _render uses to switch between them.
    _dropContent->addWidget(emptyZone);
    auto* fileZone = new QWidget(_dropContent);
    auto* fileLayout = new QHBoxLayout(fileZone);
    auto* fileIcon = makeIconLabel(IconId::document, AppTheme::theme.colors.onSurface, 24, fileZone);
    _odvName = new QLabel(fileZone);
    _odvName->setObjectName(QStringLiteral("virementOdvName"));
    _odvName->setMinimumWidth(40);
    // With the Ignored policy a long file name cannot widen the form. The label takes the width it
    // is given, and _render shortens the text to fit.
    _odvName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* remove = makeIconButton(IconId::close, QStringLiteral("Supprimer"), QStringLiteral("virementOdvClear"), fileZone);
    fileLayout->addWidget(fileIcon);
    fileLayout->addWidget(_odvName, 1);
    fileLayout->addWidget(remove);
    _dropContent->addWidget(fileZone);
    formLayout->addWidget(_dropZone);
    auto* formats = new QLabel(QStringLiteral("JPG, PNG ou PDF — 5 Mo maximum"), form);
    formats->setProperty("helpText", true);
    formLayout->addWidget(formats);

    // Buttons.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    _cancel = new QPushButton(QStringLiteral("Annuler"), form);
    _cancel->setObjectName(QStringLiteral("virementFormCancel"));
    _cancel->setProperty("secondaryButton", true);
    _submit =
        makeButton(QStringLiteral("Soumettre le virement"), ButtonKind::primaryMedium, QStringLiteral("virementSubmit"), form);
    setFormSubmit(this, _submit);
    // The spinner is a child of the button at a fixed position, outside any layout. _render
    // removes the button's icon while the spinner runs and puts it back afterwards.
    _submitSpinner = new Spinner(_submit, 16, AppTheme::theme.colors.onPrimary);
    _submitSpinner->move(14, 12);
    _submitSpinner->setRunning(false);
    buttons->addWidget(_cancel);
    buttons->addWidget(_submit);
    formLayout->addSpacing(8);
    formLayout->addLayout(buttons);
    columns->addWidget(form, 3, Qt::AlignTop);

    // The account summaries.
    auto* summaries = new QVBoxLayout;
    summaries->setSpacing(16);
    _sourceCard = new Card(body, QStringLiteral("virementSourceCard"));
    _destCard = new Card(body, QStringLiteral("virementDestCard"));
    // Each card needs its vertical layout before the first _render, because _buildInfoCard fetches
    // it with card->layout() and casts it without a check.
    new QVBoxLayout(_sourceCard);
    new QVBoxLayout(_destCard);
    summaries->addWidget(_sourceCard);
    summaries->addWidget(_destCard);
    summaries->addStretch();
    columns->addLayout(summaries, 2);

    _dropZone->onDragOver = [this](bool over) {
        _dragging = over;
        _render();
    };
    _dropZone->onDrop = [this](const QStringList& paths) { _handleOdvDrop(paths); };
    // Drops that the engine's drop target reports count when they land on the zone.
    connect(&_container.read(fileDropsProvider), &FileDrops::filesDropped, this, [this](const QStringList& paths) {
        // The signal is not tied to this widget, so a drop is ignored while the zone is not on
        // screen.
        if (!_dropZone->isVisible()) return;
        // QCursor::pos() is in global coordinates, so the zone is converted to them first. A zone
        // of 500 by 96 at global (400, 300) takes drops from x 400 to 899 and y 300 to 395.
        const QRect zone(_dropZone->mapToGlobal(QPoint(0, 0)), _dropZone->size());
        if (zone.contains(QCursor::pos())) _handleOdvDrop(paths);
    });
    connect(back, &QToolButton::clicked, this, [this] { _container.read(routerProvider).go(QStringLiteral("/virements")); });
    connect(_cancel, &QPushButton::clicked, this, [this] { _container.read(routerProvider).go(QStringLiteral("/virements")); });
    connect(browse, &QPushButton::clicked, this, [this] { _pickOdv(); });
    connect(remove, &QToolButton::clicked, this, [this] { _clearOdv(); });
    connect(_submit, &QPushButton::clicked, this, [this] { _onSubmit(); });
    // Has to come last, since _render touches the banner, drop zone, buttons and both cards
    // created above. It also hides the banner and fills the cards with their hints.
    _render();
}

void VirementFormPage::_pickOdv() {
    // The page may be destroyed before openFile returns or throws, so self is checked on both
    // paths before a member is touched.
    QPointer self(this);
    try {
        auto picked = _container.read(systemDialogsProvider).openFile(this, kOdvExtensions, QStringLiteral("Documents"));
        // An empty result leaves the page as it was, including a file attached earlier.
        if (!self || !picked) return;
        _setOdvFile(picked->name, picked->bytes);
    } catch (...) {
        if (!self) return;
        _error = QStringLiteral("Impossible de sélectionner le document ODV : ") + errorText(std::current_exception());
        _render();
    }
}

// Checks run from cheap to costly: number of files, extension, size on disk, and then the read
// itself. Each refusal sets the banner and returns, and a file attached earlier stays attached.
void VirementFormPage::_handleOdvDrop(const QStringList& paths) {
    if (paths.size() != 1) {
        _error = QStringLiteral("Déposez un seul document ODV à la fois.");
        _render();
        return;
    }
    const QString path = paths.first();
    // When there is no backslash, lastIndexOf gives -1 and mid(0) keeps the whole string. For
    // "C:\docs\scan.v2.PNG" the last part is "scan.v2.PNG" and the extension after the last dot
    // becomes "png", which is accepted.
    const QString lastPart = path.mid(path.lastIndexOf(u'\\') + 1);
    const QString extension = lastPart.mid(lastPart.lastIndexOf(u'.') + 1).toLower();
    if (!kOdvExtensions.contains(extension)) {
        _error = QStringLiteral("Formats acceptés : JPG, PNG ou PDF.");
        _render();
        return;
    }
    // For something that is not an existing file, isFile() is false and the size test is skipped.
    // The read is then attempted, and an exception from it ends up in the banner.
    const QFileInfo info(path);
    // A file over the limit is refused without being read into memory.
    if (info.isFile() && info.size() > kMaxOdvBytes) {
        _error = QStringLiteral("Le document ODV ne doit pas dépasser 5 Mo.");
        _render();
        return;
    }
    try {
        const QByteArray bytes = readWholeFile(path);
        _setOdvFile(info.fileName(), bytes);
    } catch (...) {
        _error = QStringLiteral("Impossible de lire le document déposé : ") + errorText(std::current_exception());
        _render();
    }
}

// Last gate for both picked and dropped files. A missing or empty content and one over the limit
// are refused without touching the current attachment; a file of exactly kMaxOdvBytes passes.
// Success replaces the attachment and clears the banner, whatever message it held.
void VirementFormPage::_setOdvFile(const QString& fileName, const std::optional<QByteArray>& bytes) {
    if (!bytes || bytes->isEmpty()) {
        _error = QStringLiteral("Impossible de lire le document sélectionné.");
    } else if (bytes->size() > kMaxOdvBytes) {
        _error = QStringLiteral("Le document ODV ne doit pas dépasser 5 Mo.");
    } else {
        // Name and bytes are set together here and reset together in _clearOdv. _render looks at
        // the name and _validateFields at the bytes, so setting one alone would make the display
        // and the validation disagree.
        _odvFileName = fileName;
        _odvBytes = *bytes;
        _error.reset();
    }
    _render();
}

void VirementFormPage::_clearOdv() {
    _odvFileName.reset();
    _odvBytes.reset();
    _render();
}

// Runs every check instead of stopping at the first failure, so the user sees all field errors at
// once. It also hides the amount and bearer messages that no longer apply.
bool VirementFormPage::_validateFields() {
    bool ok = _sourceField->validate();
    // validate() stands on the left of && so that it runs even when the source field has already
    // failed. Swapping the operands would leave the destination unchecked in that case.
    ok = _destField->validate() && ok;
    const QString montant = _montant->text().trimmed();
    std::optional<QString> montantError;
    // The first match decides the message: blank text, then an amount that is too large, then one
    // that cannot be parsed or is not above zero. An amount of 0 therefore gets the "nombre
    // positif" message.
    if (montant.isEmpty()) {
        montantError = QStringLiteral("Le montant est requis");
    } else if (auto tooLarge = amountTooLargeError(montant)) {
        montantError = tooLarge;
    } else if (auto value = parseAmountInput(montant); !value || *value <= 0) {
        montantError = QStringLiteral("Le montant doit être un nombre positif");
    }
    _montantError->setText(montantError.value_or(QString()));
    _montantError->setVisible(montantError.has_value());
    // The bearer is required only when a file is attached. Without one the field may stay empty.
    const bool porteurMissing = _odvBytes && _porteur->text().trimmed().isEmpty();
    _porteurError->setText(QStringLiteral("Le nom du porteur est requis si un fichier est joint"));
    _porteurError->setVisible(porteurMissing);
    return ok && !montantError && !porteurMissing;
}

// Everything up to the co_await runs without suspending, so the values checked at the top are the
// ones sent. The _submitting test stops a second submit while one is in progress.
QCoro::Task<> VirementFormPage::_onSubmit() {
    if (_submitting) co_return;
    if (!_validateFields()) co_return;
    // The fields' own validation does not prove that a row was chosen, and the dereferences below
    // rely on both being set.
    if (!_compteSource || !_compteDest) {
        _error = QStringLiteral("Veuillez sélectionner les deux comptes via la recherche.");
        _render();
        co_return;
    }
    const QString source = fieldText(*_compteSource, "CodeCompte");
    const QString dest = fieldText(*_compteDest, "CodeCompte");
    // Codes are compared, not whole rows. Two rows that both lack a code read as empty strings,
    // count as equal and are refused too.
    if (source == dest) {
        _error = QStringLiteral("Le compte source et le compte destinataire doivent être différents.");
        _render();
        co_return;
    }
    // Set before the request goes out, so that _render disables both buttons and starts the
    // spinner. An earlier banner message is cleared at the same time.
    _submitting = true;
    _error.reset();
    _render();

    Json request = Json::object();
    request["CompteSrce"] = toJson(source);
    request["CompteDest"] = toJson(dest);
    // _validateFields has just parsed this same trimmed text to a value above zero, so the 0.0
    // fallback is not reached.
    request["Montant"] = parseAmountInput(_montant->text().trimmed()).value_or(0.0);
    // The bearer is sent whenever it is filled in, even with no file attached. When blank, the key
    // is left out of the request.
    if (const QString porteur = _porteur->text().trimmed(); !porteur.isEmpty()) request["PorteurOdv"] = toJson(porteur);

    // The user can leave the page while the request runs. After the co_await no member may be used
    // until self is checked, and the local container reference avoids going through this to reach
    // the providers.
    QPointer self(this);
    Container& container = _container;
    try {
        co_await container.read(desktopVirementRepositoryProvider).createVirement(request, _odvBytes, _odvFileName);
        if (!self) co_return;
        showMessage(this, QStringLiteral("Virement soumis avec succès."), MessageStyle{MessageColors::success, 4000});
        // _submitting stays true on success, so the buttons remain disabled while the router
        // leaves. Navigation comes last because the page may not outlive it, and nothing after it
        // uses a member.
        container.read(routerProvider).go(QStringLiteral("/virements"));
    } catch (...) {
        const auto error = std::current_exception();
        // The failure is still reported when the page is gone, but without a parent widget and
        // without touching the page's state.
        if (!self) {
            showError(nullptr, error);
            co_return;
        }
        showError(this, error);
        _error = errorText(error);
        // Resetting the flag enables the buttons again. The fields, accounts and file are left as
        // they were, so the user can retry without entering them again.
        _submitting = false;
        _render();
    }
}

QWidget* VirementFormPage::_infoRow(IconId icon, const QString& label, const QString& value, std::optional<Tone> valueTone) {
    return transferInfoRow(icon, label, value, valueTone, 120);
}

// Rebuilds one summary card from scratch. Without an account it holds the heading and the hint;
// with one, the hint gives way to rows for the holder, product, balance, limits and SMS
// notification.
void VirementFormPage::_buildInfoCard(QFrame* card, const std::optional<Json>& compte, const QStringList& hint, IconId icon,
                                      const QString& title) {
    auto* layout = static_cast<QVBoxLayout*>(card->layout());
    // Without this, each _render would add another heading and set of rows below the previous
    // ones.
    clearLayout(layout);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(6);
    const ThemeColors& k = AppTheme::theme.colors;
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(makeIconLabel(icon, compte ? k.primary : k.disabledText, 18, card));
    auto* heading = makeLabel(title, card, {.title = "h5"});
    heading->setObjectName(QStringLiteral("infoCardTitle"));
    setStyleProperty(heading, "infoCardTitle", compte ? QStringLiteral("chosen") : QStringLiteral("empty"));
    head->addWidget(heading, 1);
    layout->addLayout(head);
    if (!compte) {
        auto* hintLabel = new QLabel(hint.join(u'\n'), card);
        hintLabel->setObjectName(QStringLiteral("infoCardHint"));
        hintLabel->setAlignment(Qt::AlignCenter);
        layout->addWidget(hintLabel);
        return;
    }
    const Json& c = *compte;
    // _infoRow creates its row without a parent. Giving it to the card makes the card its owner,
    // so it is deleted with the card at the latest.
    auto add = [&](QWidget* row) {
        row->setParent(card);
        layout->addWidget(row);
    };
    // The holder falls back to the account label and then to a dash. With an empty "titulaire" and
    // "LibelleCompte" set to "Courant", the row reads "Courant".
    QString titulaire = fieldText(c, "titulaire");
    if (titulaire.isEmpty()) titulaire = fieldText(c, "LibelleCompte");
    if (titulaire.isEmpty()) titulaire = QStringLiteral("-");
    add(_infoRow(IconId::person, QStringLiteral("Titulaire"), titulaire));
    add(_infoRow(IconId::hash, QStringLiteral("Compte"), fieldText(c, "CodeCompte")));
    // Product and client type are left out when empty, whereas the holder, account and balance
    // rows are present for every chosen account.
    if (const QString produit = fieldText(json::value(c, "produit"), "NomProduit"); !produit.isEmpty())
        add(_infoRow(IconId::wallet, QStringLiteral("Produit"), produit));
    if (const QString type = fieldText(c, "TypeClient"); !type.isEmpty())
        add(_infoRow(IconId::people, QStringLiteral("Type"), type));
    layout->addWidget(makeDivider(card));
    // A balance of 0 counts as non-negative and gets the success tone, while -1 gets the danger
    // tone. A balance that is absent is shown as a dash, so it cannot be mistaken for zero.
    if (auto solde = json::number(c, "solde")) {
        add(_infoRow(IconId::payments, QStringLiteral("Solde actuel"), formatMoney(*solde),
                     *solde >= 0 ? Tone::success : Tone::danger));
    } else {
        add(_infoRow(IconId::payments, QStringLiteral("Solde actuel"), QStringLiteral("-"), Tone::danger));
    }
    if (auto depotMin = json::number(c, "DepotMin"))
        add(_infoRow(IconId::download, QStringLiteral("Dépôt minimum"), formatMoney(*depotMin)));
    if (auto retraitMax = json::number(c, "RetraitMax"))
        add(_infoRow(IconId::upload, QStringLiteral("Retrait max"), formatMoney(*retraitMax)));
    layout->addWidget(makeDivider(card));
    // Exactly "O" means active. Any other text, or a missing key, gives "Inactif".
    const bool sms = json::text(c, "InfoSms") == QStringLiteral("O");
    add(_infoRow(IconId::info, QStringLiteral("Notification SMS"), sms ? QStringLiteral("Actif") : QStringLiteral("Inactif"),
                 sms ? Tone::success : Tone::muted));
}

// Can be called at any time after construction and as often as needed, since it derives everything
// from the members and changes none of the state it reads. Code that changes that state has to
// call it, or the screen stays out of date. The error labels under the fields are not handled
// here.
void VirementFormPage::_render() {
    _bannerBox->setVisible(_error.has_value());
    _banner->setText(_error.value_or(QString()));

    _dropContent->setCurrentIndex(_odvFileName ? 1 : 0);
    if (_odvFileName) {
        _odvName->setToolTip(*_odvFileName);
        // The text is cut to the label's current width, with 80 px as the least because the label
        // may not have been laid out yet. A 30 px label still gets text elided for 80 px. The
        // tooltip keeps the full name.
        _odvName->setText(_odvName->fontMetrics().elidedText(*_odvFileName, Qt::ElideRight, qMax(80, _odvName->width())));
    }
    setStyleProperty(_dropZone, "dragging", _dragging);

    _cancel->setEnabled(!_submitting);
    _submit->setEnabled(!_submitting);
    if (_submitting)
        _submit->setIcon(QIcon());
    else
        setButtonIcon(_submit, ButtonKind::primaryMedium, IconId::transfer);
    _submitSpinner->setRunning(_submitting);

    // Both cards are rebuilt on every render, even one caused by a drag entering the zone, so no
    // pointer to a row inside them may be kept between renders.
    _buildInfoCard(_sourceCard, _compteSource, {QStringLiteral("Recherchez le compte"), QStringLiteral("source par code ou nom")},
                   IconId::arrowUp, QStringLiteral("Compte source"));
    _buildInfoCard(_destCard, _compteDest, {QStringLiteral("Recherchez le compte"), QStringLiteral("destinaire par code ou nom")},
                   IconId::arrowDown, QStringLiteral("Compte destinataire"));
}

}  // namespace veltra
