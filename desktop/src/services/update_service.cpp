#include "services/update_service.h"

#include "models/json.h"
#include "network/http_failure.h"
#include "utils/update_platform.h"

#include <QCoroSignal>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <array>

#ifndef VELTRA_UPDATE_FEED_HOST
#define VELTRA_UPDATE_FEED_HOST "localhost"
#endif
#ifndef VELTRA_UPDATE_FEED_PATH
#define VELTRA_UPDATE_FEED_PATH "/"
#endif

namespace veltra {

QString IntegrityException::message() { return QStringLiteral("Vérification SHA256 échouée — fichier corrompu ou falsifié"); }

const char* IntegrityException::what() const noexcept {
    static const std::string text = message().toStdString();
    return text.c_str();
}

QUrl UpdateServiceOptions::defaultFeedUrl() {
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QStringLiteral(VELTRA_UPDATE_FEED_HOST));
    url.setPath(QStringLiteral(VELTRA_UPDATE_FEED_PATH));
    return url;
}

struct UpdateService::Sink {
    // Takes the body as it arrives; false stops the transfer.
    std::function<bool(QByteArrayView)> write;
    std::function<void(double)> progress;
    // The most bytes taken; negative: no limit.
    qint64 limit = -1;
};

namespace {

bool addressAllowed(const QUrl& url, bool allowLoopbackHttp) {
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https") return true;
    if (!allowLoopbackHttp || scheme != u"http") return false;
    const QString host = url.host();
    return host.compare(u"localhost", Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

QString shownAddress(const QUrl& url) {
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString(QUrl::FullyEncoded);
}

HttpFailure::Kind failureKind(QNetworkReply::NetworkError error, bool connecting) {
    using E = QNetworkReply::NetworkError;
    if (error == E::OperationCanceledError || error == E::TimeoutError)
        return connecting ? HttpFailure::Kind::connectionTimeout : HttpFailure::Kind::receiveTimeout;
    const int code = int(error);
    if ((code >= 1 && code <= 99) || (code >= 101 && code <= 199)) return HttpFailure::Kind::connectionError;
    return HttpFailure::Kind::unknown;
}

bool isSuccess(QNetworkReply* reply) {
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() && status.toInt() >= 200 && status.toInt() <= 299;
}

QString textOf(const Json& value) { return QString::fromStdString(value.get<std::string>()); }

// The download address of the first asset whose name ends with `suffix`, or none.
std::optional<QString> assetUrl(const Json& assets, QStringView suffix) {
    for (const Json& asset : assets) {
        if (!asset.is_object()) continue;
        const auto name = asset.find("name");
        if (name == asset.end() || !name->is_string() || !textOf(*name).endsWith(suffix)) continue;
        const auto url = asset.find("browser_download_url");
        if (url == asset.end() || !url->is_string()) throw UpdateError(QStringLiteral("Asset de la release invalide"));
        return textOf(*url);
    }
    return std::nullopt;
}

}  // namespace

UpdateService::UpdateService(UpdateServiceOptions options)
    : _options(std::move(options)), _nam(std::make_unique<QNetworkAccessManager>()) {
    if (_options.installedVersion.isEmpty()) _options.installedVersion = installedAppVersion();
    if (_options.tempDir.isEmpty()) _options.tempDir = QDir::tempPath();
    if (!_options.launcher) _options.launcher = std::make_shared<InstallerLauncher>();
}

UpdateService::~UpdateService() {
    // The last owner may let go while a reply of this client is still emitting its end: the client
    // (and the replies it owns) goes once control is back in the event loop.
    if (QCoreApplication::instance()) _nam.release()->deleteLater();
}

bool UpdateService::_isAllowed(const QUrl& url) const { return addressAllowed(url, _options.allowLoopbackHttp); }

bool UpdateService::_isNewer(const QString& remote, const QString& installed) {
    auto pieces = [](QString text) {
        if (const qsizetype plus = text.indexOf(u'+'); plus >= 0) text.truncate(plus);
        std::array<qint64, 3> numbers{0, 0, 0};
        const QStringList parts = text.split(u'.');
        for (qsizetype i = 0; i < parts.size() && i < 3; ++i)
            numbers[size_t(i)] = parseIntegerText(parts[i].toStdString()).value_or(0);
        return numbers;
    };
    const auto r = pieces(remote);
    const auto i = pieces(installed);
    for (size_t k = 0; k < 3; ++k)
        if (r[k] != i[k]) return r[k] > i[k];
    return false;
}

std::optional<QByteArray> UpdateService::_parseDigest(const QByteArray& text) {
    const QByteArray trimmed = text.trimmed();
    qsizetype end = 0;
    while (end < trimmed.size() && !QChar::isSpace(uchar(trimmed[end]))) ++end;
    const QByteArray digest = trimmed.left(end).toLower();
    if (digest.size() != 64) return std::nullopt;
    for (char c : digest)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
    return digest;
}

QCoro::Task<> UpdateService::_fetch(QUrl url, QByteArray accept, std::shared_ptr<Sink> sink) {
    const QString shown = shownAddress(url);
    if (!_isAllowed(url)) throw UpdateError(QStringLiteral("Adresse non sécurisée refusée: ") + shown);

    QNetworkRequest request(url);
    request.setRawHeader("Accept", accept);
    // The bytes as sent: the limits and the announced length count what arrives.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setTransferTimeout(int(_options.receiveTimeout.count()));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply* reply = _nam->get(request);

    struct State {
        bool connecting = false;
        bool connectTimedOut = false;
        bool redirectRefused = false;
        bool sinkFailed = false;
        bool tooLarge = false;
        bool longerThanAnnounced = false;
        qint64 received = 0;
    };
    auto state = std::make_shared<State>();

    // Connect time-out: from the start of a new connection to the first sign of the request going out.
    auto* connectTimer = new QTimer(reply);
    connectTimer->setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::socketStartedConnecting, connectTimer,
                     [state, connectTimer, timeout = _options.connectTimeout] {
                         state->connecting = true;
                         connectTimer->start(timeout);
                     });
    auto connected = [state, connectTimer] {
        state->connecting = false;
        connectTimer->stop();
    };
    QObject::connect(reply, &QNetworkReply::requestSent, connectTimer, connected);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, connectTimer, connected);
    QObject::connect(connectTimer, &QTimer::timeout, reply, [state, reply] {
        state->connectTimedOut = true;
        reply->abort();
    });

