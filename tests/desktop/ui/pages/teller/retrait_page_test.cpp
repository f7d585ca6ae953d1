/*
 * Follows a withdrawal in RetraitPage from the form to its outcome, with a scripted HTTP server in
 * place of the real one. A request creates a pending withdrawal, which the page polls until it is
 * approved, rejected or expired, or until the client's code is validated at the counter. The tests
 * check that each outcome is acted on once, and that late answers for an earlier withdrawal or
 * account change nothing. The last tests cover the holder's documents and how their addresses are
 * moved onto the server.
 */
#include "teller_fixture.h"
#include "ui/controls/icons.h"
#include "ui/pages/teller/retrait_page.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QPointer>
#include <QToolButton>

#include <atomic>

namespace veltra::test {
namespace {

using namespace std::chrono_literals;

const QString kPending = QStringLiteral("/api/v1/transactions/pending");
// pending(7) gives the address that is polled, and pending(7, "/complete") the one that finishes
// the withdrawal.
QString pending(int id, const char* tail = "") { return kPending + QStringLiteral("/%1").arg(id) + QString::fromLatin1(tail); }
// The id in the body is 7 whatever the path, so only "statut" matters in these replies.
Json status(const char* s) { return Json{{"data", {{"id", 7}, {"statut", s}}}}; }

// The amounts requested in these tests go up to 20000 and so stay below both the balance and
// RetraitMax. RetraitMax is a string here while the balance is a number.
Json compte(const char* code = "001-CC-42", const char* holder = "Kouassi Yao") {
    return Json{{"CodeCompte", code},
                {"titulaire", holder},
                {"produit", {{"NomProduit", "Epargne"}}},
                {"TypeClient", "Particulier"},
                {"solde", 90000},
                {"RetraitMax", "40000"},
                {"InfoSms", "N"}};
}

// Debug output written while a test runs.
QStringList* capturedLog = nullptr;
// Qt takes a plain function as message handler, which cannot capture a local list, hence the
// global pointer. While it is null, messages are dropped.
void captureMessages(QtMsgType, const QMessageLogContext&, const QString& text) {
    if (capturedLog) capturedLog->append(text);
}

struct RetraitPageTest : TellerFixture {
    // Runs before each test body. The family name "Kone" given here comes back as NomOperateur in
    // the withdrawal request, so changing it breaks the comparison of the request body.
    RetraitPageTest() {
        server.on("GET", QStringLiteral("/api/v1/reference/type-piece-ids")).reply(200, Json{{"data", Json::array()}});
        signIn(QStringLiteral("akone"), QStringLiteral("Kone"), QStringLiteral("Awa"));
        setOnline();
    }
    // The short interval lets several polls fit into waits of 100 to 200 ms. It is set before a
    // withdrawal is requested, and so before there is anything to poll.
    RetraitPage* open() {
        page = show<RetraitPage>();
        page->setPollInterval(40ms);
        return page;
    }
    template <class W = QWidget>
    W* child(const char* name) {
        return page->findChild<W*>(QString::fromUtf8(name));
    }
    // Fills the form and clicks, but does not wait: callers wait for the dialog or message they
    // expect. The amount is cleared first because keyClicks adds to the text, whereas setText
    // replaces the reason, so an omitted reason empties it.
    void request(const QString& amount, const QString& motif = {}) {
        chooseAccount(child<CompteSearchField>("retraitCompteSearch"), compte());
        child<QLineEdit>("retraitMontant")->clear();
        QTest::keyClicks(child<QLineEdit>("retraitMontant"), amount);
        child<QLineEdit>("retraitMotif")->setText(motif);
        QTest::mouseClick(child<QPushButton>("retraitSubmit"), Qt::LeftButton);
    }
    // Null while no such dialog is open, which lets tests check both its appearance and its
    // disappearance.
    QDialog* tracking() { return openDialog(QStringLiteral("retraitTrackingDialog")); }
    QDialog* success() { return openDialog(QStringLiteral("operationSuccessDialog")); }
    QString row(QDialog* d, const QString& label) {
        auto* l = d->findChild<QLabel*>(QStringLiteral("successRow_") + label);
        return l ? l->text() : QStringLiteral("<none>");
    }
    RetraitPage* page = nullptr;
};

TEST_F(RetraitPageTest, RemoteApprovalCompletesTheWithdrawal) {
    server.on("POST", kPending).reply(201, Json{{"data", {{"id", 7}}}});
    // Two pending answers come before the approval, so the dialog and banner can be checked while
    // the withdrawal is still waiting.
    server.on("GET", pending(7)).reply(200, status("PENDING")).reply(200, status("PENDING")).reply(200, status("APPROVED"));
    server.on("POST", pending(7, "/complete"))
        .reply(200, Json{{"data", {{"CodeBrouillard", 88}, {"CodeCompte", "001-CC-42"}, {"Debit", 20000}}}});
    open();
    request(QStringLiteral("20000"));
    ASSERT_TRUE(waitUntil([&] { return tracking() != nullptr; }));
    // Compares raw bytes, so the key order and the form 20000.0 count as well. No reason was
    // entered, and the body then has no Motif key at all instead of an empty one.
    EXPECT_EQ(
        server.lastRequest(kPending, "POST")->body,
        QByteArray(
            R"({"CodeCompte":"001-CC-42","TypeOperation":"RETRAIT","Montant":20000.0,"NomOperateur":"Kone","is_tiers":false})"));
    EXPECT_EQ(tracking()->findChild<QLabel*>(QStringLiteral("trackingAmount"))->text(),
              QStringLiteral("Retrait de 20\u202F000 FCFA"));
    EXPECT_EQ(tracking()->findChild<QLabel*>(QStringLiteral("trackingAccount"))->text(),
              QStringLiteral("Compte : 001-CC-42 — Kouassi Yao"));
    EXPECT_EQ(tracking()->findChild<QLabel*>(QStringLiteral("trackingStatus"))->text(),
              QStringLiteral("En attente de la confirmation du client sur son application."));
    EXPECT_TRUE(child("retraitPendingBanner")->isVisible());
    // The hourglass of the banner and of the dialog, and the dialog's close button, come from the icon set.
    for (QWidget* holder : {child("retraitPendingBanner"), static_cast<QWidget*>(tracking())}) {
        // A holder may contain several labels; one that carries the hourglass id is enough.
        bool hourglass = false;
        for (QLabel* l : holder->findChildren<QLabel*>())
            hourglass = hourglass || l->property("iconId").toInt() == int(IconId::hourglass);
        EXPECT_TRUE(hourglass) << holder->objectName().toStdString();
    }
    auto* close = tracking()->findChild<QToolButton*>(QStringLiteral("trackingClose"));
    EXPECT_TRUE(close->text().isEmpty());
    EXPECT_FALSE(close->icon().isNull());
    EXPECT_EQ(child<QPushButton>("retraitSubmit")->text(), QStringLiteral("Validation du retrait en cours"));
    // The button stays disabled while a withdrawal is pending, so a second request cannot be
    // started on top of it.
    EXPECT_FALSE(child<QPushButton>("retraitSubmit")->isEnabled());

    ASSERT_TRUE(waitUntil([&] { return success() != nullptr; }));
    EXPECT_EQ(tracking(), nullptr);
    QDialog* d = success();
    EXPECT_EQ(row(d, "N° Operation"), QStringLiteral("88"));
    EXPECT_EQ(row(d, "Titulaire"), QStringLiteral("Kouassi Yao"));
    EXPECT_EQ(row(d, "Montant"), QStringLiteral("20\u202F000 FCFA"));
    EXPECT_EQ(row(d, "Motif"), QStringLiteral("<none>"));
    QTest::qWait(200);  // polling has stopped
    EXPECT_EQ(server.count(pending(7, "/complete")), 1);
    // 150 ms is more than three poll intervals of 40 ms, so a timer still running would raise the
    // count.
    const int polls = server.count(pending(7));
    QTest::qWait(150);
    EXPECT_EQ(server.count(pending(7)), polls);
    // Success forgets the withdrawal and empties the form; after a rejection or an expiry the form
    // keeps its values.
    EXPECT_EQ(page->pendingId(), std::nullopt);
    EXPECT_TRUE(child<QLineEdit>("retraitMontant")->text().isEmpty());

    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("printReceiptButton")), Qt::LeftButton);
    // The file name carries the operation number from the completion reply, 88, and not the
    // pending id 7.
    ASSERT_TRUE(waitUntil([&] { return opened.size() == 1; }));
    EXPECT_EQ(QFileInfo(opened[0].toLocalFile()).fileName(), QStringLiteral("recu_retrait_88.pdf"));
}

