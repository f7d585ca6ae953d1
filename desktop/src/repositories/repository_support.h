#pragma once
// Small pieces shared by the offline-first repositories.
#include "models/json.h"
#include "utils/app_exception.h"
#include "utils/platform_services.h"

#include <QString>

#include <exception>
#include <optional>

namespace veltra {

// A provisional code of a record created offline: minus the Unix time in whole seconds.
inline qint64 provisionalSeconds(const PlatformServices& platform) { return -(platform.now().toMSecsSinceEpoch() / 1000); }

// The value under `key`: a text, or none when missing or null; any other kind fails.
inline std::optional<QString> optionalTextOf(const Json& data, const char* key) {
    if (!data.is_object()) return std::nullopt;
    auto it = data.find(key);
    if (it == data.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) throwTypeError(key, "text or null");
    return toQString(*it);
}

// "<kind> <code> introuvable en local".
[[noreturn]] inline void throwNotFoundLocally(const QString& kind, const QString& code) {
    throw AppException(kind + u' ' + code + QStringLiteral(" introuvable en local"));
}

// The text form of a caught failure, for the debug output.
inline QString failureText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const AppException& e) {
        return e.toString();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

}  // namespace veltra
