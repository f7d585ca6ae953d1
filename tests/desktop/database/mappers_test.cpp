/*
 * Checks the mappers that turn domain records into table rows and back. First it verifies, without
 * a store, that each write mapper fills every column, then it sends records through a mapper, a
 * DAO upsert and the reverse mapper and compares the result with the input. Some domain fields
 * have no place in the stored row, so the expected record is the input with those fields cleared.
 * Rewriting a record with few fields must also erase the values stored before.
 */
#include "store_fixture.h"

#include "database/daos/cheque_dao.h"
#include "database/daos/client_dao.h"
#include "database/daos/compte_dao.h"
#include "database/daos/credit_dao.h"
#include "database/daos/guichet_dao.h"
#include "database/daos/transaction_dao.h"
#include "database/daos/virement_dao.h"
#include "database/mappers/cheque_mappers.h"
#include "database/mappers/client_mappers.h"
#include "database/mappers/compte_mappers.h"
#include "database/mappers/credit_mappers.h"
#include "database/mappers/guichet_mappers.h"
#include "database/mappers/virement_mappers.h"

namespace veltra::db::test {
namespace {

// Works on any companion type whose row type lists its columns, so the expected number of columns
// is taken from the table definition and not repeated here.
template <class C>
bool everyColumnPresent(const C& row) {
    // Builds a mask with one low bit set per column: the 11 columns of a transfer give (1 << 11) -
    // 1 = 2047. The 1 is widened to 64 bits before the shift, and the formula holds for tables of
    // fewer than 64 columns.
    return presentMask(row) == (std::uint64_t(1) << std::size(C::RowType::columns)) - 1;
}

// Every column of a record written from an empty domain record is present, as NULL where the
// column allows it: an upsert from the server's record rewrites the whole stored row.
TEST(Mappers, WriteEveryColumnEvenForAbsentFields) {
    // A column added to one of these tables but forgotten in its mapper leaves its bit unset and
    // fails the matching line here.
    EXPECT_TRUE(everyColumnPresent(clientToRow(veltra::Client{})));
    EXPECT_TRUE(everyColumnPresent(compteToRow(veltra::Compte{})));
    EXPECT_TRUE(everyColumnPresent(mouvementToRow(veltra::CompteMouvement{})));
    EXPECT_TRUE(everyColumnPresent(guichetToRow(veltra::Guichet{})));
    EXPECT_TRUE(everyColumnPresent(brouillardToRow(veltra::Brouillard{})));
    EXPECT_TRUE(everyColumnPresent(virementToRow(veltra::Virement{})));
    EXPECT_TRUE(everyColumnPresent(chequierToRow(veltra::Chequier{})));
    EXPECT_TRUE(everyColumnPresent(chequeToRow(veltra::Cheque{})));
    EXPECT_TRUE(everyColumnPresent(creditToRow(veltra::Credit{})));
    EXPECT_TRUE(everyColumnPresent(demandeCreditToRow(veltra::DemandeCredit{})));

    // The printed form tells a column written as NULL from one not written at all, and it also
    // fixes the column order. Only the code comes from the record; the mapper itself supplies the
    // synced status.
    const VirementsCompanion v = virementToRow(veltra::Virement{.CodeVirement = 8});
    EXPECT_EQ(v.toString(),
              "VirementsCompanion(codeVirement: Value(8), dateSoumis: Value(null), operateurSoumis: Value(null), "
              "compteSoumis: Value(null), compteSrce: Value(null), compteDest: Value(null), montant: Value(null), "
              "statut: Value(null), dateStatut: Value(null), operateurStatut: Value(null), syncStatus: Value(synced))");
    // The status is a plain value and not NULL, and it is filled in although the record given says
    // nothing about it.
    EXPECT_EQ(clientToRow(veltra::Client{.CodeClient = 1, .Nom = "KONE"}).syncStatus.value(), "synced");
    EXPECT_EQ(compteToRow(veltra::Compte{.CodeCompte = "C-1"}).syncStatus.value(), "synced");
}

TEST_F(StoreTest, CustomersAndAccountsRoundTripWithoutTheirUnstoredFields) {
    // PrecisionPieceId and Email are set on purpose: they are not stored, so they must be missing
    // after the round trip.
    const veltra::Client client{.CodeClient = 12,
                                .Sexe = "F",
                                .Nom = "KONE",
                                .Prenoms = "Awa",
                                .NbEnfant = 2,
                                .PrecisionPieceId = "passeport",
                                .CodeCommune = 4,
                                .Email = "awa@example.ci",
                                .Operateur = "admin"};
    db->clientDao().upsertClients({clientToRow(client)});
    // The expected record starts as a full copy and loses just the unstored fields, so any other
    // field dropped by either mapper shows up as a difference.
    veltra::Client expected = client;
    expected.PrecisionPieceId.reset();
    expected.Email.reset();
    EXPECT_EQ(clientFromRow(*db->clientDao().getClientById(12)), expected);
    // The reverse mapper gives back a domain record, so the status is checked on the raw row.
    EXPECT_EQ(db->clientDao().getClientById(12)->syncStatus, "synced");

    // The balance, the holder's name and the nested product are carried by the domain record only.
    // CodeProduit is stored, so the link to the product survives while its details do not.
    const veltra::Compte compte{.CodeCompte = "C-1",
                                .CodeProduit = "EP",
                                .RetraitMax = 250000.5,
                                .GsmCompte = "0700",
                                .DateSaisie = "2025-03-01",
                                .solde = 5000.0,
                                .titulaire = "KONE Awa",
                                .produit = veltra::Produit{.CodeProduit = "EP"}};
    db->compteDao().upsertComptes({compteToRow(compte)});
    veltra::Compte stored = compte;
    stored.solde.reset();
    stored.titulaire.reset();
    stored.produit.reset();
    EXPECT_EQ(compteFromRow(*db->compteDao().getCompteByCode("C-1")), stored);
    // The server's record without GsmCompte clears the stored one.
    db->compteDao().upsertComptes({compteToRow(veltra::Compte{.CodeCompte = "C-1"})});
    // The first write stored 0700, so NULL here proves that the second record overwrote it.
    EXPECT_EQ(db->compteDao().getCompteByCode("C-1")->gsmCompte, std::nullopt);

    // No account C-404 is stored, yet the movement must be accepted and read back. Its operation
    // label is the one field that gets lost.
    const veltra::CompteMouvement mouvement{.CodeMouvement = 3,
                                            .CodeBrouillard = 9,
                                            .CodeCompte = "C-404",
                                            .Debit = 100.0,
                                            .Solde = -100.0,
                                            .LibelleTypeOperation = "Retrait"};
    db->compteDao().upsertMouvements({mouvementToRow(mouvement)});
    veltra::CompteMouvement back = mouvement;
    back.LibelleTypeOperation.reset();
    // value(0) returns a default row when the list is empty, so a missing movement fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(mouvementFromRow(db->compteDao().getMouvements("C-404", 0).value(0)), back);
}

TEST_F(StoreTest, DesksJournalAndTransfersRoundTripWhole) {
    db->guichetDao().insertGuichet(
        guichetToRow(veltra::Guichet{.IndexGuichet = 7, .LoginOp = "awa", .DateFermeture = "2025-03-07T18:00:00"}));
    // A desk re-read from the server without DateFermeture is open again locally.
    const veltra::Guichet reopened{.IndexGuichet = 7, .LoginOp = "awa", .SoldeOuverture = 1000.0};
    // Same index as the closed desk above, so this replaces that row; the count below would be 2
    // if it had been added.
    db->guichetDao().insertGuichet(guichetToRow(reopened));
    EXPECT_EQ(db->count(db->guichets()), 1);
    // The lookup returns open desks only, so finding desk 7 shows that its closing date was
    // cleared. The full comparison then checks the new opening balance.
    EXPECT_EQ(guichetFromRow(*db->guichetDao().getCurrentGuichet("awa")), reopened);

    // Every field set here has a column, so the line is compared as it stands, with nothing reset
    // first.
    const veltra::Brouillard line{.CodeBrouillard = 41,
                                  .Guichet = "7",
                                  .DateSaisie = "2025-03-07T09:00:00",
                                  .CodeCompte = "C-1",
                                  .LibelleOperation = "Dépôt",
                                  .Credit = 15000.0,
                                  .NomOperateur = "Awa"};
    db->transactionDao().upsertBrouillards({brouillardToRow(line)});
    EXPECT_EQ(brouillardFromRow(db->transactionDao().getBrouillards("2025-03-07", 0).value(0)), line);

    // As with the journal line, no field set here is lost on the way through the store.
    const veltra::Virement virement{.CodeVirement = 5,
                                    .DateSoumis = "2025-03-07",
                                    .CompteSoumis = "C-1",
                                    .CompteSrce = "C-1",
                                    .CompteDest = "C-2",
                                    .Montant = 50000.0,
                                    .Statut = "EN_ATTENTE"};
    db->virementDao().upsertVirements({virementToRow(virement)});
    EXPECT_EQ(virementFromRow(db->virementDao().getAllVirements(0).value(0)), virement);
    // Every column given: the stored values are replaced, NULLs included.
    db->virementDao().upsertVirements({virementToRow(veltra::Virement{.CodeVirement = 5})});
    // Comparing with a record that holds only the code proves that the amount, accounts, date and
    // status of the first write are all gone.
    EXPECT_EQ(virementFromRow(db->virementDao().getAllVirements(0).value(0)), veltra::Virement{.CodeVirement = 5});
}

TEST_F(StoreTest, ChequesAndCreditsRoundTripWithoutTheirUnstoredFields) {
    // The amount of a cheque is not stored, so it is reset before the comparison further down.
    const veltra::Cheque cheque{.NumCheque = "0000001", .CodeChequier = 3, .Statut = "EMIS", .montant = 1500.0};
    // The nested cheques, the holder and product names and the balance are extra data on the
    // domain record; only the code, the account and the two numbers come back.
    const veltra::Chequier book{.CodeChequier = 3,
                                .CodeCompte = "C-1",
                                .NumDebut = "0000001",
                                .NumFin = "0000025",
                                .cheques = QList<veltra::Cheque>{cheque},
                                .nomTitulaire = "KONE Awa",
                                .nomProduit = "Epargne",
                                .solde = 10.0};
    db->chequeDao().upsertChequiers({chequierToRow(book)});
    EXPECT_EQ(chequierFromRow(*db->chequeDao().getChequierById(3)),
              (veltra::Chequier{.CodeChequier = 3, .CodeCompte = "C-1", .NumDebut = "0000001", .NumFin = "0000025"}));
    EXPECT_TRUE(db->chequeDao().getCheques(3, 0).isEmpty());  // nested cheques are not stored
    // Cheques need an upsert of their own. They are then found through CodeChequier, which ties
    // this one to book 3.
    db->chequeDao().upsertCheques({chequeToRow(cheque)});
    veltra::Cheque storedCheque = cheque;
    storedCheque.montant.reset();
    EXPECT_EQ(chequeFromRow(db->chequeDao().getCheques(3, 0).value(0)), storedCheque);

    // The financing mode and the linked accounts are nested records that the credit row cannot
    // hold, so both are reset in the expected value.
    const veltra::Credit credit{.CodeCredit = "CR01",
                                .LibelleCredit = "Crédit PME",
                                .TauxInteret = 12.5,
                                .MontantMaximum = 5e6,
                                .DureePret = 24,
                                .mode_financement = veltra::ModeFinancementInfo{.CodeModeFinancement = "MF1"},
                                .credit_comptes = QList<veltra::CreditCompte>{{.id = 1}, {.id = 2}}};
    db->creditDao().upsertCredits({creditToRow(credit)});
    veltra::Credit storedCredit = credit;
    storedCredit.mode_financement.reset();
    storedCredit.credit_comptes.reset();
    EXPECT_EQ(creditFromRow(*db->creditDao().getCreditByCode("CR01")), storedCredit);
    db->creditDao().upsertCredits({creditToRow(veltra::Credit{.CodeCredit = "CR01"})});
    // The first write stored 5e6, so an absent maximum shows that the sparse record replaced the
    // whole row.
    EXPECT_EQ(db->creditDao().getCreditByCode("CR01")->montantMaximum, std::nullopt);
    // The credit listed two accounts, but upserting it must not write into their separate table.
    EXPECT_EQ(db->count(db->creditComptes()), 0);

    // TypeDemandeur, NomProjet and MontantGlobal are set here but left out of the expected record
    // below, because they are not stored.
    const veltra::DemandeCredit demande{.id = 9,
                                        .CodeCompte = "C-1",
                                        .TypeDemandeur = "PARTICULIER",
                                        .MontantDemande = 100000.0,
                                        .DureeMois = 12,
                                        .Statut = "en_attente",
                                        .Progression = 3,
                                        .DateDemande = "2025-03-01",
                                        .NomProjet = "Atelier",
                                        .MontantGlobal = 2e5};
    db->creditDao().upsertDemandes({demandeCreditToRow(demande)});
    // The expected record is spelled out instead of copied and reset, so it shows exactly which
    // fields survive.
    EXPECT_EQ(demandeCreditFromRow(*db->creditDao().getDemandeById(9)), (veltra::DemandeCredit{.id = 9,
                                                                                               .CodeCompte = "C-1",
                                                                                               .MontantDemande = 100000.0,
                                                                                               .DureeMois = 12,
                                                                                               .Statut = "en_attente",
                                                                                               .Progression = 3,
                                                                                               .DateDemande = "2025-03-01"}));
    // This row bypasses the mapper and has only an id. Reading it checks that NULL columns turn
    // into absent fields and not into zeros or empty texts.
    exec("INSERT INTO demandes_credit (id) VALUES (10)");
    EXPECT_EQ(demandeCreditFromRow(*db->creditDao().getDemandeById(10)), veltra::DemandeCredit{.id = 10});
}

}  // namespace
}  // namespace veltra::db::test
