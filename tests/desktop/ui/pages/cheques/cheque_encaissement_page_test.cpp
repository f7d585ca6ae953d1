/*
 * Checks the cashing of a cheque, from the amount formatter, called directly as a function, to the
 * full path of lookup, confirmation and request. A test queues answers, then opens the page by its
 * location, and a number in the query is looked up without a click. Submitting checks the number
 * and amount, asks for confirmation and hands over to the repository. Cashing needs setOnline()
 * beforehand, while the lookup works without it.
 */
#include "cheque_fixture.h"

#include "ui/pages/cheques/cheque_encaissement_page.h"

#include <QPushButton>

namespace veltra::test {
namespace {

// U+202F, the narrow no-break space that separates thousands. An ordinary space looks alike but
// would not compare equal.
const QString kNarrow = QString(QChar(0x202F));

// The holder's name has outer spaces so that the subtitle can show they are trimmed. A null statut
// leaves the key out altogether.
Json chequeAnswer(const char* num, Json statut = "EMIS") {
    Json data{{"NumCheque", num}, {"CodeChequier", 12}, {"titulaire", " Kofi Mensah "}, {"CodeCompte", "CO-001"}};
    if (!statut.is_null()) data["Statut"] = statut;
    return Json{{"data", data}};
}

struct ChequeEncaissementPageTest : ChequeFixture {
    // The location passes through the route matcher, so the way "?num=" reaches the page is tested
    // too. It does not wait for the lookup; the tests do that themselves.
    ChequeEncaissementPage* open(const QString& location = "/cheques/encaisser") {
        return show<ChequeEncaissementPage>(matchRoute(location)->params);
    }
    QLineEdit* num() { return find<QLineEdit>("encaissementNum"); }
    QLineEdit* montant() { return find<QLineEdit>("encaissementMontant"); }
    QPushButton* submit() { return find<QPushButton>("encaissementSubmit"); }
    // A hidden label counts as no error, whatever text it may still hold.
    QString errorOf(const char* field) {
        auto* label = find<QLabel>(QString::fromLatin1(field) + "Error");
        return label && label->isVisible() ? label->text() : QString();
    }
    bool cardShown() { return find<QWidget>("encaissementChequeCard")->isVisible(); }
    QString subtitle() { return find<QLabel>("encaissementChequeSubtitle")->text(); }
    // Sends the text key by key, so the amount is regrouped while it grows, as under a user's
    // hands.
    void typeAmount(const QString& text) {
        montant()->clear();
        QTest::keyClicks(montant(), text);
    }
    // Answers the open confirmation dialog; returns its text.
    QString confirm(bool accept) {
        // Filled in by the wait below, which keeps looking until the dialog is there.
        QDialog* dialog = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (dialog = openDialog("confirmDialog")) != nullptr; }));
        if (!dialog) return {};
        // Copied before the click, because the answer closes the dialog and its label may go with
        // it.
        const QString text = dialog->findChild<QLabel*>("confirmText")->text();
        dialog->findChild<QPushButton*>(accept ? "confirmAccept" : "confirmCancel")->click();
        return text;
    }
};

