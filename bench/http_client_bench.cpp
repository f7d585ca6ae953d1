// The server client's cost per request over loopback against the fake server: a read on the shared
// kept-alive connection, a change on a connection of its own (sent once), and as the baseline, in
// the same run, a bare QNetworkAccessManager GET on a kept-alive connection.
#include "network/api_client.h"
#include "support/fake_server.h"
#include "support/task_runner.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace std::chrono_literals;
using namespace veltra;

test::FakeServer& server() {
    static test::FakeServer* s = [] {
        auto* fake = new test::FakeServer;
        fake->on("GET", "/api/v1/ping").reply(200, Json{{"status", "ok"}});
        fake->on("POST", "/api/v1/transactions/depot").reply(201, Json{{"data", {{"CodeBrouillard", 1}}}});
        return fake;
    }();
    return *s;
}

ApiClient& client() {
    static ApiClient api{ApiClientOptions{.baseUrl = server().baseUrl()}};
    return api;
}

QCoro::Task<int> bareGet(QNetworkAccessManager& nam, QUrl url) {
    QNetworkRequest request(url);
    QNetworkReply* reply = nam.get(request);
    co_await qCoro(reply, &QNetworkReply::finished);
    reply->readAll();
    reply->deleteLater();
    co_return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

void BM_BareQtGetKeptAlive(benchmark::State& state) {
    QNetworkAccessManager nam;
    const QUrl url(server().baseUrl().toString() + "/api/v1/ping");
    for (auto _ : state) benchmark::DoNotOptimize(test::runTask(bareGet(nam, url)));
}
BENCHMARK(BM_BareQtGetKeptAlive)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_ClientRead(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(test::runTask(client().httpClient.get("/api/v1/ping")).status);
}
BENCHMARK(BM_ClientRead)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_ClientChange(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            test::runTask(client().httpClient.post("/api/v1/transactions/depot", Json{{"NumCompte", "C1"}, {"Montant", 5000}}))
                .status);
}
BENCHMARK(BM_ClientChange)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
