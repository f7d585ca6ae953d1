// The local store on 100,000 customers: the batch upsert of partial rows against a bare SQLite
// loop that inserts the same rows with one prepared statement in one transaction, then pages and
// searches over the stored rows.
#include "database/app_database.h"
#include "database/daos/client_dao.h"
#include "utils/platform_services.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

using veltra::CustomPlatformServices;
using veltra::db::AppDatabase;
using veltra::db::ClientsCompanion;

constexpr int kRows = 100000;

// A customer as the repositories write it: most columns given, a few NULLs.
const QList<ClientsCompanion>& rows() {
    static const QList<ClientsCompanion> list = [] {
        QList<ClientsCompanion> out;
        out.reserve(kRows);
        for (int i = 0; i < kRows; ++i) {
            ClientsCompanion c = ClientsCompanion::insert(QStringLiteral("NOM%1").arg(i));
            c.codeClient = qint64(100000 + i);
            c.sexe = std::optional<QString>(i % 2 ? QStringLiteral("M") : QStringLiteral("F"));
            c.civilite = std::optional<QString>(i % 2 ? QStringLiteral("M.") : QStringLiteral("Mme"));
            c.prenoms = std::optional<QString>(QStringLiteral("Prénom %1").arg(i));
            c.dateNais = std::optional<QString>(QStringLiteral("1985-04-12"));
            c.lieuNais = std::optional<QString>(QStringLiteral("Bouaké"));
            c.nomMere = i % 3 ? std::optional<QString>(QStringLiteral("Mère %1").arg(i)) : std::nullopt;
            c.nbEnfant = std::optional<qint64>(i % 6);
            c.codePieceId = std::optional<QString>(QStringLiteral("CNI"));
            c.numPieceId = std::optional<QString>(QStringLiteral("CI%1").arg(900000 + i));
            c.codePays = std::optional<QString>(QStringLiteral("CI"));
            c.codeCommune = std::optional<qint64>(i % 13);
            c.contact1 = std::optional<QString>(QStringLiteral("07%1").arg(10000000 + i));
            c.dateSaisie = std::optional<QString>(QStringLiteral("2024-01-15T10:00:00"));
            c.operateur = std::optional<QString>(QStringLiteral("admin"));
            c.syncStatus = QStringLiteral("synced");
            out.push_back(std::move(c));
        }
        return out;
    }();
    return list;
}

// A store in a folder of its own, opened (schema created) before the timing starts.
struct Store {
    QTemporaryDir dir;
    CustomPlatformServices platform{dir.path()};
    AppDatabase db{platform};
    Store() { db.connection(); }
};

void check(int rc, sqlite3* db, int expected = SQLITE_OK) {
    if (rc != expected) throw std::runtime_error(sqlite3_errmsg(db));
}

