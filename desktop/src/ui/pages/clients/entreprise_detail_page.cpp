#include "ui/pages/clients/entreprise_detail_page.h"

#include "network/api_endpoints.h"
#include "providers/desktop_providers.h"
#include "ui/controls/copyable_text.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/spinner.h"
#include "ui/pages/clients/client_pages_common.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "utils/formatters.h"

#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace veltra {

VELTRA_REGISTER_PAGE(EntrepriseDetailPage);

using namespace clientui;

namespace {

// A line of a card that reacts to a click when given an action.
class ClickableLine : public QFrame {
public:
    ClickableLine(std::function<void()> onClick, QWidget* parent) : QFrame(parent), _onClick(std::move(onClick)) {
        if (_onClick) setCursor(Qt::PointingHandCursor);
        setStyleSheet(QStringLiteral("QFrame { border: none; border-bottom: 1px solid #EDF2F7; }"
                                     "QLabel { border: none; }"));
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QFrame::mouseReleaseEvent(event);
        if (_onClick && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) _onClick();
    }

private:
    std::function<void()> _onClick;
};

QLabel* iconLabel(Glyph glyph, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(glyphIcon(glyph, QColor(0x0B, 0x6B, 0x04), 22).pixmap(22, 22));
    return label;
}

QLabel* plainLabel(const QString& text, const QString& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    if (!style.isEmpty()) label->setStyleSheet(style);
    return label;
}

}  // namespace

QString EntrepriseDetailPage::_documentLabel(const Json& type) {
    const QString t = type.is_string() ? toQString(type) : QString();
    if (t == QStringLiteral("bail")) return QStringLiteral("Contrat de bail");
    if (t == QStringLiteral("mandataire")) return QStringLiteral("Photo de mandataire");
    if (t == QStringLiteral("dfe")) return QStringLiteral("DFE");
    if (t == QStringLiteral("facture")) return QStringLiteral("Facture CIE ou SODECI");
    return QStringLiteral("Document");
}

QString EntrepriseDetailPage::_encodeComponent(const QString& name) {
    return QString::fromLatin1(QUrl::toPercentEncoding(name, QByteArrayLiteral("!~*'()")));
}

EntrepriseDetailPage::EntrepriseDetailPage(Container& container, const RouteParams& params, QWidget* parent)
    : QWidget(parent), _container(container), _id(params.intParam(QStringLiteral("id")).value_or(0)) {
    setObjectName(QStringLiteral("EntrepriseDetailPage"));
    _stack = makeDetailStack(this);

    auto* missing = new QLabel(QStringLiteral("Entreprise introuvable."), _stack);
    missing->setObjectName(QStringLiteral("notFoundText"));
    missing->setAlignment(Qt::AlignCenter);
    missing->setStyleSheet(QStringLiteral("color: #64748B; font-size: 13pt;"));
    _stack->addWidget(missing);

    addScrollContent(_stack, _content, _contentLayout);

    _render();
    // Started from the event loop, once the page is placed, so that an immediate failure is still shown.
    QTimer::singleShot(0, this, [this] { _load(); });
}

EntrepriseDetailPage::~EntrepriseDetailPage() = default;

QCoro::Task<> EntrepriseDetailPage::_load() {
    QPointer self(this);
    _isLoading = true;
    _render();
    HttpClient& http = _container.read(desktopApiClientProvider).httpClient;
    try {
        HttpResponse response = co_await http.get(ApiEndpoints::entreprise(_id));
        if (!response.data.is_object()) throwTypeError("", "object");
        std::optional<Json> entreprise;
        if (const Json* data = member(response.data, "data")) entreprise = *data;

        QList<Json> comptes;
        try {
            const QString raison = entreprise ? memberText(*entreprise, "RaisonSoc") : QString();
            QueryParams query;
            query.emplace_back(QString::fromLatin1("search"), raison);
            HttpResponse answer = co_await http.get(ApiEndpoints::comptes, std::move(query));
            if (const Json* data = member(answer.data, "data"); data && data->is_array()) {
                for (const Json& e : *data) comptes.push_back(e);
            }
        } catch (...) {
        }
        QList<Json> documents;
        try {
            HttpResponse answer = co_await http.get(ApiEndpoints::entreprise(_id) + QStringLiteral("/documents"));
            if (const Json* data = member(answer.data, "data"); data && data->is_array()) {
                for (const Json& e : *data) documents.push_back(e);
            }
        } catch (...) {
        }
        if (!self) co_return;
        _entreprise = std::move(entreprise);
        _comptes = std::move(comptes);
        _documents = std::move(documents);
        _contentDirty = true;
        _isLoading = false;
        _render();
    } catch (...) {
        const auto error = std::current_exception();
        qDebug().noquote() << "ERROR: " + errorLogText(error);
        if (!self) co_return;
        showError(this, error);
        _isLoading = false;
        _render();
    }
}

