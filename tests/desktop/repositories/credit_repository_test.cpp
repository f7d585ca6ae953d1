/*
 * Checks the credit repository against the fixture's local database and fake HTTP server, both
 * offline and connected. A test puts rows in the database or replies on the server, sets the
 * connectivity state, runs a repository call, then looks at the result, the stored rows, the
 * server's request log and the pending actions. Reads keep a copy of what the server answers and
 * fall back to that copy when it fails or is out of reach. Decisions on a request are queued while
 * offline, whereas product changes and simulations are refused. Connectivity starts offline, so a
 * test that wants the server must change the state first.
 */
#include "repositories/offline_first_credit_repository.h"

#include "data_sources/remote/credit_remote_data_source.h"
#include "database/daos/credit_dao.h"
#include "database/daos/pending_action_dao.h"
#include "database/mappers/credit_mappers.h"
#include "desktop/desktop_fixture.h"
#include "services/sync_queue_service.h"

using namespace veltra;
using namespace veltra::test;

namespace {

// A request in the server's shape, used as a reply as it stands and as a template for others. It
// is const, so a test changes its own copy and cannot alter what another test sees.
const Json demande15 = {{"id", 15},
                        {"CodeCompte", "001"},
                        {"TypeDemandeur", "PME"},
                        {"MontantDemande", 500000},
                        {"Statut", "en_attente"},
                        {"Progression", 2},
                        {"DateDemande", "2025-03-01"}};

// Owns the sync queue and the repository built on it. Nothing here starts the queue, so the
// actions the repository adds stay pending and can be read back.
struct CreditFixture : DesktopFixture {
    std::unique_ptr<SyncQueueService> queue;
    std::unique_ptr<OfflineFirstCreditRepository> credits;
    CreditFixture() { build(); }
    // Runs from the constructor and again after a test switches servers, so it has to work on a
    // fixture that is already built.
    void build() {
        // The repository was given *queue, so it has to go before the next line destroys the old
        // queue.
        credits.reset();
        // Queue and repository each take ownership of a data source, so two are made over the same
        // api.
        queue = std::make_unique<SyncQueueService>(*database, std::make_unique<CreditRemoteDataSource>(*api), *connectivity,
                                                   platform);
        credits = std::make_unique<OfflineFirstCreditRepository>(std::make_unique<CreditRemoteDataSource>(*api), *database,
                                                                 *connectivity, *queue);
    }
    ~CreditFixture() override {
        // Repository first, then the queue it was built with. Both go while the base fixture's
        // database and connectivity still exist, because this body runs before the base
        // destructor.
        credits.reset();
        queue.reset();
    }
    void storeCredits(int n) {
        QList<db::CreditsCompanion> rows;
        for (int i = 1; i <= n; ++i) {
            Credit c;
            // Padding to three digits makes text order match number order up to 999: 2 gives C002,
            // which sorts before C010.
            c.CodeCredit = QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0'));
            rows.push_back(db::creditToRow(c));
        }
        database->creditDao().upsertCredits(rows);
    }
    void storeDemande(qint64 id, const QString& statut, const QString& date) {
        // Keys not overwritten below, such as Progression 2, keep the template's values.
        Json d = demande15;
        d["id"] = id;
        d["Statut"] = statut.toStdString();
        d["DateDemande"] = date.toStdString();
        database->creditDao().upsertDemandes({db::demandeCreditToRow(DemandeCredit::fromJson(d))});
    }
    // (action type, demande id, payload) of each pending action, oldest first.
    std::vector<std::tuple<QString, qint64, QString>> actions() {
        // Tuples compare field by field, so one EXPECT_EQ can check order, type, request id and
        // the exact payload text.
        std::vector<std::tuple<QString, qint64, QString>> out;
        for (const auto& row : database->pendingActionDao().getPending())
            out.emplace_back(row.actionType, row.demandeId, row.payload);
        return out;
    }
};

}  // namespace

