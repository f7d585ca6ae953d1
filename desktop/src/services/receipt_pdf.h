#pragma once
// The 80-mm receipt: one PDF page 80 mm wide and exactly as long as its content, then printed
// (written to the private receipts folder and opened with the system) or saved where the user chooses.
#include "providers/container.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QWidget;

namespace veltra {

class PlatformServices;

struct ReceiptRow {
    QString label;
    QString value;
};

// What varies between the receipts that share the roll layout.
struct ReceiptStyle {
    qreal titleSize = 12;  // pt
    bool titleBold = false;
    qreal gapAfterTitle = 8;  // pt, after the rule under the title
    qreal labelWidth = 70;    // pt, the label column of every row
};

struct ReceiptDocument {
    QString title;
    QList<ReceiptRow> rows;        // identification rows
    QList<ReceiptRow> amountRows;  // between the second and third rules
    ReceiptRow operatorRow;
    ReceiptStyle style;
};

// Roll geometry, in PDF points.
namespace receipt_roll {
inline constexpr qreal pageWidth = 80.0 * 72.0 / 25.4;  // 226.77...
inline constexpr qreal margin = 8.0 * 72.0 / 25.4;      // 22.67...
inline constexpr qreal contentWidth = pageWidth - 2 * margin;
}  // namespace receipt_roll

// The PDF bytes of the receipt. The logo may be null (drawn without); the font comes from
// `assetsDir`/fonts (empty: the bundle's). Throws std::runtime_error when the writer fails.
QByteArray buildReceiptPdf(const ReceiptDocument& document, const QImage& logo, const QString& assetsDir = {});

// The deposit and withdrawal receipts.
enum class ReceiptKind { depot, retrait };

struct ReceiptKindTexts {
    QString title;
    QString amountLabel;
    QString filePrefix;
    QString saveDialogTitle;
};
const ReceiptKindTexts& receiptKindTexts(ReceiptKind kind);

// The inputs that a deposit's or a withdrawal's success dialog fixes.
struct OperationReceipt {
    QString operationNumber;  // may be empty
    QString account;
    QString date;    // "dd/MM/yyyy HH:mm"
    QString amount;  // already formatted
    std::optional<QString> reason;
    QString operatorName;
    QString holder;
};

ReceiptDocument operationReceiptDocument(ReceiptKind kind, const OperationReceipt& receipt);

// A text fit for a file name: letters, digits, "_", "." and "-" kept, every other character "_".
QString sanitizeFileNamePart(const QString& text);

// prefix + sanitised operation number (or the time in ms when empty) + ".pdf".
QString receiptFileName(const QString& prefix, const QString& operationNumber, qint64 nowMs);

// Delivery of receipts. The system calls (opening a file, the save dialog) are replaceable.
class ReceiptService {
public:
    // Opens a file URI with the system's default application; false when nothing opened it.
    using Opener = std::function<bool(const QUrl& fileUrl)>;
    // Asks where to save: the chosen path, or none when cancelled.
    using SaveDialog = std::function<std::optional<QString>(QWidget* parent, const QString& title, const QString& suggestedName)>;

    // `assetsDir` empty: the bundle's "data/assets" beside the program.
    ReceiptService(const PlatformServices& platform, Opener opener, SaveDialog saveDialog, QString assetsDir = {});

    // The application logo, or none when it cannot be read.
    std::optional<QImage> logo() const;

    // The user's private folder for receipts (created 0700 when missing, tightened when present).
    QString receiptsDir() const;

    // Writes the bytes under the private folder (file 0600, replacing one of that name); the path.
    QString writePrivate(const QString& fileName, const QByteArray& bytes) const;

    // Writes the file privately and opens it. Throws AppException when nothing opened it.
    QString print(const QString& fileName, const QByteArray& bytes) const;

    // Asks for a path and writes the bytes there; none when the user cancelled.
    std::optional<QString> save(QWidget* parent, const QString& dialogTitle, const QString& fileName,
                                const QByteArray& bytes) const;

    qint64 nowMs() const;
    const QString& assetsDir() const { return _assetsDir; }
    const PlatformServices& platform() const { return _platform; }

private:
    const PlatformServices& _platform;
    Opener _opener;
    SaveDialog _saveDialog;
    QString _assetsDir;
};

// The graph's receipt service: the machine's folders and clock, the URL launcher and the system's
// save dialog.
std::shared_ptr<ReceiptService> makeGraphReceiptService(Container& container);
inline const Provider<ReceiptService> receiptServiceProvider{"receiptServiceProvider",
                                                             [](Container& c) { return makeGraphReceiptService(c); }};

}  // namespace veltra
