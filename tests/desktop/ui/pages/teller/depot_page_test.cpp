/*
 * Tests the deposit page from typed form to printed receipt, with a fake server that books or
 * refuses the deposit. A test opens the page, which waits for the identity document types, fills
 * in account, amount and reason, submits, and then looks at the request body, the success dialog
 * or the error. The teller fixture supplies the server, the signed-in operator, the messages, and
 * the record of opened and saved files. The later tests cover amounts too large for a double and
 * the idempotency key that links a retry to its first attempt.
 */
#include "teller_fixture.h"
#include "ui/pages/teller/depot_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>

namespace veltra::test {
namespace {

using namespace std::chrono_literals;

const QString kDepot = QStringLiteral("/api/v1/transactions/depot");
const QString kTypes = QStringLiteral("/api/v1/reference/type-piece-ids");

// The field types are mixed on purpose: the balance is a string, the minimum a number and the
// maximum withdrawal null. The first two must both show as amounts, and the null must produce no
// line.
Json compte() {
    return Json{{"CodeCompte", "001-CC-42"},
                {"titulaire", "Kouassi Yao"},
                {"produit", {{"NomProduit", "Compte courant"}}},
                {"TypeClient", "Particulier"},
                {"solde", "150000"},
                {"DepotMin", 5000},
                {"RetraitMax", nullptr},
                {"InfoSms", "O"}};
}

struct DepotPageTest : TellerFixture {
    DepotPageTest() {
        // Registered in the constructor because the page requests the types when it opens. One
        // code is text and the other a number; the second must later be sent as the string "2".
        server.on("GET", kTypes)
            .reply(200, Json{{"data", Json::array({Json{{"CodePieceId", "CNI"}, {"LibellePieceId", "Carte nationale"}},
                                                   Json{{"CodePieceId", 2}, {"LibellePieceId", "Passeport"}}})}});
        signIn(QStringLiteral("akone"), QStringLiteral("Kone"), QStringLiteral("Awa"));
    }
    DepotPage* open() {
        page = show<DepotPage>();
        // Waits for both document types, since a test may choose one right away. EXPECT is used
        // because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(waitUntil([&] { return child<QComboBox>("depotPieceType")->count() == 2; }));
        return page;
    }
    template <class W = QWidget>
    W* child(const char* name) {
        // Searches below the current page, so open must have been called first. Gives null for a
        // missing widget, which one test uses to show that a line is absent.
        return page->findChild<W*>(QString::fromUtf8(name));
    }
    // The amount is typed key by key so that the field's own formatting takes part: "50000"
    // becomes a grouped number. The reason is set in one go. Clearing the amount first keeps a
    // second call from adding digits to the old one.
    void fill(const QString& amount, const QString& motif) {
        chooseAccount(child<CompteSearchField>("depotCompteSearch"), compte());
        child<QLineEdit>("depotMontant")->clear();
        QTest::keyClicks(child<QLineEdit>("depotMontant"), amount);
        child<QLineEdit>("depotMotif")->setText(motif);
    }
    void submit() { QTest::mouseClick(child<QPushButton>("depotSubmit"), Qt::LeftButton); }
    QDialog* successDialog() { return openDialog(QStringLiteral("operationSuccessDialog")); }
    QString row(QDialog* d, const QString& label) {
        auto* l = d->findChild<QLabel*>(QStringLiteral("successRow_") + label);
        return l ? l->text() : QStringLiteral("<none>");
    }
    DepotPage* page = nullptr;
};

TEST_F(DepotPageTest, HolderDepositSendsTheRequestAndPrintsTheReceipt) {
    setOnline();
    server.on("POST", kDepot)
        .reply(201, Json{{"data", {{"CodeBrouillard", 1532}, {"CodeCompte", "001-CC-42"}, {"Credit", "50000"}}}});
    open();
    // A reason made of spaces counts as none: it goes out as null and gets no row in the dialog.
    fill(QStringLiteral("50000"), QStringLiteral("  "));
    EXPECT_EQ(child<QLineEdit>("depotMontant")->text(), QStringLiteral("50 000"));
    // The labels group digits with U+202F, the narrow no-break space, so a plain space in the
    // expected text would not match.
    EXPECT_EQ(child<QLabel>("info_Solde actuel")->text(), QStringLiteral("150\u202F000 FCFA"));
    EXPECT_EQ(child<QLabel>("info_Depot minimum")->text(), QStringLiteral("5\u202F000 FCFA"));
    EXPECT_EQ(child<QLabel>("info_Retrait max"), nullptr);
    EXPECT_EQ(child<QLabel>("info_Notification SMS")->text(), QStringLiteral("Actif"));
    reviewShot(QStringLiteral("depot_page.png"));
    submit();
    ASSERT_TRUE(waitUntil([&] { return successDialog() != nullptr; }));
    // Compared as bytes and not as parsed JSON, so the order of the keys, the form 50000.0 and the
    // explicit nulls are part of the check. For a deposit by the holder, NomOperateur is the
    // signed-in operator's name.
    EXPECT_EQ(
        server.lastRequest(kDepot)->body,
        QByteArray(
            R"({"CodeCompte":"001-CC-42","Montant":50000.0,"NomOperateur":"Kone","CodePieceId":null,"NumPieceId":null,"Motif":null})"));
    QDialog* d = successDialog();
    EXPECT_EQ(row(d, "Code Brouillard"), QStringLiteral("1532"));
    EXPECT_EQ(row(d, "Titulaire"), QStringLiteral("Kouassi Yao"));
    EXPECT_EQ(row(d, "Montant"), QStringLiteral("50\u202F000 FCFA"));
    EXPECT_EQ(row(d, "Motif"), QStringLiteral("<none>"));
    // The form is reset behind the dialog.
    EXPECT_TRUE(child<QLineEdit>("depotMontant")->text().isEmpty());
    EXPECT_EQ(child<QLabel>("depotPanelEmpty")->text(), QStringLiteral("Recherchez un compte pour voir les details"));

    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("printReceiptButton")), Qt::LeftButton);
    // The opened list receives the URLs given to the viewer; waiting for exactly one makes the
    // index on the next line valid.
    ASSERT_TRUE(waitUntil([&] { return opened.size() == 1; }));
    const QString file = opened[0].toLocalFile();
    EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("recu_depot_1532.pdf"));
    // A size above 1000 bytes rules out an empty or barely started file without depending on the
    // exact layout.
    EXPECT_GT(QFileInfo(file).size(), 1000);
    EXPECT_TRUE(file.startsWith(platform->appSupportDir()));
}

