#pragma once
// A code or number that copies itself to the clipboard when clicked.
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

protected:
    bool event(QEvent* event) override;
    // The press is the copy's own: a table row under the text does not open.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString _text;
    QTimer _hover;
};

}  // namespace veltra
