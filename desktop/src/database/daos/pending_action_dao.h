#pragma once
#include "database/tables/pending_action_table.h"

#include <QList>

namespace veltra::db {

class AppDatabase;

// Credit decisions waiting for their replay.
class PendingActionDao {
public:
    static constexpr int maxRetries = 3;
    explicit PendingActionDao(AppDatabase& db) : _db(db) {}

    // Plain insert of an entry made with PendingActionsCompanion::insert; returns its number.
    qint64 enqueue(const PendingActionsCompanion& row);
    // Entries "pending" or "failed" with fewer than 3 failed replays, oldest `created_at` first.
    QList<PendingActionRow> getPending();
    int markProcessing(qint64 id);
    // Entries left "processing" by a run that ended during their replay: due again ("pending"),
    // with their count of failed replays unchanged. Returns the number changed.
    int requeueProcessing();
    // The decisions still to be replayed: due, or on their way.
    qint64 countWaiting();
    int markDone(qint64 id);
    // The entry's operation key; one is made and stored first for an entry that has none.
    QString operationKey(const PendingActionRow& row);
    // "failed" with the message and one more failed replay; nothing when the entry is gone.
    void markFailed(qint64 id, const QString& message);

private:
    AppDatabase& _db;
};

}  // namespace veltra::db
