#pragma once
#include "models/json.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QHttpServer;
class QTcpServer;
class QTcpSocket;

namespace veltra::test {

using RawHeaders = QList<QPair<QByteArray, QByteArray>>;

// A request as the fake server received it.
struct RecordedRequest {
    QByteArray method;    // "GET", "POST", ...
    QString path;         // as received, still percent-encoded
    QByteArray rawQuery;  // as received, still percent-encoded, without "?"
    RawHeaders headers;
    QByteArray body;

    bool hasHeader(QByteArrayView name) const;
    QByteArray header(QByteArrayView name) const;  // case-insensitive; empty when absent
    Json json() const;                             // the body parsed (discarded value when not JSON)
};

// One scripted answer.
struct FakeReply {
    int status = 200;
    QByteArray body{};
    RawHeaders headers{};  // Content-Type included when the body has one
    std::chrono::milliseconds delay{0};
    bool silent = false;  // never answer, keep the connection open
    // Send the body in pieces of `chunkSize` bytes, one piece every `chunkInterval`.
    int chunkSize = 0;
    std::chrono::milliseconds chunkInterval{0};

    static FakeReply json(int status, const Json& body);
    static FakeReply text(int status, QByteArray text, QByteArray contentType = "text/plain; charset=utf-8");
    static FakeReply bytes(int status, QByteArray bytes, QByteArray contentType = "application/octet-stream");
};

// The answers of one method and path: a sequence (the last one repeats) or a handler.
class FakeRoute {
public:
    FakeRoute& reply(int status, const Json& body);
    FakeRoute& replyText(int status, QByteArray text, QByteArray contentType = "text/plain; charset=utf-8");
    FakeRoute& replyBytes(int status, QByteArray bytes, QByteArray contentType = "application/octet-stream");
    FakeRoute& reply(FakeReply reply);
    // Modify the last scripted answer.
    FakeRoute& header(QByteArray name, QByteArray value);
    FakeRoute& delay(std::chrono::milliseconds delay);
    FakeRoute& silent();
    FakeRoute& chunked(int chunkSize, std::chrono::milliseconds interval);
    // Answer with whatever the handler returns for the request.
    FakeRoute& handle(std::function<FakeReply(const RecordedRequest&)> handler);

private:
    friend class FakeServer;
    FakeReply next(const RecordedRequest& request);
    FakeReply& last();

    std::deque<FakeReply> _replies;
    std::function<FakeReply(const RecordedRequest&)> _handler;
};

// The institution's server for tests: HTTP on 127.0.0.1 with an ephemeral port. Unscripted requests
// get 404 with a JSON body. Every request is recorded in arrival order.
class FakeServer {
public:
    FakeServer();
    // Listens on 127.0.0.1:`port` (0: a free port); throws when the port is taken.
    explicit FakeServer(quint16 port);
    ~FakeServer();
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;

    QUrl baseUrl() const;
    quint16 port() const { return _port; }

    // `path` is matched exactly against the encoded path as received.
    FakeRoute& on(QByteArrayView method, const QString& path);

    // Accept every request and never answer it (routes ignored) until switched off.
    void setSilent(bool silent) { _silent = silent; }

    const std::vector<RecordedRequest>& requests() const { return _requests; }
    std::optional<RecordedRequest> lastRequest(const QString& path, QByteArrayView method = {}) const;
    int count(const QString& path, QByteArrayView method = {}) const;
    void clearRequests() { _requests.clear(); }

    // A loopback address on which nothing listens: connections are refused.
    static QUrl refusingUrl();
    // A loopback address whose listener never completes a connection (its backlog is full):
    // connecting hangs until the client gives up.
    QUrl unconnectableUrl();

private:
    struct Pending;
    void dispatch(RecordedRequest request, std::shared_ptr<Pending> responder);

    std::unique_ptr<QHttpServer> _server;
    quint16 _port = 0;
    bool _silent = false;
    std::vector<RecordedRequest> _requests;
    std::vector<std::pair<QByteArray, QString>> _routeKeys;
    std::vector<std::unique_ptr<FakeRoute>> _routes;
    std::vector<std::shared_ptr<Pending>> _held;
    std::unique_ptr<QTcpServer> _blackhole;
    std::vector<std::unique_ptr<QTcpSocket>> _blackholeFillers;
};

}  // namespace veltra::test
