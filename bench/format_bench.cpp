// Formatters and the number grammar: called for every cell of every table.
#include "models/json.h"
#include "utils/formatters.h"

#include <benchmark/benchmark.h>

#include <array>

using namespace veltra;

// Times single calls of the money and date formatters and of the two number readers, with each
// result kept from being optimised away.
static void BM_formatMoney(benchmark::State& state) {
    double amount = 1234567.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatMoney(amount));
        // A new amount for each pass, so that no call repeats the one before.
        amount += 1;
    }
}
BENCHMARK(BM_formatMoney);

static void BM_parseNumberLiteral(benchmark::State& state) {
    const std::array<std::string_view, 4> texts{"150000", " 1234.56 ", "-7e3", "abc"};
    size_t i = 0;
    // The mask walks the indexes 0, 1, 2, 3, 0 and so on, so the time is an average over the four
    // texts. It needs an array length that is a power of two.
    for (auto _ : state) benchmark::DoNotOptimize(parseNumberLiteral(texts[i++ & 3]));
}
BENCHMARK(BM_parseNumberLiteral);

static void BM_parseIntegerText(benchmark::State& state) {
    const std::array<std::string_view, 4> texts{"42", " -9000 ", "0x1F", "12.0"};
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(parseIntegerText(texts[i++ & 3]));
}
BENCHMARK(BM_parseIntegerText);

static void BM_formatDateTime(benchmark::State& state) {
    const std::optional<QString> text = QStringLiteral("2024-03-05T14:30:00.000Z");
    for (auto _ : state) benchmark::DoNotOptimize(formatDateTime(text));
}
BENCHMARK(BM_formatDateTime);

BENCHMARK_MAIN();
