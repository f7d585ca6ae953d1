/*
 * Checks the store's schema as SQLite itself reports it, for a new file, for files left by older
 * versions and for files that are damaged or cannot be used. AppDatabase opens its file only at
 * the first statement, so a test can first put a prepared file in place and then let any DAO call
 * create, upgrade or replace it. The store is then closed, and the result is read back through a
 * separate connection and compared with one expected description. Upgrades have to keep the rows
 * and end at the current version, and a failed one has to leave the file as it was.
 */
#include "store_fixture.h"

#include "database/daos/auth_dao.h"
#include "database/daos/client_dao.h"
#include "database/daos/credit_dao.h"
#include "database/daos/sync_dao.h"
#include "database/daos/virement_dao.h"

#include <QFile>

#include <map>

namespace veltra::db::test {
namespace {

// Each table as SQLite reports it: "Name TYPE [NOT NULL] [DEFAULT x] [PKn [AUTOINCREMENT]]".
const std::vector<std::pair<QString, QString>> kSchema = {
    {"clients",
     "CodeClient INTEGER NOT NULL PK1, Sexe TEXT, Civilite TEXT, Nom TEXT NOT NULL, Prenoms TEXT, DateNais TEXT, "
     "LieuNais TEXT, NomPere TEXT, NomMere TEXT, SituationMatri TEXT, NbEnfant INTEGER, CodePieceId TEXT, NumPieceId TEXT, "
     "CodePays TEXT, Profession TEXT, CodeVille TEXT, CodeCommune INTEGER, Quartier TEXT, Rue TEXT, NumPorte TEXT, "
     "Indicatif TEXT, Contact1 TEXT, Contact2 TEXT, DateSaisie TEXT, DateModif TEXT, Operateur TEXT, "
     "sync_status TEXT NOT NULL DEFAULT 'synced'"},
    {"comptes",
     "CodeCompte TEXT NOT NULL PK1, CodeProduit TEXT, TypeClient TEXT, DateOuverture TEXT, RetraitMax REAL, DepotMin REAL, "
     "MaxiDecouvert REAL, GsmCompte TEXT, DateFermeture TEXT, DateSaisie TEXT, DateModif TEXT, Operateur TEXT, "
     "sync_status TEXT NOT NULL DEFAULT 'synced'"},
    {"compte_operateurs",
     "CodeCompte TEXT NOT NULL PK1, CodeClient INTEGER PK2, CodeGroupe INTEGER, CodeEntreprise INTEGER, "
     "TypeOperateur TEXT, DateSaisie TEXT, Operateur TEXT"},
    {"compte_mouvements",
     "CodeMouvement INTEGER NOT NULL PK1, CodeBrouillard INTEGER, CodeCompte TEXT, DateSaisie TEXT, CodeTypeOperation TEXT, "
     "Reference TEXT, Debit REAL, Credit REAL, Solde REAL, NomOperateur TEXT, Guichet TEXT"},
    {"brouillards",
     "CodeBrouillard INTEGER NOT NULL PK1, Guichet TEXT, DateSaisie TEXT, CodeCompte TEXT, CodeTypeOperation TEXT, "
     "LibelleOperation TEXT, Debit REAL, Credit REAL, NomOperateur TEXT"},
    {"guichets",
     "IndexGuichet INTEGER NOT NULL PK1 AUTOINCREMENT, LoginOp TEXT, DateOuverture TEXT, SoldeOuverture REAL, "
     "DateFermeture TEXT, SoldeFermeture REAL, SoldePhysique REAL, MontantVerse REAL"},
    {"virements",
     "CodeVirement INTEGER NOT NULL PK1, DateSoumis TEXT, OperateurSoumis TEXT, CompteSoumis TEXT, CompteSrce TEXT, "
     "CompteDest TEXT, Montant REAL, Statut TEXT, DateStatut TEXT, OperateurStatut TEXT, "
     "sync_status TEXT NOT NULL DEFAULT 'synced'"},
    {"credits",
     "CodeCredit TEXT NOT NULL PK1, LibelleCredit TEXT, CodeModeFinancement TEXT, TauxInteret REAL, PeriodeInteret TEXT, "
     "MontantMaximum REAL, DureePret INTEGER, DiffereMaximum INTEGER, DateSaisie TEXT, DateModif TEXT, Operateur TEXT"},
    {"credit_comptes", "id INTEGER NOT NULL PK1 AUTOINCREMENT, CodeCredit TEXT, CodeProduit TEXT, SoldeMinimum REAL"},
    {"demandes_credit",
     "id INTEGER NOT NULL PK1, CodeCompte TEXT, MontantDemande REAL, DureeMois INTEGER, Motif TEXT, Statut TEXT, "
     "DateDemande TEXT, DateTraitement TEXT, ObservationsOp TEXT, Progression INTEGER"},
    {"chequiers",
     "CodeChequier INTEGER NOT NULL PK1, CodeCompte TEXT, NumDebut TEXT, NumFin TEXT, DateSaisie TEXT, Operateur TEXT"},
    {"cheques",
     "NumCheque TEXT NOT NULL PK1, CodeChequier INTEGER, CodeBrouillard INTEGER, Statut TEXT, Observation TEXT, "
     "DateSaisie TEXT, Operateur TEXT"},
    {"pays", "CodePays TEXT NOT NULL PK1, LibellePays TEXT, Nationalite TEXT"},
    {"villes", "CodeVille TEXT NOT NULL PK1, CodePays TEXT, LibelleVille TEXT"},
    {"communes", "CodeCommune INTEGER NOT NULL PK1, CodeVille TEXT, LibelleCommune TEXT"},
    {"type_piece_ids", "CodePieceId TEXT NOT NULL PK1, LibellePieceId TEXT, LongNumId TEXT"},
    {"type_operations", "CodeTypeOperation TEXT NOT NULL PK1, LibelleTypeOperation TEXT, LibelleAbrege TEXT"},
    {"lien_parentes", "CodeParente TEXT NOT NULL PK1, LienParente TEXT"},
    {"forme_juridiques", "CodeFormeJuridique TEXT NOT NULL PK1, LibelleFormeJuridique TEXT"},
    {"banques", "CodeBanque TEXT NOT NULL PK1, NomBanque TEXT"},
    {"mode_financements", "CodeModeFinancement TEXT NOT NULL PK1, LibelleModeFinancement TEXT"},
    {"produits",
     "CodeProduit TEXT NOT NULL PK1, NomProduit TEXT, Retraits TEXT, FreqRetraits TEXT, RetraitMax REAL, Depots TEXT, "
     "FreqDepots TEXT, DepotMin REAL, DureeProduit TEXT, EligibleCredit TEXT, Decouvert TEXT, TauxDecouvert REAL"},
    {"droits_frais", "Code TEXT NOT NULL PK1, Libelle TEXT"},
    {"sync_queue",
     "id INTEGER NOT NULL PK1 AUTOINCREMENT, table_name TEXT NOT NULL, operation TEXT NOT NULL, "
     "record_data TEXT NOT NULL, created_at TEXT NOT NULL, status TEXT NOT NULL DEFAULT 'pending', operation_key TEXT"},
    {"sync_metadata", "key TEXT NOT NULL PK1, value TEXT NOT NULL"},
    {"local_auth",
     "id INTEGER NOT NULL PK1 AUTOINCREMENT, login_op TEXT NOT NULL, token TEXT NOT NULL, "
     "operateur_json TEXT NOT NULL, abilities_json TEXT NOT NULL, saved_at TEXT NOT NULL"},
    {"pending_actions",
     "id INTEGER NOT NULL PK1 AUTOINCREMENT, action_type TEXT NOT NULL, demande_id INTEGER NOT NULL, "
     "payload TEXT NOT NULL DEFAULT '{}', created_at TEXT NOT NULL, status TEXT NOT NULL DEFAULT 'pending', "
     "error_message TEXT, retry_count INTEGER NOT NULL DEFAULT 0, operation_key TEXT"},
};

// The order of kSchema is kept, because the tests compare it with the order in which the tables
// were created.
QStringList names(const std::vector<std::pair<QString, QString>>& schema) {
    QStringList out;
    for (const auto& [name, columns] : schema) out << name;
    return out;
}

// Reads a file's schema through a connection of its own.
struct FileSchema {
    // Order counts when two lists are compared, so a table created at the wrong moment fails a
    // test even if its columns are right.
    QStringList tables;                  // in creation order
    std::map<QString, QString> columns;  // as in kSchema
    int version = 0;
};

// Going through Connection and not AppDatabase means that reading runs no upgrade and leaves the
// version as found. Callers close their store first.
FileSchema readSchema(const QString& file) {
    Connection c = Connection::open(file);
    FileSchema s;
    s.version = c.userVersion();
    // The rowid of sqlite_master follows the order of creation. The name filter drops SQLite's own
    // tables, such as sqlite_sequence, which appears once a table uses AUTOINCREMENT.
    Statement t = c.prepare(
        std::string_view("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid"));
    while (t.step()) {
        const QString name = t.text(0);
        const bool autoIncrement = t.text(1).contains(QLatin1String("AUTOINCREMENT"));
        s.tables << name;
        Statement info = c.prepare("PRAGMA table_info(\"" + name + "\")");
        QStringList cols;
        while (info.step()) {
            // The fields of table_info used here are 1 name, 2 type, 3 NOT NULL flag, 4 default
            // and 5 place in the primary key. The default comes as SQL text, quotes included,
            // hence DEFAULT 'synced' in kSchema.
            QString col = info.text(1) + u' ' + info.text(2);
            if (info.integer(3)) col += QLatin1String(" NOT NULL");
            if (!info.isNull(4)) col += QLatin1String(" DEFAULT ") + info.text(4);
            // The place counts from 1, and 0 means the column is outside the key. In
            // compte_operateurs, CodeCompte gives PK1 and CodeClient gives PK2.
            if (const qint64 pk = info.integer(5)) {
                col += QLatin1String(" PK") + QString::number(pk);
                if (autoIncrement) col += QLatin1String(" AUTOINCREMENT");
            }
            cols << col;
        }
        s.columns[name] = cols.join(QLatin1String(", "));
    }
    return s;
}

TEST_F(StoreTest, FirstOpenCreatesFolderFileAndTheWholeSchema) {
    // By default the file lives in the user's data folder under the company and the product.
    EXPECT_TRUE(PlatformServices().appSupportDir().endsWith("/Veltra Finance/Veltra Finance"));
    // None of these nested folders exists yet, so the first opening has to make the whole path.
    platform.setAppSupportDir(tmp.filePath("a/b/Veltra Finance/Veltra Finance"));
    // The store is rebuilt so that it takes up the new folder. Constructing it must not touch the
    // disk, as the two checks below show.
    reopen();
    EXPECT_FALSE(QFile::exists(dbFile()));
    EXPECT_FALSE(db->isOpen());

    EXPECT_EQ(db->clientDao().countClients(), 0);  // the first statement opens the file

    ASSERT_TRUE(QFile::exists(dbFile()));
    // Closed first, so that the second connection reads a finished file that nobody else holds.
    db->close();
    const FileSchema s = readSchema(dbFile());
    EXPECT_EQ(s.version, AppDatabase::schemaVersion);
    EXPECT_EQ(s.tables, names(kSchema));
    for (const auto& [name, columns] : kSchema) EXPECT_EQ(s.columns.at(name), columns) << name.toStdString();

    // The description's own list and names agree with the file.
    QStringList described;
    // A table added to the code but not to allTables, or listed in another place, shows up here
    // even when the file itself is right.
    for (const TableInfo* t : db->allTables()) described << t->name();
    EXPECT_EQ(described, names(kSchema));
}

TEST_F(StoreTest, TableDefinitionsWriteTheirDdl) {
    // SQLite accepts AUTOINCREMENT only beside the column's own PRIMARY KEY, so this key is
    // written inline. Other keys, single or composite, go into a clause at the end of the
    // statement.
    EXPECT_EQ(db->localAuth().createTableSql(),
              "CREATE TABLE IF NOT EXISTS \"local_auth\" (\"id\" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
              "\"login_op\" TEXT NOT NULL, \"token\" TEXT NOT NULL, \"operateur_json\" TEXT NOT NULL, "
              "\"abilities_json\" TEXT NOT NULL, \"saved_at\" TEXT NOT NULL);");
    EXPECT_EQ(db->syncMetadata().createTableSql(),
              "CREATE TABLE IF NOT EXISTS \"sync_metadata\" (\"key\" TEXT NOT NULL, \"value\" TEXT NOT NULL, "
              "PRIMARY KEY (\"key\"));");
    EXPECT_TRUE(db->compteOperateurs().createTableSql().endsWith(
        "\"Operateur\" TEXT NULL, PRIMARY KEY (\"CodeCompte\", \"CodeClient\"));"));
    // The added column is nullable, which lets SQLite add it to a table that already has rows;
    // those rows then read it as NULL.
    EXPECT_EQ(db->virements().addColumnSql("CompteSoumis"), "ALTER TABLE \"virements\" ADD COLUMN \"CompteSoumis\" TEXT NULL;");

    // Definitions are equal by kind and alias; the hash follows.
    Clients other;
    EXPECT_TRUE(db->clients() == other);
    // The casts compare the two definitions through their common base, since they are of different
    // types.
    EXPECT_FALSE(static_cast<const TableInfo&>(db->clients()) == static_cast<const TableInfo&>(db->comptes()));
    EXPECT_EQ(qHash(db->clients()), qHash(other));
}

TEST_F(StoreTest, SecondRunKeepsFileAndRows) {
    db->clientDao().insertClient(ClientsCompanion::insert("KONE"));
    // The comma operator runs close() before readSchema(), so the description is taken from the
    // closed file.
    const FileSchema before = (db->close(), readSchema(dbFile()));
    reopen();
    EXPECT_EQ(db->clientDao().countClients(), 1);
    db->close();
    const FileSchema after = readSchema(dbFile());
    EXPECT_EQ(after.tables, before.tables);
    EXPECT_EQ(after.columns, before.columns);
    EXPECT_EQ(after.version, AppDatabase::schemaVersion);
}

// An older file, as the earlier program versions left it.
void makeOldFile(AppDatabase& d, const QString& file, int version, bool brokenVirements = false, bool steppedBack = false) {
    // AppDatabase makes its folder when it opens, which has not happened yet, so the folder is
    // made here.
    QDir().mkpath(QFileInfo(file).absolutePath());
    Connection c = Connection::open(file);
    // The store passed in only lends its table definitions. Running a statement through it would
    // open the file and upgrade it before the old state is complete.
    const auto create = [&](const TableInfo& t) { c.execute(t.createTableSql().toStdString()); };
    create(d.clients());
    create(d.comptes());
    create(d.compteOperateurs());
    create(d.compteMouvements());
    create(d.brouillards());
    create(d.guichets());
    // Written out by hand because today's definition already has CompteSoumis, which files before
    // version 4 lack.
    c.execute(
        "CREATE TABLE IF NOT EXISTS \"virements\" (\"CodeVirement\" INTEGER NOT NULL, \"DateSoumis\" TEXT NULL, "
        "\"OperateurSoumis\" TEXT NULL, \"CompteSrce\" TEXT NULL, \"CompteDest\" TEXT NULL, \"Montant\" REAL NULL, "
        "\"Statut\" TEXT NULL, \"DateStatut\" TEXT NULL, \"OperateurStatut\" TEXT NULL, "
        "\"sync_status\" TEXT NOT NULL DEFAULT 'synced', PRIMARY KEY (\"CodeVirement\"));");
    // These come from today's definitions, so sync_queue already has its operation_key column and
    // the upgrade has to cope with finding it there. EntriesOfAnOlderFileGetAKeyEach covers files
    // without it.
    for (const TableInfo* t :
         {static_cast<const TableInfo*>(&d.paysTable()), static_cast<const TableInfo*>(&d.villeTable()),
          static_cast<const TableInfo*>(&d.communeTable()), static_cast<const TableInfo*>(&d.typePieceIds()),
          static_cast<const TableInfo*>(&d.typeOperations()), static_cast<const TableInfo*>(&d.lienParentes()),
          static_cast<const TableInfo*>(&d.formeJuridiques()), static_cast<const TableInfo*>(&d.banques()),
          static_cast<const TableInfo*>(&d.modeFinancements()), static_cast<const TableInfo*>(&d.produits()),
          static_cast<const TableInfo*>(&d.droitsFraisTable()), static_cast<const TableInfo*>(&d.syncQueue()),
          static_cast<const TableInfo*>(&d.syncMetadata()), static_cast<const TableInfo*>(&d.localAuth())})
        create(*t);
    // The version blocks add up: a file at version 5 gets the tables of 2 and 3, the column of 4
    // and the cheque tables of 5.
    if (version >= 2) {
        create(d.credits());
        create(d.creditComptes());
        // Written by hand as well: Progression is left out, so that the upgrade has to add it.
        c.execute(
            "CREATE TABLE IF NOT EXISTS \"demandes_credit\" (\"id\" INTEGER NOT NULL, \"CodeCompte\" TEXT NULL, "
            "\"MontantDemande\" REAL NULL, \"DureeMois\" INTEGER NULL, \"Motif\" TEXT NULL, \"Statut\" TEXT NULL, "
            "\"DateDemande\" TEXT NULL, \"DateTraitement\" TEXT NULL, \"ObservationsOp\" TEXT NULL, PRIMARY KEY (\"id\"));");
        c.execute("INSERT INTO demandes_credit (id, Statut) VALUES (15, 'en_attente')");
    }
    if (version >= 3) create(d.pendingActions());
    // ALTER TABLE puts the column last, as a real upgrade does. With brokenVirements it is added
    // while the version stays low, so the upgrade's own ALTER meets a duplicate.
    if (version >= 4 || brokenVirements) c.execute("ALTER TABLE \"virements\" ADD COLUMN \"CompteSoumis\" TEXT NULL;");
    if (version >= 5) {
        create(d.chequiers());
        create(d.cheques());
    }
    // Set back to 6 by an older program after a newer one had upgraded the file.
    if (version == 6 && steppedBack) c.execute("ALTER TABLE \"demandes_credit\" ADD COLUMN \"Progression\" INTEGER NULL;");
    // One row in each of three tables shows whether the upgrade keeps data. The accents and the
    // curly apostrophe in the country name also check that UTF-8 text survives.
    c.execute("INSERT INTO clients (CodeClient, Nom) VALUES (7, 'TRAORE')");
    c.execute("INSERT INTO virements (CodeVirement, CompteSrce, Montant) VALUES (3, 'C-1', 2500.5)");
    c.execute("INSERT INTO pays (CodePays, LibellePays) VALUES ('CI', 'Côte d’Ivoire')");
    // The stored version decides which steps the next opening runs, so it has to match the tables
    // made above.
    c.setUserVersion(version);
}

TEST_F(StoreTest, UpgradesOlderFilesStepByStep) {
    const QStringList v1 = {"clients",       "comptes",          "compte_operateurs", "compte_mouvements",
                            "brouillards",   "guichets",         "virements",         "pays",
                            "villes",        "communes",         "type_piece_ids",    "type_operations",
                            "lien_parentes", "forme_juridiques", "banques",           "mode_financements",
                            "produits",      "droits_frais",     "sync_queue",        "sync_metadata",
                            "local_auth"};
    // After an upgrade the tables stand in the order in which the steps created them, so the
    // credit tables come after the version 1 tables and not beside virements as in a new file.
    const QStringList credit = {"credits", "credit_comptes", "demandes_credit"};
    const QStringList cheques = {"chequiers", "cheques"};
    struct Case {
        int from;
        QStringList tables;  // creation order after the upgrade
        bool steppedBack = false;
    };
    const QStringList all = v1 + credit + QStringList{"pending_actions"} + cheques;
    // Starting from 1 runs the whole chain, and later starts run only its end. The last case has a
    // file marked 6 that already holds Progression, so that column must not be added twice.
    const Case cases[] = {{1, all}, {3, all}, {4, all}, {5, all}, {6, all}, {6, all, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << (c.steppedBack ? " stepped back" : ""));
        // The store is released before its file is removed, because an open connection would go on
        // using the deleted file. The new store stays unopened until makeOldFile has finished.
        db.reset();
        QFile::remove(dbFile());
        db = std::make_unique<AppDatabase>(platform);
        makeOldFile(*db, dbFile(), c.from, false, c.steppedBack);

        // Rows written before the upgrade are still there, read through the new schema.
        const auto client = db->clientDao().getClientById(7);
        // The DAO call just above was the first statement on this store, so the upgrade has
        // already run at this point.
        ASSERT_TRUE(client);
        EXPECT_EQ(client->nom, "TRAORE");
        const auto virements = db->virementDao().getAllVirements(0);
        ASSERT_EQ(virements.size(), 1);
        EXPECT_EQ(virements[0].compteSrce, text("C-1"));
        EXPECT_EQ(virements[0].montant, 2500.5);
        // Rows older than the column read as nullopt, not as an empty text.
        EXPECT_EQ(virements[0].compteSoumis, std::nullopt);
        EXPECT_EQ(scalar("SELECT LibellePays FROM pays"), SqlValue("Côte d’Ivoire"));
        // The row with id 15 is written only from version 2 on, the first version with this table.
        if (c.from >= 2) {
            const auto demande = db->creditDao().getDemandeById(15);
            ASSERT_TRUE(demande);
            EXPECT_EQ(demande->statut, text("en_attente"));
            EXPECT_EQ(demande->progression, std::nullopt);
        }
        db->close();

        const FileSchema s = readSchema(dbFile());
        EXPECT_EQ(s.version, AppDatabase::schemaVersion);
        EXPECT_EQ(s.tables, c.tables);
        for (const auto& [name, columns] : kSchema) {
            // A new file has CompteSoumis as the fourth column, but ALTER TABLE can only append,
            // so an upgraded file differs from kSchema here. Progression and operation_key are
            // last in their tables anyway and need no exception.
            if (name == "virements") continue;
            EXPECT_EQ(s.columns.at(name), columns) << name.toStdString();
        }
        // The added column stands last.
        EXPECT_TRUE(s.columns.at("virements").endsWith("sync_status TEXT NOT NULL DEFAULT 'synced', CompteSoumis TEXT"))
            << s.columns.at("virements").toStdString();
    }
}

TEST_F(StoreTest, NewerVersionRunsNoStepAndIsSetToTheCurrentOne) {
    {
        QDir().mkpath(supportDir());
        Connection c = Connection::open(dbFile());
        // A single table is enough for the count below to work, and it makes any creation step
        // that runs by mistake visible as an extra table.
        c.execute(db->clients().createTableSql().toStdString());
        c.setUserVersion(AppDatabase::schemaVersion + 1);
    }
    EXPECT_EQ(db->clientDao().countClients(), 0);
    db->close();
    const FileSchema s = readSchema(dbFile());
    EXPECT_EQ(s.tables, QStringList{"clients"});
    // The version is lowered although the file may hold newer columns. This is how a file can come
    // to be marked 6 with Progression already in it, the stepped-back case of the upgrade test.
    EXPECT_EQ(s.version, AppDatabase::schemaVersion);
}

TEST_F(StoreTest, FailedUpgradeLeavesTheFileAtItsOldVersion) {
    // The column that step 3 adds is already there: the upgrade fails after steps 1 and 2 ran.
    makeOldFile(*db, dbFile(), 1, /*brokenVirements=*/true);
    // The second attempt has to fail in the same way as the first, which shows that nothing half
    // done was left for it to trip over or to build on.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            db->clientDao().countClients();
            FAIL() << "the upgrade should fail";
        } catch (const DatabaseError& e) {
            // Checking the message makes sure the upgrade stopped at the column prepared for it
            // and not at some earlier error.
            EXPECT_NE(std::string(e.what()).find("duplicate column name"), std::string::npos) << e.what();
        }
        // A failed opening must not leave a connection behind, or the next call would work on a
        // file that was not upgraded.
        EXPECT_FALSE(db->isOpen());
    }
    const FileSchema s = readSchema(dbFile());
    // The tables of the first two steps are gone again and the version is still 1, so the steps
    // and the version change are undone as one unit.
    EXPECT_EQ(s.version, 1);
    EXPECT_FALSE(s.tables.contains("credits"));
    EXPECT_FALSE(s.tables.contains("pending_actions"));
}

