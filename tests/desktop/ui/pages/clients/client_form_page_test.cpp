/*
 * Drives the customer form through its widgets and checks what it shows, which JSON it sends and
 * where it navigates, online and offline. A test prepares server replies, dialog results or stored
 * customers first, then calls open(), which shows the page and returns once the cities, communes
 * and customer have finished loading. After that it acts with type(), choose() and submit(). Saves
 * run asynchronously, so the outcome is awaited through the location, isSaving() or the queue
 * before it is checked. The members online and communes are read by open(), so a test must change
 * them before that call.
 */
#include "client_pages_fixture.h"

#include "ui/pages/clients/client_form_page.h"

using namespace veltra;
using namespace veltra::test;

namespace {

Json commune(qint64 code, const char* ville, const char* nom) {
    return {{"CodeCommune", code}, {"CodeVille", ville}, {"LibelleCommune", nom}};
}

// The cities are registered in the constructor, so changing villes in a test body has no effect on
// the reply. The communes are registered later, in open(), and a test can therefore replace them
// first.
struct ClientFormTest : ClientPagesFixture {
    // Labels carry stray blanks and mixed case so that the displayed names prove the formatting: "
    // BOUAKE " is listed as "Bouake". The null label of YAM is shown from its code, as "Yam". ABJ
    // and ABD both end up as "Abidjan", at combo indexes 1 and 3.
    Json villes = Json::array({{{"CodeVille", "ABJ"}, {"LibelleVille", "ABIDJAN"}},
                               {{"CodeVille", "BKE"}, {"LibelleVille", "  BOUAKE "}},
                               {{"CodeVille", "ABD"}, {"LibelleVille", " Abidjan "}},
                               {{"CodeVille", "YAM"}, {"LibelleVille", nullptr}}});
    // ABJ has three rows here but only two distinct codes, since code 1 appears twice. That is
    // below the thirteen distinct codes at which a city named Abidjan gets the ABJ communes. Code
    // 9 belongs to Bouake and is the stored commune in the edit test.
    Json communes = Json::array({commune(1, "ABJ", "YOPOUGON"), commune(2, "ABJ", "cocody"), commune(1, "ABJ", "YOPOUGON bis"),
                                 commune(9, "BKE", "Dar Es Salam")});

    bool online = true;
    ClientFormTest() { server.on("GET", "/api/v1/reference/villes").reply(200, Json{{"data", villes}}); }
    // The communes are sent as a bare array while the cities are wrapped in "data", so both shapes
    // of reply are exercised.
    void serveCommunes() { server.on("GET", "/api/v1/reference/communes").reply(200, communes); }

    ClientFormPage* open(RouteParams params = {}) {
        // Connection state and communes come before show(), because the page's loads depend on
        // them.
        if (online) setOnline();
        serveCommunes();
        auto* p = show<ClientFormPage>(params);
        // EXPECT is used because ASSERT needs a function returning void. After a timeout the test
        // therefore goes on with a page that is still loading.
        EXPECT_TRUE(waitUntil([&] { return !p->isLoadingVilles() && !p->isLoadingCommunes() && !p->isLoadingClient(); }));
        return p;
    }
    QLineEdit* field(const char* key) { return find<QLineEdit>(QString::fromLatin1(key)); }
    QComboBox* combo(const char* key) { return find<QComboBox>(QString::fromLatin1(key)); }
    // Selects by visible label, as a user would. findText() returns the first match, so "Abidjan"
    // gives ABJ and the ABD entry has to be selected by index. A missing label ends this helper
    // only; the calling test continues.
    void choose(const char* key, const QString& label) {
        QComboBox* c = combo(key);
        const int i = c->findText(label);
        ASSERT_GE(i, 0) << label.toStdString();
        c->setCurrentIndex(i);
        // QComboBox emits activated() only for user interaction, not for setCurrentIndex().
        // Without this line, code listening to that signal would not see the choice.
        emit c->activated(i);
    }
    QStringList items(const char* key) {
        QStringList out;
        for (int i = 0; i < combo(key)->count(); ++i) out << combo(key)->itemText(i);
        return out;
    }
    // Sends one key at a time, so formatting done during typing takes place. The text is added to
    // what the field already holds; use setText() to replace it.
    void type(const char* key, const QString& text) { QTest::keyClicks(field(key), text); }
    void submit() { find<QPushButton>("submitButton")->click(); }
    // A missing label and a hidden one both read as an empty string, so comparing with "" means
    // "no error shown". isVisibleTo() asks about visibility relative to the window, which works
    // even if the window itself is not on screen.
    QString fieldError(const char* key) {
        auto* l = find<QLabel>(QString::fromLatin1(key) + "Error");
        return l && l->isVisibleTo(window.get()) ? l->text() : QString();
    }
};

}  // namespace

