/*
 * Answers HTTP requests on the loopback address from scripts set up by a test, and keeps a record
 * of what arrived. A request is copied into a RecordedRequest, recorded, then matched by method
 * and encoded path to a FakeRoute, whose next reply is sent at once, after a delay, in pieces or
 * not at all. Replies and timers run on the Qt event loop, so the caller must keep it turning.
 * Answers that are withheld or delayed are held by the server until it is destroyed.
 */
#include "support/fake_server.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <stdexcept>

namespace veltra::test {

// ---- RecordedRequest ----------------------------------------------------------------------------

bool RecordedRequest::hasHeader(QByteArrayView name) const {
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// When a header is repeated the first one wins. An empty result can also mean a header sent
// without a value; hasHeader() tells the two apart.
QByteArray RecordedRequest::header(QByteArrayView name) const {
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
    return {};
}

// The last argument turns parse exceptions off, so an empty or broken body must be detected with
// is_discarded().
Json RecordedRequest::json() const { return Json::parse(body.begin(), body.end(), nullptr, false); }

// ---- FakeReply / FakeRoute ----------------------------------------------------------------------

FakeReply FakeReply::json(int status, const Json& body) {
    FakeReply r;
    r.status = status;
    r.body = QByteArray::fromStdString(body.dump());
    r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    return r;
}

FakeReply FakeReply::text(int status, QByteArray text, QByteArray contentType) {
    FakeReply r;
    r.status = status;
    r.body = std::move(text);
    r.headers.append(qMakePair(QByteArray("Content-Type"), std::move(contentType)));
    return r;
}

FakeReply FakeReply::bytes(int status, QByteArray bytes, QByteArray contentType) {
    return text(status, std::move(bytes), std::move(contentType));
}

FakeRoute& FakeRoute::reply(FakeReply reply) {
    _replies.push_back(std::move(reply));
    return *this;
}
FakeRoute& FakeRoute::reply(int status, const Json& body) { return reply(FakeReply::json(status, body)); }
FakeRoute& FakeRoute::replyText(int status, QByteArray text, QByteArray contentType) {
    return reply(FakeReply::text(status, std::move(text), std::move(contentType)));
}
FakeRoute& FakeRoute::replyBytes(int status, QByteArray bytes, QByteArray contentType) {
    return reply(FakeReply::bytes(status, std::move(bytes), std::move(contentType)));
}

// Gives the modifiers something to act on when no reply was scripted: a 200 with an empty object
// is added first. A reply() called after that comes second in the sequence and does not replace
// it.
FakeReply& FakeRoute::last() {
    if (_replies.empty()) _replies.push_back(FakeReply::json(200, Json::object()));
    return _replies.back();
}

FakeRoute& FakeRoute::header(QByteArray name, QByteArray value) {
    last().headers.append(qMakePair(std::move(name), std::move(value)));
    return *this;
}
// Like the other modifiers, this touches only the reply added last: reply(500,
// a).delay(50ms).reply(200, b) delays the 500 and not the 200.
FakeRoute& FakeRoute::delay(std::chrono::milliseconds delay) {
    last().delay = delay;
    return *this;
}
FakeRoute& FakeRoute::silent() {
    last().silent = true;
    return *this;
}
FakeRoute& FakeRoute::chunked(int chunkSize, std::chrono::milliseconds interval) {
    last().chunkSize = chunkSize;
    last().chunkInterval = interval;
    return *this;
}
FakeRoute& FakeRoute::handle(std::function<FakeReply(const RecordedRequest&)> handler) {
    _handler = std::move(handler);
    return *this;
}

// A handler takes precedence over scripted replies, and the modifiers do not affect what it
// returns.
FakeReply FakeRoute::next(const RecordedRequest& request) {
    if (_handler) return _handler(request);
    if (_replies.empty()) return FakeReply::json(200, Json::object());
    FakeReply r = _replies.front();
    // The last reply is never removed, so it repeats: a script of 500 then 200 answers 500, 200,
    // 200 and so on.
    if (_replies.size() > 1) _replies.pop_front();
    return r;
}

// ---- FakeServer ---------------------------------------------------------------------------------

// An answer not yet written; the socket pointer notices a client that went away.
struct FakeServer::Pending {
    // The socket is read from the member and not from r, which has been moved from by then;
    // responder must therefore stay declared before socket.
    explicit Pending(QHttpServerResponder&& r) : responder(std::move(r)), socket(responder.socket()) {}
    QHttpServerResponder responder;
    QPointer<QTcpSocket> socket;
};

namespace {

QByteArray methodName(QHttpServerRequest::Method method) {
    switch (method) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    default: return "UNKNOWN";
    }
}

// Writes one piece and schedules itself for the rest: 10 bytes with a chunkSize of 4 go out as 4,
// 4 and 2. The shared responder stays alive between pieces through the copy in the timer's lambda.
void writeChunks(std::shared_ptr<QHttpServerResponder> responder, QPointer<QTcpSocket> socket, QByteArray body, int chunkSize,
                 std::chrono::milliseconds interval, QObject* context) {
    if (!socket) return;
    responder->writeBody(body.left(chunkSize));
    QByteArray rest = body.mid(chunkSize);
    if (rest.isEmpty()) return;
    // The context object ties the timer to the server, so no piece is written after the server is
    // destroyed.
    QTimer::singleShot(interval, context, [=] { writeChunks(responder, socket, rest, chunkSize, interval, context); });
}

}  // namespace

FakeServer::FakeServer() : FakeServer(quint16(0)) {}

FakeServer::FakeServer(quint16 port) : _server(std::make_unique<QHttpServer>()) {
    // No route is registered with QHttpServer itself, so every request lands in this handler and
    // the matching is left to dispatch().
    _server->setMissingHandler([this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        RecordedRequest recorded;
        recorded.method = methodName(request.method());
        recorded.path = request.url().path(QUrl::FullyEncoded);
        recorded.rawQuery = request.url().query(QUrl::FullyEncoded).toLatin1();
        recorded.headers = request.headers();
        recorded.body = request.body();
        dispatch(std::move(recorded), std::make_shared<Pending>(std::move(responder)));
    });
    // listen() returns the port it bound, or 0 on failure; asking for port 0 therefore still
    // leaves a real number here.
    _port = _server->listen(QHostAddress::LocalHost, port);
    if (_port == 0) throw std::runtime_error("fake server: cannot listen on 127.0.0.1");
}

FakeServer::~FakeServer() {
    // Held answers are tied to sockets of the server, so they are released before it.
    _held.clear();
    _server.reset();
}

QUrl FakeServer::baseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(_port)); }

