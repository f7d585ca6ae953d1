/*
 * Checks for a newer release at start-up and offers it in a dialog that downloads and installs it.
 * The registered check calls offerUpdate, which opens an UpdateDialog when a release is found.
 * Inside the dialog, _status, _progress and _error hold the state, _startDownload changes them and
 * _render copies them to the widgets. A failed download leaves the dialog open with a retry
 * button, and a successful one closes it.
 */
#include "ui/pages/shell/update_dialog.h"

#include "ui/controls/icons.h"
#include "ui/controls/labels.h"
#include "ui/update_check.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace veltra {

namespace {

// The root's start-up check, unless another one (a test's) is registered already.
const bool updateCheckRegistered = [] {
    if (registeredUpdateCheck()) return false;
    UpdateCheckRegistration registration{[](Container& container, QPointer<QWidget> root) -> QCoro::Task<> {
        UpdateServiceFactory factory = container.read(updateServiceFactoryProvider);
        QCoro::Task<> offer = offerUpdate(std::move(root), std::move(factory));
        co_await std::move(offer);
    }};
    return true;
}();

// Calling an empty std::function throws, so both the dialog and offerUpdate pass their factory
// through here first. The default makes a new service on each call.
UpdateServiceFactory orDefault(UpdateServiceFactory makeService) {
    if (makeService) return makeService;
    return [] { return std::make_shared<UpdateService>(); };
}

}  // namespace

