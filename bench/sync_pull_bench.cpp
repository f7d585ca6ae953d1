// The synchronisation pull of 100,000 records over the four pulled tables, from one answer of the
// fake server into the store, against the C-level limit: the same rows written through the raw
// sqlite3 interface, values ready before the clock, one prepared statement per table, one
// transaction. The first pull also measures the peak memory that it adds, beside the answer's
// size, and every pull the longest gap between ticks of a 1-ms timer on the event loop. The
// answer's readers are measured against simdjson's parse of the same bytes.
#include "data_sources/remote/sync_remote_data_source.h"
#include "database/app_database.h"
#include "database/daos/client_dao.h"
#include "database/daos/compte_dao.h"
#include "database/daos/sync_dao.h"
#include "database/daos/transaction_dao.h"
#include "database/daos/virement_dao.h"
#include "database/mappers/client_mappers.h"
#include "database/mappers/compte_mappers.h"
#include "database/mappers/guichet_mappers.h"
#include "database/mappers/virement_mappers.h"
#include "network/api_client.h"
#include "services/connectivity_service.h"
#include "services/sync_pull_reader.h"
#include "services/sync_service.h"
#include "support/fake_server.h"
#include "support/task_runner.h"
#include "utils/platform_services.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#ifdef VELTRA_USE_SIMDJSON
#include <simdjson.h>
#endif

#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace veltra;

// Generates one answer with 25,000 records for each of four tables and feeds it to several
// measurements. answerBody() holds the bytes: the fake server sends them to BM_SyncPull, while the
// reader benchmarks take them straight from memory. pulledRows() keeps the mapped rows for the raw
// sqlite3 loop, and BM_StoreBatchUpsertBaseline maps the same records itself. The benchmarks that
// write rows empty the tables before each pass, outside the clock, and compare the stored total
// with kRecords.
constexpr int kRecords = 100000;
// kRecords has to stay a multiple of 4: with 100,001 each table would still get 25,000 records,
// and the total of 100,000 would fail the row checks.
constexpr int kPerTable = kRecords / 4;

// The code grows with i, from 100000 to 124999, so no two customers share one. The row checks rely
// on every record ending up as a row of its own.
Json clientRecord(int i) {
    return {{"CodeClient", 100000 + i},
            {"Nom", "Nom" + std::to_string(i)},
            {"Sexe", i % 2 ? "M" : "F"},
            {"Civilite", i % 2 ? "M." : "Mme"},
            {"Prenoms", "Prénom Deuxième " + std::to_string(i)},
            {"DateNais", "1985-04-12"},
            {"LieuNais", "Bouaké"},
            {"NomPere", "Père " + std::to_string(i)},
            {"NomMere", i % 3 ? Json("Mère " + std::to_string(i)) : Json()},
            {"SituationMatri", "MARIE"},
            {"NbEnfant", i % 6},
            {"CodePieceId", "CNI"},
            {"NumPieceId", "CI" + std::to_string(900000 + i)},
            {"CodePays", "CI"},
            {"Profession", "Commerçante"},
            {"CodeVille", "ABJ"},
            {"CodeCommune", 1 + i % 13},
            {"Quartier", "Zone 4"},
            {"Rue", "Rue " + std::to_string(i % 90)},
            {"NumPorte", std::to_string(i % 300)},
            {"Indicatif", "+225"},
            {"Contact1", "07" + std::to_string(10000000 + i)},
            {"Contact2", i % 4 ? Json() : Json("05" + std::to_string(20000000 + i))},
            {"DateSaisie", "2024-01-02T10:00:00"},
            {"DateModif", nullptr},
            {"Operateur", "caisse1"}};
}
// Mixes whole amounts, a fraction (1000.5) and nulls, so that the number and NULL paths are both
// used. The account code for i = 5 is C1000005.
Json compteRecord(int i) {
    return {{"CodeCompte", "C" + std::to_string(1000000 + i)},
            {"CodeProduit", "EP"},
            {"TypeClient", "P"},
            {"DateOuverture", "2024-01-02"},
            {"RetraitMax", 500000},
            {"DepotMin", 1000.5},
            {"MaxiDecouvert", nullptr},
            {"GsmCompte", "07" + std::to_string(10000000 + i)},
            {"DateFermeture", nullptr},
            {"DateSaisie", "2024-01-02T10:00:00"},
            {"DateModif", nullptr},
            {"Operateur", "caisse1"}};
}
// CodeCompte names the account that compteRecord() makes for the same i.
Json brouillardRecord(int i) {
    return {{"CodeBrouillard", 1 + i},
            {"Guichet", "G1"},
            {"DateSaisie", "2025-03-14T10:00:00"},
            {"CodeCompte", "C" + std::to_string(1000000 + i)},
            {"CodeTypeOperation", "DEP"},
            {"LibelleOperation", "Dépôt espèces"},
            {"Debit", 0},
            {"Credit", 15000 + i},
            {"NomOperateur", "caisse1"}};
}
// The source is the account of the same index and the destination the next one: i = 0 goes from
// C1000000 to C1000001.
Json virementRecord(int i) {
    return {{"CodeVirement", 1 + i},
            {"DateSoumis", "2025-03-14T10:00:00"},
            {"OperateurSoumis", "caisse1"},
            {"CompteSrce", "C" + std::to_string(1000000 + i)},
            {"CompteDest", "C" + std::to_string(1000001 + i)},
            {"Montant", 2500.75},
            {"Statut", "valide"},
            {"DateStatut", nullptr},
            {"OperateurStatut", nullptr}};
}