// Local totals are worked out from the page that was read, with 20 rows to a full page. Page 2 of
// 27 products holds 7 rows, so the total is 20 + 7 = 27 and page 2 is the last.
TEST_F(CreditFixture, LocalPagesOfProductsAndRequestsAreEstimated) {
    {
        // With no rows the last page is still 1, not 0.
        const auto empty = runTask(credits->getCredits(1));
        EXPECT_TRUE(empty.data.isEmpty());
        EXPECT_EQ(empty.last_page, 1);
        EXPECT_EQ(empty.total, 0);
    }
    storeCredits(27);
    const auto second = runTask(credits->getCredits(2));
    EXPECT_EQ(second.data.size(), 7);
    EXPECT_EQ(second.last_page, 2);
    EXPECT_EQ(second.total, 27);
    EXPECT_EQ(runTask(credits->getCredits(1)).data.front().CodeCredit, "C001");  // ascending code

    storeDemande(1, "en_attente", "2025-03-01");
    storeDemande(2, "approuve", "2025-03-05");
    storeDemande(3, "en_attente", "2025-03-09");
    // One route fails with a JSON body and the other with plain text. Neither may surface as an
    // exception from the list calls below.
    server.on("GET", "/api/v1/demandes-credit").reply(500, Json::object());
    server.on("GET", "/api/v1/credits").reply(502, QByteArray("bad gateway"));
    connectivity->setOnline();  // the failing server changes nothing
    const auto waiting = runTask(credits->getDemandes(1, QStringLiteral("en_attente")));
    ASSERT_EQ(waiting.data.size(), 2);
    EXPECT_EQ(waiting.data[0].id, 3);  // newest first
    // The approved request is left out of the count as well as the rows, since the status filter
    // applies before the estimate.
    EXPECT_EQ(waiting.total, 2);
    EXPECT_EQ(runTask(credits->getDemandes(1, std::nullopt)).data.size(), 3);
    EXPECT_EQ(runTask(credits->getCredits(2)).total, 27);
}

TEST_F(CreditFixture, OnlinePagesOfProductsAndRequestsAreStored) {
    // The reply claims 41 products but carries one row. An estimate from that row would give 1, so
    // the 41 checked below can only be the server's own figure.
    server.on("GET", "/api/v1/credits")
        .reply(200, Json{{"data",
                          {{{"CodeCredit", "PME"}, {"TauxInteret", 12.5}, {"mode_financement", {{"CodeModeFinancement", "M"}}}}}},
                         {"current_page", 1},
                         {"last_page", 3},
                         {"total", 41}});
    server.on("GET", "/api/v1/demandes-credit")
        .reply(200, Json{{"data", {demande15}}, {"current_page", 1}, {"last_page", 1}, {"total", 1}});
    server.on("GET", "/api/v1/credits/PME").reply(200, Json{{"data", {{"CodeCredit", "PME"}, {"TauxInteret", 13}}}});
    connectivity->setOnline();
    EXPECT_EQ(runTask(credits->getCredits(1)).total, 41);
    EXPECT_EQ(runTask(credits->getDemandes(1, QStringLiteral("en_attente"))).data.at(0).Progression, 2);
    EXPECT_EQ(server.lastRequest("/api/v1/demandes-credit")->rawQuery, "page=1&statut=en_attente");
    // The list stored a rate of 12.5 and this single read brings 13, so the row checked next must
    // have been overwritten.
    EXPECT_EQ(runTask(credits->getCredit("PME")).TauxInteret, 13.0);
    const auto stored = database->creditDao().getCreditByCode("PME");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->tauxInteret, 13.0);
    EXPECT_EQ(database->creditDao().getDemandeById(15)->statut, "en_attente");
}

TEST_F(CreditFixture, TheLocalCopyKeepsTheStepAndStatusTheServerLastGave) {
    server.on("GET", "/api/v1/demandes-credit")
        .reply(200, Json{{"data", {demande15}}, {"current_page", 1}, {"last_page", 1}, {"total", 1}});
    Json changed = demande15;
    changed["Statut"] = "transfere";
    changed["Progression"] = 4;
    server.on("GET", "/api/v1/demandes-credit/15").reply(200, Json{{"data", changed}});
    connectivity->setOnline();
    // Stores step 2 first, which gives the single read an older row to replace.
    EXPECT_EQ(runTask(credits->getDemandes(1, std::nullopt)).data.at(0).Progression, 2);
    // The request read alone is newer than the page: it replaces the stored row.
    const DemandeCredit remote = runTask(credits->getDemande(15));
    EXPECT_EQ(remote.Statut, "transfere");
    EXPECT_EQ(remote.Progression, 4);
    EXPECT_EQ(remote.TypeDemandeur, "PME");

    useServer(FakeServer::refusingUrl());  // offline now
    // Built again so that queue and repository take the api and connectivity in place after the
    // switch.
    build();
    const DemandeCredit stored = runTask(credits->getDemande(15));
    EXPECT_EQ(stored.Statut, "transfere");
    EXPECT_EQ(stored.Progression, 4);
    // The server sent PME for this field, but a request read back from its stored row comes
    // without it. Callers must expect it to be empty offline.
    EXPECT_FALSE(stored.TypeDemandeur);
    EXPECT_EQ(runTask(credits->getDemandes(1, std::nullopt)).data.at(0).Progression, 4);
    EXPECT_EQ(refusal(credits->getDemande(16)), "Demande 16 introuvable en local");
    // In this test PME was just a request's TypeDemandeur; no product was ever stored under that
    // code.
    EXPECT_EQ(refusal(credits->getCredit("PME")), "Credit PME introuvable en local");
}