TEST_F(RetraitPageTest, RejectionAndExpiryForgetThePendingWithdrawal) {
    struct Case {
        int id;
        const char* status;
        const char* message;
    };
    // Both creation replies are queued before the loop: the first round receives id 7 and the
    // second id 17.
    server.on("POST", kPending).reply(201, Json{{"data", {{"id", 7}}}}).reply(201, Json{{"data", {{"id", 17}}}});
    for (const Case& c : {Case{7, "REJECTED", "Le client a rejeté la demande de retrait."},
                          Case{17, "EXPIRED", "La demande de retrait a expiré."}}) {
        SCOPED_TRACE(c.status);
        server.on("GET", pending(c.id)).reply(200, status("PENDING")).reply(200, status(c.status));
        open();
        request(QStringLiteral("5000"), QStringLiteral("Frais"));
        ASSERT_TRUE(waitUntil([&] { return message() == QString::fromUtf8(c.message); }));
        EXPECT_EQ(tracking(), nullptr);
        EXPECT_FALSE(child("retraitPendingBanner")->isVisible());
        EXPECT_EQ(child<QPushButton>("retraitSubmit")->text(), QStringLiteral("Demander validation client"));
        EXPECT_TRUE(child<QPushButton>("retraitSubmit")->isEnabled());
        // The input is kept so that the operator can submit it again; 5000 reads "5 000" because
        // the field groups the digits.
        EXPECT_EQ(child<QLineEdit>("retraitMontant")->text(), QStringLiteral("5 000"));
        EXPECT_EQ(child<QLineEdit>("retraitMotif")->text(), QStringLiteral("Frais"));
        EXPECT_EQ(server.lastRequest(kPending, "POST")->json().value("Motif", ""), "Frais");
        EXPECT_EQ(server.count(pending(c.id, "/complete")), 0);
        // The next round opens a page of its own, and clearing the recorded requests makes its
        // counts start from zero. The scripted replies have to survive this, since the creation
        // reply for 17 is still queued.
        window.reset();
        server.clearRequests();
    }
}

