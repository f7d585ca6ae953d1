#include "network/api_client.h"

#include <QCoroSignal>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>

#if QT_CONFIG(ssl)
#include <QSslError>
#endif

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace veltra {

// ---- small pieces -------------------------------------------------------------------------------

MultipartForm& MultipartForm::addField(QString name, QString value) {
    fields.push_back({std::move(name), std::move(value)});
    return *this;
}

MultipartForm& MultipartForm::addFile(File file) {
    files.push_back(std::move(file));
    return *this;
}

QString HttpResponse::header(QByteArrayView name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) return QString::fromUtf8(value);
    }
    return {};
}

bool sameOrigin(const QUrl& a, const QUrl& b) {
    const QString schemeA = a.scheme().toLower();
    const QString schemeB = b.scheme().toLower();
    auto defaultPort = [](const QString& scheme) { return scheme == u"https" ? 443 : scheme == u"http" ? 80 : -1; };
    return schemeA == schemeB && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(defaultPort(schemeA)) == b.port(defaultPort(schemeB));
}

namespace {

bool isAbsoluteHttp(const QString& text) {
    return text.startsWith(u"http:", Qt::CaseInsensitive) || text.startsWith(u"https:", Qt::CaseInsensitive);
}

QByteArray encodeQueryPart(const QString& text) {
    // Everything but RFC 3986 unreserved characters, "+" included.
    return QUrl::toPercentEncoding(text);
}

QByteArray encodeQuery(const QueryParams& query) {
    QByteArray out;
    for (const auto& [name, value] : query) {
        if (!out.isEmpty()) out += '&';
        out += encodeQueryPart(name);
        out += '=';
        out += std::holds_alternative<qint64>(value) ? QByteArray::number(std::get<qint64>(value))
                                                     : encodeQueryPart(std::get<QString>(value));
    }
    return out;
}

// For failure texts: the path (or address) without query, fragment or user info.
QString pathForFailure(const QString& pathOrUrl) {
    if (isAbsoluteHttp(pathOrUrl)) {
        return QUrl(pathOrUrl)
            .adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
            .toString(QUrl::FullyEncoded);
    }
    for (qsizetype i = 0; i < pathOrUrl.size(); ++i) {
        if (pathOrUrl[i] == u'?' || pathOrUrl[i] == u'#') return pathOrUrl.left(i);
    }
    return pathOrUrl;
}

// A quoted-string value of a Content-Disposition parameter.
QByteArray quoted(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'\r' || c == u'\n') continue;
        if (c == u'"' || c == u'\\') out += u'\\';
        out += c;
    }
    return '"' + out.toUtf8() + '"';
}

QByteArray withoutLineBreaks(QByteArray value) {
    value.replace('\r', QByteArray()).replace('\n', QByteArray());
    return value;
}

}  // namespace

// ---- HttpClient ---------------------------------------------------------------------------------

struct HttpClient::Payload {
    std::variant<std::monostate, QByteArray, MultipartForm> content;
    HeaderList headers;
};

namespace {

// The body of a changing request, readable once. Qt's HTTP layer sends a request again, without
// telling, when its connection closes or resets before the answer; it rewinds the body first (an
// empty one too). Refusing that rewind once the request is under way makes the reply fail
// (ContentReSendError) instead of reaching the server twice.
class OnceBody : public QIODevice {
public:
    OnceBody(QByteArray data, QObject* parent) : QIODevice(parent), _data(std::move(data)) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return _data.size(); }
    bool seek(qint64 pos) override {
        if (pos == 0 && _sent) {
            _rewindRefused = true;
            return false;
        }
        if (pos < 0 || pos > _data.size() || !QIODevice::seek(pos)) return false;
        _offset = pos;
        return true;
    }
    bool reset() override { return seek(0); }
    bool atEnd() const override { return _offset >= _data.size(); }
    qint64 bytesAvailable() const override { return _data.size() - _offset; }

