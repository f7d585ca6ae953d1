/*
 * Runs the transfer entry form from choosing the accounts to the request it produces. A document
 * arrives by a drop event, by a drop reported through the file drops service or by the file
 * picker, and is then held by the page until it is cleared or replaced. Submitting checks the
 * fields first, then sends a multipart form when a document is attached and JSON otherwise, or
 * queues the JSON when offline. The form starts offline, so tests that expect a request call
 * setOnline() before submitting.
 */
#include "transfer_fixture.h"

#include "ui/pages/transfers/virement_form_page.h"
#include "utils/file_drops.h"

#include <QCursor>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>

namespace veltra::test {
namespace {

// The balance is a string and the minimum deposit a number; both must come out as amounts. InfoSms
// "O" reads as "Actif".
const Json kSource{{"CodeCompte", "001-A"},
                   {"titulaire", "Awa Traore"},
                   {"produit", {{"NomProduit", "Courant"}}},
                   {"TypeClient", "PHYSIQUE"},
                   {"solde", "-1500"},
                   {"DepotMin", 1000},
                   {"InfoSms", "O"}};
// Holds no holder, product, client type or SMS setting, which exercises the fallbacks of the
// summary card.
const Json kDest{{"CodeCompte", "002-B"}, {"LibelleCompte", "Epargne Kone"}, {"solde", 250000.0}};

struct VirementFormPageTest : TransferFixture {
    VirementFormPage* page = nullptr;

    void open() {
        signIn({"*"});
        page = show<VirementFormPage>();
    }
    CompteSearchField* source() { return find<CompteSearchField>("virementSourceField"); }
    CompteSearchField* dest() { return find<CompteSearchField>("virementDestField"); }
    QLineEdit* montant() { return find<QLineEdit>("virementMontant"); }
    QLineEdit* porteur() { return find<QLineEdit>("virementPorteur"); }
    // No banner reads as an empty string, so tests can compare it directly.
    QString banner() { return page->bannerText().value_or(QString()); }
    // A hidden label counts as no error, whatever text it still holds, and so does one that is not
    // found.
    QString fieldError(const char* name) {
        auto* l = find<QLabel>(name);
        return l && l->isVisible() ? l->text() : QString();
    }

    // Fills the file with the letter x, so the accepted cases rest on name and size, not on real
    // image or PDF content. The file is flushed and closed when f goes out of scope, before the
    // path is used.
    QString writeFile(const QString& name, qsizetype size) {
        const QString path = QDir(home.path()).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, 'x'));
        return path;
    }

