/*
 * Exercises the client DAO against the store the fixture provides: paging, search, counting,
 * lookup, writes, deletion and the accounts linked to a client. Each test seeds its own rows
 * through the DAO or raw SQL, then compares what comes back. Pages hold at most twenty rows
 * ordered by descending code, and the list, the count and the combined page read are checked
 * against each other so that they keep one filter.
 */
#include "store_fixture.h"

#include "database/daos/client_dao.h"

namespace veltra::db::test {
namespace {

// The insert form takes only the name, so the code is set afterwards. A call without first names
// stores them as NULL.
ClientsCompanion client(qint64 code, const QString& nom, std::optional<QString> prenoms = std::nullopt) {
    ClientsCompanion c = ClientsCompanion::insert(nom);
    c.codeClient = code;
    c.prenoms = std::move(prenoms);
    return c;
}

// Keeps the row order, so comparing the result checks the sort as well as which rows matched.
QList<qint64> codes(const QList<Client>& rows) {
    QList<qint64> out;
    for (const Client& r : rows) out << r.codeClient;
    return out;
}

TEST_F(StoreTest, ClientPagesAreTwentyHighestCodesFirst) {
    ClientDao& dao = db->clientDao();
    EXPECT_EQ(dao.countClients(), 0);
    EXPECT_TRUE(dao.getAllClients(0).isEmpty());

    QList<ClientsCompanion> rows;
    // 45 rows make two full pages and a last one of five, so both a full and a partial page are
    // covered.
    for (int code = 1; code <= 45; ++code) rows << client(code, QStringLiteral("NOM%1").arg(code));
    dao.upsertClients(rows);

    const QList<Client> first = dao.getAllClients(0);
    ASSERT_EQ(first.size(), 20);
    EXPECT_EQ(first.front().codeClient, 45);
    // Codes run down from 45, so the twentieth row is 45 - 19 = 26.
    EXPECT_EQ(first.back().codeClient, 26);
    EXPECT_EQ(codes(dao.getAllClients(40)), (QList<qint64>{5, 4, 3, 2, 1}));
    EXPECT_TRUE(dao.getAllClients(60).isEmpty());
    EXPECT_EQ(dao.countClients(), 45);
    // The search matches anywhere in the name, which is why NOM4 also finds NOM40 to NOM45.
    EXPECT_EQ(dao.getAllClients(0, QStringLiteral("NOM4")).size(), 7);  // 4, 40..45
    EXPECT_EQ(dao.countClients(), 45);
    EXPECT_EQ(dao.countClients(QStringLiteral("NOM4")), 7);  // the page's own filter
    EXPECT_EQ(dao.countClients(QStringLiteral("introuvable")), 0);

    // The page and its count in one read: the same rows as getAllClients.
    for (const std::optional<QString>& search : {std::optional<QString>(), std::optional<QString>(QStringLiteral("NOM"))}) {
        // Every name contains NOM, so both searches cover all 45 rows. Offset 45 is just past the
        // last row and 60 is well beyond it: the page is then empty, but its count must still be
        // 45.
        for (qint64 offset : {0, 20, 40, 45, 60}) {
            SCOPED_TRACE(offset);
            const ClientDao::Page page = dao.getClientPage(offset, search);
            EXPECT_EQ(page.rows, dao.getAllClients(offset, search));
            EXPECT_EQ(page.count, 45);
        }
    }
    const ClientDao::Page page = dao.getClientPage(0, QStringLiteral("NOM1"));  // 1, 10..19
    EXPECT_EQ(codes(page.rows), (QList<qint64>{19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 1}));
    EXPECT_EQ(page.count, 11);
}

TEST_F(StoreTest, ClientSearchMatchesNameFirstNamesOrCode) {
    ClientDao& dao = db->clientDao();
    // Rows are chosen so that one search can hit different columns: 12 is in the codes 12, 112 and
    // 1205 and in the name B12X of client 7. Client 12 has its blank in the first names, client 30
    // in the name.
    dao.upsertClients({client(12, "KONE", "Awa Marie"), client(112, "TRAORE"), client(1205, "DIALLO", "Moussa"),
                       client(7, "B12X"), client(20, "Zoé"), client(21, "ZOÉ"), client(30, "N DRI", "Yao")});
    // Expected codes are listed highest first. No case has more than seven matches, so one page
    // holds the whole result and its size must equal the count.
    const struct {
        std::optional<QString> search;
        QList<qint64> expected;
    } cases[] = {
        {QStringLiteral("kone"), {12}},              // ASCII case is ignored
        {QStringLiteral("12"), {1205, 112, 12, 7}},  // the code as text, and names
        {QStringLiteral("é"), {20}},                 // accents and their case count
        {QStringLiteral("É"), {21}},
        {QStringLiteral("moussa"), {1205}},
        {QStringLiteral("K_NE"), {12}},  // "_" is any one character
        {QStringLiteral("%"), {1205, 112, 30, 21, 20, 12, 7}},
        {QStringLiteral(" "), {30, 12}},              // a blank is a search
        {QString(), {1205, 112, 30, 21, 20, 12, 7}},  // empty: every row
        {std::nullopt, {1205, 112, 30, 21, 20, 12, 7}},
        {QStringLiteral("absent"), {}},
    };
    for (const auto& c : cases) {
        // A case without a search has no string to convert, so the trace uses a fixed word instead
        // of dereferencing an empty optional.
        SCOPED_TRACE(c.search ? c.search->toStdString() : "none");
        EXPECT_EQ(codes(dao.getAllClients(0, c.search)), c.expected);
        EXPECT_EQ(dao.countClients(c.search), c.expected.size());
        const ClientDao::Page page = dao.getClientPage(0, c.search);
        EXPECT_EQ(codes(page.rows), c.expected);
        EXPECT_EQ(page.count, c.expected.size());
    }
}

TEST_F(StoreTest, ClientLookupWriteAndDelete) {
    ClientDao& dao = db->clientDao();
    EXPECT_EQ(dao.getClientById(9), std::nullopt);
    EXPECT_EQ(dao.deleteClient(9), 0);

    dao.insertClient(client(9, "KONE", "Awa"));
    // Inserting a code that exists replaces its values instead of failing, so the count stays at
    // one.
    dao.insertClient(client(9, "KONE", "Fatou"));
    EXPECT_EQ(dao.countClients(), 1);
    EXPECT_EQ(dao.getClientById(9)->prenoms, text("Fatou"));

    // An insert-form row without sync_status reads back "synced".
    EXPECT_EQ(dao.getClientById(9)->syncStatus, "synced");

    // An empty list is accepted and writes nothing.
    dao.upsertClients({});
    dao.upsertClients({client(10, "A"), client(10, "B")});  // the later row wins
    EXPECT_EQ(dao.getClientById(10)->nom, "B");

    // The return value is the number of rows removed: 1 here, and 0 above for a code that was
    // never stored.
    EXPECT_EQ(dao.deleteClient(9), 1);
    EXPECT_EQ(dao.getClientById(9), std::nullopt);
    EXPECT_EQ(dao.countClients(), 1);
}

TEST_F(StoreTest, ClientComptesComeFromTheLinks) {
    ClientDao& dao = db->clientDao();
    // Only C-1 and C-2 get an account row. C-3 is linked further down without one, so it must not
    // appear in the result.
    db->insertOrReplace(db->comptes(), ComptesCompanion::insert("C-1"));
    db->insertOrReplace(db->comptes(), ComptesCompanion::insert("C-2"));
    // Nothing writes the links: the list is empty.
    EXPECT_TRUE(dao.getClientComptes(5).isEmpty());

    // Links made by hand: each linked account once, missing accounts ignored.
    exec(
        "INSERT INTO compte_operateurs (CodeCompte, CodeClient, TypeOperateur) VALUES "
        "('C-1', 5, 'T'), ('C-3', 5, 'T'), ('C-2', 6, 'T')");
    // This second link of C-1 names a group and no client. Client 5 must still get C-1 exactly
    // once, while C-2 belongs to client 6 and stays out.
    exec("INSERT INTO compte_operateurs (CodeCompte, CodeClient, CodeGroupe) VALUES ('C-1', NULL, 2)");
    const QList<Compte> comptes = dao.getClientComptes(5);
    ASSERT_EQ(comptes.size(), 1);
    EXPECT_EQ(comptes[0].codeCompte, "C-1");
}

}  // namespace
}  // namespace veltra::db::test