TEST_F(StoreTest, UnusableFileOrFolderFailsClearly) {
    // A file that is not a database is set aside untouched and a new store takes its place.
    QDir().mkpath(supportDir());
    const QByteArray foreign = "Ceci n'est pas une base de données.\n";
    {
        // The braces close the file, so its bytes are on disk before the store looks at it.
        QFile f(dbFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(foreign);
    }
    // The caller sees no error: the same call that finds the foreign file also replaces it and
    // answers from the new, empty store.
    EXPECT_EQ(db->clientDao().countClients(), 0);
    EXPECT_FALSE(db->authDao().getSavedAuth());
    ASSERT_TRUE(db->recovery());
    {
        // The bytes are compared, not just the file's presence, because the kept copy may be the
        // user's only one.
        QFile f(db->recovery()->keptAs);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), foreign);
    }

    // A folder that cannot be made (a file stands in its path).
    platform.setAppSupportDir(QDir(supportDir()).filePath(QLatin1String(AppDatabase::fileName) + "/sub"));
    reopen();
    try {
        db->syncDao().countPending();
        FAIL() << "the folder cannot exist";
    } catch (const DatabaseError& e) {
        // The error has to mention the folder, so that the cause can be told from a fault in the
        // database file.
        EXPECT_NE(std::string(e.what()).find("folder"), std::string::npos) << e.what();
    }
}

