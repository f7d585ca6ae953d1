#pragma once
// The text field of the cheque-book and cheque pages: a label, a character counter and a
// validation message.
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;

namespace veltra::cheque {

// A labelled line edit; `maxLength` characters at most as typed (a longer text set by the
// program stays whole), with a counter "n/max" under it.
class TextField : public QWidget {
    Q_OBJECT
public:
    TextField(const QString& label, const QString& objectName, std::optional<int> maxLength = std::nullopt,
              QWidget* parent = nullptr);
    QLineEdit* edit() const { return _edit; }
    QString text() const;
    void setText(const QString& text);
    // Shows the message under the field, or hides it for none; answers whether it passed.
    bool setError(const std::optional<QString>& message);
    std::optional<QString> error() const { return _errorText; }

signals:
    void edited(const QString& text);

private:
    void _updateCounter();

    QLineEdit* _edit;
    QLabel* _error;
    QLabel* _counter = nullptr;
    std::optional<int> _maxLength;
    std::optional<QString> _errorText;
    QString _lastText;
};

}  // namespace veltra::cheque
