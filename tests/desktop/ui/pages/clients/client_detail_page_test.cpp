/*
 * Covers the page of one customer: its grid of fields, its accounts, the download of documents,
 * deletion and the error view. Online, the customer and the accounts come from two separate
 * requests; offline, the customer comes from the local store and a deletion goes into the queue.
 * File choices, and confirmations where a test prepares an answer, pass through the fixture's
 * dialogs object, which records what was asked. The last test builds a router with the default
 * page factories to check which page each route gives.
 */
#include "client_pages_fixture.h"

#include "ui/pages/clients/client_detail_page.h"
#include "ui/pages/clients/client_form_page.h"

#include <QFile>

using namespace veltra;
using namespace veltra::test;

namespace {

struct ClientDetailTest : ClientPagesFixture {
    // Email is empty and several fields, such as the commune, are absent on purpose: both kinds
    // must show as "-" in the grid.
    Json client42 = {
        {"CodeClient", 42},  {"Sexe", "F"},          {"Nom", "KOUAME"},    {"Prenoms", "Aya"}, {"DateNais", "1985-06-09"},
        {"NbEnfant", 2},     {"CodePieceId", "CNI"}, {"CodeVille", "ABJ"}, {"Email", ""},      {"PrecisionPieceId", "x"},
        {"Operateur", "awa"}};

    // A timeout is recorded but does not stop the test, because ASSERT cannot be used in a
    // function that returns the page.
    ClientDetailPage* open(qint64 id = 42) {
        auto* p = show<ClientDetailPage>(withId(id));
        EXPECT_TRUE(waitUntil([&] { return !p->isLoading(); }));
        return p;
    }
    // Goes online as well as scripting the two answers, so it must be called before open(). By
    // default the customer has no accounts.
    void serveClient(Json comptes = Json::array()) {
        setOnline();
        server.on("GET", "/api/v1/clients/42").reply(200, Json{{"data", client42}});
        server.on("GET", "/api/v1/clients/42/comptes").reply(200, Json{{"data", comptes}});
    }
    // Pairs are numbered from 1. The result joins label and value with a space, and "?" stands for
    // a pair that does not exist.
    QString pair(int n) {
        auto* w = find<QWidget>(QStringLiteral("infoPair_%1").arg(n));
        if (!w) return "?";
        return w->findChild<QLabel*>("infoLabel")->text() + " " + w->findChild<QLabel*>("infoValue")->text();
    }
    QString savedFile() { return home.filePath("saved.bin"); }
    // A file that cannot be opened reads as empty, so the comparison must be with content that is
    // not empty.
    QByteArray readSaved() {
        QFile f(savedFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

}  // namespace

TEST_F(ClientDetailTest, ShowsTheGridAndTheAccounts) {
    // The null TypeClient must give an empty cell, not a dash or the word null.
    serveClient(Json::array({{{"CodeCompte", "0012-01"},
                              {"CodeProduit", "CO"},
                              {"TypeClient", nullptr},
                              {"DateOuverture", "2024-01-15T10:00:00"},
                              {"solde", 150000}}}));
    open();
    EXPECT_EQ(find<QLabel>("pageTitle")->text(), "KOUAME Aya");
    EXPECT_EQ(pair(1), "Code Client : 42");
    EXPECT_EQ(pair(6), "Date de naissance : 09/06/1985");
    EXPECT_EQ(pair(11), "Nombre d'enfants : 2");
    EXPECT_EQ(pair(12), "Type piece d'identite : CNI");
    EXPECT_EQ(pair(17), "Commune : -");
    EXPECT_EQ(pair(24), "E-mail : -");
    EXPECT_EQ(pair(25), "Date de saisie : -");
    EXPECT_EQ(pair(26), "Dernière modification : -");
    EXPECT_EQ(pair(27), "Operateur : awa");
    // The grid ends at pair 27.
    EXPECT_EQ(find<QWidget>("infoPair_28"), nullptr);
    auto* table = find<DataTable>("accountTable");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->model()->rowCount(), 1);
    auto* code = qobject_cast<QLabel*>(table->cellWidget(0, 0));
    ASSERT_TRUE(code);
    EXPECT_EQ(code->text(), "0012-01");
    EXPECT_EQ(cell(table, 0, 1), "CO");
    EXPECT_EQ(cell(table, 0, 2), "");
    EXPECT_EQ(cell(table, 0, 3), "15/01/2024");
    EXPECT_EQ(cell(table, 0, 4), QString::fromUtf8("150\u202F000 FCFA"));
    // The route takes the account code as it stands, with its leading zeros and hyphen.
    emit table->rowActivated(0);
    EXPECT_EQ(location(), "/comptes/0012-01");
}

TEST_F(ClientDetailTest, ActionsFollowThePermissionKeys) {
    // Editing and deleting hang on separate keys: either can be given without the other, and
    // viewing alone gives neither.
    struct Case {
        QStringList keys;
        bool edit, remove;
    } cases[] = {{{"*"}, true, true},
                 {{"clients:view"}, false, false},
                 {{"clients:update"}, true, false},
                 {{"clients:delete"}, false, true}};
    // The answers stay registered, so one call serves the pages of all the passes.
    serveClient();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.join(',').toStdString());
        setAbilities(c.keys);
        open();
        EXPECT_EQ(visible<QPushButton>("editButton") != nullptr, c.edit);
        EXPECT_EQ(visible<QPushButton>("deleteButton") != nullptr, c.remove);
    }
    EXPECT_TRUE(shownTexts().contains("Aucun compte associe."));
    // The page of the last case had no edit button. With every key back, the button comes up on
    // that same page and can be clicked.
    setAbilities({"*"});
    ASSERT_TRUE(waitUntil([&] { return visible<QPushButton>("deleteButton") != nullptr; }));
    visible<QPushButton>("editButton")->click();
    EXPECT_EQ(location(), "/clients/42/edit");
}

