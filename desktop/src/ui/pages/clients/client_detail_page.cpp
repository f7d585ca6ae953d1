#include "ui/pages/clients/client_detail_page.h"

#include "models/json_reader.h"
#include "network/api_endpoints.h"
#include "providers/desktop_providers.h"
#include "providers/session_providers.h"
#include "ui/controls/system_dialogs.h"
#include "ui/controls/copyable_text.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/message_bar.h"
#include "ui/controls/spinner.h"
#include "ui/pages/clients/client_pages_common.h"
#include "ui/router/page_registry.h"
#include "ui/router/router.h"
#include "utils/formatters.h"
#include "utils/permissions.h"
#include "ui/theme/keyboard_focus.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace veltra {

VELTRA_REGISTER_PAGE(ClientDetailPage);

using namespace clientui;

namespace {

struct DocumentKind {
    const char* type;
    QString label;
};

const QList<DocumentKind>& documentKinds() {
    static const QList<DocumentKind> kinds{
        {"identite", QStringLiteral("Pièce d’identité")},
        {"photo", QStringLiteral("Photo d’identité")},
        {"signature", QStringLiteral("Carte de signature")},
        {"residence", QStringLiteral("Justificatif de résidence")},
    };
    return kinds;
}

QString orDash(const std::optional<QString>& v) { return v && !v->isEmpty() ? *v : QStringLiteral("-"); }
QString orDash(const std::optional<qint64>& v) { return v ? QString::number(*v) : QStringLiteral("-"); }
QString orDash(const QString& v) { return v.isEmpty() ? QStringLiteral("-") : v; }

}  // namespace

QString ClientDetailPage::_extensionForMime(const QString& mime) {
    const QString kind = mime.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    if (kind == QStringLiteral("application/pdf")) return QStringLiteral("pdf");
    if (kind == QStringLiteral("image/png")) return QStringLiteral("png");
    return QStringLiteral("jpg");
}

ClientDetailPage::ClientDetailPage(Container& container, const RouteParams& params, QWidget* parent)
    : QWidget(parent), _container(container), _id(params.intParam(QStringLiteral("id")).value_or(0)) {
    setObjectName(QStringLiteral("ClientDetailPage"));
    _stack = makeDetailStack(this);

    _errorView = new LoadErrorView(QStringLiteral("Erreur lors du chargement du client"), QStringLiteral("Reessayer"),
                                   [this] { _loadData(); }, _stack);
    _stack->addWidget(_errorView);

    addScrollContent(_stack, _content, _contentLayout);

    container.state(currentAbilitiesProvider).watch(this, [this] {
        _contentDirty = true;
        _render();
    });
    _render();
    // Started from the event loop, once the page is placed, so that an immediate failure is still shown.
    QTimer::singleShot(0, this, [this] { _loadData(); });
}

ClientDetailPage::~ClientDetailPage() = default;

QCoro::Task<> ClientDetailPage::_loadData() {
    QPointer self(this);
    _isLoading = true;
    _error.reset();
    _render();
    auto& repository = _container.read(desktopClientRepositoryProvider);
    try {
        // Both reads start at once and are joined.
        auto clientTask = repository.getClient(_id);
        auto comptesTask = repository.getClientComptes(_id);
        std::exception_ptr failure;
        std::optional<Client> client;
        QList<Compte> comptes;
        try {
            client = co_await std::move(clientTask);
        } catch (...) {
            failure = std::current_exception();
        }
        try {
            comptes = co_await std::move(comptesTask);
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
        if (failure) std::rethrow_exception(failure);
        if (!self) co_return;
        _client = std::move(client);
        _comptes = std::move(comptes);
        _contentDirty = true;
        _isLoading = false;
        _render();
    } catch (...) {
        const auto error = std::current_exception();
        qDebug().noquote() << "ERROR: " + errorLogText(error);
        if (!self) co_return;
        showError(this, error);
        _error = errorText(error);
        _isLoading = false;
        _render();
    }
}

QCoro::Task<> ClientDetailPage::_downloadClientDocument(Client client, QString type, QString label) {
    if (_downloading.contains(type)) co_return;
    QPointer self(this);
    _downloading.insert(type);
    _render();
    try {
        HttpClient& http = _container.read(desktopApiClientProvider).httpClient;
        const QString path = ApiEndpoints::client(client.CodeClient) + QStringLiteral("/document/") + type;
        QByteArray bytes;
        QString mime;
        if (type == QStringLiteral("identite")) {
            HttpResponse response = co_await http.getBytes(path);
            bytes = response.bytes;
            mime = response.header("content-type");
        } else {
            HttpResponse response = co_await http.get(path);
            const QString url = json::textOr(response.data, "url");
            if (!json::member(response.data, "url") || url.isEmpty())
                throw QStringLiteral("Le document ") + label + QStringLiteral(" est introuvable.");
            HttpResponse file = co_await http.getBytes(url);
            bytes = file.bytes;
            mime = json::textOr(response.data, "mime");
        }
        if (bytes.isEmpty()) throw QStringLiteral("Le document ") + label + QStringLiteral(" est vide.");
        if (!self) co_return;
        const QString name = QStringLiteral("client_%1_%2.%3").arg(client.CodeClient).arg(type, _extensionForMime(mime));
        saveDownload(_container, this, QStringLiteral("Télécharger ") + label, name, bytes,
                     label + QStringLiteral(" téléchargé."), mime);
    } catch (...) {
        if (self) showError(this, std::current_exception());
    }
    if (!self) co_return;
    _downloading.remove(type);
    _render();
}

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
    const std::shared_ptr<SystemDialogs> dialogs = _container.readShared(systemDialogsProvider);
    const bool confirmed = co_await dialogs->confirm(this, options);
    if (!confirmed || !self) co_return;
    _isDeleting = true;
    _render();
    try {
        co_await _container.read(desktopClientRepositoryProvider).deleteClient(_id);
        if (!self) co_return;
        showMessage(this, QStringLiteral("Client supprimé avec succès."), MessageStyle{MessageColors::success, 4000});
        _go(QStringLiteral("/clients"));
    } catch (...) {
        if (!self) co_return;
        _isDeleting = false;
        _render();
        showError(this, std::current_exception());
    }
}

