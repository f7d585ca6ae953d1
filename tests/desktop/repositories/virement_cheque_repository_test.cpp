/*
 * Checks the transfer and cheque repositories over one shared database, fake server and
 * connectivity state. Pages and single cheque books come from the server when it answers and are
 * stored, and the stored rows serve when it fails or cannot be reached. A transfer made offline is
 * queued and answered with a placeholder, provided it has no document attached. Cheque operations
 * and the report need a connection, while the next number range is worked out locally offline but
 * is left to the server online.
 */
#include "repositories/offline_first_cheque_repository.h"
#include "repositories/offline_first_virement_repository.h"

#include "data_sources/remote/cheque_remote_data_source.h"
#include "data_sources/remote/virement_remote_data_source.h"
#include "database/daos/cheque_dao.h"
#include "database/daos/virement_dao.h"
#include "database/mappers/cheque_mappers.h"
#include "database/mappers/virement_mappers.h"
#include "desktop/desktop_fixture.h"

using namespace veltra;
using namespace veltra::test;

namespace {

// The transfer repository also takes the platform, while the cheque repository does without it.
// Placeholder codes and dates follow the fixture's clock, so tests can predict them exactly.
struct TransferChequeFixture : DesktopFixture {
    std::unique_ptr<OfflineFirstVirementRepository> virements;
    std::unique_ptr<OfflineFirstChequeRepository> cheques;
    TransferChequeFixture() {
        virements = std::make_unique<OfflineFirstVirementRepository>(std::make_unique<VirementRemoteDataSource>(*api), *database,
                                                                     *connectivity, platform);
        cheques = std::make_unique<OfflineFirstChequeRepository>(std::make_unique<ChequeRemoteDataSource>(*api), *database,
                                                                 *connectivity);
    }
    // Replaces or adds codes 1 to n. Rows with higher codes from an earlier call would remain, so
    // a caller that needs exactly n rows empties the table first.
    void storeVirements(int n) {
        QList<db::VirementsCompanion> rows;
        for (int i = 1; i <= n; ++i) {
            Virement v;
            v.CodeVirement = i;
            v.Statut = QStringLiteral("valide");
            rows.push_back(db::virementToRow(v));
        }
        database->virementDao().upsertVirements(rows);
    }
    // A numFin of nullopt stores a book without an end number, which the range calculation has to
    // cope with.
    void storeBook(qint64 code, const QString& compte, std::optional<QString> numFin) {
        Chequier c;
        c.CodeChequier = code;
        c.CodeCompte = compte;
        c.NumFin = std::move(numFin);
        database->chequeDao().insertChequier(db::chequierToRow(c));
    }
    QMap<QString, QString> range() { return runTask(cheques->getNextChequierRange()); }
};

}  // namespace

TEST_F(TransferChequeFixture, LocalTransferPagesAreEstimatedFromTheRowsRead) {
    struct Case {
        int stored;
        qint64 page;
        qsizetype rows;
        qint64 last;
        qint64 total;
    };
    // Expected values per case, with 20 rows to a page. For 40 stored, page 2 is full, so one more
    // row is assumed: last page 3, total 2 * 20 + 1 = 41. For 27 it holds 7, giving 20 + 7 = 27.
    // For 20 it is empty, and the result is still last page 2, total 20.
    for (const Case c : {Case{0, 1, 0, 1, 0}, Case{40, 2, 20, 3, 41}, Case{27, 2, 7, 2, 27}, Case{20, 2, 0, 2, 20}}) {
        SCOPED_TRACE(c.stored);
        // The cases shrink from 40 to 27 to 20, so rows left by the previous one would spoil the
        // counts.
        database->deleteWhere(database->virements());
        storeVirements(c.stored);
        const auto page = runTask(virements->getVirements(c.page));
        EXPECT_EQ(page.data.size(), c.rows);
        EXPECT_EQ(page.current_page, c.page);
        EXPECT_EQ(page.last_page, c.last);
        EXPECT_EQ(page.total, c.total);
    }
    // Online with a failing server: the same local page, the table unchanged.
    server.on("GET", "/api/v1/virements").reply(500, Json::object());
    connectivity->setOnline();
    const auto page = runTask(virements->getVirements(1));
    // The table still holds the 20 rows of the last case, which fill page 1 exactly.
    EXPECT_EQ(page.data.size(), 20);
    EXPECT_EQ(page.data.front().CodeVirement, 20);
}

