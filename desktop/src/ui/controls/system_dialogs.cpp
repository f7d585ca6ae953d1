/*
 * Puts questions to the user in modal dialogs and reads or writes whole files. confirm() and
 * pickDate() are coroutines: each builds a dialog, suspends in answerOf() until it finishes, then
 * schedules its deletion. The two file pickers use Qt's static dialogs instead and return only
 * once the user has answered. Failures differ by direction: reading throws FileReadError, while
 * writing turns a runtime error into a thrown QString.
 */
#include "ui/controls/system_dialogs.h"

#include "ui/controls/labels.h"

#include "utils/file_names.h"
#include "utils/private_files.h"

#include <QCalendarWidget>
#include <QCoroSignal>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace veltra {
namespace {

// Lists each extension in lower and upper case, for file systems that tell them apart: "Images"
// with png gives "Images (*.png *.PNG)". The contains check drops doubles, as when both pdf and
// PDF are passed.
QString filterOf(const QString& name, const QStringList& extensions) {
    QStringList patterns;
    for (const QString& e : extensions) {
        for (const QString& form : {e.toLower(), e.toUpper()}) {
            if (!patterns.contains(QStringLiteral("*.") + form)) patterns << QStringLiteral("*.") + form;
        }
    }
    // Both values go in with one arg() call, so a "%2" inside the name is not taken for a
    // placeholder.
    return QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
}

// Opens `dialog` over its window and waits for its answer without blocking the event loop.
QCoro::Task<int> answerOf(QPointer<QDialog> dialog) {
    // open() returns at once and runs no nested event loop, unlike exec(); the wait happens in the
    // co_await.
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    co_return result;
}

}  // namespace

SystemDialogs::~SystemDialogs() = default;

QCoro::Task<bool> SystemDialogs::confirm(QWidget* parent, ConfirmOptions options) {
    QPointer<QDialog> dialog = new ConfirmDialog(options, parent ? parent->window() : nullptr);
    const int result = co_await answerOf(dialog);
    // The pointer is null if the dialog was destroyed during the wait, for instance with its
    // parent window. Deletion is deferred because the coroutine may be resuming from inside the
    // dialog's own finished signal.
    if (dialog) dialog->deleteLater();
    // Cancelling, Escape and closing the window all end as Rejected and so give false.
    co_return result == QDialog::Accepted;
}

QCoro::Task<std::optional<QDate>> SystemDialogs::pickDate(QWidget* parent, DatePickerOptions options) {
    QPointer<QDialog> dialog = new QDialog(parent ? parent->window() : nullptr);
    dialog->setObjectName(QStringLiteral("datePickerDialog"));
    dialog->setWindowTitle(kDateTitle);
    dialog->setModal(true);
    auto* layout = new QVBoxLayout(dialog);
    if (!options.helpText.isEmpty()) {
        auto* help = new QLabel(options.helpText, dialog);
        help->setObjectName(QStringLiteral("datePickerHelp"));
        help->setProperty("tone", QStringLiteral("muted"));
        layout->addWidget(help);
    }
    auto* calendar = new QCalendarWidget(dialog);
    calendar->setObjectName(QStringLiteral("datePickerCalendar"));
    calendar->setLocale(QLocale(QLocale::French, QLocale::France));
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    if (options.firstDate.isValid()) calendar->setMinimumDate(options.firstDate);
    if (options.lastDate.isValid()) calendar->setMaximumDate(options.lastDate);
    // Set after the limits, so an initial date before the first allowed day selects that first
    // day, and one past the last selects the last.
    calendar->setSelectedDate(options.initialDate);
    // Room for the six weeks whatever the sheet's fonts and paddings.
    calendar->ensurePolished();
    // The size hint and font metrics are right only once the style sheet is applied, hence the
    // polishing just before.
    calendar->setMinimumSize(calendar->sizeHint() + QSize(48, calendar->fontMetrics().height()));
    layout->addWidget(calendar);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = makeButton(QStringLiteral("Annuler"), ButtonKind::secondary, QStringLiteral("datePickerCancel"), dialog);
    auto* ok = makeButton(options.confirmLabel, ButtonKind::primaryCompact, QStringLiteral("datePickerOk"), dialog);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    // A double click or Enter on a day accepts it without the confirm button.
    QObject::connect(calendar, &QCalendarWidget::activated, dialog, &QDialog::accept);
    const int result = co_await answerOf(dialog);
    std::optional<QDate> chosen;
    if (dialog) {
        // The calendar belongs to the dialog, so it may be read only while the dialog still
        // exists.
        if (result == QDialog::Accepted) chosen = calendar->selectedDate();
        dialog->deleteLater();
    }
    co_return chosen;
}

std::optional<QString> SystemDialogs::saveFilePath(QWidget* parent, const QString& title, const QString& proposedName,
                                                   const QStringList& extensions, const QString& filterName) {
    const QString path =
        QFileDialog::getSaveFileName(parent, title, inDocumentsFolder(proposedName), filterOf(filterName, extensions));
    // Qt reports a cancelled dialog as an empty path.
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<PickedFile> SystemDialogs::openFile(QWidget* parent, const QStringList& extensions, const QString& filterName) {
    const QString path = QFileDialog::getOpenFileName(parent, QString(), QString(), filterOf(filterName, extensions));
    if (path.isEmpty()) return std::nullopt;
    PickedFile picked;
    picked.name = QFileInfo(path).fileName();
    // A FileReadError passes straight to the caller, so an empty result means cancelled and never
    // a failed read.
    picked.bytes = readWholeFile(path);
    // Asked from the file system after the read, so it can differ from the length of bytes if the
    // file changed in between.
    picked.size = QFileInfo(path).size();
    return picked;
}

QByteArray readWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw FileReadError(file.errorString().toStdString());
    QByteArray bytes = file.readAll();
    // readAll() returns whatever it got, even after a failure midway; without this check a
    // truncated file would pass as complete.
    if (file.error() != QFileDevice::NoError) throw FileReadError(file.errorString().toStdString());
    return bytes;
}

void writeFileReplacing(const QString& path, const QByteArray& bytes) {
    try {
        savePrivateFile(path, bytes);
    } catch (const std::runtime_error& e) {
        // The thrown type is QString, which a handler for std::exception does not catch: callers
        // need a QString handler. Exceptions other than std::runtime_error go through unchanged.
        throw QString::fromStdString(e.what());
    }
}

}  // namespace veltra