const QByteArray& answerBody() {
    // The first call may come from the server's thread or from the main one; a function-local
    // static is initialised once in either case.
    static const QByteArray body = [] {
        Json clients = Json::array(), comptes = Json::array(), brouillards = Json::array(), virements = Json::array();
        for (int i = 0; i < kPerTable; ++i) {
            clients.push_back(clientRecord(i));
            comptes.push_back(compteRecord(i));
            brouillards.push_back(brouillardRecord(i));
            virements.push_back(virementRecord(i));
        }
        Json answer = {{"data",
                        {{"t_client", std::move(clients)},
                         {"t_compte", std::move(comptes)},
                         {"t_brouillard", std::move(brouillards)},
                         {"t_virement", std::move(virements)}}},
                       {"server_time", "2025-03-14T10:00:00.000000Z"}};
        return QByteArray::fromStdString(answer.dump());
    }();
    return body;
}

// The member order matters: platform takes the folder's path and db takes platform. Destruction
// runs in reverse, so the database goes before its folder is removed. The constructor asks for the
// connection at once, which keeps the opening out of the timed loops.
struct Store {
    QTemporaryDir dir;
    CustomPlatformServices platform{dir.path()};
    db::AppDatabase db{platform};
    Store() { db.connection(); }
    void empty() {
        // The casts give the braced list a single element type, which the loop needs because the
        // four tables are of different classes. Only rows are deleted; the file and its schema
        // stay for the next pass.
        for (const db::TableInfo* t :
             {static_cast<const db::TableInfo*>(&db.clients()), static_cast<const db::TableInfo*>(&db.comptes()),
              static_cast<const db::TableInfo*>(&db.brouillards()), static_cast<const db::TableInfo*>(&db.virements())})
            db.deleteWhere(*t);
    }
    qint64 stored() {
        return db.count(db.clients()) + db.count(db.comptes()) + db.count(db.brouillards()) + db.count(db.virements());
    }
};

// Kilobytes of a line of /proc/self/status ("VmRSS", "VmHWM").
qint64 statusKb(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    // A failure gives -1, which cannot be mistaken for a real size.
    if (!f.open(QIODevice::ReadOnly)) return -1;
    // For "VmRSS:" and a line "VmRSS:", tab, "123456 kB", the cut drops seven characters, the trim
    // removes the padding and the first word gives 123456. A field passed without its colon works
    // too, as the extra character dropped is then the colon.
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(qsizetype(strlen(field)) + 1).trimmed().split(' ').front().toLongLong();
    return -1;
}
// On Linux this write sets VmHWM back to the current resident size, so that a later reading covers
// only what came after. If the file cannot be opened, the old peak stays.
void resetPeak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// The fake server answers from a thread of its own: a real server's work is not done on the
// program's event loop, so it stays out of the gaps measured there.
class ServerThread {
public:
    ServerThread() {
        // The thread has to run before the blocking call below, which waits for that thread's
        // event loop to carry out the lambda.
        _thread.start();
        _context->moveToThread(&_thread);
        // Blocking, so that _server is set by the time the constructor returns and baseUrl() can
        // use it.
        QMetaObject::invokeMethod(
            _context,
            [this] {
                // Created inside the lambda so that the server belongs to this thread and its
                // socket events are handled here, not on the measured loop.
                _server = std::make_unique<test::FakeServer>();
                _server->on("GET", "/api/v1/sync/pull").replyBytes(200, answerBody(), "application/json");
            },
            Qt::BlockingQueuedConnection);
    }
    ~ServerThread() {
        // The server is destroyed on the thread that created it, while that thread's loop still
        // runs. Only then is the loop told to quit.
        QMetaObject::invokeMethod(
            _context, [this] { _server.reset(); }, Qt::BlockingQueuedConnection);
        _context->deleteLater();
        _thread.quit();
        // A QThread must not be destroyed while it is running, so the destructor waits for its
        // end.
        _thread.wait();
    }
    QUrl baseUrl() const { return _server->baseUrl(); }

private:
    QThread _thread;
    // Has no parent, because Qt refuses to move an object with a parent to another thread. The
    // destructor therefore releases it by deleteLater().
    QObject* _context = new QObject;
    std::unique_ptr<test::FakeServer> _server;
};

