#pragma once
// What the update check needs of the machine: the installed version and starting an installer.
#include <QString>

namespace veltra {

// The version text of the running program, such as "1.0.0+1": the application's version when the
// platform gives one, else the build's.
QString installedAppVersion();

// The publisher an installer's signature must name (the build's VELTRA_UPDATE_PUBLISHER); empty: any
// publisher the system trusts.
QString requiredUpdatePublisher();

// Whether a signing certificate's display name satisfies `required` (empty: any, else the same text).
bool signerMatchesPublisher(const QString& signer, const QString& required);

// Starts a downloaded installer as a new process without arguments and returns without waiting.
class InstallerLauncher {
public:
    virtual ~InstallerLauncher();
    // Throws when the installer cannot be started; on Windows also when its code signature is not
    // valid or names another publisher than the required one. Elsewhere starting a Windows installer is not possible and this
    // always throws.
    virtual void start(const QString& installerPath);
};

}  // namespace veltra