TEST_F(RetraitPageTest, CounterValidationSendsTheCodeOnceAndKeepsItOutOfTheLog) {
    QStringList log;
    // capturedLog points to a local list, so it has to be reset before this test returns.
    capturedLog = &log;
    const QtMessageHandler previous = qInstallMessageHandler(captureMessages);
    server.on("POST", kPending).reply(201, Json{{"data", {{"id", 7}}}});
    server.on("GET", pending(7)).reply(200, status("PENDING"));
    // The first code is refused and the second accepted. Debit is a string this time, yet the
    // success dialog must still format it as an amount.
    server.on("POST", pending(7, "/validate-counter"))
        .reply(422, Json{{"message", "Code secret incorrect"}})
        .reply(200, Json{{"data", {{"CodeBrouillard", 91}, {"Debit", "15000"}}}});
    open();
    request(QStringLiteral("15000"));
    ASSERT_TRUE(waitUntil([&] { return tracking() != nullptr; }));
    auto secretDialog = [] { return openDialog(QStringLiteral("codeSecretDialog")); };
    // Opens the code dialog from the tracking dialog, types a code and presses the given button,
    // then waits until the dialog is gone. The tracking dialog must be open on entry.
    auto enterCode = [&](const QString& code, const char* button) {
        QTest::mouseClick(tracking()->findChild<QPushButton*>(QStringLiteral("trackingValidateCounter")), Qt::LeftButton);
        EXPECT_TRUE(waitUntil([&] { return secretDialog() != nullptr; }));
        QDialog* d = secretDialog();
        auto* field = d->findChild<QLineEdit*>(QStringLiteral("codeSecretField"));
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        QTest::keyClicks(field, code);
        // Closing the dialog may delete the field, which would leave the raw pointer dangling. The
        // guard turns null in that case, so the wait accepts a deleted field or an emptied one,
        // but not one that still holds the code.
        QPointer<QLineEdit> guard(field);
        QTest::mouseClick(d->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
        EXPECT_TRUE(waitUntil([&] { return !guard || guard->text().isEmpty(); }));
        EXPECT_TRUE(waitUntil([&] { return secretDialog() == nullptr; }));
    };
    enterCode(QStringLiteral("9999"), "codeSecretCancel");
    enterCode(QString(), "codeSecretConfirm");
    // Leaves time for an unwanted request to arrive before the count is read; neither a cancelled
    // code nor an empty one may be sent.
    QTest::qWait(100);
    EXPECT_EQ(server.count(pending(7, "/validate-counter")), 0);

    enterCode(QStringLiteral("1111"), "codeSecretConfirm");
    ASSERT_TRUE(waitUntil([&] { return message() == QStringLiteral("Erreur: Code secret incorrect"); }));
    EXPECT_EQ(server.lastRequest(pending(7, "/validate-counter"))->body, QByteArray(R"({"code_secret":"1111"})"));
    EXPECT_EQ(page->pendingId(), 7);  // still pending, still polled
    const int polls = server.count(pending(7));
    // A growing count shows that a refused code does not stop the polling, so the client can still
    // approve remotely.
    ASSERT_TRUE(waitUntil([&] { return server.count(pending(7)) > polls; }));

    ASSERT_TRUE(tracking() != nullptr);
    enterCode(QStringLiteral("4321"), "codeSecretConfirm");
    ASSERT_TRUE(waitUntil([&] { return success() != nullptr; }));
    EXPECT_EQ(server.lastRequest(pending(7, "/validate-counter"))->body, QByteArray(R"({"code_secret":"4321"})"));
    // One request for 1111 and one for 4321: no code is sent twice.
    EXPECT_EQ(server.count(pending(7, "/validate-counter")), 2);
    EXPECT_EQ(row(success(), "N° Operation"), QStringLiteral("91"));
    EXPECT_EQ(row(success(), "Montant"), QStringLiteral("15\u202F000 FCFA"));
    EXPECT_EQ(tracking(), nullptr);

    // The old handler comes back before the pointer is cleared, and the lines are searched only
    // once capturing has ended.
    qInstallMessageHandler(previous);
    capturedLog = nullptr;
    for (const QString& line : log) {
        EXPECT_FALSE(line.contains(QStringLiteral("1111")) || line.contains(QStringLiteral("4321"))) << line.toStdString();
    }
}

TEST_F(RetraitPageTest, AStalePollAnswerIsDropped) {
    // Withdrawal 7: a slow "APPROVED" answer that arrives after 7 was rejected and 8 created.
    std::atomic<int> polls7{0};
    server.on("POST", kPending).reply(201, Json{{"data", {{"id", 7}}}}).reply(201, Json{{"data", {{"id", 8}}}});
    server.on("GET", pending(7)).handle([&](const RecordedRequest&) {
        // Only the first poll is answered "APPROVED", 700 ms late; the following ones say
        // "REJECTED" at once. The rejection can overtake it only because the page keeps polling
        // while an answer is outstanding.
        FakeReply r = FakeReply::json(200, ++polls7 == 1 ? status("APPROVED") : status("REJECTED"));
        if (polls7 == 1) r.delay = 700ms;
        return r;
    });
    server.on("GET", pending(8)).reply(200, Json{{"data", {{"id", 8}, {"statut", "PENDING"}}}});
    open();
    request(QStringLiteral("1000"));
    ASSERT_TRUE(waitUntil([&] { return message() == QStringLiteral("Le client a rejeté la demande de retrait."); }));
    // The form survived the rejection, so one click creates withdrawal 8 without filling it in
    // again.
    QTest::mouseClick(child<QPushButton>("retraitSubmit"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page->pendingId() == 8; }));
    QTest::qWait(900);  // the slow answer for 7 has arrived
    EXPECT_EQ(page->pendingId(), 8);
    EXPECT_EQ(page->lastStatus(), QStringLiteral("PENDING"));
    // A completion request for either id would mean that the late approval was acted on: for 7
    // after its rejection, or for 8 by mistake.
    EXPECT_EQ(server.count(pending(7, "/complete")), 0);
    EXPECT_EQ(server.count(pending(8, "/complete")), 0);
    EXPECT_EQ(success(), nullptr);
}

