#pragma once
#include <QString>

#include <optional>
#include <stdexcept>

namespace veltra {

class PlatformServices;

// A secret could not be protected (no key could be made). Never holds the secret.
class DataProtectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Protects a secret for the current user of this machine, as Base64 text that can be stored.
// Windows: the system's per-user data protection. Elsewhere: an authenticated secret box under a
// random per-user key, kept in a 0600 file inside a 0700 folder of the user's configuration folder
// and created at the first protection; the nonce travels with the ciphertext.
class DataProtection {
public:
    explicit DataProtection(const PlatformServices& platform);

    QString protect(const QString& secret) const;
    // None when the text cannot be unprotected: another key or user, a damaged text, no key.
    std::optional<QString> unprotect(const QString& stored) const;

    // Where the key lives (not used on Windows).
    QString keyFilePath() const;

private:
    const PlatformServices& _platform;
};

}  // namespace veltra
