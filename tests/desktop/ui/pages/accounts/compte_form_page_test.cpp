/*
 * Drives the account creation form through its four steps (holder and product, status and contact
 * person, documents, settings) against a fake server, and checks the messages shown, the requests
 * sent and where the application goes afterwards. The fixture registers the list and search
 * routes, and its helpers act on child widgets found by object name. Answers must be prepared
 * first: the person list before typing in a search field, the file before clicking a document
 * button. Tests that need the form ready go through the opening helper, while those about loading,
 * failure or offline use open the page themselves.
 */
#include "compte_fixture.h"
#include "ui/pages/accounts/compte_form_page.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <deque>

namespace veltra::test {
namespace {

using namespace std::chrono_literals;

// These paths serve both to register answers and to count requests, so a test waits on the very
// route it has prepared.
const QString kProduits = QStringLiteral("/api/v1/reference/produits");
const QString kLiens = QStringLiteral("/api/v1/reference/lien-parentes");
const QString kOwners = QStringLiteral("/api/v1/comptes/owners/search");
const QString kComptes = QStringLiteral("/api/v1/comptes");

// The code is passed as Json because the tests need numbers (42), digit strings with leading zeros
// ("0012") and text that is not a number ("x1"). Contacts left out are sent as null, not omitted.
Json person(Json code, const char* prenoms, const char* nom, Json contact1 = nullptr, Json contact2 = nullptr) {
    return Json{{"CodeClient", code}, {"Prenoms", prenoms}, {"Nom", nom}, {"Contact1", contact1}, {"Contact2", contact2}};
}

// Routes are registered in the constructor, before a page is opened, since the form loads its
// lists as soon as it appears. The handlers read the fields below when a request arrives, so a
// test can change the answer between two requests.
struct CompteFormPageTest : CompteFixture {
    CompteFormPageTest() {
        // The two products cover the shapes the form must accept: CO has one limit as a string and
        // the other as a fractional number, while EP has a null name and no limits. The list is
        // wrapped in "data", unlike the relationship list, which is a bare array.
        server.on("GET", kProduits)
            .reply(200, Json{{"data", Json::array({Json{{"CodeProduit", "CO"},
                                                        {"NomProduit", "Compte courant"},
                                                        {"RetraitMax", "500000"},
                                                        {"DepotMin", 5000.4}},
                                                   Json{{"CodeProduit", "EP"}, {"NomProduit", nullptr}}})}});
        server.on("GET", kLiens).handle([this](const RecordedRequest&) {
            if (liensFail) return FakeReply::json(500, Json{{"message", "panne"}});
            // XX has no label on purpose: the contact person's relationship list must then show
            // the code itself.
            return FakeReply::json(
                200, Json::array({Json{{"CodeParente", "FR"}, {"LienParente", "Frère"}}, Json{{"CodeParente", "XX"}}}));
        });
        // Answers with whatever the owners field holds at that moment, without looking at the
        // search text; tests that care about the text read the query afterwards.
        server.on("GET", kOwners).handle([this](const RecordedRequest&) { return FakeReply::json(200, Json{{"data", owners}}); });
    }
    // Signs in, goes online, opens the form and returns once its lists are loaded. A test that
    // needs the loading state or an offline start has to repeat these steps itself.
    CompteFormPage* show() {
        signIn({"*"});
        setOnline();
        page = open<CompteFormPage>(QStringLiteral("/comptes/new"));
        EXPECT_TRUE(page);
        EXPECT_TRUE(waitUntil([&] { return page && !page->isLoadingLists(); }));
        return page;
    }
    // Gives null when no child has this name and type, and the callers use the result directly, so
    // a renamed widget crashes the test instead of failing a check. The page must be open.
    template <class W = QWidget>
    W* child(const char* name) {
        return page->findChild<W*>(QString::fromLatin1(name));
    }
    QString text(const char* name) { return child<QLabel>(name)->text(); }
    // Gives an empty string for a hidden label even if it still holds text, so comparing with an
    // empty string means that no error is shown. Visibility is taken relative to the page and does
    // not depend on the window.
    QString fieldError(const char* name) {
        auto* l = child<QLabel>(name);
        return l->isVisibleTo(page) ? l->text() : QString();
    }
    // Selects by the stored value, not by the displayed text. ASSERT leaves this helper but not
    // the calling test, which goes on with the old selection after the failure is recorded.
    void choose(const char* combo, const QString& value) {
        auto* box = child<QComboBox>(combo);
        const int index = box->findData(value);
        ASSERT_GE(index, 0) << combo << " " << value.toStdString();
        box->setCurrentIndex(index);
    }
    // The same button moves to the following step and, on the last step, creates the account.
    void next() { QTest::mouseClick(child<QPushButton>("compteFormNext"), Qt::LeftButton); }
    // Types in a search field and waits for its results.
    void search(const char* field, const char* list, const QString& typed, Json results) {
        // Set before typing, because the answer is built from this field when the request arrives.
        owners = std::move(results);
        const int before = server.count(kOwners);
        auto* edit = child<QLineEdit>(field);
        edit->clear();
        QTest::keyClicks(edit, typed);
        ASSERT_TRUE(waitUntil([&] { return server.count(kOwners) == before + 1; }));
        // Expects a row for each person sent, including rows that are disabled. When the form
        // leaves some people out this would time out; searchLeavesOut is for those cases.
        ASSERT_TRUE(waitUntil([&] { return child<QListWidget>(list)->count() == int(owners.size()); }));
    }
    // Types in the member search; `shown` of the server's `results` are offered.
    void searchLeavesOut(const QString& typed, Json results, int shown) {
        owners = std::move(results);
        const int before = server.count(kOwners);
        auto* edit = child<QLineEdit>("compteFormMemberSearch");
        edit->clear();
        QTest::keyClicks(edit, typed);
        ASSERT_TRUE(waitUntil([&] { return server.count(kOwners) == before + 1; }));
        // A fixed pause instead of waiting for the count: the list may already hold the expected
        // number of rows, for example 0, before the answer is handled, and such a wait would prove
        // nothing.
        QTest::qWait(50);
        EXPECT_EQ(child<QListWidget>("compteFormMemberResults")->count(), shown);
    }
    // Emits the signal directly instead of clicking, so it also reaches disabled rows; the page's
    // own handler then has to refuse them. The short wait lets pending events run before the
    // caller looks at the result.
    void tapResult(const char* list, int row) {
        auto* w = child<QListWidget>(list);
        emit w->itemClicked(w->item(row));
        QTest::qWait(20);
    }
    // Gives the file label, the text of the choose button and a mark for the remove button.
    // "Retirer" is not read from the button: it stands for the button being visible relative to
    // the page.
    QStringList documentCardState(const char* type) {
        const QString t = QString::fromLatin1(type);
        return {page->findChild<QLabel*>(QStringLiteral("documentFile_") + t)->text(),
                page->findChild<QPushButton*>(QStringLiteral("documentPick_") + t)->text(),
                page->findChild<QToolButton*>(QStringLiteral("documentRemove_") + t)->isVisibleTo(page) ? "Retirer" : ""};
    }
    // Picks `file` in the open dialog: none makes the dialog fail, a file without content cannot be read.
    void pick(const char* type, std::optional<CompteDocumentFile> file) {
        // The answer is a function that runs when the dialog is opened, so its exceptions come out
        // of the dialog call itself, where the page must catch them.
        dialogs->openAnswers.push_back([file]() -> std::optional<PickedFile> {
            if (!file) throw std::runtime_error("dialogue indisponible");
            if (!file->content) throw FileReadError("lecture impossible");
            // The size travels apart from the content, which lets a one-byte file claim to be
            // larger than 5 MiB.
            return PickedFile{file->name, *file->content, file->size};
        });
        // The click comes after the answer is queued, because it is what opens the dialog.
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("documentPick_") + QString::fromLatin1(type)),
                          Qt::LeftButton);
        QTest::qWait(20);
    }
    // Without an explicit size the real length is used; passing one allows the size limit to be
    // tested without building a large content.
    static CompteDocumentFile file(const QString& name, QByteArray content, std::optional<qint64> size = std::nullopt) {
        return CompteDocumentFile{name, size.value_or(content.size()), content};
    }
    // Step 1 with product CO, particulier, and holder 42 chosen.
    void individualHolder(Json contact = "+225 07 01 02 03 04") {
        // Product and type come before the search: the type is part of the search request, and
        // changing it later clears the holder.
        choose("compteFormProduit", "CO");
        choose("compteFormTypeClient", "INDIVIDUEL");
        // The second person has a code that is not a number, yet still takes a row, since search
        // waits for two. The contact of the first one fills the GSM field.
        search("compteFormOwnerSearch", "compteFormOwnerResults", "Kou",
               Json::array({person(42, "Yao", "Kouassi", contact), person("x1", "Sans", "Code")}));
        tapResult("compteFormOwnerResults", 0);
        ASSERT_EQ(page->ownerCode(), 42);
    }

