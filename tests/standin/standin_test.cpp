// The stand-in's data read through the program's own server sources (a shape the program cannot
// read fails here, not in a picture), its figures adding up, and its writes staying coherent.
#include "standin.h"

#include "data_sources/remote/admin_remote_data_source.h"
#include "data_sources/remote/auth_remote_data_source.h"
#include "data_sources/remote/cheque_remote_data_source.h"
#include "data_sources/remote/client_remote_data_source.h"
#include "data_sources/remote/coffre_remote_data_source.h"
#include "data_sources/remote/compte_remote_data_source.h"
#include "data_sources/remote/credit_remote_data_source.h"
#include "data_sources/remote/guichet_remote_data_source.h"
#include "data_sources/remote/reference_remote_data_source.h"
#include "data_sources/remote/report_remote_data_source.h"
#include "data_sources/remote/sync_remote_data_source.h"
#include "data_sources/remote/transaction_remote_data_source.h"
#include "data_sources/remote/virement_remote_data_source.h"
#include "network/api_client.h"
#include "network/api_endpoints.h"
#include "network/http_failure.h"
#include "support/task_runner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace veltra;
using namespace veltra::test;

namespace {

// Members are built in this order and depend on it: the server listens, the data attaches to it,
// ids refers into the data, and the client takes the server's address. GoogleTest makes a new
// fixture for each test, so what one test writes does not reach the next.
struct StandinTest : ::testing::Test {
    FakeServer server;
    standin::Standin data{server};
    const standin::KnownIds& ids = data.ids();
    std::unique_ptr<ApiClient> api = std::make_unique<ApiClient>(ApiClientOptions{.baseUrl = server.baseUrl()});