    // Every hop must stay on an allowed address.
    QObject::connect(reply, &QNetworkReply::redirected, reply,
                     [state, reply, allowLoopbackHttp = _options.allowLoopbackHttp](const QUrl& target) {
                         if (!addressAllowed(target, allowLoopbackHttp)) {
                             state->redirectRefused = true;
                             reply->abort();
                             return;
                         }
                         emit reply->redirectAllowed();
                     });

    // The body of the final answer goes to the sink as it arrives, within its limit and its announced size.
    auto stopped = [state] { return state->sinkFailed || state->tooLarge || state->longerThanAnnounced; };
    auto checkAnnounced = [state, reply, sink] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (sink->limit < 0 || !announced.isValid() || !isSuccess(reply) || announced.toLongLong() <= sink->limit) return true;
        state->tooLarge = true;
        reply->abort();
        return false;
    };
    auto drain = [state, reply, sink, stopped, checkAnnounced] {
        if (stopped() || !isSuccess(reply) || !checkAnnounced()) return;
        const QByteArray bytes = reply->readAll();
        if (bytes.isEmpty()) return;
        state->received += bytes.size();
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid() && state->received > announced.toLongLong())
            state->longerThanAnnounced = true;
        else if (sink->limit >= 0 && state->received > sink->limit)
            state->tooLarge = true;
        else if (!sink->write(bytes))
            state->sinkFailed = true;
        if (stopped()) reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, checkAnnounced);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [connected, drain] {
        connected();
        drain();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [stopped, reply, sink](qint64 received, qint64 total) {
        // Only a size announced by the server counts: Qt reports the received count as the total at the end.
        if (sink->progress && total > 0 && !stopped() && isSuccess(reply) &&
            reply->header(QNetworkRequest::ContentLengthHeader).isValid())
            sink->progress(double(received) / double(total));
    });

    QPointer<QNetworkReply> guard(reply);
    if (!reply->isFinished()) co_await qCoro(reply, &QNetworkReply::finished);
    if (!guard) throw HttpFailure(HttpFailure::Kind::cancel, "GET", shown);
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owner(reply, [](QNetworkReply* r) { r->deleteLater(); });

    if (state->connectTimedOut) throw HttpFailure(HttpFailure::Kind::connectionTimeout, "GET", shown);
    if (state->redirectRefused) throw UpdateError(QStringLiteral("Redirection non sécurisée refusée: ") + shown);
    auto throwIfStopped = [&] {
        if (state->tooLarge) throw UpdateError(QStringLiteral("Fichier trop volumineux refusé: ") + shown);
        if (state->longerThanAnnounced)
            throw UpdateError(QStringLiteral("Fichier plus long que sa taille annoncée refusé: ") + shown);
        if (state->sinkFailed) throw UpdateError(QStringLiteral("Écriture du fichier impossible"));
    };
    throwIfStopped();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && !isSuccess(reply)) throw HttpFailure(HttpFailure::Kind::badResponse, "GET", shown, status.toInt());
    if (reply->error() != QNetworkReply::NoError || !status.isValid())
        throw HttpFailure(failureKind(reply->error(), state->connecting), "GET", shown);
    if (reply->isOpen()) drain();
    throwIfStopped();
}

