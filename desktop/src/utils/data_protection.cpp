/*
 * Turns a secret into Base64 text and back, with one pair of methods compiled for Windows and
 * another for other systems. On Windows the system's own calls do the encryption. Elsewhere
 * protect prepares the key folder, reads or creates the key file and seals the secret with
 * libsodium, while unprotect only reads the key and does not create one. Both sides rely on the
 * same byte layout: nonce first, then the sealed box. Text that cannot be opened gives nullopt,
 * whereas a failure to obtain a key while protecting throws.
 */
#include "utils/data_protection.h"

#include "utils/platform_services.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef _WIN32
#include <windows.h>
#include <dpapi.h>
#else
#include <sodium.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace veltra {

namespace {
constexpr const char* keyFolderName = "veltra-finance";
constexpr const char* keyFileName = "session.key";

std::optional<QByteArray> decodeBase64(const QString& text) {
    // Decoding is strict: one character outside the Base64 alphabet rejects the whole text, where
    // the default mode would skip it and return other bytes.
    auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    return *decoded;
}
}  // namespace

DataProtection::DataProtection(const PlatformServices& platform) : _platform(platform) {}

QString DataProtection::keyFilePath() const {
    return QDir(_platform.configDir()).filePath(QLatin1String(keyFolderName) + u'/' + QLatin1String(keyFileName));
}

#ifdef _WIN32

QString DataProtection::protect(const QString& secret) const {
    QByteArray plain = secret.toUtf8();
    DATA_BLOB in{DWORD(plain.size()), reinterpret_cast<BYTE*>(plain.data())};
    DATA_BLOB out{};
    // The flag makes the call fail instead of showing a prompt.
    const BOOL ok = CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out);
    SecureZeroMemory(plain.data(), size_t(plain.size()));
    if (!ok) throw DataProtectionError("the secret could not be protected (error " + std::to_string(GetLastError()) + ")");
    // The system allocated the output buffer, so the bytes are copied out before LocalFree
    // releases it.
    const QByteArray blob(reinterpret_cast<const char*>(out.pbData), int(out.cbData));
    LocalFree(out.pbData);
    return QString::fromLatin1(blob.toBase64());
}

std::optional<QString> DataProtection::unprotect(const QString& stored) const {
    auto blob = decodeBase64(stored);
    // An empty text decodes without error to zero bytes, hence the separate test.
    if (!blob || blob->isEmpty()) return std::nullopt;
    DATA_BLOB in{DWORD(blob->size()), reinterpret_cast<BYTE*>(blob->data())};
    DATA_BLOB out{};
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) return std::nullopt;
    QString secret = QString::fromUtf8(reinterpret_cast<const char*>(out.pbData), int(out.cbData));
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return secret;
}

#else

namespace {
using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

void initSodium() {
    // The local static runs sodium_init once, even when several threads arrive together. Both 0
    // and 1 mean ready; a negative status is kept, so later calls throw as well.
    static const int status = sodium_init();
    if (status < 0) throw DataProtectionError("the cryptography library could not start");
}

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// The folder and its missing parents; the folder itself private to the user.
void makePrivateFolder(const QString& folder) {
    if (!QDir().mkpath(folder)) throw DataProtectionError("the key folder cannot be created: " + folder.toStdString());
    const QByteArray path = QFile::encodeName(folder);
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) throw DataProtectionError(systemError("the key folder cannot be read"));
    // Only the permission bits are compared: a folder at 0755 is tightened, one already at 0700 is
    // left alone. Parents created by mkpath keep their own mode.
    if ((st.st_mode & 0777) != 0700 && ::chmod(path.constData(), 0700) != 0)
        throw DataProtectionError(systemError("the key folder cannot be made private"));
}

// Accepts a file only when it holds exactly one key. After a full read, one more byte is
// requested, and getting it means the file is too long; a short file fails on the first count.
std::optional<Key> readKey(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    Key key{};
    unsigned char extra = 0;
    const ssize_t n = ::read(fd, key.data(), key.size());
    const ssize_t more = n == ssize_t(key.size()) ? ::read(fd, &extra, 1) : 0;
    struct stat st {};
    // The mask 077 selects the group and other bits: 0644 leaves 044, so the file is narrowed to
    // 0600 through the descriptor already open.
    if (::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0) ::fchmod(fd, 0600);
    ::close(fd);
    if (n != ssize_t(key.size()) || more != 0) {
        sodium_memzero(key.data(), key.size());
        return std::nullopt;
    }
    return key;
}