TEST_F(TransferChequeFixture, OnlineTransferPageIsStoredForLaterOfflineReads) {
    // Here the paging figures sit under meta, not beside data, and one amount arrives as text.
    // Both forms have to be read.
    server.on("GET", "/api/v1/virements")
        .reply(200, Json{{"data", {{{"CodeVirement", 3}, {"CompteSoumis", "X"}}, {{"CodeVirement", 8}, {"Montant", "250.5"}}}},
                         {"meta", {{"current_page", 1}, {"last_page", 5}, {"per_page", 2}, {"total", 10}}}});
    connectivity->setOnline();
    const auto remote = runTask(virements->getVirements(1));
    EXPECT_EQ(remote.last_page, 5);
    EXPECT_EQ(server.lastRequest("/api/v1/virements")->rawQuery, "page=1");
    useServer(FakeServer::refusingUrl());
    virements = std::make_unique<OfflineFirstVirementRepository>(std::make_unique<VirementRemoteDataSource>(*api), *database,
                                                                 *connectivity, platform);
    const auto local = runTask(virements->getVirements(1));
    ASSERT_EQ(local.data.size(), 2);
    // The server sent 3 before 8; the local page sorts by code and does not keep the order of the
    // reply.
    EXPECT_EQ(local.data[0].CodeVirement, 8);  // highest code first
    EXPECT_EQ(local.data[0].Montant, 250.5);
    EXPECT_EQ(local.data[1].CompteSoumis, "X");
}

TEST_F(TransferChequeFixture, OfflineTransferWithoutDocumentIsQueuedAsPlaceholder) {
    const Json data = {{"CompteSrce", "001"}, {"CompteDest", "002"}, {"Montant", 15000}, {"PorteurOdv", "Awa"}};
    // The document's bytes cannot wait in the queue, so the whole transfer is refused and nothing
    // is queued.
    EXPECT_EQ(refusal(virements->createVirement(data, QByteArray("%PDF"), QStringLiteral("odv.pdf"))),
              "Une connexion internet est requise pour envoyer le document ODV.");
    EXPECT_TRUE(queued().isEmpty());

    // A file name without bytes does not count as a document, so this one is accepted.
    const Virement a = runTask(virements->createVirement(data, std::nullopt, QStringLiteral("odv.pdf")));
    const Virement b = runTask(virements->createVirement(data, std::nullopt, std::nullopt));
    // The placeholder code is the clock in whole seconds, made negative, which keeps it apart from
    // the positive codes the server gives here.
    EXPECT_EQ(a.CodeVirement, -(now.toMSecsSinceEpoch() / 1000));
    // The clock has not moved between the two calls, so both placeholders share one code. It
    // cannot serve as a unique key.
    EXPECT_EQ(b.CodeVirement, a.CodeVirement);
    EXPECT_EQ(a.DateSoumis, "2025-03-14T09:05:07.250");
    EXPECT_EQ(a.CompteSrce, "001");
    EXPECT_EQ(a.Montant, 15000.0);
    EXPECT_EQ(a.Statut, "en_attente");
    EXPECT_FALSE(a.OperateurSoumis);
    const auto entries = queued();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].tableName_, "t_virement");
    // The payload is the caller's data in its own key order, without the placeholder's code,
    // status or date.
    EXPECT_EQ(entries[0].recordData, R"({"CompteSrce":"001","CompteDest":"002","Montant":15000,"PorteurOdv":"Awa"})");
    // A placeholder goes to the caller alone; the transfers table holds nothing until the server
    // has given a real code.
    EXPECT_EQ(database->count(database->virements()), 0);

    server.on("POST", "/api/v1/virements").reply(201, Json{{"data", {{"CodeVirement", 77}, {"Statut", "en_attente"}}}});
    connectivity->setSyncing();
    EXPECT_EQ(runTask(virements->createVirement(data, std::nullopt, std::nullopt)).CodeVirement, 77);
    EXPECT_EQ(database->count(database->virements()), 1);
    // A transfer sent directly while syncing is stored under code 77 and leaves the two queued
    // ones untouched.
    EXPECT_EQ(queued().size(), 2);
}

