/*
 * Runs the detail page of one transfer against a fake server, from the first load through
 * approval, rejection and the preview of the attached document. A test registers the server's
 * answers, opens the page and waits for its loading flag to drop, then clicks and compares the
 * rows, the badge, the message and the recorded requests. The page fetches the transfer again
 * after a decision, so the answer for that second GET has to be in place before the click. The
 * status and file name rules are static functions and are checked without a page.
 */
#include "transfer_fixture.h"

#include "ui/controls/pdf_viewer.h"
#include "ui/pages/transfers/virement_detail_page.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace veltra::test {
namespace {

// The decision and document addresses are built from this one by adding /statut and /odv. The 42
// has to match the "id" path parameter the page is opened with.
const QString kPath = QStringLiteral("/api/v1/virements/42");

// A transfer still open to a decision. Amounts come both as numbers and as strings, and only the
// source account has before and after balances, so the two account cards take different paths.
Json pending(Json extra = Json::object()) {
    Json v{{"CodeVirement", 42},
           {"DateSoumis", "2025-03-14T09:05:00"},
           {"Montant", "150000"},
           {"OperateurSoumis", "awa"},
           {"Statut", "en_attente"},
           {"compte_source",
            {{"CodeCompte", "001-A"}, {"titulaire", "Awa Traore"}, {"produit", {{"NomProduit", "Courant"}}}, {"solde", 50000}}},
           {"compte_destination", {{"CodeCompte", "002-B"}, {"LibelleCompte", "Epargne Kone"}, {"solde", -200}}},
           {"soldes_transaction", {{"source", {{"avant", 200000}, {"apres", "50000"}}}}}};
    // Replaces whole top-level keys and does not merge: an extra "compte_source" would drop the
    // holder, product and balance given above.
    for (const auto& [k, val] : extra.items()) v[k] = val;
    return v;
}

QByteArray samplePdf() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope matters: the painter is destroyed first, then the writer, which
        // completes the PDF. Reading the buffer before that would give a truncated document.
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.drawText(100, 100, QStringLiteral("Ordre de virement"));
    }
    return buffer.data();
}

struct VirementDetailPageTest : TransferFixture {
    VirementDetailPage* page = nullptr;

    // Signs in and registers the answer before showing the page, since the page loads as it opens.
    // A failed ASSERT here leaves only this helper, and the calling test goes on.
    void open(const QStringList& abilities, Json virement) {
        signIn(abilities);
        answer("GET", kPath, Json{{"data", virement}});
        RouteParams params;
        params.pathParams.insert("id", "42");
        page = show<VirementDetailPage>(params);
        ASSERT_TRUE(waitUntil([&] { return !page->isLoading(); }));
    }
    // Reads the rows from their properties as "label=value", so a comparison covers the order and
    // the absence of rows as well as their text.
    QStringList rows(QWidget* in) {
        QStringList out;
        for (QWidget* row : in->findChildren<QWidget*>("infoRow"))
            out << row->property("rowLabel").toString() + "=" + row->property("rowValue").toString();
        return out;
    }
    QPushButton* button(const char* name) { return find<QPushButton>(name); }
    // False as soon as one of the two is not found, so a true result means both are there.
    bool decisionsShown() { return button("virementApprove") && button("virementReject"); }
};

// Either decision key, or "*", is enough, and the status is compared without regard to case. A
// missing status counts as pending, but "EN_ATTENTE " with its trailing space does not allow a
// decision.
TEST(VirementDetailRules, DecisionButtonsFollowKeysAndStatus) {
    struct Case {
        QStringList keys;
        Json statut;  // null: absent
        bool shown;
    };
    const QList<Case> cases{
        {{"*"}, "en_attente", true},
        {{"virements:approve"}, "SOUMIS", true},
        {{"virements:reject"}, nullptr, true},
        {{"virements:view"}, "en_attente", false},
        {{"*"}, "VALIDE", false},
        {{"*"}, "REJETE", false},
        {{"*"}, "EN_ATTENTE ", false},
    };
    for (const Case& c : cases) {
        Json v = Json::object();
        // A null status leaves the key out altogether instead of storing a JSON null.
        if (!c.statut.is_null()) v["Statut"] = c.statut;
        EXPECT_EQ(VirementDetailPage::canDecide(c.keys, v), c.shown) << c.keys.join(",").toStdString() << " " << v.dump();
    }
    // The badge is more lenient than canDecide: it ignores surrounding spaces, so "EN_ATTENTE "
    // reads "En attente" here although it was refused a decision above. A null pointer stands for
    // an absent status.
    const Json annule = "ANNULE", approuve = " approuve", attente = "EN_ATTENTE ";
    EXPECT_EQ(VirementDetailPage::statutBadge(&annule).first, "Rejeté");
    EXPECT_EQ(VirementDetailPage::statutBadge(&approuve).first, "Validé");
    EXPECT_EQ(VirementDetailPage::statutBadge(&attente).first, "En attente");
    EXPECT_EQ(VirementDetailPage::statutBadge(nullptr).first, "En attente");
    // Windows separators are cut too and the case is kept; a transfer with no file name gets a
    // fixed default.
    EXPECT_EQ(VirementDetailPage::odvFileName(Json{{"FichierOdv", "C:\\odv\\2025\\ORDRE.PDF"}}), "ORDRE.PDF");
    EXPECT_EQ(VirementDetailPage::odvFileName(Json::object()), "document_odv");
}

