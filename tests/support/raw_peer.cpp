/*
 * Plays a scripted HTTP peer over plain TCP sockets, for connection behaviour such as an abrupt
 * reset. Steps are queued with then(), and each complete request read from a connection takes the
 * next one, which answers, closes, resets or stays silent. The queue and the request record are
 * shared by all connections, so steps go out in the order in which requests are completed. It
 * needs a running event loop.
 */
#include "support/raw_peer.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <stdexcept>

#include <sys/socket.h>

namespace veltra::test {

struct RawPeer::Connection {
    std::unique_ptr<QTcpSocket> socket;
    QByteArray buffer;
    bool done = false;
};

// The length is counted in bytes from the body. The reason phrase stays "OK" whatever the status
// is.
QByteArray RawPeer::okAnswer(QByteArray jsonBody, int status) {
    return "HTTP/1.1 " + QByteArray::number(status) +
           " OK\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(jsonBody.size()) + "\r\n\r\n" +
           jsonBody;
}

RawPeer::RawPeer(const QHostAddress& address) : _server(std::make_unique<QTcpServer>()), _address(address) {
    if (!_server->listen(address, 0)) throw std::runtime_error("raw peer: cannot listen");
    QObject::connect(_server.get(), &QTcpServer::newConnection, _server.get(), [this] {
        // One signal may stand for several waiting connections, so the queue is emptied each time.
        while (QTcpSocket* accepted = _server->nextPendingConnection()) {
            ++_connections;
            auto connection = std::make_shared<Connection>();
            // An accepted socket is a child of the server; detaching it leaves the unique_ptr as
            // sole owner and avoids a second delete.
            accepted->setParent(nullptr);
            connection->socket.reset(accepted);
            _open.push_back(connection);
            // A weak pointer, because a strong one stored in the socket's own signal connection
            // would keep the Connection and its socket alive in a cycle.
            std::weak_ptr<Connection> weak = connection;
            QObject::connect(accepted, &QTcpSocket::readyRead, _server.get(), [this, weak] {
                if (auto c = weak.lock()) _readFrom(c);
            });
        }
    });
}

RawPeer::~RawPeer() {
    for (auto& c : _open) c->socket->abort();
    _open.clear();
}

QUrl RawPeer::baseUrl() const { return QUrl(QStringLiteral("http://%1:%2").arg(_address.toString()).arg(_server->serverPort())); }

RawPeer& RawPeer::then(Action action, QByteArray answer) {
    _steps.push_back({action, std::move(answer)});
    return *this;
}

int RawPeer::count(const QString& path, QByteArrayView method) const {
    int n = 0;
    for (const auto& r : _requests)
        if (r.path == path && (method.isEmpty() || r.method == method)) ++n;
    return n;
}

void RawPeer::_readFrom(const std::shared_ptr<Connection>& c) {
    if (c->done) return;
    c->buffer += c->socket->readAll();
    // One read may hold several requests, or only part of one, so parsing goes on until the buffer
    // lacks a complete request.
    for (;;) {
        const qsizetype end = c->buffer.indexOf("\r\n\r\n");
        if (end < 0) return;
        const QList<QByteArray> lines = c->buffer.left(end).split('\n');
        RecordedRequest request;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        const QByteArray target = first.value(1);
        const qsizetype mark = target.indexOf('?');
        request.path = QString::fromLatin1(mark < 0 ? target : target.left(mark));
        if (mark >= 0) request.rawQuery = target.mid(mark + 1);
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0) continue;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            request.headers.append(qMakePair(name, value));
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) length = value.toLongLong();
        }
        // Nothing has been removed yet, so the request is parsed again when more data comes. With
        // the header ending at 100 and a length of 20, 124 bytes are needed.
        if (c->buffer.size() < end + 4 + length) return;
        request.body = c->buffer.mid(end + 4, length);
        c->buffer.remove(0, end + 4 + length);
        _requests.push_back(request);

        Step step;
        if (!_steps.empty()) {
            step = std::move(_steps.front());
            _steps.pop_front();
        }
        switch (step.action) {
        case Action::answer: c->socket->write(step.answer); break;
        case Action::close:
            c->done = true;
            // Answers already written are still sent before the connection closes, unlike with
            // abort().
            c->socket->disconnectFromHost();
            return;
        case Action::reset: {
            c->done = true;
            // Linger with a zero time-out: closing sends RST instead of FIN.
            struct linger hard {
                1, 0
            };
            ::setsockopt(int(c->socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
            c->socket->abort();
            return;
        }
        // The socket stays open in _open, and later bytes are ignored.
        case Action::silent: c->done = true; return;
        }
    }
}

}  // namespace veltra::test
