#include "network/api_client.h"

#include <QCoroSignal>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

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
        return QUrl(pathOrUrl).adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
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
};

HttpClient::HttpClient(HttpClientOptions options, Interceptors interceptors)
    : _options(std::move(options)), _interceptors(std::move(interceptors)),
      _nam(std::make_unique<QNetworkAccessManager>()) {}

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

QCoro::Task<HttpResponse> HttpClient::post(const QString& path, Json body) {
    auto payload = std::make_shared<Payload>();
    if (!body.is_null())
        payload->content = QByteArray::fromStdString(body.dump(-1, ' ', false, Json::error_handler_t::replace));
    return send("POST", path, {}, std::move(payload), true);
}

QCoro::Task<HttpResponse> HttpClient::post(const QString& path, MultipartForm form) {
    return send("POST", path, {}, std::make_shared<Payload>(Payload{std::move(form)}), true);
}

QCoro::Task<HttpResponse> HttpClient::put(const QString& path, Json body) {
    auto payload = std::make_shared<Payload>();
    if (!body.is_null())
        payload->content = QByteArray::fromStdString(body.dump(-1, ' ', false, Json::error_handler_t::replace));
    return send("PUT", path, {}, std::move(payload), true);
}

QCoro::Task<HttpResponse> HttpClient::put(const QString& path, MultipartForm form) {
    return send("PUT", path, {}, std::make_shared<Payload>(Payload{std::move(form)}), true);
}

QCoro::Task<HttpResponse> HttpClient::del(const QString& path) {
    return send("DELETE", path, {}, nullptr, true);
}

QCoro::Task<HttpResponse> HttpClient::getBytes(const QString& pathOrAbsoluteUrl, QueryParams query) {
    return send("GET", pathOrAbsoluteUrl, std::move(query), nullptr, false);
}

namespace {

struct ReplyState {
    bool connecting = false;       // a new connection is being made, nothing sent yet
    bool connectTimedOut = false;  // our connect timer aborted the reply
    bool redirectRefused = false;
    std::optional<int> redirectStatus;
};

HttpFailure::Kind kindForError(QNetworkReply::NetworkError error, bool connecting) {
    using E = QNetworkReply::NetworkError;
    switch (error) {
    case E::OperationCanceledError:  // transfer (inactivity) time-out
    case E::TimeoutError:
        return connecting ? HttpFailure::Kind::connectionTimeout : HttpFailure::Kind::receiveTimeout;
    case E::TooManyRedirectsError:
    case E::InsecureRedirectError:
        return HttpFailure::Kind::unknown;
    default:
        break;
    }
    const int code = int(error);
    if ((code >= 1 && code <= 99) || (code >= 101 && code <= 199)) return HttpFailure::Kind::connectionError;
    return HttpFailure::Kind::unknown;
}

}  // namespace

