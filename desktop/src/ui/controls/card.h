#pragma once
// The white rounded card, plain or one that opens something (then it takes the focus and opens on a
// click, Return or Space).
#include <QFrame>

class QLayout;
class QVBoxLayout;

namespace veltra {

class Card : public QFrame {
    Q_OBJECT
public:
    explicit Card(QWidget* parent = nullptr, const QString& objectName = {});
    // The card's own column, created on first use with `margins` on every side.
    QVBoxLayout* column(int margins = 20, int spacing = 12);
    // Takes the focus and emits activated() on a click, Return or Space.
    void setActivatable(bool activatable);
    bool isActivatable() const { return _activatable; }

signals:
    void activated();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool _activatable = false;
};

// A thin horizontal rule.
QFrame* makeDivider(QWidget* parent);
// Takes every item out of the layout; its widgets leave at once and are deleted later (one of them
// may be sending the signal being handled).
void clearLayout(QLayout* layout);

}  // namespace veltra