TEST_F(RetraitPageTest, HolderDocumentsAreShownForTheCurrentAccountOnly) {
    const QString base = server.baseUrl().toString(QUrl::StripTrailingSlash);
    // Account A answers after 500 ms and B at once, so A's holder arrives when B is already the
    // chosen account.
    server.on("GET", QStringLiteral("/api/v1/comptes/A-1"))
        .reply(200, Json{{"data",
                          {{"clients", Json::array({Json{{"CodeClient", 1}, {"CodePieceId", "CNI"}, {"NumPieceId", "A111"}}})}}}})
        .delay(500ms);
    server.on("GET", QStringLiteral("/api/v1/comptes/B-2"))
        .reply(200,
               Json{{"data",
                     {{"clients", Json::array({Json{{"CodeClient", 2}, {"CodePieceId", "PASS"}, {"NumPieceId", "B222"}}})}}}});
    // Both document addresses name a foreign host. The page must keep the path and query and take
    // scheme, host and port from its own server, which is why the photo is served at
    // /storage/photo_2.png below.
    server.on("GET", QStringLiteral("/api/v1/clients/2/document/photo"))
        .reply(200, Json{{"url", "http://files.elsewhere.example:9999/storage/photo_2.png?v=3"}});
    server.on("GET", QStringLiteral("/api/v1/clients/2/document/signature"))
        .reply(200, Json{{"url", "https://cdn.example/docs/signature_2.PDF"}});
    // A real PNG is needed because the test waits for a non-null pixmap, which arbitrary bytes
    // would not give.
    QImage png(10, 10, QImage::Format_RGB32);
    png.fill(AppTheme::theme.colors.danger);
    QByteArray pngBytes;
    {
        // The inner scope closes the buffer before the bytes are handed to the server.
        QBuffer b(&pngBytes);
        b.open(QIODevice::WriteOnly);
        png.save(&b, "PNG");
    }
    server.on("GET", QStringLiteral("/storage/photo_2.png")).replyBytes(200, pngBytes, "image/png");
    open();
    auto* search = child<CompteSearchField>("retraitCompteSearch");
    chooseAccount(search, compte("A-1", "Awa A"));
    EXPECT_TRUE(child("retraitDocumentsLoading") != nullptr);
    chooseAccount(search, compte("B-2", "Bakary B"));
    ASSERT_TRUE(waitUntil([&] { return page->signatureUrl().has_value() && !child("retraitDocumentsLoading"); }));
    EXPECT_EQ(page->photoUrl(), base + QStringLiteral("/storage/photo_2.png?v=3"));
    EXPECT_EQ(page->signatureUrl(), base + QStringLiteral("/docs/signature_2.PDF"));
    ASSERT_TRUE(waitUntil([&] { return server.count(QStringLiteral("/storage/photo_2.png")) == 1; }));
    EXPECT_EQ(server.lastRequest(QStringLiteral("/storage/photo_2.png"))->rawQuery, QByteArray("v=3"));
    // The photo is fetched without the session's credentials, although the request goes to the
    // application's own server.
    EXPECT_FALSE(server.lastRequest(QStringLiteral("/storage/photo_2.png"))->hasHeader("Authorization"));
    ASSERT_TRUE(waitUntil([&] {
        auto* photo = child<QLabel>("document_Photo");
        return photo && !photo->pixmap().isNull();
    }));
    // The ending is ".PDF" in capitals, so it has to be recognised regardless of case to give a
    // button and not an image label.
    EXPECT_TRUE(child<QPushButton>("document_Signature") != nullptr);  // a PDF opens with the system
    reviewShot(QStringLiteral("retrait_page.png"));

    QTest::qWait(600);  // account A's late answer changes nothing
    // No document request for client 1 means that A's late answer is dropped before it leads to
    // further requests.
    EXPECT_EQ(server.count(QStringLiteral("/api/v1/clients/1/document/photo")), 0);
    ASSERT_TRUE(child<QLabel>("info_Type pièce") && child<QLabel>("info_N° pièce"));
    EXPECT_EQ(child<QLabel>("info_Type pièce")->text(), QStringLiteral("PASS"));
    EXPECT_EQ(child<QLabel>("info_N° pièce")->text(), QStringLiteral("B222"));
    EXPECT_EQ(page->photoUrl(), base + QStringLiteral("/storage/photo_2.png?v=3"));
}

