#pragma once
// The system's file and date dialogs as the pages use them; tests put scripted answers in their place.
#include "providers/container.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

namespace veltra {

// A file the user picked, with its content.
struct PickedFile {
    QString name;  // the file's name, without its folder
    QByteArray bytes;
    qint64 size = 0;  // in bytes, as the file system reports it
};

class SystemDialogs {
public:
    virtual ~SystemDialogs();
    // The path the user chose to save under, or none when cancelled.
    virtual std::optional<QString> saveFilePath(QWidget* parent, const QString& title, const QString& proposedName,
                                                const QStringList& extensions);
    // One file with its content, or none when cancelled. Throws when the dialog or the read fails.
    virtual std::optional<PickedFile> openFile(QWidget* parent, const QStringList& extensions);
    // The day picked in a French calendar opened on `initial`, limited to [first, last]; none when cancelled.
    virtual std::optional<QDate> pickDate(QWidget* parent, const QDate& initial, const QDate& first, const QDate& last);
};

inline const Provider<SystemDialogs> systemDialogsProvider{
    "systemDialogsProvider", [](Container&) { return std::make_shared<SystemDialogs>(); }};

// Writes `bytes` to `path` as a 0600 file, replacing it; throws the failure's text (QString) when it cannot.
void writeFileReplacing(const QString& path, const QByteArray& bytes);

}  // namespace veltra
