/*
 * Shows one transfer, lets an entitled operator approve or reject it, and previews its attached
 * document. The loader fetches the record into _virement, and its change callback rebuilds the
 * whole content from that record, the operator's abilities and the _updating flag. A decision goes
 * to the server first and the record is then fetched again, so what is displayed comes from the
 * server's answer and not from a local edit. The network steps are coroutines that can resume
 * after the page is gone, which is why they hold a QPointer to it and test it after waiting.
 */
#include "ui/pages/transfers/virement_detail_page.h"

#include "models/json_reader.h"
#include "network/api_client.h"
#include "network/api_endpoints.h"
#include "network/http_failure.h"
#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "ui/controls/card.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/labels.h"
#include "ui/controls/message_bar.h"
#include "ui/controls/pdf_viewer.h"
#include "ui/controls/spinner.h"
#include "ui/controls/state_view.h"
#include "ui/controls/status_pill.h"
#include "ui/pages/transfers/transfer_widgets.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/style_properties.h"
#include "utils/app_exception.h"
#include "utils/formatters.h"
#include "utils/permissions.h"

#include <QCoroSignal>
#include <QDebug>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace veltra {

VELTRA_REGISTER_PAGE(VirementDetailPage);

namespace {

QString virementPath(qint64 id) { return ApiEndpoints::virements + QLatin1Char('/') + QString::number(id); }

QCoro::Task<Json> fetchVirement(ApiClient& api, qint64 id) {
    const QString path = virementPath(id);
    auto response = co_await api.httpClient.get(path);
    // An answer without a `data` object is raised as an error here, so the page never receives a
    // record of another shape. The object is copied out by co_return while `response` is still
    // alive.
    const Json* data = json::object(response.data, "data");
    if (!data) throwTypeError("data", "object");
    co_return *data;
}

// An image fitted to the view at first, then zoomed with the wheel and panned by dragging.
class ZoomableImageView : public QGraphicsView {
public:
    ZoomableImageView(const QPixmap& pixmap, QWidget* parent) : QGraphicsView(parent) {
        setObjectName(QStringLiteral("odvImageView"));
        // The view does not take ownership of a scene given to setScene, so the scene is made its
        // child to be destroyed with it.
        setScene(new QGraphicsScene(this));
        _item = scene()->addPixmap(pixmap);
        setDragMode(QGraphicsView::ScrollHandDrag);
        setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
        setRenderHint(QPainter::SmoothPixmapTransform);
    }

protected:
    void showEvent(QShowEvent* event) override {
        QGraphicsView::showEvent(event);
        // The fit waits for the first show, because before it the viewport may not have its
        // laid-out size. The flag keeps a later show from discarding the zoom and position the
        // user has chosen.
        if (!_fitted) {
            _fitted = true;
            fitInView(_item, Qt::KeepAspectRatio);
        }
    }
    void wheelEvent(QWheelEvent* event) override {
        // The two factors are inverses, so one step up and one step down give 1.2 × 1/1.2 = 1 and
        // return to the starting scale. Accepting the event keeps it from also scrolling a parent.
        const double factor = event->angleDelta().y() > 0 ? 1.2 : 1 / 1.2;
        scale(factor, factor);
        event->accept();
    }

private:
    QGraphicsPixmapItem* _item;
    bool _fitted = false;
};

// Approve is filled, reject outlined; each shows a spinner in place of its icon while busy.
QPushButton* decisionButton(const QString& text, bool approve, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("transferDecision", approve ? QStringLiteral("approve") : QStringLiteral("reject"));
    const ThemeColors& k = AppTheme::theme.colors;
    auto* spinner = new Spinner(button, 16, approve ? k.onPrimary : k.dangerDeep);
    // setDecisionBusy looks the spinner up under this name; renaming it in one place only would
    // leave it stopped for good.
    spinner->setObjectName(QStringLiteral("decisionSpinner"));
    spinner->move(14, 12);
    spinner->setRunning(false);
    return button;
}

void setDecisionBusy(QPushButton* button, bool busy, bool approve) {
    // The buttons are null whenever the page shows no decision row, and _buildContent calls this
    // in that case too.
    if (!button) return;
    const ThemeColors& k = AppTheme::theme.colors;
    button->setEnabled(!busy);
    button->setIcon(busy ? QIcon() : icon(approve ? IconId::check : IconId::close, approve ? k.onPrimary : k.dangerDeep, 18));
    if (auto* spinner = button->findChild<Spinner*>(QStringLiteral("decisionSpinner"))) spinner->setRunning(busy);
}

}  // namespace

