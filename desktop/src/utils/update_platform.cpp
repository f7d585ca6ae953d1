/*
 * Reports the installed version and starts a downloaded installer on Windows. The launch runs in a
 * fixed order: signature check, publisher comparison, process start. Each step throws
 * std::runtime_error on failure, so the installer runs only after both checks have passed.
 */
#include "utils/update_platform.h"

#include <QCoreApplication>
#include <QDir>

#include <stdexcept>
#include <string>

#ifndef VELTRA_APP_VERSION
// Reached when the build defines no version and the application reports none.
#define VELTRA_APP_VERSION "0.0.0"
#endif
#ifndef VELTRA_UPDATE_PUBLISHER
#define VELTRA_UPDATE_PUBLISHER ""
#endif

namespace veltra {

#ifdef _WIN32
// update_platform_win.cpp
bool windowsSignatureIsTrusted(const std::wstring& path, std::wstring& signer);
bool windowsStartProgram(const std::wstring& path);
#endif

QString installedAppVersion() {
    const QString fromApplication = QCoreApplication::applicationVersion();
    return fromApplication.isEmpty() ? QStringLiteral(VELTRA_APP_VERSION) : fromApplication;
}

QString requiredUpdatePublisher() { return QStringLiteral(VELTRA_UPDATE_PUBLISHER); }

// The comparison is exact, case included, so an empty signer fails once a publisher is required.
bool signerMatchesPublisher(const QString& signer, const QString& required) { return required.isEmpty() || signer == required; }

InstallerLauncher::~InstallerLauncher() = default;

void InstallerLauncher::start(const QString& installerPath) {
#ifdef _WIN32
    const std::wstring path = QDir::toNativeSeparators(installerPath).toStdWString();
    std::wstring signer;
    if (!windowsSignatureIsTrusted(path, signer)) throw std::runtime_error("installer signature is not trusted");
    // The signer is filled in only by a successful signature check, so this comparison has to come
    // second.
    if (!signerMatchesPublisher(QString::fromStdWString(signer), requiredUpdatePublisher()))
        throw std::runtime_error("installer is not signed by the required publisher");
    if (!windowsStartProgram(path)) throw std::runtime_error("installer could not be started");
#else
    (void)installerPath;
    throw std::runtime_error("starting a Windows installer is not possible on this system");
#endif
}

}  // namespace veltra