    // Set by show() or by the test itself, and not deleted here. The tests stop using it once the
    // application has left the form.
    CompteFormPage* page = nullptr;
    // The people returned by the next search; search() and searchLeavesOut() replace it.
    Json owners = Json::array();
    // Must be set before the page opens, as the relationship list is requested while the form
    // loads.
    bool liensFail = false;
};

// The person cards on the page (cards being replaced are hidden first).
int personCards(QWidget* page) {
    // Uses isHidden, which is true for a widget hidden itself but not for one whose parent is
    // hidden. Cards of a step that is not displayed are therefore still counted, which the test on
    // changing the client type relies on after going back to step 1.
    int n = 0;
    for (QWidget* w : page->findChildren<QWidget*>(QStringLiteral("compteFormPersonCard"))) n += w->isHidden() ? 0 : 1;
    return n;
}

// The full path for an individual holder. The server refuses one of two documents after the
// account exists: the other must still be sent, and the user must see the failure before reaching
// the new account.
TEST_F(CompteFormPageTest, IndividualHolderAccountWithDocumentsOneRefused) {
    // Holds back the products so that the loading state can be observed; show() would wait until
    // it is over.
    server.on("GET", kProduits).delay(300ms);
    signIn({"*"});
    setOnline();
    page = open<CompteFormPage>(QStringLiteral("/comptes/new"));
    // While the lists load: the main button is disabled, cancelling works.
    EXPECT_TRUE(page->isLoadingLists());
    EXPECT_FALSE(child<QPushButton>("compteFormNext")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("compteFormCancel")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("compteFormPrevious")->isVisibleTo(page));
    ASSERT_TRUE(waitUntil([&] { return !page->isLoadingLists(); }));
    EXPECT_EQ(text("compteFormStepTitle"), QStringLiteral("Titulaire et produit"));
    EXPECT_EQ(text("compteFormStepSubtitle"), QStringLiteral("Choisissez le produit et le titulaire du compte."));
    auto* produits = child<QComboBox>("compteFormProduit");
    // The placeholder plus two products. EP has a null name, which gives "EP - " with nothing
    // after the dash.
    ASSERT_EQ(produits->count(), 3);
    EXPECT_EQ(produits->itemText(0), QStringLiteral("-- Selectionner --"));
    EXPECT_EQ(produits->itemText(1), QStringLiteral("CO - Compte courant"));
    EXPECT_EQ(produits->itemText(2), QStringLiteral("EP - "));

    // With nothing chosen, both errors must appear together after a single click.
    next();
    EXPECT_EQ(fieldError("compteFormProduitError"), QStringLiteral("Le produit est requis"));
    EXPECT_EQ(fieldError("compteFormTypeClientError"), QStringLiteral("Le type de client est requis"));
    EXPECT_EQ(page->currentStep(), 0);

    choose("compteFormProduit", "CO");
    // The string "500000" and the number 5000.4 end up in the same format: the amount is rounded
    // to whole units and grouped with the narrow no-break space U+202F.
    EXPECT_EQ(child<QLineEdit>("compteFormRetraitMax")->text(), QStringLiteral("500\u202F000"));
    EXPECT_EQ(child<QLineEdit>("compteFormDepotMin")->text(), QStringLiteral("5\u202F000"));
    choose("compteFormProduit", "EP");  // no limits: the fields stay
    EXPECT_EQ(child<QLineEdit>("compteFormRetraitMax")->text(), QStringLiteral("500\u202F000"));
    choose("compteFormProduit", "CO");
    choose("compteFormTypeClient", "INDIVIDUEL");
    // Product and type are now valid, so the missing holder is what keeps the form on step 1.
    next();
    EXPECT_EQ(fieldError("compteFormOwnerValidation"), QStringLiteral("Veuillez sélectionner le titulaire du compte."));
    EXPECT_EQ(page->currentStep(), 0);

    // One character: nothing is asked; typing quickly sends one trimmed request.
    QTest::keyClicks(child<QLineEdit>("compteFormOwnerSearch"), QStringLiteral(" K"));
    // Long enough for a delayed request to show up in the count. The field holds " K", which is
    // one character once trimmed.
    QTest::qWait(450);
    EXPECT_EQ(server.count(kOwners), 0);
    owners = Json::array();
    // The field now holds " Kou " and the request must carry q=Kou. The three keys follow each
    // other quickly enough to give one request, not three.
    QTest::keyClicks(child<QLineEdit>("compteFormOwnerSearch"), QStringLiteral("ou "));
    ASSERT_TRUE(waitUntil([&] { return server.count(kOwners) == 1; }));
    EXPECT_EQ(lastQuery(kOwners), "type=INDIVIDUEL&q=Kou");
    ASSERT_TRUE(waitUntil([&] { return child<QLabel>("compteFormOwnerNone")->isVisible(); }));
    EXPECT_EQ(text("compteFormOwnerNone"), QStringLiteral("Aucun titulaire trouvé."));

    individualHolder();
    // Choosing a person empties the result list and shows the card in its place.
    EXPECT_EQ(child<QListWidget>("compteFormOwnerResults")->count(), 0);
    EXPECT_TRUE(child<QWidget>("compteFormOwnerCard")->isVisible());
    auto* card = child<QWidget>("compteFormOwnerCard");
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("personCardName"))->text(), QStringLiteral("Yao Kouassi"));
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("personCardCode"))->text(), QStringLiteral("Client n° 42"));
    // The contact "+225 07 01 02 03 04" has the digits 2250701020304; without the country code 225
    // this leaves 0701020304.
    EXPECT_EQ(child<QLineEdit>("compteFormGsm")->text(), QStringLiteral("0701020304"));
    next();
    ASSERT_EQ(page->currentStep(), 1);
    EXPECT_EQ(text("compteFormStepSubtitle"), QStringLiteral("Renseignez le statut de l’adhérent et le contact facultatif."));
    EXPECT_EQ(text("compteFormStepBadge1"), QStringLiteral("✓"));
    // Advancing without a status must show the error; the contact person is optional and raises
    // none.
    next();
    EXPECT_EQ(fieldError("compteFormStatutError"), QStringLiteral("Veuillez choisir le statut de l’adhérent."));
    choose("compteFormStatut", "Signataire");
    // A signatory of an individual account needs no further people, so the member part stays
    // hidden.
    EXPECT_FALSE(child<QWidget>("compteFormMembersHeading")->isVisible());
    // Contact person.
    child<QLineEdit>("compteFormPacNom")->setText(QStringLiteral("  Kouassi "));
    // Spaces alone count as no answer: this field is sent as null, while "  Kouassi " is sent as
    // "Kouassi".
    child<QLineEdit>("compteFormPacPrenoms")->setText(QStringLiteral("   "));
    choose("compteFormPacCivilite", "Madame");
    choose("compteFormPacLien", "XX");
    // This relationship came without a label, so its code is displayed.
    EXPECT_EQ(child<QComboBox>("compteFormPacLien")->currentText(), QStringLiteral("XX"));
    QTest::mouseClick(child<QLineEdit>("compteFormPacDateNais"), Qt::LeftButton);
    QDialog* dialog = nullptr;
    // The dialog pointer is assigned inside the condition, so it is already set when the wait
    // succeeds.
    ASSERT_TRUE(waitUntil([&] { return (dialog = openDialog(QStringLiteral("datePickerDialog"))) != nullptr; }));
    auto* calendar = dialog->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"));
    // With an empty field the calendar starts on 1 January 1995. The latest date allowed is the
    // day of the fixture's fixed clock, not the day the test runs.
    EXPECT_EQ(calendar->selectedDate(), QDate(1995, 1, 1));
    EXPECT_EQ(calendar->minimumDate(), QDate(1900, 1, 1));
    EXPECT_EQ(calendar->maximumDate(), QDate(2025, 3, 14));
    calendar->setSelectedDate(QDate(1988, 7, 9));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("datePickerOk")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !child<QLineEdit>("compteFormPacDateNais")->text().isEmpty(); }));
    EXPECT_EQ(child<QLineEdit>("compteFormPacDateNais")->text(), QStringLiteral("1988-07-09"));
    next();
    ASSERT_EQ(page->currentStep(), 2);

    // Documents: two chosen, the photo replaced in place.
    EXPECT_FALSE(child<QLabel>("compteFormNoOwnerDocuments")->isVisible());
    EXPECT_EQ(documentCardState("identite"), (QStringList{"Aucun fichier choisi", "Parcourir", ""}));
    // Full paths are given here because the form must keep the base name alone, both on the card
    // and in the upload.
    pick("photo", file(QStringLiteral("/home/awa/Images/old.png"), "png-1"));
    pick("identite", file(QStringLiteral("cni.PDF"), "%PDF-1"));
    pick("photo", file(QStringLiteral("/home/awa/Images/photo.jpg"), "jpg-2"));
    EXPECT_EQ(dialogs->openExtensions, (QStringList{"jpg", "jpeg", "png", "pdf"}));
    EXPECT_EQ(documentCardState("photo"), (QStringList{"photo.jpg", "Remplacer", "Retirer"}));
    // The photo was chosen, then the identity document, then the photo again. It keeps its first
    // place, and the uploads follow this same order.
    EXPECT_EQ(page->documentNames(), (QList<QPair<QString, QString>>{{"photo", "photo.jpg"}, {"identite", "cni.PDF"}}));
    // Saves a picture of the window when VELTRA_REVIEW_DIR is set. It checks nothing, and the test
    // runs the same without it apart from a short wait for painting.
    if (const QString review = qEnvironmentVariable("VELTRA_REVIEW_DIR"); !review.isEmpty()) {
        QTest::qWait(50);
        window->grab().save(QDir(review).filePath(QStringLiteral("compte_form_documents.png")));
    }
    next();
    ASSERT_EQ(page->currentStep(), 3);
    EXPECT_EQ(child<QPushButton>("compteFormNext")->text().trimmed(), QStringLiteral("Créer le compte"));

    server.on("POST", kComptes).reply(201, Json{{"data", {{"CodeCompte", "001-CO-77"}, {"CodeProduit", "CO"}}}});
    server.on("POST", QStringLiteral("/api/v1/clients/42/document")).handle([](const RecordedRequest& r) {
        // Recognises the document type by its multipart field: the part header, an empty line,
        // then the value. In the refusal, "file" is a list and "type" a plain string; the dialog
        // is expected to show the first message of "file" and nothing else.
        if (r.body.contains("name=\"type\"\r\n\r\nphoto"))
            return FakeReply::json(422, Json{{"errors", {{"file", {"Image trop floue.", "Autre"}}, {"type", "x"}}}});
        return FakeReply::json(201, Json{{"ok", true}});
    });
    next();
    // Can be checked right after the click because the answer is not handled until events run
    // again.
    EXPECT_TRUE(page->isSubmitting());
    ASSERT_TRUE(waitUntil([&] { return (dialog = openDialog(QStringLiteral("documentsFailureDialog"))) != nullptr; }));
    // Compares the exact bytes, so the key order, the explicit nulls and the decimal form of the
    // amounts count too. DepotMin is 5000.0, the rounded amount shown in the field, not the 5000.4
    // received with the product.
    EXPECT_EQ(server.lastRequest(kComptes, "POST")->body,
              QByteArray(R"({"CodeProduit":"CO","TypeClient":"INDIVIDUEL","TypeOperateur":"Signataire","PAC_Sexe":null,)"
                         R"("PAC_Civilite":"Madame","PAC_Nom":"Kouassi","PAC_Prenoms":null,"PAC_DateNais":"1988-07-09",)"
                         R"("PAC_LieuNais":null,"PAC_Adresse":null,"PAC_Contact":null,"CodeParente":"XX","CodeClient":42,)"
                         R"("RetraitMax":500000.0,"DepotMin":5000.0,"GsmCompte":"0701020304"})"));
    // One upload per document, in the order of choice; the file travels under its base name.
    std::vector<RecordedRequest> uploads;
    for (const auto& r : server.requests())
        if (r.path == QStringLiteral("/api/v1/clients/42/document")) uploads.push_back(r);
    // The photo is sent first and refused with 422; a second request shows that this refusal does
    // not stop the remaining upload.
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_TRUE(uploads[0].body.contains("name=\"type\"\r\n\r\nphoto"));
    EXPECT_TRUE(uploads[0].body.contains("filename=\"photo.jpg\""));
    EXPECT_TRUE(uploads[0].body.contains("jpg-2"));
    EXPECT_TRUE(uploads[1].body.contains("name=\"type\"\r\n\r\nidentite"));
    EXPECT_TRUE(uploads[1].body.contains("name=\"file\"; filename=\"cni.PDF\""));
    EXPECT_TRUE(uploads[1].header("content-type").startsWith("multipart/form-data; boundary="));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("documentsFailureTitle"))->text(),
              QStringLiteral("Compte créé, documents non envoyés"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("documentsFailureText"))->text(),
              QStringLiteral("Le compte a bien été créé, mais ces fichiers n’ont pas pu être enregistrés :\n\n"
                             "Photo d’identité : Image trop floue."));
    // The form stays in place behind the dialog; closing it is what leads to the account.
    EXPECT_EQ(location(), QStringLiteral("/comptes/new"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("documentsFailureOk")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return location() == QStringLiteral("/comptes/001-CO-77"); }));
}