UpdateDialog::UpdateDialog(UpdateInfo info, QWidget* parent, UpdateServiceFactory makeService)
    : QDialog(parent), _info(std::move(info)), _makeService(orDefault(std::move(makeService))) {
    setObjectName(QStringLiteral("updateDialog"));
    setWindowTitle(QStringLiteral("Mise à jour disponible"));
    setModal(true);
    setWindowModality(Qt::ApplicationModal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(12);

    auto* titleRow = new QHBoxLayout;
    auto* icon = makeIconLabel(IconId::sync, AppTheme::theme.colors.secondary, 24, this);
    auto* title = new QLabel(QStringLiteral("Mise à jour disponible"), this);
    title->setObjectName(QStringLiteral("updateTitle"));
    title->setProperty("title", QStringLiteral("h4"));
    titleRow->addWidget(icon);
    titleRow->addSpacing(8);
    titleRow->addWidget(title, 1);
    layout->addLayout(titleRow);

    auto* content = new QWidget(this);
    content->setFixedWidth(420);
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    auto* version = new QLabel(QStringLiteral("Version ") + _info.version + QStringLiteral(" est disponible."), content);
    version->setObjectName(QStringLiteral("updateVersion"));
    version->setWordWrap(true);
    col->addWidget(version);

    _bar = new QProgressBar(content);
    _bar->setObjectName(QStringLiteral("updateProgress"));
    // A fraction from 0 to 1 is shown in thousandths; the range must match the factor used in
    // _render.
    _bar->setRange(0, 1000);
    _bar->setTextVisible(false);
    col->addWidget(_bar);
    _progressText = new QLabel(content);
    _progressText->setObjectName(QStringLiteral("updateProgressText"));
    col->addWidget(_progressText);

    _errorRow = new QWidget(content);
    auto* errorLayout = new QHBoxLayout(_errorRow);
    errorLayout->setContentsMargins(0, 0, 0, 0);
    auto* errorIcon = makeIconLabel(IconId::warning, AppTheme::theme.colors.danger, 20, _errorRow);
    _errorText = new QLabel(_errorRow);
    _errorText->setObjectName(QStringLiteral("updateError"));
    _errorText->setWordWrap(true);
    _errorText->setProperty("tone", QStringLiteral("danger"));
    errorLayout->addWidget(errorIcon, 0, Qt::AlignTop);
    errorLayout->addWidget(_errorText, 1);
    col->addWidget(_errorRow);
    layout->addWidget(content);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    _later = new QPushButton(QStringLiteral("Plus tard"), this);
    _later->setObjectName(QStringLiteral("updateLater"));
    _later->setProperty("flat", true);
    // In a dialog, auto-default buttons answer the Return key; turned off on both buttons, Return
    // alone neither dismisses the offer nor starts the download.
    _later->setAutoDefault(false);
    _start = new QPushButton(this);
    _start->setObjectName(QStringLiteral("updateStart"));
    _start->setProperty("buttonSize", QStringLiteral("medium"));
    _start->setAutoDefault(false);
    buttons->addWidget(_later);
    buttons->addWidget(_start);
    layout->addLayout(buttons);

    // Goes straight to the base class; the refusal in the override is not needed here, since
    // _render hides this button during a download.
    connect(_later, &QPushButton::clicked, this, [this] { QDialog::reject(); });
    connect(_start, &QPushButton::clicked, this, [this] { _startDownload(); });
    _render();
}

// The Escape key arrives here as well, so it cannot dismiss the dialog while a download runs.
void UpdateDialog::reject() {
    if (_status == _Status::downloading) return;
    QDialog::reject();
}

// Closing from the window frame arrives here. Ignoring the event keeps the dialog open, and with
// it the progress display.
void UpdateDialog::closeEvent(QCloseEvent* event) {
    if (_status == _Status::downloading) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// A progress of 0.456 puts the bar at 456 of 1000 and the text at 46 %. Rows appear and disappear
// with the state, so the dialog's size is adjusted last.
void UpdateDialog::_render() {
    const bool downloading = _status == _Status::downloading;
    _bar->setVisible(downloading);
    _progressText->setVisible(downloading);
    _bar->setValue(int(std::lround(_progress * 1000)));
    _progressText->setText(QStringLiteral("Téléchargement… ") + QString::number(std::lround(_progress * 100)) +
                           QStringLiteral(" %"));
    const bool showError = _status == _Status::error && _error.has_value();
    _errorRow->setVisible(showError);
    _errorText->setText(_error.value_or(QString()));
    _later->setVisible(!downloading);
    _start->setVisible(!downloading);
    _start->setText(_status == _Status::error ? QStringLiteral("Réessayer") : QStringLiteral("Mettre à jour"));
    adjustSize();
}

// Serves the first attempt and each retry, so it clears the progress and error of the previous
// one. The buttons are hidden by _render before the wait, which keeps a second download from being
// started by a click.
QCoro::Task<> UpdateDialog::_startDownload() {
    QPointer self(this);
    _status = _Status::downloading;
    _progress = 0;
    _error.reset();
    _render();

    std::optional<QString> failure;
    try {
        // The task keeps its service alive until it ends, whatever happens to the dialog.
        std::shared_ptr<UpdateService> service = _makeService();
        // Holds a QPointer instead of this, so a progress report that comes after the dialog is
        // destroyed does nothing.
        std::function<void(double)> onProgress = [self](double progress) {
            if (!self) return;
            self->_progress = progress;
            self->_render();
        };
        // A named task: no temporaries of the call live across the suspension.
        QCoro::Task<> download = service->downloadAndInstall(_info, std::move(onProgress));
        co_await std::move(download);
    } catch (const IntegrityException&) {
        failure = QStringLiteral("Échec de vérification du fichier. Mise à jour annulée par sécurité.");
    } catch (...) {
        failure = QStringLiteral("Erreur lors du téléchargement. Réessayez plus tard.");
    }
    // The dialog may have been destroyed during the wait, for example with its parent window; its
    // members must not be touched before this test.
    if (!self) co_return;
    if (!failure) {
        // Leaving the downloading state before accept means that closeEvent no longer refuses to
        // close.
        _status = _Status::idle;
        accept();
        co_return;
    }
    _status = _Status::error;
    _error = failure;
    _render();
}

// Both parameters are taken by value, so they live in the coroutine and stay valid across the
// wait.
QCoro::Task<> offerUpdate(QPointer<QWidget> host, UpdateServiceFactory makeService) {
    makeService = orDefault(std::move(makeService));
    std::optional<UpdateInfo> info;
    try {
        std::shared_ptr<UpdateService> service = makeService();
        QCoro::Task<std::optional<UpdateInfo>> check = service->checkForUpdate();
        info = co_await std::move(check);
    } catch (...) {
        co_return;
    }
    // The host is tested after the wait because it can be destroyed while the check is pending.
    if (!info || !host) co_return;
    // The factory goes on to the dialog, which makes a separate service for each download attempt.
    auto* dialog = new UpdateDialog(*info, host->window(), std::move(makeService));
    // show() returns at once and no pointer to the dialog is kept, so the dialog has to delete
    // itself when closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

}  // namespace veltra
