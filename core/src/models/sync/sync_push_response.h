#pragma once
// The answer of a push: one result per operation, the totals and the server's time.
#include "models/record.h"

namespace veltra {

// `server_id` is kept as the server sends it, whatever its kind.
#define VELTRA_SYNC_RESULT_FIELDS(F)                   \
    F(local_id, "local_id", ::veltra::rule::OptText)   \
    F(status, "status", ::veltra::rule::Text)          \
    F(server_id, "server_id", ::veltra::rule::AnyJson) \
    F(error, "error", ::veltra::rule::OptText)

struct SyncResult {
    VELTRA_RECORD(SyncResult, VELTRA_SYNC_RESULT_FIELDS)
};

#define VELTRA_SYNC_SUMMARY_FIELDS(F)             \
    F(total, "total", ::veltra::rule::NumAsInt)   \
    F(synced, "synced", ::veltra::rule::NumAsInt) \
    F(failed, "failed", ::veltra::rule::NumAsInt) \
    F(conflicts, "conflicts", ::veltra::rule::NumAsInt)

struct SyncSummary {
    VELTRA_RECORD(SyncSummary, VELTRA_SYNC_SUMMARY_FIELDS)
};

#define VELTRA_SYNC_PUSH_RESPONSE_FIELDS(F)                              \
    F(results, "results", ::veltra::rule::ListOf<::veltra::SyncResult>)  \
    F(summary, "summary", ::veltra::rule::Nested<::veltra::SyncSummary>) \
    F(server_time, "server_time", ::veltra::rule::Text)

struct SyncPushResponse {
    VELTRA_RECORD(SyncPushResponse, VELTRA_SYNC_PUSH_RESPONSE_FIELDS)
};

}  // namespace veltra