// --- Rejection reason ----------------------------------------------------------------------------

RejectionReasonDialog::RejectionReasonDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("rejectionReasonDialog"));
    setWindowTitle(QStringLiteral("Justifier le rejet"));
    setModal(true);
    setMinimumWidth(460);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(8);
    auto* title = makeLabel(QStringLiteral("Justifier le rejet"), this, {.title = "h4"});
    layout->addWidget(title);
    auto* label = new QLabel(QStringLiteral("Motif du rejet *"), this);
    label->setProperty("fieldLabel", true);
    layout->addWidget(label);
    _field = new QPlainTextEdit(this);
    _field->setObjectName(QStringLiteral("rejectionReasonField"));
    _field->setPlaceholderText(QStringLiteral("Expliquez pourquoi ce virement est rejeté"));
    const int line = _field->fontMetrics().lineSpacing();
    // The field is kept between three and five text lines high, with 30 pixels added for its
    // surroundings: a line spacing of 16 gives 78 to 110 pixels.
    _field->setMinimumHeight(3 * line + 30);
    _field->setMaximumHeight(5 * line + 30);
    layout->addWidget(_field);
    auto* foot = new QHBoxLayout;
    _validation = new QLabel(this);
    _validation->setObjectName(QStringLiteral("rejectionReasonError"));
    _validation->setProperty("fieldError", true);
    _validation->hide();
    _counter = new QLabel(QStringLiteral("0/%1").arg(kMaxLength), this);
    _counter->setObjectName(QStringLiteral("rejectionReasonCounter"));
    _counter->setProperty("helpText", true);
    foot->addWidget(_validation, 1);
    foot->addWidget(_counter, 0, Qt::AlignRight);
    layout->addLayout(foot);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Annuler"), this);
    cancel->setObjectName(QStringLiteral("rejectionReasonCancel"));
    cancel->setProperty("secondaryButton", true);
    auto* confirm = makeButton(QStringLiteral("Confirmer le rejet"), ButtonKind::primaryMedium,
                               QStringLiteral("rejectionReasonConfirm"), this);
    confirm->setIcon(icon(IconId::blocked, AppTheme::theme.colors.onPrimary, 18));
    confirm->setProperty("transferDecision", QStringLiteral("confirmReject"));
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);

    connect(_field, &QPlainTextEdit::textChanged, this, [this] {
        QString text = _field->toPlainText();
        // Typing or pasting past the limit cuts the end of the text. Signals are blocked while the
        // text is put back, otherwise setPlainText would enter this handler again. It also resets
        // the cursor, which is therefore moved to the end so that typing can go on there.
        if (text.size() > kMaxLength) {
            text.truncate(kMaxLength);
            const QSignalBlocker block(_field);
            _field->setPlainText(text);
            auto cursor = _field->textCursor();
            cursor.movePosition(QTextCursor::End);
            _field->setTextCursor(cursor);
        }
        // Runs after the cut, so the counter never exceeds the limit.
        _counter->setText(QStringLiteral("%1/%2").arg(text.size()).arg(kMaxLength));
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirm, &QPushButton::clicked, this, &RejectionReasonDialog::_confirm);
    _field->setFocus(Qt::OtherFocusReason);
}

void RejectionReasonDialog::_confirm() {
    // The length is tested on the trimmed text, so spaces cannot fill it up: "  abc  " counts as 3
    // and is refused, while " doublon " counts as 7 and is stored as "doublon". A refusal leaves
    // the dialog open with the message showing.
    const QString text = _field->toPlainText().trimmed();
    if (text.size() < 5) {
        _validation->setText(QStringLiteral("Saisissez une justification (5 caractères minimum)."));
        _validation->show();
        return;
    }
    // Stored before accept(), since the waiting page reads reason() once the dialog has finished.
    // Cancelling never comes through here.
    _reason = text;
    accept();
}

// --- Document preview ----------------------------------------------------------------------------