TEST_F(ChequeEncaissementPageTest, AmountFormatter) {
    // One edit: the text before it, the text and caret just after the key, and the expected
    // result. The caret keeps its place among the digits: seven digits typed with the caret at 7
    // gain two separators, so it ends at 9. The row of 24 digits gains seven and ends at 31; a
    // 64-bit integer could not hold that number, so grouping must work on the text.
    struct Case {
        QString old;
        QString typed;
        int caret;
        QString text;
        int newCaret;
    } cases[] = {
        {"123456", "1234567", 7, "1" + kNarrow + "234" + kNarrow + "567", 9},
        {"1" + kNarrow + "234", "1" + kNarrow + "2394", 5, "12" + kNarrow + "394", 5},  // caret after the typed 9
        {"", ",", 1, "0,", 2},                                                          // then 5 goes to the decimals
        {"0,", "0,5", 3, "0,5", 3},
        {"12,5", "12,5.", 5, "12,5", 4},  // a second separator is refused
        {"12", "12.", 3, "12.", 3},
        {"12.5", "12.5678", 7, "12.5678", 7},  // decimals unlimited
        {"", "0012", 4, "12", 2},
        {"1" + kNarrow + "234", "1" + kNarrow + "24", 4, "124", 3},  // a deleted digit regroups
        {"", "12a3", 4, "123", 3},
        {"5", "", 0, "", 0},
        {"", "123456789012345678901234", 24,
         "123" + kNarrow + "456" + kNarrow + "789" + kNarrow + "012" + kNarrow + "345" + kNarrow + "678" + kNarrow + "901" +
             kNarrow + "234",
         31},
    };
    for (const Case& c : cases) {
        // The caret before the edit is one less than after it. It counts when the edit is refused:
        // "12,5." has its caret at 5, and the old "12,5" must come back with 4.
        const TextEditingValue refused{c.old, c.caret - 1};
        const auto out = ChequeEncaissementPage::_amountFormatter(refused, TextEditingValue{c.typed, c.caret});
        EXPECT_EQ(out.text, c.text) << c.typed.toStdString();
        EXPECT_EQ(out.caret, c.newCaret) << c.typed.toStdString();
    }
    // Before parsing, the narrow, ordinary and no-break spaces are removed and the decimal comma
    // becomes a point.
    EXPECT_EQ(ChequeEncaissementPage::_amountForParsing("1" + kNarrow + "234,5 " + QChar(0x00A0)), "1234.5");
}

TEST_F(ChequeEncaissementPageTest, NumberFromTheRouteIsLookedUpAndCashed) {
    setOnline();
    // The number is text: its leading zeros must survive in the path, the field and the title.
    answer("GET", "/api/v1/cheques/0000123", chequeAnswer("0000123"));
    answer("POST", "/api/v1/cheques/0000123/encaisser", Json{{"message", "ok"}});
    auto* page = open("/cheques/encaisser?num=0000123");
    EXPECT_EQ(num()->text(), "0000123");
    // The lookup starts from the route alone; no search button is clicked here.
    ASSERT_TRUE(waitUntil([&] { return page->cheque().has_value() && !page->isSearching(); }));
    EXPECT_TRUE(cardShown());
    EXPECT_EQ(find<QWidget>("encaissementChequeCard")->property("tint").toString(), "green");
    EXPECT_EQ(find<QLabel>("encaissementChequeTitle")->text(), "Chèque 0000123");
    EXPECT_EQ(subtitle(), "Titulaire : Kofi Mensah · Compte : CO-001 · Statut : EMIS · Chéquier n° 12");
    EXPECT_TRUE(submit()->isEnabled());

    // Typing the amount groups it; a blank beneficiary is not sent.
    typeAmount("1234567");
    EXPECT_EQ(montant()->text(), "1" + kNarrow + "234" + kNarrow + "567");
    QTest::keyClicks(find<QLineEdit>("encaissementLibelle"), "  Paiement fournisseur ");
    QTest::keyClicks(find<QLineEdit>("encaissementBeneficiaire"), "   ");
    submit()->click();
    // The question repeats the amount as grouped in the field, not the raw number that is sent.
    EXPECT_EQ(confirm(true), "Encaisser le chèque 0000123 pour un montant de 1" + kNarrow + "234" + kNarrow +
                                 "567 FCFA ?\n\nCette opération débitera le compte du tireur.");
    // Success leaves the page for the start location.
    ASSERT_TRUE(waitUntil([&] { return location() == "/"; }));
    // The amount goes out as a number without separators and the label is trimmed. The whole
    // object is compared, so a beneficiary key would make this fail.
    EXPECT_EQ(server.lastRequest("/api/v1/cheques/0000123/encaisser", "POST")->json(),
              (Json{{"Montant", 1234567.0}, {"LibelleOperation", "Paiement fournisseur"}}));
    EXPECT_EQ(server.count("/api/v1/cheques/0000123", "GET"), 2);  // the lookup, then the repository's read-back
    EXPECT_EQ(message(), "Chèque encaissé avec succès.");
}

