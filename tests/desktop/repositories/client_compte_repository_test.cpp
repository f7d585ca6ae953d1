#include "repositories/offline_first_client_repository.h"
#include "repositories/offline_first_compte_repository.h"

#include "data_sources/remote/client_remote_data_source.h"
#include "data_sources/remote/compte_remote_data_source.h"
#include "database/daos/client_dao.h"
#include "database/daos/compte_dao.h"
#include "database/mappers/client_mappers.h"
#include "database/mappers/compte_mappers.h"
#include "desktop/desktop_fixture.h"

using namespace veltra;
using namespace veltra::test;

namespace {

Json serverPage(Json items, int lastPage, int total) {
    return {{"data", items}, {"current_page", 1}, {"last_page", lastPage}, {"per_page", 20}, {"total", total}};
}

QString pendingText(qint64 code) {
    return QString::fromUtf8("Client %1 en attente de synchronisation : il sera créé sur le serveur au retour de la connexion.")
        .arg(code);
}

struct RepositoryFixture : DesktopFixture {
    std::unique_ptr<OfflineFirstClientRepository> clients;
    std::unique_ptr<OfflineFirstCompteRepository> comptes;
    RepositoryFixture() { build(); }
    void build() {
        clients = std::make_unique<OfflineFirstClientRepository>(std::make_unique<ClientRemoteDataSource>(*api), *database,
                                                                 *connectivity, platform);
        comptes = std::make_unique<OfflineFirstCompteRepository>(std::make_unique<CompteRemoteDataSource>(*api), *database,
                                                                 *connectivity, platform);
    }
    void storeClients(int n) {
        QList<db::ClientsCompanion> rows;
        for (int i = 1; i <= n; ++i) {
            Client c;
            c.CodeClient = i;
            c.Nom = i <= 3 ? QStringLiteral("KOFFI %1").arg(i) : QStringLiteral("Client %1").arg(i);
            rows.push_back(db::clientToRow(c));
        }
        database->clientDao().upsertClients(rows);
    }
    void storeComptes(int n) {
        QList<db::ComptesCompanion> rows;
        for (int i = 1; i <= n; ++i) {
            Compte c;
            c.CodeCompte = i <= 2 ? QStringLiteral("ABC-%1").arg(i) : QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
            c.DateSaisie = QStringLiteral("2025-01-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
            rows.push_back(db::compteToRow(c));
        }
        database->compteDao().upsertComptes(rows);
    }
    void storeMouvements(const QString& compte, int n) {
        QList<db::CompteMouvementsCompanion> rows;
        for (int i = 1; i <= n; ++i) {
            CompteMouvement m;
            m.CodeMouvement = i;
            m.CodeCompte = compte;
            m.DateSaisie = QStringLiteral("2024-06-01");
            rows.push_back(db::mouvementToRow(m));
        }
        database->compteDao().upsertMouvements(rows);
    }
};

template <class T>
void expectPaging(const PaginatedResponse<T>& page, qsizetype rows, qint64 current, qint64 last, qint64 total) {
    EXPECT_EQ(page.data.size(), rows);
    EXPECT_EQ(page.current_page, current);
    EXPECT_EQ(page.per_page, 20);
    EXPECT_EQ(page.last_page, last);
    EXPECT_EQ(page.total, total);
}

}  // namespace

TEST_F(RepositoryFixture, OnlineReadsAskTheServerStoreAndReturnItsAnswer) {
    const Json koffi = {{"CodeClient", 12}, {"Nom", "KOFFI"}, {"PrecisionPieceId", "CNI"}, {"Email", "k@x.ci"}};
    server.on("GET", "/api/v1/clients").reply(200, serverPage(Json::array({koffi}), 4, 61));
    server.on("GET", "/api/v1/clients/12").reply(200, Json{{"data", koffi}});
    server.on("GET", "/api/v1/comptes").reply(200, serverPage(Json::array({{{"CodeCompte", "001"}, {"solde", 5000}}}), 1, 1));
    connectivity->setSyncing();  // counts as online

    const auto page = runTask(clients->getClients(1, QStringLiteral("ko")));
    expectPaging(page, 1, 1, 4, 61);  // the server's numbers
    EXPECT_EQ(server.lastRequest("/api/v1/clients")->rawQuery, "page=1&search=ko");
    EXPECT_EQ(runTask(clients->getClient(12)).Email, "k@x.ci");
    EXPECT_EQ(runTask(comptes->getComptes(1, std::nullopt)).data.at(0).solde, 5000.0);

    connectivity->setOnline();
    useServer(FakeServer::refusingUrl());  // a new connectivity service: offline
    build();
    const Client stored = runTask(clients->getClient(12));
    EXPECT_EQ(stored.Nom, "KOFFI");
    EXPECT_FALSE(stored.PrecisionPieceId);
    EXPECT_FALSE(stored.Email);
    const Compte compte = runTask(comptes->getCompte("001"));
    EXPECT_FALSE(compte.solde);
    EXPECT_FALSE(compte.titulaire);
    EXPECT_FALSE(compte.produit);
}

TEST_F(RepositoryFixture, LocalCustomerAndAccountPagesAreNumberedExactly) {
    {
        SCOPED_TRACE("empty store");
        expectPaging(runTask(clients->getClients(1, std::nullopt)), 0, 1, 1, 0);
        expectPaging(runTask(comptes->getComptes(1, std::nullopt)), 0, 1, 1, 0);
    }
    storeClients(45);
    storeComptes(45);
    server.on("GET", "/api/v1/clients").reply(500, Json{{"message", "boom"}});
    server.on("GET", "/api/v1/comptes").reply(200, Json("not a page"));
    for (bool online : {false, true}) {
        SCOPED_TRACE(online ? "online, server failing" : "offline");
        if (online) connectivity->setOnline();
        const auto first = runTask(clients->getClients(1, std::nullopt));
        expectPaging(first, 20, 1, 3, 45);
        EXPECT_EQ(first.data.front().CodeClient, 45);  // highest code first
        expectPaging(runTask(clients->getClients(3, std::nullopt)), 5, 3, 3, 45);
        // A search is counted with its own filter.
        expectPaging(runTask(clients->getClients(1, QStringLiteral("KOFFI"))), 3, 1, 1, 3);
        expectPaging(runTask(clients->getClients(1, QStringLiteral("introuvable"))), 0, 1, 1, 0);
        expectPaging(runTask(clients->getClients(3, QStringLiteral("client"))), 2, 3, 3, 42);
        expectPaging(runTask(comptes->getComptes(3, std::nullopt)), 5, 3, 3, 45);
        expectPaging(runTask(comptes->getComptes(1, QStringLiteral("ABC"))), 2, 1, 1, 2);
        expectPaging(runTask(comptes->getComptes(1, QStringLiteral("introuvable"))), 0, 1, 1, 0);
    }
}

TEST_F(RepositoryFixture, LocalMovementsAreEstimatedAndKeepThePeriod) {
    storeMouvements("001", 20);
    expectPaging(runTask(comptes->getMouvements("001", std::nullopt, std::nullopt, 1)), 20, 1, 2, 21);
    expectPaging(runTask(comptes->getMouvements("001", std::nullopt, std::nullopt, 2)), 0, 2, 2, 20);
    EXPECT_TRUE(
        runTask(comptes->getMouvements("001", QStringLiteral("2025-01-01"), QStringLiteral("2025-01-31"), 1)).data.isEmpty());

    // Days are compared whatever the time part; both ends are included; a row without a date is left out.
    QList<db::CompteMouvementsCompanion> rows;
    const std::pair<qint64, std::optional<QString>> dated[] = {{31, "2025-02-28T23:59:59"}, {32, "2025-03-01 00:00:00"},
                                                               {33, "2025-03-15"},          {34, "2025-03-31T18:00:00.000000Z"},
                                                               {35, "2025-04-01"},          {36, std::nullopt}};
    for (const auto& [code, date] : dated) {
        CompteMouvement m;
        m.CodeMouvement = code;
        m.CodeCompte = QStringLiteral("002");
        m.DateSaisie = date;
        rows.push_back(db::mouvementToRow(m));
    }
    database->compteDao().upsertMouvements(rows);
    const auto codes = [&](std::optional<QString> from, std::optional<QString> to) {
        QList<qint64> out;
        for (const auto& m : runTask(comptes->getMouvements("002", from, to, 1)).data) out << m.CodeMouvement;
        return out;
    };
    // The server fails: the local rows answer with the same period.
    server.on("GET", "/api/v1/comptes/002/mouvements").reply(500, Json{{"message", "Erreur interne"}});
    for (bool online : {false, true}) {
        SCOPED_TRACE(online);
        if (online) connectivity->setOnline();
        EXPECT_EQ(codes(QStringLiteral("2025-03-01"), QStringLiteral("2025-03-31")), (QList<qint64>{34, 33, 32}));
        EXPECT_EQ(codes(QStringLiteral("2025-03-15"), std::nullopt), (QList<qint64>{35, 34, 33}));
        EXPECT_EQ(codes(std::nullopt, QStringLiteral("2025-02-28")), (QList<qint64>{31}));
        EXPECT_EQ(codes(std::nullopt, std::nullopt), (QList<qint64>{36, 35, 34, 33, 32, 31}));
    }
    EXPECT_EQ(server.count("/api/v1/comptes/002/mouvements", "GET"), 4);
}

TEST_F(RepositoryFixture, CustomerAccountsComeOnlyFromTheServer) {
    server.on("GET", "/api/v1/clients/7/comptes")
        .reply(200, Json{{"data", {{{"CodeCompte", "C-7"}}}}})
        .reply(503, Json::object());
    connectivity->setOnline();
    EXPECT_EQ(runTask(clients->getClientComptes(7)).size(), 1);
    EXPECT_TRUE(database->compteDao().getCompteByCode("C-7"));     // stored as an account
    EXPECT_TRUE(runTask(clients->getClientComptes(7)).isEmpty());  // server error: the empty local list
    useServer(FakeServer::refusingUrl());
    build();
    EXPECT_TRUE(runTask(clients->getClientComptes(7)).isEmpty());
}

TEST_F(RepositoryFixture, OfflineCustomerWritesAreQueuedWithProvisionalCodes) {
    const qint64 seconds = now.toMSecsSinceEpoch() / 1000;
    const Json data = {{"Nom", "YAO"}, {"Prenoms", "Ama"}, {"Sexe", "F"}, {"CodeVille", "ABJ"}, {"NumPieceId", "X1"}};
    const Client a = runTask(clients->createClient(data));
    const Client b = runTask(clients->createClient(data));
    EXPECT_EQ(a.CodeClient, -seconds);
    EXPECT_EQ(b.CodeClient, a.CodeClient);  // same second, same code
    EXPECT_EQ(a.Nom, "YAO");
    EXPECT_EQ(a.Prenoms, "Ama");
    EXPECT_EQ(a.CodeVille, "ABJ");
    EXPECT_FALSE(a.NumPieceId);
    EXPECT_FALSE(database->clientDao().getClientById(a.CodeClient));
    auto entries = queued();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].tableName_, "t_client");
    EXPECT_EQ(entries[0].operation, "create");
    EXPECT_EQ(entries[0].recordData, R"({"Nom":"YAO","Prenoms":"Ama","Sexe":"F","CodeVille":"ABJ","NumPieceId":"X1"})");

    storeClients(5);
    const Client stored = runTask(clients->updateClient(4, Json{{"Nom", "NOUVEAU"}, {"Contact1", "07"}}));
    EXPECT_EQ(stored.Nom, "Client 4");  // the stored copy, not the change
    const Client unknown = runTask(clients->updateClient(99, Json{{"CodeClient", 0}, {"Nom", "NEUF"}, {"Rue", "R"}}));
    EXPECT_EQ(unknown.CodeClient, 99);
    EXPECT_EQ(unknown.Nom, "NEUF");
    EXPECT_FALSE(unknown.Rue);
    entries = queued();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[2].operation, "update");
    EXPECT_EQ(entries[2].recordData, R"({"Nom":"NOUVEAU","Contact1":"07","CodeClient":4})");
    EXPECT_EQ(entries[3].recordData, R"({"CodeClient":99,"Nom":"NEUF","Rue":"R"})");  // the key keeps its place

    runTask(clients->deleteClient(3));
    entries = queued();
    EXPECT_EQ(entries.last().operation, "delete");
    EXPECT_EQ(entries.last().recordData, R"({"CodeClient":3})");
    EXPECT_EQ(refusal(clients->getClient(3)), "Client 3 introuvable en local");
    EXPECT_EQ(refusal(clients->getClient(a.CodeClient)), pendingText(a.CodeClient));
}

