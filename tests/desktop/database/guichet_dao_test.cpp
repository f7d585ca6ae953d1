/*
 * Covers two DAOs: the one that finds and closes a login's open cash desk, and the one that pages
 * the journal lines of a day. A desk counts as open only while its closing date is NULL, and among
 * several open desks the highest index is the current one. Journal pages hold twenty lines,
 * highest code first, and writing an existing desk or line again updates its single row.
 */
#include "store_fixture.h"

#include "database/daos/guichet_dao.h"
#include "database/daos/transaction_dao.h"

namespace veltra::db::test {
namespace {

// Every column is given a value, NULL included. Leaving out dateFermeture therefore writes NULL,
// which is what lets a second write reopen a closed desk.
GuichetsCompanion desk(qint64 index, const char* login, std::optional<QString> dateFermeture = std::nullopt) {
    return GuichetsCompanion{.indexGuichet = index,
                             .loginOp = text(login),
                             .dateOuverture = text("2025-03-07T08:00:00"),
                             .soldeOuverture = std::optional<double>(1000.0),
                             .dateFermeture = std::move(dateFermeture),
                             .soldeFermeture = std::optional<double>(),
                             .soldePhysique = std::optional<double>(),
                             .montantVerse = std::optional<double>()};
}

TEST_F(StoreTest, OpenDeskIsTheHighestOpenOneOfTheLogin) {
    GuichetDao& dao = db->guichetDao();
    EXPECT_EQ(dao.getCurrentGuichet("awa"), std::nullopt);
    EXPECT_EQ(dao.clearOpenGuichets("awa"), 0);

    // Desks 3 and 5 are open for awa, while 6 and 9 are closed and 8 belongs to yao. The current
    // desk must be 5, although 9 has a higher index.
    dao.insertGuichet(desk(3, "awa"));
    dao.insertGuichet(desk(5, "awa"));
    dao.insertGuichet(desk(6, "awa", text("2025-03-06T17:00:00")));
    dao.insertGuichet(desk(8, "yao"));
    dao.insertGuichet(desk(9, "awa", text("")));  // any text, even empty, is closed

    EXPECT_EQ(dao.getCurrentGuichet("awa")->indexGuichet, 5);
    EXPECT_EQ(dao.getCurrentGuichet("AWA"), std::nullopt);  // case-sensitive

    // Returns how many desks were closed: 3 and 5, not just the current one. Closing only desk 5
    // would make desk 3 current.
    EXPECT_EQ(dao.clearOpenGuichets("awa"), 2);
    EXPECT_EQ(dao.getCurrentGuichet("awa"), std::nullopt);
    // Sorting by index fixes the positions used below: 0 to 4 are desks 3, 5, 6, 8 and 9.
    const auto closed = db->select(db->guichets(), {.orderBy = {db->guichets().asc("IndexGuichet")}});
    ASSERT_EQ(closed.size(), 5);
    EXPECT_EQ(closed[0].dateFermeture, text("2025-03-07T18:30:05.123"));  // the clock's local time
    EXPECT_EQ(closed[1].dateFermeture, text("2025-03-07T18:30:05.123"));
    EXPECT_EQ(closed[1].soldeOuverture, 1000.0);  // nothing else written
    // A desk that was already closed keeps its own date and is not stamped again.
    EXPECT_EQ(closed[2].dateFermeture, text("2025-03-06T17:00:00"));
    EXPECT_EQ(closed[3].dateFermeture, std::nullopt);  // another login
    EXPECT_EQ(dao.getCurrentGuichet("yao")->indexGuichet, 8);
}

TEST_F(StoreTest, DeskWrittenAgainIsUpdatedInPlace) {
    GuichetDao& dao = db->guichetDao();
    // Starts closed, so the second write has a closing date to clear.
    dao.insertGuichet(desk(7, "awa", text("2025-03-07T17:00:00")));
    GuichetsCompanion again = desk(7, "awa");  // every column present, DateFermeture NULL
    again.soldeOuverture = std::optional<double>(2500.0);
    dao.insertGuichet(again);
    const auto rows = db->select(db->guichets());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].dateFermeture, std::nullopt);
    EXPECT_EQ(rows[0].soldeOuverture, 2500.0);
    EXPECT_EQ(dao.getCurrentGuichet("awa")->indexGuichet, 7);
}

TEST_F(StoreTest, JournalPagesOfADay) {
    TransactionDao& dao = db->transactionDao();
    QList<BrouillardsCompanion> rows;
    for (int i = 1; i <= 25; ++i)
        rows << BrouillardsCompanion{.codeBrouillard = 100 + i, .dateSaisie = text("2025-03-07T09:00:00")};
    // These dates have a blank where the others have a T, and the day must match in both forms.
    for (int i = 1; i <= 3; ++i)
        rows << BrouillardsCompanion{.codeBrouillard = 200 + i, .dateSaisie = text("2025-03-08 10:00:00")};
    rows << BrouillardsCompanion{.codeBrouillard = 300};  // no date: never matches a day
    dao.upsertBrouillards(rows);

    const auto first = dao.getBrouillards("2025-03-07", 0);
    ASSERT_EQ(first.size(), 20);
    EXPECT_EQ(first.front().codeBrouillard, 125);
    // The page runs from 125 down to 125 - 19 = 106, which leaves 105 to 101 for offset 20.
    EXPECT_EQ(first.back().codeBrouillard, 106);
    const auto rest = dao.getBrouillards("2025-03-07", 20);
    ASSERT_EQ(rest.size(), 5);
    EXPECT_EQ(rest.back().codeBrouillard, 101);
    EXPECT_EQ(dao.getBrouillards("2025-03-08", 0).size(), 3);

    const auto all = dao.getBrouillards("", 0);
    ASSERT_EQ(all.size(), 20);
    EXPECT_EQ(all.front().codeBrouillard, 300);

    // Written by the pull, then by a server page: one row, the later values.
    dao.insertBrouillard(BrouillardsCompanion{.codeBrouillard = 400, .libelleOperation = text("Dépôt")});
    dao.upsertBrouillards({BrouillardsCompanion{.codeBrouillard = 400, .libelleOperation = text("Retrait")}});
    dao.upsertBrouillards({});
    // This line has no date, so asking for a given day would not return it; it is selected by its
    // code instead.
    const auto line = db->selectOne(db->brouillards(), {.where = db->brouillards().eq("CodeBrouillard", 400)});
    EXPECT_EQ(line->libelleOperation, text("Retrait"));
}

}  // namespace
}  // namespace veltra::db::test
