/*
 * Turns a caught exception into texts for the user and for the log, and shows the user's one in a
 * message bar. Each function rethrows the exception pointer to find its type again. showError()
 * ties them together: it picks the message, writes the log, then displays the message if the
 * widget can show it.
 */
#include "ui/controls/error_presentation.h"

#include "models/json.h"
#include "network/failure_text.h"
#include "network/http_failure.h"
#include "ui/controls/message_bar.h"

#include <QDebug>
#include <QStringList>
#include <QWidget>

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace veltra {
namespace {

QString demangled(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    QString text = QString::fromLatin1(status == 0 && name ? name.get() : type.name());
    // Keeps the last part of a qualified name: "std::runtime_error" becomes "runtime_error".
    if (auto pos = text.lastIndexOf(QLatin1String("::")); pos >= 0) text = text.mid(pos + 2);
    return text;
}

QString jsonValueText(const Json& v) {
    // Strings are taken without the quotes that dump() would add; a number such as 42 becomes
    // "42".
    if (v.is_string()) return toQString(v);
    if (v.is_null()) return QStringLiteral("null");
    return QString::fromStdString(v.dump());
}

}  // namespace

QString errorText(const std::exception_ptr& error) { return userErrorText(error); }

QString errorLogText(const std::exception_ptr& error) { return logErrorText(error); }

QString errorTypeName(const std::exception_ptr& error) {
    if (!error) return QString();
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // Through the reference, typeid gives the type actually thrown, not std::exception.
        return demangled(typeid(e));
    } catch (const QString&) {
        return QStringLiteral("String");
    } catch (...) {
        return QStringLiteral("Object");
    }
}

// Prefers what the server said: the entries of "errors", one per line, then "message", and last
// the general sentence of errorText(). A body of {"errors": {"nom": ["requis", "trop court"]}}
// gives two lines.
QString extractErrorMessage(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const HttpFailure& failure) {
        // A failure while reading the body must not replace the error being reported; it falls
        // through to errorText().
        try {
            if (failure.hasResponse() && failure.body.is_object()) {
                const Json& body = failure.body;
                if (auto it = body.find("errors"); it != body.end() && it->is_object()) {
                    QStringList lines;
                    for (const auto& [key, value] : it->items()) {
                        if (value.is_array()) {
                            for (const auto& entry : value) lines << jsonValueText(entry);
                        } else {
                            lines << jsonValueText(value);
                        }
                    }
                    // An empty list says nothing: the answer's message, else the failure's sentence.
                    if (const QString joined = lines.join(QLatin1Char('\n')); !joined.isEmpty()) return joined;
                }
                if (auto it = body.find("message"); it != body.end() && it->is_string()) return toQString(*it);
            }
        } catch (...) {
        }
    } catch (...) {
    }
    return errorText(error);
}

void showError(QWidget* context, const std::exception_ptr& error, const std::optional<QString>& stackTrace) {
    const QString message = extractErrorMessage(error);
    qDebug().noquote() << "ERROR: " + errorLogText(error);
    try {
        std::rethrow_exception(error);
    } catch (const HttpFailure& failure) {
        if (failure.hasResponse()) {
            // Trouble while logging the answer must not keep the message from the user.
            try {
                qDebug().noquote() << "RESPONSE STATUS: " + QString::number(*failure.statusCode);
                qDebug().noquote() << "RESPONSE BODY: " + loggableBody(failure);
            } catch (...) {
            }
        }
    } catch (...) {
    }
    if (stackTrace) qDebug().noquote() << *stackTrace;
    // A null or hidden widget gets no message, but the error is in the log by then.
    if (!context || !context->isVisible()) return;
    showMessage(context, QStringLiteral("Erreur: ") + message, MessageStyle{MessageColors::error, 4000});
}

}  // namespace veltra