FakeRoute& FakeServer::on(QByteArrayView method, const QString& path) {
    const QByteArray m = method.toByteArray().toUpper();
    // Asking again for the same method and path returns the existing route, so its script can be
    // extended. _routeKeys and _routes run in parallel by index, and the unique_ptr keeps returned
    // references valid as the vector grows.
    for (size_t i = 0; i < _routeKeys.size(); ++i)
        if (_routeKeys[i].first == m && _routeKeys[i].second == path) return *_routes[i];
    _routeKeys.emplace_back(m, path);
    _routes.push_back(std::make_unique<FakeRoute>());
    return *_routes.back();
}

std::optional<RecordedRequest> FakeServer::lastRequest(const QString& path, QByteArrayView method) const {
    // Searched from the end to find the most recent match. The result is a copy and survives
    // clearRequests().
    for (auto it = _requests.rbegin(); it != _requests.rend(); ++it)
        if (it->path == path && (method.isEmpty() || it->method == method)) return *it;
    return std::nullopt;
}

int FakeServer::count(const QString& path, QByteArrayView method) const {
    int n = 0;
    for (const auto& r : _requests)
        if (r.path == path && (method.isEmpty() || r.method == method)) ++n;
    return n;
}

void FakeServer::dispatch(RecordedRequest request, std::shared_ptr<Pending> pending) {
    // Recorded before any decision, so requests left silent or answered with 404 are counted too.
    _requests.push_back(request);
    if (_silent) {
        _held.push_back(std::move(pending));
        return;
    }
    FakeReply reply;
    bool found = false;
    for (size_t i = 0; i < _routeKeys.size(); ++i) {
        if (_routeKeys[i].first == request.method && _routeKeys[i].second == request.path) {
            reply = _routes[i]->next(request);
            found = true;
            break;
        }
    }
    if (!found) reply = FakeReply::json(404, Json{{"message", "Not Found"}});
    if (reply.silent) {
        _held.push_back(std::move(pending));
        return;
    }

    auto send = [pending, reply, context = _server.get()] {
        if (!pending->socket) return;
        // The responder is moved out of the pending answer, so send may run only once for each
        // request.
        auto responder = std::make_shared<QHttpServerResponder>(std::move(pending->responder));
        responder->writeStatusLine(QHttpServerResponder::StatusCode(reply.status));
        for (const auto& [name, value] : reply.headers) responder->writeHeader(name, value);
        // The length covers the whole body even when it is sent in pieces, so the client knows how
        // much is still to come.
        responder->writeHeader("Content-Length", QByteArray::number(reply.body.size()));
        if (reply.chunkSize > 0 && reply.body.size() > reply.chunkSize) {
            writeChunks(responder, pending->socket, reply.body, reply.chunkSize, reply.chunkInterval, context);
        } else {
            responder->writeBody(reply.body);
        }
    };
    if (reply.delay.count() > 0) {
        _held.push_back(pending);
        QTimer::singleShot(reply.delay, _server.get(), send);
    } else {
        send();
    }
}

QUrl FakeServer::refusingUrl() {
    // Binding to port 0 finds a free port; closing the probe then leaves its number with no
    // listener.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("fake server: no free port");
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
}

QUrl FakeServer::unconnectableUrl() {
    if (!_blackhole) {
        _blackhole = std::make_unique<QTcpServer>();
        // Must be set before listen(), which passes the backlog to the system.
        _blackhole->setListenBacklogSize(0);
        if (!_blackhole->listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("fake server: cannot listen on 127.0.0.1");
        _blackhole->pauseAccepting();
        // One connection fills the accept queue; later handshakes are dropped by the kernel.
        auto filler = std::make_unique<QTcpSocket>();
        filler->connectToHost(QHostAddress::LocalHost, _blackhole->serverPort());
        if (!filler->waitForConnected(2000)) throw std::runtime_error("fake server: backlog filler failed");
        // The filler has to stay open, as it occupies the queue; later calls reuse this same
        // listener.
        _blackholeFillers.push_back(std::move(filler));
    }
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(_blackhole->serverPort()));
}

}  // namespace veltra::test
