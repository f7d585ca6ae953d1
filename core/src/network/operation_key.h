#pragma once
// Operation keys: a request that changes something carries one in the `Idempotency-Key` header, so
// that a server that has already applied it (the answer was lost) does not apply it again when it
// is sent once more under the same key. A server that ignores the header is not affected.
#include "network/api_client.h"

#include <QString>
#include <QUuid>

namespace veltra {

inline constexpr const char* operationKeyHeaderName = "Idempotency-Key";

// A fresh key, for one user action.
QString newOperationKey();

// A key derived from a stable name within a namespace (the store's own id): the same inputs always
// give the same key, so a queued operation keeps its key across runs without storing it.
QString derivedOperationKey(const QUuid& space, const QString& name);

// The header list of one request carrying `key`; empty when the key is empty.
HeaderList operationKeyHeaders(const QString& key);

}  // namespace veltra
