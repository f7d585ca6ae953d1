// A damaged file set aside and replaced, the queue carried over with its keys; the file and its
// folder private; queued entries of an older file given keys.
#include "database/daos/auth_dao.h"
#include "database/daos/client_dao.h"
#include "database/daos/pending_action_dao.h"
#include "database/daos/sync_dao.h"
#include "database/sqlite/connection.h"
#include "database/tables/pending_action_table.h"
#include "store_fixture.h"
#include "ui/veltra_app.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <set>

namespace veltra::db::test {
namespace {

// Each permission bit that is not the owner's. A file or folder is private when masking with this
// leaves nothing.
constexpr QFile::Permissions othersBits =
    QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The keys as they were before the damage, in queue order, for comparison with what the rebuilt
// store returns.
struct Queued {
    std::vector<QString> pushKeys;
    QString decisionKey;
};

// Three entries to push and a decision, then enough customers that the file runs well past the
// queue's pages.
Queued fill(AppDatabase& db) {
    Queued q;
    for (const char* name : {"A", "B", "C"})
        db.syncDao().enqueue("t_client", "create", QStringLiteral(R"({"Nom":"%1"})").arg(name));
    // enqueue takes no key from its caller, so the keys given to the entries are read back here. A
    // missing one would become an empty text.
    for (const auto& e : db.syncDao().getPendingOperations()) q.pushKeys.push_back(e.operationKey.value_or(QString()));
    auto decision = PendingActionsCompanion::insert("approve", 9, "2025-03-07T18:00:00.000");
    q.decisionKey = QStringLiteral("decision-key");
    // Unlike the entries above, the decision gets its key from the test, so its value is known in
    // advance.
    decision.operationKey = q.decisionKey;
    db.pendingActionDao().enqueue(decision);
    QList<ClientsCompanion> rows;
    for (int code = 1; code <= 3000; ++code) {
        ClientsCompanion c = ClientsCompanion::insert(QStringLiteral("NOM CLIENT NUMERO %1").arg(code));
        c.codeClient = code;
        rows << c;
    }
    db.clientDao().upsertClients(rows);
    return q;
}

}  // namespace

TEST_F(StoreTest, DamagedFileIsKeptAsideAndTheStoreRebuilt) {
    struct Case {
        const char* name;
        bool truncate;  // else the whole file garbage
    };
    for (const Case c : {Case{"truncated", true}, Case{"garbage", false}}) {
        SCOPED_TRACE(c.name);
        // The clock is fixed, so both cases produce the same name for the kept file. Emptying the
        // folder keeps the first case's copy out of the second.
        QDir(supportDir()).removeRecursively();
        reopen();
        const Queued queued = fill(*db);
        db->authDao().saveAuth("caisse1", "token", "{}", "[]");
        db->close();
        {
            QFile f(dbFile());
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            if (c.truncate) {
                // Guards the premise of this case: the file must be large enough for the queue,
                // written first, to lie well before the cut.
                ASSERT_GT(f.size(), 200 * 1024);
                // Keeps the first six tenths, so 300 KiB would become 180 KiB. The header
                // survives, but pages it counts on are missing.
                f.resize(f.size() * 6 / 10);
            } else {
                QByteArray noise(64 * 1024, Qt::Uninitialized);
                // The fixed seed gives the same noise on each run. fillRange counts 32-bit words,
                // so 65536 bytes are 16384 words.
                QRandomGenerator(3).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
                f.resize(0);
                f.write(noise);
            }
        }
        // Read before the store opens again, because the next statement moves this file away.
        const QByteArray damaged = contents(dbFile());
        reopen();

        // Usable again: reads and writes, a sign-in's save included.
        EXPECT_NO_THROW(db->clientDao().countClients());
        // The session is not carried over, even when the queue is, so the user has to sign in
        // again.
        EXPECT_FALSE(db->authDao().getSavedAuth());
        db->authDao().saveAuth("caisse1", "token2", "{}", "[]");
        EXPECT_TRUE(db->authDao().getSavedAuth());

        ASSERT_TRUE(db->recovery());
        const QString kept = db->recovery()->keptAs;
        // The suffix is the fixture's clock, 2025-03-07 18:30:05.
        EXPECT_EQ(QFileInfo(kept).fileName(), "veltrafinance.db.damaged-20250307-183005");
        EXPECT_EQ(contents(kept), damaged);  // set aside as it was, never deleted
        // The rebuilt file is a new one, so its permissions have to be restricted again.
        EXPECT_EQ(QFile::permissions(dbFile()) & othersBits, QFile::Permissions());

        const QString told = storeRecoveryMessage(*db->recovery());
        if (c.truncate) {
            // The queue's pages lie before the cut: every entry carried over, under its own key.
            EXPECT_EQ(db->recovery()->lost, 0);
            std::vector<QString> keys;
            for (const auto& e : db->syncDao().getPendingOperations()) keys.push_back(e.operationKey.value_or(QString()));
            EXPECT_EQ(keys, queued.pushKeys);
            const auto decisions = db->pendingActionDao().getPending();
            ASSERT_EQ(decisions.size(), 1);
            EXPECT_EQ(decisions[0].operationKey, queued.decisionKey);
            EXPECT_TRUE(told.contains(QStringLiteral("Opérations en attente non récupérées : 0.")));
        } else {
            // Here lost holds no value, which means unknown. That differs from the 0 above, which
            // means counted and none missing, and the message words the two differently.
            EXPECT_FALSE(db->recovery()->lost);
            EXPECT_EQ(db->syncDao().countPending(), 0);
            EXPECT_TRUE(told.contains(QStringLiteral("Le nombre d’opérations en attente non récupérées est inconnu.")));
        }
        EXPECT_TRUE(told.startsWith(QStringLiteral("La copie locale des données était endommagée")));

        reopen();  // the rebuilt file opens as any other
        EXPECT_NO_THROW(db->clientDao().countClients());
        // The recovery report belongs to the opening that replaced the file, so the user is not
        // told again at the next start.
        EXPECT_FALSE(db->recovery());
    }
}

TEST_F(StoreTest, FileIsPrivateAndItsFolderToo) {
    // Any statement would do; it is here only to make the store create its file and folder.
    db->syncDao().countPending();
    EXPECT_EQ(QFile::permissions(dbFile()) & othersBits, QFile::Permissions());
    EXPECT_TRUE(QFile::permissions(dbFile()) & QFile::ReadOwner);
    EXPECT_EQ(QFile::permissions(supportDir()) & othersBits, QFile::Permissions());

    // A file and folder left open to others by an older version are closed at the next start.
    db->close();
    // Done while the store is closed, so the tightening checked below can only come from the next
    // opening.
    QFile::setPermissions(dbFile(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::setPermissions(supportDir(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
    reopen();
    db->syncDao().countPending();
    EXPECT_EQ(QFile::permissions(dbFile()) & othersBits, QFile::Permissions());
    EXPECT_EQ(QFile::permissions(supportDir()) & othersBits, QFile::Permissions());
}

TEST_F(StoreTest, EntriesOfAnOlderFileGetAKeyEach) {
    db->syncDao().countPending();
    // The store was just created with today's schema. Dropping both columns and setting the
    // version to 5 below gives a file whose queued entries have no keys.
    exec("ALTER TABLE sync_queue DROP COLUMN operation_key");
    exec("ALTER TABLE pending_actions DROP COLUMN operation_key");
    // status is not given, so the default 'pending' applies and the DAOs list these entries as
    // waiting.
    exec(
        "INSERT INTO sync_queue (table_name, operation, record_data, created_at) VALUES "
        "('t_client', 'create', '{}', 'x'), ('t_client', 'update', '{}', 'y')");
    exec("INSERT INTO pending_actions (action_type, demande_id, created_at) VALUES ('approve', 4, 'x')");
    exec("PRAGMA user_version = 5");
    reopen();
    // This query is the first statement after the reopening, so the upgrade runs before the
    // version is read.
    EXPECT_EQ(scalar("PRAGMA user_version"), SqlValue(qint64(AppDatabase::schemaVersion)));
    std::set<QString> keys;
    for (const auto& e : db->syncDao().getPendingOperations()) keys.insert(e.operationKey.value_or(QString()));
    for (const auto& a : db->pendingActionDao().getPending()) keys.insert(a.operationKey.value_or(QString()));
    // Two entries and one decision must give three different keys, even across the two tables.
    // Equal keys would merge in the set, and a missing key would appear as the empty text ruled
    // out next.
    EXPECT_EQ(keys.size(), 3u);
    EXPECT_FALSE(keys.contains(QString()));
}

}  // namespace veltra::db::test