TEST_F(RetraitPageTest, AFailedPhotoStillShowsTheSignatureAndAnEmptyHolderListShowsNothing) {
    server.on("GET", QStringLiteral("/api/v1/comptes/C-3"))
        .reply(200, Json{{"data", {{"clients", Json::array({Json{{"CodeClient", "3"}}})}}}});
    server.on("GET", QStringLiteral("/api/v1/clients/3/document/photo")).reply(404, Json{{"message", "absent"}});
    // This address has no host, so it is resolved against the server as well. No image is
    // registered for it, which makes the download itself the failing step.
    server.on("GET", QStringLiteral("/api/v1/clients/3/document/signature")).reply(200, Json{{"url", "/broken/sig.png"}});
    server.on("GET", QStringLiteral("/api/v1/comptes/D-4")).reply(200, Json{{"data", {{"clients", Json::array()}}}});
    open();
    auto* search = child<CompteSearchField>("retraitCompteSearch");
    chooseAccount(search, compte("C-3"));
    ASSERT_TRUE(waitUntil([&] { return page->signatureUrl().has_value() && !child("retraitDocumentsLoading"); }));
    // The photo's 404 leaves only the photo empty; the signature is requested and kept
    // independently of it.
    EXPECT_EQ(page->photoUrl(), std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return server.count(QStringLiteral("/broken/sig.png")) == 1; }));
    QTest::qWait(50);
    EXPECT_TRUE(child<QLabel>("document_Signature")->pixmap().isNull());  // empty space, no error
    EXPECT_TRUE(message().isEmpty());

    // Moving from an account with a holder to one without must also remove the widgets of the
    // previous holder.
    chooseAccount(search, compte("D-4"));
    ASSERT_TRUE(
        waitUntil([&] { return server.count(QStringLiteral("/api/v1/comptes/D-4")) == 1 && !child("retraitDocumentsLoading"); }));
    QTest::qWait(50);
    EXPECT_EQ(child("info_Type pièce"), nullptr);
    EXPECT_EQ(child("document_Signature"), nullptr);
}

// Scheme, host and port come from the base, and path, query and fragment from the document
// address. Port 8080 disappears because the base has none, and "%20" stays encoded instead of
// turning into a space.
TEST(RetraitPageStatic, RebasesDocumentAddressesOnTheServer) {
    const QUrl base(QStringLiteral("https://api.veltra.example"));
    EXPECT_EQ(RetraitPage::rebaseUrl(QStringLiteral("http://10.0.0.5:8080/storage/p.png?x=1#f"), base),
              QStringLiteral("https://api.veltra.example/storage/p.png?x=1#f"));
    EXPECT_EQ(RetraitPage::rebaseUrl(QStringLiteral("http://h/a%20b.png"), QUrl(QStringLiteral("http://127.0.0.1:4567"))),
              QStringLiteral("http://127.0.0.1:4567/a%20b.png"));
}

}  // namespace
}  // namespace veltra::test
