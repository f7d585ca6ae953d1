#include "services/receipt_pdf.h"

#include "utils/file_names.h"
#include "utils/private_files.h"

#include "utils/assets.h"

#include "providers/desktop_providers.h"
#include "ui/controls/system_dialogs.h"
#include "utils/app_exception.h"
#include "utils/url_launcher.h"
#include "utils/platform_services.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextLayout>

#include <memory>
#include <stdexcept>
#include <vector>

namespace veltra {

namespace {

constexpr int kResolution = 720;  // device units per inch: 10 per point
constexpr qreal kUnitsPerPt = kResolution / 72.0;

qreal u(qreal pt) { return pt * kUnitsPerPt; }

// A text laid out in a column of fixed width; heights in device units.
struct TextBlock {
    std::shared_ptr<QTextLayout> layout;
    qreal height = 0;
};

TextBlock layoutText(const QString& text, const QFont& font, QPaintDevice* device, qreal width, Qt::Alignment align) {
    auto layout = std::make_shared<QTextLayout>(text, font, device);
    QTextOption option(align);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    qreal y = 0;
    layout->beginLayout();
    for (;;) {
        QTextLine line = layout->createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
    return {layout, y};
}

// One element of the column: its height and how it paints itself at a top edge.
struct Block {
    qreal height = 0;
    std::function<void(QPainter&, qreal top)> paint;
};

}  // namespace

QByteArray buildReceiptPdf(const ReceiptDocument& document, const QImage& logo, const QString& assetsDirArg) {
    const QString assetsDir = assetsDirArg.isEmpty() ? veltra::assetsDir() : assetsDirArg;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot open the PDF buffer");

    QPdfWriter writer(&buffer);
    writer.setResolution(kResolution);
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Veltra Finance"));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);

    // DejaVu Sans Condensed: it has the narrow no-break space of the amounts and fits the roll's columns.
    const QString family = embeddedFontFamily(assetsDir, {QStringLiteral("DejaVuSansCondensed")});
    auto font = [&](qreal size, bool bold) {
        QFont f = family.isEmpty() ? QFont() : QFont(family);
        f.setPointSizeF(size);
        f.setBold(bold);
        f.setStretch(QFont::SemiCondensed);
        f.setHintingPreference(QFont::PreferNoHinting);
        // No ligatures: the text must read back letter by letter.
        f.setStyleStrategy(QFont::PreferNoShaping);
        return f;
    };

    const qreal left = u(receipt_roll::margin);
    const qreal width = u(receipt_roll::contentWidth);
    std::vector<Block> blocks;

    auto gap = [&](qreal pt) { blocks.push_back({u(pt), [](QPainter&, qreal) {}}); };
    auto centred = [&](const QString& text, qreal size, bool bold) {
        TextBlock t = layoutText(text, font(size, bold), &writer, width, Qt::AlignHCenter);
        blocks.push_back({t.height, [t, left](QPainter& p, qreal top) { t.layout->draw(&p, QPointF(left, top)); }});
    };
    auto rule = [&] {
        blocks.push_back({u(8), [left, width](QPainter& p, qreal top) {
                              p.setPen(QPen(QColor(0x9E, 0x9E, 0x9E), u(0.5)));
                              p.drawLine(QPointF(left, top + u(4)), QPointF(left + width, top + u(4)));
                          }});
    };
    auto row = [&](const ReceiptRow& r) {
        const qreal labelWidth = u(document.style.labelWidth);
        TextBlock label = layoutText(r.label, font(10, false), &writer, labelWidth, Qt::AlignLeft);
        TextBlock value = layoutText(r.value, font(10, true), &writer, width - labelWidth, Qt::AlignRight);
        const qreal h = std::max(label.height, value.height) + u(4);
        blocks.push_back({h, [label, value, left, labelWidth](QPainter& p, qreal top) {
                              p.setPen(Qt::black);
                              label.layout->draw(&p, QPointF(left, top + u(2)));
                              value.layout->draw(&p, QPointF(left + labelWidth, top + u(2)));
                          }});
    };
    auto signatureBox = [&] {
        blocks.push_back(
            {u(36), [left, width](QPainter& p, qreal top) { p.fillRect(QRectF(left, top + u(35), width, u(1)), Qt::black); }});
    };

    if (!logo.isNull() && logo.height() > 0) {
        qreal h = u(40);
        qreal w = h * logo.width() / logo.height();
        if (w > width) {
            h = h * width / w;
            w = width;
        }
        blocks.push_back({h, [logo, left, width, w, h](QPainter& p, qreal top) {
                              p.drawImage(QRectF(left + (width - w) / 2, top, w, h), logo);
                          }});
    }
    gap(4);
    centred(QStringLiteral("VELTRA FINANCE"), 14, true);
    centred(document.title, document.style.titleSize, document.style.titleBold);
    rule();
    gap(document.style.gapAfterTitle);
    for (const ReceiptRow& r : document.rows) row(r);
    rule();
    for (const ReceiptRow& r : document.amountRows) row(r);
    rule();
    row(document.operatorRow);
    gap(12);
    signatureBox();
    centred(QStringLiteral("Signature du client"), 9, false);
    gap(8);
    signatureBox();
    centred(QStringLiteral("Signature du caissier"), 9, false);
    gap(12);
    centred(QStringLiteral("Merci de votre confiance"), 10, false);

    qreal content = 0;
    for (const Block& b : blocks) content += b.height;
    const qreal heightPt = content / kUnitsPerPt + 2 * receipt_roll::margin;
    writer.setPageSize(QPageSize(QSizeF(80.0, heightPt * 25.4 / 72.0), QPageSize::Millimeter, QStringLiteral("Roll 80 mm"),
                                 QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);

    QPainter painter;
    if (!painter.begin(&writer)) throw std::runtime_error("cannot write the receipt PDF");
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::black);
    qreal top = u(receipt_roll::margin);
    for (const Block& b : blocks) {
        b.paint(painter, top);
        top += b.height;
    }
    if (!painter.end()) throw std::runtime_error("cannot write the receipt PDF");
    buffer.close();
    return bytes;
}

const ReceiptKindTexts& receiptKindTexts(ReceiptKind kind) {
    static const ReceiptKindTexts depot{QStringLiteral("RECU DE DEPOT"), QStringLiteral("Montant depose"),
                                        QStringLiteral("recu_depot_"), QStringLiteral("Télécharger le reçu de dépôt")};
    static const ReceiptKindTexts retrait{QStringLiteral("RECU DE RETRAIT"), QStringLiteral("Montant retire"),
                                          QStringLiteral("recu_retrait_"), QStringLiteral("Télécharger le reçu de retrait")};
    return kind == ReceiptKind::depot ? depot : retrait;
}

ReceiptDocument operationReceiptDocument(ReceiptKind kind, const OperationReceipt& r) {
    const ReceiptKindTexts& texts = receiptKindTexts(kind);
    ReceiptDocument doc;
    doc.title = texts.title;
    doc.rows = {{QStringLiteral("Date"), r.date},
                {QStringLiteral("N° Operation"), r.operationNumber},
                {QStringLiteral("Compte"), r.account},
                {QStringLiteral("Titulaire"), r.holder}};
    if (r.reason && !r.reason->isEmpty()) doc.rows.append({QStringLiteral("Motif"), *r.reason});
    doc.amountRows = {{texts.amountLabel, r.amount}};
    doc.operatorRow = {QStringLiteral("Operateur"), r.operatorName};
    return doc;
}

QString sanitizeFileNamePart(const QString& text) { return fileNameChars(text); }

QString receiptFileName(const QString& prefix, const QString& operationNumber, qint64 nowMs) {
    const QString id = operationNumber.isEmpty() ? QString::number(nowMs) : sanitizeFileNamePart(operationNumber);
    return prefix + id + QStringLiteral(".pdf");
}

ReceiptService::ReceiptService(const PlatformServices& platform, Opener opener, SaveDialog saveDialog, QString assetsDir)
    : _platform(platform),
      _opener(std::move(opener)),
      _saveDialog(std::move(saveDialog)),
      _assetsDir(assetsDir.isEmpty() ? veltra::assetsDir() : std::move(assetsDir)) {}

std::optional<QImage> ReceiptService::logo() const {
    QImage image(QDir(_assetsDir).filePath(QStringLiteral("images/logo.png")));
    if (image.isNull()) return std::nullopt;
    return image;
}

QString ReceiptService::receiptsDir() const {
    return ensurePrivateFolder(_platform.appSupportDir(), {QLatin1String(PlatformServices::receiptsFolder)});
}

QString ReceiptService::writePrivate(const QString& fileName, const QByteArray& bytes) const {
    const QString path = QDir(receiptsDir()).filePath(sanitizeFileNamePart(fileName));
    writePrivateFile(path, bytes, "receipt file");
    return path;
}

QString ReceiptService::print(const QString& fileName, const QByteArray& bytes) const {
    const QString path = writePrivate(fileName, bytes);
    if (!_opener || !_opener(QUrl::fromLocalFile(path)))
        throw AppException(QStringLiteral("Aucune application PDF n’a pu ouvrir le reçu."));
    return path;
}

std::optional<QString> ReceiptService::save(QWidget* parent, const QString& dialogTitle, const QString& fileName,
                                            const QByteArray& bytes) const {
    if (!_saveDialog) return std::nullopt;
    // The name may carry the server's text (a journal line's code).
    const QString name = cleanFileName(fileName, {QStringLiteral("pdf")}, QStringLiteral("pdf"), QStringLiteral("recu"));
    const std::optional<QString> path = _saveDialog(parent, dialogTitle, name);
    if (!path || path->isEmpty()) return std::nullopt;
    savePrivateFile(*path, bytes);
    return path;
}

std::shared_ptr<ReceiptService> makeGraphReceiptService(Container& container) {
    std::shared_ptr<UrlLauncher> launcher = container.readShared(urlLauncherProvider);
    return std::make_shared<ReceiptService>(
        container.read(platformServicesProvider), [launcher](const QUrl& url) { return launcher->launch(url); },
        [dialogs = container.readShared(systemDialogsProvider)](QWidget* parent, const QString& title, const QString& name) {
            return dialogs->saveFilePath(parent, title, name, {QStringLiteral("pdf")}, QStringLiteral("PDF"));
        });
}

qint64 ReceiptService::nowMs() const { return _platform.now().toMSecsSinceEpoch(); }

}  // namespace veltra
