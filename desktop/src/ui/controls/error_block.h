#pragma once
// The inline block shown after a failed load: the message and a retry button (its label is the
// page's own: "Réessayer" or "Reessayer").
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace veltra {

class ErrorBlock : public QWidget {
    Q_OBJECT
public:
    ErrorBlock(const QString& message, const QString& retryLabel, std::function<void()> onRetry, QWidget* parent = nullptr);
    void setMessage(const QString& message);

private:
    QLabel* _message;
    QPushButton* _retry;
};

}  // namespace veltra
