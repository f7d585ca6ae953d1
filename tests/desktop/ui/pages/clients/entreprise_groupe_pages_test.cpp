/*
 * Drives the enterprise list, the enterprise detail and the group list against a scripted server,
 * checking both what the pages show and what they request. A test scripts replies by method and
 * path, shows a page, runs the event loop until loading ends, then reads widgets by object name,
 * the message, the location or the recorded requests. Replies chained on one route are used up in
 * order, one per load, while handlers that capture a local by reference let a test change the
 * answer midway. The download tests also use fake dialogs, which record the suggested names and
 * supply the path to save to.
 */
#include "client_pages_fixture.h"

#include "ui/pages/clients/entreprise_detail_page.h"
#include "ui/pages/clients/entreprise_list_page.h"
#include "ui/pages/clients/groupe_list_page.h"

#include <QFile>

using namespace veltra;
using namespace veltra::test;

namespace {

// TypeActivite is an explicit null, not a missing key; the list test expects it to appear as an
// empty cell in column 3.
Json entreprise(int code, const char* raison) {
    return {{"CodeEntreprise", code}, {"RaisonSoc", raison}, {"RCCM", "CI-ABJ-01"}, {"TypeActivite", nullptr}};
}

struct EntrepriseTest : ClientPagesFixture {
    EntrepriseListPage* openList() {
        auto* p = show<EntrepriseListPage>();
        // EXPECT is used because ASSERT cannot return from a function with a result. A load that
        // never ends is recorded as a failure, and the caller still gets the page.
        EXPECT_TRUE(waitUntil([&] { return !p->isLoading(); }));
        return p;
    }
    EntrepriseDetailPage* openDetail(qint64 id = 5) {
        auto* p = show<EntrepriseDetailPage>(withId(id));
        EXPECT_TRUE(waitUntil([&] { return !p->isLoading(); }));
        return p;
    }
    QString title() { return find<QLabel>("pageTitle")->text(); }
};

}  // namespace

TEST_F(EntrepriseTest, ListAsksForPagesOfTwentyAndOpensTheEnterprise) {
    // The reply follows the requested page, and the "&" in the prefix keeps page=30 from passing
    // for page=3. The first row's code equals the page number, so a test can tell which page is
    // shown. The total of 41 at 20 per page gives the 3 pages.
    server.on("GET", "/api/v1/entreprises").handle([](const RecordedRequest& r) {
        const int p = r.rawQuery.startsWith("page=3&") ? 3 : r.rawQuery.startsWith("page=2&") ? 2 : 1;
        return FakeReply::json(200, Json{{"data", Json::array({entreprise(p, "SOTRA"), entreprise(9, "CIE")})},
                                         {"current_page", p},
                                         {"last_page", 3},
                                         {"total", 41}});
    });
    auto* p = openList();
    EXPECT_EQ(server.requests().back().rawQuery, QByteArray("page=1&per_page=20"));
    EXPECT_EQ(title(), "Entreprises (41)");
    auto* table = find<DataTable>("entrepriseTable");
    EXPECT_EQ(cell(table, 0, 0), "1");
    EXPECT_EQ(cell(table, 0, 1), "SOTRA");
    EXPECT_EQ(cell(table, 0, 3), "");
    EXPECT_TRUE(visible<QWidget>("pager"));
    EXPECT_FALSE(find<QToolButton>("pagePrevious")->isEnabled());
    for (int page : {2, 3}) {
        find<QToolButton>("pageNext")->click();
        // Waiting for the page number as well as the end of loading makes sure one click has taken
        // effect before the next.
        ASSERT_TRUE(waitUntil([&] { return !p->isLoading() && p->currentPage() == page; }));
    }
    EXPECT_EQ(server.requests().back().rawQuery, QByteArray("page=3&per_page=20"));
    EXPECT_EQ(find<QLabel>("pagePageLabel")->text(), "Page 3 / 3");
    EXPECT_FALSE(find<QToolButton>("pageNext")->isEnabled());
    EXPECT_TRUE(find<QToolButton>("pagePrevious")->isEnabled());
    // The signal is emitted directly instead of simulating a mouse action. Row 0 of page 3 carries
    // code 3, so the location also proves that the table holds the last page's rows.
    emit table->rowActivated(0);
    EXPECT_EQ(location(), "/entreprises/3");
}

