#pragma once
#include "models/json.h"

#include <QByteArray>
#include <QString>

#include <exception>
#include <optional>
#include <string>

namespace veltra {

// A failed server request. The text form names the kind, the method, the path, the status and a
// technical detail only: never a header, a token, a query value, a request or answer body.
class HttpFailure : public std::exception {
public:
    enum class Kind {
        connectionTimeout,
        sendTimeout,
        receiveTimeout,
        badResponse,
        connectionError,
        tlsError,  // the secure connection could not be made (untrusted certificate, failed handshake)
        cancel,
        unknown,
    };

    HttpFailure(Kind kind, QByteArray method, QString path, std::optional<int> statusCode = std::nullopt, QByteArray rawBody = {},
                QString detail = {});

    Kind kind;
    std::optional<int> statusCode;  // the answer's status, when an answer came
    Json body;                      // decoded answer: JSON when it parses, else its text; null without answer
    QByteArray rawBody;             // the answer's bytes as received
    QByteArray method;              // "GET", "POST", ...
    QString path;                   // request path (or address) without query
    QString detail;                 // for the log: the transport's reason (TLS errors, error name), no address
    // The request went out, at least in part, before the failure: without an answer, whether the
    // server acted on it is unknown.
    bool sent = false;

    // True when the server answered (the failure carries a status).
    bool hasResponse() const { return statusCode.has_value(); }

    const char* what() const noexcept override { return _text.c_str(); }

private:
    std::string _text;
};

const char* httpFailureKindName(HttpFailure::Kind kind);

// Decoded form of an answer body: null when empty, JSON when it parses, else the text (invalid UTF-8
// replaced). Never throws.
Json decodeBody(const QByteArray& bytes);

}  // namespace veltra
