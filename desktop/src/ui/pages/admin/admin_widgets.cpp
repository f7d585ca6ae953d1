/*
 * Wraps items into lines, reports clicks on a frame, dims a window behind a dialog and paints a
 * switch. FlowLayout measures and places with the same pass, arrange, so the height it announces
 * for a width matches the lines it then makes. DismissBarrier lives as a child of the window and
 * removes itself when its dialog finishes or is destroyed.
 */
#include "ui/pages/admin/admin_widgets.h"

#include "ui/theme/app_theme.h"

#include <QDialog>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace veltra::admin {

FlowLayout::FlowLayout(QWidget* parent, int hSpacing, int vSpacing) : QLayout(parent), _hSpacing(hSpacing), _vSpacing(vSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items, but deleting a widget's item leaves the widget to its parent.
FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { _items.push_back(item); }

QLayoutItem* FlowLayout::takeAt(int index) {
    // The null result past the end is what stops loops that empty the layout, the destructor's
    // included.
    if (index < 0 || index >= _items.size()) return nullptr;
    return _items.takeAt(index);
}

// Wide enough for the widest single item, as the others can wrap: 80x20 and 50x30 give 80x30 plus
// margins.
QSize FlowLayout::minimumSize() const {
    QSize size;
    for (QLayoutItem* item : _items) size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, false);
}

int FlowLayout::arrange(const QRect& rect, bool testOnly) const {
    const QMargins m = contentsMargins();
    const QRect area = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    int x = area.x(), y = area.y(), lineHeight = 0;
    for (QLayoutItem* item : _items) {
        if (item->isEmpty()) continue;
        const QSize hint = item->sizeHint();
        // QRect::right() is one less than the true edge, hence the + 1. In a width of 100 with
        // spacing 8, three items 40 wide end at 40, 88 and 136, so the third wraps. The lineHeight
        // test keeps an item wider than the area from leaving an empty line above it.
        if (x + hint.width() > area.right() + 1 && lineHeight > 0) {
            x = area.x();
            y += lineHeight + _vSpacing;
            lineHeight = 0;
        }
        if (!testOnly) item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + _hSpacing;
        lineHeight = std::max(lineHeight, hint.height());
    }
    return y + lineHeight - rect.y() + m.bottom();
}

void ClickableFrame::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Sent on press, while the event is still being handled, so a handler must not delete the
        // frame directly.
        emit clicked();
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

DismissBarrier::DismissBarrier(QWidget* window, QDialog* dialog) : QWidget(window), _dialog(dialog) {
    setObjectName(QStringLiteral("dismissBarrier"));
    setGeometry(window->rect());
    // A child does not follow its parent's size by itself; the filter catches the window's
    // resizes.
    window->installEventFilter(this);
    connect(dialog, &QDialog::finished, this, &QObject::deleteLater);
    connect(dialog, &QObject::destroyed, this, &QObject::deleteLater);
    show();
    raise();
}

bool DismissBarrier::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void DismissBarrier::mousePressEvent(QMouseEvent* event) {
    // Accepted so that the press does not travel on to the window.
    event->accept();
    if (_dialog) _dialog->reject();
}

void DismissBarrier::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTheme::theme.colors.dismissScrim);
}

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(2, 4, -2, -4);
    p.setPen(Qt::NoPen);
    const ThemeColors& k = AppTheme::theme.colors;
    p.setBrush(isChecked() ? withAlpha(k.primary, 0.5) : k.inactive);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // At 44 by 24 the knob is 20 wide and sits at x = 2 when off and 22 when on.
    const qreal d = height() - 4;
    const qreal x = isChecked() ? width() - d - 2 : 2;
    p.setBrush(isChecked() ? k.primary : k.subtle);
    p.setPen(QPen(k.shadow, 1));
    p.drawEllipse(QRectF(x, 2, d, d));
}

}  // namespace veltra::admin