TEST_F(EntrepriseTest, ListSearchTitleAndPagerEdgeCases) {
    // Each load takes the next reply: the first for opening, the second for the blank search, the
    // third for "sotra".
    server.on("GET", "/api/v1/entreprises")
        .reply(200, Json{{"data", Json::array({entreprise(1, "A"), entreprise(2, "B")})}})  // no paging keys
        .reply(200, Json{{"data", Json::array()}, {"total", 0}})
        .reply(200, Json{{"data", Json::array({entreprise(1, "A")})}, {"meta", {{"last_page", 4}, {"total", 70}}}});
    auto* p = openList();
    // Without a "total" the title counts the rows received, here 2. With a total of 0, as in the
    // next reply, it shows no number.
    EXPECT_EQ(title(), "Entreprises (2)");
    EXPECT_FALSE(visible<QWidget>("pager"));

    auto* search = find<QLineEdit>("entrepriseSearch");
    search->setText("   ");
    // The request count is part of the condition because isLoading() may still be false just after
    // typing, before the search has started.
    ASSERT_TRUE(waitUntil([&] { return server.count("/api/v1/entreprises") == 2 && !p->isLoading(); }));
    EXPECT_EQ(server.requests().back().rawQuery, QByteArray("page=1&per_page=20"));  // blanks: no search
    EXPECT_EQ(title(), "Entreprises");
    // The text quotes the search exactly as typed, blanks included, even though the request left
    // it out.
    EXPECT_EQ(find<QLabel>("emptyText")->text(), "Aucun résultat pour \"   \".");

    search->setText("sotra");
    ASSERT_TRUE(waitUntil([&] { return server.count("/api/v1/entreprises") == 3 && !p->isLoading(); }));
    EXPECT_EQ(server.requests().back().rawQuery, QByteArray("page=1&per_page=20&search=sotra"));
    EXPECT_EQ(p->lastPage(), 1);  // paging inside "meta" is not read
    EXPECT_FALSE(visible<QWidget>("pager"));

    // The clear button loads at once, without search.
    server.on("GET", "/api/v1/entreprises").reply(200, Json{{"data", Json::array()}});
    // The clear button is the last action of the line edit, so an action added after it would
    // break this step.
    search->actions().last()->trigger();
    ASSERT_TRUE(waitUntil([&] { return server.count("/api/v1/entreprises") == 4 && !p->isLoading(); }));
    EXPECT_EQ(search->text(), "");
    EXPECT_EQ(find<QLabel>("emptyText")->text(), "Aucune entreprise.");
}

TEST_F(EntrepriseTest, ListFailureShowsTheErrorTextWithoutPager) {
    // The status is 200, but the body is a bare array where the page expects an object with
    // "data", so the load counts as failed.
    server.on("GET", "/api/v1/entreprises").reply(200, Json::array({entreprise(1, "A")}));
    openList();
    ASSERT_TRUE(visible<QLabel>("errorText"));
    EXPECT_TRUE(message().startsWith("Erreur: "));
    EXPECT_FALSE(visible<QWidget>("pager"));
    EXPECT_FALSE(visible<QWidget>("entrepriseTable"));
}