// For a company the holder comes from the signatory chosen on step 2. The test follows that code,
// "0012", through the card, the member list and the creation request.
TEST_F(CompteFormPageTest, EnterpriseSignatoryRoleAndPersons) {
    show();
    choose("compteFormProduit", "CO");
    choose("compteFormTypeClient", "ENTREPRISE");
    EXPECT_TRUE(child<QLabel>("compteFormEntrepriseNote")->isVisible());
    // A company has no holder search on step 1, so the form can go on with a product and a type
    // alone.
    EXPECT_FALSE(child<QWidget>("compteFormOwnerSearch")->isVisible());
    next();
    ASSERT_EQ(page->currentStep(), 1);
    // Filled by hand so that the later check means something: choosing a signatory without contact
    // must empty this field, not merely leave it empty.
    child<QLineEdit>("compteFormGsm")->setText(QStringLiteral("0102030405"));
    next();
    // The signatory and the role of the other people are checked together, so both messages appear
    // at once.
    EXPECT_EQ(fieldError("compteFormSignataireValidation"), QStringLiteral("Veuillez sélectionner le signataire."));
    EXPECT_EQ(fieldError("compteFormAutresAdherentsError"), QStringLiteral("Choisissez Mandataire ou Membre du groupe."));
    EXPECT_EQ(page->currentStep(), 1);

    // No match: nothing under the signatory field. The search asks for individuals.
    search("compteFormSignataireSearch", "compteFormSignataireResults", "zz", Json::array());
    // The request asks for INDIVIDUEL although the client is ENTREPRISE, since a signatory is a
    // person.
    EXPECT_EQ(lastQuery(kOwners), "type=INDIVIDUEL&q=zz");
    EXPECT_FALSE(child<QLabel>("compteFormOwnerNone")->isVisible());
    // A signatory without contact empties the GSM field and gives the holder code.
    search("compteFormSignataireSearch", "compteFormSignataireResults", "Ban",
           Json::array({person("0012", "Awa", "Bamba"), person(13, "Ali", "Kone", nullptr, "05 05 05 05 05")}));
    if (const QString review = qEnvironmentVariable("VELTRA_REVIEW_DIR"); !review.isEmpty()) {
        QTest::qWait(50);
        window->grab().save(QDir(review).filePath(QStringLiteral("compte_form_signataire.png")));
    }
    tapResult("compteFormSignataireResults", 0);
    EXPECT_TRUE(child<QWidget>("compteFormSignataireCard")->isVisible());
    // The card shows the code as received, with its leading zeros, and nothing after the separator
    // because there is no contact.
    EXPECT_EQ(child<QWidget>("compteFormSignataireCard")->findChild<QLabel*>(QStringLiteral("personCardCode"))->text(),
              QStringLiteral("Client n° 0012 · "));
    EXPECT_EQ(child<QLineEdit>("compteFormGsm")->text(), QString());
    // The numeric form of "0012". The creation request still carries the string, as checked at the
    // end of the test.
    EXPECT_EQ(page->ownerCode(), 12);

    choose("compteFormAutresAdherents", "Mandataire");
    EXPECT_EQ(text("compteFormMembersHeading"), QStringLiteral("Mandataires de l’entreprise (maximum 5)"));
    EXPECT_EQ(text("compteFormMemberLabel"), QStringLiteral("Rechercher un Mandataire *"));
    // A role alone is not enough: at least one person must be chosen for it.
    next();
    EXPECT_EQ(fieldError("compteFormMemberValidation"), QStringLiteral("Veuillez sélectionner au moins une personne."));
    search("compteFormMemberSearch", "compteFormMemberResults", " Ko ",
           Json::array({person("0012", "Awa", "Bamba"), person(13, "Ali", "Kone", "07 07 07 07 07")}));
    EXPECT_EQ(lastQuery(kOwners), "type=INDIVIDUEL&q=Ko");
    auto* members = child<QListWidget>("compteFormMemberResults");
    // Here the signatory is listed but cannot be selected, whereas the holder of an individual
    // account is left out of the list altogether.
    EXPECT_FALSE(members->item(0)->flags() & Qt::ItemIsEnabled);  // the signatory
    // The row keeps the name under UserRole and the detail line, contact then code, under the role
    // after it.
    EXPECT_EQ(members->item(1)->data(Qt::UserRole).toString(), QStringLiteral("Ali Kone"));
    EXPECT_EQ(members->item(1)->data(Qt::UserRole + 1).toString(), QStringLiteral("07 07 07 07 07 · Client n° 13"));
    // The tap reaches the disabled row all the same, so the absence of a card shows that the page
    // refuses the signatory itself.
    tapResult("compteFormMemberResults", 0);
    EXPECT_TRUE(personCards(page) == 0);
    tapResult("compteFormMemberResults", 1);
    // A choice clears the field and the results, ready for the next person.
    EXPECT_EQ(child<QLineEdit>("compteFormMemberSearch")->text(), QString());
    EXPECT_EQ(members->count(), 0);
    // Already chosen: not offered again.
    searchLeavesOut("Ali", Json::array({person(13, "Ali", "Kone")}), 0);
    // Still one card: the search that left him out has not added or removed a person.
    ASSERT_TRUE(waitUntil([&] { return personCards(page) == 1; }));
    if (const QString review = qEnvironmentVariable("VELTRA_REVIEW_DIR"); !review.isEmpty()) {
        QTest::qWait(50);
        window->grab().save(QDir(review).filePath(QStringLiteral("compte_form_adherent.png")));
    }

    // Step 4 wants a GSM number; the signatory gave none.
    next();
    // This second click passes the documents step with nothing chosen: documents are optional.
    next();
    ASSERT_EQ(page->currentStep(), 3);
    next();
    EXPECT_EQ(fieldError("compteFormGsmError"), QStringLiteral("Le GSM du compte est obligatoire."));
    child<QLineEdit>("compteFormGsm")->setText(QStringLiteral("00225 0102030405"));
    next();
    if (const QString review = qEnvironmentVariable("VELTRA_REVIEW_DIR"); !review.isEmpty()) {
        QTest::qWait(50);
        window->grab().save(QDir(review).filePath(QStringLiteral("compte_form_parametres.png")));
    }
    // "00225 0102030405" gives 002250102030405, 15 digits. The country code is not removed after a
    // leading 00, so the number exceeds the limit of 11.
    EXPECT_EQ(fieldError("compteFormGsmError"), QStringLiteral("11 chiffres maximum, sans indicatif pays."));
    // The digits are 2250102030405; removing 225 leaves 0102030405, which is accepted and sent.
    child<QLineEdit>("compteFormGsm")->setText(QStringLiteral("+225 01 02 03 04 05"));
    server.on("POST", kComptes).reply(201, Json{{"data", {{"CodeCompte", "002-CO-5"}}}});
    next();
    ASSERT_TRUE(waitUntil([&] { return location() == QStringLiteral("/comptes/002-CO-5"); }));
    // Without documents there is no upload and no dialog: the form shows the success message and
    // goes straight to the account.
    EXPECT_EQ(message(), QStringLiteral("Compte créé avec succès."));
    const Json body = server.lastRequest(kComptes, "POST")->json();
    EXPECT_EQ(body["TypeClient"], "ENTREPRISE");
    EXPECT_EQ(body["TypeOperateur"], "Mandataire");
    // Chosen people are sent as a list of codes. The signatory is not among them, as he already
    // travels in CodeClient.
    EXPECT_EQ(body["Representants"], Json::array({13}));
    EXPECT_EQ(body["CodeClient"], "0012");  // as received
    EXPECT_EQ(body["GsmCompte"], "0102030405");
    EXPECT_EQ(body["RetraitMax"], 500000.0);
    // The path uses 12, the numeric holder code, because that is how upload addresses are built.
    EXPECT_EQ(server.count(QStringLiteral("/api/v1/clients/12/document")), 0);
}

