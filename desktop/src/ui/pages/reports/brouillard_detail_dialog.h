#pragma once
// The detail of one teller-journal line, read from the server, with its 80-mm receipt.
#include "models/json.h"
#include "providers/container.h"
#include "ui/controls/icons.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace veltra {

class Spinner;
class StateView;

// What the journal line's receipt prints, worked out from the line.
struct JournalReceiptContent {
    struct Row {
        QString label;
        QString value;
    };
    QString title;          // "REÇU — " + the operation type in capitals
    QList<Row> rows;        // identification rows
    QList<Row> amountRows;  // the amount, and the balance after for a non-cash operation
    Row operatorRow;
    QString fileName;  // "recu_" + CodeBrouillard + ".pdf"
};
JournalReceiptContent journalReceiptContent(const Json& line);

// Delivers a journal line's receipt: prints it (download false) or saves it (download true).
// Completes when done; throws on failure; `saved` is set when a file was saved.
struct JournalReceiptDelivery {
    std::function<QCoro::Task<bool>(Container& container, QWidget* dialog, JournalReceiptContent content, bool download)> deliver;
};
// The 80-mm receipt service's roll and outputs when the program has it; otherwise no delivery, and
// the buttons report that the receipt cannot be produced.
std::shared_ptr<JournalReceiptDelivery> makeJournalReceiptDelivery(Container& container);
inline const Provider<JournalReceiptDelivery> journalReceiptDeliveryProvider{
    "journalReceiptDeliveryProvider", [](Container& c) { return makeJournalReceiptDelivery(c); }};

// A modal panel over the window of the page that opens it; a click outside its card closes it.
class BrouillardDetailDialog : public QWidget {
    Q_OBJECT
public:
    BrouillardDetailDialog(Container& container, QWidget* page, qint64 codeBrouillard);
    // Opens the dialog over `page`'s window.
    static BrouillardDetailDialog* open(Container& container, QWidget* page, qint64 codeBrouillard);

    bool isLoading() const { return _loading; }
    bool isPrinting() const { return _printing; }
    const std::optional<Json>& line() const { return _line; }
    const std::optional<QString>& error() const { return _error; }

    QCoro::Task<> _load();
    QCoro::Task<> _printReceipt(bool download = false);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void _render();
    void _buildContent();
    void _row(QVBoxLayout* layout, IconId icon, const QString& label, const QString& value, bool copyable = false,
              std::optional<Tone> valueTone = std::nullopt);
    void _sectionTitle(QVBoxLayout* layout, const QString& text);
    void _divider(QVBoxLayout* layout);
    void _place();

    Container& _container;
    qint64 _code;
    std::optional<Json> _line;
    bool _loading = true;
    bool _printing = false;
    std::optional<QString> _error;
    bool _hasData = false;

    QWidget* _card;
    StateView* _state;
    QScrollArea* _scroll;
    QPushButton* _printButton = nullptr;
    QPushButton* _downloadButton = nullptr;
};

}  // namespace veltra
