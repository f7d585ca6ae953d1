#pragma once
// The offer of a newer release: download, verification and start of its installer.
#include "providers/container.h"
#include "services/update_service.h"

#include <QCoroTask>
#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace veltra {

// Makes the service of one check or one download.
using UpdateServiceFactory = std::function<std::shared_ptr<UpdateService>()>;

// The services of the start-up check and of the dialog; tests give their own.
inline const Provider<UpdateServiceFactory> updateServiceFactoryProvider{
    "updateServiceFactoryProvider",
    [](Container&) { return std::make_shared<UpdateServiceFactory>([] { return std::make_shared<UpdateService>(); }); }};

class UpdateDialog : public QDialog {
    Q_OBJECT
public:
    enum class _Status { idle, downloading, error };

    explicit UpdateDialog(UpdateInfo info, QWidget* parent = nullptr, UpdateServiceFactory makeService = {});

    _Status status() const { return _status; }
    double progress() const { return _progress; }
    const std::optional<QString>& error() const { return _error; }

public slots:
    // Closing is refused while the download runs; otherwise it is "Plus tard".
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QCoro::Task<> _startDownload();
    void _render();

    UpdateInfo _info;
    UpdateServiceFactory _makeService;
    _Status _status = _Status::idle;
    double _progress = 0;
    std::optional<QString> _error;

    QProgressBar* _bar;
    QLabel* _progressText;
    QWidget* _errorRow;
    QLabel* _errorText;
    QPushButton* _later;
    QPushButton* _start;
};

// Asks the release feed once and, when a newer version exists and `host` is still shown, opens the
// dialog over it as an application-modal dialog. Every failure is ignored silently.
QCoro::Task<> offerUpdate(QPointer<QWidget> host, UpdateServiceFactory makeService = {});

}  // namespace veltra