TEST_F(DepotPageTest, EmptyAccountPanelShowsItsWholeHint) {
    open();
    expectWholeEmptyPanel(QStringLiteral("depotInfoPanel"), QStringLiteral("depotPanelEmpty"));
}

TEST_F(DepotPageTest, ThirdPartyDepositCarriesTheIdentification) {
    setOnline();
    server.on("POST", kDepot).reply(201, Json{{"data", {{"CodeBrouillard", 9}, {"Credit", 1250.5}}}});
    open();
    // The decimal comma must arrive as a point: "1250,5" is sent as 1250.5.
    fill(QStringLiteral("1250,5"), QStringLiteral("versement. loyer"));
    EXPECT_EQ(child<QLineEdit>("depotMotif")->text(), QStringLiteral("versement. loyer"));  // set, not typed
    child<QCheckBox>("depotTiersSwitch")->setChecked(true);
    EXPECT_EQ(child<QLabel>("depotTiersSubtitle")->text(), QStringLiteral("Un tiers effectue l'operation"));
    // Two spaces are typed, not a name, so the third party is still unidentified and nothing may
    // be sent.
    QTest::keyClicks(child<QLineEdit>("depotTiersNom"), QStringLiteral("  "));
    submit();
    ASSERT_TRUE(waitUntil([&] { return !message().isEmpty(); }));
    EXPECT_EQ(message(), QStringLiteral("Erreur: Veuillez identifier l'operateur tiers (nom, piece, numero)."));
    EXPECT_EQ(server.count(kDepot), 0);

    // Added to the two spaces already there, so the field holds blanks on both sides and the
    // request must carry "Jean Tiers" trimmed.
    QTest::keyClicks(child<QLineEdit>("depotTiersNom"), QStringLiteral("Jean Tiers "));
    auto* types = child<QComboBox>("depotPieceType");
    types->setCurrentIndex(1);
    // Qt emits activated for a user's choice and not for setCurrentIndex, so the signal is sent by
    // hand to act as one.
    emit types->activated(1);
    QTest::keyClicks(child<QLineEdit>("depotNumeroPiece"), QStringLiteral(" P-778 "));
    submit();
    ASSERT_TRUE(waitUntil([&] { return successDialog() != nullptr; }));
    EXPECT_EQ(
        server.lastRequest(kDepot)->body,
        QByteArray(
            R"({"CodeCompte":"001-CC-42","Montant":1250.5,"NomOperateur":"Jean Tiers","CodePieceId":"2","NumPieceId":"P-778","Motif":"versement. loyer"})"));
    QDialog* d = successDialog();
    EXPECT_EQ(row(d, "Motif"), QStringLiteral("versement. loyer"));
    EXPECT_EQ(row(d, "Compte"), QStringLiteral("001-CC-42"));
    // Set before the click, as it is the path the save dialog will answer with.
    savePath = QDir(home.path()).filePath(QStringLiteral("saved.pdf"));
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("downloadReceiptButton")), Qt::LeftButton);
    // The file is written after the click returns, so its existence is waited for. The title and
    // suggested name were recorded when the dialog was asked for.
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(*savePath); }));
    EXPECT_EQ(saveTitles, QStringList{QStringLiteral("Télécharger le reçu de dépôt")});
    EXPECT_EQ(saveNames, QStringList{QStringLiteral("recu_depot_9.pdf")});
}

