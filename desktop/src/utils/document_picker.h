#pragma once
// Picks one document from the user's files and reads it; tests give their own picker.
#include "providers/container.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

namespace veltra {

struct PickedDocument {
    QString name;  // the file's name, without its folder
    QByteArray bytes;
};

class DocumentPicker {
public:
    virtual ~DocumentPicker() = default;
    // None when the user cancels. Throws when the picked file cannot be read.
    virtual std::optional<PickedDocument> pick(QWidget* parent, const QStringList& extensions) = 0;
};

// The system's file-open dialog.
class DialogDocumentPicker : public DocumentPicker {
public:
    std::optional<PickedDocument> pick(QWidget* parent, const QStringList& extensions) override;
};

// Reads a whole file; throws std::runtime_error with the system's reason when it cannot.
QByteArray readWholeFile(const QString& path);

inline const Provider<DocumentPicker> documentPickerProvider{
    "documentPickerProvider",
    [](Container&) -> std::shared_ptr<DocumentPicker> { return std::make_shared<DialogDocumentPicker>(); }};

}  // namespace veltra
