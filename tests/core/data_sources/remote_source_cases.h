#pragma once
// Table-driven checks of remote sources against the fake server: each case runs one operation
// and states the request that reached the server and what the operation gave.
#include "models/record.h"
#include "network/api_client.h"
#include "network/paginated_response.h"
#include "support/fake_server.h"
#include "support/task_runner.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace veltra::test::sources {

using namespace std::chrono_literals;

inline QString describe(const Json& v) { return QString::fromStdString(v.dump()); }
inline QString describe(const QList<Json>& list) { return describe(Json(std::vector<Json>(list.begin(), list.end()))); }
template <Record R>
QString describe(const R& r) {
    return r.toString();
}
template <Record R>
QString describe(const QList<R>& list) {
    return textOf(list);
}
template <class T>
QString describe(const PaginatedResponse<T>& page) {
    return page.toString();
}

// Runs the task and gives the text of its result ("done" for no result).
template <class T>
QString result(QCoro::Task<T> task) {
    if constexpr (std::is_void_v<T>) {
        runTask(std::move(task));
        return QStringLiteral("done");
    } else {
        return describe(runTask(std::move(task)));
    }
}

// The text a case expects when the answer cannot be read.
inline QString readFailure(JsonReadError::Kind kind, const std::string& key) {
    return QStringLiteral("fails: %1 error at \"%2\"")
        .arg(kind == JsonReadError::Kind::type ? "type" : "format", QString::fromStdString(key));
}
inline QString typeFailure(const std::string& key) { return readFailure(JsonReadError::Kind::type, key); }

struct SourceCase {
    std::string name;
    QByteArray method;
    QString path;  // as the server receives it, percent-encoded
    FakeReply answer;
    std::function<QString(ApiClient&)> run;
    QByteArray query = {};  // raw query as received
    QByteArray body = {};   // exact body text; empty for none
    QString expected = {};  // result text, or readFailure(...)
};

inline void runCases(const std::vector<SourceCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeServer server;
        ApiClient api{ApiClientOptions{.baseUrl = server.baseUrl(), .connectTimeout = 5s, .receiveTimeout = 5s}};
        server.on(c.method, c.path).reply(c.answer);
        QString got;
        try {
            got = c.run(api);
        } catch (const JsonReadError& e) {
            got = readFailure(e.kind(), e.key());
        } catch (const HttpFailure& e) {
            got = QStringLiteral("http failure: ") + QString::fromUtf8(e.what());
        }
        EXPECT_EQ(got.toStdString(), c.expected.toStdString());
        ASSERT_EQ(server.requests().size(), 1u);
        const auto& request = server.requests().front();
        EXPECT_EQ(request.method.toStdString(), c.method.toStdString());
        EXPECT_EQ(request.path.toStdString(), c.path.toStdString());
        EXPECT_EQ(request.rawQuery.toStdString(), c.query.toStdString());
        EXPECT_EQ(request.body.toStdString(), c.body.toStdString());
    }
}

inline FakeReply json(const char* text) { return FakeReply::json(200, Json::parse(text)); }
inline FakeReply json(const Json& body) { return FakeReply::json(200, body); }

}  // namespace veltra::test::sources
