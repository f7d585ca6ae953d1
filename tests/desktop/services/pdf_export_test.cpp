// The A4 exports: file names, amounts and dates, page formats and pagination read back with
// pdfinfo and pdftotext, the private export folder, and the message after writing.
#include "providers/desktop_providers.h"
#include "services/pdf_export_service.h"
#include "support/task_runner.h"
#include "ui/controls/message_bar.h"
#include "utils/url_launcher.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace veltra::test {
namespace {

namespace pdf = PdfExportService;

// Groups the thousands in formatted amounts, so 1234567 is expected as 1, 234 and 567 joined by
// this character.
const QString nnbsp = QString(QChar(0x202F));
// pdftotext reads the amounts' narrow no-break space back as a plain space.
const QString gap = QStringLiteral(" ");
// Passed to the builders and set as the platform's clock, so the printed footer is known in
// advance: 05/03/2024 14:07.
const QDateTime stamp(QDate(2024, 3, 5), QTime(14, 7));

// Runs a poppler tool on the bytes; its standard output.
QString poppler(const QString& tool, const QByteArray& bytes, QStringList args = {}) {
    // The tools read a path, not a stream, so the bytes go through a file in a folder that is
    // deleted on return. The file is closed before the tool starts, as buffered bytes might
    // otherwise not be on disk yet.
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.pdf");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    QProcess p;
    args << path;
    // Without the dash pdftotext writes a text file next to its input and standard output stays
    // empty.
    if (tool == "pdftotext") args << "-";
    p.start(tool, args);
    // A tool that is not installed or runs past 20 s records a failure here but does not stop the
    // test; the caller then works on whatever output there is, possibly none.
    EXPECT_TRUE(p.waitForFinished(20000));
    return QString::fromUtf8(p.readAllStandardOutput());
}
// The layout option keeps text of one printed line together, so a label and its value can be
// searched as one string.
QString pdfText(const QByteArray& bytes) { return poppler("pdftotext", bytes, {"-layout"}); }
QString pageSize(const QByteArray& bytes) {
    // The label "Page size:" is 10 characters long, hence mid(10); the rest starts with the width
    // in points.
    for (const QString& line : poppler("pdfinfo", bytes).split('\n'))
        if (line.startsWith("Page size:")) return line.mid(10).trimmed();
    return {};
}
int pageCount(const QByteArray& bytes) {
    for (const QString& line : poppler("pdfinfo", bytes).split('\n'))
        if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
    // Zero when pdfinfo printed no page line, so a failed run cannot pass for a document of one
    // page.
    return 0;
}

TEST(PdfExportFormat, FileNamesAmountsAndDates) {
    // Each character outside the accepted set becomes one underscore: é and the space give two,
    // the slash one. Dots, hyphens and underscores stay, which is why "../a:b\\c.pdf" keeps its
    // two leading dots.
    EXPECT_EQ(pdf::safeFilename(QStringLiteral("relevé 01/02.pdf")), "relev__01_02.pdf");
    EXPECT_EQ(pdf::safeFilename("controle_journalier_2024-01-31.pdf"), "controle_journalier_2024-01-31.pdf");
    EXPECT_EQ(pdf::safeFilename("../a:b\\c.pdf"), ".._a_b_c.pdf");

    // Amounts may arrive as numbers or as numeric text and are rounded to whole units: 999.6
    // prints as 1 000 and "1500.4" as 1 500. Null, an array or text that is no number prints as 0
    // FCFA instead of failing.
    const struct {
        Json value;
        QString text;
    } amounts[] = {{Json("abc"), "0 FCFA"},
                   {Json(), "0 FCFA"},
                   {Json(0), "0 FCFA"},
                   {Json(1234567), "1" + nnbsp + "234" + nnbsp + "567 FCFA"},
                   {Json(999.6), "1" + nnbsp + "000 FCFA"},
                   {Json("1500.4"), "1" + nnbsp + "500 FCFA"},
                   {Json(Json::array()), "0 FCFA"}};
    for (const auto& c : amounts) EXPECT_EQ(pdf::money(c.value), c.text) << c.value.dump();

    // The date and time may be separated by T or by a space. Text that cannot be parsed is printed
    // unchanged, and null gives an empty string.
    EXPECT_EQ(pdf::date(Json("2024-03-05T14:07:00")), "05/03/2024 14:07");
    EXPECT_EQ(pdf::date(Json("2024-03-05 14:07:00")), "05/03/2024 14:07");
    EXPECT_EQ(pdf::date(Json("pas une date")), "pas une date");
    EXPECT_EQ(pdf::date(Json()), "");
}

TEST(PdfExportDocument, HistoryWithoutRowsHasHeaderAndColumnHeadsOnly) {
    const QByteArray bytes = pdf::buildHistoriquePdf("CO-001", {}, "Compte courant", Json("250000"), "Awa Diallo", {}, stamp);
    EXPECT_EQ(pageCount(bytes), 1);
    // A4 is about 595 by 842 points. Only the start is compared, so the decimals pdfinfo prints do
    // not matter.
    EXPECT_TRUE(pageSize(bytes).startsWith("595")) << pageSize(bytes).toStdString();
    const QString text = pdfText(bytes);
    for (const QString& s :
         {QStringLiteral("VELTRA FINANCE"), QStringLiteral("HISTORIQUE DES MOUVEMENTS"), QStringLiteral("Titulaire: Awa Diallo"),
          QStringLiteral("Compte: CO-001"), QStringLiteral("Produit: Compte courant"),
          QStringLiteral("Solde actuel: 250") + gap + "000 FCFA", QStringLiteral("Operation"), QStringLiteral("Solde"),
          QStringLiteral("Veltra Finance - 05/03/2024 14:07"), QStringLiteral("Page 1/1")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("Signature"));
}

TEST(PdfExportDocument, HistoryRowsTakeLabelElseCode) {
    // The first row has both a label and a code and prints the label; the second has no label and
    // falls back to RET. A null Debit and an absent Credit are both accepted, and Solde comes once
    // as a number and once as text.
    const QList<Json> rows{
        Json{{"DateSaisie", "2024-03-05T09:30:00"},
             {"LibelleTypeOperation", "Dépôt espèces"},
             {"CodeTypeOperation", "DEP"},
             {"Debit", nullptr},
             {"Credit", "5000"},
             {"Solde", 15000}},
        Json{{"DateSaisie", "2024-03-06T10:00:00"}, {"CodeTypeOperation", "RET"}, {"Debit", 2000}, {"Solde", "13000"}}};
    const QString text = pdfText(pdf::buildHistoriquePdf("C1", rows, "", Json(), "", {}, stamp));
    EXPECT_TRUE(text.contains("05/03/2024 09:30"));
    EXPECT_TRUE(text.contains(QStringLiteral("Dépôt espèces")));
    EXPECT_TRUE(text.contains("RET"));
    EXPECT_TRUE(text.contains("13" + gap + "000 FCFA"));
    EXPECT_TRUE(text.contains("Solde actuel: 0 FCFA"));
}

TEST(PdfExportDocument, TableReportOrientationFollowsHeaderCount) {
    // Five headers still fit portrait; the sixth turns the page. The width is then the long side
    // of A4, 841.89 points, which may be printed as 841 or 842.
    const QStringList five{"A", "B", "C", "D", "E"};
    const QByteArray portrait = pdf::buildTableReportPdf(five, {{"1", "2", "3", "4", "5"}}, "Awa", {}, "t", {}, stamp);
    const QByteArray landscape =
        pdf::buildTableReportPdf(five + QStringList{"F"}, {{"1", "2", "3", "4", "5", "6"}}, "Awa", {}, "t", {}, stamp);
    EXPECT_TRUE(pageSize(portrait).startsWith("595")) << pageSize(portrait).toStdString();
    EXPECT_TRUE(pageSize(landscape).startsWith("841") || pageSize(landscape).startsWith("842"))
        << pageSize(landscape).toStdString();
}

TEST(PdfExportDocument, TableReportTitleInfoLinesSignatureAndPages) {
    QList<QStringList> rows;
    // 120 rows are enough to overflow the first page, which the repeated headers and page numbers
    // need to be tested at all.
    for (int i = 1; i <= 120; ++i) rows.append({QString::number(i), QStringLiteral("Ligne %1").arg(i), "x"});
    const QByteArray bytes =
        pdf::buildTableReportPdf({"Produit", "Nombre de comptes", "Total soldes"}, rows, "",
                                 {QStringLiteral("Total comptes : 120"), QStringLiteral("Total soldes : 0 FCFA")},
                                 QStringLiteral("Contrôle global des comptes"), {}, stamp);
    // The exact count depends on row height and fonts, so the checks below are written in terms of
    // pages rather than a fixed number.
    const int pages = pageCount(bytes);
    ASSERT_GE(pages, 2);
    const QString text = pdfText(bytes);
    // The title was passed in mixed case; the report prints it in capitals, accented letters
    // included.
    EXPECT_TRUE(text.contains(QStringLiteral("CONTRÔLE GLOBAL DES COMPTES")));
    EXPECT_TRUE(text.contains("Total comptes : 120"));
    // Header row and header block on every page.
    EXPECT_EQ(text.count("Nombre de comptes"), pages);
    EXPECT_EQ(text.count("Total comptes : 120"), pages);
    // One arg call fills both places, so with 4 pages this looks for "Page 4/4", the footer of the
    // last page.
    EXPECT_TRUE(text.contains(QStringLiteral("Page %1/%1").arg(pages)));
    EXPECT_TRUE(text.contains("Ligne 120"));
    EXPECT_TRUE(text.contains(QStringLiteral("Caissière")));
    // The cashier's name was passed empty, and this placeholder is printed in its place.
    EXPECT_TRUE(text.contains(QStringLiteral("Nom non renseigné")));
    EXPECT_TRUE(text.contains("Signature"));
}

TEST(PdfExportDocument, StatementHeaderFileNameAndShapeErrors) {
    const Json releve{
        {"compte", {{"Titulaire", "Awa Diallo"}, {"CodeCompte", "CO/7"}, {"Produit", "Epargne"}}},
        {"solde_initial", "1000"},
        {"solde_final", 2500},
        {"mouvements", Json::array({Json{{"DateSaisie", "2024-01-02T08:00:00"}, {"Credit", 1500}, {"Solde", 2500}}})}};
    // The name joins the account code, unchanged even with its slash, and the start of the period.
    // Without a period the last part is empty and the underscore before it remains.
    EXPECT_EQ(pdf::releveFileName(releve), "releve_CO/7_.pdf");
    const QString text = pdfText(pdf::buildReleveComptePdf(releve, "Fatou Sow", {}, stamp));
    for (const QString& s :
         {QStringLiteral("RELEVE DE COMPTE"), QStringLiteral("Titulaire: Awa Diallo"), QStringLiteral("Periode: au"),
          QStringLiteral("Solde initial: 1") + gap + "000 FCFA", QStringLiteral("Solde final: 2") + gap + "500 FCFA",
          QStringLiteral("Fatou Sow"), QStringLiteral("02/01/2024 08:00")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();

    Json withPeriod = releve;
    withPeriod["periode"] = {{"date_from", "2024-01-01"}, {"date_to", "2024-01-31"}};
    EXPECT_EQ(pdf::releveFileName(withPeriod), "releve_CO/7_2024-01-01.pdf");
    EXPECT_TRUE(pdfText(pdf::buildReleveComptePdf(withPeriod, "", {}, stamp)).contains("Periode: 2024-01-01 au 2024-01-31"));

    for (const char* key : {"compte", "periode", "mouvements"}) {
        // A fresh copy per key, so each pass has just one part of the wrong type. An absent period
        // is accepted, as shown above, but a period given as text is an error.
        Json bad = releve;
        bad[key] = "texte";
        EXPECT_THROW(pdf::buildReleveComptePdf(bad, "", {}, stamp), std::invalid_argument) << key;
    }
}

class RecordingLauncher : public UrlLauncher {
public:
    // The address is recorded before the answer is given, so refused launches count in opened too.
    bool launch(const QUrl& url) override {
        opened << url;
        return available;
    }
    QList<QUrl> opened;
    bool available = true;
};

struct PdfExportFixture : ::testing::Test {
    QTemporaryDir home;
    // The platform's folders lie under the temporary home, so exports never reach the real
    // documents folder.
    std::shared_ptr<CustomPlatformServices> platform = std::make_shared<CustomPlatformServices>(home.path());
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    Container container;
    QWidget window;

    PdfExportFixture() {
        // The clock and the overrides are set before any export runs, since exports take these
        // services from the container.
        platform->setNow(stamp);
        container.override<PlatformServices>(platformServicesProvider, platform);
        container.override<UrlLauncher>(urlLauncherProvider, launcher);
        window.resize(900, 600);
        window.show();
    }
    // Runs before the members are destroyed, so the window, launcher and platform still exist
    // while the container shuts down.
    ~PdfExportFixture() override { container.dispose(); }

    QString exportTable(const QString& name, const QString& cashier = "Awa") {
        return runTask(pdf::exportTableReport(container, &window, name, {"A", "B"}, {{"1", "2"}}, cashier, {}, "Titre"));
    }
    QString message() {
        QLabel* bar = currentMessage(&window);
        // No message bar reads as an empty string, which lets a test compare with "" to show that
        // nothing was announced.
        return bar ? bar->text() : QString();
    }
};

TEST_F(PdfExportFixture, WritesPrivatelyOpensAndReportsThePath) {
    const QString path = exportTable(QStringLiteral("rapport été.pdf"));
    const QString dir = home.filePath("documents/VeltraFinance/exports");
    EXPECT_EQ(path, dir + "/rapport__t_.pdf");
    ASSERT_TRUE(QFile::exists(path));
    // Qt holds the group bits in 0x0070 and the bits for others in 0x0007, so the mask 0x0077 must
    // leave nothing.
    EXPECT_EQ(QFile::permissions(path) & 0x0077, QFile::Permissions());  // nobody else
    EXPECT_EQ(QFile::permissions(dir) & 0x0077, QFile::Permissions());
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadOwner | QFile::WriteOwner), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_EQ(launcher->opened.size(), 1);
    EXPECT_EQ(launcher->opened[0], QUrl::fromLocalFile(path));
    EXPECT_EQ(message(), QStringLiteral("Reçu PDF créé et ouvert : ") + path);
    EXPECT_EQ(currentMessage(&window)->property("messageColor").toString(), "#388e3c");

    // The same name again replaces the file.
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // Size stands in for content: the second export has another title, other rows and an info
    // line, so an unchanged size would mean the old file was kept.
    const qint64 before = QFileInfo(path).size();
    runTask(pdf::exportTableReport(container, &window, QStringLiteral("rapport été.pdf"), {"A"}, {{"un"}, {"deux"}}, "",
                                   {"ligne"}, "Autre"));
    EXPECT_NE(QFileInfo(path).size(), before);
    // One entry shows that the second export neither added a numbered copy nor left a temporary
    // file behind.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), 1);
}

TEST_F(PdfExportFixture, WithoutViewerTheFileStaysAndRetryOpensItAgain) {
    // The launcher stays unavailable for the whole test, so the retry is refused as well; what
    // counts is that it asks for the same file again.
    launcher->available = false;
    const QString path = exportTable("controle.pdf");
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(message(), QStringLiteral("Reçu PDF créé : ") + path + ". Ouvrez-le depuis ce dossier.");
    EXPECT_EQ(currentMessage(&window)->property("messageColor").toString(), "#f57c00");
    auto* retry = window.findChild<QPushButton*>("messageBarAction");
    ASSERT_TRUE(retry);
    EXPECT_EQ(retry->text(), QStringLiteral("Réessayer"));
    retry->click();
    EXPECT_EQ(launcher->opened.size(), 2);
    EXPECT_EQ(launcher->opened[1], QUrl::fromLocalFile(path));
}

TEST_F(PdfExportFixture, UnwritableFolderFailsWithoutMessage) {
    // The documents folder is a file: nothing can be created under it.
    QFile blocker(home.filePath("documents"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The failure passes through runTask to the caller, and comes before the launcher or the
    // message bar is touched.
    EXPECT_THROW(exportTable("x.pdf"), std::runtime_error);
    EXPECT_EQ(message(), "");
    EXPECT_TRUE(launcher->opened.isEmpty());
}

TEST_F(PdfExportFixture, ExportsNameTheirFiles) {
    const QString dir = home.filePath("documents/VeltraFinance/exports/");
    // The space in the account code becomes an underscore in the file name: "CO 1" gives
    // historique_CO_1.pdf.
    EXPECT_EQ(runTask(pdf::exportHistoriqueMouvements(container, "CO 1", &window, {}, "P", Json(10), "T")),
              dir + "historique_CO_1.pdf");
    // This statement has no movements and no balances, and the export still succeeds: those parts
    // may be absent.
    EXPECT_EQ(runTask(pdf::exportReleveCompte(
                  container, Json{{"compte", {{"CodeCompte", "C9"}}}, {"periode", {{"date_from", "2024-01-01"}}}}, &window, "")),
              dir + "releve_C9_2024-01-01.pdf");
}

}  // namespace
}  // namespace veltra::test
