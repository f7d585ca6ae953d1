/*
 * Shows a file-open dialog and reads the chosen file into memory in one go; cancelling gives
 * nullopt, while a failed read throws.
 */
#include "utils/document_picker.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <stdexcept>

namespace veltra {

QByteArray readWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error(file.errorString().toStdString());
    QByteArray bytes = file.readAll();
    // readAll returns whatever it got, even when reading breaks off, so only the error state tells
    // a cut-off result from a complete one.
    if (file.error() != QFileDevice::NoError) throw std::runtime_error(file.errorString().toStdString());
    return bytes;
}

std::optional<PickedDocument> DialogDocumentPicker::pick(QWidget* parent, const QStringList& extensions) {
    QStringList patterns;
    // Both cases are listed for case-sensitive file systems: "pdf" gives "*.pdf *.PDF".
    for (const QString& e : extensions) patterns << QStringLiteral("*.") + e.toLower() << QStringLiteral("*.") + e.toUpper();
    const QString path = QFileDialog::getOpenFileName(parent, QString(), QString(),
                                                      QStringLiteral("Documents (%1)").arg(patterns.join(u' ')));
    if (path.isEmpty()) return std::nullopt;
    return PickedDocument{QFileInfo(path).fileName(), readWholeFile(path)};
}

}  // namespace veltra