TEST_F(EntrepriseTest, DetailShowsTheCardsAndReadsAccountsByName) {
    // The second representative has no "client" and gives its role as TypeOperateur instead of
    // TypeRepresentant. Its line must still appear, with "Mandataire" as the role.
    server.on("GET", "/api/v1/entreprises/5")
        .reply(200,
               Json{{"data",
                     {{"CodeEntreprise", 5},
                      {"RaisonSoc", "SOTRA & Fils"},
                      {"RCCM", "CI-01"},
                      {"forme_juridique", {{"LibelleFormeJuridique", "SARL"}}},
                      {"representants",
                       Json::array({{{"client", {{"Nom", "KONE"}, {"Prenoms", "Ali"}, {"Contact1", "0101"}, {"CodeClient", 12}}},
                                     {"TypeRepresentant", "Gérant"}},
                                    {{"TypeOperateur", "Mandataire"}}})}}}});
    // The second account has no product and sends its balance as a string, which the page must
    // read like a number.
    server.on("GET", "/api/v1/comptes")
        .reply(200, Json{{"data",
                          Json::array({{{"CodeCompte", "0005-01"}, {"produit", {{"NomProduit", "Courant"}}}, {"solde", 150000}},
                                       {{"CodeCompte", "0005-02"}, {"solde", "2500.5"}}})}});
    server.on("GET", "/api/v1/entreprises/5/documents")
        .reply(200,
               Json{{"data", Json::array({{{"name", "bail.pdf"}, {"type", "bail"}}, {{"name", "x.png"}, {"type", "autre"}}})}});
    openDetail();
    EXPECT_EQ(title(), "SOTRA & Fils");
    // The accounts are searched by the enterprise's name. An unencoded "&" would end the search
    // value after "SOTRA ", so it must go out as %26.
    EXPECT_EQ(server.lastRequest("/api/v1/comptes")->rawQuery, QByteArray("search=SOTRA%20%26%20Fils"));
    EXPECT_EQ(find<QLabel>("info_3")->text(), "SARL");
    EXPECT_EQ(find<QLabel>("info_5")->text(), "");
    const QStringList texts = shownTexts();
    for (const char* t : {"Informations generales", "Representants (2)", "Documents (2)", "Comptes (2)", "Contrat de bail",
                          "Document", "KONE Ali", "Gérant", "Mandataire", "0101", "Courant"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
    }
    QStringList soldes;
    for (QLabel* l : window->findChildren<QLabel*>("compteSolde")) soldes << l->text();
    // Thousands are split by a narrow no-break space (U+202F) and amounts are rounded to whole
    // francs: "2500.5" becomes 2 501.
    EXPECT_EQ(soldes, QStringList({QString::fromUtf8("150\u202F000 FCFA"), QString::fromUtf8("2\u202F501 FCFA")}));

    // A representative without customer does nothing; one with a customer opens it.
    QTest::mouseClick(visible<QWidget>("representant_1"), Qt::LeftButton);
    // The location is empty as long as nothing has navigated, so this shows that the click was
    // ignored.
    EXPECT_EQ(location(), "");
    QTest::mouseClick(visible<QWidget>("representant_0"), Qt::LeftButton);
    EXPECT_EQ(location(), "/clients/12");
    QTest::mouseClick(visible<QWidget>("compte_1"), Qt::LeftButton);
    EXPECT_EQ(location(), "/comptes/0005-02");
    // The lines that open something open with the keyboard too; the others are no Tab stop.
    EXPECT_EQ(visible<QWidget>("representant_1")->focusPolicy(), Qt::NoFocus);
    // Accounts and representatives alternate so that each expected location differs from the one
    // before; a key press that did nothing would leave the old location and fail.
    QTest::keyClick(visible<QWidget>("compte_0"), Qt::Key_Return);
    EXPECT_EQ(location(), "/comptes/0005-01");
    QTest::keyClick(visible<QWidget>("representant_0"), Qt::Key_Space);
    EXPECT_EQ(location(), "/clients/12");
}

TEST_F(EntrepriseTest, DetailWithoutDataOrWithFailingListsStillAnswers) {
    // The handlers capture these two replies by reference and read them at request time, so
    // assigning a new value changes what the next load receives.
    FakeReply enterprise = FakeReply::json(200, Json{{"message", "ok"}});
    FakeReply accounts = FakeReply::json(200, Json{{"data", Json::array()}});
    server.on("GET", "/api/v1/entreprises/5").handle([&](const RecordedRequest&) { return enterprise; });
    server.on("GET", "/api/v1/comptes").handle([&](const RecordedRequest&) { return accounts; });
    server.on("GET", "/api/v1/entreprises/5/documents").reply(200, Json::array());
    auto* p = openDetail();
    EXPECT_TRUE(visible<QLabel>("notFoundText"));
    // Even without an enterprise the accounts and documents are still requested, the accounts with
    // an empty search term.
    EXPECT_EQ(server.lastRequest("/api/v1/comptes")->rawQuery, QByteArray("search="));
    EXPECT_EQ(server.count("/api/v1/entreprises/5/documents"), 1);

    enterprise = FakeReply::json(200, Json{{"data", {{"RaisonSoc", "CIE"}}}});
    // A failing accounts request does not fail the page: the card shows zero accounts and no error
    // message appears.
    accounts = FakeReply::json(500, Json{{"message", "panne"}});
    p = openDetail();
    const QStringList texts = shownTexts();
    EXPECT_TRUE(texts.contains("Comptes (0)"));
    EXPECT_TRUE(texts.contains("Aucun compte associe."));
    EXPECT_TRUE(texts.contains("Aucun document enregistré."));
    EXPECT_TRUE(texts.contains("Aucun representant enregistre."));
    EXPECT_EQ(message(), "");

    // A failed reload keeps what was shown.
    enterprise = FakeReply::json(500, Json{{"message", "indisponible"}});
    visible<QToolButton>("refreshButton")->click();
    // The message is part of the condition because isLoading() alone could be false before the
    // reload has started.
    ASSERT_TRUE(waitUntil([&] { return !p->isLoading() && message() == "Erreur: indisponible"; }));
    EXPECT_EQ(title(), "CIE");
}

TEST_F(EntrepriseTest, DocumentsAreFetchedByTheirEncodedNameAndSavedUnderACleanedOne) {
    const QString name = QString::fromUtf8("contrat été (1).pdf");
    server.on("GET", "/api/v1/entreprises/5").reply(200, Json{{"data", {{"RaisonSoc", "CIE"}}}});
    // The three rows become download_0 to download_2: a name that needs encoding, an empty one and
    // a dot segment.
    server.on("GET", "/api/v1/entreprises/5/documents")
        .reply(200, Json{{"data", Json::array({{{"name", name.toStdString()}, {"type", "mandataire"}},
                                               {{"name", ""}, {"type", "dfe"}},
                                               {{"name", ".."}, {"type", "dfe"}}})}});
    FakeReply file = FakeReply::bytes(200, QByteArray("%PDF"), "application/pdf");
    // In the path the space becomes %20 and "é" its two UTF-8 bytes %C3%A9, while the parentheses
    // stay as they are.
    server.on("GET", "/api/v1/entreprises/5/documents/contrat%20%C3%A9t%C3%A9%20(1).pdf").handle([&](const RecordedRequest&) {
        return file;
    });
    auto* p = openDetail();
    EXPECT_TRUE(shownTexts().contains("Photo de mandataire"));
    dialogs->savePath = home.filePath("doc.pdf");
    visible<QToolButton>("download_0")->click();
    EXPECT_FALSE(visible<QToolButton>("download_0")->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return p->downloading().isEmpty(); }));
    EXPECT_TRUE(visible<QToolButton>("download_0")->isEnabled());
    // Each space, accented letter and parenthesis becomes one underscore: " é" gives two, "é ("
    // gives three and ")" gives one. The dot and the extension stay.
    ASSERT_EQ(dialogs->saveNames, QStringList({"contrat__t___1_.pdf"}));
    EXPECT_EQ(dialogs->saveTitles.last(), "Télécharger le document de l’entreprise");
    QFile saved(home.filePath("doc.pdf"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("%PDF"));
#ifndef _WIN32
    // The mask keeps the user, group and other bits and drops Qt's separate owner bits. What
    // remains must be read and write for the user alone, which is mode 0600.
    EXPECT_EQ(saved.permissions() & 0x0777, QFile::ReadUser | QFile::WriteUser);
#endif
    EXPECT_EQ(message(), "Document téléchargé.");

    // Forgetting the earlier requests lets the checks below speak only for the next two clicks.
    server.clearRequests();
    visible<QToolButton>("download_1")->click();  // empty name: nothing happens
    // Nothing observable changes here, so a fixed wait gives an unwanted request time to arrive.
    QTest::qWait(50);
    EXPECT_TRUE(server.requests().empty());
    visible<QToolButton>("download_2")->click();  // a dot segment is not sent
    ASSERT_TRUE(waitUntil([&] { return p->downloading().isEmpty(); }));
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(message(), "Erreur: Nom de document invalide.");

    // An empty file is a failure; nothing is saved.
    file = FakeReply::bytes(200, QByteArray());
    visible<QToolButton>("download_0")->click();
    ASSERT_TRUE(waitUntil([&] { return message() == "Erreur: Le fichier téléchargé est vide."; }));
    // The count is still 1 from the first download, so the save dialog is not opened for an empty
    // file.
    EXPECT_EQ(dialogs->saveNames.size(), 1);
}