    // Drags local files over the drop zone and drops them, as the system does.
    void drop(const QStringList& paths) {
        auto* zone = find<QWidget>("virementDropZone");
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
        mime.setUrls(urls);
        const QPointF at = zone->rect().center();
        // The enter event has to come first, as it raises the dragging flag that the drop lowers.
        // sendEvent returns after delivery, so the mime data can live on the stack. Refused files
        // pass these checks too: the rules apply at the drop, not on entry.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(zone, &enter);
        EXPECT_TRUE(page->isDragging());
        QDropEvent dropEvent(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(zone, &dropEvent);
        EXPECT_FALSE(page->isDragging());
    }

    // Types the amount key by key so that the field formats it as it would for a user, and clears
    // it first so a second call does not append to the old digits.
    void fill(const QString& amount) {
        chooseAccount(source(), kSource);
        chooseAccount(dest(), kDest);
        montant()->clear();
        QTest::keyClicks(montant(), amount);
    }
    void submit() { find<QPushButton>("virementSubmit")->click(); }
};

TEST_F(VirementFormPageTest, DroppedDocumentsFollowTheRules) {
    open();
    // The extension is compared without regard to case, and the name is kept as written.
    const QString pdf = writeFile("ordre.PDF", 10);
    drop({pdf});
    EXPECT_EQ(page->odvFileName(), "ordre.PDF");
    EXPECT_EQ(banner(), "");
    EXPECT_EQ(find<QLabel>("virementOdvName")->toolTip(), "ordre.PDF");

    struct Case {
        QStringList paths;
        QString banner;
    };
    // The files are written while this list is built, before the first drop; "absent.png" is only
    // a path. "gros.jpg" is one byte over the limit. Its neighbour "absent.png" expects just the
    // start of a text that ends with the reason.
    const QList<Case> refused{
        {{writeFile("a.png", 5), writeFile("b.png", 5)}, QStringLiteral("Déposez un seul document ODV à la fois.")},
        {{writeFile("scan.tiff", 5)}, QStringLiteral("Formats acceptés : JPG, PNG ou PDF.")},
        {{writeFile("sansextension", 5)}, QStringLiteral("Formats acceptés : JPG, PNG ou PDF.")},
        {{writeFile("vide.jpg", 0)}, QStringLiteral("Impossible de lire le document sélectionné.")},
        {{writeFile("gros.jpg", VirementFormPage::kMaxOdvBytes + 1)},
         QStringLiteral("Le document ODV ne doit pas dépasser 5 Mo.")},
        {{QDir(home.path()).filePath("absent.png")}, QStringLiteral("Impossible de lire le document déposé : ")},
    };
    for (const Case& c : refused) {
        drop(c.paths);
        EXPECT_TRUE(banner().startsWith(c.banner)) << banner().toStdString();
        EXPECT_EQ(page->odvFileName(), "ordre.PDF") << "an earlier document stays attached";
    }

    // Exactly the limit is still accepted, and the new document replaces "ordre.PDF".
    drop({writeFile("limite.jpeg", VirementFormPage::kMaxOdvBytes)});
    EXPECT_EQ(page->odvFileName(), "limite.jpeg");
    EXPECT_EQ(banner(), "") << "an accepted document clears the banner";

    find<QToolButton>("virementOdvClear")->click();
    EXPECT_EQ(page->odvFileName(), std::nullopt);
}

TEST_F(VirementFormPageTest, DropsReportedByTheEngineCountOverTheZoneOnly) {
    open();
    auto* zone = find<QWidget>("virementDropZone");
    auto& drops = container.read(fileDropsProvider);
    // The report carries paths and no position, so the cursor decides whether the drop was meant
    // for the zone. This point lies 40 pixels outside its top left corner, and the file is
    // ignored.
    QCursor::setPos(zone->mapToGlobal(QPoint(-40, -40)));
    drops.report({writeFile("ailleurs.png", 4)});
    EXPECT_EQ(page->odvFileName(), std::nullopt);
    QCursor::setPos(zone->mapToGlobal(zone->rect().center()));
    drops.report({writeFile("ordre.png", 4)});
    EXPECT_EQ(page->odvFileName(), "ordre.png");
    // The cursor is still over the zone, so this report counts and meets the same one-document
    // rule as a dropped pair.
    drops.report({writeFile("a.pdf", 4), writeFile("b.pdf", 4)});
    EXPECT_EQ(banner(), "Déposez un seul document ODV à la fois.");
}

TEST_F(VirementFormPageTest, PickedDocumentCancelAndPickerFailure) {
    open();
    find<QPushButton>("virementBrowse")->click();  // cancelled
    EXPECT_EQ(dialogs->opens, 1);
    EXPECT_EQ(dialogs->openExtensions, QStringList({"jpg", "jpeg", "png", "pdf"}));
    EXPECT_EQ(page->odvFileName(), std::nullopt);

    // A picked file without content gets the same refusal as a dropped file of zero bytes.
    dialogs->picked = PickedFile{"vide.png", {}};
    find<QPushButton>("virementBrowse")->click();
    EXPECT_EQ(banner(), "Impossible de lire le document sélectionné.");

    // The picker's own error text is appended to the banner.
    dialogs->failNextOpen("accès refusé");
    find<QPushButton>("virementBrowse")->click();
    EXPECT_EQ(banner(), "Impossible de sélectionner le document ODV : accès refusé");

    dialogs->picked = PickedFile{"ordre.png", "PNGDATA"};
    find<QPushButton>("virementBrowse")->click();
    EXPECT_EQ(page->odvFileName(), "ordre.png");
    EXPECT_EQ(banner(), "");
}

TEST_F(VirementFormPageTest, FieldRulesAndAccountChecksSendNothing) {
    open();
    // An untouched form reports the amount and the source account together, not one error at a
    // time.
    submit();
    EXPECT_EQ(fieldError("virementMontantError"), "Le montant est requis");
    EXPECT_TRUE(source()->findChild<QLabel*>("compteSearchValidation")->isVisible());

    // Zero is a number but not a positive one, so it gets another message than an empty field.
    fill("0");
    submit();
    EXPECT_EQ(fieldError("virementMontantError"), "Le montant doit être un nombre positif");

    // The same account on both sides, once the fields validate.
    chooseAccount(dest(), kSource);
    montant()->clear();
    QTest::keyClicks(montant(), "5000");
    submit();
    // The amount error is gone, which shows that the field checks passed before the two accounts
    // were compared.
    EXPECT_EQ(fieldError("virementMontantError"), "");
    EXPECT_EQ(banner(), "Le compte source et le compte destinataire doivent être différents.");

    // A document needs its bearer.
    chooseAccount(dest(), kDest);
    // The accounts now differ and 5000 is still in the amount field, so the missing bearer is the
    // one thing left to refuse.
    dialogs->picked = PickedFile{"ordre.pdf", "%PDF-1.4"};
    find<QPushButton>("virementBrowse")->click();
    submit();
    EXPECT_EQ(fieldError("virementPorteurError"), "Le nom du porteur est requis si un fichier est joint");
    // Covers all four submits above.
    EXPECT_EQ(server.count("/api/v1/virements", "POST"), 0);
}

TEST_F(VirementFormPageTest, OnlineWithDocumentSendsAMultipartFormAndReturnsToTheList) {
    open();
    setOnline();
    answer("POST", "/api/v1/virements", Json{{"data", {{"CodeVirement", 31}, {"Statut", "en_attente"}}}}, 201);
    fill("1234567,5");
    // The field turns the comma into a point and groups the digits. The request below must carry
    // the plain 1234567.5.
    EXPECT_EQ(montant()->text(), "1 234 567.5");
    // The summaries of the picked accounts.
    auto rows = [&](const char* card) {
        QStringList out;
        for (QWidget* row : find<QWidget>(card)->findChildren<QWidget*>("infoRow"))
            out << row->property("rowLabel").toString() + "=" + row->property("rowValue").toString();
        return out;
    };
    // The string balance "-1500" is formatted like a number and keeps its sign.
    EXPECT_EQ(rows("virementSourceCard"),
              QStringList({"Titulaire=Awa Traore", "Compte=001-A", "Produit=Courant", "Type=PHYSIQUE",
                           QString::fromUtf8("Solde actuel=-1\u202F500 FCFA"), QString::fromUtf8("Dépôt minimum=1\u202F000 FCFA"),
                           "Notification SMS=Actif"}));
    // Missing product, type and minimum deposit give no rows, but a missing SMS setting is shown
    // as "Inactif".
    EXPECT_EQ(rows("virementDestCard"),
              QStringList({"Titulaire=Epargne Kone", "Compte=002-B", QString::fromUtf8("Solde actuel=250\u202F000 FCFA"),
                           "Notification SMS=Inactif"}));
    QTest::keyClicks(porteur(), "  Moussa Diarra ");
    dialogs->picked = PickedFile{"ordre.pdf", "%PDF-1.4 contenu"};
    find<QPushButton>("virementBrowse")->click();
    submit();
    // The return to the list follows the server's answer, so the request count alone would end the
    // wait too early.
    ASSERT_TRUE(waitUntil([&] { return server.count("/api/v1/virements", "POST") == 1 && location() == "/virements"; }));
    const auto request = *server.lastRequest("/api/v1/virements", "POST");
    EXPECT_TRUE(request.header("content-type").startsWith("multipart/form-data"));
    const QByteArray body = request.body;
    // Each field is matched with the blank line that separates part headers from content, so the
    // value is tied to its name. The bearer arrives trimmed, and a flag of 1 goes along with the
    // file itself.
    for (const char* part : {"name=\"CompteSrce\"\r\n\r\n001-A", "name=\"CompteDest\"\r\n\r\n002-B",
                             "name=\"Montant\"\r\n\r\n1234567.5", "name=\"PorteurOdv\"\r\n\r\nMoussa Diarra",
                             "name=\"DocumentOdvJoint\"\r\n\r\n1", "name=\"piece\"; filename=\"ordre.pdf\"", "%PDF-1.4 contenu"})
        EXPECT_TRUE(body.contains(part)) << part;
    EXPECT_EQ(message(), "Virement soumis avec succès.");
}

TEST_F(VirementFormPageTest, BearerWithoutDocumentGoesAsJsonAfterTheDocumentIsRemoved) {
    open();
    setOnline();
    answer("POST", "/api/v1/virements", Json{{"data", {{"CodeVirement", 32}}}});
    fill("50000");
    dialogs->picked = PickedFile{"ordre.pdf", "%PDF-1.4"};
    find<QPushButton>("virementBrowse")->click();
    submit();
    // The document has no bearer, so this first submit is stopped by the form.
    EXPECT_EQ(server.count("/api/v1/virements", "POST"), 0);
    find<QToolButton>("virementOdvClear")->click();
    submit();
    ASSERT_TRUE(waitUntil([&] { return server.count("/api/v1/virements", "POST") == 1; }));
    // With the document removed the bearer is no longer required, and the JSON has neither a
    // bearer key nor a document flag. The amount is a number, not the formatted text.
    EXPECT_EQ(server.lastRequest("/api/v1/virements", "POST")->json(),
              (Json{{"CompteSrce", "001-A"}, {"CompteDest", "002-B"}, {"Montant", 50000.0}}));
    ASSERT_TRUE(waitUntil([&] { return location() == "/virements"; }));
}

TEST_F(VirementFormPageTest, BearerTypedWithoutDocumentIsSent) {
    open();
    setOnline();
    answer("POST", "/api/v1/virements", Json{{"data", {{"CodeVirement", 33}}}});
    fill("700");
    QTest::keyClicks(porteur(), "Ibrahim");
    submit();
    ASSERT_TRUE(waitUntil([&] { return server.count("/api/v1/virements", "POST") == 1; }));
    // The default makes an absent key fail the comparison instead of throwing.
    EXPECT_EQ(server.lastRequest("/api/v1/virements", "POST")->json().value("PorteurOdv", ""), "Ibrahim");
}

TEST_F(VirementFormPageTest, OfflineWithDocumentIsRefusedAndTheFormKeepsItsContent) {
    open();
    fill("9000");
    QTest::keyClicks(porteur(), "Awa");
    dialogs->picked = PickedFile{"ordre.jpg", "JPEGDATA"};
    find<QPushButton>("virementBrowse")->click();
    submit();
    ASSERT_TRUE(waitUntil([&] { return !page->isSubmitting(); }));
    // The banner shows the bare error and the message adds "Erreur: " in front. Nothing is queued
    // in silence: a document needs the connection.
    EXPECT_EQ(banner(), "Exception: Une connexion internet est requise pour envoyer le document ODV.");
    EXPECT_EQ(message(), "Erreur: Exception: Une connexion internet est requise pour envoyer le document ODV.");
    EXPECT_TRUE(find<QPushButton>("virementSubmit")->isEnabled());
    // From here on, checks that a failed submit leaves the amount, document and account in place
    // for another try.
    EXPECT_EQ(montant()->text(), "9 000");
    EXPECT_EQ(page->odvFileName(), "ordre.jpg");
    EXPECT_EQ(source()->selectedCode(), "001-A");
    EXPECT_EQ(server.count("/api/v1/virements", "POST"), 0);
}

TEST_F(VirementFormPageTest, OfflineWithoutDocumentIsQueuedForTheNextSynchronisation) {
    open();
    fill("12500");
    submit();
    ASSERT_TRUE(waitUntil([&] { return location() == "/virements"; }));
    // The user sees the same success as online, although the transfer is only stored locally.
    EXPECT_EQ(message(), "Virement soumis avec succès.");
    const auto queued = container.read(databaseProvider).syncDao().getPendingOperations();
    ASSERT_EQ(queued.size(), 1);
    EXPECT_EQ(queued[0].tableName_, "t_virement");
    // The queued record equals the JSON an online submit without document sends. Parsing it keeps
    // the order of the keys out of the comparison.
    EXPECT_EQ(Json::parse(queued[0].recordData.toStdString()),
              (Json{{"CompteSrce", "001-A"}, {"CompteDest", "002-B"}, {"Montant", 12500.0}}));
}

TEST_F(VirementFormPageTest, ServerRefusalShowsInTheBannerAndAllowsAnotherTry) {
    open();
    setOnline();
    answer("POST", "/api/v1/virements", Json{{"message", "Solde insuffisant"}}, 422);
    fill("800000");
    submit();
    // Needs both conditions: isSubmitting() is false before the submit too, and the count rises
    // before the refusal has been handled.
    ASSERT_TRUE(waitUntil([&] { return server.count("/api/v1/virements", "POST") == 1 && !page->isSubmitting(); }));
    EXPECT_EQ(message(), "Erreur: Solde insuffisant");
    EXPECT_FALSE(banner().isEmpty());
    EXPECT_TRUE(find<QPushButton>("virementSubmit")->isEnabled());
    // Still on the start location: only a successful submit leaves for the list.
    EXPECT_EQ(location(), "/");
}

}  // namespace
}  // namespace veltra::test