// Two reasons to leave a person out of the member search, tested one after the other: being the
// holder, and being chosen already.
TEST_F(CompteFormPageTest, HolderAndChosenMembersAreNotOfferedAsMembers) {
    show();
    individualHolder();  // holder 42
    next();
    choose("compteFormStatut", "Membre");
    searchLeavesOut("Ko", Json::array({person(42, "Yao", "Kouassi"), person(7, "Ali", "Kone")}), 1);
    auto* members = child<QListWidget>("compteFormMemberResults");
    ASSERT_EQ(members->count(), 1);
    EXPECT_EQ(members->item(0)->data(Qt::UserRole).toString(), QStringLiteral("Ali Kone"));
    // Chosen with the keyboard from the field; then he is left out as well.
    auto* field = child<QLineEdit>("compteFormMemberSearch");
    // Down then Return, both sent to the search field, pick the first result without the focus
    // moving to the list.
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return personCards(page) == 1; }));
    // Of the three people sent, 42 is the holder and 7 has just been chosen, so 8 remains.
    searchLeavesOut("Ko", Json::array({person(42, "Yao", "Kouassi"), person(7, "Ali", "Kone"), person(8, "Awa", "Koffi")}), 1);
    EXPECT_EQ(members->item(0)->data(Qt::UserRole).toString(), QStringLiteral("Awa Koffi"));
}

