#pragma once
#include "models/record.h"
#include "models/rules_sync.h"

namespace veltra {

// `data` maps the server's table names to their changed records, in the answer's order; the
// records are kept as received.
#define VELTRA_SYNC_PULL_RESPONSE_FIELDS(F)        \
    F(data, "data", ::veltra::rule::ObjectOfLists) \
    F(server_time, "server_time", ::veltra::rule::Text)

// The answer of a pull.
struct SyncPullResponse {
    VELTRA_RECORD(SyncPullResponse, VELTRA_SYNC_PULL_RESPONSE_FIELDS)
};

}  // namespace veltra