    // Logs in through the program's own source and puts the token on the shared client. A second
    // call replaces the token, which is how a test changes operator halfway.
    void signIn(const QString& login) {
        LoginRequest request;
        request.LoginOp = login;
        request.MotPasseOp = data.options().password;
        api->authToken = runTask(AuthRemoteDataSource(*api).login(request)).token;
    }
    Json get(const QString& path, QueryParams query = {}) { return runTask(api->httpClient.get(path, std::move(query))).data; }
    // Gives the status whether the call returns normally or throws HttpFailure, so a test can
    // compare error codes as plain numbers.
    int status(QCoro::Task<HttpResponse> task) {
        try {
            return runTask(std::move(task)).status;
        } catch (const HttpFailure& failure) {
            // A failure without an HTTP status becomes -1, which matches none of the expected
            // codes.
            return failure.statusCode.value_or(-1);
        }
    }
    // Takes the day from the data and not from the clock, so a run that passes midnight still asks
    // for the day the data was built around.
    QString today() const { return data.options().day.toString(Qt::ISODate); }
};

TEST_F(StandinTest, EveryAreaReadsThroughTheProgramsSources) {
    signIn(ids.admin);
    ClientRemoteDataSource clients(*api);
    auto firstClients = runTask(clients.getClients(1, std::nullopt));
    // A full page of 20 with at least three pages means 41 clients or more.
    EXPECT_EQ(firstClients.data.size(), 20);
    EXPECT_GE(firstClients.last_page, 3);
    // The search text is lower case with an accent while the name is stored as TRAORE, so the
    // match has to hold across both differences.
    EXPECT_EQ(runTask(clients.getClients(1, QStringLiteral("traoré"))).data.front().CodeClient, ids.client);
    EXPECT_EQ(runTask(clients.getClient(ids.client)).Nom, QStringLiteral("TRAORE"));
    EXPECT_GE(runTask(clients.getClientComptes(ids.client)).size(), 1);

    CompteRemoteDataSource comptes(*api);
    EXPECT_GE(runTask(comptes.getComptes(1, std::nullopt)).last_page, 3);
    const Compte busy = runTask(comptes.getCompte(ids.busyAccount));
    auto moves = runTask(comptes.getMouvements(ids.busyAccount, std::nullopt, std::nullopt, 1));
    EXPECT_GE(moves.last_page, 3);
    // Movements come latest first, so the first one on page 1 must carry the account's current
    // balance.
    EXPECT_EQ(moves.data.front().Solde, busy.solde);
    EXPECT_EQ(busy.produit->NomProduit, QStringLiteral("Compte courant"));

    TransactionRemoteDataSource journal(*api);
    // The daily report further down counts 25 operations for this same day; they must spread over
    // exactly two pages here.
    EXPECT_EQ(runTask(journal.getBrouillards(today(), 1)).last_page, 2);
    EXPECT_EQ(runTask(journal.getBrouillards(ids.emptyDay.toString(Qt::ISODate), 1)).total, 0);
    EXPECT_GE(runTask(journal.getBrouillards(ids.busyDay.toString(Qt::ISODate), 1)).last_page, 3);

    auto virements = runTask(VirementRemoteDataSource(*api).getVirements(1));
    EXPECT_EQ(virements.last_page, 2);
    const Json pending = get(ApiEndpoints::virements + QStringLiteral("/%1").arg(ids.pendingVirement));
    EXPECT_EQ(pending["data"]["Statut"], "EN_ATTENTE");
    EXPECT_TRUE(pending["data"]["compte_source"].is_object());
    const auto odv = runTask(api->httpClient.getBytes(ApiEndpoints::virementOdv(ids.pendingVirement)));
    // Only the leading PDF signature is checked, enough to tell a document from a JSON error body.
    EXPECT_TRUE(odv.bytes.startsWith("%PDF"));

    ChequeRemoteDataSource cheques(*api);
    EXPECT_EQ(runTask(cheques.getChequiers(1, std::nullopt)).last_page, 2);
    EXPECT_EQ(runTask(cheques.getChequierCheques(ids.chequier, 1, std::nullopt)).last_page, 2);
    EXPECT_EQ(runTask(cheques.getCheque(ids.chequeToCash)).Statut, QStringLiteral("EMIS"));
    // Compared as text, so the padding to seven digits is part of what is expected.
    EXPECT_EQ(runTask(cheques.getNextChequierRange()).value(QStringLiteral("NumDebut")), QStringLiteral("0001601"));
    EXPECT_GE(runTask(cheques.getRapportMad(1, std::nullopt, std::nullopt, std::nullopt)).data.size(), 10);

    CreditRemoteDataSource credits(*api);
    EXPECT_GE(runTask(credits.getCredits(1)).data.size(), 8);
    EXPECT_EQ(runTask(credits.getDemandes(1)).last_page, 2);
    EXPECT_EQ(runTask(credits.getDemandes(1, QStringLiteral("approuve"))).total, 6);
    EXPECT_EQ(runTask(credits.getDemande(ids.demandeEnAttente)).Progression, 4);
    const SimulationResult plan = runTask(credits.simuler(ids.creditProduct, 12, 1200000, 2));
    // ASSERT and not EXPECT: front() and back() below may not be called on an empty schedule.
    ASSERT_EQ(plan.echeancier.size(), 12);
    EXPECT_TRUE(plan.echeancier.front().differe);
    // The comparison is exact, so rounding in the instalments may not leave even a fraction owing
    // after the last line.
    EXPECT_EQ(plan.echeancier.back().solde_restant, 0.0);

    ReferenceRemoteDataSource reference(*api);
    EXPECT_GE(runTask(reference.getVilles()).size(), 6);
    EXPECT_GE(runTask(reference.getCommunes()).size(), 10);
    EXPECT_GE(runTask(reference.getLienParentes()).size(), 5);
    EXPECT_EQ(runTask(reference.getProduits()).size(), 4);

    AdminRemoteDataSource admin(*api);
    EXPECT_GE(runTask(admin.getGroupes()).size(), 7);
    EXPECT_GE(runTask(admin.getOperateurs(std::nullopt)).data.size(), 10);

    CoffreRemoteDataSource coffre(*api);
    EXPECT_EQ(runTask(coffre.getPosition())["comptes_banque"].size(), 3u);
    EXPECT_EQ(runTask(coffre.getGuichetsOuverts())["data"].size(), 2u);
    EXPECT_EQ(runTask(coffre.getMouvement(Json(ids.coffreMouvement)))["CodeMouvement"], ids.coffreMouvement);

    ReportRemoteDataSource reports(*api);
    const Json daily = runTask(reports.getControleJournalier(today()));
    // Tied to the seeded journal: the write test expects 26 lines after a single deposit, so a
    // change to the number of lines for the day must be made in both tests.
    EXPECT_EQ(daily["total_operations"], 25);
    EXPECT_GE(runTask(reports.getControleGlobal())["par_produit"].size(), 4u);
    EXPECT_GT(runTask(reports.getListingRecettes(ids.busyDay.toString(Qt::ISODate), today()))["recettes"].size(), 20u);
    EXPECT_GT(runTask(reports.getReleveCompte(ids.busyAccount, ids.busyDay.toString(Qt::ISODate), today()))["mouvements"].size(),
              5u);

    const SyncPullResponse pull = runTask(SyncRemoteDataSource(*api).pull(std::nullopt));
    EXPECT_GT(pull.data["t_brouillard"].size(), 500u);

    signIn(ids.cashier);
    EXPECT_EQ(runTask(GuichetRemoteDataSource(*api).getCurrentGuichet())->IndexGuichet, 3);
    // This operator has no open counter, which must read as an empty optional and not as an error.
    signIn(QStringLiteral("ekouakou"));
    EXPECT_FALSE(runTask(GuichetRemoteDataSource(*api).getCurrentGuichet()).has_value());
}

// Every balance is its movements' last balance, each movement a journal line, and the daily report
// adds up that day's lines.
TEST_F(StandinTest, FiguresFollowTheJournal) {
    // The map holds addresses of journal lines, not copies, so it is valid only while the journal
    // is left unchanged. This test only reads.
    QHash<qint64, const Json*> lines;
    for (const Json& l : data.brouillards()) lines.insert(l["CodeBrouillard"].get<qint64>(), &l);
    for (const Json& c : data.comptes()) {
        const QString code = toQString(c["CodeCompte"]);
        const Json moves = data.mouvements(code);  // latest first
        if (moves.empty()) continue;
        EXPECT_EQ(moves.front()["Solde"].get<double>(), c["solde"].get<double>()) << code.toStdString();
        // Each movement is compared with the older one after it, so the oldest is left out and an
        // account with one movement runs no pass. Writing i + 1 < size() avoids subtracting from
        // an unsigned size.
        for (size_t i = 0; i + 1 < moves.size(); ++i) {
            const Json& m = moves[i];
            const double before = moves[i + 1]["Solde"].get<double>();
            // For example, 100000 before, a credit of 25000 and no debit must give 125000. Exact
            // equality works for whole amounts of this size, which a double holds without
            // rounding.
            EXPECT_EQ(m["Solde"].get<double>(), before + m["Credit"].get<double>() - m["Debit"].get<double>())
                << code.toStdString();
            const Json* line = lines.value(m["CodeBrouillard"].get<qint64>());
            // value() gives a null pointer for an unknown code, so the test must stop here before
            // the line is dereferenced.
            ASSERT_TRUE(line);
            EXPECT_EQ((*line)["CodeCompte"], c["CodeCompte"]);
            EXPECT_EQ((*line)["Debit"], m["Debit"]);
        }
        EXPECT_GE(c["solde"].get<double>(), 0) << code.toStdString();
    }
    // The checks above read the data in process; the report goes over HTTP and needs a signed-in
    // operator.
    signIn(ids.operations);
    const Json daily = runTask(ReportRemoteDataSource(*api).getControleJournalier(ids.busyDay.toString(Qt::ISODate)));
    double debits = 0;
    int count = 0;
    // The expected totals are added up again from the raw lines, independently of the report. A
    // line belongs to the day when DateSaisie begins with its ISO date, whatever time follows.
    for (const Json& l : data.brouillards())
        if (toQString(l["DateSaisie"]).startsWith(ids.busyDay.toString(Qt::ISODate))) {
            debits += l["Debit"].get<double>();
            ++count;
        }
    EXPECT_EQ(daily["total_operations"], count);
    EXPECT_EQ(daily["total_debits"].get<double>(), debits);
}

// The steps build on one another: the balance read before the deposit is the base for the later
// figures, so a write added in between would shift them.
TEST_F(StandinTest, WritesAnswerAndStayCoherent) {
    // Has to come before signIn(): the client holds no token yet, and that is what gives the 401.
    EXPECT_EQ(status(api->httpClient.get(ApiEndpoints::clients)), 401);
    LoginRequest wrong;
    wrong.LoginOp = ids.cashier;
    wrong.MotPasseOp = QStringLiteral("mauvais");
    // Posted through the HTTP client directly, because status() needs the response task and not
    // the parsed login.
    EXPECT_EQ(status(api->httpClient.post(ApiEndpoints::authLogin, wrong.toJson())), 401);
    signIn(ids.cashier);

    const QString account = QStringLiteral("CO100101");
    const double before = runTask(CompteRemoteDataSource(*api).getCompte(account)).solde.value_or(0);
    // Taken before the deposit, since the day may already have deposits at this counter; only the
    // difference of 25000 is checked.
    const Json situation = get(ApiEndpoints::guichetSituation(3));
    DepotRequest depot;
    depot.CodeCompte = account;
    depot.Montant = 25000;
    depot.NomOperateur = QStringLiteral("DIARRA");
    const Json answer = runTask(TransactionRemoteDataSource(*api).depot(depot));
    EXPECT_EQ(answer["data"]["Credit"], 25000.0);
    EXPECT_EQ(runTask(CompteRemoteDataSource(*api).getCompte(account)).solde, before + 25000);
    EXPECT_EQ(get(ApiEndpoints::guichetSituation(3))["total_depots"].get<double>(),
              situation["total_depots"].get<double>() + 25000);
    // The 25 seeded lines plus this deposit: a deposit must add exactly one journal line.
    EXPECT_EQ(runTask(TransactionRemoteDataSource(*api).getBrouillards(today(), 1)).total, 26);
    const QString line = ApiEndpoints::brouillards + u'/' + QString::number(answer["data"]["CodeBrouillard"].get<qint64>());
    EXPECT_EQ(get(line)["data"]["compte"]["CodeCompte"], toJson(account));

    // A withdrawal waits for the holder, then goes through with the holder's code.
    const QString pendingPath = QStringLiteral("/api/v1/transactions/pending");
    EXPECT_EQ(status(api->httpClient.post(pendingPath, Json{{"CodeCompte", account.toStdString()}, {"Montant", 1e12}})), 422);
    const Json pending =
        runTask(api->httpClient.post(pendingPath, Json{{"CodeCompte", account.toStdString()}, {"Montant", 10000}})).data;
    // The withdrawal is followed by the number the server gave it, which becomes part of the path
    // for the status and validation calls.
    const QString id = QString::number(pending["data"]["id"].get<qint64>());
    EXPECT_EQ(get(pendingPath + u'/' + id)["data"]["statut"], "PENDING");
    // A wrong code is refused but must not use up the withdrawal: the same id is validated with
    // the right code just after. The text here must differ from the configured secretCode.
    EXPECT_EQ(status(api->httpClient.post(pendingPath + u'/' + id + QStringLiteral("/validate-counter"),
                                          Json{{"code_secret", "0000"}})),
              422);
    const Json done = runTask(api->httpClient.post(pendingPath + u'/' + id + QStringLiteral("/validate-counter"),
                                                   Json{{"code_secret", data.options().secretCode.toStdString()}}))
                          .data;
    EXPECT_EQ(done["data"]["Debit"], 10000.0);
    // Plus 25000 for the deposit and minus 10000 for the withdrawal leaves 15000 over the start,
    // so the refused amount and the wrong code moved no money.
    EXPECT_EQ(runTask(CompteRemoteDataSource(*api).getCompte(account)).solde, before + 15000);

    // A failing path answers 500 until it is mended.
    data.setFailing(ApiEndpoints::clients);
    EXPECT_EQ(status(api->httpClient.get(ApiEndpoints::clients)), 500);
    data.setFailing(ApiEndpoints::clients, false);
    // The same token still works after the path is mended, so the switch affects the answers and
    // not the session.
    EXPECT_EQ(status(api->httpClient.get(ApiEndpoints::clients)), 200);
}

}  // namespace