TEST_F(TransferChequeFixture, NextChequeRangeOfflineFollowsTheHighestStoredEnd) {
    // With no books stored, numbering starts at 1. A range spans 30 numbers, padded to seven
    // digits.
    EXPECT_EQ(range(), (QMap<QString, QString>{{"NumDebut", "0000001"}, {"NumFin", "0000030"}}));
    storeBook(1, "A", QStringLiteral("0000030"));
    storeBook(2, "B", QStringLiteral("0000060"));
    // This book and the next two must not disturb the result: one has no end, one is not a number,
    // and the last is below 60 even if read as 45.
    storeBook(3, "A", std::nullopt);
    storeBook(4, "A", QStringLiteral("12a"));
    storeBook(5, "A", QStringLiteral(" +45 "));
    // The highest end counts across accounts: B's 60 leads to 61 through 90, although A's own
    // highest is lower.
    EXPECT_EQ(range(), (QMap<QString, QString>{{"NumDebut", "0000061"}, {"NumFin", "0000090"}}));
    storeBook(6, "C", QStringLiteral("9999980"));
    // Seven digits is a minimum width, so 9999980 + 30 becomes the eight-digit 10000010.
    EXPECT_EQ(range(), (QMap<QString, QString>{{"NumDebut", "9999981"}, {"NumFin", "10000010"}}));  // not cut

    server.on("GET", "/api/v1/chequiers/next-range").reply(500, Json::object());
    connectivity->setOnline();
    EXPECT_THROW(range(), HttpFailure);  // no local proposal while online
}

TEST_F(TransferChequeFixture, ChequeBooksAndChequesFallBackToTheStore) {
    for (int i = 1; i <= 3; ++i) storeBook(i, "A", QStringLiteral("0000030"));
    // Twenty books for B bring the store to 23, enough to fill the first page when no account is
    // given.
    for (int i = 10; i < 30; ++i) storeBook(i, "B", std::nullopt);
    const auto ofA = runTask(cheques->getChequiers(QStringLiteral("A"), 1));
    EXPECT_EQ(ofA.data.size(), 3);
    EXPECT_EQ(ofA.last_page, 1);
    EXPECT_EQ(ofA.total, 3);
    const auto all = runTask(cheques->getChequiers(std::nullopt, 1));
    EXPECT_EQ(all.last_page, 2);
    // An estimate again: the full first page gives 20 + 1, not the 23 books really stored.
    EXPECT_EQ(all.total, 21);
    EXPECT_EQ(refusal(cheques->getChequier(12345)), "Chéquier 12345 introuvable en local");

    server.on("GET", "/api/v1/chequiers/2").reply(500, Json::object());
    server.on("GET", "/api/v1/chequiers/2/cheques")
        .reply(200, Json{{"data",
                          {{{"NumCheque", "0000001"}, {"CodeChequier", 2}, {"Statut", "EMIS"}, {"Montant", 900}},
                           {{"NumCheque", "0000002"}, {"CodeChequier", 2}, {"Statut", "PAYE"}}}},
                         {"current_page", 1},
                         {"last_page", 1},
                         {"total", 2}});
    connectivity->setOnline();
    EXPECT_EQ(runTask(cheques->getChequier(2)).CodeCompte, "A");  // server failing: the stored book
    // Besides returning the amount, this read stores both cheques for the offline read below.
    EXPECT_EQ(runTask(cheques->getChequierCheques(2, 1, std::nullopt)).data.at(0).montant, 900.0);
    useServer(FakeServer::refusingUrl());
    cheques =
        std::make_unique<OfflineFirstChequeRepository>(std::make_unique<ChequeRemoteDataSource>(*api), *database, *connectivity);
    // The status filter also works on stored rows: the cheque marked PAYE is left out.
    const auto emis = runTask(cheques->getChequierCheques(2, 1, QStringLiteral("EMIS")));
    ASSERT_EQ(emis.data.size(), 1);
    EXPECT_EQ(emis.data[0].NumCheque, "0000001");
    // The server gave 900 for this cheque, but the stored row brings no amount back, so offline
    // callers see it unset.
    EXPECT_FALSE(emis.data[0].montant);
}