// Baseline: the same rows into the same table through the raw C interface: values converted to
// UTF-8 before the clock starts, one prepared plain INSERT, one transaction.
void BM_BareSqliteInsert(benchmark::State& state) {
    const auto& data = rows();
    struct Value {
        bool null = true;
        qint64 integer = 0;
        std::string text;
        bool isText = false;
    };
    std::vector<std::array<Value, 17>> prepared;
    prepared.reserve(size_t(data.size()));
    auto text = [](const std::optional<QString>& v) {
        Value out;
        out.isText = true;
        if (v) {
            out.null = false;
            out.text = v->toStdString();
        }
        return out;
    };
    auto integer = [](const std::optional<qint64>& v) {
        Value out;
        if (v) {
            out.null = false;
            out.integer = *v;
        }
        return out;
    };
    for (const ClientsCompanion& c : data)
        prepared.push_back({integer(c.codeClient.value()), text(c.sexe.value()), text(c.civilite.value()), text(c.nom.value()),
                            text(c.prenoms.value()), text(c.dateNais.value()), text(c.lieuNais.value()), text(c.nomMere.value()),
                            integer(c.nbEnfant.value()), text(c.codePieceId.value()), text(c.numPieceId.value()),
                            text(c.codePays.value()), integer(c.codeCommune.value()), text(c.contact1.value()),
                            text(c.dateSaisie.value()), text(c.operateur.value()), text(c.syncStatus.value())});
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<Store>();
        const QString file = store->db.filePath();
        store->db.close();
        sqlite3* db = nullptr;
        check(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
        check(sqlite3_exec(db, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr), db);
        state.ResumeTiming();

        sqlite3_stmt* st = nullptr;
        check(sqlite3_prepare_v2(db,
                                 "INSERT INTO clients (CodeClient, Sexe, Civilite, Nom, Prenoms, DateNais, LieuNais, "
                                 "NomMere, NbEnfant, CodePieceId, NumPieceId, CodePays, CodeCommune, Contact1, "
                                 "DateSaisie, Operateur, sync_status) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                 -1, &st, nullptr),
              db);
        check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
        for (const auto& row : prepared) {
            for (int i = 0; i < int(row.size()); ++i) {
                const Value& v = row[size_t(i)];
                if (v.null)
                    sqlite3_bind_null(st, i + 1);
                else if (v.isText)
                    sqlite3_bind_text(st, i + 1, v.text.data(), int(v.text.size()), SQLITE_STATIC);
                else
                    sqlite3_bind_int64(st, i + 1, v.integer);
            }
            check(sqlite3_step(st), db, SQLITE_DONE);
            sqlite3_reset(st);
        }
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
        sqlite3_finalize(st);

        state.PauseTiming();
        sqlite3_close(db);
        store.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BareSqliteInsert)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The store: ClientDao::upsertClients of the same rows into a new file (the integrity check, the
// upsert form and the one transaction included).
void BM_StoreBatchUpsert(benchmark::State& state) {
    const auto& data = rows();
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<Store>();
        state.ResumeTiming();
        store->db.clientDao().upsertClients(data);
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_StoreBatchUpsert)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same batch over rows already stored: every row takes the update branch.
void BM_StoreBatchUpsertOverStoredRows(benchmark::State& state) {
    const auto& data = rows();
    Store store;
    store.db.clientDao().upsertClients(data);
    for (auto _ : state) store.db.clientDao().upsertClients(data);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_StoreBatchUpsertOverStoredRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

Store& filledStore() {
    static Store* store = [] {
        auto* s = new Store;
        s->db.clientDao().upsertClients(rows());
        return s;
    }();
    return *store;
}

// One search page of 20 over 100,000 stored customers.
void searchPage(benchmark::State& state, std::optional<QString> search) {
    Store& store = filledStore();
    for (auto _ : state) {
        auto page = store.db.clientDao().getAllClients(0, search);
        benchmark::DoNotOptimize(page);
    }
}
// Many matches: the first 20 in code order stop the scan early.
BENCHMARK_CAPTURE(searchPage, common_name, QStringLiteral("nom9"))->Unit(benchmark::kMillisecond);
// One match (a code): every row is tested.
BENCHMARK_CAPTURE(searchPage, one_code, QStringLiteral("199999"))->Unit(benchmark::kMillisecond);
// No match at all: the worst case, a full scan.
BENCHMARK_CAPTURE(searchPage, no_match, QStringLiteral("introuvable"))->Unit(benchmark::kMillisecond);

// A page with the count that the repositories read beside it (exact paging). Arguments: the
// offset and the search.
void pageAndCount(benchmark::State& state, qint64 offset, std::optional<QString> search) {
    Store& store = filledStore();
    for (auto _ : state) {
        auto page = store.db.clientDao().getClientPage(offset, search);
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK_CAPTURE(pageAndCount, first_page_no_search, 0, std::nullopt)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pageAndCount, last_page_no_search, kRows - 20, std::nullopt)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(pageAndCount, search_no_match, 0, QStringLiteral("introuvable"))->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