TEST_F(ClientDetailTest, IdentityDocumentIsSavedUnderTheNameItsKindGives) {
    serveClient();
    // The content type carries a parameter after the semicolon, which must be cut off before the
    // type is turned into "pdf".
    server.on("GET", "/api/v1/clients/42/document/identite")
        .replyBytes(200, QByteArray("%PDF-1.4 data"), "application/pdf; charset=binary");
    open();
    // This path is what the save dialog hands back, as if the user had chosen it.
    dialogs->savePath = savedFile();
    visible<QPushButton>("document_identite")->click();
    ASSERT_TRUE(waitUntil([&] { return !dialogs->saveNames.isEmpty(); }));
    // The proposed name is built from the customer code, the kind of document and the extension
    // found from its type.
    EXPECT_EQ(dialogs->saveNames.last(), "client_42_identite.pdf");
    EXPECT_EQ(dialogs->saveTitles.last(), "Télécharger Pièce d’identité");
    // The choice of extensions is the full list, whatever type was received.
    EXPECT_EQ(dialogs->saveExtensions, QStringList({"pdf", "jpg", "jpeg", "png"}));
    EXPECT_EQ(readSaved(), QByteArray("%PDF-1.4 data"));
    EXPECT_EQ(message(), "Pièce d’identité téléchargé.");
}

