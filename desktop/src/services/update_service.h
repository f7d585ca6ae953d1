#pragma once
// The check for a newer release on the public release feed and the verified installer download.
#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QNetworkAccessManager;

namespace veltra {

class InstallerLauncher;

struct UpdateInfo {
    QString version;      // the release tag without its first "v"
    QString downloadUrl;  // the installer asset
    QString sha256Url;    // the digest asset

    bool operator==(const UpdateInfo&) const = default;
};

// The downloaded installer does not match the published digest.
class IntegrityException : public std::exception {
public:
    static QString message();
    const char* what() const noexcept override;
};

// A refusal of the update service with a plain text.
class UpdateError : public std::exception {
public:
    explicit UpdateError(QString message) : _message(std::move(message)), _text(_message.toStdString()) {}
    const QString& message() const { return _message; }
    const char* what() const noexcept override { return _text.c_str(); }

private:
    QString _message;
    std::string _text;
};

struct UpdateServiceOptions {
    QUrl feedUrl = defaultFeedUrl();
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds receiveTimeout{60000};
    // Empty: the running program's version.
    QString installedVersion;
    // Empty: the system's temporary folder. A fresh private folder is made inside it per download.
    QString tempDir;
    // Null: the platform's launcher.
    std::shared_ptr<InstallerLauncher> launcher;
    // The largest installer accepted, announced or received.
    qint64 maxInstallerBytes = qint64(512) << 20;
    // Tests only: also accept plain http to a loopback address. Never set by the program.
    bool allowLoopbackHttp = false;

    // https:// + the build's feed host + the build's feed path.
    static QUrl defaultFeedUrl();
};

// Owns an HTTP client of its own: no base address, no bearer token. Every address it fetches (the
// feed, the digest, the installer and every redirect) must be https.
class UpdateService {
public:
    // The installer's name inside its private folder; never taken from the address.
    static constexpr const char* installerFileName = "veltra-finance-setup.exe";
    // The largest digest answer read: a digest and a file name.
    static constexpr qint64 maxDigestBytes = 512;

    explicit UpdateService(UpdateServiceOptions options = {});
    ~UpdateService();
    UpdateService(const UpdateService&) = delete;
    UpdateService& operator=(const UpdateService&) = delete;

    // None when the release is not newer than the installed version; throws on network errors, a
    // malformed answer and missing assets.
    QCoro::Task<std::optional<UpdateInfo>> checkForUpdate();

    // Downloads the digest, then the installer (hashed while it arrives, progress from 0 to 1 when
    // the total is known), deletes it unless it matches and then starts it. A body larger than its
    // limit or than its announced Content-Length is stopped there. Throws UpdateError,
    // HttpFailure, IntegrityException or the launcher's failure; after a failure no installer is
    // left on disk.
    QCoro::Task<> downloadAndInstall(UpdateInfo info, std::function<void(double)> onProgress = {});

    // Whether `remote` is a newer version than `installed`: the first three dot-separated pieces
    // compared as whole numbers (unreadable or missing pieces count as 0), build suffixes after "+"
    // ignored.
    static bool _isNewer(const QString& remote, const QString& installed);

    // The expected digest from a digest file's text: its first word in lower case, or none when
    // that is not 64 hexadecimal digits.
    static std::optional<QByteArray> _parseDigest(const QByteArray& text);

private:
    struct Sink;
    bool _isAllowed(const QUrl& url) const;
    QCoro::Task<> _fetch(QUrl url, QByteArray accept, std::shared_ptr<Sink> sink);
    QCoro::Task<QByteArray> _fetchBytes(QUrl url, QByteArray accept, qint64 limit = -1);

    UpdateServiceOptions _options;
    std::unique_ptr<QNetworkAccessManager> _nam;
};

}  // namespace veltra
