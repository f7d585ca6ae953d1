/*
 * Stacks a warning sign, the message and a retry button in the centre of the widget. The block
 * does not load or hide anything itself: a click only calls the function given at construction,
 * and setMessage() changes the text in place.
 */
#include "ui/controls/error_block.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltra {

ErrorBlock::ErrorBlock(const QString& message, const QString& retryLabel, std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("errorBlock"));
    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    layout->setSpacing(12);
    auto* icon = new QLabel(QStringLiteral("⚠"), this);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(QStringLiteral("color: #E53935; font-size: 28pt;"));
    _message = new QLabel(message, this);
    _message->setObjectName(QStringLiteral("errorBlockMessage"));
    _message->setAlignment(Qt::AlignCenter);
    _message->setWordWrap(true);
    _message->setStyleSheet(QStringLiteral("color: #E53935;"));
    _retry = new QPushButton(retryLabel, this);
    _retry->setObjectName(QStringLiteral("errorBlockRetry"));
    _retry->setProperty("secondaryButton", true);
    layout->addWidget(icon);
    layout->addWidget(_message);
    layout->addWidget(_retry, 0, Qt::AlignCenter);
    // The callback moves into the connection and lives as long as it does. An empty function is
    // allowed and makes the click do nothing.
    connect(_retry, &QPushButton::clicked, this, [onRetry = std::move(onRetry)] {
        if (onRetry) onRetry();
    });
}

void ErrorBlock::setMessage(const QString& message) { _message->setText(message); }

}  // namespace veltra