QCoro::Task<> EntrepriseDetailPage::_downloadDocument(Json document) {
    const QString name = memberText(document, "name");
    if (name.isEmpty() || _downloading.contains(name)) co_return;
    QPointer self(this);
    _downloading.insert(name);
    _render();
    try {
        // "." and ".." would be read as dot segments and reach another path.
        if (name == QStringLiteral(".") || name == QStringLiteral(".."))
            throw QStringLiteral("Nom de document invalide.");
        HttpResponse response = co_await _container.read(desktopApiClientProvider)
                                    .httpClient.getBytes(ApiEndpoints::entreprise(_id) + QStringLiteral("/documents/") +
                                                         _encodeComponent(name));
        if (response.bytes.isEmpty()) throw QStringLiteral("Le fichier téléchargé est vide.");
        if (!self) co_return;
        saveDownload(_container, this, QStringLiteral("Télécharger le document de l’entreprise"), name,
                     response.bytes, QStringLiteral("Document téléchargé."));
    } catch (...) {
        if (self) showError(this, std::current_exception());
    }
    if (!self) co_return;
    _downloading.remove(name);
    _render();
}

void EntrepriseDetailPage::_go(const QString& path) { _container.read(routerProvider).go(path); }

void EntrepriseDetailPage::_render() {
    if (_isLoading) {
        _stack->setCurrentIndex(0);
        return;
    }
    if (!_entreprise) {
        _stack->setCurrentIndex(1);
        return;
    }
    _stack->setCurrentIndex(2);
    if (_contentDirty) {
        _contentDirty = false;
        _renderContent();
    }
    _renderStates();
}

void EntrepriseDetailPage::_renderStates() {
    for (const DownloadButton& d : _downloadButtons) {
        const bool busy = _downloading.contains(d.name);
        d.button->setEnabled(!busy);
        d.button->setIcon(busy ? QIcon() : glyphIcon(Glyph::download));
        d.spinner->setRunning(busy);
    }
}

