#include "ui/pages/clients/client_pages_common.h"

#include "ui/controls/message_bar.h"
#include "ui/controls/spinner.h"
#include "ui/controls/system_dialogs.h"
#include "utils/file_names.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace veltra::clientui {

QIcon glyphIcon(Glyph glyph, const QColor& color, int size) {
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case Glyph::plus:
        p.drawLine(QPointF(32, 12), QPointF(32, 52));
        p.drawLine(QPointF(12, 32), QPointF(52, 32));
        break;
    case Glyph::search:
        p.drawEllipse(QPointF(27, 27), 15, 15);
        p.drawLine(QPointF(38, 38), QPointF(54, 54));
        break;
    case Glyph::eye: {
        QPainterPath path;
        path.moveTo(6, 32);
        path.quadTo(32, 4, 58, 32);
        path.quadTo(32, 60, 6, 32);
        p.drawPath(path);
        p.setBrush(color);
        p.drawEllipse(QPointF(32, 32), 7, 7);
        break;
    }
    case Glyph::pen:
        p.drawLine(QPointF(14, 50), QPointF(48, 16));
        p.drawLine(QPointF(40, 10), QPointF(54, 24));
        p.drawLine(QPointF(10, 54), QPointF(20, 52));
        break;
    case Glyph::chevronLeft:
        p.drawPolyline(QPolygonF({QPointF(40, 14), QPointF(22, 32), QPointF(40, 50)}));
        break;
    case Glyph::chevronRight:
        p.drawPolyline(QPolygonF({QPointF(24, 14), QPointF(42, 32), QPointF(24, 50)}));
        break;
    case Glyph::refresh:
        p.drawArc(QRectF(12, 12, 40, 40), 60 * 16, 290 * 16);
        p.drawPolyline(QPolygonF({QPointF(42, 6), QPointF(44, 17), QPointF(33, 19)}));
        break;
    case Glyph::back:
        p.drawLine(QPointF(12, 32), QPointF(52, 32));
        p.drawPolyline(QPolygonF({QPointF(28, 16), QPointF(12, 32), QPointF(28, 48)}));
        break;
    case Glyph::bin:
        p.drawLine(QPointF(12, 16), QPointF(52, 16));
        p.drawLine(QPointF(26, 10), QPointF(38, 10));
        p.drawRect(QRectF(18, 20, 28, 34));
        p.drawLine(QPointF(27, 28), QPointF(27, 46));
        p.drawLine(QPointF(37, 28), QPointF(37, 46));
        break;
    case Glyph::download:
        p.drawLine(QPointF(32, 8), QPointF(32, 40));
        p.drawPolyline(QPolygonF({QPointF(20, 28), QPointF(32, 40), QPointF(44, 28)}));
        p.drawLine(QPointF(12, 54), QPointF(52, 54));
        break;
    case Glyph::save:
        p.drawRoundedRect(QRectF(10, 10, 44, 44), 4, 4);
        p.drawRect(QRectF(20, 10, 22, 14));
        p.drawRect(QRectF(20, 36, 24, 18));
        break;
    case Glyph::camera:
        p.drawRoundedRect(QRectF(8, 20, 48, 32), 6, 6);
        p.drawLine(QPointF(22, 20), QPointF(26, 12));
        p.drawLine(QPointF(26, 12), QPointF(38, 12));
        p.drawLine(QPointF(38, 12), QPointF(42, 20));
        p.drawEllipse(QPointF(32, 36), 9, 9);
        break;
    case Glyph::error:
        p.drawEllipse(QPointF(32, 32), 24, 24);
        p.drawLine(QPointF(32, 18), QPointF(32, 36));
        p.drawPoint(QPointF(32, 46));
        break;
    case Glyph::wallet:
        p.drawRoundedRect(QRectF(8, 16, 48, 36), 6, 6);
        p.drawRect(QRectF(38, 28, 18, 12));
        break;
    case Glyph::person:
        p.drawEllipse(QPointF(32, 22), 11, 11);
        p.drawArc(QRectF(12, 38, 40, 36), 0, 180 * 16);
        break;
    case Glyph::page:
        p.drawPolygon(QPolygonF({QPointF(16, 8), QPointF(38, 8), QPointF(50, 20), QPointF(50, 56), QPointF(16, 56)}));
        p.drawLine(QPointF(24, 32), QPointF(42, 32));
        p.drawLine(QPointF(24, 42), QPointF(42, 42));
        break;
    case Glyph::building:
        p.drawRect(QRectF(14, 10, 36, 46));
        for (int y : {20, 32}) {
            p.drawLine(QPointF(22, y), QPointF(26, y));
            p.drawLine(QPointF(38, y), QPointF(42, y));
        }
        p.drawRect(QRectF(28, 44, 8, 12));
        break;
    case Glyph::calendar:
        p.drawRoundedRect(QRectF(10, 14, 44, 40), 4, 4);
        p.drawLine(QPointF(10, 26), QPointF(54, 26));
        p.drawLine(QPointF(22, 8), QPointF(22, 18));
        p.drawLine(QPointF(42, 8), QPointF(42, 18));
        break;
    case Glyph::clear:
        p.drawLine(QPointF(18, 18), QPointF(46, 46));
        p.drawLine(QPointF(46, 18), QPointF(18, 46));
        break;
    }
    p.end();
    return QIcon(pm.scaled(size * 2, size * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QFrame* makeCard(QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setProperty("card", true);
    return card;
}

QLabel* cardTitle(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold; border: none;"));
    return label;
}

QToolButton* iconButton(Glyph glyph, const QString& tooltip, const QString& objectName, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(glyphIcon(glyph));
    button->setIconSize(QSize(20, 20));
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    if (!tooltip.isEmpty()) button->setToolTip(tooltip);
    return button;
}

QTableWidget* makeTable(const QStringList& headers, const QString& objectName, QWidget* parent) {
    auto* table = new QTableWidget(0, int(headers.size()), parent);
    table->setObjectName(objectName);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->verticalHeader()->setDefaultSectionSize(48);
    table->setShowGrid(false);
    table->setCursor(Qt::PointingHandCursor);
    table->setWordWrap(false);
    // Cell texts start where the heading texts do.
    table->setStyleSheet(QStringLiteral("QTableView::item { padding-left: 20px; border: none; }"));
    return table;
}

void setCell(QTableWidget* table, int row, int column, const QString& text, Qt::Alignment align) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align | Qt::AlignVCenter);
    table->setItem(row, column, item);
}

