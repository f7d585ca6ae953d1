#pragma once
// Credit decisions taken offline, waiting for their replay (`pending_actions`).
#include "database/tables/table.h"

namespace veltra::db {

#define VELTRA_DB_PENDING_ACTIONS_COLUMNS(X)                            \
    X(id, "id", Integer, NotNull, nullptr, "PRIMARY KEY AUTOINCREMENT") \
    X(actionType, "action_type", Text, NotNull)                         \
    X(demandeId, "demande_id", Integer, NotNull)                        \
    X(payload, "payload", Text, NotNull, "'{}'")                        \
    X(createdAt, "created_at", Text, NotNull)                           \
    X(status, "status", Text, NotNull, "'pending'")                     \
    X(errorMessage, "error_message", Text, Nullable)                    \
    X(retryCount, "retry_count", Integer, NotNull, "0")                 \
    X(operationKey, "operation_key", Text, Nullable)

VELTRA_DB_ROW(PendingActionRow, VELTRA_DB_PENDING_ACTIONS_COLUMNS)
VELTRA_DB_COMPANION(
    PendingActionsCompanion, PendingActionRow, VELTRA_DB_PENDING_ACTIONS_COLUMNS,
    // The payload may be set on the result; absent, it stores '{}'.
    static PendingActionsCompanion insert(QString actionType, qint64 demandeId, QString createdAt) {
        PendingActionsCompanion c;
        c.actionType = std::move(actionType);
        c.demandeId = demandeId;
        c.createdAt = std::move(createdAt);
        return c;
    })

class PendingActions final : public Table<PendingActionRow, PendingActionsCompanion> {
public:
    PendingActions() : Table("pending_actions", {"id"}) {}
};

}  // namespace veltra::db
