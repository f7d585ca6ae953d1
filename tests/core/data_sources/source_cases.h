#pragma once
// Table-driven checks of a remote source against the fake server: what each operation sends
// (method, encoded path, raw query, exact body) and what it makes of the answer.
#include "models/record.h"
#include "network/api_client.h"
#include "network/paginated_response.h"
#include "support/fake_server.h"
#include "support/task_runner.h"

#include <QMap>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace veltra::test {

// A record written back without its null fields, so that expectations stay short while integers
// and reals stay apart (42 is not 42.0).
inline Json withoutNulls(const Json& j) {
    if (j.is_array()) {
        Json out = Json::array();
        for (const auto& e : j) out.push_back(withoutNulls(e));
        return out;
    }
    if (!j.is_object()) return j;
    Json out = Json::object();
    for (const auto& [k, v] : j.items())
        if (!v.is_null()) out[k] = withoutNulls(v);
    return out;
}

template <Record R>
QString describe(const R& r) {
    return QString::fromStdString(withoutNulls(r.toJson()).dump());
}
template <Record R>
QString describe(const QList<R>& list) {
    Json out = Json::array();
    for (const auto& r : list) out.push_back(withoutNulls(r.toJson()));
    return QString::fromStdString(out.dump());
}
template <Record R>
QString describe(const PaginatedResponse<R>& page) {
    Json data = Json::array();
    for (const auto& r : page.data) data.push_back(withoutNulls(r.toJson()));
    const Json out = {{"data", data},
                      {"current_page", page.current_page},
                      {"last_page", page.last_page},
                      {"per_page", page.per_page},
                      {"total", page.total}};
    return QString::fromStdString(out.dump());
}
template <class T>
QString describe(const std::optional<T>& v) {
    return v ? describe(*v) : QStringLiteral("none");
}
// Answers returned unchanged are shown exactly as received.
inline QString describe(const Json& j) { return QString::fromStdString(j.dump()); }
inline QString describe(const QMap<QString, QString>& map) {
    Json out = Json::object();
    for (auto it = map.begin(); it != map.end(); ++it) out[it.key().toStdString()] = it.value().toStdString();
    return QString::fromStdString(out.dump());
}

// Runs an operation to its end: its result, or the failure that it ends with.
template <class T>
QString outcome(QCoro::Task<T> task) {
    try {
        if constexpr (std::is_void_v<T>) {
            runTask(std::move(task));
            return QStringLiteral("done");
        } else {
            return describe(runTask(std::move(task)));
        }
    } catch (const JsonReadError& e) {
        return QStringLiteral("%1 error at %2")
            .arg(e.kind() == JsonReadError::Kind::type ? "type" : "format", QString::fromStdString(e.key()));
    } catch (const HttpFailure& e) {
        return QStringLiteral("http failure %1").arg(e.statusCode.value_or(0));
    }
}

// The body as sent; a multipart form shown one part a line, as name=value, or for a file
// name(filename; content type)=content, so that tables can compare it without its boundary.
inline QByteArray bodyText(const RecordedRequest& request) {
    const QByteArray type = request.header("Content-Type");
    if (!type.startsWith("multipart/form-data")) return request.body;
    QByteArray boundary = type.mid(type.indexOf("boundary=") + 9);
    if (boundary.startsWith('"')) boundary = boundary.mid(1, boundary.size() - 2);
    QByteArray out;
    const QByteArray body = request.body;
    const QByteArray delimiter = "--" + boundary;
    qsizetype at = body.indexOf(delimiter);
    while (at >= 0) {
        at += delimiter.size();
        if (body.mid(at, 2) == "--") break;
        at += 2;  // CRLF after the delimiter
        const qsizetype next = body.indexOf("\r\n" + delimiter, at);
        if (next < 0) break;
        const QByteArray part = body.mid(at, next - at);
        const qsizetype split = part.indexOf("\r\n\r\n");
        const QByteArray headers = part.left(split), content = part.mid(split + 4);
        auto param = [&](const QByteArray& key) {
            const qsizetype k = headers.indexOf(key + "=\"");
            if (k < 0) return QByteArray();
            const qsizetype from = k + key.size() + 2;
            return headers.mid(from, headers.indexOf('"', from) - from);
        };
        QByteArray contentType;
        for (const QByteArray& line : headers.split('\n'))
            if (line.trimmed().toLower().startsWith("content-type:")) contentType = line.mid(line.indexOf(':') + 1).trimmed();
        if (!out.isEmpty()) out += '\n';
        out += param("name");
        if (headers.contains("filename=")) out += "(" + param("filename") + "; " + contentType + ")";
        out += "=" + content;
        at = next + 2;
    }
    return out;
}

template <class Source>
struct SourceCase {
    std::string name;
    QByteArray method;
    QString path;      // as the server receives it, still encoded
    QByteArray query;  // raw, in order
    QByteArray body;   // exact bytes sent (see bodyText); empty for none
    FakeReply reply;
    std::function<QString(Source&)> call;
    QString result;
};

template <class Source>
void runSourceCases(const std::vector<SourceCase<Source>>& cases) {
    using namespace std::chrono_literals;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeServer server;
        ApiClient api{ApiClientOptions{.baseUrl = server.baseUrl(), .connectTimeout = 5s, .receiveTimeout = 5s}};
        api.authToken = QStringLiteral("tok");
        Source source{api};
        server.on(c.method, c.path).reply(c.reply);

        EXPECT_EQ(c.call(source).toStdString(), c.result.toStdString());

        ASSERT_EQ(server.requests().size(), 1u);
        const RecordedRequest& request = server.requests().front();
        EXPECT_EQ(request.method.toStdString(), c.method.toStdString());
        EXPECT_EQ(request.path.toStdString(), c.path.toStdString());
        EXPECT_EQ(request.rawQuery.toStdString(), c.query.toStdString());
        EXPECT_EQ(bodyText(request).toStdString(), c.body.toStdString());
        EXPECT_EQ(request.header("Authorization"), "Bearer tok");
    }
}

inline FakeReply ok(const Json& body) { return FakeReply::json(200, body); }
inline FakeReply ok(const char* jsonText) { return FakeReply::json(200, Json::parse(jsonText)); }

}  // namespace veltra::test