OdvPreviewDialog::OdvPreviewDialog(Kind kind, const QByteArray& bytes, const QString& fileName, QWidget* parent)
    : QDialog(parent, Qt::Popup), _kind(kind) {
    setObjectName(QStringLiteral("odvPreviewDialog"));
    setWindowTitle(fileName);
    resize(900, 700);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    auto* name = makeLabel(fileName, this, {.emphasis = "semibold"});
    name->setObjectName(QStringLiteral("odvPreviewName"));
    layout->addWidget(name);
    QPixmap pixmap;
    // Bytes that do not decode as an image turn the kind into `other`, so the user gets the note
    // and not an empty view. The switch must therefore test _kind and not the parameter.
    if (kind == Kind::image && !pixmap.loadFromData(bytes)) _kind = Kind::other;
    switch (_kind) {
    case Kind::pdf: {
        auto* view = new PdfViewer(this);
        view->setObjectName(QStringLiteral("odvPdfView"));
        view->load(bytes);
        layout->addWidget(view, 1);
        break;
    }
    case Kind::image: layout->addWidget(new ZoomableImageView(pixmap, this), 1); break;
    case Kind::other: {
        auto* note = makeLabel(QStringLiteral("Aperçu disponible uniquement pour les fichiers PDF, JPG et PNG."), this,
                               {.title = "h5", .tone = Tone::muted});
        note->setObjectName(QStringLiteral("odvPreviewNote"));
        note->setAlignment(Qt::AlignCenter);
        layout->addWidget(note, 1);
        break;
    }
    }
}

// --- Page ----------------------------------------------------------------------------------------