TEST_F(ClientDetailTest, OtherDocumentsFollowTheirAddressAndFailWithTheirOwnTexts) {
    serveClient();
    // A document may also be answered as JSON whose url has to be fetched in a second request. The
    // photo has no url, the residence proof leads to an empty body, and only the signature yields
    // bytes.
    server.on("GET", "/api/v1/clients/42/document/photo").reply(200, Json{{"mime", "image/png"}});
    server.on("GET", "/api/v1/clients/42/document/signature").reply(200, Json{{"url", "/storage/sig-42"}, {"mime", "image/gif"}});
    server.on("GET", "/storage/sig-42").replyBytes(200, QByteArray("GIF89a"), "image/gif");
    server.on("GET", "/api/v1/clients/42/document/residence").reply(200, Json{{"url", "/storage/empty"}});
    server.on("GET", "/storage/empty").replyBytes(200, QByteArray(), "image/jpeg");
    auto* p = open();
    dialogs->savePath = savedFile();

    visible<QPushButton>("document_photo")->click();
    // Both conditions are needed: the download must be over and its message shown.
    ASSERT_TRUE(waitUntil([&] { return p->downloading().isEmpty() && !message().isEmpty(); }));
    EXPECT_EQ(message(), "Erreur: Le document Photo d’identité est introuvable.");
    // A document that cannot be had must fail before a file name is asked for.
    EXPECT_TRUE(dialogs->saveNames.isEmpty());

    visible<QPushButton>("document_residence")->click();
    ASSERT_TRUE(waitUntil([&] { return message() == "Erreur: Le document Justificatif de résidence est vide."; }));
    EXPECT_TRUE(dialogs->saveNames.isEmpty());

    // The button is off while its document is fetched, and back on afterwards.
    dialogs->savePath.reset();  // the user cancels
    visible<QPushButton>("document_signature")->click();
    // Read directly after the click, before the event loop can bring the answer and end the
    // download.
    EXPECT_TRUE(p->downloading().contains("signature"));
    EXPECT_FALSE(visible<QPushButton>("document_signature")->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return p->downloading().isEmpty(); }));
    // The type is image/gif, which has no extension of its own here and falls back to jpg.
    EXPECT_EQ(dialogs->saveNames.last(), "client_42_signature.jpg");
    EXPECT_FALSE(QFile::exists(savedFile()));
    EXPECT_TRUE(visible<QPushButton>("document_signature")->isEnabled());

    // Paired by index with the extensions below. An unknown or empty type gives jpg, and
    // "IMAGE/PNG ; q=1" shows that letter case, spaces and parameters do not matter.
    const QStringList kinds{"image/jpeg", "image/gif", "", "IMAGE/PNG ; q=1", "application/pdf"};
    const QStringList extensions{"jpg", "jpg", "jpg", "png", "pdf"};
    for (int i = 0; i < kinds.size(); ++i) EXPECT_EQ(ClientDetailPage::_extensionForMime(kinds[i]), extensions[i]);
}

TEST_F(ClientDetailTest, DeletionAsksFirstThenRemovesAndReturnsToTheList) {
    serveClient();
    server.on("DELETE", "/api/v1/clients/42").reply(200, Json{{"message", "ok"}});
    auto* p = open();
    visible<QPushButton>("deleteButton")->click();
    QDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = openDialog("confirmDialog")) != nullptr; }));
    // The question names the customer by Nom alone, without the first names.
    EXPECT_EQ(dialog->findChild<QLabel*>("confirmText")->text(),
              "Voulez-vous vraiment supprimer le client \"KOUAME\" ? Cette action est irreversible.");
    dialog->findChild<QPushButton*>("confirmCancel")->click();
    // Leaves time for a request that should not come, since a cancelled deletion gives no signal
    // to wait for.
    QTest::qWait(50);
    EXPECT_EQ(server.count("/api/v1/clients/42", "DELETE"), 0);
    EXPECT_FALSE(p->isDeleting());

    visible<QPushButton>("deleteButton")->click();
    // The predicate assigns the pointer anew on each try, so it no longer refers to the cancelled
    // dialog.
    ASSERT_TRUE(waitUntil([&] { return (dialog = openDialog("confirmDialog")) != nullptr; }));
    dialog->findChild<QPushButton*>("confirmAccept")->click();
    ASSERT_TRUE(waitUntil([&] { return location() == "/clients"; }));
    // Exactly one request: the cancelled first attempt sent nothing.
    EXPECT_EQ(server.count("/api/v1/clients/42", "DELETE"), 1);
    EXPECT_EQ(message(), "Client supprimé avec succès.");
}

TEST_F(ClientDetailTest, OfflineTheLocalCopyAnswersAndTheDeletionIsQueued) {
    Client c;
    c.CodeClient = 41;
    c.Nom = QStringLiteral("YAO");
    storeClient(c);
    auto* p = open(41);
    // Without first names the title keeps the space that would part them from the name.
    EXPECT_EQ(find<QLabel>("pageTitle")->text(), "YAO ");
    EXPECT_TRUE(shownTexts().contains("Aucun compte associe."));
    // A prepared answer stands in for the dialog. The confirmation is then settled within the
    // click, and the next lines can read it without waiting.
    dialogs->confirmAnswers = {true};
    visible<QPushButton>("deleteButton")->click();
    ASSERT_EQ(dialogs->confirms.size(), 1);
    EXPECT_EQ(dialogs->confirms[0].confirmLabel, "Supprimer");
    ASSERT_TRUE(waitUntil([&] { return location() == "/clients"; }));
    // Offline the deletion becomes one queue entry, while the stored copy disappears at once, so
    // the customer is gone locally before the server has heard of it.
    ASSERT_EQ(queued().size(), 1);
    EXPECT_EQ(queued()[0].operation, "delete");
    EXPECT_FALSE(container.read(databaseProvider).clientDao().getClientById(41).has_value());
    (void)p;
}

