/*
 * Shows one enterprise as a column of cards and lets the user download its documents or move on to
 * a representative or an account. A load fetches the data, stores it in the page and marks the
 * content dirty; the next render then rebuilds the cards. Downloads change only a set of busy
 * names, which a lighter pass turns into button and spinner states without a rebuild. Both
 * coroutines run on the page's state, and the download checks that the page still exists after
 * each point where it may have gone.
 */
#include "ui/pages/clients/entreprise_detail_page.h"

#include "models/json_reader.h"
#include "network/api_endpoints.h"
#include "providers/desktop_providers.h"
#include "ui/controls/card.h"
#include "ui/controls/copyable_text.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/labels.h"
#include "ui/controls/spinner.h"
#include "ui/controls/state_view.h"
#include "ui/pages/clients/client_pages_common.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "utils/formatters.h"

#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace veltra {

VELTRA_REGISTER_PAGE(EntrepriseDetailPage);

using namespace clientui;

namespace {

// A line of a card that reacts to a click, Return or Space when given an action (then it is a Tab stop).
class ClickableLine : public QFrame {
public:
    // The checks use the member because the parameter has already been moved from. With an empty
    // function the line keeps the default cursor and focus policy and ignores clicks.
    ClickableLine(std::function<void()> onClick, QWidget* parent) : QFrame(parent), _onClick(std::move(onClick)) {
        if (_onClick) {
            setCursor(Qt::PointingHandCursor);
            setFocusPolicy(Qt::StrongFocus);
        }
        setProperty("cardLine", true);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        // Returning without calling the base class leaves the key event accepted, so Return or
        // Space does not travel on to the parent widget.
        if (_onClick && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
            _onClick();
            return;
        }
        QFrame::keyPressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QFrame::mouseReleaseEvent(event);
        // Acts on release inside the frame, so pressing and then dragging off cancels the click.
        // The action comes last because it may navigate away from the page that owns this line.
        if (_onClick && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) _onClick();
    }

private:
    std::function<void()> _onClick;
};

QLabel* iconLabel(IconId id, QWidget* parent) { return makeIconLabel(id, AppTheme::theme.colors.tableHeadingText, 22, parent); }

QLabel* plainLabel(const QString& text, const TextStyle& style, QWidget* parent) {
    auto* label = makeLabel(text, parent, style);
    label->setTextFormat(Qt::PlainText);
    return label;
}

const TextStyle kSecondary{.tone = Tone::caption};
const TextStyle kStrong{.emphasis = "semibold"};

// Result of one load, kept apart from the page until all requests are done. An empty entreprise
// means the answer had no "data" member, which the page shows as not found.
struct EntrepriseData {
    std::optional<Json> entreprise;
    QList<Json> comptes;
    QList<Json> documents;
};

// The enterprise, then its accounts and documents (either may fail alone: the list stays empty).
QCoro::Task<EntrepriseData> fetchEntreprise(HttpClient& http, qint64 id) {
    // The requests run one after another because the account search needs the name from this first
    // answer. A failure here is not caught and ends the whole load, unlike the two below. The
    // client is taken by reference and must outlive the coroutine.
    HttpResponse response = co_await http.get(ApiEndpoints::entreprise(id));
    if (!response.data.is_object()) throwTypeError("", "object");
    EntrepriseData out;
    if (const Json* data = json::member(response.data, "data")) out.entreprise = *data;
    try {
        // Accounts are looked up by the enterprise's name, not by its id, so the list holds what
        // the server's search returns for that text.
        const QString raison = out.entreprise ? json::textOr(*out.entreprise, "RaisonSoc") : QString();
        QueryParams query;
        query.emplace_back(QString::fromLatin1("search"), raison);
        HttpResponse answer = co_await http.get(ApiEndpoints::comptes, std::move(query));
        for (const Json& e : json::list(answer.data, "data")) out.comptes.push_back(e);
    } catch (...) {
    }
    try {
        HttpResponse answer = co_await http.get(ApiEndpoints::entreprise(id) + QStringLiteral("/documents"));
        for (const Json& e : json::list(answer.data, "data")) out.documents.push_back(e);
    } catch (...) {
    }
    co_return out;
}

}  // namespace

// Maps the server's type code to its French label. The match is exact and case-sensitive; a
// missing or unknown code gives the generic "Document".
QString EntrepriseDetailPage::_documentLabel(const Json& type) {
    const QString t = json::text(&type).value_or(QString());
    if (t == QStringLiteral("bail")) return QStringLiteral("Contrat de bail");
    if (t == QStringLiteral("mandataire")) return QStringLiteral("Photo de mandataire");
    if (t == QStringLiteral("dfe")) return QStringLiteral("DFE");
    if (t == QStringLiteral("facture")) return QStringLiteral("Facture CIE ou SODECI");
    return QStringLiteral("Document");
}