TEST_F(CreditFixture, OfflineDecisionsAreQueuedForReplay) {
    storeDemande(15, "en_attente", "2025-03-01");
    // A queued approval does not touch the local status: the caller gets the request back still
    // en_attente.
    EXPECT_EQ(runTask(credits->approveDemande(15, "PME", std::nullopt)).Statut, "en_attente");  // the stored request
    runTask(credits->approveDemande(15, "PME", QStringLiteral("ok")));
    runTask(credits->transfererDemande(15, std::nullopt));
    // An empty string is not the same as no value: nullopt leaves observations out of the payload,
    // while QString() is kept as "".
    runTask(credits->transfererDemande(15, QString()));
    runTask(credits->renvoyerDemande(15, QStringLiteral("pièce manquante")));
    runTask(credits->refuserDemande(15, QString()));
    // Six calls leave six entries in call order. The second approval of request 15 neither
    // replaces nor merges with the first.
    const std::vector<std::tuple<QString, qint64, QString>> expected = {
        {"approve", 15, R"({"codeCredit":"PME"})"},
        {"approve", 15, R"({"codeCredit":"PME","observations":"ok"})"},
        {"transferer", 15, "{}"},
        {"transferer", 15, R"({"observations":""})"},
        {"renvoyer", 15, R"({"observations":"pièce manquante"})"},
        {"refuser", 15, R"({"observations":""})"},
    };
    EXPECT_EQ(actions(), expected);
    EXPECT_TRUE(server.requests().empty());  // queued, not replayed: the queue was never started

    // A request that is not stored is refused before anything is queued.
    EXPECT_EQ(refusal(credits->refuserDemande(16, "non")), "Demande 16 introuvable en local");
    EXPECT_EQ(actions().size(), expected.size());
}

TEST_F(CreditFixture, OnlineDecisionsGoToTheServerAndAreNotStored) {
    storeDemande(15, "en_attente", "2025-03-01");
    Json approved = demande15;
    approved["Statut"] = "approuve";
    server.on("PUT", "/api/v1/demandes-credit/15/approuver").reply(200, Json{{"data", approved}});
    server.on("PUT", "/api/v1/demandes-credit/15/refuser").reply(500, Json::object());
    connectivity->setOnline();
    // The caller sees approuve from the reply, yet the stored row checked below stays en_attente.
    // It changes when a later read brings the new state.
    EXPECT_EQ(runTask(credits->approveDemande(15, "PME", std::nullopt)).Statut, "approuve");
    // An online failure reaches the caller and is not turned into a queued action, so the decision
    // is not replayed later.
    EXPECT_THROW(runTask(credits->refuserDemande(15, "non")), HttpFailure);
    EXPECT_EQ(database->creditDao().getDemandeById(15)->statut, "en_attente");
    EXPECT_TRUE(actions().empty());
}

TEST_F(CreditFixture, ProductChangesAndSimulationNeedTheServer) {
    EXPECT_EQ(refusal(credits->createCredit(Json{{"CodeCredit", "PME"}})),
              "La creation de produit credit necessite une connexion internet.");
    EXPECT_EQ(refusal(credits->updateCredit("PME", Json::object())),
              "La modification de produit credit necessite une connexion internet.");
    EXPECT_EQ(refusal(credits->simuler("PME", 12, 500000)), "La simulation necessite une connexion internet.");
    // The refusals come before any request is sent or any product row is written.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(database->count(database->credits()), 0);

    server.on("POST", "/api/v1/credits").reply(201, Json{{"data", {{"CodeCredit", "PME"}, {"TauxInteret", 12}}}});
    server.on("POST", "/api/v1/credits/simuler")
        .reply(200, Json{{"echeancier", Json::array()}, {"total_interets", 0}, {"total_remboursement", 500000}});
    // The syncing state counts as connected for these calls, just as online does.
    connectivity->setSyncing();
    EXPECT_EQ(runTask(credits->createCredit(Json{{"CodeCredit", "PME"}})).CodeCredit, "PME");
    EXPECT_TRUE(database->creditDao().getCreditByCode("PME"));
    runTask(credits->simuler("PME", 12, 500000));
    // The second argument travels as DureeMois and the third as Montant, so swapping 12 and 500000
    // would show here.
    EXPECT_EQ(server.lastRequest("/api/v1/credits/simuler")->json(),
              (Json{{"CodeCredit", "PME"}, {"Montant", 500000.0}, {"DureeMois", 12}}));
}
