/*
 * Checks the cash desk and transaction repositories, which share one database, fake server and
 * connectivity state. The open desk is asked of the server even when the state is offline, and the
 * stored desk of the saved login is the fallback when that request fails. Opening or closing a
 * desk and making a deposit are refused offline. The journal follows the state strictly: local
 * rows while offline, the server alone while online, with its pages stored for later.
 */
#include "repositories/offline_first_guichet_repository.h"
#include "repositories/offline_first_transaction_repository.h"

#include "data_sources/remote/guichet_remote_data_source.h"
#include "data_sources/remote/transaction_remote_data_source.h"
#include "database/daos/auth_dao.h"
#include "database/daos/guichet_dao.h"
#include "database/daos/transaction_dao.h"
#include "database/mappers/guichet_mappers.h"
#include "desktop/desktop_fixture.h"

using namespace veltra;
using namespace veltra::test;

namespace {

// Without closedAt the DateFermeture key is absent, which is what makes the desk count as open.
Json desk(int index, const char* login, std::optional<const char*> closedAt = std::nullopt) {
    Json d = {{"IndexGuichet", index}, {"LoginOp", login}, {"DateOuverture", "2025-03-14T08:00:00"}, {"SoldeOuverture", 10000}};
    if (closedAt) d["DateFermeture"] = *closedAt;
    return d;
}

struct DeskFixture : DesktopFixture {
    std::unique_ptr<OfflineFirstGuichetRepository> guichets;
    std::unique_ptr<OfflineFirstTransactionRepository> transactions;
    DeskFixture() { build(); }
    // Has to be called again after useServer, so that the repositories are made from the api then
    // in place.
    void build() {
        guichets = std::make_unique<OfflineFirstGuichetRepository>(std::make_unique<GuichetRemoteDataSource>(*api), *database,
                                                                   *connectivity);
        transactions = std::make_unique<OfflineFirstTransactionRepository>(std::make_unique<TransactionRemoteDataSource>(*api),
                                                                           *database, *connectivity);
    }
    void saveSession(const QString& login) { database->authDao().saveAuth(login, "tok", R"({"LoginOp":"L"})", "[]"); }
    void storeDesk(int index, const char* login) {
        database->guichetDao().insertGuichet(db::guichetToRow(Guichet::fromJson(desk(index, login))));
    }
    // Gives the index of the desk the database holds as open for this login, or nullopt when there
    // is none.
    std::optional<qint64> storedOpenDesk(const QString& login) {
        const auto g = database->guichetDao().getCurrentGuichet(login);
        return g ? std::optional<qint64>(g->indexGuichet) : std::nullopt;
    }
    // Writes n lines dated 10:00 on the given day, with codes from up to from + n - 1. Tests pass
    // separate ranges so that no code is used on two days.
    void storeLines(const QString& day, int n, int from = 1) {
        QList<db::BrouillardsCompanion> rows;
        for (int i = from; i < from + n; ++i) {
            Brouillard b;
            b.CodeBrouillard = i;
            b.DateSaisie = day + QStringLiteral("T10:00:00");
            rows.push_back(db::brouillardToRow(b));
        }
        database->transactionDao().upsertBrouillards(rows);
    }
};

}  // namespace

TEST_F(DeskFixture, OpenDeskFallsBackToTheSavedLoginsStoredDeskOnlyWhenTheServerFails) {
    storeDesk(5, "L");
    // The other login's desk has the higher index, so a fallback that ignored the login would
    // return 9 instead of 5.
    storeDesk(9, "OTHER");
    useServer(FakeServer::refusingUrl());
    build();
    // The fallback needs a saved session to know whose desk to look for, so without one the
    // request's own failure is thrown, even though desks are stored.
    EXPECT_THROW(runTask(guichets->getCurrentGuichet()), HttpFailure);  // no saved session: the failure
    saveSession("L");
    const auto fallback = runTask(guichets->getCurrentGuichet());
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->IndexGuichet, 5);
    EXPECT_EQ(fallback->SoldeOuverture, 10000.0);
}

TEST_F(DeskFixture, OpenDeskIsAskedOfTheServerWhateverTheState) {
    saveSession("L");
    storeDesk(5, "L");
    // The two replies are given in turn: first desk 6, then null data for no open desk.
    server.on("GET", "/api/v1/guichets/current").reply(200, Json{{"data", desk(6, "L")}}).reply(200, Json{{"data", nullptr}});
    ASSERT_EQ(connectivity->state(), ConnectivityState::offline);
    EXPECT_EQ(runTask(guichets->getCurrentGuichet())->IndexGuichet, 6);
    EXPECT_EQ(storedOpenDesk("L"), 6);  // desk 5 stays open, 6 is the highest
    // A null answer is a valid result and not a failure, so it must not bring back stored desk 5
    // or 6.
    EXPECT_EQ(runTask(guichets->getCurrentGuichet()), std::nullopt);
    EXPECT_EQ(storedOpenDesk("L"), std::nullopt);  // the server says none: the login's desks closed
    EXPECT_EQ(database->guichetDao().getCurrentGuichet("L"), std::nullopt);
}