QCoro::Task<HttpResponse> HttpClient::send(QByteArray method, QString path, QueryParams query,
                                           std::shared_ptr<Payload> payload, bool decode) {
    const QString failurePath = pathForFailure(path);
    auto fail = [&](HttpFailure failure) -> HttpFailure {
        if (_interceptors.onError) _interceptors.onError(failure);
        return failure;
    };

    QUrl url;
    try {
        url = resolve(path, query);
    } catch (const std::invalid_argument&) {
        throw fail(HttpFailure(HttpFailure::Kind::unknown, method, failurePath));
    }

    const bool multipart = payload && std::holds_alternative<MultipartForm>(payload->content);
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json");
    // A multipart body brings its own type with its boundary.
    if (!multipart) request.setRawHeader("Content-Type", "application/json");
    request.setTransferTimeout(int(_options.receiveTimeout.count()));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    if (_interceptors.onRequest) _interceptors.onRequest(url, request);

    QNetworkReply* reply = nullptr;
    if (multipart) {
        const MultipartForm& form = std::get<MultipartForm>(payload->content);
        auto multiPart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
        for (const auto& field : form.fields) {
            QHttpPart part;
            part.setRawHeader("Content-Disposition", "form-data; name=" + quoted(field.name));
            part.setBody(field.value.toUtf8());
            multiPart->append(part);
        }
        for (const auto& file : form.files) {
            QHttpPart part;
            const QString baseName = QFileInfo(file.fileName.isEmpty() ? file.filePath : file.fileName).fileName();
            part.setRawHeader("Content-Disposition",
                              "form-data; name=" + quoted(file.fieldName) + "; filename=" + quoted(baseName));
            part.setRawHeader("Content-Type", withoutLineBreaks(file.contentType.toUtf8()));
            if (file.bytes.isEmpty() && !file.filePath.isEmpty()) {
                auto* device = new QFile(file.filePath, multiPart.get());
                if (!device->open(QIODevice::ReadOnly))
                    throw fail(HttpFailure(HttpFailure::Kind::unknown, method, failurePath));
                part.setBodyDevice(device);
            } else {
                part.setBody(file.bytes);
            }
            multiPart->append(part);
        }
        reply = method == "PUT" ? _nam->put(request, multiPart.get()) : _nam->post(request, multiPart.get());
        multiPart.release()->setParent(reply);
    } else if (method == "GET") {
        reply = _nam->get(request);
    } else if (method == "DELETE") {
        reply = _nam->deleteResource(request);
    } else {
        QByteArray data;
        if (payload && std::holds_alternative<QByteArray>(payload->content)) data = std::get<QByteArray>(payload->content);
        reply = method == "PUT" ? _nam->put(request, data) : _nam->post(request, data);
    }

    // Connect time-out: runs while a new connection is being made for this reply (a reused connection
    // is already made) and stops at the first sign of the request going out.
    auto state = std::make_shared<ReplyState>();
    auto* connectTimer = new QTimer(reply);
    connectTimer->setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::socketStartedConnecting, connectTimer, [state, connectTimer, timeout = _options.connectTimeout] {
        state->connecting = true;
        connectTimer->start(timeout);
    });
    auto connected = [state, connectTimer] {
        state->connecting = false;
        connectTimer->stop();
    };
    QObject::connect(reply, &QNetworkReply::requestSent, connectTimer, connected);
#if QT_CONFIG(ssl)
    QObject::connect(reply, &QNetworkReply::encrypted, connectTimer, connected);
#endif
    QObject::connect(reply, &QNetworkReply::metaDataChanged, connectTimer, connected);
    QObject::connect(reply, &QNetworkReply::readyRead, connectTimer, connected);
    QObject::connect(reply, &QNetworkReply::uploadProgress, connectTimer, [connected](qint64 sent, qint64) {
        if (sent > 0) connected();
    });
    QObject::connect(connectTimer, &QTimer::timeout, reply, [state, reply] {
        state->connectTimedOut = true;
        reply->abort();
    });

    // Follow a redirect only where it cannot leak the bearer header or lower the transport's safety.
    const bool carriesBearer = request.hasRawHeader("Authorization");
    QObject::connect(reply, &QNetworkReply::redirected, reply, [state, reply, url, carriesBearer](const QUrl& target) {
        const QString scheme = target.scheme().toLower();
        const bool unsafe = (scheme != u"http" && scheme != u"https") ||
                            (url.scheme().toLower() == u"https" && scheme != u"https") ||
                            (carriesBearer && !sameOrigin(target, url));
        if (unsafe) {
            state->redirectRefused = true;
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            if (status.isValid()) state->redirectStatus = status.toInt();
            reply->abort();
            return;
        }
        emit reply->redirectAllowed();
    });

    QPointer<QNetworkReply> guard(reply);
    if (!reply->isFinished()) co_await qCoro(reply, &QNetworkReply::finished);
    if (!guard) throw fail(HttpFailure(HttpFailure::Kind::cancel, method, failurePath));
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owner(reply, [](QNetworkReply* r) { r->deleteLater(); });

    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const std::optional<int> status = statusAttr.isValid() ? std::optional<int>(statusAttr.toInt()) : std::nullopt;
    const QNetworkReply::NetworkError error = reply->error();
    QByteArray bytes = reply->isOpen() ? reply->readAll() : QByteArray();

    if (state->connectTimedOut) throw fail(HttpFailure(HttpFailure::Kind::connectionTimeout, method, failurePath));
    if (state->redirectRefused)
        throw fail(HttpFailure(HttpFailure::Kind::badResponse, method, failurePath, state->redirectStatus));
    if (status && (*status < 200 || *status > 299))
        throw fail(HttpFailure(HttpFailure::Kind::badResponse, method, failurePath, status, std::move(bytes)));
    if (error != QNetworkReply::NoError || !status)
        throw fail(HttpFailure(kindForError(error, state->connecting), method, failurePath));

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
                     [this](const HttpFailure& failure) {
                         if (failure.statusCode == 401) authToken.reset();
                     }}) {}

}  // namespace veltra