// Holder, members, documents and the filled GSM number belong to one client type. Going back keeps
// them; changing the type drops them, and returning to the first type does not bring them back.
TEST_F(CompteFormPageTest, ChangingTheClientTypeResetsThePeopleAndDocuments) {
    show();
    individualHolder();
    next();
    choose("compteFormStatut", "Membre");
    EXPECT_EQ(text("compteFormMembersHeading"), QStringLiteral("Membres du groupe (maximum 5)"));
    EXPECT_EQ(text("compteFormMemberLabel"), QStringLiteral("Rechercher un Membre du groupe *"));
    Json five = Json::array();
    for (int i = 1; i <= 5; ++i) five.push_back(person(100 + i, "P", "Membre"));
    // One search per member, since each choice clears the field. The codes 101 to 105 differ,
    // because a person already chosen would not be offered again.
    for (int i = 0; i < 5; ++i) {
        search("compteFormMemberSearch", "compteFormMemberResults", "Me", Json::array({five[i]}));
        tapResult("compteFormMemberResults", 0);
    }
    ASSERT_TRUE(waitUntil([&] { return personCards(page) == 5; }));
    EXPECT_FALSE(child<QWidget>("compteFormMemberSearch")->isVisible());  // five: no more search
    // Removing one of five makes room for another person, so the search field must return.
    auto removes = page->findChildren<QToolButton*>(QStringLiteral("compteFormPersonRemove"));
    QTest::mouseClick(removes.front(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return child<QWidget>("compteFormMemberSearch")->isVisible(); }));
    next();
    pick("signature", file(QStringLiteral("sig.png"), "png"));
    EXPECT_EQ(page->documentNames().size(), 1);

    // Back to step 1: the answers are kept.
    QTest::mouseClick(child<QPushButton>("compteFormPrevious"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>("compteFormPrevious"), Qt::LeftButton);
    ASSERT_EQ(page->currentStep(), 0);
    EXPECT_EQ(page->ownerCode(), 42);
    // Five chosen, one removed. The cards are counted although their step is not the one
    // displayed.
    EXPECT_EQ(personCards(page), 4);
    choose("compteFormTypeClient", "ENTREPRISE");
    EXPECT_EQ(page->ownerCode(), std::nullopt);
    EXPECT_TRUE(page->documentNames().isEmpty());
    // The number had been filled from the holder's contact, so it goes with the holder.
    EXPECT_EQ(child<QLineEdit>("compteFormGsm")->text(), QString());
    choose("compteFormTypeClient", "INDIVIDUEL");
    EXPECT_TRUE(child<QWidget>("compteFormOwnerSearch")->isVisible());
    EXPECT_EQ(child<QLineEdit>("compteFormOwnerSearch")->text(), QString());
    // The holder search is back but empty, so the form cannot leave step 1 until someone is chosen
    // again.
    next();
    EXPECT_EQ(page->currentStep(), 0);
    EXPECT_EQ(personCards(page), 0);
}

