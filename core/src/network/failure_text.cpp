/*
 * Turns a failed request, or any other exception, into text for the user or for the log. For the
 * user, the server's own explanation comes first, and a French sentence chosen from the failure's
 * kind and status stands in when there is none. For the log, the exception's own text is kept, and
 * the answer's body is rendered separately with secrets masked and its length limited.
 */
#include "network/failure_text.h"

#include "models/json.h"
#include "models/json_reader.h"
#include "utils/app_exception.h"

#include <QStringList>

namespace veltra {
namespace {

// Strings come out without JSON quotes, other values as compact JSON. The replace handler
// substitutes invalid UTF-8, where the default one would throw in the middle of reporting an
// error.
QString valueText(const Json& v) {
    if (v.is_string()) return toQString(v);
    if (v.is_null()) return QStringLiteral("null");
    return QString::fromStdString(v.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Any method other than GET counts as a change, so a new read-only method would get the cautious
// wording until it is added here.
bool changes(const HttpFailure& failure) { return failure.method != "GET"; }

QString kindSentence(const HttpFailure& failure) {
    using K = HttpFailure::Kind;
    // Without an answer, a change that went out may have been applied: say so, so that nobody does
    // it twice without checking.
    const bool uncertain = failure.sent && changes(failure) && !failure.hasResponse();
    switch (failure.kind) {
    case K::connectionError:
        // A POST that was sent and then cut off gets the warning to check first; a GET, or a POST
        // that never left, gets the plain sentence.
        if (uncertain)
            return QStringLiteral(
                "La connexion au serveur a été coupée avant sa réponse : l’opération a pu être "
                "enregistrée. Vérifiez-la avant de la refaire.");
        return QStringLiteral("Impossible de joindre le serveur. Vérifiez votre connexion.");
    case K::connectionTimeout:
        return QStringLiteral("Le serveur ne répond pas : délai de connexion dépassé. Vérifiez votre connexion.");
    case K::sendTimeout:
    case K::receiveTimeout:
        if (uncertain)
            return QStringLiteral(
                "Le serveur n’a pas répondu à temps : l’opération a pu être enregistrée. "
                "Vérifiez-la avant de la refaire.");
        return QStringLiteral("Le serveur n’a pas répondu à temps. Réessayez dans un instant.");
    case K::tlsError:
        return QStringLiteral("Le certificat de sécurité du serveur n’est pas reconnu : la connexion a été refusée.");
    case K::cancel: return QStringLiteral("La demande a été annulée.");
    case K::badResponse:
    case K::unknown: break;
    }
    // Only badResponse and unknown get this far, and either may lack a status, so it must be
    // tested before it is dereferenced.
    if (!failure.statusCode) return QStringLiteral("La demande au serveur n’a pas pu aboutir.");
    const int status = *failure.statusCode;
    if (status >= 300 && status < 400)
        return QStringLiteral("Le serveur a renvoyé vers une autre adresse : la demande n’a pas été suivie.");
    // Specific codes come before the general ranges: 403 has its own sentence, 503 falls under the
    // server errors, and 422 reaches the last line with its code shown.
    if (status == 401) return QStringLiteral("Le serveur a refusé la session. Veuillez vous reconnecter.");
    if (status == 403) return QStringLiteral("Accès refusé par le serveur.");
    if (status == 404) return QStringLiteral("Élément introuvable sur le serveur.");
    if (status >= 500) return QStringLiteral("Le serveur a rencontré une erreur (code %1). Réessayez plus tard.").arg(status);
    return QStringLiteral("Le serveur a refusé la demande (code %1).").arg(status);
}

// Matches by substring after lowering the case, so "accessToken" and "new_password" both count as
// secret.
bool secretName(const std::string& key) {
    const QString k = QString::fromStdString(key).toLower();
    for (const char* word : {"token", "password", "motpasse", "secret"})
        if (k.contains(QLatin1String(word))) return true;
    return false;
}

// Edits the value in place. A member with a secret name is replaced whole, even when it holds an
// object or a list; other members are searched further down.
void maskSecrets(Json& value, int depth = 0) {
    if (depth > 64) return;
    if (value.is_object()) {
        for (auto& [key, member] : value.items()) {
            if (secretName(key))
                member = "***";
            else
                maskSecrets(member, depth + 1);
        }
    } else if (value.is_array()) {
        for (auto& member : value) maskSecrets(member, depth + 1);
    }
}

}  // namespace

// Flattens the "errors" object to one line per entry and drops the field names: {"nom": ["requis",
// "trop court"], "age": "invalide"} gives three lines.
QStringList errorLines(const Json& body) {
    QStringList lines;
    const Json* errors = json::object(body, "errors");
    if (!errors) return lines;
    for (const auto& [key, value] : errors->items()) {
        if (value.is_array()) {
            for (const auto& entry : value) lines << valueText(entry);
        } else {
            lines << valueText(value);
        }
    }
    return lines;
}

// The detailed "errors" lines win over "message". Anything thrown while reading the body counts as
// no message, so the caller can still fall back on its own sentence.
std::optional<QString> serverMessage(const HttpFailure& failure) {
    try {
        if (!failure.hasResponse() || !failure.body.is_object()) return std::nullopt;
        const Json& body = failure.body;
        const QString joined = errorLines(body).join(QLatin1Char('\n'));
        // Trimming serves only this test, so that blank entries do not hide "message"; the text is
        // returned untrimmed.
        if (!joined.trimmed().isEmpty()) return joined;
        if (auto it = body.find("message"); it != body.end() && it->is_string() && !it->get_ref<const std::string&>().empty())
            return toQString(*it);
    } catch (...) {
    }
    return std::nullopt;
}

QString failureSentence(const HttpFailure& failure) {
    if (auto message = serverMessage(failure)) return *message;
    return kindSentence(failure);
}

QString userErrorText(const std::exception_ptr& error) {
    if (!error) return QString();
    try {
        // Rethrowing is the only way to recover the type behind an exception_ptr. The JSON
        // handlers must stay above std::exception, which would otherwise catch Json::exception and
        // show its technical text to the user.
        std::rethrow_exception(error);
    } catch (const HttpFailure& failure) {
        return failureSentence(failure);
    } catch (const JsonReadError&) {
        return QStringLiteral("La réponse du serveur est illisible.");
    } catch (const Json::exception&) {
        return QStringLiteral("La réponse du serveur est illisible.");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (const QString& s) {
        return s;
    } catch (const char* s) {
        return QString::fromUtf8(s);
    } catch (...) {
        return QStringLiteral("Erreur inconnue");
    }
}

// Unlike userErrorText, HTTP and JSON failures get no special wording here: their what() text goes
// to the log.
QString logErrorText(const std::exception_ptr& error) {
    if (!error) return QString();
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (const QString& s) {
        return s;
    } catch (const char* s) {
        return QString::fromUtf8(s);
    } catch (...) {
        return QStringLiteral("Erreur inconnue");
    }
}

QString loggableBody(const HttpFailure& failure, int maxBytes) {
    QByteArray text;
    try {
        // Masking works on a copy, so the failure keeps its original body for other readers.
        Json body = failure.body;
        if (body.is_object() || body.is_array()) {
            maskSecrets(body);
            text = QByteArray::fromStdString(body.dump(-1, ' ', false, Json::error_handler_t::replace));
        } else {
            text = valueText(body).toUtf8();
        }
    } catch (...) {
        text = failure.rawBody;
    }
    if (text.size() <= maxBytes) return QString::fromUtf8(text);
    // If the limit falls inside "é" (bytes C3 A9), the byte at the cut is A9, a continuation byte,
    // so the cut moves back one and the whole character is dropped.
    qsizetype cut = maxBytes;
    // Back to the start of a UTF-8 character.
    while (cut > 0 && (uchar(text[cut]) & 0xC0) == 0x80) --cut;
    // The suffix gives the full size before cutting and is added on top of maxBytes.
    return QString::fromUtf8(text.left(cut)) + QStringLiteral("... (%1 octets)").arg(text.size());
}

}  // namespace veltra