void BM_SyncPull(benchmark::State& state) {
    // Declared first and so destroyed last: the server outlives the client and the service that
    // talk to it.
    const ServerThread server;
    ApiClientOptions options;
    options.baseUrl = server.baseUrl();
    ApiClient api(options);
    ConnectivityService connectivity(api);
    connectivity.setOnline();
    Store store;
    SyncService sync(std::make_unique<SyncRemoteDataSource>(api), store.db.syncDao(), connectivity, store.db);
    // Memory is reported for the first pull only; later ones can reuse heap that the process
    // already holds, which would hide part of their need.
    bool first = true;
    qint64 longestGapUs = 0;
    // The longest gaps by phase: the answer's receipt (before the first rows are written), the
    // writes, and what follows the last rows (the commit and the cursor).
    qint64 phaseGapUs[3] = {0, 0, 0};
    for (auto _ : state) {
        state.PauseTiming();
        store.empty();
        // Gives free heap pages back to the system before the resident size is read. Otherwise the
        // pull could fill pages already counted in the starting value, and the added peak would
        // come out too low.
        malloc_trim(0);
        const qint64 before = statusKb("VmRSS:");
        resetPeak();
        // The event loop's latency: the longest gap between two ticks of a 1-ms timer.
        QElapsedTimer clock;
        qint64 last = 0;
        // -1 means that no progress has been reported yet in this pass.
        qint64 firstRows = -1, lastRows = -1;
        std::vector<std::pair<qint64, qint64>> gaps;  // (end, length) of the gaps over 2 ms
        // The callback holds references to locals of this pass, so it has to be removed before
        // they go out of scope; the reset after the pull does that.
        sync.setPullProgress([&](qint64, qint64) {
            lastRows = clock.nsecsElapsed() / 1000;
            if (firstRows < 0) firstRows = lastRows;
        });
        QTimer probe;
        // Asks Qt for millisecond accuracy, so that a late tick points to a busy event loop rather
        // than to timer rounding.
        probe.setTimerType(Qt::PreciseTimer);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed() / 1000;
            longestGapUs = std::max(longestGapUs, now - last);
            // Phases cannot be assigned yet, since the time of the last rows is known only after
            // the pull. A tick at 9000 µs after one at 4000 µs is kept as (9000, 5000).
            if (now - last > 2000) gaps.emplace_back(now, now - last);
            last = now;
        });
        // The clock starts just before the probe, so the first gap is measured from the start of
        // the pull, where last is 0.
        clock.start();
        probe.start(1);
        state.ResumeTiming();
        test::runTask(sync.pullServerUpdates(), std::chrono::minutes(10));
        state.PauseTiming();
        probe.stop();
        sync.setPullProgress(nullptr);
        // No tick closes the stretch after the last one, so it is added by hand. With the last
        // tick at 800,000 µs and the end at 812,000 µs, a 12 ms block would otherwise go unseen.
        longestGapUs = std::max(longestGapUs, clock.nsecsElapsed() / 1000 - last);
        gaps.emplace_back(clock.nsecsElapsed() / 1000, clock.nsecsElapsed() / 1000 - last);
        for (const auto& [end, length] : gaps) {
            const qint64 start = end - length;
            // With first rows at 300,000 µs and last rows at 900,000 µs, a gap ending at 250,000
            // is receipt, one from 290,000 to 310,000 counts as writes, and one starting at
            // 900,000 comes after the rows. With no rows reported, every gap is receipt.
            const int phase = firstRows < 0 || end <= firstRows ? 0 : start < lastRows ? 1 : 2;
            phaseGapUs[phase] = std::max(phaseGapUs[phase], length);
        }
        if (first) {
            const double answerMiB = double(answerBody().size()) / (1024 * 1024);
            // The highest resident size during the pull minus the size before it, from KiB to MiB.
            // It must be read before answering the row check, whose queries could raise the peak.
            const double peakMiB = double(statusKb("VmHWM:") - before) / 1024;
            state.counters["answer_MiB"] = answerMiB;
            state.counters["peak_added_MiB"] = peakMiB;
            state.counters["peak_per_answer"] = peakMiB / answerMiB;
            first = false;
        }
        if (store.stored() != kRecords) state.SkipWithError("wrong row count");
        state.ResumeTiming();
    }
    state.counters["longest_ui_gap_ms"] = double(longestGapUs) / 1000;
    state.counters["gap_receipt_ms"] = double(phaseGapUs[0]) / 1000;
    state.counters["gap_writes_ms"] = double(phaseGapUs[1]) / 1000;
    state.counters["gap_after_rows_ms"] = double(phaseGapUs[2]) / 1000;
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_SyncPull)->Unit(benchmark::kMillisecond)->Iterations(3);