// Checks which files are accepted, then how cancelling, removing and losing the holder affect a
// file already chosen.
TEST_F(CompteFormPageTest, DocumentChoiceRules) {
    show();
    individualHolder();
    next();
    choose("compteFormStatut", "Mandataire");  // an individual mandatary needs nobody else
    next();
    ASSERT_EQ(page->currentStep(), 2);
    // 5 * 1024 * 1024 = 5242880 bytes. The limit is inclusive: this size is accepted and one byte
    // more is refused.
    const qint64 fiveMiB = 5 * 1024 * 1024;
    struct Case {
        std::optional<CompteDocumentFile> file;
        QString error;
        bool accepted;
    };
    // The order matters. The accepted file follows several refusals, so it must also clear the
    // earlier message, and the dialog failure comes last to show that it leaves the accepted file
    // in place. The upper-case extension must be accepted too, and an empty file gets the same
    // message as an unreadable one.
    const Case cases[] = {
        {file(QStringLiteral("scan.gif"), "GIF89a"), QStringLiteral("Formats acceptés : JPG, PNG ou PDF."), false},
        {CompteDocumentFile{QStringLiteral("vide.pdf"), 0, std::nullopt},
         QStringLiteral("Impossible de lire le fichier sélectionné."), false},
        {file(QStringLiteral("vide.pdf"), ""), QStringLiteral("Impossible de lire le fichier sélectionné."), false},
        {file(QStringLiteral("gros.pdf"), "x", fiveMiB + 1), QStringLiteral("Chaque document doit faire 5 Mo maximum."), false},
        {file(QStringLiteral("juste.PDF"), "x", fiveMiB), QString(), true},
        {std::nullopt, QStringLiteral("Impossible de sélectionner le document : dialogue indisponible"), false},
    };
    for (const Case& c : cases) {
        pick("residence", c.file);
        EXPECT_EQ(page->pageError().value_or(QString()), c.error) << (c.file ? c.file->name.toStdString() : "dialog");
        EXPECT_EQ(child<QWidget>("compteFormErrorCard")->isVisible(), !c.error.isEmpty());
        if (!c.error.isEmpty()) {
            EXPECT_EQ(text("compteFormError"), c.error);
        }
    }
    // The accepted file stayed through the later refusals; cancelling the dialog changes nothing.
    EXPECT_EQ(documentCardState("residence"), (QStringList{"juste.PDF", "Remplacer", "Retirer"}));
    // No answer is queued before this click, which stands for a dialog closed without a choice.
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("documentPick_residence")), Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_EQ(documentCardState("residence"), (QStringList{"juste.PDF", "Remplacer", "Retirer"}));
    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("documentRemove_residence")), Qt::LeftButton);
    EXPECT_EQ(documentCardState("residence"), (QStringList{"Aucun fichier choisi", "Parcourir", ""}));

    // Removing the holder leaves step 3 without documents.
    QTest::mouseClick(child<QPushButton>("compteFormPrevious"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>("compteFormPrevious"), Qt::LeftButton);
    pick("photo", file(QStringLiteral("p.png"), "png"));  // the cards exist on every step
    // Documents are uploaded under the holder's code, so they do not outlive a change of holder.
    QTest::mouseClick(child<QToolButton>("compteFormOwnerChange"), Qt::LeftButton);
    EXPECT_EQ(page->ownerCode(), std::nullopt);
    EXPECT_TRUE(page->documentNames().isEmpty());
    EXPECT_TRUE(child<QWidget>("compteFormOwnerSearch")->isVisible());
}