TEST_F(DepotPageTest, ValidationAndOfflineRefusalKeepTheForm) {
    open();
    // An untouched form is refused at the amount with its own text, different from the one for a
    // zero amount below.
    submit();
    EXPECT_EQ(child<QLabel>("depotMontantError")->text(), QStringLiteral("Le montant est obligatoire."));
    fill(QStringLiteral("0"), QStringLiteral("Versement"));
    submit();
    EXPECT_EQ(child<QLabel>("depotMontantError")->text(), QStringLiteral("Montant invalide."));
    child<QLineEdit>("depotMontant")->clear();
    QTest::keyClicks(child<QLineEdit>("depotMontant"), QStringLiteral("7000"));
    // The amount is valid now, so this submit gets past the field checks and meets the offline
    // refusal, because this test does not go online.
    submit();
    ASSERT_TRUE(waitUntil([&] { return !message().isEmpty(); }));
    EXPECT_EQ(message(), QStringLiteral("Erreur: Exception: Les operations de depot necessitent une connexion internet."));
    EXPECT_EQ(server.count(kDepot), 0);
    // The refusal leaves the entries in place and the button enabled, so the operator can submit
    // again once connected.
    EXPECT_EQ(child<QLineEdit>("depotMontant")->text(), QStringLiteral("7 000"));
    EXPECT_EQ(child<QLineEdit>("depotMotif")->text(), QStringLiteral("Versement"));
    EXPECT_TRUE(child<QPushButton>("depotSubmit")->isEnabled());
}

TEST_F(DepotPageTest, AcceptedDepositWithAnOddDataIsStillASuccess) {
    setOnline();
    // The data is a list where an object is expected, and the status is 200, not 201. The deposit
    // was accepted all the same, and calling it a failure would invite a second one.
    server.on("POST", kDepot).reply(200, Json{{"data", Json::array({1, 2})}, {"message", "ok"}});
    open();
    fill(QStringLiteral("3000"), QStringLiteral(""));
    submit();
    ASSERT_TRUE(waitUntil([&] { return successDialog() != nullptr; }));
    QDialog* d = successDialog();
    EXPECT_EQ(row(d, "Code Brouillard"), QStringLiteral("<none>"));
    EXPECT_TRUE(child<QLineEdit>("depotMontant")->text().isEmpty());
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("printReceiptButton")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return opened.size() == 1; }));
    // No operation number: the file is named after the time.
    EXPECT_TRUE(QFileInfo(opened[0].toLocalFile())
                    .fileName()
                    .contains(QRegularExpression(QStringLiteral("^recu_depot_\\d{10,}\\.pdf$"))));
}

TEST_F(DepotPageTest, ReceiptWithoutViewerReportsTheFailure) {
    setOnline();
    // Makes opening the receipt fail. The deposit itself still succeeds, so the error comes after
    // the success dialog and concerns the viewer alone.
    viewerAvailable = false;
    server.on("POST", kDepot).reply(201, Json{{"data", {{"CodeBrouillard", 77}, {"Credit", 100}}}});
    open();
    fill(QStringLiteral("100"), QString());
    submit();
    ASSERT_TRUE(waitUntil([&] { return successDialog() != nullptr; }));
    QTest::mouseClick(successDialog()->findChild<QPushButton*>(QStringLiteral("printReceiptButton")), Qt::LeftButton);
    // Waits for the start of this particular message, since another one may be showing first, and
    // then compares the whole text.
    ASSERT_TRUE(waitUntil([&] { return message().startsWith(QStringLiteral("Erreur: Impossible")); }));
    EXPECT_EQ(message(),
              QStringLiteral("Erreur: Impossible d'ouvrir le recu : Exception: Aucune application PDF n’a pu ouvrir le reçu."));
}