VirementDetailPage::VirementDetailPage(Container& container, const RouteParams& params, QWidget* parent)
    : QWidget(parent), _container(container), _stack(new StateView(this)), _loader(this, _stack) {
    setObjectName(QStringLiteral("virementDetailPage"));
    // A missing or unreadable id becomes 0, while the title below still prints the parameter as it
    // came.
    _id = params.intParam(QStringLiteral("id")).value_or(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    auto* header = new QHBoxLayout;
    auto* back = makeIconButton(IconId::back, QStringLiteral("Retour"), QStringLiteral("virementDetailBack"), this);
    auto* title = new QLabel(QStringLiteral("Détail du virement #") + params.textParam(QStringLiteral("id")), this);
    title->setObjectName(QStringLiteral("pageTitle"));
    header->addWidget(back);
    header->addWidget(title);
    header->addStretch();
    layout->addLayout(header);

    _stack->errorPane()->setObjectName(QStringLiteral("virementDetailError"));
    _stack->errorText()->setObjectName(QStringLiteral("virementDetailErrorText"));
    _stack->retryButton()->setObjectName(QStringLiteral("virementDetailRetry"));
    _stack->setErrorDetailTone(Tone::muted);
    _stack->setRetry(QStringLiteral("Réessayer"), [this] { _load(); });

    auto* scroll = new QScrollArea(_stack);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Created without a parent because the scroll area takes ownership of it in setWidget.
    _contentHost = new QWidget;
    _contentHost->setObjectName(QStringLiteral("virementDetailContent"));
    _contentLayout = new QVBoxLayout(_contentHost);
    _contentLayout->setContentsMargins(0, 0, 0, 0);
    _contentLayout->setSpacing(16);
    scroll->setWidget(_contentHost);
    _stack->setContent(scroll);
    layout->addWidget(_stack, 1);

    connect(back, &QToolButton::clicked, this, [this] { _container.read(routerProvider).go(QStringLiteral("/virements")); });
    // A change of abilities rebuilds the page from the record already held, so the decision
    // buttons appear or vanish without a new request.
    _container.state(currentAbilitiesProvider).watch(this, [this] { _buildContent(); });
    // The callback is installed before the first load so that it is in place for the changes this
    // load brings.
    _loader.setOnChanged([this] { _render(); });
    _load();
}

// Compares in upper case without surrounding spaces, so " valide " gives "Validé". A missing,
// empty or unknown status falls through to "En attente".
std::pair<QString, Tone> VirementDetailPage::statutBadge(const Json* statut) {
    const QString s = json::text(statut).value_or(QString()).trimmed().toUpper();
    if (s == QLatin1String("VALIDE") || s == QLatin1String("APPROUVE")) return {QStringLiteral("Validé"), Tone::success};
    if (s == QLatin1String("ANNULE") || s == QLatin1String("REJETE")) return {QStringLiteral("Rejeté"), Tone::danger};
    return {QStringLiteral("En attente"), Tone::warning};
}

// One of the three abilities is enough, and the answer does not distinguish approving from
// rejecting. A record with no Statut counts as undecided. A status outside the two listed gives
// false even though statutBadge shows it as pending: "AUTRE" has the "En attente" pill but no
// buttons.
bool VirementDetailPage::canDecide(const QStringList& abilities, const Json& virement) {
    const bool allowed = abilities.contains(QStringLiteral("*")) || abilities.contains(QStringLiteral("virements:approve")) ||
                         abilities.contains(QStringLiteral("virements:reject"));
    if (!allowed) return false;
    const Json* statut = json::member(virement, "Statut");
    if (!statut) return true;
    const QString s = json::text(virement, "Statut").value_or(QString()).toUpper();
    return s == QLatin1String("EN_ATTENTE") || s == QLatin1String("SOUMIS");
}

QString VirementDetailPage::odvFileName(const Json& virement) {
    QString name = json::text(virement, "FichierOdv").value_or(QStringLiteral("document_odv"));
    // Backslashes are turned into slashes first so that both path styles are cut alike:
    // "odv\2\ordre.pdf" gives "ordre.pdf". Without any slash lastIndexOf returns -1, and mid(0)
    // keeps the whole name.
    name.replace(u'\\', u'/');
    return name.mid(name.lastIndexOf(u'/') + 1);
}

QString VirementDetailPage::_odvFileName() const { return odvFileName(_virement.value_or(Json::object())); }

std::optional<QString> VirementDetailPage::_documentUrl() const {
    // FichierOdv only decides whether there is a document; the address is built from the
    // transfer's id, not from the stored file name.
    const auto fichier = json::text(_virement.value_or(Json::object()), "FichierOdv");
    if (!fichier || fichier->isEmpty()) return std::nullopt;
    // Trailing slashes are removed before the endpoint's path is appended, so a base ending in
    // "/api//" contributes only "/api".
    QString base = _container.read(desktopApiClientProvider).httpClient.baseUrl().toString();
    while (base.endsWith(u'/')) base.chop(1);
    return base + ApiEndpoints::virementOdv(_id);
}

QCoro::Task<> VirementDetailPage::_load() {
    // The fetching lambda captures the id and the client but not the page; only the second one,
    // which receives the fetched record, writes to a member.
    const qint64 id = _id;
    ApiClient& api = _container.read(desktopApiClientProvider);
    // Out of the co_await expression: g++ 12 destroys the lambdas passed there twice.
    auto loading =
        _loader.load([&api, id] { return fetchVirement(api, id); }, [this](Json data) { _virement = std::move(data); });
    co_await loading;
}

QCoro::Task<std::optional<QString>> VirementDetailPage::_promptRejectionReason() {
    // The dialog is a child of the page and is destroyed with it, so the pointer may be null after
    // the wait; that ends like a cancellation, with no reason.
    QPointer dialog = new RejectionReasonDialog(this);
    // The dialog has to survive its own closing so that reason() can still be read; that is why it
    // is released by hand with deleteLater.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog) co_return std::nullopt;
    auto reason = dialog->reason();
    dialog->deleteLater();
    co_return reason;
}

QCoro::Task<> VirementDetailPage::_updateStatut(QString action) {
    // Ignores a second click while a decision is being sent. The flag is raised only after the
    // reason has been given, so a cancelled rejection has nothing to restore.
    if (_updating) co_return;
    // The page can be destroyed during any wait below. `self` is then null, and no member may be
    // touched after a co_await until it has been tested.
    QPointer self(this);
    Container& container = _container;
    std::optional<QString> reason;
    if (action == QLatin1String("reject")) {
        reason = co_await _promptRejectionReason();
        if (!self || !reason) co_return;
    }
    _updating = true;
    // Rebuilds the content with _updating set, which disables both buttons and starts their
    // spinners.
    _render();
    try {
        Json body = Json::object();
        body["action"] = toJson(action);
        if (reason) body["MotifRejet"] = toJson(*reason);
        const QString path = virementPath(_id) + QStringLiteral("/statut");
        co_await container.read(desktopApiClientProvider).httpClient.put(path, body);
        if (!self) co_return;
        // Reloads while _updating is still set, so the buttons stay disabled until the new status
        // has been fetched and the message appears over up-to-date content.
        co_await _load();
        if (!self) co_return;
        if (action == QLatin1String("approve")) {
            showMessage(this, QStringLiteral("Virement approuvé."), MessageStyle{MessageColors::success, 4000});
        } else {
            showMessage(this, QStringLiteral("Virement rejeté."), MessageStyle{MessageColors::error, 4000});
        }
    } catch (...) {
        const auto error = std::current_exception();
        // A request that fails after the page is gone is still reported, only without a page to
        // attach the message to.
        if (!self) {
            showError(nullptr, error);
            co_return;
        }
        showError(this, error);
    }
    if (!self) co_return;
    // Reached after success and failure alike, so the buttons become usable again if the record
    // can still be decided.
    _updating = false;
    _render();
}

QCoro::Task<QByteArray> VirementDetailPage::_loadOdvBytes() {
    const auto url = _documentUrl();
    // A missing document and an empty answer are both thrown, which brings them to the same catch
    // in _viewOdvDocument as a failed request.
    if (!url) throw AppException(QStringLiteral("Aucun document ODV n’est associé."));
    auto response = co_await _container.read(desktopApiClientProvider).httpClient.getBytes(*url);
    if (response.bytes.isEmpty()) throw AppException(QStringLiteral("Le serveur a renvoyé un document vide."));
    co_return response.bytes;
}

QCoro::Task<> VirementDetailPage::_viewOdvDocument() {
    QPointer self(this);
    const QString fileName = _odvFileName();
    // The kind comes from the name alone: "Ordre.PDF" gives "pdf". Without a dot the index is -1
    // and the whole name is taken as the extension, so "document_odv" ends up as `other`. Name and
    // kind are settled before the wait, so a reload meanwhile cannot change them.
    const int dot = fileName.lastIndexOf(u'.');
    const QString extension = fileName.mid(dot + 1).toLower();
    OdvPreviewDialog::Kind kind = OdvPreviewDialog::Kind::other;
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg") || extension == QLatin1String("png")) {
        kind = OdvPreviewDialog::Kind::image;
    } else if (extension == QLatin1String("pdf")) {
        kind = OdvPreviewDialog::Kind::pdf;
    }
    try {
        const QByteArray bytes = co_await _loadOdvBytes();
        if (!self) co_return;
        auto* dialog = new OdvPreviewDialog(kind, bytes, fileName, this);
        // Nothing keeps a pointer to the dialog once it is shown, so it deletes itself when
        // closed.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
    } catch (...) {
        const auto error = std::current_exception();
        if (!self) {
            showError(nullptr, error);
            co_return;
        }
        _showOdvError(error);
    }
}