// Two kinds of failure: a refused creation keeps the user on the last step and sends no document,
// while failed uploads after a successful creation are listed in a dialog.
TEST_F(CompteFormPageTest, FailedCreationKeepsTheAnswersAndUploadFailureWording) {
    show();
    individualHolder(nullptr);
    EXPECT_EQ(child<QLineEdit>("compteFormGsm")->text(), QString());  // no contact: GSM left empty
    next();
    choose("compteFormStatut", "Signataire");
    next();
    pick("identite", file(QStringLiteral("cni.pdf"), "%PDF"));
    pick("photo", file(QStringLiteral("photo.png"), "png"));
    pick("signature", file(QStringLiteral("sig.jpeg"), "jpg"));
    next();
    child<QLineEdit>("compteFormGsm")->setText(QStringLiteral("07 08 09 10 11"));

    // Captured by reference, so setting it to false further down changes the answer of the route
    // already registered.
    bool refuse = true;
    server.on("POST", kComptes).handle([&refuse](const RecordedRequest&) {
        // The detail under "errors" takes precedence over "message"; the text "ignored" must not
        // appear.
        return refuse ? FakeReply::json(422, Json{{"errors", {{"CodeProduit", {"Produit fermé."}}}}, {"message", "ignored"}})
                      : FakeReply::json(201, Json{{"data", {{"CodeCompte", "001-CO-78"}}}});
    });
    next();
    ASSERT_TRUE(waitUntil([&] { return !page->isSubmitting() && page->pageError().has_value(); }));
    EXPECT_EQ(message(), QStringLiteral("Erreur: Produit fermé."));
    EXPECT_EQ(*page->pageError(), QStringLiteral("Produit fermé."));
    EXPECT_EQ(page->currentStep(), 3);
    // Uploads wait for the account to exist, so the refused creation must not have sent one.
    EXPECT_EQ(server.count(QStringLiteral("/api/v1/clients/42/document")), 0);
    // The button is usable again, and the second attempt is made with the same answers.
    EXPECT_TRUE(child<QPushButton>("compteFormNext")->isEnabled());

    refuse = false;
    server.on("POST", QStringLiteral("/api/v1/clients/42/document")).handle([](const RecordedRequest& r) {
        // An answer that is not JSON has no message to show, so the status is displayed instead.
        // The photo's answer has a usable "message", which is shown as it is.
        if (r.body.contains("\r\n\r\nidentite")) return FakeReply::text(500, "<html>boom</html>", "text/html");
        if (r.body.contains("\r\n\r\nphoto")) return FakeReply::json(413, Json{{"message", "Fichier trop gros"}});
        // A null message says nothing: the status is shown.
        return FakeReply::json(422, Json{{"errors", Json::object()}, {"message", nullptr}});
    });
    next();
    QDialog* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = openDialog(QStringLiteral("documentsFailureDialog"))) != nullptr; }));
    // The lines follow the order in which the documents were chosen, and one failure does not
    // prevent the next upload.
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("documentsFailureText"))->text(),
              QStringLiteral("Le compte a bien été créé, mais ces fichiers n’ont pas pu être enregistrés :\n\n"
                             "CNI ou autre pièce d’identité : Erreur serveur 500\n"
                             "Photo d’identité : Fichier trop gros\n"
                             "Spécimen de signature : Erreur serveur 422"));
    // Dismissing the dialog leads to the account just as its OK button does, since the account
    // already exists.
    dialog->reject();
    ASSERT_TRUE(waitUntil([&] { return location() == QStringLiteral("/comptes/001-CO-78"); }));
}

// Offline, the creation is stored as a pending operation and given a local code, but documents
// cannot be stored that way and are reported as not sent.
TEST_F(CompteFormPageTest, OfflineCreationQueuesAndDocumentsNeedTheServer) {
    signIn({"*"});  // the connectivity state stays offline
    page = open<CompteFormPage>(QStringLiteral("/comptes/new"));
    ASSERT_TRUE(waitUntil([&] { return !page->isLoadingLists(); }));
    // The fake server still answers at this point, so the lists and the holder search work
    // although the application considers itself offline.
    individualHolder();
    next();
    choose("compteFormStatut", "Signataire");
    next();
    pick("identite", file(QStringLiteral("cni.pdf"), "%PDF"));
    next();
    // Offline the server cannot be reached either: the upload waits in vain.
    server.setSilent(true);
    next();
    QDialog* dialog = nullptr;
    // A longer limit than elsewhere: the upload gets no answer, and the dialog appears once the
    // page has given up waiting.
    ASSERT_TRUE(waitUntil([&] { return (dialog = openDialog(QStringLiteral("documentsFailureDialog"))) != nullptr; }, 10s));
    // The creation must not have been attempted on the server; the single pending operation is
    // what is left of it.
    EXPECT_EQ(server.count(kComptes), 0);
    const auto queued = container.read(databaseProvider).syncDao().getPendingOperations();
    ASSERT_EQ(queued.size(), 1);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("documentsFailureText"))->text(),
              QStringLiteral("Le compte a bien été créé, mais ces fichiers n’ont pas pu être enregistrés :\n\n"
                             "CNI ou autre pièce d’identité : Vérifiez la connexion au serveur."));
    server.setSilent(false);
    dialog->accept();
    // Without a server code, the address uses the local one, recognisable by its prefix.
    ASSERT_TRUE(waitUntil([&] { return location().startsWith(QStringLiteral("/comptes/LOCAL-")); }));
}