TEST_F(ClientFormTest, CreationSendsTheTwentyThreeKeysAndOpensTheNewCustomer) {
    // The code in this reply decides the final location: 321 leads to /clients/321.
    server.on("POST", "/api/v1/clients").reply(201, Json{{"data", {{"CodeClient", 321}, {"Nom", "KOUASSI"}}}});
    auto* p = open();
    EXPECT_EQ(find<QLabel>("pageTitle")->text(), "Nouveau client");
    EXPECT_EQ(find<QPushButton>("submitButton")->text(), "Enregistrer");
    choose("Sexe", "Masculin");
    choose("Civilite", "Monsieur");
    type("Nom", "kouassi");
    EXPECT_EQ(field("Nom")->text(), "KOUASSI");  // capitals while typing
    type("Prenoms", "jean marc");
    EXPECT_EQ(field("Prenoms")->text(), "Jean marc");
    type("LieuNais", "bouake");
    // The leading blanks are removed and the first letter raised in what is sent: "  awa" becomes
    // "Awa".
    type("NomMere", "  awa");
    choose("SituationMatri", "Marié(e)");
    // Text that is not a number does not block the save; NbEnfant is sent as null.
    type("NbEnfant", "deux");
    // The label differs from the value sent: "Passeport" goes out as "PASS", just as "Masculin"
    // goes out as "M" and "Bouake" as "BKE".
    choose("CodePieceId", "Passeport");
    type("NumPieceId", " P123 ");
    choose("CodeVille", "Bouake");
    type("Contact1", "0707070707");
    type("Email", "kouassi@mail.ci");
    submit();
    ASSERT_TRUE(waitUntil([&] { return location() == "/clients/321"; }));
    EXPECT_EQ(message(), "Client créé avec succès.");
    EXPECT_EQ(p->createdCode(), 321);
    const Json sent = server.lastRequest("/api/v1/clients", "POST")->json();
    // All the keys are present even when the field was left blank, with null and not an empty
    // string. CodeCommune is null because no commune is offered for Bouake.
    const Json expected = {{"Sexe", "M"},
                           {"Civilite", "Monsieur"},
                           {"Nom", "KOUASSI"},
                           {"Prenoms", "Jean marc"},
                           {"DateNais", nullptr},
                           {"LieuNais", "BOUAKE"},
                           {"NomPere", nullptr},
                           {"NomMere", "Awa"},
                           {"SituationMatri", "Marié(e)"},
                           {"NbEnfant", nullptr},
                           {"CodePieceId", "PASS"},
                           {"PrecisionPieceId", nullptr},
                           {"NumPieceId", "P123"},
                           {"Profession", nullptr},
                           {"CodeVille", "BKE"},
                           {"CodeCommune", nullptr},
                           {"Quartier", nullptr},
                           {"Rue", nullptr},
                           {"NumPorte", nullptr},
                           {"Indicatif", nullptr},
                           {"Contact1", "0707070707"},
                           {"Contact2", nullptr},
                           {"Email", "kouassi@mail.ci"}};
    // Comparing the serialized text catches a missing or extra key as well as a changed type, such
    // as "" in place of null.
    EXPECT_EQ(sent.dump(), expected.dump());
    // No photo was chosen, so the creation must not be followed by an upload.
    EXPECT_EQ(server.count("/api/v1/clients/321/document"), 0);
}