void EntrepriseDetailPage::_renderContent() {
    while (QLayoutItem* item = _contentLayout->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    _downloadButtons.clear();
    const Json& e = *_entreprise;

    auto* header = new QWidget(_content);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    auto* back = iconButton(Glyph::back, QString(), QStringLiteral("backButton"), header);
    connect(back, &QToolButton::clicked, this, [this] { _go(QStringLiteral("/entreprises")); });
    headerRow->addWidget(back);
    const Json* raison = member(e, "RaisonSoc");
    auto* title = plainLabel(raison ? jsonText(raison) : QStringLiteral("Entreprise"), QString(), header);
    title->setObjectName(QStringLiteral("pageTitle"));
    headerRow->addWidget(title);
    headerRow->addStretch();
    auto* refresh = iconButton(Glyph::refresh, QString(), QStringLiteral("refreshButton"), header);
    connect(refresh, &QToolButton::clicked, this, [this] { _load(); });
    headerRow->addWidget(refresh);
    _contentLayout->addWidget(header);

    auto card = [this](const QString& name, const QString& title) {
        auto* c = makeCard(_content);
        c->setObjectName(name);
        auto* l = new QVBoxLayout(c);
        l->setContentsMargins(24, 20, 24, 20);
        l->setSpacing(8);
        auto* t = cardTitle(title, c);
        t->setObjectName(name + QStringLiteral("Title"));
        l->addWidget(t);
        _contentLayout->addWidget(c);
        return std::make_pair(c, l);
    };
    auto emptyLine = [](const QString& text, QWidget* parent) {
        auto* label = plainLabel(text, QStringLiteral("color: #64748B; border: none;"), parent);
        label->setObjectName(QStringLiteral("emptyText"));
        return label;
    };

    // Informations generales
    {
        auto [c, l] = card(QStringLiteral("infoCard"), QStringLiteral("Informations generales"));
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(24);
        const Json* forme = member(e, "forme_juridique");
        const QList<std::pair<QString, QString>> rows{
            {QStringLiteral("Code"), memberText(e, "CodeEntreprise")},
            {QStringLiteral("Raison Sociale"), memberText(e, "RaisonSoc")},
            {QStringLiteral("Forme Juridique"), forme ? memberText(*forme, "LibelleFormeJuridique") : QString()},
            {QStringLiteral("RCCM"), memberText(e, "RCCM")},
            {QStringLiteral("Type Activite"), memberText(e, "TypeActivite")},
        };
        for (int i = 0; i < rows.size(); ++i) {
            grid->addWidget(plainLabel(rows[i].first, QStringLiteral("color: #757575; border: none;"), c), i, 0);
            auto* value = plainLabel(rows[i].second, QStringLiteral("font-weight: 600; border: none;"), c);
            value->setObjectName(QStringLiteral("info_%1").arg(i + 1));
            grid->addWidget(value, i, 1);
        }
        grid->setColumnStretch(1, 1);
        l->addLayout(grid);
    }

    // Representants
    {
        QList<Json> representants;
        if (const Json* list = member(e, "representants"); list && list->is_array()) {
            for (const Json& r : *list) representants.push_back(r);
        }
        auto [c, l] = card(QStringLiteral("representantsCard"),
                           QStringLiteral("Representants (%1)").arg(representants.size()));
        if (representants.isEmpty()) l->addWidget(emptyLine(QStringLiteral("Aucun representant enregistre."), c));
        for (int i = 0; i < representants.size(); ++i) {
            const Json& r = representants[i];
            const Json* client = member(r, "client");
            std::function<void()> onClick;
            if (client) {
                const QString code = memberText(*client, "CodeClient");
                onClick = [this, code] { _go(QStringLiteral("/clients/") + QString::fromLatin1(QUrl::toPercentEncoding(code))); };
            }
            auto* line = new ClickableLine(onClick, c);
            line->setObjectName(QStringLiteral("representant_%1").arg(i));
            auto* row = new QHBoxLayout(line);
            row->addWidget(iconLabel(Glyph::person, line));
            auto* texts = new QVBoxLayout;
            const QString nom = client ? memberText(*client, "Nom") : QString();
            const QString prenoms = client ? memberText(*client, "Prenoms") : QString();
            auto* name = plainLabel(nom + QLatin1Char(' ') + prenoms, QStringLiteral("font-weight: 600;"), line);
            name->setObjectName(QStringLiteral("representantName"));
            texts->addWidget(name);
            QString role = memberText(r, "TypeOperateur");
            if (!member(r, "TypeOperateur")) role = memberText(r, "TypeRepresentant");
            auto* roleLabel = plainLabel(role, QStringLiteral("color: #757575;"), line);
            roleLabel->setObjectName(QStringLiteral("representantRole"));
            texts->addWidget(roleLabel);
            row->addLayout(texts, 1);
            row->addWidget(plainLabel(client ? memberText(*client, "Contact1") : QString(), QString(), line));
            l->addWidget(line);
        }
    }

    // Documents
    {
        auto [c, l] = card(QStringLiteral("documentsCard"), QStringLiteral("Documents (%1)").arg(_documents.size()));
        if (_documents.isEmpty()) l->addWidget(emptyLine(QStringLiteral("Aucun document enregistré."), c));
        for (int i = 0; i < _documents.size(); ++i) {
            const Json& d = _documents[i];
            const Json type = member(d, "type") ? *member(d, "type") : Json();
            auto* line = new ClickableLine({}, c);
            auto* row = new QHBoxLayout(line);
            row->addWidget(iconLabel(type == Json("mandataire") ? Glyph::person : Glyph::page, line));
            auto* texts = new QVBoxLayout;
            texts->addWidget(plainLabel(_documentLabel(type), QStringLiteral("font-weight: 600;"), line));
            const QString name = memberText(d, "name");
            texts->addWidget(plainLabel(name, QStringLiteral("color: #757575;"), line));
            row->addLayout(texts, 1);
            auto* download = iconButton(Glyph::download, QStringLiteral("Télécharger"), QStringLiteral("download_%1").arg(i), line);
            auto* busySpinner = new Spinner(download, 16, QColor(0x14, 0xC5, 0x07));
            busySpinner->move(6, 4);
            busySpinner->setRunning(false);
            _downloadButtons.push_back({name, download, busySpinner});
            connect(download, &QToolButton::clicked, this, [this, d] { _downloadDocument(d); });
            row->addWidget(download);
            l->addWidget(line);
        }
    }

    // Comptes
    {
        auto [c, l] = card(QStringLiteral("comptesCard"), QStringLiteral("Comptes (%1)").arg(_comptes.size()));
        if (_comptes.isEmpty()) l->addWidget(emptyLine(QStringLiteral("Aucun compte associe."), c));
        for (int i = 0; i < _comptes.size(); ++i) {
            const Json& k = _comptes[i];
            const QString code = memberText(k, "CodeCompte");
            auto* line = new ClickableLine(
                [this, code] { _go(QStringLiteral("/comptes/") + QString::fromLatin1(QUrl::toPercentEncoding(code))); }, c);
            line->setObjectName(QStringLiteral("compte_%1").arg(i));
            auto* row = new QHBoxLayout(line);
            row->addWidget(iconLabel(Glyph::wallet, line));
            auto* texts = new QVBoxLayout;
            texts->addWidget(new CopyableText(code, QStringLiteral("font-weight: 600;"), line));
            const Json* produit = member(k, "produit");
            texts->addWidget(plainLabel(produit ? memberText(*produit, "NomProduit") : QString(),
                                        QStringLiteral("color: #757575;"), line));
            row->addLayout(texts, 1);
            auto* balance = plainLabel(formatMoney(parseJsonDouble(member(k, "solde"))), QStringLiteral("font-weight: bold;"), line);
            balance->setObjectName(QStringLiteral("compteSolde"));
            row->addWidget(balance);
            l->addWidget(line);
        }
    }
    _contentLayout->addStretch();
}

}  // namespace veltra