// Runs without setOnline(), as looking a cheque up does not depend on it.
TEST_F(ChequeEncaissementPageTest, LookupEdgeCases) {
    // An empty number from the route: the message at once, no request.
    auto* page = open("/cheques/encaisser?num=");
    ASSERT_TRUE(waitUntil([&] { return page->lookupError().has_value(); }));
    EXPECT_EQ(*page->lookupError(), "Saisissez le numéro du chèque.");
    EXPECT_TRUE(find<QLabel>("encaissementLookupError")->isVisible());
    EXPECT_TRUE(server.requests().empty());

    // The number is one path segment: "/" and "?" cannot reach another path.
    answer("GET", "/api/v1/cheques/12%2F3%3Fx", Json{{"message", "absent"}}, 404);
    QTest::keyClicks(num(), "12/3?x");
    EXPECT_FALSE(page->lookupError().has_value());  // editing forgets the message
    find<QPushButton>("encaissementSearch")->click();
    // This wait is meaningful because typing removed the previous message; a leftover one would
    // end it at once.
    ASSERT_TRUE(waitUntil([&] { return page->lookupError().has_value(); }));
    EXPECT_EQ(server.requests().back().path, "/api/v1/cheques/12%2F3%3Fx");
    EXPECT_EQ(*page->lookupError(), "Aucun chèque trouvé avec ce numéro.");
    EXPECT_EQ(message(), "");  // never through the shared error message

    // An answer without a data object is a failed lookup too.
    answer("GET", "/api/v1/cheques/555", Json{{"NumCheque", "555"}});
    num()->clear();
    QTest::keyClicks(num(), "555");
    find<QPushButton>("encaissementSearch")->click();
    ASSERT_TRUE(waitUntil([&] { return page->lookupError().has_value(); }));
    EXPECT_FALSE(page->cheque().has_value());

    // A cashed cheque: orange card, its status, no cashing.
    answer("GET", "/api/v1/cheques/777", chequeAnswer("777", "ENCAISSE"));
    num()->clear();
    QTest::keyClicks(num(), "777");
    find<QPushButton>("encaissementSearch")->click();
    // Retyping the number dropped any earlier cheque, so the one awaited here is the new one.
    ASSERT_TRUE(waitUntil([&] { return page->cheque().has_value() && !page->isSearching(); }));
    EXPECT_EQ(find<QWidget>("encaissementChequeCard")->property("tint").toString(), "orange");
    EXPECT_TRUE(subtitle().contains("Statut : ENCAISSE"));
    EXPECT_FALSE(submit()->isEnabled());

    // A cheque without status or book.
    Json bare{{"data", {{"NumCheque", "888"}}}};
    answer("GET", "/api/v1/cheques/888", bare);
    num()->clear();
    QTest::keyClicks(num(), "888");
    find<QPushButton>("encaissementSearch")->click();
    ASSERT_TRUE(waitUntil([&] { return page->cheque().has_value() && !page->isSearching(); }));
    // Missing parts are treated in two ways: holder and account disappear from the line, while
    // status and book keep a placeholder.
    EXPECT_EQ(subtitle(), "Statut : inconnu · Chéquier n° —");

    // Changing one digit forgets the cheque.
    QTest::keyClick(num(), Qt::Key_Backspace);
    EXPECT_FALSE(page->cheque().has_value());
    EXPECT_FALSE(cardShown());
    EXPECT_FALSE(submit()->isEnabled());
}

