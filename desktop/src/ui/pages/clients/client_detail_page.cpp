/*
 * Loads a client together with its accounts, builds the page from them and carries out the
 * download, edit and delete actions. State changes end in _render, which draws nothing until a
 * client has loaded without error; it rebuilds the whole content when _contentDirty is set and
 * otherwise only updates buttons and spinners through _renderStates. The page may be destroyed
 * while a coroutine waits, so _downloadClientDocument and _deleteClient hold a QPointer and test
 * it before touching a member again.
 */
#include "ui/pages/clients/client_detail_page.h"

#include "models/json_reader.h"
#include "network/api_endpoints.h"
#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "ui/controls/system_dialogs.h"
#include "ui/controls/card.h"
#include "ui/controls/copyable_text.h"
#include "ui/controls/data_table.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/labels.h"
#include "ui/controls/message_bar.h"
#include "ui/controls/spinner.h"
#include "ui/controls/state_view.h"
#include "ui/pages/clients/client_pages_common.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "utils/formatters.h"
#include "utils/permissions.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace veltra {

VELTRA_REGISTER_PAGE(ClientDetailPage);

using namespace clientui;

namespace {

// The type is at once the last segment of the document's path and the key used in _downloading,
// _documentButtons and _documentSpinners, so it must be unique; the label is only shown to the
// user.
struct DocumentKind {
    const char* type;
    QString label;
};

// Built once, at the first call. The order here is the order of the buttons on the page.
const QList<DocumentKind>& documentKinds() {
    static const QList<DocumentKind> kinds{
        {"identite", QStringLiteral("Pièce d’identité")},
        {"photo", QStringLiteral("Photo d’identité")},
        {"signature", QStringLiteral("Carte de signature")},
        {"residence", QStringLiteral("Justificatif de résidence")},
    };
    return kinds;
}

// A missing value and an empty one look the same on the page: both give "-".
QString orDash(const std::optional<QString>& v) { return v && !v->isEmpty() ? *v : QStringLiteral("-"); }
// Only a missing number gives "-"; a stored 0, such as no children, is shown as "0".
QString orDash(const std::optional<qint64>& v) { return v ? QString::number(*v) : QStringLiteral("-"); }
QString orDash(const QString& v) { return v.isEmpty() ? QStringLiteral("-") : v; }

}  // namespace

QString ClientDetailPage::_extensionForMime(const QString& mime) {
    // Parameters after the semicolon and the letter case are dropped first: "Image/PNG; q=1"
    // becomes "image/png" and gives "png". An empty or unknown kind falls through to "jpg".
    const QString kind = mime.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    if (kind == QStringLiteral("application/pdf")) return QStringLiteral("pdf");
    if (kind == QStringLiteral("image/png")) return QStringLiteral("png");
    return QStringLiteral("jpg");
}

