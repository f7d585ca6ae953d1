#include "ui/pages/cheques/cheque_widgets.h"

#include "ui/controls/error_presentation.h"
#include "ui/theme/app_theme.h"

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace veltra::cheque {

QFrame* card(QWidget* parent, const QString& objectName) {
    auto* frame = new QFrame(parent);
    frame->setProperty("card", true);
    if (!objectName.isEmpty()) frame->setObjectName(objectName);
    return frame;
}

QLabel* pill(const QString& text, const QColor& color, QWidget* parent, const QString& objectName) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    QColor back = color;
    back.setAlphaF(0.15);
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 10px; padding: 2px 10px;"
                                        " font-size: 9pt; font-weight: 600; }")
                             .arg(cssColor(color), cssColor(back)));
    label->setProperty("pillColor", color.name());
    label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return label;
}

QPixmap drawnPixmap(DrawnIcon kind, const QColor& color, int size) {
    QPixmap pixmap(size * 2, size * 2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2.0 * size / 24.0, 2.0 * size / 24.0);  // drawn on a 24 x 24 grid
    QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case DrawnIcon::copy:
        p.drawRoundedRect(QRectF(8, 8, 12, 12), 2, 2);
        p.drawPolyline(QPolygonF({QPointF(16, 4), QPointF(4, 4), QPointF(4, 16)}));
        break;
    case DrawnIcon::person:
        p.drawEllipse(QRectF(8, 3, 8, 8));
        p.drawArc(QRectF(4, 13, 16, 14), 0, 180 * 16);
        break;
    case DrawnIcon::payments:
        p.drawRoundedRect(QRectF(2, 6, 20, 13), 2, 2);
        p.drawLine(QPointF(2, 10), QPointF(22, 10));
        p.drawLine(QPointF(6, 15), QPointF(10, 15));
        break;
    case DrawnIcon::save:
        p.drawPolygon(QPolygonF({QPointF(4, 4), QPointF(17, 4), QPointF(20, 7), QPointF(20, 20), QPointF(4, 20)}));
        p.drawRect(QRectF(8, 4, 7, 5));
        p.drawRect(QRectF(7, 13, 10, 7));
        break;
    case DrawnIcon::receipt:
        p.drawPolygon(QPolygonF({QPointF(5, 2), QPointF(19, 2), QPointF(19, 22), QPointF(16, 20), QPointF(13, 22),
                                 QPointF(10, 20), QPointF(7, 22), QPointF(5, 20)}));
        p.drawLine(QPointF(8, 7), QPointF(16, 7));
        p.drawLine(QPointF(8, 11), QPointF(16, 11));
        p.drawLine(QPointF(8, 15), QPointF(13, 15));
        break;
    }
    p.end();
    pixmap.setDevicePixelRatio(2.0);
    return pixmap;
}

QIcon drawnIcon(DrawnIcon kind, const QColor& color, int size) { return QIcon(drawnPixmap(kind, color, size)); }

QIcon glyphIcon(const QString& glyph, const QColor& color, int pixelSize) {
    QPixmap pixmap(pixelSize * 2, pixelSize * 2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = painter.font();
    font.setPixelSize(pixelSize * 2 - 4);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
    painter.end();
    pixmap.setDevicePixelRatio(2.0);
    return QIcon(pixmap);
}

QToolButton* glyphButton(const QString& glyph, const QString& tooltip, const QString& objectName, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(glyph);
    button->setToolTip(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoRaise(true);
    button->setStyleSheet(QStringLiteral("QToolButton { font-size: 14pt; padding: 4px 8px; border-radius: 8px; }"
                                         "QToolButton:hover { background: #EDF2F7; }"
                                         "QToolButton:disabled { color: #CBD5E1; }"));
    return button;
}

void presentLoadError(QWidget* page, const std::exception_ptr& error) {
    if (page && !page->isVisible()) {
        QPointer<QWidget> target(page);
        QTimer::singleShot(0, page, [target, error] { showError(target.data(), error); });
        return;
    }
    showError(page, error);
}

void clearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            clearLayout(inner);
        }
        delete item;
    }
}

TextField::TextField(const QString& label, const QString& objectName, std::optional<int> maxLength, QWidget* parent)
    : QWidget(parent), _maxLength(maxLength) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* title = new QLabel(label, this);
    title->setProperty("fieldLabel", true);
    layout->addWidget(title);
    _edit = new QLineEdit(this);
    _edit->setObjectName(objectName);
    layout->addWidget(_edit);
    auto* foot = new QHBoxLayout;
    foot->setContentsMargins(0, 0, 0, 0);
    _error = new QLabel(this);
    _error->setObjectName(objectName + QStringLiteral("Error"));
    _error->setProperty("fieldError", true);
    _error->setWordWrap(true);
    _error->hide();
    foot->addWidget(_error, 1);
    if (_maxLength) {
        _counter = new QLabel(this);
        _counter->setObjectName(objectName + QStringLiteral("Counter"));
        _counter->setProperty("helpText", true);
        foot->addStretch();
        foot->addWidget(_counter, 0, Qt::AlignRight);
    }
    layout->addLayout(foot);
    connect(_edit, &QLineEdit::textEdited, this, [this](const QString& typed) {
        QString text = typed;
        if (_maxLength && text.size() > *_maxLength && text.size() > _lastText.size()) {
            // Characters beyond the limit are refused: the text is cut back to the limit.
            const int caret = _edit->cursorPosition();
            text = text.left(std::max<int>(*_maxLength, int(_lastText.size())));
            _edit->setText(text);
            _edit->setCursorPosition(std::min<int>(caret, int(text.size())));
        }
        _lastText = _edit->text();
        _updateCounter();
        emit edited(_lastText);
    });
    _updateCounter();
}

QString TextField::text() const { return _edit->text(); }

void TextField::setText(const QString& text) {
    _edit->setText(text);
    _lastText = text;
    _updateCounter();
}

bool TextField::setError(const std::optional<QString>& message) {
    _errorText = message;
    _error->setText(message.value_or(QString()));
    _error->setVisible(message.has_value());
    return !message;
}

void TextField::_updateCounter() {
    if (_counter) _counter->setText(QString::number(_edit->text().size()) + QLatin1Char('/') + QString::number(*_maxLength));
}

}  // namespace veltra::cheque