TEST_F(ClientFormTest, ValidationStopsTheSaveWithTheFieldMessages) {
    auto* p = open();
    // The form is still blank. The checks that follow need no wait because the messages are set
    // during the click itself.
    submit();
    EXPECT_EQ(fieldError("Sexe"), "Le sexe est requis");
    EXPECT_EQ(fieldError("Nom"), "Le nom est requis");
    EXPECT_EQ(server.count("/api/v1/clients", "POST"), 0);

    // Blank addresses pass because the e-mail is optional. The refused ones lack a dot after the
    // @, contain a space, have two @ signs or have nothing before the @.
    struct Case {
        const char* email;
        bool accepted;
    } cases[] = {{"a@b.ci", true},    {"", true},          {"   ", true},   {"a@bci", false},
                 {"a b@c.ci", false}, {"a@b@c.ci", false}, {"@b.ci", false}};
    choose("Sexe", "Feminin");
    type("Nom", "x");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.email);
        // setText() replaces the address of the previous case, where type() would append to it.
        field("Email")->setText(QString::fromUtf8(c.email));
        submit();
        ASSERT_TRUE(waitUntil([&] { return !p->isSaving(); }));
        // This test registers no reply for the POST, so acceptance is judged by whether the
        // request was sent and not by its result.
        EXPECT_EQ(server.count("/api/v1/clients", "POST") > 0, c.accepted);
        // Clearing here lets the next case count its own request alone; otherwise the first
        // accepted address would make the count positive for all later ones.
        server.clearRequests();
        EXPECT_EQ(fieldError("Email"), c.accepted ? "" : "Saisissez une adresse e-mail valide.");
        EXPECT_EQ(fieldError("Nom"), "");
    }
}

TEST_F(ClientFormTest, DocumentKindShowsThePrecisionAndDropsThePhoto) {
    auto* p = open();
    // This list has no "-- Sélectionner --" entry, unlike the one for cities.
    EXPECT_EQ(items("CodePieceId"),
              QStringList({"CNI", "Passeport", "Autre", "Permis de conduire", "Carte de sejour", "Attestation d'identite"}));
    EXPECT_FALSE(visible<QLineEdit>("PrecisionPieceId"));
    choose("CodePieceId", "Autre");
    ASSERT_TRUE(visible<QLineEdit>("PrecisionPieceId"));
    choose("Sexe", "Masculin");
    type("Nom", "X");
    // With "Autre" the precision becomes mandatory, so this save stops at the empty field.
    submit();
    EXPECT_EQ(fieldError("PrecisionPieceId"), "Veuillez préciser la pièce d’identité.");
    type("PrecisionPieceId", "Carte consulaire");
    // Leaving "Autre" must empty the field as well as hide it. Otherwise "Carte consulaire" would
    // be sent along with a passport.
    choose("CodePieceId", "Passeport");
    EXPECT_FALSE(visible<QLineEdit>("PrecisionPieceId"));
    EXPECT_EQ(field("PrecisionPieceId")->text(), "");
    EXPECT_EQ(p->_buildPayload()["PrecisionPieceId"], nullptr);

    // The photo choice exists only for the CNI, on creation.
    EXPECT_FALSE(visible<QPushButton>("photoButton"));
    choose("CodePieceId", "CNI");
    ASSERT_TRUE(visible<QPushButton>("photoButton"));
    dialogs->picked = PickedFile{"cni.jpg", QByteArray(10, 'x'), 10};
    find<QPushButton>("photoButton")->click();
    ASSERT_TRUE(p->photo().has_value());
    EXPECT_EQ(find<QPushButton>("photoButton")->text(), "cni.jpg");
    EXPECT_TRUE(visible<QPushButton>("photoRemoveButton"));
    EXPECT_EQ(dialogs->openExtensions, QStringList({"jpg", "jpeg", "png"}));
    // A photo belongs to the CNI only, so changing the document kind discards the one already
    // picked.
    choose("CodePieceId", "Passeport");
    EXPECT_FALSE(p->photo().has_value());
}

