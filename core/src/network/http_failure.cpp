/*
 * Turns a request's outcome into an exception whose text is built once, in the constructor, so
 * that what() only hands back a stored string. The answer bytes are kept raw and also decoded
 * through decodeBody, which has a result for every input.
 */
#include "network/http_failure.h"

namespace veltra {

const char* httpFailureKindName(HttpFailure::Kind kind) {
    switch (kind) {
    case HttpFailure::Kind::connectionTimeout: return "connectionTimeout";
    case HttpFailure::Kind::sendTimeout: return "sendTimeout";
    case HttpFailure::Kind::receiveTimeout: return "receiveTimeout";
    case HttpFailure::Kind::badResponse: return "badResponse";
    case HttpFailure::Kind::connectionError: return "connectionError";
    case HttpFailure::Kind::tlsError: return "tlsError";
    case HttpFailure::Kind::cancel: return "cancel";
    case HttpFailure::Kind::unknown: return "unknown";
    }
    return "unknown";
}

// Members initialise in the header's declaration order, where `body` stands before `rawBody`: the
// bytes are decoded before they are moved away. Swapping those two declarations would decode an
// emptied array.
HttpFailure::HttpFailure(Kind kind, QByteArray method, QString path, std::optional<int> statusCode, QByteArray rawBody,
                         QString detail)
    : kind(kind),
      statusCode(statusCode),
      body(decodeBody(rawBody)),
      rawBody(std::move(rawBody)),
      method(std::move(method)),
      path(std::move(path)),
      detail(std::move(detail)) {
    // The parameters of the same names have been moved from by now, hence `this->`.
    _text = "HttpFailure(" + std::string(httpFailureKindName(kind)) + ", " + this->method.toStdString() + " " +
            this->path.toStdString();
    if (statusCode) _text += ", status " + std::to_string(*statusCode);
    if (!this->detail.isEmpty()) _text += ", " + this->detail.toStdString();
    _text += ")";
}

Json decodeBody(const QByteArray& bytes) {
    if (bytes.isEmpty()) return nullptr;
    // Parse failures (bad syntax, truncation, out-of-range numbers) give `discarded`, never an exception.
    Json parsed = Json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_discarded()) return parsed;
    // Text that is not JSON, such as an HTML page, becomes a JSON string.
    return QString::fromUtf8(bytes).toStdString();
}

}  // namespace veltra
