#pragma once
// Small pieces shared by the administration pages: a layout that wraps its items like words, a
// clickable row and the overlay that closes a form when the page behind is tapped.
#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QLayout>
#include <QList>
#include <QPointer>

class QDialog;

namespace veltra::admin {

// Lays its items out left to right, starting a new line when the width is used up.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr, int hSpacing = 8, int vSpacing = 8);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(_items.size()); }
    QLayoutItem* itemAt(int index) const override { return _items.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), true); }
    QSize minimumSize() const override;
    QSize sizeHint() const override { return minimumSize(); }
    void setGeometry(const QRect& rect) override;

private:
    int arrange(const QRect& rect, bool testOnly) const;
    QList<QLayoutItem*> _items;
    int _hSpacing;
    int _vSpacing;
};

// A frame that reports a left click.
class ClickableFrame : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;
signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// A dimmed layer over the whole window behind a form: a tap on it closes the form unsaved, and
// it goes away with the form.
class DismissBarrier : public QWidget {
public:
    DismissBarrier(QWidget* window, QDialog* dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QDialog> _dialog;
};

// A check box that a tap anywhere on its line toggles, not only on its box and text.
class LineCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// An on/off switch: a track with a knob, checkable like a check box.
class ToggleSwitch : public QAbstractButton {
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return QSize(44, 24); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace veltra::admin
