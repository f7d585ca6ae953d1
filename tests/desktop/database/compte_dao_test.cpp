/*
 * Checks account paging, search, lookup and writes, then the paging of account movements, through
 * one DAO. Accounts come back by descending entry date with undated ones last, while movements
 * come back by descending number within one account. Both use pages of twenty. Where dates are
 * equal or missing the order of accounts is left open, so those checks compare dates or sorted
 * codes rather than exact sequences.
 */
#include "store_fixture.h"

#include "database/daos/compte_dao.h"

namespace veltra::db::test {
namespace {

// Without a date the account gets a NULL DateSaisie, which places it after every dated one.
ComptesCompanion compte(const QString& code, std::optional<QString> dateSaisie = std::nullopt) {
    ComptesCompanion c = ComptesCompanion::insert(code);
    c.dateSaisie = std::move(dateSaisie);
    return c;
}

// Returns the codes in row order; a caller whose rows have no defined order has to sort the result
// before comparing.
QStringList codes(const QList<Compte>& rows) {
    QStringList out;
    for (const Compte& r : rows) out << r.codeCompte;
    return out;
}

TEST_F(StoreTest, ComptePagesFollowDateSaisieWithNullLast) {
    CompteDao& dao = db->compteDao();
    EXPECT_EQ(dao.countComptes(), 0);
    EXPECT_TRUE(dao.getAllComptes(0).isEmpty());

    QList<ComptesCompanion> rows;
    // The day is 1 + i % 28: i = 1 gives the 2nd, i = 27 the 28th, and i = 28 wraps to the 1st.
    // From i = 29 to 44 the days 2 to 17 come up a second time, so several accounts share a date.
    for (int i = 1; i <= 44; ++i)
        rows << compte(QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')),
                       QStringLiteral("2024-01-%1T10:00:00").arg(1 + i % 28, 2, 10, QLatin1Char('0')));
    rows << compte(QStringLiteral("UNDATED"));
    dao.upsertComptes(rows);

    const QList<Compte> first = dao.getAllComptes(0);
    ASSERT_EQ(first.size(), 20);
    // Only i = 27 yields the 28th, so this date is certain to lead.
    EXPECT_EQ(first.front().dateSaisie, text("2024-01-28T10:00:00"));
    // Compares dates and not codes because ties may come in either order. Dereferencing is valid
    // here: the 44 dated rows fill the whole first page.
    for (int i = 1; i < first.size(); ++i) EXPECT_GE(*first[i - 1].dateSaisie, *first[i].dateSaisie);
    const QList<Compte> last = dao.getAllComptes(40);
    // The 45 rows leave five after offset 40: the four oldest dated accounts and the undated one.
    ASSERT_EQ(last.size(), 5);
    EXPECT_EQ(last.back().codeCompte, "UNDATED");
    EXPECT_TRUE(dao.getAllComptes(45).isEmpty());
    EXPECT_EQ(dao.countComptes(), 45);
}

TEST_F(StoreTest, CompteSearchIsOnTheCodeAlone) {
    CompteDao& dao = db->compteDao();
    // The codes differ in small ways. AC has no character between its letters, so a_c must miss
    // it, and A B has a single blank, so a search for two blanks must find only A  B.
    dao.upsertComptes({compte("ABC"), compte("A-C"), compte("AC"), compte("X12Y"), compte("120"), compte("A  B"), compte("A B")});
    const struct {
        std::optional<QString> search;
        QStringList expected;
    } cases[] = {
        {QStringLiteral("12"), {"120", "X12Y"}},
        {QStringLiteral("a_c"), {"A-C", "ABC"}},
        {QStringLiteral("  "), {"A  B"}},
        {QString(), {"120", "A  B", "A B", "A-C", "ABC", "AC", "X12Y"}},
        {std::nullopt, {"120", "A  B", "A B", "A-C", "ABC", "AC", "X12Y"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search ? c.search->toStdString() : "none");
        QStringList found = codes(dao.getAllComptes(0, c.search));
        // The expected lists are written in this sorted order, where a blank comes before a hyphen
        // and a hyphen before letters.
        found.sort();  // no DateSaisie: their order is not defined
        EXPECT_EQ(found, c.expected);
        EXPECT_EQ(dao.countComptes(c.search), c.expected.size());  // the page's own filter
    }
    EXPECT_EQ(dao.countComptes(), 7);
}

TEST_F(StoreTest, CompteLookupAndWrites) {
    CompteDao& dao = db->compteDao();
    EXPECT_EQ(dao.getCompteByCode("C-1"), std::nullopt);

    // The insert form with the code only: defaults and NULLs.
    dao.insertCompte(ComptesCompanion::insert("C-1"));
    // Comparing the whole row also proves that every column not named here was read back as
    // absent.
    EXPECT_EQ(dao.getCompteByCode("C-1"), (Compte{.codeCompte = "C-1", .syncStatus = "synced"}));
    EXPECT_EQ(dao.getCompteByCode("c-1"), std::nullopt);  // exact match

    ComptesCompanion withGsm = compte("C-1");
    withGsm.gsmCompte = text("0700000000");
    withGsm.retraitMax = std::optional<double>(150000.0);
    // The code already exists, so this second insert updates the row and the count stays at one.
    dao.insertCompte(withGsm);
    EXPECT_EQ(dao.getCompteByCode("C-1")->gsmCompte, text("0700000000"));
    EXPECT_EQ(dao.countComptes(), 1);

    // Every column present, GsmCompte NULL: the upsert clears it.
    ComptesCompanion full = compte("C-1", text("2024-02-01"));
    // Assigning an empty optional makes the column present with the value NULL, which is not the
    // same as leaving it unassigned. The chained form gives that same NULL to all seven text
    // columns.
    full.codeProduit = full.typeClient = full.dateOuverture = full.gsmCompte = full.dateFermeture = full.dateModif =
        full.operateur = std::optional<QString>();
    full.retraitMax = full.depotMin = full.maxiDecouvert = std::optional<double>();
    full.syncStatus = QStringLiteral("synced");
    dao.upsertComptes({full});
    // The phone number and the withdrawal limit written above must both be gone, while the new
    // date is stored.
    const auto stored = dao.getCompteByCode("C-1");
    EXPECT_EQ(stored->gsmCompte, std::nullopt);
    EXPECT_EQ(stored->retraitMax, std::nullopt);
    EXPECT_EQ(stored->dateSaisie, text("2024-02-01"));
    dao.upsertComptes({});
    EXPECT_EQ(dao.countComptes(), 1);
}

TEST_F(StoreTest, MouvementsOfOneAccountHighestNumberFirst) {
    CompteDao& dao = db->compteDao();
    QList<CompteMouvementsCompanion> rows;
    // Numbers run from 10 to 250 in steps of ten, so 25 movements give one full page and a rest of
    // five.
    for (int n = 1; n <= 25; ++n)
        rows << CompteMouvementsCompanion{
            .codeMouvement = n * 10, .codeCompte = text("C-1"), .credit = std::optional<double>(n * 1000.0)};
    rows << CompteMouvementsCompanion{.codeMouvement = 5, .codeCompte = text("C-2")};  // no such account row
    dao.upsertMouvements(rows);

    const QList<CompteMouvement> first = dao.getMouvements("C-1", 0);
    ASSERT_EQ(first.size(), 20);
    EXPECT_EQ(first.front().codeMouvement, 250);
    // The twentieth movement from the top is 250 - 19 * 10 = 60, so the next page starts at 50 and
    // ends at 10.
    EXPECT_EQ(first.back().codeMouvement, 60);
    const QList<CompteMouvement> rest = dao.getMouvements("C-1", 20);
    ASSERT_EQ(rest.size(), 5);
    EXPECT_EQ(rest.back(), (CompteMouvement{.codeMouvement = 10, .codeCompte = "C-1", .credit = 1000.0}));
    ASSERT_EQ(dao.getMouvements("C-2", 0).size(), 1);
    // An account with no movements gives an empty list, not an error.
    EXPECT_TRUE(dao.getMouvements("C-3", 0).isEmpty());
}

}  // namespace
}  // namespace veltra::db::test