TEST_F(VirementDetailPageTest, ShowsTheTransferAndApprovalReloadsIt) {
    open({"virements:approve"}, pending());
    EXPECT_EQ(rows(find<QWidget>("virementInfoCard")),
              QStringList({"Code virement=42", "Date de soumission=14/03/2025", QString::fromUtf8("Montant=150\u202F000 FCFA"),
                           "Soumis par=awa"}));
    EXPECT_EQ(find<QLabel>("virementStatutBadge")->text(), "En attente");
    // The source has an entry in soldes_transaction, so its card shows 200 000 before and 50 000
    // after in place of a current balance.
    EXPECT_EQ(rows(find<QWidget>("sourceCompteCard")), QStringList({"Titulaire=Awa Traore", "Compte=001-A", "Produit=Courant",
                                                                    QString::fromUtf8("Solde avant=200\u202F000 FCFA"),
                                                                    QString::fromUtf8("Solde après virement=50\u202F000 FCFA")}));
    // With no "titulaire" the label "Epargne Kone" serves as holder, a missing product gives no
    // row, and without before and after values the current balance is shown.
    EXPECT_EQ(rows(find<QWidget>("destinataireCompteCard")),
              QStringList({"Titulaire=Epargne Kone", "Compte=002-B", "Solde actuel=-200 FCFA"}));
    ASSERT_TRUE(decisionsShown()) << "either key shows both buttons";

    server.on("PUT", kPath + "/statut").reply(200, Json{{"message", "ok"}});
    // Has to be set before the click. The PUT reply holds just a message, so the new status, date
    // and operator checked below can only come from this second GET.
    answer("GET", kPath,
           Json{{"data", pending({{"Statut", "VALIDE"}, {"DateStatut", "2025-03-15T10:00:00"}, {"OperateurStatut", "chef"}})}});
    button("virementApprove")->click();
    // Waits for the reload as well as the PUT, because the checks below read what the reload
    // brought.
    ASSERT_TRUE(waitUntil([&] { return !page->isUpdating() && !page->isLoading(); }));
    EXPECT_EQ(server.lastRequest(kPath + "/statut", "PUT")->json(), (Json{{"action", "approve"}}));
    EXPECT_EQ(message(), "Virement approuvé.");
    EXPECT_EQ(find<QLabel>("virementStatutBadge")->text(), "Validé");
    EXPECT_FALSE(decisionsShown());
    EXPECT_TRUE(rows(find<QWidget>("virementInfoCard")).contains("Décision par=chef"));
    EXPECT_TRUE(rows(find<QWidget>("virementInfoCard")).contains("Date décision=15/03/2025"));
}