    // A connection has been started for the request: an empty body is never read, so this is the
    // mark that it may have gone out.
    void markStarted() { _sent = true; }
    bool rewindRefused() const { return _rewindRefused; }

protected:
    qint64 readData(char* out, qint64 max) override {
        const qint64 n = qMin(max, _data.size() - _offset);
        if (n <= 0) return 0;
        std::memcpy(out, _data.constData() + _offset, size_t(n));
        _offset += n;
        _sent = true;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray _data;
    qint64 _offset = 0;
    bool _sent = false;
    bool _rewindRefused = false;
};

// A multipart/form-data body: text fields, then files, each part "--boundary", its headers and its
// content. Fails (false) when a file cannot be read.
bool encodeMultipart(const MultipartForm& form, const QByteArray& boundary, QByteArray& out) {
    auto part = [&](const QByteArray& headers, const QByteArray& content) {
        out += "--" + boundary + "\r\n" + headers + "\r\n" + content + "\r\n";
    };
    for (const auto& field : form.fields)
        part("Content-Disposition: form-data; name=" + quoted(field.name) + "\r\n", field.value.toUtf8());
    for (const auto& file : form.files) {
        QByteArray content = file.bytes;
        if (file.bytes.isEmpty() && !file.filePath.isEmpty()) {
            QFile device(file.filePath);
            if (!device.open(QIODevice::ReadOnly)) return false;
            content = device.readAll();
            if (device.error() != QFileDevice::NoError) return false;
        }
        const QString baseName = QFileInfo(file.fileName.isEmpty() ? file.filePath : file.fileName).fileName();
        part("Content-Disposition: form-data; name=" + quoted(file.fieldName) + "; filename=" + quoted(baseName) +
                 "\r\nContent-Type: " + withoutLineBreaks(file.contentType.toUtf8()) + "\r\n",
             content);
    }
    out += "--" + boundary + "--\r\n";
    return true;
}

QByteArray newBoundary() {
    QByteArray random(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(random.data()), random.size() / 4);
    return "veltra-boundary-" + random.toHex();
}

// Plain http only to this machine: elsewhere the password and the token would travel in clear.
bool secureOrLoopback(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https") return true;
    if (scheme != u"http") return false;
    const QString host = url.host();
    return host.compare(u"localhost", Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

}  // namespace

std::optional<QString> baseUrlRefusal(const QUrl& baseUrl) {
    if (baseUrl.isValid() && !baseUrl.host().isEmpty() && baseUrl.userInfo().isEmpty() && secureOrLoopback(baseUrl))
        return std::nullopt;
    const QString shown =
        baseUrl.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString(QUrl::FullyEncoded);
    return QStringLiteral(
               "Adresse du serveur refusée : « %1 ». Le serveur doit être joint par une adresse "
               "https:// (http:// n’est admis que pour cette machine). Corrigez VELTRA_API_BASE_URL "
               "puis relancez le programme.")
        .arg(shown.isEmpty() ? QStringLiteral("(vide)") : shown);
}

HttpClient::HttpClient(HttpClientOptions options, Interceptors interceptors)
    : _options(std::move(options)), _interceptors(std::move(interceptors)), _nam(std::make_unique<QNetworkAccessManager>()) {}

HttpClient::~HttpClient() = default;

QUrl HttpClient::resolve(const QString& pathOrUrl, const QueryParams& query) const {
    QUrl url;
    if (isAbsoluteHttp(pathOrUrl)) {
        url = QUrl(pathOrUrl, QUrl::TolerantMode);
        if (!url.isValid() || url.host().isEmpty()) throw std::invalid_argument("unusable address");
    } else {
        QString path = pathOrUrl;
        QString rawQuery;
        if (const qsizetype hash = path.indexOf(u'#'); hash >= 0) path.truncate(hash);
        if (const qsizetype mark = path.indexOf(u'?'); mark >= 0) {
            rawQuery = path.mid(mark + 1);
            path.truncate(mark);
        }
        if (!path.startsWith(u'/')) path.prepend(u'/');
        url = _options.baseUrl.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
        QString basePath = url.path(QUrl::FullyEncoded);
        while (basePath.endsWith(u'/')) basePath.chop(1);
        // Joined as text and set as an encoded path: no resolution step that would decode or drop
        // segments, and no second encoding of "%".
        url.setPath(basePath + path, QUrl::TolerantMode);
        if (!rawQuery.isEmpty()) url.setQuery(rawQuery, QUrl::TolerantMode);
        if (!url.isValid() || url.host().isEmpty()) throw std::invalid_argument("unusable base URL");
    }
    url.setFragment(QString());
    if (!query.empty()) {
        QByteArray q = url.query(QUrl::FullyEncoded).toLatin1();
        if (!q.isEmpty()) q += '&';
        q += encodeQuery(query);
        url.setQuery(QString::fromLatin1(q), QUrl::TolerantMode);
    }
    return url;
}

QCoro::Task<HttpResponse> HttpClient::get(const QString& path, QueryParams query) {
    return send("GET", path, std::move(query), nullptr, true);
}

QCoro::Task<HttpResponse> HttpClient::post(const QString& path, Json body, HeaderList headers) {
    auto payload = std::make_shared<Payload>();
    if (!body.is_null()) payload->content = QByteArray::fromStdString(body.dump(-1, ' ', false, Json::error_handler_t::replace));
    payload->headers = std::move(headers);
    return send("POST", path, {}, std::move(payload), true);
}

QCoro::Task<HttpResponse> HttpClient::post(const QString& path, MultipartForm form, HeaderList headers) {
    return send("POST", path, {}, std::make_shared<Payload>(Payload{std::move(form), std::move(headers)}), true);
}

QCoro::Task<HttpResponse> HttpClient::put(const QString& path, Json body, HeaderList headers) {
    auto payload = std::make_shared<Payload>();
    if (!body.is_null()) payload->content = QByteArray::fromStdString(body.dump(-1, ' ', false, Json::error_handler_t::replace));
    payload->headers = std::move(headers);
    return send("PUT", path, {}, std::move(payload), true);
}

QCoro::Task<HttpResponse> HttpClient::put(const QString& path, MultipartForm form, HeaderList headers) {
    return send("PUT", path, {}, std::make_shared<Payload>(Payload{std::move(form), std::move(headers)}), true);
}

QCoro::Task<HttpResponse> HttpClient::del(const QString& path) { return send("DELETE", path, {}, nullptr, true); }

QCoro::Task<HttpResponse> HttpClient::getBytes(const QString& pathOrAbsoluteUrl, QueryParams query) {
    return send("GET", pathOrAbsoluteUrl, std::move(query), nullptr, false);
}

namespace {

struct ReplyState {
    bool connecting = false;       // a new connection is being made, nothing sent yet
    bool connectTimedOut = false;  // our connect timer aborted the reply
    bool sent = false;             // the request went out (or part of its body did)
    bool redirectRefused = false;
    std::optional<int> redirectStatus;
    QStringList tlsErrors;
    QByteArray body;       // the answer read so far
    bool reading = false;  // a piece of it is due on a coming turn of the event loop
};

// The answer is read as it arrives, one bounded piece per turn of the event loop: a large answer
// never holds the loop for long, and is copied once, into a body sized from its announced length.
constexpr qint64 bodyPiece = qint64(1) << 20;
constexpr qint64 largestReservedBody = qint64(256) << 20;
// Spare room after the body: a reader that loads past the end in blocks parses it in place
// instead of copying it whole.
constexpr qint64 bodyPadding = 64;

void reserveBody(ReplyState& state, QNetworkReply* reply) {
    bool known = false;
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known && length + bodyPadding > state.body.capacity() && length <= largestReservedBody)
        state.body.reserve(qsizetype(length + bodyPadding));
}

// Moves at most one piece from the reply into the body; true when more is waiting.
bool takePiece(ReplyState& state, QNetworkReply* reply) {
    const qint64 n = std::min(reply->bytesAvailable(), bodyPiece);
    if (n <= 0) return false;
    const qsizetype at = state.body.size();
    state.body.resize(at + qsizetype(n));
    const qint64 got = reply->read(state.body.data() + at, n);
    state.body.resize(at + qsizetype(std::max<qint64>(got, 0)));
    return got > 0 && reply->bytesAvailable() > 0;
}

void readPieces(const std::shared_ptr<ReplyState>& state, QNetworkReply* reply) {
    if (!takePiece(*state, reply)) {
        state->reading = false;
        return;
    }
    state->reading = true;
    QTimer::singleShot(0, reply, [state, reply] { readPieces(state, reply); });
}

HttpFailure::Kind kindForError(QNetworkReply::NetworkError error, bool connecting) {
    using E = QNetworkReply::NetworkError;
    switch (error) {
    case E::OperationCanceledError:  // transfer (inactivity) time-out
    case E::TimeoutError: return connecting ? HttpFailure::Kind::connectionTimeout : HttpFailure::Kind::receiveTimeout;
    case E::SslHandshakeFailedError: return HttpFailure::Kind::tlsError;
    case E::ContentReSendError:  // the connection went before the answer and the body is not sent again
        return HttpFailure::Kind::connectionError;
    case E::TooManyRedirectsError:
    case E::InsecureRedirectError: return HttpFailure::Kind::unknown;
    default: break;
    }
    const int code = int(error);
    if ((code >= 1 && code <= 99) || (code >= 101 && code <= 199)) return HttpFailure::Kind::connectionError;
    return HttpFailure::Kind::unknown;
}

// The name of a transport error ("RemoteHostClosedError"): Qt's own error text names the address,
// query included.
QString errorName(QNetworkReply::NetworkError error) {
    return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
}

}  // namespace

QCoro::Task<HttpResponse> HttpClient::send(QByteArray method, QString path, QueryParams query, std::shared_ptr<Payload> payload,
                                           bool decode) {
    const QString failurePath = pathForFailure(path);
    std::optional<QNetworkRequest> sentRequest;
    auto fail = [&](HttpFailure failure) -> HttpFailure {
        if (_interceptors.onError) _interceptors.onError(failure, sentRequest ? &*sentRequest : nullptr);
        return failure;
    };

    QUrl url;
    try {
        url = resolve(path, query);
    } catch (const std::invalid_argument&) {
        throw fail(HttpFailure(HttpFailure::Kind::unknown, method, failurePath, {}, {}, QStringLiteral("unusable address")));
    }
    const bool toServer = sameOrigin(url, _options.baseUrl);
    if (toServer && !secureOrLoopback(_options.baseUrl))
        throw fail(HttpFailure(HttpFailure::Kind::unknown, method, failurePath, {}, {}, QStringLiteral("insecure base URL")));

    // Reads go on the shared, kept-alive connections. A request that changes anything goes on a
    // connection of its own (never a kept-alive one the server may be closing) with a body that is
    // sent once.
    const bool changing = method != "GET";
    QByteArray body;
    QByteArray contentType = "application/json";
    if (payload && std::holds_alternative<MultipartForm>(payload->content)) {
        const QByteArray boundary = newBoundary();
        if (!encodeMultipart(std::get<MultipartForm>(payload->content), boundary, body))
            throw fail(HttpFailure(HttpFailure::Kind::unknown, method, failurePath, {}, {}, QStringLiteral("unreadable file")));
        contentType = "multipart/form-data; boundary=" + boundary;
    } else if (payload && std::holds_alternative<QByteArray>(payload->content)) {
        body = std::get<QByteArray>(payload->content);
    }

    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Content-Type", contentType);
    if (payload)
        for (const auto& [name, value] : payload->headers) request.setRawHeader(name, withoutLineBreaks(value));
    request.setTransferTimeout(int(_options.receiveTimeout.count()));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    if (_interceptors.onRequest) _interceptors.onRequest(url, request);
    // A single-use connection gains nothing from HTTP/2, and HTTP/1.1 is the one whose re-sending is
    // known and refused.
    if (changing) request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    sentRequest = request;

    QNetworkReply* reply = nullptr;
    QNetworkAccessManager* ownManager = nullptr;
    OnceBody* once = nullptr;
    if (!changing) {
        reply = _nam->get(request);
    } else {
        ownManager = new QNetworkAccessManager(_nam.get());
        // Cookies stay shared with the reads; the jar remains the shared manager's.
        ownManager->setCookieJar(_nam->cookieJar());
        _nam->cookieJar()->setParent(_nam.get());
        once = new OnceBody(body, ownManager);
        if (method == "POST")
            reply = ownManager->post(request, once);
        else if (method == "PUT")
            reply = ownManager->put(request, once);
        else
            reply = ownManager->sendCustomRequest(request, method, once);
    }

    // Connect time-out: runs while a new connection is being made for this reply (a reused connection
    // is already made) and stops at the first sign of the request going out.
    auto state = std::make_shared<ReplyState>();
    auto* connectTimer = new QTimer(reply);
    connectTimer->setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::socketStartedConnecting, connectTimer,
                     [state, connectTimer, once, timeout = _options.connectTimeout] {
                         if (once) once->markStarted();
                         state->connecting = true;
                         connectTimer->start(timeout);
                     });
    auto connected = [state, connectTimer] {
        state->connecting = false;
        connectTimer->stop();
    };
    QObject::connect(reply, &QNetworkReply::requestSent, connectTimer, [state, connected] {
        state->sent = true;
        connected();
    });
#if QT_CONFIG(ssl)
    QObject::connect(reply, &QNetworkReply::encrypted, connectTimer, connected);
    QObject::connect(reply, &QNetworkReply::sslErrors, connectTimer, [state](const QList<QSslError>& errors) {
        for (const QSslError& e : errors) state->tlsErrors << e.errorString();
    });
#endif
    QObject::connect(reply, &QNetworkReply::metaDataChanged, connectTimer, connected);
    QObject::connect(reply, &QNetworkReply::readyRead, connectTimer, connected);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [state, reply] { reserveBody(*state, reply); });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [state, reply] {
        if (!state->reading) readPieces(state, reply);
    });
    QObject::connect(reply, &QNetworkReply::uploadProgress, connectTimer, [state, connected](qint64 sent, qint64) {
        if (sent > 0) {
            state->sent = true;
            connected();
        }
    });
    QObject::connect(connectTimer, &QTimer::timeout, reply, [state, reply] {
        state->connectTimedOut = true;
        reply->abort();
    });

    // A request to the server follows a redirect only within the base URL's origin; a request that
    // changes anything follows none (its body would go again, or be dropped for a GET); elsewhere the
    // transport's safety is never lowered.
    QObject::connect(reply, &QNetworkReply::redirected, reply,
                     [state, reply, url, toServer, changing, base = _options.baseUrl](const QUrl& target) {
                         const QString scheme = target.scheme().toLower();
                         const bool refused = changing || (scheme != u"http" && scheme != u"https") ||
                                              (url.scheme().toLower() == u"https" && scheme != u"https") ||
                                              (toServer && !sameOrigin(target, base));
                         if (refused) {
                             state->redirectRefused = true;
                             const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
                             if (status.isValid()) state->redirectStatus = status.toInt();
                             reply->abort();
                             return;
                         }
                         state->body.clear();  // only the final answer's body counts
                         emit reply->redirectAllowed();
                     });

    QPointer<QNetworkReply> guard(reply);
    if (!reply->isFinished()) co_await qCoro(reply, &QNetworkReply::finished);
    if (!guard) throw fail(HttpFailure(HttpFailure::Kind::cancel, method, failurePath));
    const std::unique_ptr<QObject, void (*)(QObject*)> owner(ownManager ? static_cast<QObject*>(ownManager) : reply,
                                                             [](QObject* o) { o->deleteLater(); });

    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const std::optional<int> status = statusAttr.isValid() ? std::optional<int>(statusAttr.toInt()) : std::nullopt;
    const QNetworkReply::NetworkError error = reply->error();
    // What is left is read in pieces too, the event loop turning between them.
    while (reply->isOpen() && takePiece(*state, reply)) {
        // Resumed inside the timer's signal: the timer goes later, never during it.
        struct DeleteLater {
            void operator()(QTimer* t) const { t->deleteLater(); }
        };
        const std::unique_ptr<QTimer, DeleteLater> turn(new QTimer);
        turn->setSingleShot(true);
        auto turned = qCoro(turn.get(), &QTimer::timeout);
        turn->start(0);
        co_await std::move(turned);
    }
    QByteArray bytes = std::move(state->body);
    const bool sent = state->sent || (once && once->rewindRefused());

    auto failure = [&](HttpFailure::Kind kind, std::optional<int> code, QByteArray answer, QString detail) {
        HttpFailure f(kind, method, failurePath, code, std::move(answer), std::move(detail));
        f.sent = sent || code.has_value();
        return fail(std::move(f));
    };
    if (state->connectTimedOut) throw failure(HttpFailure::Kind::connectionTimeout, {}, {}, {});
    if (state->redirectRefused)
        throw failure(HttpFailure::Kind::badResponse, state->redirectStatus, {}, QStringLiteral("redirect not followed"));
    if (status && (*status < 200 || *status > 299)) throw failure(HttpFailure::Kind::badResponse, status, std::move(bytes), {});
    if (error != QNetworkReply::NoError || !status) {
        const HttpFailure::Kind kind = kindForError(error, state->connecting);
        QString detail = errorName(error);
        if (once && once->rewindRefused()) detail = QStringLiteral("connection lost before the answer, not sent again");
        if (kind == HttpFailure::Kind::tlsError && !state->tlsErrors.isEmpty())
            detail = state->tlsErrors.join(QStringLiteral("; "));
        throw failure(kind, {}, {}, detail);
    }

    HttpResponse response;
    response.status = *status;
    response.headers = reply->rawHeaderPairs();
    if (decode) response.data = decodeBody(bytes);
    response.bytes = std::move(bytes);
    co_return response;
}