TEST_F(ClientDetailTest, AProvisionalCodeIsShownAsQueuedAndNeverAskedOfTheServer) {
    const QString queuedText = QString::fromUtf8(
        "Exception: Client -1741943107 en attente de synchronisation : il sera créé sur le serveur au retour de la connexion.");
    // If the page did ask the server, these would answer 404 and the request would be recorded,
    // failing the last check.
    server.on("GET", "/api/v1/clients/-1741943107").reply(404, Json{{"message", "introuvable"}});
    server.on("GET", "/api/v1/clients/-1741943107/comptes").reply(404, Json{{"message", "introuvable"}});
    auto* p = open(-1741943107);  // offline: the creation is only queued
    ASSERT_TRUE(visible<QWidget>("loadError"));
    EXPECT_EQ(find<QLabel>("loadErrorText")->text(), queuedText);

    // Once online a request would be possible, so the same text after the retry shows that the
    // code itself decides, not the lack of a connection.
    setOnline();
    find<QPushButton>("retryButton")->click();
    ASSERT_TRUE(waitUntil([&] { return !p->isLoading(); }));
    ASSERT_TRUE(visible<QWidget>("loadError"));
    EXPECT_EQ(find<QLabel>("loadErrorText")->text(), queuedText);
    // Covers every path, so the accounts must not have been asked for either.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(ClientDetailTest, AFailedLoadShowsTheErrorViewAndRetries) {
    open(5);  // offline and not stored
    ASSERT_TRUE(visible<QWidget>("loadError"));
    EXPECT_EQ(find<QLabel>("loadErrorTitle")->text(), "Erreur lors du chargement du client");
    EXPECT_EQ(find<QLabel>("loadErrorText")->text(), "Exception: Client 5 introuvable en local");
    EXPECT_EQ(message(), "Erreur: Exception: Client 5 introuvable en local");
    // The customer is stored only after the failure, so the retry succeeds by reading the store
    // again, still offline.
    Client c;
    c.CodeClient = 5;
    c.Nom = QStringLiteral("SORO");
    storeClient(c);
    find<QPushButton>("retryButton")->click();
    ASSERT_TRUE(waitUntil([&] { return visible<QWidget>("infoCard") != nullptr; }));
    EXPECT_EQ(find<QLabel>("pageTitle")->text(), "SORO ");
}

TEST_F(ClientDetailTest, TheRoutesBuildTheCustomerPagesWithTheirCodesNegativeOnesIncluded) {
    Client c;
    // Stored beforehand, because the page can load offline only what the store holds.
    c.CodeClient = -1741943107;
    c.Nom = QStringLiteral("YAO");
    storeClient(c);
    // This router creates its pages from the default factories, so the test checks the link
    // between route and page, which showing a page directly would bypass. It is held by pointer so
    // that it can be destroyed before the test ends.
    auto owned = std::make_unique<Router>(container, defaultPageFactories());
    Router& router = *owned;
    router.go("/clients/-1741943107");
    // The cast gives null for a page of another class, so it checks the type as well.
    auto* detail = qobject_cast<ClientDetailPage*>(router.current().page());
    ASSERT_TRUE(detail);
    ASSERT_TRUE(waitUntil([&] { return !detail->isLoading(); }));
    ASSERT_TRUE(detail->client().has_value());
    EXPECT_EQ(detail->client()->CodeClient, -1741943107);

    router.go("/clients/-1741943107/edit");
    EXPECT_TRUE(qobject_cast<ClientFormPage*>(router.current().page()));
    // "new" stands where a code would, and must open the form instead of being read as a code.
    router.go("/clients/new");
    EXPECT_TRUE(qobject_cast<ClientFormPage*>(router.current().page()));
    for (const char* path : {"/clients", "/entreprises", "/entreprises/5", "/groupes"}) {
        router.go(QString::fromLatin1(path));
        QWidget* page = router.current().page();
        ASSERT_TRUE(page) << path;
        EXPECT_NE(page->objectName(), "neutralPage") << path;
    }
    // The router goes first, then the deletions its pages may have put off are carried out at
    // once. Otherwise they would wait for an event loop that may run only after the fixture's
    // container is gone.
    owned.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
