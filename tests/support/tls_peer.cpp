/*
 * Builds a throwaway key and certificate in a temporary directory, loads them into a TLS server
 * and listens on loopback, all within the constructor. After that, server signals drive the
 * counters, so they advance only while the event loop turns.
 */
#include "support/tls_peer.h"

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>

namespace veltra::test {

TlsPeer::TlsPeer() : _server(std::make_unique<QSslServer>()) {
    // Each early return leaves _ready false and the server not listening.
    if (!_dir.isValid()) return;
    const QString key = _dir.filePath(QStringLiteral("key.pem"));
    const QString cert = _dir.filePath(QStringLiteral("cert.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                                              "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    // waitForFinished also returns false when openssl could not be started, so a missing command
    // ends here too.
    if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) return;
    QFile keyFile(key), certFile(cert);
    if (!keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly)) return;
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
    config.setLocalCertificate(QSslCertificate(certFile.readAll()));
    _server->setSslConfiguration(config);
    // A connection counts from its handshake: a client that refuses the certificate never completes it.
    QObject::connect(_server.get(), &QSslServer::startedEncryptionHandshake, _server.get(), [this] { ++_connections; });
    QObject::connect(_server.get(), &QSslServer::pendingConnectionAvailable, _server.get(), [this] {
        // Drains the queue, since several connections may be pending by the time the slot runs.
        // The server stays parent of these sockets; _sockets only borrows them.
        while (auto* socket = qobject_cast<QSslSocket*>(_server->nextPendingConnection())) {
            _sockets.push_back(socket);
            QObject::connect(socket, &QSslSocket::readyRead, _server.get(), [this, socket] { _received += socket->readAll(); });
        }
    });
    // Port 0 lets the system pick a free port, which baseUrl() reads back.
    _ready = _server->listen(QHostAddress::LocalHost, 0);
}

// Defaulted here because unique_ptr needs the complete QSslServer type, which the header only
// forward-declares.
TlsPeer::~TlsPeer() = default;

QUrl TlsPeer::baseUrl() const { return QUrl(QStringLiteral("https://127.0.0.1:%1").arg(_server->serverPort())); }

}  // namespace veltra::test
