/*
 * Makes keys as UUID text without braces, random or computed from a namespace and a name, and
 * wraps one into request headers.
 */
#include "network/operation_key.h"

namespace veltra {

QString newOperationKey() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

QString derivedOperationKey(const QUuid& space, const QString& name) {
    return QUuid::createUuidV5(space, name).toString(QUuid::WithoutBraces);
}

HeaderList operationKeyHeaders(const QString& key) {
    if (key.isEmpty()) return {};
    return {{QByteArray(operationKeyHeaderName), key.toLatin1()}};
}

}  // namespace veltra
