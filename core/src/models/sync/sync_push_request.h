#pragma once
// The body of a push: the queued changes, in queue order.
#include "models/record.h"
#include "models/rules_sync.h"

namespace veltra {

#define VELTRA_SYNC_OPERATION_FIELDS(F)                   \
    F(table, "table", ::veltra::rule::Text)               \
    F(operation, "operation", ::veltra::rule::Text)       \
    F(record_data, "record_data", ::veltra::rule::Object) \
    F(created_at, "created_at", ::veltra::rule::Text)

// One queued change as the push sends it.
struct SyncOperation {
    VELTRA_RECORD(SyncOperation, VELTRA_SYNC_OPERATION_FIELDS)
};

#define VELTRA_SYNC_PUSH_REQUEST_FIELDS(F) F(operations, "operations", ::veltra::rule::ListOf<::veltra::SyncOperation>)

struct SyncPushRequest {
    VELTRA_RECORD(SyncPushRequest, VELTRA_SYNC_PUSH_REQUEST_FIELDS)
};

}  // namespace veltra
