/*
 * Builds deposit and withdrawal receipts as PDF files and reads them back with the poppler tools,
 * so the checks bear on the finished page. An OperationReceipt becomes a ReceiptDocument,
 * buildReceiptPdf turns that into bytes using the logo and the assets folder, and the service
 * writes them to a private file. Printing and saving need no real PDF: they are tried with short
 * byte strings, and lambdas take the place of the viewer and the save dialog. The fixture supplies
 * a temporary home, a generated logo and a fixed clock.
 */
#include "services/receipt_pdf.h"
#include "utils/app_exception.h"
#include "utils/platform_services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace veltra {
namespace {

// Output of a poppler tool on a PDF file.
QString poppler(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    // A tool that cannot start, runs past 20 s or reports an error yields an empty string, so the
    // helpers below return their defaults and the test's own checks fail.
    if (!p.waitForFinished(20000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct PdfInfo {
    // Zero means that pdfinfo gave no matching line; no real page has these values.
    int pages = 0;
    double width = 0, height = 0;
};

PdfInfo pdfInfo(const QString& path) {
    const QString out = poppler(QStringLiteral("pdfinfo"), {path});
    PdfInfo info;
    const auto pages = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(out);
    if (pages.hasMatch()) info.pages = pages.captured(1).toInt();
    const auto size = QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")).match(out);
    if (size.hasMatch()) {
        info.width = size.captured(1).toDouble();
        info.height = size.captured(2).toDouble();
    }
    return info;
}

// The text in drawing order, runs of ASCII white space as one space (wrapped values read whole; the
// narrow no-break space stays).
QString pdfText(const QString& path) {
    QString text = poppler(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")});
    return text.replace(QRegularExpression(QStringLiteral("[ \\t\\r\\n\\f]+")), QStringLiteral(" "));
}

// The code points that the embedded fonts' ToUnicode maps (written uncompressed) give their glyphs.
QString toUnicodeTargets(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Latin-1 turns each byte into exactly one character, so the binary parts of the PDF do not
    // disturb the search for the maps.
    const QString pdf = QString::fromLatin1(f.readAll());
    QString out;
    // The lazy match ends each block at its own endbfrange, and the dot has to match line ends
    // because a block spans several lines.
    const QRegularExpression map(QStringLiteral("beginbfrange(.*?)endbfrange"), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression code(QStringLiteral("<([0-9A-Fa-f]{4})>"));
    for (auto it = map.globalMatch(pdf); it.hasNext();) {
        const QString body = it.next().captured(1);
        // Each four-digit code in the block is collected, range bounds as well as targets, so the
        // result is fit for a contains check but not for comparing order or length. The text 202F,
        // read in base 16, becomes the character U+202F.
        for (auto c = code.globalMatch(body); c.hasNext();) out += QChar(c.next().captured(1).toUShort(nullptr, 16));
    }
    return out;
}

// The lowest edge of the word in the page, from pdftotext's word boxes.
double lowestEdgeOf(const QString& path, const QString& word) {
    const QString html = poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // Stays at -1 when the word is not on the page, which callers must check before computing with
    // it.
    double y = -1;
    const QRegularExpression re(QStringLiteral(R"re(<word [^>]*yMax="([\d.]+)"[^>]*>([^<]*)</word>)re"));
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // In these boxes y grows downwards, so the largest yMax is the lowest edge. The whole word
        // must match, and of several occurrences the lowest counts.
        if (m.captured(2) == word) y = std::max(y, m.captured(1).toDouble());
    }
    return y;
}

class ReceiptPdfTest : public ::testing::Test {
protected:
    ReceiptPdfTest() : platform(tmp.path()) {
        assets = QDir(tmp.path()).filePath(QStringLiteral("assets"));
        QDir().mkpath(assets + QStringLiteral("/images"));
        // A plain coloured image is enough, but it has to lie at images/logo.png under the assets
        // folder, where the service looks for it.
        QImage logo(120, 60, QImage::Format_ARGB32);
        logo.fill(QColor(0x14, 0xC5, 0x07));
        logo.save(assets + QStringLiteral("/images/logo.png"));
        // Midnight UTC on 1 January 2025 plus 123 ms, so results that depend on the clock are
        // repeatable.
        platform.setNow(QDateTime::fromMSecsSinceEpoch(1735689600123));
    }

    // Both callbacks are empty by default, which suits tests that neither print nor save.
    ReceiptService service(ReceiptService::Opener opener = {}, ReceiptService::SaveDialog dialog = {}) {
        return ReceiptService(platform, std::move(opener), std::move(dialog), assets);
    }

    QString writePdf(const ReceiptDocument& doc, const QString& name) {
        ReceiptService s = service();
        // The logo is dereferenced unchecked, so it must still be in the assets folder when this
        // is called; without the file logo() gives nullopt.
        return s.writePrivate(name, buildReceiptPdf(doc, *s.logo(), assets));
    }

    // The sample is text already formatted for printing, date and amount included, so the receipts
    // show it as it stands. Tests change single fields on their own copy.
    static OperationReceipt deposit() {
        OperationReceipt r;
        r.operationNumber = QStringLiteral("1532");
        r.account = QStringLiteral("001-CC-000042");
        r.date = QStringLiteral("07/03/2025 18:30");
        r.amount = QStringLiteral("12\u202F500 FCFA");
        r.reason = QStringLiteral("Versement mensuel");
        r.operatorName = QStringLiteral("Awa Kone");
        r.holder = QStringLiteral("Kouassi Yao");
        return r;
    }

    // Must stay first: members are built in declaration order and platform takes tmp.path(). It is
    // also destroyed last, so the folder outlives platform.
    QTemporaryDir tmp;
    CustomPlatformServices platform;
    QString assets;
};

TEST_F(ReceiptPdfTest, DepositAndWithdrawalReceiptsAreOneRollPageWithTheirLines) {
    struct Case {
        ReceiptKind kind;
        const char* title;
        const char* amountLabel;
    };
    // Both kinds are fed the same sample, so differences in title and amount label come from the
    // kind alone.
    for (const Case& c : {Case{ReceiptKind::depot, "RECU DE DEPOT", "Montant depose"},
                          Case{ReceiptKind::retrait, "RECU DE RETRAIT", "Montant retire"}}) {
        SCOPED_TRACE(c.title);
        const QString path = writePdf(operationReceiptDocument(c.kind, deposit()), QStringLiteral("r.pdf"));
        // scripts/screenshot-receipt collects the receipts here for review.
        if (const QString review = qEnvironmentVariable("VELTRA_REVIEW_DIR"); !review.isEmpty()) {
            const QString copy = QDir(review).filePath(receiptKindTexts(c.kind).filePrefix + QStringLiteral("sample.pdf"));
            // QFile::copy refuses to overwrite, so a copy from an earlier run has to go first.
            QFile::remove(copy);
            QFile::copy(path, copy);
        }
        const PdfInfo info = pdfInfo(path);
        EXPECT_EQ(info.pages, 1);
        // 226.77 points is a roll width of 80 mm: 80 * 72 / 25.4.
        EXPECT_NEAR(info.width, 226.77, 0.5);  // the writer rounds the box to whole points

        const QString text = pdfText(path);
        const QStringList expected{QStringLiteral("VELTRA FINANCE"),
                                   QString::fromUtf8(c.title),
                                   QStringLiteral("07/03/2025 18:30"),
                                   QStringLiteral("N° Operation"),
                                   QStringLiteral("1532"),
                                   QStringLiteral("001-CC-000042"),
                                   QStringLiteral("Titulaire"),
                                   QStringLiteral("Kouassi Yao"),
                                   QStringLiteral("Motif"),
                                   QStringLiteral("Versement mensuel"),
                                   QString::fromUtf8(c.amountLabel),
                                   QStringLiteral("12 500 FCFA"),
                                   QStringLiteral("Operateur"),
                                   QStringLiteral("Awa Kone"),
                                   QStringLiteral("Signature du client"),
                                   QStringLiteral("Signature du caissier"),
                                   QStringLiteral("Merci de votre confiance")};
        qsizetype from = 0;
        for (const QString& line : expected) {
            const qsizetype at = text.indexOf(line, from);
            EXPECT_GE(at, 0) << line.toStdString() << " missing or out of order in:\n" << text.toStdString();
            // The next search starts after this match, which is what proves the order. When a line
            // is missing the position stays, so one gap does not make the later lines fail too.
            if (at >= 0) from = at + line.size();
        }
        // The amount's separator is the narrow no-break space, embedded as such (the text tool reads a
        // lone U+202F as a word break, hence the plain space above).
        EXPECT_TRUE(toUnicodeTargets(path).contains(QChar(0x202F)));
    }
}

TEST_F(ReceiptPdfTest, RowsFollowTheInputs) {
    OperationReceipt r = deposit();
    // An absent reason removes its row, whereas the emptied operation number keeps its row with an
    // empty value. The list below also shows that amount and operator are not held among the rows.
    r.reason = std::nullopt;
    r.operationNumber.clear();
    const ReceiptDocument doc = operationReceiptDocument(ReceiptKind::depot, r);
    QStringList labels;
    for (const ReceiptRow& row : doc.rows) labels << row.label;
    EXPECT_EQ(labels, (QStringList{"Date", "N° Operation", "Compte", "Titulaire"}));
    EXPECT_EQ(doc.rows[1].value, QString());

    const QString text = pdfText(writePdf(doc, QStringLiteral("no_reason.pdf")));
    EXPECT_FALSE(text.contains(QStringLiteral("Motif")));
    EXPECT_TRUE(text.contains(QStringLiteral("N° Operation")));
}

TEST_F(ReceiptPdfTest, PageGrowsWithWrappedValuesAndEndsOneMarginBelowTheThanks) {
    OperationReceipt shortHolder = deposit();
    OperationReceipt longHolder = deposit();
    // Too long for one line of the roll, so the value wraps and the page has to grow by more than
    // 20 points.
    longHolder.holder = QStringLiteral("Kouassi Yao Jean-Baptiste Emmanuel Aboubacar de la Fontaine Ouattara-Traoré");
    const QString a = writePdf(operationReceiptDocument(ReceiptKind::depot, shortHolder), QStringLiteral("a.pdf"));
    const QString b = writePdf(operationReceiptDocument(ReceiptKind::depot, longHolder), QStringLiteral("b.pdf"));
    const PdfInfo ia = pdfInfo(a), ib = pdfInfo(b);
    EXPECT_EQ(ib.pages, 1);
    EXPECT_GT(ib.height, ia.height + 20);
    EXPECT_NEAR(ib.width, 226.77, 0.5);
    // Every word of the long name is printed, inside the page.
    const QString text = pdfText(b).replace(QStringLiteral("- "), QStringLiteral("-"));
    for (const QString& word : longHolder.holder.split(u' ')) EXPECT_TRUE(text.contains(word)) << word.toStdString();
    for (const QString& path : {a, b}) {
        // The last word of the thanks, so its lower edge marks the end of the printed text.
        const double bottom = lowestEdgeOf(path, QStringLiteral("confiance"));
        ASSERT_GT(bottom, 0);
        const double height = pdfInfo(path).height;
        // The bottom margin is 8 mm, about 22.7 points, with 4 points of slack either way.
        EXPECT_NEAR(height - bottom, 8 * 72 / 25.4, 4.0);
    }
}

TEST_F(ReceiptPdfTest, FileNamesKeepOnlySafeCharacters) {
    struct Case {
        const char* number;
        const char* expected;
    };
    // Each character outside letters, digits, dot, hyphen and underscore becomes one underscore:
    // "../../etc/x" gives .._.._etc_x, a single path segment. An empty number is replaced by the
    // milliseconds passed as the last argument, so the name is never just the prefix.
    for (const Case& c : {Case{"1532", "recu_depot_1532.pdf"}, Case{"../../etc/x", "recu_depot_.._.._etc_x.pdf"},
                          Case{"A-12_b.c", "recu_depot_A-12_b.c.pdf"}, Case{"12 34\\5:6", "recu_depot_12_34_5_6.pdf"},
                          Case{"", "recu_depot_1735689600123.pdf"}}) {
        EXPECT_EQ(receiptFileName(QStringLiteral("recu_depot_"), QString::fromUtf8(c.number), 1735689600123),
                  QString::fromUtf8(c.expected));
    }
}

TEST_F(ReceiptPdfTest, PrintWritesAPrivateFileAndOpensIt) {
    QList<QUrl> opened;
    ReceiptService s = service([&](const QUrl& url) {
        opened << url;
        return true;
    });
    const QString first = s.print(QStringLiteral("recu_depot_1532.pdf"), QByteArray("%PDF-1 first"));
    // The same name with other bytes: the path must stay the same and the file must hold the
    // second content.
    const QString second = s.print(QStringLiteral("recu_depot_1532.pdf"), QByteArray("%PDF-1 second"));
    EXPECT_EQ(first, second);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1], QUrl::fromLocalFile(first));
    EXPECT_FALSE(first.startsWith(platform.tempDir()));
    QFile f(first);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("%PDF-1 second"));
#ifndef _WIN32
    // The mask 0x0777 drops Qt's separate owner bits and keeps user, group and others, so equality
    // means read and write for the user alone. The folder needs the execute bit too, or it could
    // not be entered.
    EXPECT_EQ(QFileInfo(first).permissions() & 0x0777, QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(QFileInfo(QFileInfo(first).absolutePath()).permissions() & 0x0777,
              QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
#endif
}

TEST_F(ReceiptPdfTest, PrintWithoutViewerFails) {
    ReceiptService s = service([](const QUrl&) { return false; });
    // Caught by hand instead of with EXPECT_THROW because the message shown to the user is checked
    // as well.
    try {
        s.print(QStringLiteral("recu_retrait_9.pdf"), QByteArray("%PDF"));
        FAIL() << "no failure";
    } catch (const AppException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Aucune application PDF n’a pu ouvrir le reçu."));
    }
}

TEST_F(ReceiptPdfTest, SaveWritesWhereChosenAndCancelWritesNothing) {
    const QString target = QDir(tmp.path()).filePath(QStringLiteral("chosen.pdf"));
    QString askedTitle, askedName;
    // The dialog lambda captures this by reference and reads it at each call, so assigning nullopt
    // further down turns the same dialog into a cancelled one.
    std::optional<QString> answer = target;
    ReceiptService s = service({}, [&](QWidget*, const QString& title, const QString& name) {
        askedTitle = title;
        askedName = name;
        return answer;
    });
    EXPECT_EQ(s.save(nullptr, QStringLiteral("Télécharger le reçu de dépôt"), QStringLiteral("recu_depot_7.pdf"),
                     QByteArray("%PDF saved")),
              target);
    EXPECT_EQ(askedTitle, QStringLiteral("Télécharger le reçu de dépôt"));
    EXPECT_EQ(askedName, QStringLiteral("recu_depot_7.pdf"));
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("%PDF saved"));
#ifndef _WIN32
    EXPECT_EQ(f.permissions() & 0x0777, QFile::ReadUser | QFile::WriteUser);
#endif

    // A name carrying the server's text proposes no folder and no other type.
    s.save(nullptr, QStringLiteral("t"), QStringLiteral("recu_../../home/x.desktop"), QByteArray("%PDF"));
    // Only the last segment, x.desktop, is used, and its extension gives way to pdf.
    EXPECT_EQ(askedName, QStringLiteral("x.pdf"));

    answer = std::nullopt;
    // Taken after the earlier saves and with hidden entries included, so even a temporary file
    // left by the cancelled save would show as a difference.
    const auto before = QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    EXPECT_EQ(s.save(nullptr, QStringLiteral("t"), QStringLiteral("recu_depot_8.pdf"), QByteArray("x")), std::nullopt);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
}

TEST_F(ReceiptPdfTest, MissingLogoIsReported) {
    QFile::remove(assets + QStringLiteral("/images/logo.png"));
    // A missing logo is an empty result rather than an exception, so the caller decides what to do
    // about it.
    EXPECT_EQ(service().logo(), std::nullopt);
}

}  // namespace
}  // namespace veltra