// Answers may arrive in another order than their requests. The test makes the older one slow and
// checks that it does not replace the newer one.
TEST_F(CompteFormPageTest, HolderSearchKeepsOnlyTheLatestAnswerAndWordsItsFailure) {
    show();
    choose("compteFormTypeClient", "INDIVIDUEL");
    server.on("GET", kOwners).handle([](const RecordedRequest& r) {
        // The test is on the end of the query, so "q=ab" does not also match "q=abc" or "q=abd".
        if (r.rawQuery.endsWith("q=ab")) {
            FakeReply slow = FakeReply::json(200, Json{{"data", Json::array({person(1, "Ancien", "Resultat")})}});
            slow.delay = 600ms;
            return slow;
        }
        // Status 200 with a string where a list is expected: the form must treat it as a failed
        // search, not as one without results.
        if (r.rawQuery.endsWith("q=abd")) return FakeReply::json(200, Json{{"data", "pas une liste"}});
        return FakeReply::json(200, Json{{"data", Json::array({person(2, "Nouveau", "Resultat")})}});
    });
    auto* field = child<QLineEdit>("compteFormOwnerSearch");
    QTest::keyClicks(field, QStringLiteral("ab"));
    // Waits until the first search has really been sent before typing on; otherwise the two could
    // merge into one request.
    ASSERT_TRUE(waitUntil([&] { return server.count(kOwners) == 1; }));
    QTest::keyClicks(field, QStringLiteral("c"));
    ASSERT_TRUE(waitUntil([&] { return server.count(kOwners) == 2; }));
    QTest::qWait(800);  // the slower, older answer has arrived by now
    auto* list = child<QListWidget>("compteFormOwnerResults");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->data(Qt::UserRole).toString(), QStringLiteral("Nouveau Resultat"));

    // An answer of another shape is a failure; under 2 characters the message goes.
    QTest::keyClick(field, Qt::Key_Backspace);
    // Backspace turns "abc" into "ab" and the next key makes "abd" before a search is sent, so
    // "ab" is not requested a second time.
    QTest::keyClicks(field, QStringLiteral("d"));
    ASSERT_TRUE(waitUntil([&] { return !fieldError("compteFormOwnerSearchError").isEmpty(); }));
    EXPECT_EQ(fieldError("compteFormOwnerSearchError"), QStringLiteral("Impossible de rechercher le titulaire."));
    EXPECT_EQ(list->count(), 0);
    EXPECT_FALSE(child<QLabel>("compteFormOwnerNone")->isVisible());
    field->clear();
    QTest::keyClicks(field, QStringLiteral("a"));
    EXPECT_EQ(fieldError("compteFormOwnerSearchError"), QString());
    // The searches for ab, abc and abd; the single "a" asked nothing.
    EXPECT_EQ(server.count(kOwners), 3);
}

TEST(CompteFormRules, GsmNormalisationAndAmountFormat) {
    // Non-digits are dropped, then a leading 225 is removed if the number is long enough:
    // 22501020304 (11 digits) becomes 01020304, but 2250102030 (10 digits) stays whole, since
    // there 225 may be part of the number. Text without digits gives an empty string.
    const std::pair<const char*, const char*> gsm[] = {{"+225 07 01 02 03 04", "0701020304"},
                                                       {"0701020304", "0701020304"},
                                                       {"2250102030", "2250102030"},
                                                       {"00225 0102030405", "002250102030405"},
                                                       {"  ab ", ""},
                                                       {"22501020304", "01020304"}};
    for (const auto& [in, out] : gsm)
        EXPECT_EQ(CompteFormPage::_normalizeGsm(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
    // Digits are kept and the rest dropped, so "12a3" gives 123. Leading zeros go, but "000" keeps
    // one zero, and an entry without digits stays empty instead of becoming 0.
    const std::pair<const char*, const char*> amounts[] = {
        {"1234567", "1\u202F234\u202F567"}, {"", ""}, {"abc", ""}, {"0012", "12"}, {"000", "0"}, {"12a3", "123"}, {"999", "999"}};
    for (const auto& [in, out] : amounts)
        EXPECT_EQ(CompteFormPage::_formatAmount(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

// The field rewrites its text at each key, so the cursor must be put back where the user expects
// it.
TEST_F(CompteFormPageTest, AmountEntryGroupsDigitsWhileTyping) {
    show();
    auto* field = child<QLineEdit>("compteFormRetraitMax");
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("1234567"));
    EXPECT_EQ(field->text(), QStringLiteral("1\u202F234\u202F567"));
    EXPECT_EQ(field->cursorPosition(), field->text().size());
    // A letter is dropped without disturbing the grouping.
    QTest::keyClicks(field, QStringLiteral("x"));
    EXPECT_EQ(field->text(), QStringLiteral("1\u202F234\u202F567"));
    // The cursor is just after the first digit. Deleting that digit leaves 234567, regrouped with
    // one separator instead of two, and the cursor goes to the start.
    field->setCursorPosition(1);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), QStringLiteral("234\u202F567"));
    EXPECT_EQ(field->cursorPosition(), 0);
    // Emptying the field must leave it empty and not show 0.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_EQ(field->text(), QString());
}

// Only the relationship list fails here, yet the form cannot go on: the products are not offered
// without it.
TEST_F(CompteFormPageTest, FailedListLoadBlocksTheFirstStep) {
    liensFail = true;
    signIn({"*"});
    setOnline();
    page = open<CompteFormPage>(QStringLiteral("/comptes/new"));
    ASSERT_TRUE(waitUntil([&] { return !page->isLoadingLists(); }));
    // The wording speaks of products even though the other list failed; the server's own message
    // follows it.
    EXPECT_EQ(page->pageError().value_or(QString()), QStringLiteral("Impossible de charger les produits: panne"));
    EXPECT_EQ(message(), QStringLiteral("Erreur: panne"));
    // Just the placeholder is left, although the product request itself was answered.
    EXPECT_EQ(child<QComboBox>("compteFormProduit")->count(), 1);
    // A company needs no holder on step 1, so the missing product alone explains why the form does
    // not advance.
    choose("compteFormTypeClient", "ENTREPRISE");
    next();
    EXPECT_EQ(page->currentStep(), 0);
    EXPECT_EQ(fieldError("compteFormProduitError"), QStringLiteral("Le produit est requis"));
    // Cancelling works in this state too and returns to the account list.
    QTest::mouseClick(child<QPushButton>("compteFormCancel"), Qt::LeftButton);
    EXPECT_EQ(location(), QStringLiteral("/comptes"));
}

}  // namespace
}  // namespace veltra::test
