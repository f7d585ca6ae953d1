// Launch to the painted sign-in window: the program started as a child process (offscreen
// platform, a store of its own), timed until it reports the first paint of the sign-in page.
// The baseline, in the same run: a bare widgets window launched and painted the same way.
#include "utils/first_paint.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

const QTemporaryDir& home() {
    static const QTemporaryDir dir;
    return dir;
}

QProcessEnvironment childEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString h = home().path();
    env.insert(QStringLiteral("HOME"), h);
    env.insert(QStringLiteral("XDG_DATA_HOME"), h + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), h + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), h + QStringLiteral("/cache"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VELTRA_API_BASE_URL"), QStringLiteral("https://127.0.0.1:9"));  // nobody answers
    env.insert(QString::fromLatin1(veltra::exitAfterPaintVariable), QStringLiteral("1"));
    return env;
}

// Seconds from the launch to the reported paint; negative when the child never reports it.
double launchToFirstPaint(const QString& program) {
    QProcess child;
    child.setProcessEnvironment(childEnvironment());
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(program, {});
    double seconds = -1;
    while (child.waitForReadyRead(20000)) {
        if (child.canReadLine() && child.readLine().trimmed() == veltra::firstPaintLine) {
            seconds = double(clock.nsecsElapsed()) / 1e9;
            break;
        }
    }
    if (!child.waitForFinished(20000)) child.kill();
    return seconds;
}

void runLaunches(benchmark::State& state, const QString& program) {
    if (launchToFirstPaint(program) < 0) {  // the warm-up launch also creates the store
        state.SkipWithError("no first paint reported");
        return;
    }
    for (auto _ : state) {
        const double seconds = launchToFirstPaint(program);
        if (seconds < 0) {
            state.SkipWithError("no first paint reported");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_BareWindowStart(benchmark::State& state) { runLaunches(state, QStringLiteral(VELTRA_BARE_WINDOW)); }
BENCHMARK(BM_BareWindowStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_SignInWindowStart(benchmark::State& state) { runLaunches(state, QStringLiteral(VELTRA_PROGRAM)); }
BENCHMARK(BM_SignInWindowStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