TEST_F(ClientFormTest, PhotoChecksKeepThePreviousPhotoAndReportInTheCard) {
    auto* p = open();
    choose("CodePieceId", "CNI");
    struct Case {
        QString name;
        // The size is passed apart from the bytes, so the limit is tested with 16 bytes of
        // content. 5 Mo means 5 × 1024 × 1024 = 5242880, which is accepted; one byte more is
        // refused.
        qint64 size;
        bool empty;
        QString error;  // "" when accepted
    } cases[] = {
        {"scan.PNG", 100, false, ""},
        {"scan.pdf", 100, false, "Formats acceptés pour la CNI : JPG ou PNG."},
        {"scan", 100, false, "Formats acceptés pour la CNI : JPG ou PNG."},
        {"vide.jpg", 0, true, "Impossible de lire la photo sélectionnée."},
        {"max.jpeg", 5242880, false, ""},
        {"trop.jpg", 5242881, false, "La photo de la CNI ne doit pas dépasser 5 Mo."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The cases run in order on the same page, so each refusal has an earlier photo to
        // preserve. "scan.PNG" must survive the three refusals after it, and "max.jpeg" must
        // survive "trop.jpg".
        const QString before = p->photo() ? p->photo()->name : QString();
        dialogs->picked = PickedFile{c.name, c.empty ? QByteArray() : QByteArray(16, 'p'), c.size};
        find<QPushButton>("photoButton")->click();
        if (c.error.isEmpty()) {
            ASSERT_TRUE(p->photo().has_value());
            EXPECT_EQ(p->photo()->name, c.name);
            // Success must also remove the card left by an earlier refusal: "max.jpeg" comes right
            // after the unreadable "vide.jpg".
            EXPECT_FALSE(visible<QWidget>("errorCard"));
        } else {
            EXPECT_EQ(p->photo() ? p->photo()->name : QString(), before);
            ASSERT_TRUE(visible<QWidget>("errorCard"));
            EXPECT_EQ(find<QLabel>("errorText")->text(), c.error);
        }
    }
    // A cancelled dialog changes nothing; a failing one says so.
    dialogs->picked.reset();
    find<QPushButton>("photoButton")->click();
    EXPECT_EQ(p->photo()->name, "max.jpeg");
    dialogs->failNextOpen("dialogue indisponible");
    find<QPushButton>("photoButton")->click();
    EXPECT_EQ(find<QLabel>("errorText")->text(), "Impossible de sélectionner la photo : dialogue indisponible");
    find<QPushButton>("photoRemoveButton")->click();
    EXPECT_FALSE(p->photo().has_value());
}

TEST_F(ClientFormTest, AFailedUploadAfterACreationUpdatesTheSameCustomerOnTheNextSave) {
    server.on("POST", "/api/v1/clients").reply(201, Json{{"data", {{"CodeClient", 77}, {"Nom", "KONE"}}}});
    server.on("PUT", "/api/v1/clients/77").reply(200, Json{{"data", {{"CodeClient", 77}, {"Nom", "KONE"}}}});
    // The two replies are used in turn: the first upload fails with 500 and the second succeeds.
    server.on("POST", "/api/v1/clients/77/document")
        .reply(500, Json{{"message", "Stockage plein"}})
        .reply(200, Json{{"ok", true}});
    auto* p = open();
    choose("Sexe", "Masculin");
    type("Nom", "kone");
    choose("CodePieceId", "CNI");
    dialogs->picked = PickedFile{"cni.png", QByteArray("PNGDATA"), 7};
    find<QPushButton>("photoButton")->click();
    submit();
    // The location cannot be awaited here, since the form stays open after the failed upload.
    ASSERT_TRUE(waitUntil([&] { return !p->isSaving(); }));
    EXPECT_EQ(location(), "");
    EXPECT_EQ(find<QLabel>("errorText")->text(),
              "Client créé, mais la photo de la CNI n’a pas été envoyée. Modifiez le fichier puis réessayez.");
    // The card explains what the user can do, while the message carries the server's own reason.
    EXPECT_EQ(message(), "Erreur: Stockage plein");
    const auto upload = server.lastRequest("/api/v1/clients/77/document");
    ASSERT_TRUE(upload);
    EXPECT_TRUE(upload->header("Content-Type").startsWith("multipart/form-data"));
    // In a multipart body an empty line separates the headers of a part from its value, hence the
    // two CRLF pairs before "identite".
    EXPECT_TRUE(upload->body.contains("name=\"type\"\r\n\r\nidentite"));
    EXPECT_TRUE(upload->body.contains("name=\"file\"; filename=\"cni.png\""));
    EXPECT_TRUE(upload->body.contains("PNGDATA"));

    // The customer already exists as 77, so this second save must send a PUT and then retry the
    // upload. A second POST would create a duplicate. For the user it is still a creation, which
    // is why the final message says "créé".
    submit();
    ASSERT_TRUE(waitUntil([&] { return location() == "/clients/77"; }));
    EXPECT_EQ(server.count("/api/v1/clients", "POST"), 1);
    EXPECT_EQ(server.count("/api/v1/clients/77", "PUT"), 1);
    EXPECT_EQ(server.count("/api/v1/clients/77/document", "POST"), 2);
    EXPECT_EQ(message(), "Client créé avec succès.");
}

TEST_F(ClientFormTest, AbidjanOffersItsDistinctCommunesOnlyFromThirteen) {
    const char* names[] = {"Yopougon",   "abobo",  "Cocody",    "Plateau",     "Treichville", "Marcory", "Koumassi",
                           "Port-Bouet", "Adjame", "Attecoube", "Bingerville", "Songon",      "Anyama"};
    Json thirteen = Json::array();
    for (int i = 0; i < 13; ++i) thirteen.push_back(commune(i + 1, "ABJ", names[i]));
    // Neither of the two extra rows may be offered: this one repeats code 1, and the next belongs
    // to ABD. The fifteen rows thus give thirteen entries.
    thirteen.push_back(commune(1, "ABJ", "Yopougon doublon"));
    thirteen.push_back(commune(50, "ABD", "Zzz locale"));
    communes = thirteen;
    auto* p = open();
    // The cities keep the order of the reply, which places the second "Abidjan" at index 3.
    EXPECT_EQ(items("CodeVille"), QStringList({"-- Sélectionner --", "Abidjan", "Bouake", "Abidjan", "Yam"}));
    EXPECT_FALSE(visible<QComboBox>("CodeCommune"));
    choose("CodeVille", "Bouake");
    EXPECT_FALSE(visible<QComboBox>("CodeCommune"));
    // The city "ABD" named " Abidjan " counts as Abidjan: the 13 "ABJ" communes replace its own.
    combo("CodeVille")->setCurrentIndex(3);
    emit combo("CodeVille")->activated(3);
    ASSERT_TRUE(visible<QComboBox>("CodeCommune"));
    QStringList expected{"-- Sélectionner --"};
    QStringList sorted;
    // Names are formatted before sorting, and the sort ignores case. The expected names go through
    // the page's own formatter, so this checks the choice and order of communes, not the
    // formatting rule.
    for (const char* n : names) sorted << ClientFormPage::_formatLocationName(QString::fromLatin1(n));
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    expected << sorted;
    EXPECT_EQ(items("CodeCommune"), expected);
    choose("CodeCommune", "Cocody");
    // "Cocody" is the third name in the array and so has code 3.
    EXPECT_EQ(p->_buildPayload()["CodeCommune"], 3);
    // Changing the city must drop the commune, or code 3 would be sent with a city it does not
    // belong to.
    choose("CodeVille", "Bouake");
    EXPECT_EQ(p->codeCommune(), std::nullopt);
    EXPECT_EQ(p->_buildPayload()["CodeCommune"], nullptr);
}

TEST_F(ClientFormTest, WithTwelveDistinctCodesTheCitysOwnCommunesStayWithDuplicates) {
    Json twelve = Json::array();
    // Produces the codes 1 to 12 with the labels C00 to C11, zero-padded to two digits so that
    // they sort in numeric order.
    for (int i = 0; i < 12; ++i)
        twelve.push_back(commune(i + 1, "ABJ", QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData()));
    // Brings the list to thirteen rows but leaves twelve distinct codes, which shows that the
    // threshold counts codes and not rows.
    twelve.push_back(commune(5, "ABJ", "B dup"));
    communes = twelve;
    auto* p = open();
    choose("CodeVille", "Abidjan");
    const auto list = p->_communesForSelectedVille();
    // Below the threshold the repeated code 5 is kept: 12 + 1 = 13 rows. "B dup" comes first
    // because it sorts before "C00".
    ASSERT_EQ(list.size(), 13);
    EXPECT_EQ(list[0].LibelleCommune, "B dup");
    // The ABD city (named Abidjan) has no own communes and only 12 ABJ codes exist: nothing offered.
    combo("CodeVille")->setCurrentIndex(3);
    emit combo("CodeVille")->activated(3);
    // The city is recognised by its name even though its code is not ABJ; only the number of codes
    // keeps the list empty.
    EXPECT_TRUE(p->_isAbidjanSelected());
    EXPECT_TRUE(p->_communesForSelectedVille().isEmpty());
}

TEST_F(ClientFormTest, EditFillsTheFormAndSendsTheChange) {
    // The stored values are deliberately irregular: a sex and a civility that are not offered, a
    // lowercase name and document code, and blanks around the first name.
    server.on("GET", "/api/v1/clients/7")
        .reply(200, Json{{"data",
                          {{"CodeClient", 7},
                           {"Sexe", "X"},
                           {"Civilite", "Docteur"},
                           {"Nom", "diallo"},
                           {"Prenoms", " fatou "},
                           {"NbEnfant", 3},
                           {"CodePieceId", "cni"},
                           {"CodeVille", "BKE"},
                           {"CodeCommune", 9},
                           {"Email", "f@d.ci"},
                           {"DateNais", "1980-02-01"}}}});
    server.on("PUT", "/api/v1/clients/7").reply(200, Json{{"data", {{"CodeClient", 7}, {"Nom", "DIALLO"}}}});
    auto* p = open(withId(7));
    EXPECT_EQ(find<QLabel>("pageTitle")->text(), "Modifier le client");
    EXPECT_EQ(find<QPushButton>("submitButton")->text(), "Modifier");
    EXPECT_EQ(field("Nom")->text(), "DIALLO");
    EXPECT_EQ(field("Prenoms")->text(), "Fatou");
    EXPECT_EQ(field("NbEnfant")->text(), "3");
    EXPECT_EQ(combo("CodeVille")->currentText(), "Bouake");
    EXPECT_EQ(combo("CodePieceId")->currentText(), "CNI");
    EXPECT_EQ(combo("Civilite")->currentIndex(), -1);  // a stored civility not offered shows no choice
    // An unknown sex falls back to the first entry, which does not count as an answer, so the save
    // is refused until one is chosen.
    EXPECT_EQ(combo("Sexe")->currentIndex(), 0);
    EXPECT_FALSE(visible<QPushButton>("photoButton"));  // no photo on edit
    submit();
    EXPECT_EQ(fieldError("Sexe"), "Le sexe est requis");
    choose("Sexe", "Feminin");
    submit();
    ASSERT_TRUE(waitUntil([&] { return location() == "/clients/7"; }));
    EXPECT_EQ(message(), "Client modifié avec succès.");
    const Json sent = server.lastRequest("/api/v1/clients/7", "PUT")->json();
    EXPECT_EQ(sent.size(), 23u);
    EXPECT_EQ(sent["Civilite"], "Docteur");   // sent back unchanged
    EXPECT_EQ(sent["CodeCommune"], nullptr);  // Bouake is not Abidjan
    // The field holds the text "3", but the value goes back as a number.
    EXPECT_EQ(sent["NbEnfant"], 3);
    // The stored "cni" is matched without regard to case and sent back in capitals.
    EXPECT_EQ(sent["CodePieceId"], "CNI");
    EXPECT_EQ(sent["DateNais"], "1980-02-01");
    (void)p;
}

TEST_F(ClientFormTest, EditKeepsAStoredCommuneNotOfferedAndLeavesToTheDetail) {
    server.on("GET", "/api/v1/clients/8")
        .reply(200, Json{{"data", {{"CodeClient", 8}, {"Sexe", "M"}, {"Nom", "A"}, {"CodeVille", "ABJ"}, {"CodeCommune", 99}}}});
    auto* p = open(withId(8));
    ASSERT_TRUE(visible<QComboBox>("CodeCommune"));
    EXPECT_EQ(combo("CodeCommune")->currentText(), "-- Sélectionner --");
    // Commune 99 is not in the list, so the combo shows no choice, yet the payload keeps the
    // stored code. Saving another field must not erase it.
    EXPECT_EQ(p->_buildPayload()["CodeCommune"], 99);
    find<QPushButton>("cancelButton")->click();
    EXPECT_EQ(location(), "/clients/8");
}

TEST_F(ClientFormTest, AFailedCustomerLoadShowsTheRedCardOverEmptyFields) {
    server.on("GET", "/api/v1/reference/communes").reply(500, Json{{"message", "Communes indisponibles"}});
    // open() is not used because it would go online and register a valid communes reply.
    auto* p = show<ClientFormPage>(withId(404));  // offline: not stored locally
    ASSERT_TRUE(waitUntil([&] { return !p->isLoadingClient() && !p->isLoadingCommunes(); }));
    ASSERT_TRUE(visible<QWidget>("errorCard"));
    EXPECT_EQ(find<QLabel>("errorText")->text(), "Exception: Client 404 introuvable en local");
    EXPECT_EQ(field("Nom")->text(), "");
    // The failed load must not leave the form locked.
    EXPECT_TRUE(combo("CodeVille")->isEnabled());
}

TEST_F(ClientFormTest, TheDatePickerOpensOn1990WithinItsBounds) {
    open();
    // The date already in the field is ignored: the picker starts at 1990-01-01 and not at 2001.
    field("DateNais")->setText("2001-01-01");
    dialogs->pickedDate = QDate(1987, 3, 5);
    QTest::mouseClick(field("DateNais"), Qt::LeftButton);
    ASSERT_EQ(dialogs->dates.size(), 1);
    EXPECT_EQ(dialogs->dates[0].initialDate, QDate(1990, 1, 1));
    EXPECT_EQ(dialogs->dates[0].firstDate, QDate(1900, 1, 1));
    EXPECT_EQ(dialogs->dates[0].lastDate, QDate(2025, 3, 14));
    EXPECT_EQ(field("DateNais")->text(), "1987-03-05");
    // With no date picked the dialog counts as cancelled, and the previous text must remain.
    dialogs->pickedDate.reset();
    QTest::mouseClick(field("DateNais"), Qt::LeftButton);
    EXPECT_EQ(field("DateNais")->text(), "1987-03-05");
    find<QToolButton>("backButton")->click();
    EXPECT_EQ(location(), "/clients");
}

TEST_F(ClientFormTest, OfflineCreationIsQueuedAndItsProvisionalCodeNeverOpened) {
    online = false;
    open();
    choose("Sexe", "Feminin");
    type("Nom", "bamba");
    submit();
    // The customer has only a provisional code at this point, so the page returns to the list
    // instead of opening a detail.
    ASSERT_TRUE(waitUntil([&] { return location() == "/clients"; }));
    EXPECT_EQ(message(), QString::fromUtf8("Hors ligne : le client sera créé au retour de la connexion."));
    ASSERT_EQ(queued().size(), 1);
    EXPECT_EQ(queued()[0].operation, "create");
    EXPECT_EQ(server.count("/api/v1/clients", "POST"), 0);
    // The prefix also covers paths such as /api/v1/clients/<code>/document, so an upload for the
    // provisional code would be caught too.
    for (const auto& r : server.requests())  // neither the customer nor a document is asked for
        EXPECT_FALSE(r.path.startsWith("/api/v1/clients")) << r.method.toStdString() << ' ' << r.path.toStdString();
}

TEST_F(ClientFormTest, OfflineEditOpensTheLocalCopyAndQueuesTheChange) {
    online = false;
    Client c;
    c.CodeClient = 15;
    c.Sexe = QStringLiteral("M");
    c.Nom = QStringLiteral("OUATTARA");
    c.Email = QStringLiteral("o@x.ci");
    // This value and the e-mail are set on the customer but are not kept by the local copy, so
    // both fields open empty.
    c.PrecisionPieceId = QStringLiteral("carte");
    storeClient(c);
    open(withId(15));
    EXPECT_EQ(field("Nom")->text(), "OUATTARA");
    EXPECT_EQ(field("Email")->text(), "");  // the local copy keeps no e-mail
    EXPECT_EQ(field("PrecisionPieceId")->text(), "");
    submit();
    ASSERT_TRUE(waitUntil([&] { return location() == "/clients/15"; }));
    ASSERT_EQ(queued().size(), 1);
    EXPECT_EQ(queued()[0].operation, "update");
    // The fields that the local copy never held are not sent: the server keeps its values.
    const Json body = Json::parse(queued()[0].recordData.toStdString());
    EXPECT_EQ(body["CodeClient"], 15);
    EXPECT_EQ(body["Nom"], "OUATTARA");
    EXPECT_FALSE(body.contains("Email"));
    EXPECT_FALSE(body.contains("PrecisionPieceId"));
    EXPECT_TRUE(body.contains("Contact1"));  // stored locally: an empty value is the customer's own
    // The 23 form keys lose Email and PrecisionPieceId and gain CodeClient: 23 - 2 + 1 = 22.
    EXPECT_EQ(body.size(), 22u);

    // What the user types into such a field is sent.
    open(withId(15));
    type("Email", "ouattara@exemple.ci");
    submit();
    // The first save already led to /clients/15, so the location would not show that this one is
    // finished. The growing queue does.
    ASSERT_TRUE(waitUntil([&] { return queued().size() == 2; }));
    EXPECT_EQ(Json::parse(queued()[1].recordData.toStdString())["Email"], "ouattara@exemple.ci");
}
