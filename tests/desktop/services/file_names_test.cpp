// Names chosen by the server, reduced to what a save dialog may propose.
#include "utils/file_names.h"

#include <gtest/gtest.h>

namespace veltra {
namespace {

TEST(CleanFileName, KeepsTheLastSegmentAnAllowedExtensionAndNoDeviceName) {
    struct Case {
        const char* name;
        const char* cleaned;
    };
    const QStringList allowed{"pdf", "jpg", "jpeg", "png"};
    // Only the text after the last slash or backslash counts, so "..\\..\\Windows\\evil.exe"
    // leaves evil.exe, and its extension, not being allowed, becomes pdf. Leading dots go, and a
    // name with nothing left becomes document. A device name before the first dot gains an
    // underscore, whatever its case: com1.tar.pdf gives _com1.tar.pdf, while COM0 and CONSOLE are
    // ordinary names.
    const Case cases[] = {
        {"bail.pdf", "bail.pdf"},
        {"Scan.PNG", "Scan.PNG"},
        {"/some/folder/x.desktop", "x.pdf"},
        {"..\\..\\Windows\\evil.exe", "evil.pdf"},
        {"C:\\Users\\a\\photo.jpeg", "photo.jpeg"},
        {"rapport", "rapport.pdf"},
        {"contrat été (1).pdf", "contrat__t___1_.pdf"},
        {"archive.tar.gz", "archive.tar.pdf"},
        {".bashrc", "bashrc.pdf"},
        {"...pdf", "pdf.pdf"},
        {"..", "document.pdf"},
        {".", "document.pdf"},
        {"dossier/", "document.pdf"},
        {"", "document.pdf"},
        {"CON", "_CON.pdf"},
        {"nul.pdf", "_nul.pdf"},
        {"com1.tar.pdf", "_com1.tar.pdf"},
        {"LPT9.png", "_LPT9.png"},
        {"COM0.pdf", "COM0.pdf"},
        {"CONSOLE.pdf", "CONSOLE.pdf"},
        {"a.b.", "a.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cleanFileName(QString::fromUtf8(c.name), allowed, "pdf").toStdString(), c.cleaned);
    }
}

TEST(CleanFileName, LongNamesAreCutKeepingTheirExtension) {
    // The cut is taken from the stem: cutting the end of the whole name would lose .png and with
    // it the file type.
    const QString cleaned = cleanFileName(QString(300, u'a') + ".png", {"png"}, "pdf");
    EXPECT_EQ(cleaned.size(), maxFileNameLength);
    EXPECT_TRUE(cleaned.endsWith(u"aaa.png"));
    EXPECT_EQ(cleanFileName(QString(99, u'b') + "." + QString(200, u'.') + "x", {"pdf"}, "pdf").size(), maxFileNameLength);
}

}  // namespace
}  // namespace veltra