TEST_F(ChequeEncaissementPageTest, ValidationAndRefusals) {
    setOnline();
    // The server writes the number with leading zeros: the typed number was not looked up as such.
    answer("GET", "/api/v1/cheques/123", chequeAnswer("0000123"));
    auto* page = open("/cheques/encaisser?num=123");
    ASSERT_TRUE(waitUntil([&] { return page->cheque().has_value() && !page->isSearching(); }));
    typeAmount("5000");
    // The button stays enabled despite the mismatch between "123" and "0000123"; the numbers are
    // compared at the click.
    EXPECT_TRUE(submit()->isEnabled());
    submit()->click();
    EXPECT_EQ(errorOf("encaissementNum"), "Recherchez ce numéro avant de continuer.");
    // Validation comes before the confirmation, so a refused form does not open the dialog.
    EXPECT_EQ(openDialog("confirmDialog"), nullptr);

    answer("GET", "/api/v1/cheques/0000124", chequeAnswer("0000124"));
    num()->clear();
    QTest::keyClicks(num(), "0000124");
    find<QPushButton>("encaissementSearch")->click();
    ASSERT_TRUE(waitUntil([&] { return page->cheque().has_value() && !page->isSearching(); }));
    // Both texts parse to zero, which is invalid; an empty field, checked below, gets "Requis"
    // instead.
    for (const char* amount : {"0", "0,00"}) {
        typeAmount(amount);
        submit()->click();
        EXPECT_EQ(errorOf("encaissementMontant"), "Montant invalide") << amount;
    }
    montant()->clear();
    submit()->click();
    EXPECT_EQ(errorOf("encaissementMontant"), "Requis");
    // The field now matches the cheque found, so the earlier error is gone.
    EXPECT_EQ(errorOf("encaissementNum"), "");

    // Cancelling the confirmation sends nothing.
    typeAmount("2500,5");
    EXPECT_EQ(montant()->text(), "2" + kNarrow + "500,5");
    submit()->click();
    confirm(false);
    // Leaves time for a request that should not be sent.
    QTest::qWait(50);
    EXPECT_EQ(server.count("/api/v1/cheques/0000124/encaisser"), 0);

    // A server refusal through the shared presentation; the form keeps its content.
    answer("POST", "/api/v1/cheques/0000124/encaisser", Json{{"message", "Solde insuffisant"}}, 422);
    submit()->click();
    confirm(true);
    // The count shows that the request arrived; the flag shows that the page has dealt with the
    // refusal.
    ASSERT_TRUE(waitUntil([&] { return server.count("/api/v1/cheques/0000124/encaisser") == 1 && !page->isSubmitting(); }));
    // The field shows "2 500,5", and the request carries the plain number 2500.5.
    EXPECT_EQ(server.lastRequest("/api/v1/cheques/0000124/encaisser")->json()["Montant"], 2500.5);
    EXPECT_EQ(message(), "Erreur: Solde insuffisant");
    EXPECT_EQ(montant()->text(), "2" + kNarrow + "500,5");
    EXPECT_TRUE(submit()->isEnabled());
}

// setOnline() is left out on purpose, and that is what makes the repository refuse.
TEST_F(ChequeEncaissementPageTest, OfflineCashingIsRefused) {
    // The lookup goes to the server directly, the cashing through the repository.
    answer("GET", "/api/v1/cheques/0000321", chequeAnswer("0000321"));
    auto* page = open("/cheques/encaisser?num=0000321");
    ASSERT_TRUE(waitUntil([&] { return page->cheque().has_value() && !page->isSearching(); }));
    typeAmount("10000");
    submit()->click();
    // The connection is not checked before the question: the user confirms first and then gets the
    // refusal.
    confirm(true);
    ASSERT_TRUE(waitUntil([&] { return !message().isEmpty(); }));
    EXPECT_EQ(message(), "Erreur: Exception: L'encaissement d'un chèque nécessite une connexion internet.");
    // The refusal happens locally, before a request is made.
    EXPECT_EQ(server.count("/api/v1/cheques/0000321/encaisser"), 0);
    // The submitting state must end after a refusal as well, or the form would stay blocked.
    EXPECT_FALSE(page->isSubmitting());
}

}  // namespace
}  // namespace veltra::test