void VirementDetailPage::_showOdvError(const std::exception_ptr& error) {
    try {
        // Rethrowing is how the type held by the exception_ptr is found. An HTTP failure whose
        // body carries a `message` shows that text; every other case, including a body without
        // one, falls through to the last line, which shows the original error.
        std::rethrow_exception(error);
    } catch (const HttpFailure& failure) {
        if (auto message = json::text(failure.body, "message")) {
            showError(this, std::make_exception_ptr(*message));
            return;
        }
    } catch (...) {
    }
    showError(this, error);
}

QWidget* VirementDetailPage::_infoRow(IconId icon, const QString& label, const QString& value, std::optional<Tone> valueTone) {
    // The row is built without a parent, and the `add` helpers below give it to their card.
    return transferInfoRow(icon, label, value, valueTone, 160);
}

QWidget* VirementDetailPage::_buildStatutBadge() {
    // The member pointer refers to a temporary copy of the record, which lives until the end of
    // this statement. That suffices because statutBadge returns its label and tone by value.
    const auto [label, tone] = statutBadge(json::member(_virement.value_or(Json::object()), "Statut"));
    auto* pill = new StatusPill(label, tone);
    pill->setObjectName(QStringLiteral("virementStatutBadge"));
    return pill;
}

QWidget* VirementDetailPage::_buildCompteCard(const QString& title, IconId icon, const Json* compte, const char* sideKey) {
    if (!compte) {
        // An empty widget stands in for a missing account, so the other card keeps its half of the
        // row and the arrow stays in the middle.
        auto* placeholder = new QWidget;
        placeholder->setObjectName(QStringLiteral("compteCardEmpty"));
        return placeholder;
    }
    auto* frame = new Card(nullptr, QString::fromLatin1(sideKey) + QStringLiteral("CompteCard"));
    auto* layout = frame->column(20, 6);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    head->addWidget(makeIconLabel(icon, AppTheme::theme.colors.primary, 18, frame));
    head->addWidget(makeLabel(title, frame, {.title = "h5", .tone = Tone::accent}), 1);
    layout->addLayout(head);
    layout->addWidget(makeDivider(frame));
    auto add = [&](QWidget* row) {
        row->setParent(frame);
        layout->addWidget(row);
    };
    // An empty holder name is treated like a missing one: the account's label is tried next, then
    // "-" is shown.
    QString titulaire = json::text(*compte, "titulaire").value_or(QString());
    if (titulaire.isEmpty()) titulaire = json::text(*compte, "LibelleCompte").value_or(QString());
    add(_infoRow(IconId::person, QStringLiteral("Titulaire"), titulaire.isEmpty() ? QStringLiteral("-") : titulaire));
    const QString code = json::text(*compte, "CodeCompte").value_or(QString());
    add(_infoRow(IconId::hash, QStringLiteral("Compte"), code.isEmpty() ? QStringLiteral("-") : code));
    const QString produit = json::text(json::value(*compte, "produit"), "NomProduit").value_or(QString());
    if (!produit.isEmpty()) add(_infoRow(IconId::wallet, QStringLiteral("Produit"), produit));
    // The balances recorded with the transaction sit under `soldes_transaction` and then the
    // side's key. Dereferencing _virement relies on _buildContent having checked it before calling
    // here.
    const Json side = json::value(json::value(*_virement, "soldes_transaction"), sideKey);
    if (auto avant = json::number(side, "avant"))
        add(_infoRow(IconId::clock, QStringLiteral("Solde avant"), formatMoney(*avant)));
    // The balance after the transfer takes precedence; the account's current one is shown only
    // when it is absent. With avant 5000 and apres 3000 both rows appear; with neither, a `solde`
    // of -200 gives one "Solde actuel" row in the danger tone.
    if (auto apres = json::number(side, "apres")) {
        add(_infoRow(IconId::payments, QStringLiteral("Solde après virement"), formatMoney(*apres), Tone::success));
    } else if (auto solde = json::number(*compte, "solde")) {
        add(_infoRow(IconId::payments, QStringLiteral("Solde actuel"), formatMoney(*solde),
                     *solde >= 0 ? Tone::success : Tone::danger));
    }
    return frame;
}