// The rows that the pull writes, as the reader maps them.
const PullBatch& pulledRows() {
    static const PullBatch rows = [] {
        PullBatch all;
        // The reader works on the same bytes that the server sends, so the raw loop writes rows
        // mapped from the same answer as the pull.
        SyncPullReader reader(answerBody());
        reader.check();
        // Batches are appended, so the result does not depend on how many the reader delivers.
        reader.readRows(kRecords, [&](PullBatch&& b) {
            all.clients += b.clients;
            all.comptes += b.comptes;
            all.brouillards += b.brouillards;
            all.virements += b.virements;
        });
        return all;
    }();
    return rows;
}

// A finished INSERT answers SQLITE_DONE rather than SQLITE_OK, hence the expected code as a
// parameter. The exception carries the connection's latest message.
void check(int rc, sqlite3* db, int expected = SQLITE_OK) {
    if (rc != expected) throw std::runtime_error(sqlite3_errmsg(db));
}

// One table's rows for the raw loop: its write, and every value in UTF-8 or as a number.
struct RawTable {
    std::string sql;
    using Value = std::variant<std::monostate, qint64, double, std::string>;
    // One inner list per row, in the order of the statement's placeholders. The texts are bound
    // without a copy, so these lists must stay unchanged and alive until the row has been stepped.
    std::vector<std::vector<Value>> rows;
};

RawTable::Value rawValue(const QString& v) { return v.toStdString(); }
RawTable::Value rawValue(qint64 v) { return v; }
RawTable::Value rawValue(double v) { return v; }
template <class T>
RawTable::Value rawValue(const std::optional<T>& v) {
    // An empty optional becomes the monostate alternative, which the raw loop binds as NULL.
    return v ? rawValue(*v) : RawTable::Value();
}

template <class R, class C>
RawTable rawTable(const db::Table<R, C>& table, const QList<C>& rows) {
    RawTable out;
    // The statement is built from the fields present in the first row alone. The list must
    // therefore not be empty, and each row must have the same fields present, or its values would
    // no longer line up with the placeholders.
    out.sql = table.writeSql(db::presentMask(rows.front()), db::WriteForm::insertOrReplace).toStdString();
    for (const C& row : rows) {
        std::vector<RawTable::Value> values;
        row.visit([&](const auto& f) {
            // Absent fields are left out entirely, while a present field holding no value still
            // takes its place as a NULL.
            if (f.present()) values.push_back(rawValue(f.value()));
        });
        out.rows.push_back(std::move(values));
    }
    return out;
}

