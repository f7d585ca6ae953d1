#pragma once
// Reads a pull answer ({"data": {table: [records...]}, "server_time": text}) from its bytes
// without building it whole: `check` validates it as the answer's reader would, `forEachRecord`
// then hands over its records one at a time, each as a small JSON object.
#include "models/json.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <string>

namespace veltra {

class SyncPullReader {
public:
    explicit SyncPullReader(const QByteArray& bytes) : _bytes(bytes) {}

    // Fails with a type error when the bytes are not a JSON object, when `data` is not an object
    // of lists or when `server_time` is not a text; gives `server_time`.
    QString check() const;

    // Every element of every table's list that is an object, in the answer's order; the other
    // elements are skipped.
    void forEachRecord(const std::function<void(const std::string& table, const Json& record)>& fn) const;

private:
    const QByteArray& _bytes;
};

}  // namespace veltra
