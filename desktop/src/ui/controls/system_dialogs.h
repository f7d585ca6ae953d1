#pragma once
// Every modal question the pages ask the user - a confirmation, a date, a file to open or a path to
// save under - goes through this one seam; tests put scripted answers in its place.
#include "providers/container.h"
#include "ui/controls/confirm_dialog.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>

class QWidget;

namespace veltra {

// A file the user picked, with its content.
struct PickedFile {
    QString name;  // the file's name, without its folder
    QByteArray bytes;
    qint64 size = 0;  // in bytes, as the file system reports it
};

// The picked file exists but cannot be read; what() is the system's reason.
struct FileReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct DatePickerOptions {
    QDate initialDate;  // kept within the range
    QDate firstDate;    // no limit when invalid
    QDate lastDate;     // no limit when invalid
    QString helpText;   // shown above the calendar when not empty
    QString confirmLabel = QStringLiteral("Valider");
};

class SystemDialogs {
public:
    // The date dialog's window title.
    static inline const QString kDateTitle = QStringLiteral("Choisir une date");

    virtual ~SystemDialogs();
    // True only when the user pressed the confirm button.
    virtual QCoro::Task<bool> confirm(QWidget* parent, ConfirmOptions options);
    // The day picked in a French calendar; none when cancelled. The dialog does not block the caller's loop.
    virtual QCoro::Task<std::optional<QDate>> pickDate(QWidget* parent, DatePickerOptions options);
    // The path the user chose to save under, or none when cancelled.
    virtual std::optional<QString> saveFilePath(QWidget* parent, const QString& title, const QString& proposedName,
                                                const QStringList& extensions,
                                                const QString& filterName = QStringLiteral("Fichiers"));
    // One file of those extensions (either case) with its content, or none when cancelled.
    // Throws FileReadError when the file cannot be read.
    virtual std::optional<PickedFile> openFile(QWidget* parent, const QStringList& extensions,
                                               const QString& filterName = QStringLiteral("Fichiers"));
};

inline const Provider<SystemDialogs> systemDialogsProvider{"systemDialogsProvider",
                                                           [](Container&) { return std::make_shared<SystemDialogs>(); }};

// Reads a whole file; throws FileReadError with the system's reason when it cannot.
QByteArray readWholeFile(const QString& path);

// Writes `bytes` to `path` as a 0600 file, replacing it; throws the failure's text (QString) when it cannot.
void writeFileReplacing(const QString& path, const QByteArray& bytes);

}  // namespace veltra