TEST_F(VirementDetailPageTest, RejectionNeedsAReasonOfFiveCharacters) {
    open({"*"}, pending());
    server.on("PUT", kPath + "/statut").reply(200, Json::object());

    // Cancelled: nothing is sent.
    button("virementReject")->click();
    auto* dialog = openDialog<RejectionReasonDialog>("rejectionReasonDialog");
    ASSERT_TRUE(dialog);
    dialog->findChild<QPushButton*>("rejectionReasonCancel")->click();
    ASSERT_TRUE(waitUntil([&] { return !openDialog("rejectionReasonDialog"); }));
    // Gives a request sent by mistake the time to reach the server, without which the zero below
    // would prove little.
    QTest::qWait(20);
    EXPECT_EQ(server.count(kPath + "/statut", "PUT"), 0);

    button("virementReject")->click();
    dialog = openDialog<RejectionReasonDialog>("rejectionReasonDialog");
    ASSERT_TRUE(dialog);
    auto* field = dialog->findChild<QPlainTextEdit*>("rejectionReasonField");
    // Eight characters typed but four once trimmed, so the dialog refuses them and stays open.
    field->setPlainText("  abcd  ");
    dialog->findChild<QPushButton*>("rejectionReasonConfirm")->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->findChild<QLabel*>("rejectionReasonError")->text(), "Saisissez une justification (5 caractères minimum).");
    // Text over the limit is cut, not refused: of 600 characters 500 remain, and the counter
    // follows.
    field->setPlainText(QString(600, 'x'));
    EXPECT_EQ(field->toPlainText().size(), 500);
    EXPECT_EQ(dialog->findChild<QLabel*>("rejectionReasonCounter")->text(), "500/500");
    // Five characters after trimming, exactly the minimum; the request below must carry "abcde"
    // without the spaces.
    field->setPlainText("  abcde  ");
    answer("GET", kPath, Json{{"data", pending({{"Statut", "REJETE"}, {"MotifRejet", "abcde"}})}});
    dialog->findChild<QPushButton*>("rejectionReasonConfirm")->click();
    // The count is part of the condition because isUpdating() is also false before the request
    // starts.
    ASSERT_TRUE(waitUntil([&] { return server.count(kPath + "/statut", "PUT") == 1 && !page->isUpdating(); }));
    EXPECT_EQ(server.lastRequest(kPath + "/statut", "PUT")->json(), (Json{{"action", "reject"}, {"MotifRejet", "abcde"}}));
    EXPECT_EQ(message(), "Virement rejeté.");
    EXPECT_EQ(find<QLabel>("virementStatutBadge")->text(), "Rejeté");
    EXPECT_TRUE(rows(find<QWidget>("virementInfoCard")).contains("Motif du rejet=abcde"));
}

TEST_F(VirementDetailPageTest, FailedDecisionKeepsTheContentAndEnablesTheButtons) {
    open({"*"}, pending());
    // Both messages of the one field must appear, joined by a line break.
    server.on("PUT", kPath + "/statut").reply(422, Json{{"errors", {{"Statut", Json::array({"Déjà traité", "Verrouillé"})}}}});
    button("virementApprove")->click();
    ASSERT_TRUE(waitUntil([&] { return server.count(kPath + "/statut", "PUT") == 1 && !page->isUpdating(); }));
    EXPECT_EQ(message(), "Erreur: Déjà traité\nVerrouillé");
    // Still the single GET of the opening: a refused decision does not reload the transfer.
    EXPECT_EQ(server.count(kPath, "GET"), 1);
    ASSERT_TRUE(decisionsShown());
    EXPECT_TRUE(button("virementApprove")->isEnabled());
    EXPECT_TRUE(button("virementReject")->isEnabled());
}

TEST_F(VirementDetailPageTest, FailedLoadShowsTheErrorAndRetryLoadsAgain) {
    signIn({"*"});
    // The page is opened by hand here because open() answers with a successful load.
    answer("GET", kPath, Json{{"message", "Virement introuvable"}}, 404);
    RouteParams params;
    params.pathParams.insert("id", "42");
    page = show<VirementDetailPage>(params);
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading(); }));
    EXPECT_EQ(message(), "Erreur: Virement introuvable");
    EXPECT_EQ(page->loadError(), QStringLiteral("Virement introuvable"));
    EXPECT_TRUE(find<QWidget>("virementDetailError")->isVisible());
    EXPECT_FALSE(decisionsShown());

    answer("GET", kPath, Json{{"data", pending()}});
    button("virementDetailRetry")->click();
    // The failed load left the loading flag down as well, so the presence of a transfer is what
    // shows that the retry succeeded.
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading() && page->virement().has_value(); }));
    EXPECT_TRUE(decisionsShown());
}

TEST_F(VirementDetailPageTest, DocumentPreviewByFileType) {
    // The upper-case extension must still open as a PDF. The info card keeps the full stored path,
    // while the preview shows its last part.
    open({"*"}, pending({{"PorteurOdv", "Moussa"}, {"FichierOdv", "C:\\odv\\ORDRE.PDF"}}));
    EXPECT_TRUE(rows(find<QWidget>("virementInfoCard")).contains("Porteur ODV=Moussa"));
    EXPECT_TRUE(rows(find<QWidget>("virementInfoCard")).contains("Document ODV=C:\\odv\\ORDRE.PDF"));
    server.on("GET", kPath + "/odv").replyBytes(200, samplePdf(), "application/pdf");
    button("virementOdvPreview")->click();
    ASSERT_TRUE(waitUntil([&] { return openDialog("odvPreviewDialog") != nullptr; }));
    auto* preview = openDialog<OdvPreviewDialog>("odvPreviewDialog");
    EXPECT_EQ(preview->kind(), OdvPreviewDialog::Kind::pdf);
    EXPECT_EQ(preview->findChild<QLabel*>("odvPreviewName")->text(), "ORDRE.PDF");
    auto* viewer = preview->findChild<PdfViewer*>("odvPdfView");
    ASSERT_TRUE(viewer);
    // samplePdf() draws on one page and starts no other.
    EXPECT_EQ(viewer->pageCount(), 1);
    EXPECT_EQ(preview->size(), QSize(900, 700));
    preview->close();
    ASSERT_TRUE(waitUntil([&] { return !openDialog("odvPreviewDialog"); }));
}

