#include "ui/pages/transfers/virement_detail_page.h"

#include "models/json_reader.h"
#include "network/api_client.h"
#include "network/api_endpoints.h"
#include "network/http_failure.h"
#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/message_bar.h"
#include "ui/controls/pdf_viewer.h"
#include "ui/controls/spinner.h"
#include "ui/pages/teller/teller_widgets.h"
#include "ui/router/page_registry.h"
#include "ui/theme/app_theme.h"
#include "ui/router/router.h"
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
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace veltra {

VELTRA_REGISTER_PAGE(VirementDetailPage);

namespace {

enum StackIndex { kLoading, kError, kContent };

QString virementPath(qint64 id) { return ApiEndpoints::virements + QLatin1Char('/') + QString::number(id); }

// An image fitted to the view at first, then zoomed with the wheel and panned by dragging.
class ZoomableImageView : public QGraphicsView {
public:
    ZoomableImageView(const QPixmap& pixmap, QWidget* parent) : QGraphicsView(parent) {
        setObjectName(QStringLiteral("odvImageView"));
        setScene(new QGraphicsScene(this));
        _item = scene()->addPixmap(pixmap);
        setDragMode(QGraphicsView::ScrollHandDrag);
        setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
        setRenderHint(QPainter::SmoothPixmapTransform);
    }

protected:
    void showEvent(QShowEvent* event) override {
        QGraphicsView::showEvent(event);
        if (!_fitted) {
            _fitted = true;
            fitInView(_item, Qt::KeepAspectRatio);
        }
    }
    void wheelEvent(QWheelEvent* event) override {
        const double factor = event->angleDelta().y() > 0 ? 1.2 : 1 / 1.2;
        scale(factor, factor);
        event->accept();
    }

private:
    QGraphicsPixmapItem* _item;
    bool _fitted = false;
};

QPushButton* decisionButton(const QString& text, const QString& glyph, bool filled, const QColor& color, QWidget* parent) {
    auto* button = new QPushButton(teller::glyphIcon(glyph, filled ? Qt::white : color), text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(filled ? QStringLiteral("QPushButton { background: %1; color: white; font-size: 11pt; padding: 10px 18px; }"
                                                  "QPushButton:disabled { background: #A5D6A7; }")
                                       .arg(cssColor(color))
                                 : QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %1;"
                                                  " font-size: 11pt; padding: 9px 18px; }"
                                                  "QPushButton:disabled { color: #EF9A9A; border-color: #EF9A9A; }")
                                       .arg(cssColor(color)));
    auto* spinner = new Spinner(button, 16, filled ? Qt::white : color);
    spinner->setObjectName(QStringLiteral("decisionSpinner"));
    spinner->move(14, 12);
    spinner->setRunning(false);
    return button;
}

void setDecisionBusy(QPushButton* button, bool busy, const QString& glyph, bool filled, const QColor& color) {
    if (!button) return;
    button->setEnabled(!busy);
    button->setIcon(busy ? QIcon() : teller::glyphIcon(glyph, filled ? Qt::white : color));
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
    auto* title = new QLabel(QStringLiteral("Justifier le rejet"), this);
    title->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    layout->addWidget(title);
    auto* label = new QLabel(QStringLiteral("Motif du rejet *"), this);
    label->setProperty("fieldLabel", true);
    layout->addWidget(label);
    _field = new QPlainTextEdit(this);
    _field->setObjectName(QStringLiteral("rejectionReasonField"));
    _field->setPlaceholderText(QStringLiteral("Expliquez pourquoi ce virement est rejeté"));
    const int line = _field->fontMetrics().lineSpacing();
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
    auto* confirm = new QPushButton(teller::glyphIcon(QStringLiteral("⊘"), Qt::white), QStringLiteral("Confirmer le rejet"), this);
    confirm->setObjectName(QStringLiteral("rejectionReasonConfirm"));
    confirm->setStyleSheet(QStringLiteral("QPushButton { background: #D32F2F; font-size: 11pt; padding: 10px 18px; }"));
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);

    connect(_field, &QPlainTextEdit::textChanged, this, [this] {
        QString text = _field->toPlainText();
        if (text.size() > kMaxLength) {
            text.truncate(kMaxLength);
            const QSignalBlocker block(_field);
            _field->setPlainText(text);
            auto cursor = _field->textCursor();
            cursor.movePosition(QTextCursor::End);
            _field->setTextCursor(cursor);
        }
        _counter->setText(QStringLiteral("%1/%2").arg(text.size()).arg(kMaxLength));
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirm, &QPushButton::clicked, this, &RejectionReasonDialog::_confirm);
    _field->setFocus(Qt::OtherFocusReason);
}

void RejectionReasonDialog::_confirm() {
    const QString text = _field->toPlainText().trimmed();
    if (text.size() < 5) {
        _validation->setText(QStringLiteral("Saisissez une justification (5 caractères minimum)."));
        _validation->show();
        return;
    }
    _reason = text;
    accept();
}

// --- Document preview ----------------------------------------------------------------------------

OdvPreviewDialog::OdvPreviewDialog(Kind kind, const QByteArray& bytes, const QString& fileName, QWidget* parent)
    : QDialog(parent, Qt::Popup), _kind(kind) {
    setObjectName(QStringLiteral("odvPreviewDialog"));
    setWindowTitle(fileName);
    resize(900, 700);
    setStyleSheet(QStringLiteral("QDialog#odvPreviewDialog { background: white; border: 1px solid #CBD5E1; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    auto* name = new QLabel(fileName, this);
    name->setObjectName(QStringLiteral("odvPreviewName"));
    name->setStyleSheet(QStringLiteral("font-weight: 600;"));
    layout->addWidget(name);
    QPixmap pixmap;
    if (kind == Kind::image && !pixmap.loadFromData(bytes)) _kind = Kind::other;
    switch (_kind) {
    case Kind::pdf: {
        auto* view = new PdfViewer(this);
        view->setObjectName(QStringLiteral("odvPdfView"));
        view->load(bytes);
        layout->addWidget(view, 1);
        break;
    }
    case Kind::image:
        layout->addWidget(new ZoomableImageView(pixmap, this), 1);
        break;
    case Kind::other: {
        auto* note = new QLabel(QStringLiteral("Aperçu disponible uniquement pour les fichiers PDF, JPG et PNG."), this);
        note->setObjectName(QStringLiteral("odvPreviewNote"));
        note->setAlignment(Qt::AlignCenter);
        note->setStyleSheet(QStringLiteral("color: #64748B; font-size: 12pt;"));
        layout->addWidget(note, 1);
        break;
    }
    }
}

// --- Page ----------------------------------------------------------------------------------------

VirementDetailPage::VirementDetailPage(Container& container, const RouteParams& params, QWidget* parent)
    : QWidget(parent), _container(container) {
    setObjectName(QStringLiteral("virementDetailPage"));
    _id = params.intParam(QStringLiteral("id")).value_or(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    auto* header = new QHBoxLayout;
    auto* back = teller::iconButton(QStringLiteral("←"), QStringLiteral("Retour"), QStringLiteral("virementDetailBack"), this);
    auto* title = new QLabel(QStringLiteral("Détail du virement #") + params.textParam(QStringLiteral("id")), this);
    title->setObjectName(QStringLiteral("pageTitle"));
    header->addWidget(back);
    header->addWidget(title);
    header->addStretch();
    layout->addLayout(header);

    _stack = new QStackedWidget(this);
    auto* loading = new QWidget(_stack);
    auto* loadingLayout = new QVBoxLayout(loading);
    _spinner = new Spinner(loading, 32, teller::kAccent);
    loadingLayout->addWidget(_spinner, 0, Qt::AlignCenter);
    _stack->addWidget(loading);

    auto* error = new QWidget(_stack);
    error->setObjectName(QStringLiteral("virementDetailError"));
    auto* errorLayout = new QVBoxLayout(error);
    errorLayout->setAlignment(Qt::AlignCenter);
    auto* errorIcon = new QLabel(QStringLiteral("⚠"), error);
    errorIcon->setAlignment(Qt::AlignCenter);
    errorIcon->setStyleSheet(QStringLiteral("color: #E53935; font-size: 30pt;"));
    _errorText = new QLabel(error);
    _errorText->setObjectName(QStringLiteral("virementDetailErrorText"));
    _errorText->setAlignment(Qt::AlignCenter);
    _errorText->setWordWrap(true);
    _errorText->setStyleSheet(QStringLiteral("color: #64748B;"));
    auto* retry = new QPushButton(teller::glyphIcon(QStringLiteral("⟳"), Qt::white), QStringLiteral("Réessayer"), error);
    retry->setObjectName(QStringLiteral("virementDetailRetry"));
    retry->setStyleSheet(QStringLiteral("QPushButton { font-size: 11pt; padding: 10px 18px; }"));
    errorLayout->addWidget(errorIcon);
    errorLayout->addWidget(_errorText);
    errorLayout->addWidget(retry, 0, Qt::AlignCenter);
    _stack->addWidget(error);

    auto* scroll = new QScrollArea(_stack);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    _contentHost = new QWidget;
    _contentHost->setObjectName(QStringLiteral("virementDetailContent"));
    _contentLayout = new QVBoxLayout(_contentHost);
    _contentLayout->setContentsMargins(0, 0, 0, 0);
    _contentLayout->setSpacing(16);
    scroll->setWidget(_contentHost);
    _stack->addWidget(scroll);
    layout->addWidget(_stack, 1);

    connect(back, &QToolButton::clicked, this, [this] { _container.read(routerProvider).go(QStringLiteral("/virements")); });
    connect(retry, &QPushButton::clicked, this, [this] { _load(); });
    _container.state(currentAbilitiesProvider).watch(this, [this] { _buildContent(); });
    _render();
    _load();
}

std::pair<QString, QColor> VirementDetailPage::statutBadge(const Json* statut) {
    const QString s = (statut && statut->is_string() ? toQString(*statut) : QString()).trimmed().toUpper();
    if (s == QLatin1String("VALIDE") || s == QLatin1String("APPROUVE")) return {QStringLiteral("Validé"), teller::kGreen};
    if (s == QLatin1String("ANNULE") || s == QLatin1String("REJETE")) return {QStringLiteral("Rejeté"), teller::kRed};
    return {QStringLiteral("En attente"), teller::kOrange};
}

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
    name.replace(u'\\', u'/');
    return name.mid(name.lastIndexOf(u'/') + 1);
}

QString VirementDetailPage::_odvFileName() const { return odvFileName(_virement.value_or(Json::object())); }

std::optional<QString> VirementDetailPage::_documentUrl() const {
    const auto fichier = json::text(_virement.value_or(Json::object()), "FichierOdv");
    if (!fichier || fichier->isEmpty()) return std::nullopt;
    QString base = _container.read(desktopApiClientProvider).httpClient.baseUrl().toString();
    while (base.endsWith(u'/')) base.chop(1);
    return base + ApiEndpoints::virementOdv(_id);
}

QCoro::Task<> VirementDetailPage::_load() {
    QPointer self(this);
    Container& container = _container;
    const int seq = ++_loadSeq;
    _loading = true;
    _error.reset();
    _render();
    try {
        auto response = co_await container.read(desktopApiClientProvider).httpClient.get(virementPath(_id));
        if (!self || seq != _loadSeq) co_return;
        const Json* data = json::member(response.data, "data");
        if (!data || !data->is_object()) throwTypeError("data", "object");
        _virement = *data;
        _loading = false;
        _render();
    } catch (...) {
        const auto error = std::current_exception();
        if (!self) {
            showError(nullptr, error);
            co_return;
        }
        if (seq != _loadSeq) co_return;
        _error = errorText(error);
        _loading = false;
        _render();
        showError(this, error);
    }
}

QCoro::Task<std::optional<QString>> VirementDetailPage::_promptRejectionReason() {
    QPointer dialog = new RejectionReasonDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->open();
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog) co_return std::nullopt;
    auto reason = dialog->reason();
    dialog->deleteLater();
    co_return reason;
}

QCoro::Task<> VirementDetailPage::_updateStatut(QString action) {
    if (_updating) co_return;
    QPointer self(this);
    Container& container = _container;
    std::optional<QString> reason;
    if (action == QLatin1String("reject")) {
        reason = co_await _promptRejectionReason();
        if (!self || !reason) co_return;
    }
    _updating = true;
    _render();
    try {
        Json body = Json::object();
        body["action"] = toJson(action);
        if (reason) body["MotifRejet"] = toJson(*reason);
        co_await container.read(desktopApiClientProvider).httpClient.put(virementPath(_id) + QStringLiteral("/statut"), body);
        if (!self) co_return;
        co_await _load();
        if (!self) co_return;
        if (action == QLatin1String("approve")) {
            showMessage(this, QStringLiteral("Virement approuvé."), MessageStyle{MessageColors::success, 4000});
        } else {
            showMessage(this, QStringLiteral("Virement rejeté."), MessageStyle{MessageColors::error, 4000});
        }
    } catch (...) {
        const auto error = std::current_exception();
        if (!self) {
            showError(nullptr, error);
            co_return;
        }
        showError(this, error);
    }
    if (!self) co_return;
    _updating = false;
    _render();
}

QCoro::Task<QByteArray> VirementDetailPage::_loadOdvBytes() {
    const auto url = _documentUrl();
    if (!url) throw AppException(QStringLiteral("Aucun document ODV n’est associé."));
    auto response = co_await _container.read(desktopApiClientProvider).httpClient.getBytes(*url);
    if (response.bytes.isEmpty()) throw AppException(QStringLiteral("Le serveur a renvoyé un document vide."));
    co_return response.bytes;
}

QCoro::Task<> VirementDetailPage::_viewOdvDocument() {
    QPointer self(this);
    const QString fileName = _odvFileName();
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
        std::rethrow_exception(error);
    } catch (const HttpFailure& failure) {
        if (!failure.rawBody.isEmpty()) {
            try {
                const Json body = Json::parse(QString::fromUtf8(failure.rawBody).toStdString());
                if (const Json* message = json::member(body, "message"); message && message->is_string()) {
                    showError(this, std::make_exception_ptr(toQString(*message)));
                    return;
                }
            } catch (const Json::exception&) {
            }
        }
    } catch (...) {
    }
    showError(this, error);
}

QWidget* VirementDetailPage::_infoRow(const QString& icon, const QString& label, const QString& value,
                                      const std::optional<QColor>& valueColor) {
    return teller::infoRow(icon, label, value, valueColor, nullptr, 160);
}

QWidget* VirementDetailPage::_buildStatutBadge() {
    const auto [label, color] = statutBadge(json::member(_virement.value_or(Json::object()), "Statut"));
    auto* pill = teller::statusPill(label, color, nullptr);
    pill->setObjectName(QStringLiteral("virementStatutBadge"));
    return pill;
}

QWidget* VirementDetailPage::_buildCompteCard(const QString& title, const QString& icon, const Json* compte,
                                              const char* sideKey) {
    if (!compte || !compte->is_object()) {
        auto* placeholder = new QWidget;
        placeholder->setObjectName(QStringLiteral("compteCardEmpty"));
        return placeholder;
    }
    auto* frame = teller::card(nullptr, QString::fromLatin1(sideKey) + QStringLiteral("CompteCard"));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(6);
    auto* heading = new QLabel(icon + QStringLiteral("  ") + title, frame);
    heading->setStyleSheet(QStringLiteral("font-size: 12pt; font-weight: bold; color: #14C507; border: none;"));
    layout->addWidget(heading);
    layout->addWidget(teller::divider(frame));
    auto add = [&](QWidget* row) {
        row->setParent(frame);
        row->setStyleSheet(QStringLiteral("border: none;"));
        layout->addWidget(row);
    };
    QString titulaire = json::text(*compte, "titulaire").value_or(QString());
    if (titulaire.isEmpty()) titulaire = json::text(*compte, "LibelleCompte").value_or(QString());
    add(_infoRow(QStringLiteral("☺"), QStringLiteral("Titulaire"), titulaire.isEmpty() ? QStringLiteral("-") : titulaire));
    const QString code = json::text(*compte, "CodeCompte").value_or(QString());
    add(_infoRow(QStringLiteral("#"), QStringLiteral("Compte"), code.isEmpty() ? QStringLiteral("-") : code));
    const QString produit = json::text(json::value(*compte, "produit"), "NomProduit").value_or(QString());
    if (!produit.isEmpty()) add(_infoRow(QStringLiteral("▣"), QStringLiteral("Produit"), produit));
    const Json side = json::value(json::value(*_virement, "soldes_transaction"), sideKey);
    if (auto avant = json::number(side, "avant"))
        add(_infoRow(QStringLiteral("◷"), QStringLiteral("Solde avant"), formatMoney(*avant)));
    if (auto apres = json::number(side, "apres")) {
        add(_infoRow(QStringLiteral("₣"), QStringLiteral("Solde après virement"), formatMoney(*apres), teller::kGreen));
    } else if (auto solde = json::number(*compte, "solde")) {
        add(_infoRow(QStringLiteral("₣"), QStringLiteral("Solde actuel"), formatMoney(*solde),
                     *solde >= 0 ? teller::kGreen : teller::kRed));
    }
    return frame;
}

void VirementDetailPage::_buildContent() {
    _reject = nullptr;
    _approve = nullptr;
    teller::clearLayout(_contentLayout);
    if (!_virement) return;
    const Json& v = *_virement;

    // Information card.
    auto* info = teller::card(_contentHost, QStringLiteral("virementInfoCard"));
    auto* infoLayout = new QVBoxLayout(info);
    infoLayout->setContentsMargins(24, 20, 24, 20);
    infoLayout->setSpacing(6);
    auto* head = new QHBoxLayout;
    auto* heading = new QLabel(QStringLiteral("Informations du virement"), info);
    heading->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold; border: none;"));
    head->addWidget(heading);
    head->addStretch();
    head->addWidget(_buildStatutBadge());
    infoLayout->addLayout(head);
    infoLayout->addWidget(teller::divider(info));
    auto add = [&](QWidget* row) {
        row->setParent(info);
        row->setStyleSheet(QStringLiteral("border: none;"));
        infoLayout->addWidget(row);
    };
    add(_infoRow(QStringLiteral("#"), QStringLiteral("Code virement"),
                 json::text(v, "CodeVirement").value_or(QStringLiteral("-"))));
    add(_infoRow(QStringLiteral("◷"), QStringLiteral("Date de soumission"), formatDate(json::text(v, "DateSoumis"))));
    add(_infoRow(QStringLiteral("₣"), QStringLiteral("Montant"), formatMoney(json::number(v, "Montant")), teller::kAccent));
    add(_infoRow(QStringLiteral("☺"), QStringLiteral("Soumis par"),
                 json::text(v, "OperateurSoumis").value_or(QStringLiteral("-"))));
    if (auto date = json::text(v, "DateStatut"))
        add(_infoRow(QStringLiteral("◷"), QStringLiteral("Date décision"), formatDate(*date)));
    if (auto by = json::text(v, "OperateurStatut"))
        add(_infoRow(QStringLiteral("☺"), QStringLiteral("Décision par"), *by));
    if (auto motif = json::text(v, "MotifRejet"); motif && !motif->trimmed().isEmpty())
        add(_infoRow(QStringLiteral("✎"), QStringLiteral("Motif du rejet"), *motif, teller::kRed));
    const auto porteur = json::text(v, "PorteurOdv");
    const auto fichier = json::text(v, "FichierOdv");
    if (porteur || fichier) {
        infoLayout->addWidget(teller::divider(info));
        if (porteur) add(_infoRow(QStringLiteral("☰"), QStringLiteral("Porteur ODV"), *porteur));
        if (fichier) {
            auto* row = new QHBoxLayout;
            auto* fileRow = _infoRow(QStringLiteral("▤"), QStringLiteral("Document ODV"), *fichier);
            fileRow->setParent(info);
            fileRow->setStyleSheet(QStringLiteral("border: none;"));
            auto* preview = new QPushButton(teller::glyphIcon(QStringLiteral("◉"), QColor(0x1A, 0x1C, 0x1E), 16),
                                            QStringLiteral("Aperçu"), info);
            preview->setObjectName(QStringLiteral("virementOdvPreview"));
            preview->setProperty("secondaryButton", true);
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
    accounts->addWidget(_buildCompteCard(QStringLiteral("Compte source"), QStringLiteral("↗"), json::member(v, "compte_source"),
                                         "source"),
                        1);
    auto* arrow = new QLabel(QStringLiteral("→"));
    arrow->setStyleSheet(QStringLiteral("color: #94A3B8; font-size: 20pt;"));
    accounts->addWidget(arrow, 0, Qt::AlignVCenter);
    accounts->addWidget(_buildCompteCard(QStringLiteral("Compte destinataire"), QStringLiteral("↘"),
                                         json::member(v, "compte_destination"), "destinataire"),
                        1);
    auto* accountsHost = new QWidget(_contentHost);
    accountsHost->setLayout(accounts);
    _contentLayout->addWidget(accountsHost);

    // Decision buttons.
    if (canDecide(_container.read(currentAbilitiesProvider), v)) {
        auto* decisions = new QWidget(_contentHost);
        decisions->setObjectName(QStringLiteral("virementDecisions"));
        auto* row = new QHBoxLayout(decisions);
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch();
        _reject = decisionButton(QStringLiteral("Rejeter"), QStringLiteral("✕"), false, teller::kRed, decisions);
        _reject->setObjectName(QStringLiteral("virementReject"));
        _approve = decisionButton(QStringLiteral("Approuver"), QStringLiteral("✓"), true, teller::kGreen, decisions);
        _approve->setObjectName(QStringLiteral("virementApprove"));
        row->addWidget(_reject);
        row->addWidget(_approve);
        connect(_reject, &QPushButton::clicked, this, [this] { _updateStatut(QStringLiteral("reject")); });
        connect(_approve, &QPushButton::clicked, this, [this] { _updateStatut(QStringLiteral("approve")); });
        _contentLayout->addWidget(decisions);
    }
    _contentLayout->addStretch();
    setDecisionBusy(_reject, _updating, QStringLiteral("✕"), false, teller::kRed);
    setDecisionBusy(_approve, _updating, QStringLiteral("✓"), true, teller::kGreen);
}

void VirementDetailPage::_render() {
    _spinner->setRunning(_loading);
    if (_loading) {
        _stack->setCurrentIndex(kLoading);
    } else if (_error) {
        _errorText->setText(*_error);
        _stack->setCurrentIndex(kError);
    } else {
        _stack->setCurrentIndex(kContent);
    }
    _buildContent();
}

}  // namespace veltra