// ---- ApiClient ----------------------------------------------------------------------------------

QUrl ApiClientOptions::defaultBaseUrl() {
    const QString fromEnvironment = qEnvironmentVariable("VELTRA_API_BASE_URL");
    return QUrl(fromEnvironment.isEmpty() ? QStringLiteral(VELTRA_API_BASE_URL_DEFAULT) : fromEnvironment);
}

ApiClient::ApiClient(ApiClientOptions options)
    : httpClient(HttpClientOptions{options.baseUrl, options.connectTimeout, options.receiveTimeout},
                 HttpClient::Interceptors{
                     [this](const QUrl& url, QNetworkRequest& request) {
                         // Read at send time; only the server's own origin gets the token.
                         if (authToken && sameOrigin(url, httpClient.baseUrl()))
                             request.setRawHeader("Authorization", "Bearer " + authToken->toUtf8());
                     },
                     [this](const HttpFailure& failure, const QNetworkRequest* sent) {
                         if (failure.statusCode != 401) return;
                         // A late 401 to a token that has since been replaced leaves the new one alone.
                         const bool carried = sent && sent->hasRawHeader("Authorization");
                         if (carried && (!authToken || sent->rawHeader("Authorization") != "Bearer " + authToken->toUtf8()))
                             return;
                         authToken.reset();
                         // The server no longer takes the session's token.
                         if (carried && onSessionRejected) onSessionRejected();
                     }}) {}

}  // namespace veltra
