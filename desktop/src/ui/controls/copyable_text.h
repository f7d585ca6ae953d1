#pragma once
// A code or number that copies itself to the clipboard when clicked; cut with an ellipsis when its
// room is too narrow. Its clicks go to it alone (a table row under it does not open).
#include <QLabel>
#include <QTimer>

#include <optional>

namespace veltra {

class CopyableText : public QLabel {
    Q_OBJECT
public:
    // `style`: extra style-sheet declarations for the text ("font-weight: bold; color: ...").
    CopyableText(const QString& text, const std::optional<QString>& style = std::nullopt, QWidget* parent = nullptr);
    QString copiedText() const { return _text; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    // The press is the copy's own: a table row under the text does not open.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _elide();

    QString _text;
    QTimer _hover;
};

}  // namespace veltra