void ClientDetailPage::_go(const QString& path) { _container.read(routerProvider).go(path); }

void ClientDetailPage::_render() {
    if (_isLoading) {
        _stack->setCurrentIndex(0);
        return;
    }
    if (_error || !_client) {
        _errorView->setError(_error.value_or(QString()));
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

void ClientDetailPage::_renderStates() {
    for (auto it = _documentButtons.begin(); it != _documentButtons.end(); ++it) {
        const bool busy = _downloading.contains(it.key());
        it.value()->setEnabled(!busy);
        it.value()->setIcon(busy ? QIcon() : glyphIcon(Glyph::download));
        _documentSpinners.value(it.key())->setRunning(busy);
    }
    if (_deleteButton) {
        _deleteButton->setEnabled(!_isDeleting);
        _deleteButton->setIcon(_isDeleting ? QIcon() : glyphIcon(Glyph::bin, Qt::white));
        _deleteSpinner->setRunning(_isDeleting);
    }
}

void ClientDetailPage::_renderContent() {
    // Rebuilt from the state at every redraw.
    while (QLayoutItem* item = _contentLayout->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        if (QLayout* l = item->layout()) {
            while (QLayoutItem* inner = l->takeAt(0)) {
                if (QWidget* w = inner->widget()) w->deleteLater();
                delete inner;
            }
        }
        delete item;
    }
    _documentButtons.clear();
    _documentSpinners.clear();
    const Client& c = *_client;
    const QStringList& abilities = _container.read(currentAbilitiesProvider);

    auto* header = new QWidget(_content);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    auto* back = iconButton(Glyph::back, QStringLiteral("Retour"), QStringLiteral("backButton"), header);
    connect(back, &QToolButton::clicked, this, [this] { _go(QStringLiteral("/clients")); });
    headerRow->addWidget(back);
    _title = new QLabel(c.Nom + QLatin1Char(' ') + c.Prenoms.value_or(QString()), header);
    _title->setObjectName(QStringLiteral("pageTitle"));
    _title->setTextFormat(Qt::PlainText);
    headerRow->addWidget(_title);
    headerRow->addStretch();
    _editButton = nullptr;
    _deleteButton = nullptr;
    if (hasPermission(abilities, QStringLiteral("clients:update"))) {
        _editButton = new QPushButton(glyphIcon(Glyph::pen, Qt::white), QStringLiteral("Modifier"), header);
        _editButton->setObjectName(QStringLiteral("editButton"));
        _editButton->setStyleSheet(QStringLiteral("QPushButton { font-size: 11pt; padding: 10px 18px; }"));
        connect(_editButton, &QPushButton::clicked, this, [this] { _go(QStringLiteral("/clients/%1/edit").arg(_id)); });
        headerRow->addWidget(_editButton);
    }
    if (hasPermission(abilities, QStringLiteral("clients:delete"))) {
        _deleteButton = new QPushButton(_isDeleting ? QIcon() : glyphIcon(Glyph::bin, Qt::white), QStringLiteral("Supprimer"), header);
        _deleteButton->setObjectName(QStringLiteral("deleteButton"));
        _deleteButton->setProperty("danger", true);
        _deleteButton->setStyleSheet(QStringLiteral("QPushButton { font-size: 11pt; padding: 10px 18px; }"));
        _deleteButton->setEnabled(!_isDeleting);
        _deleteSpinner = new Spinner(_deleteButton, 16, Qt::white);
        _deleteSpinner->move(12, 12);
        _deleteSpinner->setRunning(_isDeleting);
        connect(_deleteButton, &QPushButton::clicked, this, [this] { _deleteClient(); });
        headerRow->addWidget(_deleteButton);
    }
    _contentLayout->addWidget(header);

    // Informations du client
    auto* info = makeCard(_content);
    info->setObjectName(QStringLiteral("infoCard"));
    auto* infoLayout = new QVBoxLayout(info);
    infoLayout->setContentsMargins(24, 20, 24, 20);
    infoLayout->addWidget(cardTitle(QStringLiteral("Informations du client"), info));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(32);
    grid->setVerticalSpacing(10);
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
        auto* label = new QLabel(pairs[i].first + QStringLiteral(" :"), pair);
        label->setObjectName(QStringLiteral("infoLabel"));
        label->setStyleSheet(QStringLiteral("color: #757575; border: none;"));
        auto* value = new QLabel(pairs[i].second, pair);
        value->setObjectName(QStringLiteral("infoValue"));
        value->setTextFormat(Qt::PlainText);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setStyleSheet(QStringLiteral("font-weight: 600; border: none;"));
        row->addWidget(label);
        row->addWidget(value);
        row->addStretch();
        grid->addWidget(pair, i / kColumns, i % kColumns);
    }
    infoLayout->addLayout(grid);
    _contentLayout->addWidget(info);

    // Documents du client
    auto* docs = makeCard(_content);
    auto* docsLayout = new QVBoxLayout(docs);
    docsLayout->setContentsMargins(24, 20, 24, 20);
    docsLayout->addWidget(cardTitle(QStringLiteral("Documents du client"), docs));
    auto* docRow = new QHBoxLayout;
    for (const DocumentKind& kind : documentKinds()) {
        const QString type = QString::fromLatin1(kind.type);
        const bool busy = _downloading.contains(type);
        auto* button = new QPushButton(busy ? QIcon() : glyphIcon(Glyph::download), kind.label, docs);
        button->setObjectName(QStringLiteral("document_") + type);
        button->setProperty("secondaryButton", true);
        button->setEnabled(!busy);
        auto* busySpinner = new Spinner(button, 16, QColor(0x14, 0xC5, 0x07));
        busySpinner->move(10, 10);
        busySpinner->setRunning(busy);
        const QString label = kind.label;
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
    auto* accounts = makeCard(_content);
    auto* accountsLayout = new QVBoxLayout(accounts);
    accountsLayout->setContentsMargins(24, 20, 24, 20);
    accountsLayout->addWidget(cardTitle(QStringLiteral("Comptes du client"), accounts));
    if (_comptes.isEmpty()) {
        auto* none = new QLabel(QStringLiteral("Aucun compte associe."), accounts);
        none->setObjectName(QStringLiteral("noAccountText"));
        none->setStyleSheet(QStringLiteral("color: #64748B; border: none;"));
        accountsLayout->addWidget(none);
    } else {
        auto* table = makeTable({QStringLiteral("Code Compte"), QStringLiteral("Produit"), QStringLiteral("Type"),
                                 QStringLiteral("Date Ouverture"), QStringLiteral("Solde")},
                                QStringLiteral("accountTable"), accounts);
        table->setRowCount(int(_comptes.size()));
        for (int r = 0; r < _comptes.size(); ++r) {
            const Compte& k = _comptes[r];
            table->setCellWidget(r, 0, new CopyableText(k.CodeCompte, QStringLiteral("font-weight: 600;"), table));
            setCell(table, r, 1, k.CodeProduit.value_or(QString()));
            setCell(table, r, 2, k.TypeClient.value_or(QString()));
            setCell(table, r, 3, formatDate(k.DateOuverture));
            setCell(table, r, 4, formatMoney(k.solde), Qt::AlignRight);
        }
        fitTableHeight(table);
        openRowsWithReturn(table);
        connect(table, &QTableWidget::cellClicked, this, [this](int row, int) {
            if (row >= 0 && row < _comptes.size()) _go(QStringLiteral("/comptes/") + QString::fromLatin1(QUrl::toPercentEncoding(_comptes[row].CodeCompte)));
        });
        accountsLayout->addWidget(table);
    }
    _contentLayout->addWidget(accounts);
    _contentLayout->addStretch();
}

}  // namespace veltra