TEST_F(StoreTest, DamagedFileIsReplacedWithoutACrash) {
    QList<ClientsCompanion> rows;
    for (int code = 1; code <= 200; ++code) {
        ClientsCompanion c = ClientsCompanion::insert(QStringLiteral("NOM%1").arg(code));
        // Fixed codes let the same list be written again after the damage and be counted as
        // exactly 200 rows.
        c.codeClient = code;
        rows << c;
    }
    db->clientDao().upsertClients(rows);
    db->close();
    {
        // The schema page and the first table pages overwritten, the header kept.
        QFile f(dbFile());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // An SQLite file starts with a 100-byte header. Keeping it means the file still looks like
        // a database, so the damage is met only when the schema behind it is read.
        f.seek(100);
        // 3 * 4096 = 12288 bytes from offset 100 reach offset 12388. With pages of 4096 bytes,
        // that covers the rest of page 1, all of pages 2 and 3 and the start of page 4.
        f.write(QByteArray(3 * 4096, '\xA5'));
    }
    // The damage shows at the first statement: the file is set aside and a new store opened.
    EXPECT_EQ(db->clientDao().countClients(), 0);
    // The count of 0 above shows that no old customer was carried over; this write shows that the
    // new store takes data and is not merely readable.
    EXPECT_NO_THROW(db->clientDao().upsertClients(rows));
    EXPECT_EQ(db->clientDao().countClients(), 200);
    ASSERT_TRUE(db->recovery());
    EXPECT_TRUE(QFile::exists(db->recovery()->keptAs));
}

TEST_F(StoreTest, ReferenceTablesFollowTheCommonRules) {
    exec("INSERT INTO communes (CodeCommune, LibelleCommune) VALUES (4, 'Cocody')");
    EXPECT_THROW(exec("INSERT INTO communes (CodeCommune) VALUES (4)"), DatabaseError);  // key taken
    exec("INSERT INTO produits (CodeProduit) VALUES ('EP01')");
    // An empty condition list selects every row. readRow reads the current row, so step() has to
    // succeed first.
    Statement st = db->connection().prepare(db->produits().selectSql({}));
    ASSERT_TRUE(st.step());
    const Produit p = db->produits().readRow(st);
    // Columns left out of the INSERT are NULL and become nullopt, so the record equals one with
    // only its key set. Its text form then prints them as null.
    EXPECT_EQ(p, Produit{.codeProduit = "EP01"});
    EXPECT_EQ(p.toString(),
              "Produit(codeProduit: EP01, nomProduit: null, retraits: null, freqRetraits: null, retraitMax: null, "
              "depots: null, freqDepots: null, depotMin: null, dureeProduit: null, eligibleCredit: null, "
              "decouvert: null, tauxDecouvert: null)");
}

}  // namespace
}  // namespace veltra::db::test