// A route without a usable id gives _id 0. The content is not built here: the constructor only
// prepares the state view and the callbacks, and the first load brings the rest.
ClientDetailPage::ClientDetailPage(Container& container, const RouteParams& params, QWidget* parent)
    : QWidget(parent),
      _container(container),
      _id(params.intParam(QStringLiteral("id")).value_or(0)),
      _state(new StateView(this)),
      _loader(this, _state) {
    setObjectName(QStringLiteral("ClientDetailPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_state);
    _state->errorPane()->setObjectName(QStringLiteral("loadError"));
    _state->errorTitle()->setObjectName(QStringLiteral("loadErrorTitle"));
    _state->errorText()->setObjectName(QStringLiteral("loadErrorText"));
    _state->setErrorTitle(QStringLiteral("Erreur lors du chargement du client"));
    _state->setRetry(QStringLiteral("Reessayer"), [this] { _loadData(); });
    // makeScrollContent sets _content and _contentLayout through its arguments. _renderContent
    // uses both, so this has to come before anything that may render.
    _state->setContent(makeScrollContent(_state, _content, _contentLayout));

    // The abilities decide whether the edit and delete buttons exist at all, so a change needs a
    // full rebuild and not just a refresh of the states. If it comes before the client is loaded,
    // _render returns early and the flag stays set for later.
    container.state(currentAbilitiesProvider).watch(this, [this] {
        _contentDirty = true;
        _render();
    });
    // Set before the load is started, so that its first change of state already reaches _render.
    _loader.setOnChanged([this] { _render(); });
    _loader.expectLoad();
    // Started from the event loop, once the page is placed, so that an immediate failure is still shown.
    QTimer::singleShot(0, this, [this] { _loadData(); });
}

ClientDetailPage::~ClientDetailPage() = default;

namespace {
// Carries both results as one value, so that the page takes over the client and the accounts
// together or not at all.
struct ClientData {
    Client client;
    QList<Compte> comptes;
};

// Succeeds only when both reads do. The repository is taken by reference and must outlive the
// wait.
QCoro::Task<ClientData> fetchClient(ClientRepository& repository, qint64 id) {
    // Both reads start at once and are joined.
    auto clientTask = repository.getClient(id);
    // Created before the first co_await: a QCoro task starts running when it is called, so this
    // request is already under way while the client is awaited. Written inside the second
    // co_await, it would start only after the first had ended.
    auto comptesTask = repository.getClientComptes(id);
    // A failure is kept instead of thrown at once, so that the other task is still awaited to its
    // end and not abandoned halfway.
    std::exception_ptr failure;
    ClientData out;
    try {
        out.client = co_await std::move(clientTask);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        out.comptes = co_await std::move(comptesTask);
    } catch (...) {
        // The first failure wins: when both reads fail, the error of the client is the one
        // reported, and that of the accounts is dropped.
        if (!failure) failure = std::current_exception();
    }
    // Accounts that fail alone also fail the whole load, even though the client was read; the page
    // never shows a client with a list of accounts that is wrongly empty.
    if (failure) std::rethrow_exception(failure);
    co_return out;
}
}  // namespace

// Serves the first load and the retry button alike. The reading lambda captures the repository and
// a copy of the id, not the page; only the lambda that stores the result uses this.
QCoro::Task<> ClientDetailPage::_loadData() {
    ClientRepository& repository = _container.read(desktopClientRepositoryProvider);
    const qint64 id = _id;
    // Out of the co_await expression: g++ 12 destroys the lambdas passed there twice.
    auto loading = _loader.load([&repository, id] { return fetchClient(repository, id); },
                                [this](ClientData data) {
                                    _client = std::move(data.client);
                                    _comptes = std::move(data.comptes);
                                    // Without this, a load that follows an earlier rendering would
                                    // refresh the buttons only and leave the old data on screen.
                                    // The redraw itself comes from the callback given to
                                    // setOnChanged.
                                    _contentDirty = true;
                                });
    co_await loading;
}

// Fetches one document and offers it for saving. The arguments are taken by value because they
// must survive the waits: the button whose lambda holds type and label can be replaced by a
// rebuild in the meantime.
QCoro::Task<> ClientDetailPage::_downloadClientDocument(Client client, QString type, QString label) {
    // One download at a time for a given type; downloads of different types may run side by side.
    if (_downloading.contains(type)) co_return;
    QPointer self(this);
    _downloading.insert(type);
    // Shows the spinner and disables the button before the first wait.
    _render();
    try {
        HttpClient& http = _container.read(desktopApiClientProvider).httpClient;
        const QString path = ApiEndpoints::client(client.CodeClient) + QStringLiteral("/document/") + type;
        QByteArray bytes;
        QString mime;
        // There are two ways to the bytes. For "identite" the endpoint answers with the file
        // itself, and its kind is read from the content-type header. For the other types it
        // answers with JSON holding a url and a mime, and the file is then fetched from that url
        // by a second request.
        if (type == QStringLiteral("identite")) {
            HttpResponse response = co_await http.getBytes(path);
            bytes = response.bytes;
            mime = response.header("content-type");
        } else {
            HttpResponse response = co_await http.get(path);
            const QString url = json::textOr(response.data, "url");
            // Thrown rather than shown here, so that a missing document takes the same path as a
            // network failure: one message, then the busy mark is removed below.
            if (!json::member(response.data, "url") || url.isEmpty())
                throw QStringLiteral("Le document ") + label + QStringLiteral(" est introuvable.");
            HttpResponse file = co_await http.getBytes(url);
            bytes = file.bytes;
            mime = json::textOr(response.data, "mime");
        }
        // Stops an empty answer from being saved as a file of no bytes. Only local values are
        // used, so this may run before the test of self.
        if (bytes.isEmpty()) throw QStringLiteral("Le document ") + label + QStringLiteral(" est vide.");
        // From here on the page itself is used, as the parent of the dialog and through
        // _container.
        if (!self) co_return;
        // Client 42, type "residence" and kind "image/png" give "client_42_residence.png". The
        // two-argument arg() fills %2 and %3 in one pass, so text put in for one is not searched
        // for the other marker.
        const QString name = QStringLiteral("client_%1_%2.%3").arg(client.CodeClient).arg(type, _extensionForMime(mime));
        saveDownload(_container, this, QStringLiteral("Télécharger ") + label, name, bytes,
                     label + QStringLiteral(" téléchargé."), mime);
    } catch (...) {
        if (self) showError(this, std::current_exception());
    }
    if (!self) co_return;
    // Reached after success and failure alike. If the type stayed in the set, its button would
    // remain disabled and the test at the top would refuse each new attempt.
    _downloading.remove(type);
    _render();
}

// Asks first, then deletes and leaves for the list. The page is tested after each wait, as both
// the dialog and the request give it time to disappear.
QCoro::Task<> ClientDetailPage::_deleteClient() {
    if (_isDeleting) co_return;
    QPointer self(this);
    ConfirmOptions options;
    options.title = QStringLiteral("Confirmer la suppression");
    options.text = QStringLiteral("Voulez-vous vraiment supprimer le client \"%1\" ? Cette action est irreversible.")
                       .arg(_client ? _client->Nom : QString());
    options.cancelLabel = QStringLiteral("Annuler");
    options.confirmLabel = QStringLiteral("Supprimer");
    options.destructive = true;
    // The shared pointer keeps the dialog service alive while this coroutine is suspended in
    // confirm.
    const std::shared_ptr<SystemDialogs> dialogs = _container.readShared(systemDialogsProvider);
    const bool confirmed = co_await dialogs->confirm(this, options);
    if (!confirmed || !self) co_return;
    // Set only after the confirmation, so that a refusal has nothing to undo.
    _isDeleting = true;
    _render();
    try {
        co_await _container.read(desktopClientRepositoryProvider).deleteClient(_id);
        // On success _isDeleting stays true: the page is about to be left, and the button must not
        // come back for a client that no longer exists.
        if (!self) co_return;
        showMessage(this, QStringLiteral("Client supprimé avec succès."), MessageStyle{MessageColors::success, 4000});
        _go(QStringLiteral("/clients"));
    } catch (...) {
        if (!self) co_return;
        // Only a failure releases the button, so that the user can try again.
        _isDeleting = false;
        _render();
        showError(this, std::current_exception());
    }
}

void ClientDetailPage::_go(const QString& path) { _container.read(routerProvider).go(path); }

// May be called at any time and as often as needed, as it works from the members alone.
void ClientDetailPage::_render() {
    // _contentDirty is left untouched on this early return, so the content is built by the first
    // call that gets past it.
    if (_loader.isLoading() || _loader.error() || !_client) return;
    _state->showContent();
    if (_contentDirty) {
        // Cleared before the rebuild, so that a change marked while it runs is not lost.
        _contentDirty = false;
        _renderContent();
    }
    _renderStates();
}

// Updates the existing buttons in place. Starting a download or a deletion therefore does not
// rebuild the page, which would replace the button just clicked and lose any text selected in the
// grid. The icon is taken off while busy, because the spinner stands in its place.
void ClientDetailPage::_renderStates() {
    for (auto it = _documentButtons.begin(); it != _documentButtons.end(); ++it) {
        const bool busy = _downloading.contains(it.key());
        it.value()->setEnabled(!busy);
        if (busy)
            it.value()->setIcon(QIcon());
        else
            setButtonIcon(it.value(), ButtonKind::secondary, IconId::download);
        // _renderContent fills both hashes with the same keys, so each button has its spinner
        // here. A button added to one hash only would lead to a null pointer.
        _documentSpinners.value(it.key())->setRunning(busy);
    }
    // Null when the user may not delete. _deleteSpinner is a child of this button and is not reset
    // with it, so it may be used only after this test.
    if (_deleteButton) {
        _deleteButton->setEnabled(!_isDeleting);
        if (_isDeleting)
            _deleteButton->setIcon(QIcon());
        else
            setButtonIcon(_deleteButton, ButtonKind::danger, IconId::trash);
        _deleteSpinner->setRunning(_isDeleting);
    }
}

// Needs _client to hold a value and _contentLayout to be set; _render guarantees the first and the
// constructor the second. It throws away the previous widgets, then adds the header and the three
// cards from top to bottom.
void ClientDetailPage::_renderContent() {
    // Rebuilt from the state at every redraw.
    while (QLayoutItem* item = _contentLayout->takeAt(0)) {
        // Deleted later and not at once, since a rebuild may be running inside a signal sent by
        // one of these widgets. Labels, buttons and the table go with the card or header that is
        // their parent.
        if (QWidget* w = item->widget()) w->deleteLater();
        if (QLayout* l = item->layout()) {
            while (QLayoutItem* inner = l->takeAt(0)) {
                if (QWidget* w = inner->widget()) w->deleteLater();
                delete inner;
            }
        }
        // takeAt hands over the item, so it has to be deleted here; deleting it does not delete
        // the widget it stood for.
        delete item;
    }
    // The pointers lead to widgets that are about to be deleted, so they must be gone before the
    // new buttons are inserted.
    _documentButtons.clear();
    _documentSpinners.clear();
    const Client& c = *_client;
    const QStringList& abilities = _container.read(currentAbilitiesProvider);

    auto* header = new QWidget(_content);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    auto* back = makeIconButton(IconId::back, QStringLiteral("Retour"), QStringLiteral("backButton"), header);
    connect(back, &QToolButton::clicked, this, [this] { _go(QStringLiteral("/clients")); });
    headerRow->addWidget(back);
    _title = new QLabel(c.Nom + QLatin1Char(' ') + c.Prenoms.value_or(QString()), header);
    _title->setObjectName(QStringLiteral("pageTitle"));
    // Keeps a name that contains something like "<b>" from being read as rich text.
    _title->setTextFormat(Qt::PlainText);
    headerRow->addWidget(_title);
    headerRow->addStretch();
    // Both belonged to the old header. They stay null when the permission is missing, which is
    // what _renderStates tests.
    _editButton = nullptr;
    _deleteButton = nullptr;
    if (hasPermission(abilities, QStringLiteral("clients:update"))) {
        _editButton =
            makeButton(QStringLiteral("Modifier"), ButtonKind::primaryMedium, QStringLiteral("editButton"), header, IconId::edit);
        connect(_editButton, &QPushButton::clicked, this, [this] { _go(QStringLiteral("/clients/%1/edit").arg(_id)); });
        headerRow->addWidget(_editButton);
    }
    if (hasPermission(abilities, QStringLiteral("clients:delete"))) {
        _deleteButton =
            makeButton(QStringLiteral("Supprimer"), ButtonKind::danger, QStringLiteral("deleteButton"), header, IconId::trash);
        // A rebuild can happen during a deletion, for instance when the abilities change, so the
        // new button takes over the busy state instead of coming back enabled.
        if (_isDeleting) _deleteButton->setIcon(QIcon());
        _deleteButton->setEnabled(!_isDeleting);
        _deleteSpinner = new Spinner(_deleteButton, 16, AppTheme::theme.colors.onPrimary);
        _deleteSpinner->move(12, 12);
        _deleteSpinner->setRunning(_isDeleting);
        connect(_deleteButton, &QPushButton::clicked, this, [this] { _deleteClient(); });
        headerRow->addWidget(_deleteButton);
    }
    _contentLayout->addWidget(header);

    // Informations du client
    auto* info = new Card(_content, QStringLiteral("infoCard"));
    auto* infoLayout = new QVBoxLayout(info);
    infoLayout->setContentsMargins(24, 20, 24, 20);
    infoLayout->addWidget(cardTitle(QStringLiteral("Informations du client"), info));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(32);
    grid->setVerticalSpacing(10);
    // The position in this list sets both the place in the grid and the number in the object name,
    // so an entry added in the middle renumbers those after it.
    const QList<std::pair<QString, QString>> pairs{
        {QStringLiteral("Code Client"), QString::number(c.CodeClient)},
        {QStringLiteral("Sexe"), orDash(c.Sexe)},
        {QStringLiteral("Civilite"), orDash(c.Civilite)},
        {QStringLiteral("Nom"), orDash(c.Nom)},
        {QStringLiteral("Prenoms"), orDash(c.Prenoms)},
        {QStringLiteral("Date de naissance"), orDash(formatDate(c.DateNais))},
        {QStringLiteral("Lieu de naissance"), orDash(c.LieuNais)},
        {QStringLiteral("Nom du pere"), orDash(c.NomPere)},
        {QStringLiteral("Nom de la mere"), orDash(c.NomMere)},
        {QStringLiteral("Situation matrimoniale"), orDash(c.SituationMatri)},
        {QStringLiteral("Nombre d'enfants"), orDash(c.NbEnfant)},
        {QStringLiteral("Type piece d'identite"), orDash(c.CodePieceId)},
        {QStringLiteral("Numero piece d'identite"), orDash(c.NumPieceId)},
        {QStringLiteral("Pays"), orDash(c.CodePays)},
        {QStringLiteral("Profession"), orDash(c.Profession)},
        {QStringLiteral("Ville"), orDash(c.CodeVille)},
        {QStringLiteral("Commune"), orDash(c.CodeCommune)},
        {QStringLiteral("Quartier"), orDash(c.Quartier)},
        {QStringLiteral("Rue"), orDash(c.Rue)},
        {QStringLiteral("Numero porte"), orDash(c.NumPorte)},
        {QStringLiteral("Indicatif"), orDash(c.Indicatif)},
        {QStringLiteral("Contact 1"), orDash(c.Contact1)},
        {QStringLiteral("Contact 2"), orDash(c.Contact2)},
        {QStringLiteral("E-mail"), orDash(c.Email)},
        {QStringLiteral("Date de saisie"), orDash(formatDate(c.DateSaisie))},
        {QStringLiteral("Dernière modification"), orDash(formatDate(c.DateModif))},
        {QStringLiteral("Operateur"), orDash(c.Operateur)},
    };
    constexpr int kColumns = 3;
    for (int i = 0; i < pairs.size(); ++i) {
        auto* pair = new QWidget(info);
        pair->setObjectName(QStringLiteral("infoPair_%1").arg(i + 1));
        auto* row = new QHBoxLayout(pair);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        auto* label = makeLabel(pairs[i].first + QStringLiteral(" :"), pair, {.tone = Tone::caption});
        label->setObjectName(QStringLiteral("infoLabel"));
        auto* value = makeLabel(pairs[i].second, pair, {.emphasis = "semibold"});
        value->setObjectName(QStringLiteral("infoValue"));
        value->setTextFormat(Qt::PlainText);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        row->addWidget(label);
        row->addWidget(value);
        row->addStretch();
        // Filled row by row: the fifth pair has i = 4 and goes to row 1, column 1, under the name
        // "infoPair_5".
        grid->addWidget(pair, i / kColumns, i % kColumns);
    }
    infoLayout->addLayout(grid);
    _contentLayout->addWidget(info);

    // Documents du client
    auto* docs = new Card(_content);
    auto* docsLayout = new QVBoxLayout(docs);
    docsLayout->setContentsMargins(24, 20, 24, 20);
    docsLayout->addWidget(cardTitle(QStringLiteral("Documents du client"), docs));
    auto* docRow = new QHBoxLayout;
    for (const DocumentKind& kind : documentKinds()) {
        const QString type = QString::fromLatin1(kind.type);
        // As for deletion, a rebuild must not re-enable a type that is still being downloaded.
        const bool busy = _downloading.contains(type);
        auto* button = makeButton(kind.label, ButtonKind::secondary, QStringLiteral("document_") + type, docs, IconId::download);
        if (busy) button->setIcon(QIcon());
        button->setEnabled(!busy);
        auto* busySpinner = new Spinner(button, 16, AppTheme::theme.colors.primary);
        busySpinner->move(10, 10);
        busySpinner->setRunning(busy);
        const QString label = kind.label;
        // type and label are copied into the lambda, as both are local to this pass of the loop.
        // The client is read at the click, so the one currently loaded is used.
        connect(button, &QPushButton::clicked, this, [this, type, label] {
            if (_client) _downloadClientDocument(*_client, type, label);
        });
        docRow->addWidget(button);
        _documentButtons.insert(type, button);
        _documentSpinners.insert(type, busySpinner);
    }
    docRow->addStretch();
    docsLayout->addLayout(docRow);
    _contentLayout->addWidget(docs);

    // Comptes du client
    auto* accounts = new Card(_content);
    auto* accountsLayout = new QVBoxLayout(accounts);
    accountsLayout->setContentsMargins(24, 20, 24, 20);
    accountsLayout->addWidget(cardTitle(QStringLiteral("Comptes du client"), accounts));
    if (_comptes.isEmpty()) {
        auto* none = makeLabel(QStringLiteral("Aucun compte associe."), accounts, {.tone = Tone::muted});
        none->setObjectName(QStringLiteral("noAccountText"));
        accountsLayout->addWidget(none);
    } else {
        // The first column returns an empty cell on purpose: text there would be painted under the
        // CopyableText laid over it further down.
        auto* model = new RecordTableModel<Compte>(
            {
                // The account code is a copyable widget laid over the cell.
                {QStringLiteral("Code Compte"), [](const Compte&) { return TableCell{}; }},
                {QStringLiteral("Produit"), [](const Compte& k) { return TableCell{k.CodeProduit.value_or(QString())}; }},
                {QStringLiteral("Type"), [](const Compte& k) { return TableCell{k.TypeClient.value_or(QString())}; }},
                {QStringLiteral("Date Ouverture"), [](const Compte& k) { return TableCell{formatDate(k.DateOuverture)}; }},
                {QStringLiteral("Solde"), [](const Compte& k) { return TableCell{formatMoney(k.solde)}; }, ColumnAlign::right},
            },
            accounts);
        auto* table = new DataTable(QStringLiteral("accountTable"), accounts);
        table->setTableModel(model);
        table->setRowsActivatable(true);
        table->setShowAllRows(true);
        // The rows come first, because the widgets below are placed by row number.
        model->setRows(_comptes);
        for (int r = 0; r < _comptes.size(); ++r) {
            auto* code = new CopyableText(_comptes[r].CodeCompte);
            setTextStyle(code, {.emphasis = "semibold"});
            table->setCellWidget(r, 0, code);
        }
        connect(table, &DataTable::rowActivated, this, [this](int row) {
            // The table row is used directly as an index into _comptes, so the table has to keep
            // the order of that list. The bounds are tested because the list is read at the click
            // and not captured.
            if (row >= 0 && row < _comptes.size())
                _go(QStringLiteral("/comptes/") + QString::fromLatin1(QUrl::toPercentEncoding(_comptes[row].CodeCompte)));
        });
        accountsLayout->addWidget(table);
    }
    _contentLayout->addWidget(accounts);
    // Takes up the spare height, so that the cards stay at the top.
    _contentLayout->addStretch();
}

}  // namespace veltra