// Writes a fresh key; `replace` overwrites a damaged key file, otherwise a key that another
// writer made first wins.
Key writeNewKey(const QByteArray& path, bool replace) {
    Key key{};
    randombytes_buf(key.data(), key.size());
    // The key is built under a temporary name, so a reader of the final path does not meet a
    // half-written file. The process id keeps two processes apart, and a leftover of the same name
    // is removed first because O_EXCL would refuse it.
    const QByteArray temp = path + ".tmp" + QByteArray::number(qint64(::getpid()));
    ::unlink(temp.constData());
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) throw DataProtectionError(systemError("the key file cannot be created"));
    // The bytes are flushed to disk before the file gets its final name.
    const bool written = ::write(fd, key.data(), key.size()) == ssize_t(key.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        ::unlink(temp.constData());
        throw DataProtectionError(systemError("the key file cannot be written"));
    }
    if (replace) {
        if (::rename(temp.constData(), path.constData()) != 0) {
            ::unlink(temp.constData());
            throw DataProtectionError(systemError("the key file cannot be replaced"));
        }
        return key;
    }
    // Unlike rename, link fails with EEXIST when the target exists. The later of two processes
    // therefore cannot overwrite a key that may already have sealed a secret; it drops its own and
    // adopts the stored one.
    const int linked = ::link(temp.constData(), path.constData());
    // Saved because unlink may change errno; it is put back before systemError reads it.
    const int linkError = errno;
    ::unlink(temp.constData());
    if (linked == 0) return key;
    sodium_memzero(key.data(), key.size());
    if (linkError == EEXIST) {
        if (auto existing = readKey(path)) return *existing;
    }
    errno = linkError;
    throw DataProtectionError(systemError("the key file cannot be stored"));
}
}  // namespace

QString DataProtection::protect(const QString& secret) const {
    initSodium();
    const QString file = keyFilePath();
    makePrivateFolder(QFileInfo(file).absolutePath());
    const QByteArray path = QFile::encodeName(file);
    std::optional<Key> key = readKey(path);
    // No file means a first use, where another writer may still win. A file that exists but
    // yielded no key is replaced, and texts sealed under the former key then no longer open.
    if (!key) key = writeNewKey(path, /*replace=*/QFileInfo::exists(file));

    QByteArray plain = secret.toUtf8();
    // Room for a 24-byte nonce, a 16-byte tag and the secret: 10 bytes of UTF-8 make a 50-byte
    // box, stored as 68 Base64 characters.
    QByteArray box(int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + plain.size(), Qt::Uninitialized);
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    // A fresh nonce for each call: the same secret gives a different text each time, and reusing a
    // nonce under one key would break the cipher's secrecy.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.constData()),
                          static_cast<unsigned long long>(plain.size()), nonce, key->data());
    sodium_memzero(plain.data(), size_t(plain.size()));
    sodium_memzero(key->data(), key->size());
    return QString::fromLatin1(box.toBase64());
}

std::optional<QString> DataProtection::unprotect(const QString& stored) const {
    initSodium();
    auto box = decodeBase64(stored);
    const int overhead = int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES);
    // A box of exactly this overhead is a sealed empty secret and is accepted; a shorter one would
    // make the size of the plain buffer negative.
    if (!box || box->size() < overhead) return std::nullopt;
    std::optional<Key> key = readKey(QFile::encodeName(keyFilePath()));
    if (!key) return std::nullopt;
    const auto* nonce = reinterpret_cast<const unsigned char*>(box->constData());
    QByteArray plain(box->size() - overhead, Qt::Uninitialized);
    // The length covers tag and ciphertext without the nonce, so a 50-byte box passes 26. The
    // result is nonzero when the tag does not match, as with another key or a changed byte.
    const int rc = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                              static_cast<unsigned long long>(box->size()) - crypto_secretbox_NONCEBYTES, nonce,
                                              key->data());
    sodium_memzero(key->data(), key->size());
    if (rc != 0) return std::nullopt;
    QString secret = QString::fromUtf8(plain);
    sodium_memzero(plain.data(), size_t(plain.size()));
    return secret;
}

#endif

}  // namespace veltra
