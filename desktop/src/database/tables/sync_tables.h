#pragma once
// The queue of offline writes (`sync_queue`) and the synchronisation metadata (`sync_metadata`).
#include "database/tables/table.h"

namespace veltra::db {

#define VELTRA_DB_SYNC_QUEUE_COLUMNS(X)                                 \
    X(id, "id", Integer, NotNull, nullptr, "PRIMARY KEY AUTOINCREMENT") \
    X(tableName_, "table_name", Text, NotNull)                          \
    X(operation, "operation", Text, NotNull)                            \
    X(recordData, "record_data", Text, NotNull)                         \
    X(createdAt, "created_at", Text, NotNull)                           \
    X(status, "status", Text, NotNull, "'pending'")                     \
    X(operationKey, "operation_key", Text, Nullable)

VELTRA_DB_ROW(SyncQueueData, VELTRA_DB_SYNC_QUEUE_COLUMNS)
VELTRA_DB_COMPANION(
    SyncQueueCompanion, SyncQueueData, VELTRA_DB_SYNC_QUEUE_COLUMNS,
    static SyncQueueCompanion insert(QString tableName, QString operation, QString recordData, QString createdAt) {
        SyncQueueCompanion c;
        c.tableName_ = std::move(tableName);
        c.operation = std::move(operation);
        c.recordData = std::move(recordData);
        c.createdAt = std::move(createdAt);
        return c;
    })

class SyncQueue final : public Table<SyncQueueData, SyncQueueCompanion> {
public:
    SyncQueue() : Table("sync_queue", {"id"}) {}
};

#define VELTRA_DB_SYNC_METADATA_COLUMNS(X) \
    X(key_, "key", Text, NotNull)          \
    X(value_, "value", Text, NotNull)

VELTRA_DB_ROW(SyncMetadataData, VELTRA_DB_SYNC_METADATA_COLUMNS)
VELTRA_DB_COMPANION(
    SyncMetadataCompanion, SyncMetadataData, VELTRA_DB_SYNC_METADATA_COLUMNS,
    static SyncMetadataCompanion insert(QString key, QString value) {
        SyncMetadataCompanion c;
        c.key_ = std::move(key);
        c.value_ = std::move(value);
        return c;
    })

class SyncMetadata final : public Table<SyncMetadataData, SyncMetadataCompanion> {
public:
    SyncMetadata() : Table("sync_metadata", {"key"}) {}
};

}  // namespace veltra::db
