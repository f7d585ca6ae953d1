// Transfers, cheque books and cheques, credit products and requests.
#include "store_fixture.h"

#include "database/daos/cheque_dao.h"
#include "database/daos/credit_dao.h"
#include "database/daos/virement_dao.h"

namespace veltra::db::test {
namespace {

TEST_F(StoreTest, VirementPagesAndWrites) {
    VirementDao& dao = db->virementDao();
    QList<VirementsCompanion> rows;
    for (int i = 1; i <= 25; ++i)
        rows << VirementsCompanion{.codeVirement = i, .compteSoumis = text("C-S"), .montant = std::optional<double>(i * 10.0)};
    dao.upsertVirements(rows);

    // The argument is a row offset and a page holds 20 rows, so 25 rows give 20, then 5, then none
    // at offset 40. The highest code comes first, which puts 25 at the front and 1 at the very
    // end.
    const auto first = dao.getAllVirements(0);
    ASSERT_EQ(first.size(), 20);
    EXPECT_EQ(first.front().codeVirement, 25);
    // The rows above gave no syncStatus, so this is the value filled in for them.
    EXPECT_EQ(first.front().syncStatus, "synced");
    EXPECT_EQ(dao.getAllVirements(20).size(), 5);
    EXPECT_EQ(dao.getAllVirements(20).back().codeVirement, 1);
    EXPECT_TRUE(dao.getAllVirements(40).isEmpty());

    // The upsert of every column replaces the stored values, NULLs included.
    VirementsCompanion full{.codeVirement = 25,
                            .dateSoumis = text("2025-03-07"),
                            .operateurSoumis = std::nullopt,
                            .compteSoumis = std::nullopt,
                            .compteSrce = std::nullopt,
                            .compteDest = std::nullopt,
                            .montant = std::nullopt,
                            .statut = text("VALIDE"),
                            .dateStatut = std::nullopt,
                            .operateurStatut = std::nullopt,
                            .syncStatus = QStringLiteral("synced")};
    dao.upsertVirements({full});
    // The fields left out of the expected row are compared as well and must be NULL. That includes
    // the account C-S and the amount of 25 * 10 = 250 stored by the loop.
    EXPECT_EQ(dao.getAllVirements(0).front(),
              (Virement{.codeVirement = 25, .dateSoumis = "2025-03-07", .statut = "VALIDE", .syncStatus = "synced"}));

    // The pull's insert leaves CompteSoumis absent: the replaced row loses it.
    VirementsCompanion pulled = VirementsCompanion::insert();
    pulled.codeVirement = 24;
    pulled.statut = text("EN_ATTENTE");
    dao.insertVirement(pulled);
    // Index 1, because code 25 still leads the page.
    const auto row24 = dao.getAllVirements(0)[1];
    EXPECT_EQ(row24.codeVirement, 24);
    EXPECT_EQ(row24.compteSoumis, std::nullopt);
    // The amount of 240 is gone too: insertVirement replaces the whole row and does not merge the
    // given columns into it.
    EXPECT_EQ(row24.montant, std::nullopt);
    // An empty list has to be accepted without an error.
    dao.upsertVirements({});
}

TEST_F(StoreTest, ChequeBooksAndCheques) {
    ChequeDao& dao = db->chequeDao();
    QList<ChequiersCompanion> books;
    // Every fifth book belongs to C-5, namely 5, 10, 15, 20 and 25, and the other twenty belong to
    // C-1.
    for (int i = 1; i <= 25; ++i)
        books << ChequiersCompanion{.codeChequier = i,
                                    .codeCompte = text(i % 5 == 0 ? "C-5" : "C-1"),
                                    .numDebut = text("0000001"),
                                    .numFin = text("0000030")};
    dao.upsertChequiers(books);

    const auto page = dao.getChequiers(20, 0);
    ASSERT_EQ(page.size(), 20);
    EXPECT_EQ(page.front().codeChequier, 25);
    EXPECT_EQ(page.front().numDebut, text("0000001"));  // leading zeros kept
    // The first argument is an upper limit, so asking for 1000 returns the 25 there are.
    EXPECT_EQ(dao.getChequiers(1000, 0).size(), 25);
    const auto ofC5 = dao.getChequiers(20, 0, QStringLiteral("C-5"));
    ASSERT_EQ(ofC5.size(), 5);
    // The filtered list keeps the descending order, so the lowest code of C-5 comes last.
    EXPECT_EQ(ofC5.back().codeChequier, 5);
    EXPECT_TRUE(dao.getChequiers(20, 0, QStringLiteral("C-9")).isEmpty());
    EXPECT_EQ(dao.getChequierById(99), std::nullopt);
    // Book 3 already exists under C-1 with both its numbers. The insert replaces it, and the
    // numbers it does not give are lost.
    dao.insertChequier(ChequiersCompanion{.codeChequier = 3, .codeCompte = text("C-7")});
    EXPECT_EQ(dao.getChequierById(3), (ChequierRow{.codeChequier = 3, .codeCompte = "C-7"}));

    // The dates of the second and third cheque run against their numbers, and the fourth cheque
    // belongs to another book. An order by number or a missing book filter would therefore show in
    // the result.
    dao.upsertCheques({ChequesCompanion{.numCheque = QStringLiteral("0000001"),
                                        .codeChequier = std::optional<qint64>(1),
                                        .statut = text("EMIS"),
                                        .dateSaisie = text("2025-03-01")},
                       ChequesCompanion{.numCheque = QStringLiteral("0000002"),
                                        .codeChequier = std::optional<qint64>(1),
                                        .statut = text("PAYE"),
                                        .dateSaisie = text("2025-03-03")},
                       ChequesCompanion{.numCheque = QStringLiteral("0000003"),
                                        .codeChequier = std::optional<qint64>(1),
                                        .statut = text("PAYE"),
                                        .dateSaisie = text("2025-03-02")},
                       ChequesCompanion{.numCheque = QStringLiteral("0000031"),
                                        .codeChequier = std::optional<qint64>(2),
                                        .statut = text("EMIS"),
                                        .dateSaisie = text("2025-03-09")}});
    QStringList nums;
    for (const auto& c : dao.getCheques(1, 0)) nums << c.numCheque;
    // The latest entry date comes first: 3, 2, then 1 March. Cheque 0000031 has the latest date of
    // all but belongs to book 2.
    EXPECT_EQ(nums, (QStringList{"0000002", "0000003", "0000001"}));
    const auto emis = dao.getCheques(1, 0, QStringLiteral("EMIS"));
    ASSERT_EQ(emis.size(), 1);
    EXPECT_EQ(emis[0].numCheque, "0000001");

    // Every column given: the stored values are replaced, NULLs included.
    dao.upsertCheques({ChequesCompanion{.numCheque = QStringLiteral("0000001"),
                                        .codeChequier = std::optional<qint64>(1),
                                        .codeBrouillard = std::nullopt,
                                        .statut = text("REJETE"),
                                        .observation = std::nullopt,
                                        .dateSaisie = std::nullopt,
                                        .operateur = std::nullopt}});
    EXPECT_EQ(dao.getCheques(1, 0, QStringLiteral("REJETE")).front(),
              (ChequeRow{.numCheque = "0000001", .codeChequier = 1, .statut = "REJETE"}));
    // Gives just the number and the book, so the REJETE status stored a moment ago has to
    // disappear with the old row.
    dao.insertCheque(ChequesCompanion{.numCheque = QStringLiteral("0000001"), .codeChequier = std::optional<qint64>(1)});
    // This cheque no longer has a date, and undated rows come after the dated ones, so it is found
    // at the back.
    EXPECT_EQ(dao.getCheques(1, 0).back().statut, std::nullopt);
}

TEST_F(StoreTest, CreditProductsAndRequests) {
    CreditDao& dao = db->creditDao();
    QList<CreditsCompanion> products;
    // The codes are padded to two digits so that their order as text matches their order as
    // numbers. Unpadded, CR10 would come before CR2.
    for (int i = 1; i <= 45; ++i)
        products << CreditsCompanion{.codeCredit = QStringLiteral("CR%1").arg(i, 2, 10, QLatin1Char('0')),
                                     .montantMaximum = std::optional<double>(1e6)};
    dao.upsertCredits(products);
    // Products are listed in ascending order, unlike transfers and cheque books, so offset 40
    // leaves CR41 to CR45.
    const auto last = dao.getAllCredits(40);
    ASSERT_EQ(last.size(), 5);
    EXPECT_EQ(last.front().codeCredit, "CR41");
    EXPECT_EQ(last.back().codeCredit, "CR45");
    EXPECT_TRUE(dao.getAllCredits(60).isEmpty());
    EXPECT_EQ(dao.getCreditByCode("CR99"), std::nullopt);

    dao.insertCredit(CreditsCompanion{.codeCredit = QStringLiteral("CR01"), .libelleCredit = text("Crédit")});
    dao.insertCredit(CreditsCompanion{.codeCredit = QStringLiteral("CR01"), .libelleCredit = text("Crédit bis")});
    // The second insert replaced the first. The maximum of 1e6 that the loop had stored for CR01
    // is gone as well, since neither insert gave one.
    EXPECT_EQ(dao.getCreditByCode("CR01"), (Credit{.codeCredit = "CR01", .libelleCredit = "Crédit bis"}));
    dao.upsertCredits({CreditsCompanion{.codeCredit = QStringLiteral("CR02"), .montantMaximum = std::nullopt}});
    EXPECT_EQ(dao.getCreditByCode("CR02")->montantMaximum, std::nullopt);

    const auto demande = [](qint64 id, std::optional<QString> statut, std::optional<QString> date) {
        return DemandesCreditCompanion{.id = id, .statut = std::move(statut), .dateDemande = std::move(date)};
    };
    // Besides ordinary rows, the set has a request without a date (4) and one without a status
    // (5), the cases where sorting and filtering could go wrong.
    dao.upsertDemandes({demande(1, text("en_attente"), text("2025-03-01")), demande(2, text("approuve"), text("2025-03-05")),
                        demande(3, text("en_attente"), text("2025-03-04")), demande(4, text("en_attente"), std::nullopt),
                        demande(5, std::nullopt, text("2025-03-09")), demande(6, text(""), text("2025-03-02"))});
    const auto ids = [](const QList<DemandeCreditRow>& rows) {
        QList<qint64> out;
        for (const auto& r : rows) out << r.id;
        return out;
    };
    // Newest first with the undated row last: 4 March is request 3, 1 March is request 1, and
    // request 4 has no date.
    EXPECT_EQ(ids(dao.getAllDemandes(0, QStringLiteral("en_attente"))), (QList<qint64>{3, 1, 4}));
    // Without a filter the request with no status is listed too. The dates run 9, 5, 4, 2 and 1
    // March, then the undated row.
    EXPECT_EQ(ids(dao.getAllDemandes(0)), (QList<qint64>{5, 2, 3, 6, 1, 4}));
    // A filter that is passed is applied even when it is a null QString. Leaving the argument out
    // is what returns all six rows.
    EXPECT_EQ(ids(dao.getAllDemandes(0, QString())), (QList<qint64>{6}));
    // The status is matched with regard to case.
    EXPECT_TRUE(dao.getAllDemandes(0, QStringLiteral("EN_ATTENTE")).isEmpty());
    EXPECT_EQ(dao.getDemandeById(2)->statut, text("approuve"));
    EXPECT_EQ(dao.getDemandeById(99), std::nullopt);
    dao.upsertDemandes({});
    dao.upsertCredits({});
    // Writing products and requests must leave the creditComptes table untouched.
    EXPECT_EQ(db->count(db->creditComptes()), 0);
}

}  // namespace
}  // namespace veltra::db::test