QCoro::Task<QByteArray> UpdateService::_fetchBytes(QUrl url, QByteArray accept, qint64 limit) {
    auto buffer = std::make_shared<QByteArray>();
    auto sink = std::make_shared<Sink>();
    sink->limit = limit;
    sink->write = [buffer](QByteArrayView bytes) {
        buffer->append(bytes);
        return true;
    };
    // Arguments go into a named task first: no temporaries live across the suspension.
    QCoro::Task<> fetch = _fetch(std::move(url), std::move(accept), sink);
    co_await std::move(fetch);
    co_return *buffer;
}

QCoro::Task<std::optional<UpdateInfo>> UpdateService::checkForUpdate() {
    const QString installed = _options.installedVersion;
    QCoro::Task<QByteArray> fetch = _fetchBytes(_options.feedUrl, "application/vnd.github+json");
    const QByteArray body = co_await std::move(fetch);

    const Json feed = Json::parse(body.begin(), body.end(), nullptr, /*allow_exceptions=*/false);
    if (feed.is_discarded() || !feed.is_object()) throw UpdateError(QStringLiteral("Réponse de la release invalide"));
    const auto tag = feed.find("tag_name");
    if (tag == feed.end() || !tag->is_string()) throw UpdateError(QStringLiteral("Réponse de la release invalide"));
    QString version = textOf(*tag);
    if (const qsizetype v = version.indexOf(u'v'); v >= 0) version.remove(v, 1);

    if (!_isNewer(version, installed)) co_return std::nullopt;

    const auto assets = feed.find("assets");
    if (assets == feed.end() || !assets->is_array()) throw UpdateError(QStringLiteral("Réponse de la release invalide"));
    const std::optional<QString> installer = assetUrl(*assets, u".exe");
    if (!installer) throw UpdateError(QStringLiteral("Aucun installeur .exe trouvé dans la release"));
    const std::optional<QString> digest = assetUrl(*assets, u".sha256");
    if (!digest) throw UpdateError(QStringLiteral("Fichier .sha256 manquant dans la release"));
    if (!_isAllowed(QUrl(*installer)) || !_isAllowed(QUrl(*digest)))
        throw UpdateError(QStringLiteral("Adresse de téléchargement non sécurisée"));

    co_return UpdateInfo{version, *installer, *digest};
}

QCoro::Task<> UpdateService::downloadAndInstall(UpdateInfo info, std::function<void(double)> onProgress) {
    const QUrl digestUrl(info.sha256Url);
    const QUrl installerUrl(info.downloadUrl);
    if (!_isAllowed(digestUrl) || !_isAllowed(installerUrl))
        throw UpdateError(QStringLiteral("Adresse de téléchargement non sécurisée"));

    QCoro::Task<QByteArray> fetchDigest = _fetchBytes(digestUrl, "*/*", maxDigestBytes);
    const QByteArray digestText = co_await std::move(fetchDigest);
    const std::optional<QByteArray> expected = _parseDigest(digestText);
    if (!expected) throw UpdateError(QStringLiteral("Format SHA256 invalide reçu du serveur"));

    // A fresh folder only this user can enter; removed with everything in it unless the installer starts.
    QDir().mkpath(_options.tempDir);
    QTemporaryDir folder(QDir(_options.tempDir).filePath(QStringLiteral("veltra-update-XXXXXX")));
    if (!folder.isValid()) throw UpdateError(QStringLiteral("Dossier temporaire indisponible"));
    const QString target = folder.filePath(QLatin1String(installerFileName));

    auto file = std::make_shared<QFile>(target);
    if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw UpdateError(QStringLiteral("Écriture du fichier impossible"));
    auto hash = std::make_shared<QCryptographicHash>(QCryptographicHash::Sha256);
    auto sink = std::make_shared<Sink>();
    sink->write = [file, hash](QByteArrayView bytes) {
        hash->addData(bytes);
        return file->write(bytes.data(), bytes.size()) == bytes.size();
    };
    sink->progress = std::move(onProgress);
    sink->limit = _options.maxInstallerBytes;

    std::exception_ptr failure;
    try {
        QCoro::Task<> fetchInstaller = _fetch(installerUrl, "*/*", sink);
        co_await std::move(fetchInstaller);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure && !file->flush())
        failure = std::make_exception_ptr(UpdateError(QStringLiteral("Écriture du fichier impossible")));
    file->close();
    if (failure) std::rethrow_exception(failure);  // the folder goes with `folder`

    if (hash->result().toHex() != *expected) throw IntegrityException();

    file->setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    _options.launcher->start(target);
    folder.setAutoRemove(false);
}

}  // namespace veltra
