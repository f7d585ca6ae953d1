#pragma once
// A raw HTTP/1.1 peer on loopback for the faults an HTTP server library will not make: it reads
// each request whole (headers and Content-Length body), records it, then answers it, closes the
// connection, resets it or stays silent, as scripted per request in arrival order.
#include "support/fake_server.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QUrl>

#include <deque>
#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace veltra::test {

class RawPeer {
public:
    enum class Action {
        answer,  // write the step's answer and keep the connection for the next request
        close,   // close the connection once the request has arrived (FIN)
        reset,   // drop it with a reset (RST)
        silent,  // never answer, keep the connection open
    };
    struct Step {
        Action action = Action::answer;
        QByteArray answer = okAnswer();  // raw bytes of the whole answer, status line included
    };

    // "HTTP/1.1 200 OK" with a JSON body and a Content-Length, kept alive.
    static QByteArray okAnswer(QByteArray jsonBody = "{}", int status = 200);

    explicit RawPeer(const QHostAddress& address = QHostAddress::LocalHost);
    ~RawPeer();
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    QUrl baseUrl() const;

    // Steps taken by the next requests, in order; once they are used up every request is answered
    // with okAnswer().
    RawPeer& then(Action action, QByteArray answer = okAnswer());

    const std::vector<RecordedRequest>& requests() const { return _requests; }
    int count(const QString& path, QByteArrayView method = {}) const;
    // Connections accepted so far.
    int connections() const { return _connections; }

private:
    struct Connection;
    void _readFrom(const std::shared_ptr<Connection>& connection);

    std::unique_ptr<QTcpServer> _server;
    QHostAddress _address;
    std::deque<Step> _steps;
    std::vector<RecordedRequest> _requests;
    std::vector<std::shared_ptr<Connection>> _open;
    int _connections = 0;
};

}  // namespace veltra::test
