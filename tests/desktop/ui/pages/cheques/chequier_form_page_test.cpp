/*
 * Checks the form that issues a chequebook, first its number rules as plain static calls, then the
 * page with a scripted server or the local store behind it. Opening the form fetches a proposed
 * range into the two number fields, and a test may then overwrite it, choose an account and
 * submit. A successful submit leads to the new book, while a refusal leaves the typed values in
 * place.
 */
#include "cheque_fixture.h"

#include "database/daos/cheque_dao.h"
#include "database/mappers/cheque_mappers.h"
#include "ui/pages/cheques/chequier_form_page.h"

#include <QPushButton>

namespace veltra::test {
namespace {

const Json kCompte{
    {"CodeCompte", "CO-001"}, {"titulaire", "Kofi Mensah"}, {"produit", {{"NomProduit", "Compte ordinaire"}}}, {"solde", 5000}};

struct ChequierFormPageTest : ChequeFixture {
    QLineEdit* debut() { return find<QLineEdit>("chequierNumDebut"); }
    QLineEdit* fin() { return find<QLineEdit>("chequierNumFin"); }
    // A label that exists but is hidden counts as no error, so the result is the text a user would
    // really see.
    QString errorOf(const char* field) {
        auto* label = find<QLabel>(QString::fromLatin1(field) + "Error");
        return label && label->isVisible() ? label->text() : QString();
    }
    // Waits for the proposal to settle, so that it cannot land on top of numbers a test has set.
    ChequierFormPage* open() {
        auto* page = show<ChequierFormPage>();
        EXPECT_TRUE(waitUntil([&] { return !page->isLoadingRange(); }));
        return page;
    }
    void setRange(const QString& first, const QString& last) {
        debut()->setText(first);
        fin()->setText(last);
    }
};

TEST_F(ChequierFormPageTest, NumberRules) {
    // An empty optional means that the value is accepted. Both ends of a range count: 1 to 200 is
    // 200 cheques and passes, 1 to 201 is one too many. Equal ends are refused, leading zeros are
    // not required, and hexadecimal is not a number here.
    struct Case {
        const char* first;
        const char* last;
        std::optional<QString> firstMessage;
        std::optional<QString> lastMessage;
    } cases[] = {
        {"0000001", "0000200", {}, {}},
        {"0000001", "0000201", {}, "Plage max 200 chèques"},
        {"0000010", "0000010", {}, "N° fin doit être supérieur à N° début"},
        {"0000010", "0000009", {}, "N° fin doit être supérieur à N° début"},
        {"12", "0000030", {}, {}},
        {" 0000001 ", " 0000002 ", {}, {}},
        {"", "   ", "Requis", "Requis"},
        {"12345678", "1", "Max 7 caractères", "N° fin doit être supérieur à N° début"},  // both read as numbers
        {"12a", "0x1F", "Doit être un nombre", "Doit être un nombre"},
        {"abc", "0000005", "Doit être un nombre", {}},  // the order is checked only between two numbers
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChequierFormPage::_validateNum(QString::fromUtf8(c.first)), c.firstMessage) << c.first;
        EXPECT_EQ(ChequierFormPage::validateLastNum(QString::fromUtf8(c.first), QString::fromUtf8(c.last)), c.lastMessage)
            << c.first << " / " << c.last;
    }
    // A missing value is treated like an empty one.
    EXPECT_EQ(ChequierFormPage::_validateNum(std::nullopt), "Requis");
}

TEST_F(ChequierFormPageTest, ProposesTheNextRangeAndIssuesTheBook) {
    setOnline();
    answer("GET", "/api/v1/chequiers/next-range", Json{{"NumDebut", "0000031"}, {"NumFin", "0000060"}});
    // The code 77 in this answer is what the success message and the final route are built from.
    answer("POST", "/api/v1/chequiers", Json{{"data", {{"CodeChequier", 77}, {"CodeCompte", "CO-001"}}}});
    auto* page = open();
    EXPECT_EQ(debut()->text(), "0000031");
    EXPECT_EQ(fin()->text(), "0000060");

    // An 8th digit cannot be typed.
    debut()->clear();
    // Real key presses are used, since the limit concerns typing; the eighth and ninth digits are
    // dropped.
    QTest::keyClicks(debut(), "123456789");
    EXPECT_EQ(debut()->text(), "1234567");
    EXPECT_EQ(find<QLabel>("chequierNumDebutCounter")->text(), "7/7");

    // Without an account nothing is sent.
    setRange("12", "0000030");
    // The range is valid, so only the missing account can stop the request.
    find<QPushButton>("chequierSubmit")->click();
    EXPECT_TRUE(find<QLabel>("compteSearchValidation")->isVisible());
    EXPECT_EQ(server.count("/api/v1/chequiers", "POST"), 0);

    // The search asks only for ordinary accounts.
    chooseAccount(find<CompteSearchField>("compteSearchField"), kCompte);
    EXPECT_EQ(server.lastRequest("/api/v1/comptes/search")->rawQuery, "q=00&produit=CO");
    EXPECT_EQ(page->selectedCode(), "CO-001");

    // A range too wide is refused before sending.
    setRange("0000001", "0000201");
    // From 1 to 201 makes 201 cheques. The account is chosen by now, so the range alone blocks the
    // sending.
    find<QPushButton>("chequierSubmit")->click();
    EXPECT_EQ(errorOf("chequierNumFin"), "Plage max 200 chèques");
    EXPECT_EQ(server.count("/api/v1/chequiers", "POST"), 0);

    // Numbers are sent trimmed, as typed.
    setRange(" 12 ", "0000030");
    find<QPushButton>("chequierSubmit")->click();
    ASSERT_TRUE(waitUntil([&] { return location() == "/chequiers/77"; }));
    // The "12" loses its spaces but is not padded to seven digits.
    EXPECT_EQ(server.lastRequest("/api/v1/chequiers", "POST")->json(),
              (Json{{"CodeCompte", "CO-001"}, {"NumDebut", "12"}, {"NumFin", "0000030"}}));
    EXPECT_EQ(message(), "Chéquier #77 créé avec succès.");
    EXPECT_EQ(messageColor(), MessageColors::success.name());
}

TEST_F(ChequierFormPageTest, OfflineProposesFromTheStoreAndRefusesToIssue) {
    auto* page = open();
    // With nothing stored the proposal starts at 1 and spans 30 cheques.
    EXPECT_EQ(debut()->text(), "0000001");
    EXPECT_EQ(fin()->text(), "0000030");
    EXPECT_EQ(server.count("/api/v1/chequiers/next-range"), 0);

    // A highest stored end number of 45 proposes 46 to 75.
    database().chequeDao().upsertChequiers(
        {db::chequierToRow(Chequier::fromJson(Json{{"CodeChequier", 4}, {"NumFin", "0000045"}}))});
    // The proposal is made while a page loads, so a second page is needed to see the stored book:
    // 45 + 1 = 46, and 46 + 29 = 75.
    auto* again = open();
    EXPECT_EQ(debut()->text(), "0000046");
    EXPECT_EQ(fin()->text(), "0000075");

    // The account search needs the server; the offline refusal comes through the error message.
    chooseAccount(find<CompteSearchField>("compteSearchField"), kCompte);
    find<QPushButton>("chequierSubmit")->click();
    ASSERT_TRUE(waitUntil([&] { return !again->isSubmitting() && !message().isEmpty(); }));
    EXPECT_EQ(message(), "Erreur: Exception: La création d'un chéquier nécessite une connexion internet.");
    // The refusal neither clears the form nor leaves it.
    EXPECT_EQ(debut()->text(), "0000046");
    EXPECT_EQ(location(), "/sync");
    (void)page;
}

TEST_F(ChequierFormPageTest, FailingRangeLeavesTheFieldsEmptyAndServerRefusalKeepsTheForm) {
    setOnline();
    answer("GET", "/api/v1/chequiers/next-range", Json{{"message", "boom"}}, 500);
    answer("POST", "/api/v1/chequiers", Json{{"message", "Plage déjà attribuée"}}, 422);
    auto* page = open();
    EXPECT_EQ(debut()->text(), "");
    EXPECT_EQ(fin()->text(), "");
    EXPECT_EQ(message(), "");  // silent

    chooseAccount(find<CompteSearchField>("compteSearchField"), kCompte);
    // The failed proposal does not block the form: a range entered by hand can still be sent.
    setRange("0000001", "0000025");
    find<QPushButton>("chequierSubmit")->click();
    // Checked straight after the click, before the event loop can deliver the answer; a wait here
    // could miss the busy state.
    EXPECT_EQ(find<QPushButton>("chequierSubmit")->text(), "Enregistrement...");
    EXPECT_FALSE(find<QPushButton>("chequierSubmit")->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return !page->isSubmitting(); }));
    // The server's own text is shown without the "Exception:" that the offline refusal carries.
    EXPECT_EQ(message(), "Erreur: Plage déjà attribuée");
    EXPECT_EQ(find<QPushButton>("chequierSubmit")->text(), "Créer le chéquier");
    EXPECT_TRUE(find<QPushButton>("chequierSubmit")->isEnabled());
    EXPECT_EQ(fin()->text(), "0000025");
}

}  // namespace
}  // namespace veltra::test
