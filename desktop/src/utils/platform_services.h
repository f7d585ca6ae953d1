#pragma once
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace veltra {

// The folders and the clock of the machine. The default answers come from the system; tests
// substitute them with CustomPlatformServices.
class PlatformServices {
public:
    // The company and product names of the host program's version block.
    static constexpr const char* companyName = "Veltra Finance";
    static constexpr const char* productName = "Veltra Finance";

    // The program's own output folders: receipts under appSupportDir(), exports under documentsDir().
    static constexpr const char* receiptsFolder = "receipts";
    static constexpr const char* exportsParentFolder = "VeltraFinance";
    static constexpr const char* exportsFolder = "exports";

    virtual ~PlatformServices();

    // The application's own data folder: the user's (on Windows roaming) data folder, then the
    // company and the product. Not created here.
    virtual QString appSupportDir() const;
    // The user's configuration folder.
    virtual QString configDir() const;
    virtual QString documentsDir() const;
    virtual QString tempDir() const;
    // The local time now.
    virtual QDateTime now() const;
};

// Platform services whose folders and clock can be set one by one; what is not set keeps the
// system's answer.
class CustomPlatformServices : public PlatformServices {
public:
    CustomPlatformServices() = default;
    // Every folder under `root`: root/support, root/config, root/documents, root/temp.
    explicit CustomPlatformServices(const QString& root);

    void setAppSupportDir(const QString& dir) { _appSupport = dir; }
    void setClock(std::function<QDateTime()> clock) { _clock = std::move(clock); }
    void setNow(const QDateTime& fixed) {
        _clock = [fixed] { return fixed; };
    }

    QString appSupportDir() const override;
    QString configDir() const override;
    QString documentsDir() const override;
    QString tempDir() const override;
    QDateTime now() const override;

private:
    std::optional<QString> _appSupport, _config, _documents, _temp;
    std::function<QDateTime()> _clock;
};

}  // namespace veltra