// Keeps a name inside a single path segment: "bail 1/2.pdf" becomes "bail%201%2F2.pdf", so its
// slash cannot split the path. The second argument lists characters left as they are.
QString EntrepriseDetailPage::_encodeComponent(const QString& name) {
    return QString::fromLatin1(QUrl::toPercentEncoding(name, QByteArrayLiteral("!~*'()")));
}

// A route without a usable id gives 0. The loader receives the state view, so that view has to be
// created first, which the declaration order in the class ensures.
EntrepriseDetailPage::EntrepriseDetailPage(Container& container, const RouteParams& params, QWidget* parent)
    : QWidget(parent),
      _container(container),
      _id(params.intParam(QStringLiteral("id")).value_or(0)),
      _state(new StateView(this)),
      _loader(this, _state, keepShownOnFailure()) {
    setObjectName(QStringLiteral("EntrepriseDetailPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_state);
    _state->emptyText()->setObjectName(QStringLiteral("notFoundText"));
    // Fills _content and _contentLayout through reference parameters; neither pointer may be used
    // before this call, and _renderContent relies on both.
    _state->setContent(makeScrollContent(_state, _content, _contentLayout));

    // Loader changes reach the screen through this callback, so _load itself never calls _render.
    _loader.setOnChanged([this] { _render(); });
    _loader.expectLoad();
    // Started from the event loop, once the page is placed, so that an immediate failure is still shown.
    QTimer::singleShot(0, this, [this] { _load(); });
}

EntrepriseDetailPage::~EntrepriseDetailPage() = default;

// Used for the first load and for the refresh button. The fetch lambda captures the client and a
// copy of the id rather than the page; only the second lambda writes to members.
QCoro::Task<> EntrepriseDetailPage::_load() {
    HttpClient& http = _container.read(desktopApiClientProvider).httpClient;
    const qint64 id = _id;
    // Out of the co_await expression: g++ 12 destroys the lambdas passed there twice.
    auto loading = _loader.load([&http, id] { return fetchEntreprise(http, id); },
                                [this](EntrepriseData data) {
                                    _entreprise = std::move(data.entreprise);
                                    _comptes = std::move(data.comptes);
                                    _documents = std::move(data.documents);
                                    // Without this flag the next render would keep the cards built
                                    // from the previous data.
                                    _contentDirty = true;
                                });
    co_await loading;
}

// The document is taken by value because the coroutine outlives the click, and a reload may
// replace the list it came from while the request is pending.
QCoro::Task<> EntrepriseDetailPage::_downloadDocument(Json document) {
    const QString name = json::textOr(document, "name");
    // The name is the key of a running download. A document without one cannot be requested, and a
    // second click on a name already in progress does nothing.
    if (name.isEmpty() || _downloading.contains(name)) co_return;
    QPointer self(this);
    // Marked before the first suspension, so a repeated click is already refused while the request
    // is on its way.
    _downloading.insert(name);
    _render();
    try {
        // "." and ".." would be read as dot segments and reach another path.
        if (name == QStringLiteral(".") || name == QStringLiteral("..")) throw QStringLiteral("Nom de document invalide.");
        HttpResponse response =
            co_await _container.read(desktopApiClientProvider)
                .httpClient.getBytes(ApiEndpoints::entreprise(_id) + QStringLiteral("/documents/") + _encodeComponent(name));
        // An empty body is treated as a failure, before the user is asked for a place to save it.
        if (response.bytes.isEmpty()) throw QStringLiteral("Le fichier téléchargé est vide.");
        // The page can be closed during the request. From here on members are used, so a destroyed
        // page must end the coroutine first.
        if (!self) co_return;
        saveDownload(_container, this, QStringLiteral("Télécharger le document de l’entreprise"), name, response.bytes,
                     QStringLiteral("Document téléchargé."), response.header("content-type"));
    } catch (...) {
        // Network failures, the texts thrown above and a failed write all arrive here, and are
        // shown only if there is still a page to show them on.
        if (self) showError(this, std::current_exception());
    }
    // Checked again because the page may also have gone while the save dialog was open. Success,
    // cancel and failure all pass here, so the button is released in each case.
    if (!self) co_return;
    _downloading.remove(name);
    _render();
}

void EntrepriseDetailPage::_go(const QString& path) { _container.read(routerProvider).go(path); }

void EntrepriseDetailPage::_render() {
    // During a load the state view and the existing cards are left alone; the dirty flag stays set
    // until a render finds the load finished.
    if (_loader.isLoading()) return;
    if (!_entreprise) {
        _state->showEmpty(QStringLiteral("Entreprise introuvable."));
        return;
    }
    _state->showContent();
    // Cards are rebuilt only after new data. A render caused by a download skips this, so the
    // existing widgets and the keyboard focus survive.
    if (_contentDirty) {
        _contentDirty = false;
        _renderContent();
    }
    // Runs after a rebuild too, so a download still in progress gets its spinner back on the newly
    // created button.
    _renderStates();
}

// Buttons are matched to downloads by name, so two documents with the same name show as busy
// together. The icon is removed while busy because the spinner is drawn in its place.
void EntrepriseDetailPage::_renderStates() {
    for (const DownloadButton& d : _downloadButtons) {
        const bool busy = _downloading.contains(d.name);
        d.button->setEnabled(!busy);
        d.button->setIcon(busy ? QIcon() : icon(IconId::download, AppTheme::theme.colors.onSurface));
        d.spinner->setRunning(busy);
    }
}

// Rebuilds every card from the stored data. _entreprise must hold a value, which _render checks
// before calling.
void EntrepriseDetailPage::_renderContent() {
    while (QLayoutItem* item = _contentLayout->takeAt(0)) {
        // deleteLater keeps a widget alive until control is back in the event loop, so one whose
        // signal led here is not destroyed inside its own handler. The stretch at the end has no
        // widget, hence the null check.
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    // The entries point at buttons and spinners just scheduled for deletion, so they must go
    // before the next pass over the list.
    _downloadButtons.clear();
    const Json& e = *_entreprise;

    auto* header = new QWidget(_content);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    auto* back = makeIconButton(IconId::back, QString(), QStringLiteral("backButton"), header);
    connect(back, &QToolButton::clicked, this, [this] { _go(QStringLiteral("/entreprises")); });
    headerRow->addWidget(back);
    const Json* raison = json::member(e, "RaisonSoc");
    // "Entreprise" stands in only when the RaisonSoc member is missing; a member that yields no
    // text leaves the title empty.
    auto* title = plainLabel(raison ? json::text(raison).value_or(QString()) : QStringLiteral("Entreprise"), {}, header);
    title->setObjectName(QStringLiteral("pageTitle"));
    headerRow->addWidget(title);
    headerRow->addStretch();
    auto* refresh = makeIconButton(IconId::refresh, QString(), QStringLiteral("refreshButton"), header);
    connect(refresh, &QToolButton::clicked, this, [this] { _load(); });
    headerRow->addWidget(refresh);
    _contentLayout->addWidget(header);

    // Creates a titled card, adds it to the page and returns it with its layout for the caller to
    // fill. Object names are derived: "infoCard" gives its title the name "infoCardTitle".
    auto card = [this](const QString& name, const QString& title) {
        auto* c = new Card(_content);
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
        auto* label = plainLabel(text, {.tone = Tone::muted}, parent);
        label->setObjectName(QStringLiteral("emptyText"));
        return label;
    };

    // Informations generales
    {
        auto [c, l] = card(QStringLiteral("infoCard"), QStringLiteral("Informations generales"));
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(24);
        // The legal form is a nested object; without it the value cell stays blank and the row is
        // still shown.
        const Json* forme = json::member(e, "forme_juridique");
        const QList<std::pair<QString, QString>> rows{
            {QStringLiteral("Code"), json::textOr(e, "CodeEntreprise")},
            {QStringLiteral("Raison Sociale"), json::textOr(e, "RaisonSoc")},
            {QStringLiteral("Forme Juridique"), forme ? json::textOr(*forme, "LibelleFormeJuridique") : QString()},
            {QStringLiteral("RCCM"), json::textOr(e, "RCCM")},
            {QStringLiteral("Type Activite"), json::textOr(e, "TypeActivite")},
        };
        for (int i = 0; i < rows.size(); ++i) {
            grid->addWidget(plainLabel(rows[i].first, kSecondary, c), i, 0);
            auto* value = plainLabel(rows[i].second, kStrong, c);
            // Names count from 1, so the first row's value is "info_1" and the fifth "info_5".
            // Reordering the rows therefore changes which value a name refers to.
            value->setObjectName(QStringLiteral("info_%1").arg(i + 1));
            grid->addWidget(value, i, 1);
        }
        grid->setColumnStretch(1, 1);
        l->addLayout(grid);
    }

    // Representants
    {
        // Collected first because the card title needs the count before the lines are built.
        QList<Json> representants;
        for (const Json& r : json::list(e, "representants")) representants.push_back(r);
        auto [c, l] = card(QStringLiteral("representantsCard"), QStringLiteral("Representants (%1)").arg(representants.size()));
        if (representants.isEmpty()) l->addWidget(emptyLine(QStringLiteral("Aucun representant enregistre."), c));
        for (int i = 0; i < representants.size(); ++i) {
            const Json& r = representants[i];
            const Json* client = json::member(r, "client");
            // Stays empty for a representative with no linked client, which makes the line below
            // inert and leaves it out of the Tab order.
            std::function<void()> onClick;
            if (client) {
                const QString code = json::textOr(*client, "CodeClient");
                // The code is captured by value, since the list it was read from ends with this
                // block. Encoding keeps it in one route segment: "A/1" leads to "/clients/A%2F1".
                onClick = [this, code] { _go(QStringLiteral("/clients/") + QString::fromLatin1(QUrl::toPercentEncoding(code))); };
            }
            auto* line = new ClickableLine(onClick, c);
            line->setObjectName(QStringLiteral("representant_%1").arg(i));
            auto* row = new QHBoxLayout(line);
            row->addWidget(iconLabel(IconId::person, line));
            auto* texts = new QVBoxLayout;
            const QString nom = client ? json::textOr(*client, "Nom") : QString();
            const QString prenoms = client ? json::textOr(*client, "Prenoms") : QString();
            auto* name = plainLabel(nom + QLatin1Char(' ') + prenoms, kStrong, line);
            name->setObjectName(QStringLiteral("representantName"));
            texts->addWidget(name);
            QString role = json::textOr(r, "TypeOperateur");
            // The fallback depends on the member being missing, not on its text being empty: a
            // present but blank TypeOperateur leaves the role blank.
            if (!json::member(r, "TypeOperateur")) role = json::textOr(r, "TypeRepresentant");
            auto* roleLabel = plainLabel(role, kSecondary, line);
            roleLabel->setObjectName(QStringLiteral("representantRole"));
            texts->addWidget(roleLabel);
            row->addLayout(texts, 1);
            row->addWidget(plainLabel(client ? json::textOr(*client, "Contact1") : QString(), {}, line));
            l->addWidget(line);
        }
    }

    // Documents
    {
        auto [c, l] = card(QStringLiteral("documentsCard"), QStringLiteral("Documents (%1)").arg(_documents.size()));
        if (_documents.isEmpty()) l->addWidget(emptyLine(QStringLiteral("Aucun document enregistré."), c));
        for (int i = 0; i < _documents.size(); ++i) {
            const Json& d = _documents[i];
            const Json type = json::member(d, "type") ? *json::member(d, "type") : Json();
            // The empty action makes this a plain row; only the download button inside it reacts.
            auto* line = new ClickableLine({}, c);
            auto* row = new QHBoxLayout(line);
            row->addWidget(iconLabel(type == Json("mandataire") ? IconId::person : IconId::document, line));
            auto* texts = new QVBoxLayout;
            texts->addWidget(plainLabel(_documentLabel(type), kStrong, line));
            const QString name = json::textOr(d, "name");
            texts->addWidget(plainLabel(name, kSecondary, line));
            row->addLayout(texts, 1);
            auto* download =
                makeIconButton(IconId::download, QStringLiteral("Télécharger"), QStringLiteral("download_%1").arg(i), line);
            // The spinner is a child of the button placed by hand, not by a layout, so it sits
            // over the spot where the icon was.
            auto* busySpinner = new Spinner(download, 16, AppTheme::theme.colors.primary);
            busySpinner->move(6, 4);
            busySpinner->setRunning(false);
            // The name is read the same way as in _downloadDocument; the two must agree or the
            // button would not show its busy state.
            _downloadButtons.push_back({name, download, busySpinner});
            // The lambda keeps its own copy of the document, because a reload replaces _documents
            // while this button still exists.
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
            const QString code = json::textOr(k, "CodeCompte");
            // Each account line is clickable and opens the account, with its code encoded as one
            // route segment.
            auto* line = new ClickableLine(
                [this, code] { _go(QStringLiteral("/comptes/") + QString::fromLatin1(QUrl::toPercentEncoding(code))); }, c);
            line->setObjectName(QStringLiteral("compte_%1").arg(i));
            auto* row = new QHBoxLayout(line);
            row->addWidget(iconLabel(IconId::wallet, line));
            auto* texts = new QVBoxLayout;
            auto* copy = new CopyableText(code, std::nullopt, line);
            setTextStyle(copy, kStrong);
            texts->addWidget(copy);
            const Json* produit = json::member(k, "produit");
            texts->addWidget(plainLabel(produit ? json::textOr(*produit, "NomProduit") : QString(), kSecondary, line));
            row->addLayout(texts, 1);
            auto* balance = plainLabel(formatMoney(json::number(k, "solde")), {.emphasis = "bold"}, line);
            balance->setObjectName(QStringLiteral("compteSolde"));
            row->addWidget(balance);
            l->addWidget(line);
        }
    }
    // Takes up the spare height so that the cards stay at the top when they do not fill the view.
    _contentLayout->addStretch();
}

}  // namespace veltra