void fitTableHeight(QTableWidget* table) {
    int h = table->horizontalHeader()->sizeHint().height() + 4;
    for (int r = 0; r < table->rowCount(); ++r) h += table->rowHeight(r);
    table->setFixedHeight(h);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

Spinner* loadingSpinner(QWidget* parent) {
    auto* spinner = new Spinner(parent, 36, QColor(0x14, 0xC5, 0x07));
    spinner->setObjectName(QStringLiteral("loadingIndicator"));
    return spinner;
}

QLineEdit* makeSearchField(const QString& objectName, const QString& placeholder, QWidget* parent) {
    auto* search = new QLineEdit(parent);
    search->setObjectName(objectName);
    search->setPlaceholderText(placeholder);
    search->addAction(glyphIcon(Glyph::search, QColor(0x64, 0x74, 0x8B)), QLineEdit::LeadingPosition);
    return search;
}

QStackedWidget* makeDetailStack(QWidget* page) {
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* stack = new QStackedWidget(page);
    outer->addWidget(stack);

    auto* loading = new QWidget(stack);
    auto* loadingLayout = new QVBoxLayout(loading);
    auto* spinner = loadingSpinner(loading);
    spinner->setRunning(true);
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
    stack->addWidget(loading);
    return stack;
}

void addScrollContent(QStackedWidget* stack, QWidget*& content, QVBoxLayout*& layout) {
    auto* scroll = new QScrollArea(stack);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("pageBackground"));
    scroll->setWidget(content);
    layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    stack->addWidget(scroll);
}

void saveDownload(Container& container, QWidget* page, const QString& title, const QString& name,
                  const QByteArray& bytes, const QString& done, const QString& mime) {
    QPointer<QWidget> self(page);
    const QStringList extensions{QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                 QStringLiteral("png")};
    const QString kind = mime.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    const QString expected = kind == QStringLiteral("image/png")    ? QStringLiteral("png")
                             : kind == QStringLiteral("image/jpeg") ? QStringLiteral("jpg")
                                                                    : QStringLiteral("pdf");
    const auto target = container.read(systemDialogsProvider)
                            .saveFilePath(page, title, cleanFileName(name, extensions, expected), extensions);
    if (!target) return;
    writeFileReplacing(*target, bytes);
    if (self) showMessage(page, done, MessageStyle{MessageColors::success, 4000});
}

LoadErrorView::LoadErrorView(const QString& title, const QString& retryLabel, std::function<void()> onRetry,
                             QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("loadError"));
    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    layout->setSpacing(12);
    auto* icon = new QLabel(this);
    icon->setPixmap(glyphIcon(Glyph::error, QColor(0xE5, 0x39, 0x35), 48).pixmap(48, 48));
    icon->setAlignment(Qt::AlignCenter);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("loadErrorTitle"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: 600;"));
    _text = new QLabel(this);
    _text->setObjectName(QStringLiteral("loadErrorText"));
    _text->setTextFormat(Qt::PlainText);
    _text->setAlignment(Qt::AlignCenter);
    _text->setWordWrap(true);
    _text->setStyleSheet(QStringLiteral("color: #757575;"));
    auto* retry = new QPushButton(glyphIcon(Glyph::refresh, Qt::white), retryLabel, this);
    retry->setObjectName(QStringLiteral("retryButton"));
    layout->addWidget(icon);
    layout->addWidget(heading);
    layout->addWidget(_text);
    layout->addWidget(retry, 0, Qt::AlignCenter);
    connect(retry, &QPushButton::clicked, this, [onRetry = std::move(onRetry)] {
        if (onRetry) onRetry();
    });
}

void LoadErrorView::setError(const QString& text) { _text->setText(text); }

}  // namespace veltra::clientui