TEST_F(RepositoryFixture, AProvisionalCustomerCodeIsNeverSentNorQueued) {
    const qint64 provisional = -1741943107;
    server.on("GET", QStringLiteral("/api/v1/clients/%1").arg(provisional))
        .reply(200, Json{{"data", {{"CodeClient", 1}, {"Nom", "X"}}}});
    for (bool online : {false, true}) {
        SCOPED_TRACE(online);
        if (online) connectivity->setOnline();
        EXPECT_EQ(refusal(clients->getClient(provisional)), pendingText(provisional));
        EXPECT_TRUE(runTask(clients->getClientComptes(provisional)).isEmpty());
        EXPECT_EQ(refusal(clients->updateClient(provisional, Json{{"Nom", "A"}})), pendingText(provisional));
        EXPECT_EQ(refusal(clients->deleteClient(provisional)), pendingText(provisional));
    }
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(queued().isEmpty());

    // Through the remote source directly too.
    ClientRemoteDataSource remote(*api);
    EXPECT_EQ(refusal(remote.getClient(provisional)), pendingText(provisional));
    EXPECT_EQ(refusal(remote.updateClient(provisional, Json::object())), pendingText(provisional));
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(RepositoryFixture, OnlineCustomerWritesFailWithoutQueueing) {
    storeClients(3);
    server.on("POST", "/api/v1/clients").reply(422, Json{{"errors", {{"Nom", {"requis"}}}}});
    server.on("PUT", "/api/v1/clients/2").reply(500, Json::object());
    server.on("DELETE", "/api/v1/clients/2").reply(500, Json::object());
    server.on("DELETE", "/api/v1/clients/3").reply(204, QByteArray());
    connectivity->setOnline();
    EXPECT_THROW(runTask(clients->createClient(Json{{"Nom", "A"}})), HttpFailure);
    EXPECT_THROW(runTask(clients->updateClient(2, Json{{"Nom", "A"}})), HttpFailure);
    EXPECT_THROW(runTask(clients->deleteClient(2)), HttpFailure);
    EXPECT_TRUE(database->clientDao().getClientById(2));  // the failed deletion keeps the row
    runTask(clients->deleteClient(3));
    EXPECT_FALSE(database->clientDao().getClientById(3));
    EXPECT_TRUE(queued().isEmpty());
}

TEST_F(RepositoryFixture, OfflineAccountCreationIsQueuedUnderALocalCode) {
    storeComptes(2);
    const Json data = {{"CodeProduit", "EP"}, {"TypeClient", "P"}, {"DateOuverture", "2025-03-14"}, {"Mandataire", nullptr}};
    const Compte a = runTask(comptes->createCompte(data));
    const Compte b = runTask(comptes->createCompte(data));
    EXPECT_EQ(a.CodeCompte, "LOCAL-" + QString::number(now.toMSecsSinceEpoch()));
    EXPECT_EQ(b.CodeCompte, a.CodeCompte);
    EXPECT_EQ(a.CodeProduit, "EP");
    EXPECT_EQ(a.DateOuverture, "2025-03-14");
    EXPECT_FALSE(a.GsmCompte);
    const auto entries = queued();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].tableName_, "t_compte");
    EXPECT_EQ(entries[0].recordData, R"({"CodeProduit":"EP","TypeClient":"P","DateOuverture":"2025-03-14","Mandataire":null})");
    EXPECT_EQ(database->compteDao().countComptes(), 2);
    EXPECT_EQ(refusal(comptes->getCompte(a.CodeCompte)), "Compte " + a.CodeCompte + " introuvable en local");

    server.on("POST", "/api/v1/comptes").reply(201, Json{{"data", {{"CodeCompte", "00042"}}}});
    connectivity->setSyncing();
    EXPECT_EQ(runTask(comptes->createCompte(data)).CodeCompte, "00042");
    EXPECT_EQ(database->compteDao().countComptes(), 3);
    EXPECT_EQ(queued().size(), 2);
}