// The C-level limit: the same rows into the same schema and page cache, through the raw
// interface, one prepared statement per table, one transaction.
void BM_CLimitRawSqlite(benchmark::State& state) {
    const PullBatch& rows = pulledRows();
    Store store;
    // All conversion to UTF-8 and plain numbers happens here, ahead of the loop, so the clock sees
    // only SQLite's work.
    const std::vector<RawTable> tables = {rawTable(store.db.clients(), rows.clients), rawTable(store.db.comptes(), rows.comptes),
                                          rawTable(store.db.brouillards(), rows.brouillards),
                                          rawTable(store.db.virements(), rows.virements)};
    const QByteArray file = store.db.filePath().toUtf8();
    for (auto _ : state) {
        state.PauseTiming();
        store.empty();
        // The store empties its tables first and then closes, leaving the file to the raw
        // connection. The later count goes through the store again, after the raw connection is
        // closed.
        store.db.close();
        sqlite3* db = nullptr;
        check(sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
        // A negative cache_size is in KiB, so this is 32 MiB.
        check(sqlite3_exec(db, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr), db);
        state.ResumeTiming();
        // Takes the write lock at the start. All four tables share this transaction, so there is
        // one commit for the 100,000 rows.
        check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
        for (const RawTable& t : tables) {
            sqlite3_stmt* st = nullptr;
            check(sqlite3_prepare_v2(db, t.sql.c_str(), -1, &st, nullptr), db);
            for (const auto& row : t.rows) {
                for (int i = 0; i < int(row.size()); ++i) {
                    // SQLite numbers parameters from 1, so the value at index 0 goes to parameter
                    // 1.
                    const RawTable::Value& v = row[size_t(i)];
                    if (const auto* s = std::get_if<std::string>(&v))
                        sqlite3_bind_text(st, i + 1, s->data(), int(s->size()), SQLITE_STATIC);
                    else if (const auto* n = std::get_if<qint64>(&v))
                        sqlite3_bind_int64(st, i + 1, *n);
                    else if (const auto* d = std::get_if<double>(&v))
                        sqlite3_bind_double(st, i + 1, *d);
                    else
                        sqlite3_bind_null(st, i + 1);
                }
                check(sqlite3_step(st), db, SQLITE_DONE);
                // Makes the statement ready for the next row. Old bindings survive a reset, but
                // the next row overwrites each of them.
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
        }
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
        state.PauseTiming();
        sqlite3_close(db);
        if (store.stored() != kRecords) state.SkipWithError("wrong row count");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_CLimitRawSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reader alone: the check and the walk that maps every record to its row.
void readerRows(benchmark::State& state, SyncPullReader::Choice choice) {
    const QByteArray& bytes = answerBody();
    for (auto _ : state) {
        SyncPullReader reader(bytes, choice);
        // The check is part of the measured time, together with the walk.
        reader.check();
        qint64 n = 0;
        // Batches are only counted and then dropped, so no store work enters the reader's time.
        reader.readRows(1000, [&](PullBatch&& b) { n += b.size(); });
        if (n != kRecords) state.SkipWithError("wrong row count");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK_CAPTURE(readerRows, fastest, SyncPullReader::Choice::fastest)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(readerRows, nlohmann, SyncPullReader::Choice::nlohmannOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

#ifdef VELTRA_USE_SIMDJSON
// The readers' baseline: simdjson's own parse of the same bytes into its document.
void BM_SimdjsonParse(benchmark::State& state) {
    // simdjson reads a little past the end of its input, so the bytes are copied once, before the
    // loop, into a string with the needed padding.
    const simdjson::padded_string padded(answerBody().constData(), size_t(answerBody().size()));
    // Shared by all passes so that its buffers are reused. The parsed document lives in the parser
    // and is valid only until the next parse.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element doc;
        // get() returns an error code, where zero means success.
        if (parser.parse(padded).get(doc)) state.SkipWithError("parse error");
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(state.iterations() * answerBody().size());
}
BENCHMARK(BM_SimdjsonParse)->Unit(benchmark::kMillisecond)->Iterations(5);
#endif

// Baseline: the same 100,000 rows, already mapped, written with the four batch upserts.
void BM_StoreBatchUpsertBaseline(benchmark::State& state) {
    QList<db::ClientsCompanion> clients;
    QList<db::ComptesCompanion> comptes;
    QList<db::BrouillardsCompanion> brouillards;
    QList<db::VirementsCompanion> virements;
    for (int i = 0; i < kPerTable; ++i) {
        // Each record goes through its model and then to its row before the timing, so the loop
        // measures the writes alone.
        clients.push_back(db::clientToRow(Client::fromJson(clientRecord(i))));
        comptes.push_back(db::compteToRow(Compte::fromJson(compteRecord(i))));
        brouillards.push_back(db::brouillardToRow(Brouillard::fromJson(brouillardRecord(i))));
        virements.push_back(db::virementToRow(Virement::fromJson(virementRecord(i))));
    }
    Store store;
    for (auto _ : state) {
        state.PauseTiming();
        // Emptied outside the clock, so that every pass inserts new rows instead of updating those
        // of the pass before.
        store.empty();
        state.ResumeTiming();
        store.db.clientDao().upsertClients(clients);
        store.db.compteDao().upsertComptes(comptes);
        store.db.transactionDao().upsertBrouillards(brouillards);
        store.db.virementDao().upsertVirements(virements);
    }
    // Checked once after the loop, so it covers the rows left by the last pass.
    if (store.stored() != kRecords) state.SkipWithError("wrong row count");
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_StoreBatchUpsertBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // Has to exist before the benchmarks run, as their timers, network calls and queued calls
    // depend on Qt's event loop.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