TEST_F(DeskFixture, DeskOperationsAndDepositsAreRefusedOffline) {
    EXPECT_EQ(refusal(guichets->ouvrirGuichet(5000)), "L'ouverture de guichet necessite une connexion internet.");
    EXPECT_EQ(refusal(guichets->fermerGuichet(5, 100, 200)), "La fermeture de guichet necessite une connexion internet.");
    EXPECT_EQ(refusal(transactions->depot(DepotRequest{}, "k")), "Les operations de depot necessitent une connexion internet.");
    EXPECT_TRUE(server.requests().empty());

    server.on("POST", "/api/v1/guichets/ouvrir").reply(201, Json{{"data", desk(7, "L")}});
    server.on("PUT", "/api/v1/guichets/7/fermer").reply(200, Json{{"data", desk(7, "L", "2025-03-14T18:00:00")}});
    // Syncing is enough for desk operations; the state need not be fully online.
    connectivity->setSyncing();
    EXPECT_EQ(runTask(guichets->ouvrirGuichet(5000)).IndexGuichet, 7);
    EXPECT_EQ(storedOpenDesk("L"), 7);
    runTask(guichets->fermerGuichet(7, 100, 200));
    // The closed desk from the reply was stored over the open one, so the login has no open desk
    // left.
    EXPECT_EQ(storedOpenDesk("L"), std::nullopt);
    // The second argument is sent as MontantVerse and the third as SoldePhysique. The values 100
    // and 200 differ so that a swap would fail the test.
    EXPECT_EQ(server.lastRequest("/api/v1/guichets/7/fermer")->json(), (Json{{"SoldePhysique", 200.0}, {"MontantVerse", 100.0}}));
}

TEST_F(DeskFixture, JournalIsLocalOnlyOffline) {
    storeLines("2025-03-14", 20);
    storeLines("2025-03-13", 5, 100);
    {
        const auto page = runTask(transactions->getBrouillards("2025-03-14", 1));
        EXPECT_EQ(page.data.size(), 20);
        EXPECT_EQ(page.data.front().CodeBrouillard, 20);
        EXPECT_EQ(page.last_page, 2);
        // A full page is taken to mean that at least one more row follows, so 20 lines give a
        // total of 21 and a second page, although the day has no more. The five lines of the 13th
        // are not counted.
        EXPECT_EQ(page.total, 21);
        const auto empty = runTask(transactions->getBrouillards("2025-03-15", 1));
        EXPECT_TRUE(empty.data.isEmpty());
        EXPECT_EQ(empty.last_page, 1);
        EXPECT_EQ(empty.total, 0);
    }
    storeLines("2025-03-12", 47, 200);
    const auto third = runTask(transactions->getBrouillards("2025-03-12", 3));
    EXPECT_EQ(third.data.size(), 7);
    EXPECT_EQ(third.last_page, 3);
    // Page 3 is not full, so the total is exact: two pages of 20 plus 7 make 47.
    EXPECT_EQ(third.total, 47);

    connectivity->setOnline();
    // The first request fails and the second succeeds, so one route covers both the error and the
    // stored page.
    server.on("GET", "/api/v1/brouillards")
        .reply(500, Json{{"message", "panne"}})
        .reply(200, Json{{"data", {{{"CodeBrouillard", 500}, {"DateSaisie", "2025-03-14T11:00:00"}}}},
                         {"current_page", 1},
                         {"last_page", 9},
                         {"total", 170}});
    // Twenty lines for this day are in the database, yet the error is thrown instead of showing
    // them.
    EXPECT_THROW(runTask(transactions->getBrouillards("2025-03-14", 1)), HttpFailure);  // no fallback online
    EXPECT_EQ(server.lastRequest("/api/v1/brouillards")->rawQuery, "page=1&date=2025-03-14");
    const auto remote = runTask(transactions->getBrouillards("2025-03-14", 1));
    EXPECT_EQ(remote.last_page, 9);
    // The page from the server was added to the day's stored lines, and 500 comes ahead of 20
    // because the highest code is first.
    EXPECT_EQ(database->transactionDao().getBrouillards("2025-03-14", 0).front().codeBrouillard, 500);
}
