// The synchronisation queue and metadata, and the pending credit decisions.
#include "store_fixture.h"

#include "database/daos/pending_action_dao.h"
#include "database/daos/sync_dao.h"

namespace veltra::db::test {
namespace {

// The auto parameter makes this a template, so it serves both the sync queue rows and the pending
// action rows; all it needs is an id in each row. The order is kept, since the tests check it.
QList<qint64> ids(const auto& rows) {
    QList<qint64> out;
    for (const auto& r : rows) out << r.id;
    return out;
}

TEST_F(StoreTest, SyncQueueEntriesMoveFromPendingToSyncedOrFailed) {
    SyncDao& dao = db->syncDao();
    EXPECT_TRUE(dao.getPendingOperations().isEmpty());
    EXPECT_EQ(dao.countPending(), 0);

    // enqueue returns the id of the new row, which the later calls use to mark that entry.
    const qint64 a = dao.enqueue("t_client", "create", R"({"Nom":"KONE"})");
    const qint64 b = dao.enqueue("t_client", "delete", "not json");  // stored as given
    const qint64 c = dao.enqueue("t_virement", "create", "{}");
    const auto pending = dao.getPendingOperations();
    EXPECT_EQ(ids(pending), (QList<qint64>{a, b, c}));
    // The operation key is generated, so it cannot be written as a literal. It is copied from the
    // row itself to let the other fields be compared, and then checked separately below.
    EXPECT_EQ(pending[0], (SyncQueueData{.id = a,
                                         .tableName_ = "t_client",
                                         .operation = "create",
                                         .recordData = R"({"Nom":"KONE"})",
                                         .createdAt = "2025-03-07T18:30:05.123",
                                         .status = "pending",
                                         .operationKey = pending[0].operationKey}));
    // value_or covers a NULL key too, so both a missing and an empty key fail here.
    EXPECT_FALSE(pending[0].operationKey.value_or(QString()).isEmpty());
    // Two entries for the same table must still get different keys.
    EXPECT_NE(pending[0].operationKey, pending[1].operationKey);
    EXPECT_EQ(pending[1].recordData, "not json");

    // The mark calls return the number of rows changed, so an unknown id gives 0 and no error.
    EXPECT_EQ(dao.markSynced(a), 1);
    EXPECT_EQ(dao.markFailed(b), 1);
    EXPECT_EQ(dao.markSynced(999), 0);
    // A failed entry leaves the pending list just as a synced one does, so only c remains.
    EXPECT_EQ(ids(dao.getPendingOperations()), (QList<qint64>{c}));
    EXPECT_EQ(dao.countPending(), 1);

    // Removes a alone; b, which failed, and c, still pending, make up the two rows left.
    EXPECT_EQ(dao.clearSynced(), 1);
    EXPECT_EQ(db->count(db->syncQueue()), 2);  // the failed entry stays

    // Numbers are never reused, even after deletions.
    dao.markSynced(c);
    // Only b is left after this. Numbering from the highest remaining id could hand out c again,
    // which the next check rules out.
    dao.clearSynced();
    EXPECT_GT(dao.enqueue("t_compte", "create", "{}"), c);
}

TEST_F(StoreTest, LastSyncTimeIsOneMetadataRow) {
    SyncDao& dao = db->syncDao();
    EXPECT_EQ(dao.getLastSyncTime(), std::nullopt);
    EXPECT_EQ(dao.getMetadata(), std::nullopt);
    // The second call must overwrite the first, leaving a single row and the later time.
    dao.setLastSyncTime("2025-03-07 10:00:00");
    dao.setLastSyncTime("2025-03-08 11:00:00");
    EXPECT_EQ(dao.getLastSyncTime(), text("2025-03-08 11:00:00"));
    // Without a key, getMetadata reads the same entry as getLastSyncTime.
    EXPECT_EQ(dao.getMetadata(), text("2025-03-08 11:00:00"));
    EXPECT_EQ(db->count(db->syncMetadata()), 1);
    // Another key gets its own entry, and a key that was never written reads back as absent.
    dao.setMetadata("other", "x");
    EXPECT_EQ(dao.getMetadata("other"), text("x"));
    EXPECT_EQ(dao.getMetadata("absent"), std::nullopt);
}

TEST_F(StoreTest, PendingActionsLifeCycle) {
    PendingActionDao& dao = db->pendingActionDao();
    // Created out of order: the replay order is that of created_at.
    const qint64 late = dao.enqueue(PendingActionsCompanion::insert("approve", 11, "2025-03-14T09:05:07.250431"));
    // This time is the beginning of the one above, without its last three digits. Compared as
    // text, the shorter one sorts first, so this action is replayed before the one inserted
    // earlier.
    PendingActionsCompanion withPayload = PendingActionsCompanion::insert("refuser", 12, "2025-03-14T09:05:07.250");
    withPayload.payload = QStringLiteral(R"({"observations":"incomplet"})");
    const qint64 early = dao.enqueue(withPayload);
    const qint64 third = dao.enqueue(PendingActionsCompanion::insert("renvoyer", 13, "2025-03-15T08:00:00.000"));

    const auto pending = dao.getPending();
    EXPECT_EQ(ids(pending), (QList<qint64>{early, late, third}));
    // The insert form was given only the type, the request and the time. The empty JSON payload,
    // the pending status and the zero retry count are defaults.
    EXPECT_EQ(pending[1], (PendingActionRow{.id = late,
                                            .actionType = "approve",
                                            .demandeId = 11,
                                            .payload = "{}",
                                            .createdAt = "2025-03-14T09:05:07.250431",
                                            .status = "pending",
                                            .errorMessage = std::nullopt,
                                            .retryCount = 0}));
    EXPECT_EQ(pending[0].payload, R"({"observations":"incomplet"})");

    // The third action stays in this state until the end, which is why it is missing from every
    // later list.
    EXPECT_EQ(dao.markProcessing(third), 1);
    EXPECT_EQ(ids(dao.getPending()), (QList<qint64>{early, late}));  // processing is never due

    dao.markFailed(late, "Exception: hors ligne");
    // Each failure adds one to the retry count, even when the message is the same.
    dao.markFailed(late, "Exception: hors ligne");
    // Read straight from the table, because the due list would hide the row once its retries are
    // used up.
    auto row = db->selectOne(db->pendingActions(), {.where = db->pendingActions().eq("id", late)});
    EXPECT_EQ(row->status, "failed");
    EXPECT_EQ(row->retryCount, 2);
    EXPECT_EQ(row->errorMessage, text("Exception: hors ligne"));
    EXPECT_EQ(ids(dao.getPending()), (QList<qint64>{early, late}));  // 2 failures: still due
    // The third failure is the limit: with a count of 3 the row stays in the table but is no
    // longer offered for replay.
    dao.markFailed(late, "Exception: encore");
    EXPECT_EQ(ids(dao.getPending()), (QList<qint64>{early}));  // 3: no longer
    row = db->selectOne(db->pendingActions(), {.where = db->pendingActions().eq("id", late)});
    EXPECT_EQ(row->retryCount, 3);
    // Only the latest message is kept.
    EXPECT_EQ(row->errorMessage, text("Exception: encore"));

    // Marking as done deletes the row, so a second call finds nothing and returns 0.
    EXPECT_EQ(dao.markDone(early), 1);
    EXPECT_EQ(dao.markDone(early), 0);
    dao.markFailed(early, "gone");  // nothing to mark
    // The late and third actions remain; failing the deleted one did not bring it back.
    EXPECT_EQ(db->count(db->pendingActions()), 2);
    // Two rows are stored but none is due: one has failed three times and the other is still
    // processing.
    EXPECT_TRUE(dao.getPending().isEmpty());
}

}  // namespace
}  // namespace veltra::db::test
