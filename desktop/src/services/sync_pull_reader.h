#pragma once
// Reads a pull answer ({"data": {table: [records...]}, "server_time": text}) from its bytes
// without building it whole: `check` validates it, `readRows` then maps the records of the four
// pulled tables to their rows and hands them over in batches.
#include "database/tables/client_tables.h"
#include "database/tables/compte_tables.h"
#include "database/tables/guichet_tables.h"
#include "database/tables/virement_tables.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

namespace veltra {

// Rows of the pulled tables, each table's in the answer's order.
struct PullBatch {
    QList<db::ClientsCompanion> clients;
    QList<db::ComptesCompanion> comptes;
    QList<db::BrouillardsCompanion> brouillards;
    QList<db::VirementsCompanion> virements;

    qint64 size() const { return clients.size() + comptes.size() + brouillards.size() + virements.size(); }
};

class SyncPullReader {
public:
    // nlohmannOnly leaves the fast reader out, whatever the build has.
    enum class Choice { fastest, nlohmannOnly };
    // The fast reader lets its copy of the bytes go once they are parsed.
    explicit SyncPullReader(QByteArray bytes, Choice choice = Choice::fastest) : _bytes(std::move(bytes)), _choice(choice) {}

    struct Checked {
        QString serverTime;
        qint64 records = 0;  // the objects in the tables' lists, pulled tables or not
    };
    // Fails with a type error when the bytes are not a JSON object, when `data` is not an object
    // of lists or when `server_time` is not a text.
    Checked check();

    // Every element of every table's list that is an object, in the answer's order, mapped to the
    // row of its table (other tables and other elements are skipped); a batch is handed over every
    // `batchSize` rows and at the end. A record that cannot be read throws its type error after
    // the rows before it were handed over. Runs after check().
    void readRows(qint64 batchSize, const std::function<void(PullBatch&&)>& onBatch) const;

    // Which reader check() chose: the fast one, or nlohmann's for answers outside its plain form.
    bool usedFastReader() const { return _fast; }

private:
    struct FastReader;

    QByteArray _bytes;
    Choice _choice;
    bool _fast = false;
    std::shared_ptr<FastReader> _fastReader;  // the parsed answer, from check() to readRows()
};

}  // namespace veltra
