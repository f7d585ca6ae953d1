#pragma once
#include "models/json.h"
#include "network/http_failure.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

class QNetworkAccessManager;
class QNetworkRequest;

namespace veltra {

// Query parameters in the order they are sent; page numbers go as integers.
using QueryValue = std::variant<QString, qint64>;
using QueryParams = std::vector<std::pair<QString, QueryValue>>;

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// A multipart/form-data body: text fields, then file parts, each in the given order.
struct MultipartForm {
    struct Field {
        QString name;
        QString value;
    };
    struct File {
        QString fieldName{};
        QString filePath{};  // read from disk when `bytes` is empty and this is set
        QByteArray bytes{};  // the file's content, used when given
        QString fileName{};  // sent as the part's file name (base name only); defaults to filePath's
        QString contentType = QStringLiteral("application/octet-stream");
    };
    std::vector<Field> fields;
    std::vector<File> files;

    MultipartForm& addField(QString name, QString value);
    MultipartForm& addFile(File file);
};

struct HttpResponse {
    int status = 0;
    Json data;         // decoded body: JSON when it parses, else the text; null when empty (or bytes asked for)
    QByteArray bytes;  // the body as received
    HeaderList headers;

    // Value of the first header of that name (case-insensitive), or an empty text.
    QString header(QByteArrayView name) const;
};

// The server client's time-outs: to establish the connection, and between two reads of the answer.
inline constexpr std::chrono::milliseconds kConnectTimeout{30000};
inline constexpr std::chrono::milliseconds kReceiveTimeout{120000};

struct HttpClientOptions {
    QUrl baseUrl;
    std::chrono::milliseconds connectTimeout = kConnectTimeout;
    std::chrono::milliseconds receiveTimeout = kReceiveTimeout;
};

// The one HTTP client to the institution's server. Paths beginning with "/" go under the base URL;
// "http:"/"https:" addresses are fetched as they stand. Statuses 200-299 succeed; everything else
// throws HttpFailure.
// Reads (GET) share kept-alive connections. A request that changes anything (POST, PUT, DELETE)
// goes on a fresh connection of its own and is sent once: when the connection closes or resets
// before the answer, it fails (`sent` set) and is never sent again. A request to the server
// follows a redirect only within the base URL's origin, a changing request none. Nothing is sent
// to the server while its base URL is refused (baseUrlRefusal).
class HttpClient {
public:
    struct Interceptors {
        // Runs for every request just before it is sent, with the address it goes to.
        std::function<void(const QUrl& url, QNetworkRequest& request)> onRequest;
        // Runs for every failure before it reaches the caller, with the request as it was sent (none
        // when it failed before being built).
        std::function<void(const HttpFailure& failure, const QNetworkRequest* sent)> onError;
    };

    HttpClient(HttpClientOptions options, Interceptors interceptors = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    QCoro::Task<HttpResponse> get(const QString& path, QueryParams query = {});
    // `headers` are set after the standard ones (an operation key, say).
    QCoro::Task<HttpResponse> post(const QString& path, Json body = nullptr, HeaderList headers = {});
    QCoro::Task<HttpResponse> post(const QString& path, MultipartForm form, HeaderList headers = {});
    QCoro::Task<HttpResponse> put(const QString& path, Json body = nullptr, HeaderList headers = {});
    QCoro::Task<HttpResponse> put(const QString& path, MultipartForm form, HeaderList headers = {});
    QCoro::Task<HttpResponse> del(const QString& path);
    // Raw download: `bytes` and `headers` filled, `data` left null.
    QCoro::Task<HttpResponse> getBytes(const QString& pathOrAbsoluteUrl, QueryParams query = {});

    QUrl baseUrl() const { return _options.baseUrl; }
    std::chrono::milliseconds connectTimeout() const { return _options.connectTimeout; }
    std::chrono::milliseconds receiveTimeout() const { return _options.receiveTimeout; }

    // The address a request goes to: the base URL joined with an encoded path (kept encoded as
    // given), or an absolute http(s) address; the query appended fully encoded, in order.
    // Throws std::invalid_argument for an unusable address.
    QUrl resolve(const QString& pathOrUrl, const QueryParams& query = {}) const;

private:
    struct Payload;
    QCoro::Task<HttpResponse> send(QByteArray method, QString path, QueryParams query, std::shared_ptr<Payload> payload,
                                   bool decode);

    HttpClientOptions _options;
    Interceptors _interceptors;
    std::unique_ptr<QNetworkAccessManager> _nam;
};

struct ApiClientOptions {
    QUrl baseUrl = defaultBaseUrl();
    std::chrono::milliseconds connectTimeout = kConnectTimeout;
    std::chrono::milliseconds receiveTimeout = kReceiveTimeout;

    // VELTRA_API_BASE_URL from the environment when set, else the build's default.
    static QUrl defaultBaseUrl();
};

// The application's single access object to the server: the HTTP client and the bearer token.
// The token goes (as "Bearer " + token) only to the base URL's scheme, host and port; an answer
// with status 401 clears it, unless the request carried an older token than the one now held.
// Not copyable or movable: the client's interceptors refer to it.
class ApiClient {
public:
    explicit ApiClient(ApiClientOptions options = {});
    ApiClient(const ApiClient&) = delete;
    ApiClient& operator=(const ApiClient&) = delete;

    HttpClient httpClient;
    std::optional<QString> authToken;
    // Called (on the UI thread, inside the failing request) when a request that carried the
    // current token is answered 401: the server has ended the session. The token is already cleared.
    std::function<void()> onSessionRejected;
};

// Same scheme, host and port (default ports filled in).
bool sameOrigin(const QUrl& a, const QUrl& b);

// Why a server base URL is refused, in French for the user: anything but https, except plain http
// to this machine (loopback), and addresses without a host or with user information. None when it
// is accepted.
std::optional<QString> baseUrlRefusal(const QUrl& baseUrl);

}  // namespace veltra
