/*
 * Builds A4 PDF reports in memory, writes them to the export folder and asks the system to open
 * them. Each export function copies its inputs, builds the bytes in the background, then saves,
 * opens and reports the result through the calling widget if it still exists. The build functions
 * turn their data into a Document, and render lays out, paginates and paints it. Layout is
 * finished before painting starts, since each footer shows the total number of pages. Lengths are
 * given in points and converted to device units by u().
 */
#include "services/pdf_export_service.h"

#include "utils/file_names.h"
#include "utils/private_files.h"

#include "providers/desktop_providers.h"
#include "ui/controls/message_bar.h"
#include "utils/background.h"
#include "utils/formatters.h"
#include "utils/platform_services.h"
#include "utils/url_launcher.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>
#include <stdexcept>
#include <vector>

namespace veltra::PdfExportService {

namespace {

constexpr int kResolution = 720;  // device units per inch: 10 per point
constexpr qreal kUnitsPerPt = kResolution / 72.0;
constexpr qreal kMargin = 32;  // pt, all four sides

// 32 pt becomes 320 device units. Text heights and widths measured on the writer are already in
// device units and must not pass through here.
qreal u(qreal pt) { return pt * kUnitsPerPt; }

// The embedded face: DejaVu Sans (it has the narrow no-break space of the amounts), from the
// bundle's fonts, else the system's copy; the condensed cut when only that one is shipped.
// Empty when none loads (the writer's default then).
QString exportFontFamily() {
    return embeddedFontFamily(assetsDir(), {QStringLiteral("DejaVuSans"), QStringLiteral("DejaVuSansCondensed")});
}

QFont font(qreal size, bool bold) {
    const QString family = exportFontFamily();
    QFont f = family.isEmpty() ? QFont() : QFont(family);
    f.setPointSizeF(size);
    f.setBold(bold);
    // Unhinted glyph widths scale evenly with the size, so measured and painted text agree.
    f.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures: the text must read back letter by letter.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

// A text laid out in a column of fixed width; sizes in device units.
struct TextBlock {
    // Shared because QTextLayout cannot be copied, while the paint lambdas that hold a block must
    // be copyable to fit in std::function.
    std::shared_ptr<QTextLayout> layout;
    qreal height = 0;
    void draw(QPainter& p, qreal x, qreal y) const { layout->draw(&p, QPointF(x, y)); }
};

// Breaks the text into lines of the given width and stacks them from zero; the final y is the
// height. Three lines of 100 units sit at 0, 100 and 200 and give 300. The device must already
// have its final resolution, since it decides the size of the font in units.
TextBlock layoutText(const QString& text, const QFont& f, QPaintDevice* device, qreal width,
                     Qt::Alignment align = Qt::AlignLeft) {
    auto layout = std::make_shared<QTextLayout>(text, f, device);
    QTextOption option(align);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    // Keeps the shaped text after the layout ends, as page headers and the table head are drawn
    // once per page.
    layout->setCacheEnabled(true);
    qreal y = 0;
    layout->beginLayout();
    for (;;) {
        QTextLine line = layout->createLine();
        if (!line.isValid()) break;
        // A column narrower than its padding would give zero or a negative width; one unit is the
        // floor.
        line.setLineWidth(std::max<qreal>(width, 1));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
    return {layout, y};
}

// The width the text needs without wrapping: that of its longest line, so "ab\nabcd" measures as
// "abcd".
qreal naturalWidth(const QString& text, const QFont& f, QPaintDevice* device) {
    QFontMetricsF metrics(f, device);
    qreal w = 0;
    for (const QString& line : text.split(u'\n')) w = std::max(w, metrics.horizontalAdvance(line));
    return w;
}

// One element of a column: its height and how it paints itself at a top edge.
struct Block {
    qreal height = 0;
    // Runs long after the block is built and possibly on several pages, so it must own copies of
    // what it paints.
    std::function<void(QPainter&, qreal top)> paint;
};

// Takes the pointer from member(): no value or JSON null gives an empty text, a string is used as
// it is, and other kinds print as JSON, so 12 gives "12" and true gives "true".
QString text(const Json* v) {
    if (!v || v->is_null()) return {};
    if (v->is_string()) return toQString(*v);
    return QString::fromStdString(v->dump());
}

// Returns a pointer into the object, valid only while that object lives unchanged, or null when
// the key is missing or the value is not an object.
const Json* member(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Returns a copy and turns a missing key into JSON null, so money() and date() treat missing and
// null alike.
Json valueOf(const Json& object, const char* key) {
    const Json* v = member(object, key);
    return v ? *v : Json();
}

enum class Align { left, right, centre };

struct Table {
    // The number of headers fixes the number of columns. A shorter row is filled with empty cells,
    // and cells beyond the last header are not drawn.
    QStringList headers;
    QList<QStringList> rows;
    QList<Align> align;        // per column, data cells
    QList<Align> headerAlign;  // per column, header cells
};

struct Document {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QString title;
    // Height of the logo in points before any narrowing, as with the other lengths in this struct.
    qreal logoBox = 36;
    // Header rows under the title row: each a left and a right text with their boldness.
    struct InfoRow {
        QString left;
        bool leftBold = false;
        QString right;
        bool rightBold = false;
        qreal spaceBefore = 0;
    };
    qreal spaceBeforeInfo = 6;
    QList<InfoRow> infoRows;
    QStringList infoLines;  // table reports: 9 pt lines
    Table table;
    // None leaves the block out; an empty name still prints it, with a notice in place of the
    // name.
    std::optional<QString> signatureName;  // present: the signature block after the table
};

Qt::Alignment qtAlign(Align a) {
    switch (a) {
    case Align::left: return Qt::AlignLeft;
    case Align::right: return Qt::AlignRight;
    case Align::centre: return Qt::AlignHCenter;
    }
    return Qt::AlignLeft;
}

// Measures the header and footer, derives the body area, sizes the columns, places rows on pages
// and only then paints. The logo may be null. Failures to open, extend or finish the document are
// thrown, so no partial bytes are returned.
QByteArray render(const Document& doc, const QImage& logo, const QDateTime& now) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot open the PDF buffer");

    QPdfWriter writer(&buffer);
    // Set before any text is measured: the writer is the device of every layout here, and at 720
    // units per inch a 10 pt font is 100 units high.
    writer.setResolution(kResolution);
    writer.setCreator(QStringLiteral("Veltra Finance"));
    writer.setTitle(doc.title);
    // Zero page margins put the origin at the corner of the sheet; the 32 pt margin is added by
    // hand in the positions below.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), doc.orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Point));

    const QSizeF pagePt = QPageSize(QPageSize::A4).sizePoints();
    const bool landscape = doc.orientation == QPageLayout::Landscape;
    // A4 is 595 x 842 pt, so a portrait page is 5950 units wide and leaves 5310 between the
    // margins; landscape swaps the sides and leaves 7780.
    const qreal pageW = u(landscape ? pagePt.height() : pagePt.width());
    const qreal pageH = u(landscape ? pagePt.width() : pagePt.height());
    const qreal left = u(kMargin);
    const qreal width = pageW - 2 * u(kMargin);

    // Header, drawn on every page.
    std::vector<Block> header;
    {
        const TextBlock brand = layoutText(QStringLiteral("VELTRA FINANCE"), font(14, true), &writer, width / 2);
        const QFont titleFont = font(12, true);
        // The extra point keeps rounding from wrapping a title that just fits. A title wider than
        // half the line is held to that half and wraps.
        const qreal titleW = std::min(naturalWidth(doc.title, titleFont, &writer) + u(1), width / 2);
        const TextBlock title = layoutText(doc.title, titleFont, &writer, titleW, Qt::AlignRight);
        qreal logoW = 0, logoH = 0;
        if (!logo.isNull() && logo.height() > 0) {
            logoH = u(doc.logoBox);
            logoW = logoH * logo.width() / logo.height();
            // A wide logo is shrunk on both sides to keep its proportions. In portrait, a 400 x
            // 100 image starts at 1440 x 360 units, exceeds the quarter line of 1327.5 and becomes
            // 1327.5 x 331.875.
            if (logoW > width / 4) {
                logoH = logoH * (width / 4) / logoW;
                logoW = width / 4;
            }
        }
        // The row keeps the full logo box even when the logo was shrunk, and each part is centred
        // in it.
        const qreal rowH = std::max({logo.isNull() ? 0 : u(doc.logoBox), brand.height, title.height});
        // Captures by value: the sizes and texts of this scope are gone when the pages are
        // painted.
        header.push_back({rowH, [=](QPainter& p, qreal top) {
                              qreal x = left;
                              if (logoW > 0) {
                                  p.drawImage(QRectF(x, top + (rowH - logoH) / 2, logoW, logoH), logo);
                                  x += logoW + u(10);
                              }
                              brand.draw(p, x, top + (rowH - brand.height) / 2);
                              title.draw(p, left + width - titleW, top + (rowH - title.height) / 2);
                          }});
        // Spacers are blocks that paint nothing, so the sum of block heights stays the exact
        // height of the header.
        if (!doc.infoRows.isEmpty()) header.push_back({u(doc.spaceBeforeInfo), [](QPainter&, qreal) {}});
        for (const Document::InfoRow& r : doc.infoRows) {
            if (r.spaceBefore > 0) header.push_back({u(r.spaceBefore), [](QPainter&, qreal) {}});
            const QFont rf = font(10, r.rightBold);
            // The right text is sized first and the left one wraps in what remains. In portrait, a
            // right text of 1500 units takes 1510, and after a 10 pt gap 3700 are left.
            const qreal rightW = std::min(naturalWidth(r.right, rf, &writer) + u(1), width / 2);
            const TextBlock l = layoutText(r.left, font(10, r.leftBold), &writer, width - rightW - u(10));
            const TextBlock rt = layoutText(r.right, rf, &writer, rightW, Qt::AlignRight);
            header.push_back({std::max(l.height, rt.height), [=](QPainter& p, qreal top) {
                                  l.draw(p, left, top);
                                  rt.draw(p, left + width - rightW, top);
                              }});
        }
        if (!doc.infoLines.isEmpty()) header.push_back({u(8), [](QPainter&, qreal) {}});
        for (const QString& line : doc.infoLines) {
            const TextBlock t = layoutText(line, font(9, false), &writer, width);
            header.push_back({t.height + u(3), [=](QPainter& p, qreal top) { t.draw(p, left, top); }});
        }
        // The divider.
        header.push_back({u(12), [=](QPainter& p, qreal top) {
                              p.setPen(QPen(QColor(0x75, 0x75, 0x75), u(0.8)));
                              p.drawLine(QPointF(left, top + u(6)), QPointF(left + width, top + u(6)));
                              // Back to black, because text is painted with the current pen and
                              // would otherwise come out in the divider's grey.
                              p.setPen(Qt::black);
                          }});
    }
    qreal headerH = 0;
    for (const Block& b : header) headerH += b.height;

    const QFont footerFont = font(7, false);
    // Measured on a sample, as the number of pages is not known yet.
    const qreal footerH = layoutText(QStringLiteral("Page 1/1"), footerFont, &writer, width).height;
    // Rows live between these two edges. In portrait, with a header of 1000 units and a footer of
    // 80, the body runs from 1360 to 7940.
    const qreal bodyTop = u(kMargin) + headerH + u(4);
    const qreal bodyBottom = pageH - u(kMargin) - footerH - u(8);

    // Table geometry: each column's share follows the width of its content.
    const Table& t = doc.table;
    const int columns = t.headers.size();
    const QFont headFont = font(8, true);
    const QFont cellFont = font(7, false);
    const qreal pad = u(5);
    std::vector<qreal> colW(columns, 0);
    {
        std::vector<qreal> natural(columns, 0);
        for (int c = 0; c < columns; ++c) {
            natural[c] = naturalWidth(t.headers[c], headFont, &writer);
            for (const QStringList& row : t.rows)
                if (c < row.size()) natural[c] = std::max(natural[c], naturalWidth(row[c], cellFont, &writer));
            // The cap applies before the sharing, so one very long text cannot starve the other
            // columns; its cell wraps instead.
            natural[c] = std::min(natural[c] + 2 * pad, width / 2);
        }
        qreal sum = 0;
        for (qreal n : natural) sum += n;
        // Scales the wishes to fill the line exactly, up or down. Wishes of 1000, 2000 and 1000
        // units in 5310 become 1327.5, 2655 and 1327.5.
        for (int c = 0; c < columns; ++c) colW[c] = sum > 0 ? width * natural[c] / sum : width / columns;
    }
    // Lays out one row and returns it as a block as high as its tallest cell plus padding. The
    // references are used only during this call; the returned painter holds its own copies.
    auto tableRow = [&](const QStringList& cells, bool isHeader) {
        std::vector<TextBlock> blocks;
        qreal h = 0;
        for (int c = 0; c < columns; ++c) {
            const QString cell = c < cells.size() ? cells[c] : QString();
            // A column without an alignment of its own is centred in the header and left-aligned
            // in the data.
            const Align a = isHeader ? t.headerAlign.value(c, Align::centre) : t.align.value(c, Align::left);
            blocks.push_back(layoutText(cell, isHeader ? headFont : cellFont, &writer, colW[c] - 2 * pad, qtAlign(a)));
            h = std::max(h, blocks.back().height);
        }
        h += 2 * pad;
        const std::vector<qreal> widths = colW;
        return Block{h, [=](QPainter& p, qreal top) {
                         qreal x = left;
                         for (int c = 0; c < columns; ++c) {
                             const QRectF cellRect(x, top, widths[c], h);
                             // The fill comes first, or it would cover the border and the text.
                             if (isHeader) p.fillRect(cellRect, QColor(0xEE, 0xEE, 0xEE));
                             p.setPen(QPen(Qt::black, u(1)));
                             p.setBrush(Qt::NoBrush);
                             p.drawRect(cellRect);
                             blocks[c].draw(p, x + pad, top + (h - blocks[c].height) / 2);
                             x += widths[c];
                         }
                     }};
    };

    // Pagination.
    struct Placed {
        // Top edge on its page in device units, fixed here so that painting makes no more layout
        // decisions.
        qreal top;
        Block block;
    };
    // Starts with one page, so a table without rows still gives a document with its header and
    // column titles.
    std::vector<std::vector<Placed>> pages(1);
    qreal y = bodyTop;
    const Block head = tableRow(t.headers, true);
    pages.back().push_back({y, head});
    y += head.height;
    bool rowOnPage = false;
    for (const QStringList& cells : t.rows) {
        Block row = tableRow(cells, false);
        // The flag holds back a break before the very first row, which would leave a page with
        // nothing but column titles. With the bottom at 7940, a row of 180 units at 7900 would end
        // at 8080 and moves on; one that ends exactly at 7940 stays.
        if (rowOnPage && y + row.height > bodyBottom) {
            pages.emplace_back();
            y = bodyTop;
            // The column titles are repeated on each page that continues the table, and their
            // height is taken from the room for rows.
            pages.back().push_back({y, head});
            y += head.height;
        }
        pages.back().push_back({y, row});
        y += row.height;
        rowOnPage = true;
    }
    if (doc.signatureName) {
        const qreal blockW = std::min(u(220), width);
        const qreal blockX = left + width - blockW;
        const QString name = doc.signatureName->isEmpty() ? QStringLiteral("Nom non renseigné") : *doc.signatureName;
        const TextBlock role = layoutText(QStringLiteral("Caissière"), font(10, true), &writer, blockW, Qt::AlignHCenter);
        const TextBlock who = layoutText(name, font(10, false), &writer, blockW, Qt::AlignHCenter);
        const TextBlock sign = layoutText(QStringLiteral("Signature"), font(8, false), &writer, blockW, Qt::AlignHCenter);
        // Must add up the same steps as the painter below, because the page break relies on this
        // height.
        const qreal h = role.height + u(4) + who.height + u(32) + u(1) + u(4) + sign.height;
        Block signature{h, [=](QPainter& p, qreal top) {
                            qreal yy = top;
                            role.draw(p, blockX, yy);
                            yy += role.height + u(4);
                            who.draw(p, blockX, yy);
                            yy += who.height + u(32);
                            p.fillRect(QRectF(blockX, yy, blockW, u(1)), Qt::black);
                            yy += u(1) + u(4);
                            sign.draw(p, blockX, yy);
                        }};
        // The block is never split. With the bottom at 7940 and a block of 700 units, a table
        // ending at 6800 fits it at 7160, the last edge being 7860; a table ending at 7500 sends
        // it to a new page, without the gap or the column titles.
        if (y + u(36) + h > bodyBottom) {
            pages.emplace_back();
            y = bodyTop;
        } else {
            y += u(36);
        }
        pages.back().push_back({y, signature});
    }

    QPainter painter;
    if (!painter.begin(&writer)) throw std::runtime_error("cannot write the PDF document");
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QString stamp = QStringLiteral("Veltra Finance - ") + now.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    const int count = int(pages.size());
    for (int i = 0; i < count; ++i) {
        // The writer already has its first page when painting begins, so a page is added only from
        // the second on.
        if (i > 0 && !writer.newPage()) throw std::runtime_error("cannot add a PDF page");
        painter.setPen(Qt::black);
        qreal top = u(kMargin);
        // Walks the same blocks whose heights gave the top of the body, so the header ends just
        // above the first placed block.
        for (const Block& b : header) {
            b.paint(painter, top);
            top += b.height;
        }
        for (const Placed& placed : pages[i]) placed.block.paint(painter, placed.top);
        painter.setPen(Qt::black);
        const TextBlock footLeft = layoutText(stamp, footerFont, &writer, width / 2);
        // Possible only because pagination is complete: the second of five pages reads "Page 2/5".
        const TextBlock footRight =
            layoutText(QStringLiteral("Page %1/%2").arg(i + 1).arg(count), footerFont, &writer, width / 2, Qt::AlignRight);
        const qreal footTop = pageH - u(kMargin) - footerH;
        footLeft.draw(painter, left, footTop);
        footRight.draw(painter, left + width / 2, footTop);
    }
    // Ending the painter writes the closing parts of the PDF, so it must happen before the bytes
    // are returned.
    if (!painter.end()) throw std::runtime_error("cannot write the PDF document");
    buffer.close();
    return bytes;
}

// The history's and the statement's table of movement rows.
Table movementTable(const QList<Json>& rows) {
    Table t;
    t.headers = {QStringLiteral("Date"), QStringLiteral("Operation"), QStringLiteral("Debit"), QStringLiteral("Credit"),
                 QStringLiteral("Solde")};
    t.align = {Align::left, Align::left, Align::right, Align::right, Align::right};
    // Titles follow the side of their data, so the amount columns are right-aligned throughout.
    t.headerAlign = t.align;
    for (const Json& row : rows) {
        QString operation = text(member(row, "LibelleTypeOperation"));
        // The code stands in when the label is missing, null or empty.
        if (operation.isEmpty()) operation = text(member(row, "CodeTypeOperation"));
        t.rows.append({date(valueOf(row, "DateSaisie")), operation, money(valueOf(row, "Debit")), money(valueOf(row, "Credit")),
                       money(valueOf(row, "Solde"))});
    }
    return t;
}

// Asks the system to open the file; any failure gives false.
bool openPdf(Container& container, const QString& path) {
    try {
        // Only the request to open is covered; a false result leaves the written file in place.
        return container.read(urlLauncherProvider).openFile(path);
    } catch (...) {
        return false;
    }
}

void reportWritten(Container& container, const QPointer<QWidget>& context, const QString& path, bool opened) {
    // The widget may have been closed during the background build. The file is written by then, so
    // only the message is dropped.
    if (!context) return;
    const QString message = opened ? QStringLiteral("Reçu PDF créé et ouvert : ") + path
                                   : QStringLiteral("Reçu PDF créé : ") + path + QStringLiteral(". Ouvrez-le depuis ce dossier.");
    // The action may run after this function returns, so it holds the container's address; the
    // container must outlive the message.
    Container* graph = &container;
    showMessageWithAction(
        context, message, MessageStyle(opened ? MessageColors::success : MessageColors::warning, 8000),
        QStringLiteral("Réessayer"), [graph, path] { openPdf(*graph, path); }, true);
}

// A failed write throws before anything is opened or reported. A failed opening only changes the
// message, and the path is returned either way.
QString saveAndOpen(Container& container, const QPointer<QWidget>& context, const QString& fileName, const QByteArray& bytes) {
    const QString path = writeExport(container.read(platformServicesProvider), fileName, bytes);
    const bool opened = openPdf(container, path);
    reportWritten(container, context, path, opened);
    return path;
}

}  // namespace

QString money(const Json& value) {
    // Null goes to the formatter as "no amount", kept apart from a real zero.
    if (value.is_null()) return formatMoney(std::optional<double>());
    return formatMoney(parseJsonDouble(value));
}

QString date(const Json& value) {
    if (value.is_null()) return {};
    // A value that is not a string is formatted from its JSON text rather than refused.
    const QString t = value.is_string() ? toQString(value) : QString::fromStdString(value.dump());
    return formatDateTime(t);
}

QString safeFilename(const QString& name) { return fileNameChars(name); }

QString exportDir(const PlatformServices& platform) {
    return ensurePrivateFolder(platform.documentsDir(), {QLatin1String(PlatformServices::exportsParentFolder),
                                                         QLatin1String(PlatformServices::exportsFolder)});
}

QString writeExport(const PlatformServices& platform, const QString& fileName, const QByteArray& bytes) {
    // Only the file name goes through the character filter; the folder path must keep its
    // separators.
    const QString path = exportDir(platform) + u'/' + safeFilename(fileName);
    writePrivateFile(path, bytes, "PDF file");
    return path;
}

// Sets no signature name, so this document ends with its table.
QByteArray buildHistoriquePdf(const QString& codeCompte, const QList<Json>& rows, const QString& produit, const Json& solde,
                              const QString& titulaire, const QImage& logo, const QDateTime& now) {
    Document doc;
    doc.title = QStringLiteral("HISTORIQUE DES MOUVEMENTS");
    doc.infoRows = {{QStringLiteral("Titulaire: ") + titulaire, true, QStringLiteral("Compte: ") + codeCompte, false},
                    {QStringLiteral("Produit: ") + produit, false, QStringLiteral("Solde actuel: ") + money(solde), true}};
    doc.table = movementTable(rows);
    return render(doc, logo, now);
}

QByteArray buildTableReportPdf(const QStringList& headers, const QList<QStringList>& rows, const QString& cashierName,
                               const QStringList& infoLines, const QString& title, const QImage& logo, const QDateTime& now) {
    Document doc;
    // Five columns stay in portrait; from six on the page turns, which widens the line from 5310
    // to 7780 units.
    doc.orientation = headers.size() >= 6 ? QPageLayout::Landscape : QPageLayout::Portrait;
    doc.title = title.toUpper();
    doc.logoBox = 34;
    doc.infoLines = infoLines;
    doc.table.headers = headers;
    doc.table.rows = rows;
    // Gives both alignment lists one entry per header: data to the left, titles centred.
    for (int i = 0; i < headers.size(); ++i) {
        doc.table.align.append(Align::left);
        doc.table.headerAlign.append(Align::centre);
    }
    // Set even when the name is empty, so the report carries a signature block in every case.
    doc.signatureName = cashierName;
    return render(doc, logo, now);
}

// Account "C12" from "2024-01-01" gives "releve_C12_2024-01-01.pdf"; missing parts are left empty,
// giving "releve__.pdf".
QString releveFileName(const Json& releve) {
    const Json compte = valueOf(releve, "compte");
    const Json periode = valueOf(releve, "periode");
    return QStringLiteral("releve_") + text(member(compte, "CodeCompte")) + u'_' + text(member(periode, "date_from")) +
           QStringLiteral(".pdf");
}

// Accepts missing or null parts and prints them as empty, but throws on a part of the wrong kind
// before any layout starts.
QByteArray buildReleveComptePdf(const Json& releve, const QString& cashierName, const QImage& logo, const QDateTime& now) {
    const Json compte = valueOf(releve, "compte");
    const Json periode = valueOf(releve, "periode");
    const Json mouvements = valueOf(releve, "mouvements");
    if (!compte.is_null() && !compte.is_object()) throw std::invalid_argument("releve: compte is not an object");
    if (!periode.is_null() && !periode.is_object()) throw std::invalid_argument("releve: periode is not an object");
    if (!mouvements.is_null() && !mouvements.is_array()) throw std::invalid_argument("releve: mouvements is not a list");
    QList<Json> rows;
    // Without movements the list stays empty and the statement shows only the column titles.
    if (mouvements.is_array())
        for (const Json& m : mouvements) rows.append(m);

    Document doc;
    doc.title = QStringLiteral("RELEVE DE COMPTE");
    doc.infoRows = {
        {QStringLiteral("Titulaire: ") + text(member(compte, "Titulaire")), true,
         QStringLiteral("Compte: ") + text(member(compte, "CodeCompte")), false},
        {QStringLiteral("Produit: ") + text(member(compte, "Produit")), false,
         QStringLiteral("Periode: ") + text(member(periode, "date_from")) + QStringLiteral(" au ") +
             text(member(periode, "date_to")),
         false},
        {QStringLiteral("Solde initial: ") + money(valueOf(releve, "solde_initial")), false,
         QStringLiteral("Solde final: ") + money(valueOf(releve, "solde_final")), true, 4},
    };
    doc.table = movementTable(rows);
    doc.signatureName = cashierName;
    return render(doc, logo, now);
}

// A missing or unreadable file gives a null image, which render() takes as "no logo".
QImage loadLogo(const QString& assets) { return QImage(QDir(assets).filePath(QStringLiteral("images/logo.png"))); }

namespace {

// Builds a document off the UI thread: pages of thousands of lines take longer than a frame. The
// font and the logo are loaded here first, on the UI thread.
QCoro::Task<QByteArray> buildInBackground(const std::function<QByteArray(const QImage& logo)>& build) {
    // Called for its loading effect; the family name itself is asked for again by each font built
    // later.
    exportFontFamily();
    const QImage logo = loadLogo();
    // Handed over as a named value: g++ 12 destroys a temporary passed to a coroutine twice.
    const std::function<QByteArray()> work = [build, logo] { return build(logo); };
    // Returned and not awaited: this function is no coroutine, so both loads above have run in the
    // caller's thread before the task exists, and the build function received by reference has
    // been copied.
    return runInBackground<QByteArray>(work);
}

}  // namespace

// Takes its data by value, because the coroutine goes on after the caller's statement has ended.
// The container is a reference and must live until the task is done.
QCoro::Task<QString> exportHistoriqueMouvements(Container& container, QString codeCompte, QWidget* context, QList<Json> rows,
                                                QString produit, Json solde, QString titulaire) {
    // Wrapped before the first wait, so a widget destroyed during the build reads as null
    // afterwards.
    QPointer<QWidget> area(context);
    // Read once before the build, so the time in the footer is that of the request and the
    // background work does not touch the container.
    const QDateTime now = container.read(platformServicesProvider).now();
    // One copy of the inputs, shared by the copies of the lambda.
    const auto job =
        std::make_shared<std::tuple<QString, QList<Json>, QString, Json, QString>>(codeCompte, rows, produit, solde, titulaire);
    const std::function<QByteArray(const QImage&)> build = [job, now](const QImage& logo) {
        const auto& [code, lines, product, balance, holder] = *job;
        return buildHistoriquePdf(code, lines, product, balance, holder, logo, now);
    };
    const QByteArray bytes = co_await buildInBackground(build);
    // Saving, opening and reporting come after the wait, as they need the container and the widget
    // that the build stays away from.
    co_return saveAndOpen(container, area, QStringLiteral("historique_") + codeCompte + QStringLiteral(".pdf"), bytes);
}

QCoro::Task<QString> exportTableReport(Container& container, QWidget* context, QString fileName, QStringList headers,
                                       QList<QStringList> rows, QString cashierName, QStringList infoLines, QString title) {
    QPointer<QWidget> area(context);
    const QDateTime now = container.read(platformServicesProvider).now();
    // The tuple's order must match the names unpacked below: several members share a type, so a
    // swap would compile and put texts in the wrong place.
    const auto job = std::make_shared<std::tuple<QStringList, QList<QStringList>, QString, QStringList, QString>>(
        headers, rows, cashierName, infoLines, title);
    const std::function<QByteArray(const QImage&)> build = [job, now](const QImage& logo) {
        const auto& [heads, lines, cashier, info, heading] = *job;
        return buildTableReportPdf(heads, lines, cashier, info, heading, logo, now);
    };
    const QByteArray bytes = co_await buildInBackground(build);
    // The caller's file name is passed on as given; writeExport() filters its characters.
    co_return saveAndOpen(container, area, fileName, bytes);
}

QCoro::Task<QString> exportReleveCompte(Container& container, Json releve, QWidget* context, QString cashierName) {
    QPointer<QWidget> area(context);
    const QDateTime now = container.read(platformServicesProvider).now();
    // Copied, not moved: the statement is needed again after the build to name the file.
    const auto job = std::make_shared<std::tuple<Json, QString>>(releve, cashierName);
    const std::function<QByteArray(const QImage&)> build = [job, now](const QImage& logo) {
        return buildReleveComptePdf(std::get<0>(*job), std::get<1>(*job), logo, now);
    };
    // A statement refused by the build yields no bytes to save, as the checks run before anything
    // is written.
    const QByteArray bytes = co_await buildInBackground(build);
    co_return saveAndOpen(container, area, releveFileName(releve), bytes);
}

}  // namespace veltra::PdfExportService
