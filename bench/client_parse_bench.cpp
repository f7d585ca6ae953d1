// Reading and writing a large page of customers, against nlohmann's own parse of the same bytes.
#include "models/client.h"
#include "network/paginated_response.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using veltra::Client;
using veltra::Json;
using veltra::PaginatedResponse;

// Builds one JSON page of 100,000 customers in memory and times three jobs on it: the parse alone,
// the parse followed by the conversion into typed customers, and the conversion of those customers
// back to JSON. pageBody() makes the text once and shares it, so both read timings cover the same
// bytes and their difference is the cost of the typed layer. The read benchmarks report through
// setCounters(); the write benchmark counts records only.
constexpr int kRecords = 100000;

// One page answer as the server sends it: every key of a customer, a few numbers as texts and
// some nulls, the paging numbers under "meta".
const std::string& pageBody() {
    // Built on the first call. The benchmarks make that call ahead of their loops, so the
    // generation stays out of the timings.
    static const std::string body = [] {
        Json data = Json::array();
        for (int i = 0; i < kRecords; ++i) {
            Json c = Json::object();
            // Every seventh code is a text: i = 7 gives "100007", i = 8 gives the number 100008.
            // The reader has to accept both forms.
            c["CodeClient"] = i % 7 == 0 ? Json(std::to_string(100000 + i)) : Json(100000 + i);
            c["Sexe"] = i % 2 ? "M" : "F";
            c["Civilite"] = i % 2 ? "M." : "Mme";
            c["Nom"] = "Nom" + std::to_string(i);
            c["Prenoms"] = "Prénom Deuxième " + std::to_string(i);
            c["DateNais"] = "1985-04-12";
            c["LieuNais"] = "Bouaké";
            c["NomPere"] = "Père " + std::to_string(i);
            c["NomMere"] = i % 3 ? Json("Mère " + std::to_string(i)) : Json();
            c["SituationMatri"] = "MARIE";
            // Text for multiples of five, a number otherwise: i = 10 gives "4", i = 11 gives 5.
            c["NbEnfant"] = i % 5 == 0 ? Json(std::to_string(i % 6)) : Json(i % 6);
            c["CodePieceId"] = "CNI";
            c["PrecisionPieceId"] = nullptr;
            c["NumPieceId"] = "CI" + std::to_string(900000 + i);
            c["CodePays"] = "CI";
            c["Profession"] = "Commerçante";
            c["CodeVille"] = "ABJ";
            c["CodeCommune"] = 1 + i % 13;
            c["Quartier"] = "Zone 4";
            c["Rue"] = "Rue " + std::to_string(i % 90);
            c["NumPorte"] = std::to_string(i % 300);
            c["Indicatif"] = "+225";
            c["Contact1"] = "07" + std::to_string(10000000 + i);
            c["Contact2"] = i % 4 ? Json() : Json("05" + std::to_string(20000000 + i));
            c["Email"] = "client" + std::to_string(i) + "@example.org";
            c["DateSaisie"] = "2024-01-02 10:00:00";
            c["DateModif"] = nullptr;
            c["Operateur"] = "caisse1";
            data.push_back(std::move(c));
        }
        Json page = {{"data", std::move(data)},
                     {"meta", {{"current_page", 1}, {"last_page", 1}, {"per_page", kRecords}, {"total", kRecords}}}};
        return page.dump();
    }();
    return body;
}

void setCounters(benchmark::State& state) {
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pageBody().size()));
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
}

void BM_NlohmannParse(benchmark::State& state) {
    const std::string& body = pageBody();
    for (auto _ : state) {
        Json j = Json::parse(body);
        benchmark::DoNotOptimize(j);
    }
    setCounters(state);
}

void BM_ClientPageParse(benchmark::State& state) {
    const std::string& body = pageBody();
    for (auto _ : state) {
        auto page = PaginatedResponse<Client>::fromJson(Json::parse(body));
        benchmark::DoNotOptimize(page);
        // A reader that dropped records would look fast, so a wrong count turns the result into an
        // error.
        if (page.data.size() != kRecords) state.SkipWithError("wrong record count");
    }
    setCounters(state);
}

void BM_ClientPageWrite(benchmark::State& state) {
    // Parsed once before the loop, so that the clock sees only toJson() and the filling of the
    // array.
    const auto page = PaginatedResponse<Client>::fromJson(Json::parse(pageBody()));
    for (auto _ : state) {
        Json out = Json::array();
        for (const auto& c : page.data) out.push_back(c.toJson());
        benchmark::DoNotOptimize(out);
    }
    // No byte rate here: the array is never turned into text.
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
}

}  // namespace

BENCHMARK(BM_NlohmannParse)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ClientPageParse)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ClientPageWrite)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