TEST_F(VirementDetailPageTest, ImagesOpenInAZoomableView) {
    open({"*"}, pending({{"FichierOdv", "odv/scan.JPG"}}));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray png;
    // QBuffer writes straight into png, so the bytes can be served without closing it.
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    // PNG bytes under a .JPG name: the preview must still open as an image.
    server.on("GET", kPath + "/odv").replyBytes(200, png, "image/png");
    button("virementOdvPreview")->click();
    ASSERT_TRUE(waitUntil([&] { return openDialog("odvPreviewDialog") != nullptr; }));
    auto* preview = openDialog<OdvPreviewDialog>("odvPreviewDialog");
    EXPECT_EQ(preview->kind(), OdvPreviewDialog::Kind::image);
    EXPECT_TRUE(preview->findChild<QWidget*>("odvImageView"));
    EXPECT_EQ(preview->findChild<QLabel*>("odvPreviewName")->text(), "scan.JPG");
}

TEST_F(VirementDetailPageTest, OtherDocumentsAreDownloadedThenNoted) {
    open({"*"}, pending({{"FichierOdv", "ordre.docx"}}));
    server.on("GET", kPath + "/odv").replyBytes(200, "PK-docx", "application/octet-stream");
    button("virementOdvPreview")->click();
    ASSERT_TRUE(waitUntil([&] { return openDialog("odvPreviewDialog") != nullptr; }));
    // The file is fetched once even though the dialog can only show a note about it.
    EXPECT_EQ(server.count(kPath + "/odv", "GET"), 1);
    EXPECT_EQ(openDialog("odvPreviewDialog")->findChild<QLabel*>("odvPreviewNote")->text(),
              "Aperçu disponible uniquement pour les fichiers PDF, JPG et PNG.");
}

TEST_F(VirementDetailPageTest, DocumentFailuresUseTheSharedPresentation) {
    open({"*"}, pending({{"FichierOdv", ""}}));
    ASSERT_TRUE(button("virementOdvPreview"));
    button("virementOdvPreview")->click();
    ASSERT_TRUE(waitUntil([&] { return !message().isEmpty(); }));
    EXPECT_EQ(message(), QString::fromUtf8("Erreur: Exception: Aucun document ODV n’est associé."));
    // The page refuses by itself, before any request for the document.
    EXPECT_EQ(server.count(kPath + "/odv"), 0);

    // The reload swaps in a transfer with a file name, so the cases below get as far as the
    // server.
    answer("GET", kPath, Json{{"data", pending({{"FichierOdv", "ordre.png"}})}});
    find<QPushButton>("virementDetailRetry")->click();  // hidden, but reloads as the button would
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading(); }));
    struct Case {
        FakeReply reply;
        QString shown;
    };
    // An empty body is a failure even with code 200. A JSON message is shown as sent, while an
    // HTML error page is replaced by a general text with the code.
    const QList<Case> cases{
        {FakeReply::bytes(200, {}), QStringLiteral("Erreur: Exception: Le serveur a renvoyé un document vide.")},
        {FakeReply::json(403, Json{{"message", "Accès au document refusé"}}), QStringLiteral("Erreur: Accès au document refusé")},
        {FakeReply::text(500, "<html>panne</html>", "text/html"),
         QStringLiteral("Erreur: Le serveur a rencontré une erreur (code 500).")},
    };
    for (const Case& c : cases) {
        // Without this the message of the previous case would end the wait below at once, and the
        // old text would be compared.
        hideMessage(window.get());
        server.on("GET", kPath + "/odv").handle([reply = c.reply](const RecordedRequest&) { return reply; });
        button("virementOdvPreview")->click();
        ASSERT_TRUE(waitUntil([&] { return !message().isEmpty(); }));
        EXPECT_TRUE(message().startsWith(c.shown)) << message().toStdString();
        EXPECT_FALSE(openDialog("odvPreviewDialog"));
    }
}

}  // namespace
}  // namespace veltra::test
