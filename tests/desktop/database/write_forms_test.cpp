#include "store_fixture.h"

#include "database/daos/client_dao.h"

#include <QFile>

namespace veltra::db::test {
namespace {

ClientsCompanion fullClient(qint64 code, const char* nom) {
    ClientsCompanion c = ClientsCompanion::insert(nom);
    c.codeClient = code;
    c.prenoms = text("Awa");
    c.nbEnfant = std::optional<qint64>(3);
    c.syncStatus = QStringLiteral("pending");
    return c;
}

TEST_F(StoreTest, UpsertKeepsColumnsNotGivenWhileInsertOrReplaceResetsThem) {
    db->insertOrReplace(db->clients(), fullClient(1, "KONE"));
    ClientsCompanion partial;
    partial.codeClient = 1;
    partial.nom = QStringLiteral("KONE-DIALLO");

    db->upsert(db->clients(), partial);
    auto row = db->clientDao().getClientById(1);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->nom, "KONE-DIALLO");
    EXPECT_EQ(row->prenoms, text("Awa"));
    EXPECT_EQ(row->nbEnfant, 3);
    EXPECT_EQ(row->syncStatus, "pending");

    db->insertOrReplace(db->clients(), partial);
    row = db->clientDao().getClientById(1);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->nom, "KONE-DIALLO");
    EXPECT_EQ(row->prenoms, std::nullopt);
    EXPECT_EQ(row->nbEnfant, std::nullopt);
    EXPECT_EQ(row->syncStatus, "synced");  // the column default
    EXPECT_EQ(db->clientDao().countClients(), 1);

    // A plain insert refuses the taken key.
    try {
        db->insert(db->clients(), partial);
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("UNIQUE constraint failed: clients.CodeClient"), std::string::npos) << e.what();
    }
}

TEST_F(StoreTest, MissingRequiredColumnsAreRefusedBeforeAnySql) {
    auto refusal = [](auto&& write) -> std::string {
        try {
            write();
        } catch (const InvalidDataError& e) {
            return e.what();
        }
        return "accepted";
    };
    // Nothing has run yet: a refusal must not even open the file.
    EXPECT_EQ(refusal([&] { db->clientDao().insertClient(ClientsCompanion{.codeClient = 5}); }),
              "Invalid data for table clients: nom: This value was required, but isn't present");
    EXPECT_EQ(refusal([&] { db->insert(db->localAuth(), LocalAuthCompanion{}); }),
              "Invalid data for table local_auth: loginOp: This value was required, but isn't present; "
              "token: This value was required, but isn't present; "
              "operateurJson: This value was required, but isn't present; "
              "abilitiesJson: This value was required, but isn't present; "
              "savedAt: This value was required, but isn't present");
    EXPECT_EQ(refusal([&] { db->upsert(db->cheques(), ChequesCompanion{.codeChequier = std::optional<qint64>(1)}); }),
              "Invalid data for table cheques: numCheque: This value was required, but isn't present");
    EXPECT_EQ(refusal([&] { db->batchUpsert(db->comptes(), QList<ComptesCompanion>{ComptesCompanion{}}); }),
              "Invalid data for table comptes: codeCompte: This value was required, but isn't present");
    EXPECT_EQ(refusal([&] { db->insert(db->syncQueue(), SyncQueueCompanion{.tableName_ = QStringLiteral("t_client")}); }),
              "Invalid data for table sync_queue: operation: This value was required, but isn't present; "
              "recordData: This value was required, but isn't present; "
              "createdAt: This value was required, but isn't present");
    EXPECT_FALSE(QFile::exists(dbFile()));

    // Single integer keys, auto-numbered keys and defaulted columns are not required.
    EXPECT_EQ(refusal([&] { db->insert(db->compteMouvements(), CompteMouvementsCompanion{}); }), "accepted");
    EXPECT_EQ(refusal([&] { db->insert(db->guichets(), GuichetsCompanion{}); }), "accepted");
    EXPECT_EQ(refusal([&] { db->insert(db->pendingActions(), PendingActionsCompanion::insert("approve", 9, "t")); }), "accepted");
    EXPECT_EQ(scalar("SELECT CodeMouvement FROM compte_mouvements"), SqlValue(1));

    // With rows stored, a refused write changes nothing.
    db->clientDao().insertClient(fullClient(1, "KONE"));
    EXPECT_THROW(db->clientDao().upsertClients({fullClient(2, "A"), ClientsCompanion{.codeClient = 3}}), InvalidDataError);
    EXPECT_EQ(db->clientDao().countClients(), 1);
}

