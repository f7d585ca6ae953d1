// A 10,000-line account statement: its build on the calling thread (the time that a window would
// stand still if it were built there), and the longest gap between ticks of a 1-ms timer on the
// event loop while it is built on a thread of its own, as the exports do.
#include "services/pdf_export_service.h"
#include "support/task_runner.h"
#include "utils/background.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

using namespace veltra;

constexpr int kLines = 10000;

const Json& statement() {
    static const Json releve = [] {
        Json mouvements = Json::array();
        for (int i = 0; i < kLines; ++i)
            mouvements.push_back({{"DateSaisie", "2024-03-05T09:30:00"},
                                  {"LibelleTypeOperation", "Dépôt espèces"},
                                  {"CodeTypeOperation", "DEP"},
                                  {"Debit", i % 3 ? Json() : Json(2000 + i)},
                                  {"Credit", i % 3 ? Json(5000 + i) : Json()},
                                  {"Solde", 150000 + i}});
        return Json{{"compte", {{"Titulaire", "Awa Diallo"}, {"CodeCompte", "CO/7"}, {"Produit", "Epargne"}}},
                    {"periode", {{"date_from", "2024-01-01"}, {"date_to", "2024-12-31"}}},
                    {"solde_initial", "1000"},
                    {"solde_final", 2500},
                    {"mouvements", mouvements}};
    }();
    return releve;
}

void BM_StatementBuildOnCallingThread(benchmark::State& state) {
    const QImage logo = PdfExportService::loadLogo();
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state) {
        QByteArray bytes = PdfExportService::buildReleveComptePdf(statement(), QStringLiteral("Awa"), logo, now);
        benchmark::DoNotOptimize(bytes);
    }
}
// The gap that the build would leave on the event loop if it ran there: its whole time.
BENCHMARK(BM_StatementBuildOnCallingThread)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StatementBuildInBackground(benchmark::State& state) {
    const QImage logo = PdfExportService::loadLogo();
    const QDateTime now = QDateTime::currentDateTime();
    qint64 longestGapUs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 last = 0;
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 t = clock.nsecsElapsed() / 1000;
            longestGapUs = std::max(longestGapUs, t - last);
            last = t;
        });
        clock.start();
        probe.start(1);
        const std::function<QByteArray()> build = [&] {
            return PdfExportService::buildReleveComptePdf(statement(), QStringLiteral("Awa"), logo, now);
        };
        QByteArray bytes = test::runTask(runInBackground<QByteArray>(build), std::chrono::minutes(5));
        probe.stop();
        longestGapUs = std::max(longestGapUs, clock.nsecsElapsed() / 1000 - last);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["longest_ui_gap_ms"] = double(longestGapUs) / 1000;
}
BENCHMARK(BM_StatementBuildInBackground)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    statement();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
