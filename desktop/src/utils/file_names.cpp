/*
 * Reduces a proposed name to plain ASCII with an accepted extension, and can place a name in the
 * documents folder. The order of steps in cleanFileName matters, since the device-name check must
 * see the stem after the path, dots and extension are gone.
 */
#include "utils/file_names.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>

namespace veltra {

namespace {

bool isReservedDeviceName(const QString& stem) {
    const QString s = stem.toUpper();
    if (s == u"CON" || s == u"PRN" || s == u"AUX" || s == u"NUL") return true;
    return s.size() == 4 && (s.startsWith(u"COM") || s.startsWith(u"LPT")) && s[3] >= u'1' && s[3] <= u'9';
}

QString trimDots(QString s) {
    while (s.startsWith(u'.')) s.remove(0, 1);
    while (s.endsWith(u'.')) s.chop(1);
    return s;
}

}  // namespace

QString fileNameChars(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t v = c.unicode();
        const bool keep = (v >= u'a' && v <= u'z') || (v >= u'A' && v <= u'Z') || (v >= u'0' && v <= u'9') || v == u'_' ||
                          v == u'.' || v == u'-';
        out += keep ? c : QLatin1Char('_');
    }
    return out;
}

QString cleanFileName(const QString& name, const QStringList& extensions, const QString& expected, const QString& fallback) {
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    QString base = trimDots(fileNameChars(name.mid(slash + 1)));

    QString extension = expected;
    // With "pdf" allowed and expected, "x/Relevé 1.PDF" gives "Relev__1" and "PDF", while
    // "notes.exe" loses its ending and becomes "notes.pdf".
    if (const qsizetype dot = base.lastIndexOf(u'.'); dot > 0) {
        const QString found = base.mid(dot + 1);
        if (extensions.contains(found, Qt::CaseInsensitive)) extension = found;
        base = trimDots(base.left(dot));
    }
    if (base.isEmpty()) base = fallback;
    // "CON.pdf" or "com1.tar.pdf" name the device on Windows, whatever follows the first dot.
    if (isReservedDeviceName(base.section(u'.', 0, 0))) base.prepend(u'_');
    // The dot and extension count towards the limit: "pdf" leaves 100 - 1 - 3 = 96 characters. The
    // cut can land just after a dot, hence the second trim.
    base.truncate(maxFileNameLength - 1 - extension.size());
    return trimDots(base) + u'.' + extension;
}

QString inDocumentsFolder(const QString& name) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? name : QDir(documents).filePath(name);
}

}  // namespace veltra