TEST_F(StoreTest, FailedBatchWritesNothing) {
    db->clientDao().insertClient(fullClient(1, "KONE"));
    const auto before = db->clientDao().getAllClients(0);

    struct Case {
        const char* name;
        const char* error;
        std::function<void()> prepare;
        QList<ClientsCompanion> batch;
    };
    const QList<ClientsCompanion> good = {fullClient(1, "CHANGED"), fullClient(2, "B")};
    const std::vector<Case> cases = {
        {"third row refused by the check", "nom: This value was required", [] {},
         good + QList<ClientsCompanion>{ClientsCompanion{.codeClient = 3}}},
        {"third statement fails in SQLite", "boom",
         [&] {
             exec(
                 "CREATE TRIGGER boom BEFORE INSERT ON clients WHEN NEW.Nom = 'BOOM' "
                 "BEGIN SELECT RAISE(ABORT, 'boom'); END");
         },
         good + QList<ClientsCompanion>{fullClient(3, "BOOM")}},
        {"disk full on the third row", "database or disk is full",
         [&] {
             exec("DROP TRIGGER IF EXISTS boom");
             const qint64 pages = scalar("PRAGMA page_count").toInteger();
             db->connection().execute("PRAGMA max_page_count = " + std::to_string(pages));
         },
         good + QList<ClientsCompanion>{[] {
             ClientsCompanion big = fullClient(3, "BIG");
             big.rue = std::optional<QString>(QString(20000, u'x'));
             return big;
         }()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        try {
            db->clientDao().upsertClients(c.batch);
            ADD_FAILURE() << "the batch should fail";
        } catch (const DatabaseError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
        EXPECT_EQ(db->clientDao().getAllClients(0), before);
        EXPECT_FALSE(db->connection().inTransaction());
    }
    // The connection still works after the failures.
    db->connection().execute("PRAGMA max_page_count = 1073741823");
    db->clientDao().upsertClients(good);
    EXPECT_EQ(db->clientDao().countClients(), 2);
    EXPECT_EQ(db->clientDao().getClientById(1)->nom, "CHANGED");
}

TEST_F(StoreTest, RecordsHaveValueSemanticsAndTextForms) {
    const Client a{.codeClient = 12, .nom = "KONE", .prenoms = "Awa", .nbEnfant = 2, .syncStatus = "synced"};
    Client b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    b.prenoms.reset();
    EXPECT_NE(a, b);
    EXPECT_NE(qHash(a), qHash(b));

    const Guichet g{.indexGuichet = 7, .loginOp = "awa", .soldeOuverture = 5000.0, .montantVerse = 12.5};
    EXPECT_EQ(g.toString(),
              "Guichet(indexGuichet: 7, loginOp: awa, dateOuverture: null, soldeOuverture: 5000.0, dateFermeture: null, "
              "soldeFermeture: null, soldePhysique: null, montantVerse: 12.5)");
    EXPECT_EQ(g.toColumns()[0], (ColumnValue{"IndexGuichet", SqlValue(7)}));
    EXPECT_EQ(g.toColumns()[2], (ColumnValue{"DateOuverture", SqlValue()}));
    EXPECT_EQ(g.toColumns().size(), 8u);

    SyncMetadataCompanion m;
    m.key_ = QStringLiteral("last_sync_time");
    EXPECT_EQ(m.toString(), "SyncMetadataCompanion(key_: Value(last_sync_time), value_: Value.absent())");
    EXPECT_EQ(m.toColumns(), (ColumnMap{{"key", SqlValue("last_sync_time")}}));
    GuichetsCompanion closing;
    closing.dateFermeture = std::nullopt;  // present, as NULL
    EXPECT_EQ(closing.toColumns(), (ColumnMap{{"DateFermeture", SqlValue()}}));
    EXPECT_TRUE(closing.toString().contains("dateFermeture: Value(null)"));

    // The saved token is never part of a text form.
    const LocalAuthData auth{.id = 1,
                             .loginOp = "awa",
                             .token = "SECRET-TOKEN",
                             .operateurJson = "{}",
                             .abilitiesJson = "[]",
                             .savedAt = "2025-03-07T18:30:05.123"};
    EXPECT_EQ(auth.toString(),
              "LocalAuthData(id: 1, loginOp: awa, operateurJson: {}, abilitiesJson: [], savedAt: 2025-03-07T18:30:05.123)");
    EXPECT_FALSE(LocalAuthCompanion::insert("awa", "SECRET-TOKEN", "{}", "[]", "t").toString().contains("SECRET"));
}

TEST_F(StoreTest, ReadingRowsChecksRequiredColumnsAndTakesAPrefix) {
    Statement st = db->connection().prepare(std::string_view(
        "SELECT 'N-1' AS \"c.NumCheque\", 4 AS \"c.CodeChequier\", NULL AS \"c.Statut\", NULL AS \"NumCheque\""));
    ASSERT_TRUE(st.step());
    EXPECT_EQ(db->cheques().readRow(st, QStringLiteral("c")), (ChequeRow{.numCheque = "N-1", .codeChequier = 4}));
    try {
        db->cheques().readRow(st);
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_STREQ(e.what(), "Missing value for the NOT NULL column cheques.NumCheque");
    }
}

}  // namespace
}  // namespace veltra::db::test