// Beyond 2^53 - 1 a double no longer holds every franc and the body would carry 1e+20: refused at
// the field; the largest exact amount goes out exactly, under an operation key.
TEST_F(DepotPageTest, AmountBeyondWhatIsHeldExactlyIsRefusedAtTheField) {
    setOnline();
    server.on("POST", kDepot).reply(201, Json{{"data", {{"CodeBrouillard", 9}, {"CodeCompte", "001-CC-42"}}}});
    open();
    // Twenty digits, about 1e20, far beyond the limit of 9007199254740991.
    fill(QStringLiteral("99999999999999999999"), QStringLiteral("Versement"));
    submit();
    EXPECT_EQ(child<QLabel>("depotMontantError")->text(),
              QStringLiteral("Montant trop élevé : au plus 9 007 199 254 740 991 FCFA."));
    QTest::qWait(50);
    EXPECT_EQ(server.count(kDepot), 0);

    fill(QStringLiteral("9007199254740991"), QStringLiteral("Versement"));
    submit();
    ASSERT_TRUE(waitUntil([&] { return successDialog() != nullptr; }));
    const auto sent = server.lastRequest(kDepot);
    // Read back from the body as sent: the very amount typed, to the franc.
    EXPECT_EQ(sent->json()["Montant"].get<double>(), 9007199254740991.0) << sent->body.toStdString();
    // Compares as integers too, because two doubles can be equal after both have been rounded,
    // whereas the integer must match to the last digit.
    EXPECT_EQ(qint64(sent->json()["Montant"].get<double>()), Q_INT64_C(9007199254740991));
    EXPECT_FALSE(sent->header("Idempotency-Key").isEmpty());
}

// A deposit sent again unchanged after a failure keeps its key (the server may have booked it);
// a changed form or the next deposit after a success gets a new one.
TEST_F(DepotPageTest, RetryOfTheSameDepositKeepsItsKey) {
    setOnline();
    // The replies are given out in order: the first two attempts fail and the third is booked.
    server.on("POST", kDepot)
        .reply(500, Json{{"message", "panne"}})
        .reply(500, Json{{"message", "panne"}})
        .reply(201, Json{{"data", {{"CodeBrouillard", 5}, {"CodeCompte", "001-CC-42"}}}});
    open();
    // Waits for the request to be counted and for the button to come back, which means the answer
    // has been handled. Going by the count alone, the next submit could fall on a disabled button.
    auto sendAndWait = [&](int count) {
        submit();
        ASSERT_TRUE(waitUntil([&] { return server.count(kDepot) == count && child<QPushButton>("depotSubmit")->isEnabled(); }));
    };
    // Starts the request log afresh, so that the counts from 1 to 4 refer to the deposits below.
    server.clearRequests();
    fill(QStringLiteral("7000"), QStringLiteral("Versement"));
    sendAndWait(1);
    sendAndWait(2);  // the same deposit again
    child<QLineEdit>("depotMotif")->setText(QStringLiteral("Autre"));
    sendAndWait(3);  // a changed one: booked this time
    ASSERT_TRUE(waitUntil([&] { return successDialog() != nullptr; }));
    // The dialog must be out of the way before the form is filled for the next deposit.
    successDialog()->reject();
    // The same values as the deposit just booked, yet this is a new operation: equal content must
    // not bring the old key back after a success.
    fill(QStringLiteral("7000"), QStringLiteral("Autre"));
    sendAndWait(4);
    std::vector<QByteArray> keys;
    for (const auto& r : server.requests())
        if (r.path == kDepot) keys.push_back(r.header("Idempotency-Key"));
    // Asserted before indexing, so a missing request ends the test here and not in an invalid
    // access.
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_FALSE(keys[0].isEmpty());
    // Attempts one and two share a key, which lets the server recognise the repeat. The third
    // differs by its reason, and the fourth follows a success.
    EXPECT_EQ(keys[1], keys[0]);
    EXPECT_NE(keys[2], keys[1]);
    EXPECT_NE(keys[3], keys[2]);
}

}  // namespace
}  // namespace veltra::test