TEST_F(EntrepriseTest, AServerChosenNameNeitherPicksTheFolderNorTheFileType) {
    server.on("GET", "/api/v1/entreprises/5").reply(200, Json{{"data", {{"RaisonSoc", "CIE"}}}});
    server.on("GET", "/api/v1/entreprises/5/documents")
        .reply(200, Json{{"data", Json::array({{{"name", "/some/folder/x.desktop"}, {"type", "bail"}},
                                               {{"name", "..\\..\\AUX.sh"}, {"type", "bail"}}})}});
    // Slashes and backslashes are encoded as %2F and %5C, so the whole name travels as a single
    // path segment.
    server.on("GET", "/api/v1/entreprises/5/documents/%2Fsome%2Ffolder%2Fx.desktop")
        .reply(FakeReply::bytes(200, QByteArray("PNG"), "image/png"));
    server.on("GET", "/api/v1/entreprises/5/documents/..%5C..%5CAUX.sh")
        .reply(FakeReply::bytes(200, QByteArray("%PDF"), "application/octet-stream"));
    auto* p = openDetail();
    dialogs->savePath = home.filePath("chosen");
    for (const char* button : {"download_0", "download_1"}) {
        visible<QToolButton>(button)->click();
        ASSERT_TRUE(waitUntil([&] { return p->downloading().isEmpty() && !message().isEmpty(); })) << message().toStdString();
    }
    // Only the last part of each name is kept, and the extension follows the content. The first
    // file is sent as image/png and becomes x.png. The second has a generic type but starts with
    // %PDF, so .sh gives way to .pdf; AUX, a reserved device name on Windows, gets a leading
    // underscore.
    EXPECT_EQ(dialogs->saveNames, QStringList({"x.png", "_AUX.pdf"}));
}