void VirementDetailPage::_buildContent() {
    // Both pointers are cleared before the layout is emptied, because the buttons they refer to go
    // with it. They stay null if no record is held or no decision is allowed.
    _reject = nullptr;
    _approve = nullptr;
    clearLayout(_contentLayout);
    if (!_virement) return;
    const Json& v = *_virement;

    // Information card.
    auto* info = new Card(_contentHost, QStringLiteral("virementInfoCard"));
    auto* infoLayout = info->column(24, 6);
    infoLayout->setContentsMargins(24, 20, 24, 20);
    auto* head = new QHBoxLayout;
    auto* heading = makeLabel(QStringLiteral("Informations du virement"), info, {.size = "xl", .emphasis = "bold"});
    head->addWidget(heading);
    head->addStretch();
    head->addWidget(_buildStatutBadge());
    infoLayout->addLayout(head);
    infoLayout->addWidget(makeDivider(info));
    auto add = [&](QWidget* row) {
        row->setParent(info);
        infoLayout->addWidget(row);
    };
    add(_infoRow(IconId::hash, QStringLiteral("Code virement"), json::text(v, "CodeVirement").value_or(QStringLiteral("-"))));
    add(_infoRow(IconId::calendar, QStringLiteral("Date de soumission"), formatDate(json::text(v, "DateSoumis"))));
    add(_infoRow(IconId::payments, QStringLiteral("Montant"), formatMoney(json::number(v, "Montant")), Tone::accent));
    add(_infoRow(IconId::person, QStringLiteral("Soumis par"), json::text(v, "OperateurSoumis").value_or(QStringLiteral("-"))));
    if (auto date = json::text(v, "DateStatut"))
        add(_infoRow(IconId::calendar, QStringLiteral("Date décision"), formatDate(*date)));
    if (auto by = json::text(v, "OperateurStatut")) add(_infoRow(IconId::person, QStringLiteral("Décision par"), *by));
    // A reason made only of spaces adds no row, though the text is displayed untrimmed when there
    // is one.
    if (auto motif = json::text(v, "MotifRejet"); motif && !motif->trimmed().isEmpty())
        add(_infoRow(IconId::edit, QStringLiteral("Motif du rejet"), *motif, Tone::danger));
    const auto porteur = json::text(v, "PorteurOdv");
    const auto fichier = json::text(v, "FichierOdv");
    if (porteur || fichier) {
        infoLayout->addWidget(makeDivider(info));
        if (porteur) add(_infoRow(IconId::idCard, QStringLiteral("Porteur ODV"), *porteur));
        if (fichier) {
            auto* row = new QHBoxLayout;
            auto* fileRow = _infoRow(IconId::document, QStringLiteral("Document ODV"), *fichier);
            fileRow->setParent(info);
            auto* preview = makeButton(QStringLiteral("Aperçu"), ButtonKind::secondary, QStringLiteral("virementOdvPreview"),
                                       info, IconId::eye);
            connect(preview, &QPushButton::clicked, this, [this] { _viewOdvDocument(); });
            row->addWidget(fileRow, 1);
            row->addWidget(preview);
            infoLayout->addLayout(row);
        }
    }
    _contentLayout->addWidget(info);

    // The two accounts.
    auto* accounts = new QHBoxLayout;
    accounts->setSpacing(12);
    // Both account cards have stretch 1 and the arrow has 0, so the cards share the remaining
    // width equally.
    accounts->addWidget(
        _buildCompteCard(QStringLiteral("Compte source"), IconId::arrowUp, json::object(v, "compte_source"), "source"), 1);
    auto* arrow = makeIconLabel(IconId::chevronRight, AppTheme::theme.colors.disabledText, 28, nullptr);
    accounts->addWidget(arrow, 0, Qt::AlignVCenter);
    accounts->addWidget(_buildCompteCard(QStringLiteral("Compte destinataire"), IconId::arrowDown,
                                         json::object(v, "compte_destination"), "destinataire"),
                        1);
    auto* accountsHost = new QWidget(_contentHost);
    // Setting the layout also gives the cards and the arrow, built without a parent, to
    // accountsHost, so they belong to a single widget in the content layout.
    accountsHost->setLayout(accounts);
    _contentLayout->addWidget(accountsHost);

    // Decision buttons.
    if (canDecide(_container.read(currentAbilitiesProvider), v)) {
        auto* decisions = new QWidget(_contentHost);
        decisions->setObjectName(QStringLiteral("virementDecisions"));
        auto* row = new QHBoxLayout(decisions);
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch();
        _reject = decisionButton(QStringLiteral("Rejeter"), false, decisions);
        _reject->setObjectName(QStringLiteral("virementReject"));
        _approve = decisionButton(QStringLiteral("Approuver"), true, decisions);
        _approve->setObjectName(QStringLiteral("virementApprove"));
        row->addWidget(_reject);
        row->addWidget(_approve);
        connect(_reject, &QPushButton::clicked, this, [this] { _updateStatut(QStringLiteral("reject")); });
        connect(_approve, &QPushButton::clicked, this, [this] { _updateStatut(QStringLiteral("approve")); });
        _contentLayout->addWidget(decisions);
    }
    _contentLayout->addStretch();
    // Freshly built buttons have no icon yet; this call gives them either the icon or the running
    // spinner, so it is needed on every rebuild and not only during an update.
    setDecisionBusy(_reject, _updating, false);
    setDecisionBusy(_approve, _updating, true);
}

void VirementDetailPage::_render() { _buildContent(); }

}  // namespace veltra
