#pragma once
// A TLS server on loopback with a self-signed certificate made for it (openssl command line): the
// client must refuse it. Counts the connections and the bytes that arrived once encrypted.
#include <QByteArray>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <vector>

class QSslServer;
class QSslSocket;

namespace veltra::test {

class TlsPeer {
public:
    TlsPeer();
    ~TlsPeer();
    TlsPeer(const TlsPeer&) = delete;
    TlsPeer& operator=(const TlsPeer&) = delete;

    // False when the certificate could not be made (no openssl command): tests skip.
    bool ready() const { return _ready; }
    QUrl baseUrl() const;  // https://127.0.0.1:<port>

    int connections() const { return _connections; }
    // Bytes of requests that came through an established TLS session.
    const QByteArray& received() const { return _received; }

private:
    QTemporaryDir _dir;
    std::unique_ptr<QSslServer> _server;
    std::vector<QSslSocket*> _sockets;
    bool _ready = false;
    int _connections = 0;
    QByteArray _received;
};

}  // namespace veltra::test