TEST_F(TransferChequeFixture, ChequeChangesAndTheReportNeedTheServer) {
    EXPECT_EQ(refusal(cheques->createChequier(Json::object())), "La création d'un chéquier nécessite une connexion internet.");
    EXPECT_EQ(refusal(cheques->encaisserCheque("0000001", Json::object())),
              "L'encaissement d'un chèque nécessite une connexion internet.");
    EXPECT_EQ(refusal(cheques->annulerCheque("0000001", "x")), "L'annulation d'un chèque nécessite une connexion internet.");
    EXPECT_EQ(refusal(cheques->rejeterCheque("0000001", "x")), "Le rejet d'un chèque nécessite une connexion internet.");
    EXPECT_EQ(refusal(cheques->getRapportMad(std::nullopt, std::nullopt, std::nullopt, 1)),
              "Le rapport MAD nécessite une connexion internet.");
    EXPECT_TRUE(server.requests().empty());
    // Counts cannot be negative, so a sum of 0 proves both tables empty.
    EXPECT_EQ(database->count(database->chequiers()) + database->count(database->cheques()), 0);

    // The cashing reply carries a message and a code but not the cheque, so the new status has to
    // come from the separate read of the cheque on the next route.
    server.on("POST", "/api/v1/cheques/0000001/encaisser").reply(200, Json{{"message", "ok"}, {"CodeBrouillard", 5}});
    server.on("GET", "/api/v1/cheques/0000001").reply(200, Json{{"data", {{"NumCheque", "0000001"}, {"Statut", "PAYE"}}}});
    server.on("GET", "/api/v1/chequiers/rapport")
        .reply(200, Json{{"data",
                          {{{"CodeChequier", 3},
                            {"nb_total", 30},
                            {"nb_utilises", 4},
                            {"nb_restants", 26},
                            {"montant_encaisse", 1500.5}}}},
                         {"current_page", 1},
                         {"last_page", 1},
                         {"total", 1}});
    connectivity->setOnline();
    // The server's body is handed back unchanged, while the refreshed cheque goes to the database.
    EXPECT_EQ(runTask(cheques->encaisserCheque("0000001", Json{{"Montant", 900}})),
              (Json{{"message", "ok"}, {"CodeBrouillard", 5}}));
    const auto stored = database->selectOne(database->cheques());  // as the server reads it after the cashing
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->statut, "PAYE");
    const auto report = runTask(cheques->getRapportMad(QStringLiteral("A"), std::nullopt, std::nullopt, 1));
    EXPECT_EQ(report.data.at(0).CodeChequier, 3);
    EXPECT_EQ(report.data.at(0).nb_utilises, 4);
    EXPECT_EQ(report.data.at(0).montant_encaisse, 1500.5);
    // Report lines carry a CodeChequier but are not books, so reading the report must leave the
    // books table empty.
    EXPECT_EQ(database->count(database->chequiers()), 0);
}