TEST_F(EntrepriseTest, GroupsAreListedReadOnly) {
    // One reply for opening and one for each of the two refreshes: a row, an empty list, then a
    // bare array.
    server.on("GET", "/api/v1/groupes")
        .reply(200, Json{{"data", Json::array({{{"CodeGroupe", 3}, {"Denomination", "Tontine A"}}})}})
        .reply(200, Json{{"data", Json::array()}})
        .reply(200, Json::array({{{"CodeGroupe", 3}}}));
    auto* p = show<GroupeListPage>();
    ASSERT_TRUE(waitUntil([&] { return !p->isLoading(); }));
    auto* table = find<DataTable>("groupeTable");
    ASSERT_TRUE(visible<QWidget>("groupeTable"));
    EXPECT_EQ(cell(table, 0, 0), "3");
    EXPECT_EQ(cell(table, 0, 1), "Tontine A");
    EXPECT_EQ(cell(table, 0, 2), "");
    // Emitting the table's click signal must leave the location empty, since group rows open
    // nothing.
    emit table->clicked(table->model()->index(0, 0));
    EXPECT_EQ(location(), "");

    find<QToolButton>("refreshButton")->click();
    // Waiting for the empty text too keeps the condition from passing on the state before the
    // refresh.
    ASSERT_TRUE(waitUntil([&] { return !p->isLoading() && visible<QLabel>("emptyText"); }));
    EXPECT_EQ(find<QLabel>("emptyText")->text(), "Aucun groupe.");

    find<QToolButton>("refreshButton")->click();  // a bare list is a failure
    ASSERT_TRUE(waitUntil([&] { return !p->isLoading() && visible<QLabel>("errorText"); }));
    EXPECT_FALSE(visible<QWidget>("groupeTable"));
    EXPECT_TRUE(message().startsWith("Erreur: "));
}
