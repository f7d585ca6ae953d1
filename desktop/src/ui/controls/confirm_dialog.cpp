/*
 * Builds the whole question in its constructor: title, wrapped text, then a right-aligned row with
 * cancel before confirm. The answer travels as the QDialog result, reject from one button and
 * accept from the other, so nothing else has to be stored. The options are read during
 * construction only; changing them later has no effect on an open dialog.
 */
#include "ui/controls/confirm_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace veltra {

ConfirmDialog::ConfirmDialog(const ConfirmOptions& options, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("confirmDialog"));
    setWindowTitle(options.title);
    setModal(true);
    setMinimumWidth(380);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(16);
    auto* title = new QLabel(options.title, this);
    title->setObjectName(QStringLiteral("confirmTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    auto* text = new QLabel(options.text, this);
    text->setObjectName(QStringLiteral("confirmText"));
    text->setWordWrap(true);
    layout->addWidget(title);
    layout->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(options.cancelLabel, this);
    cancel->setObjectName(QStringLiteral("confirmCancel"));
    cancel->setProperty("secondaryButton", true);
    auto* confirm = new QPushButton(options.confirmLabel, this);
    confirm->setObjectName(QStringLiteral("confirmAccept"));
    confirm->setProperty("secondaryButton", true);
    // Changes the look only: a destructive question keeps the same default button and the same
    // results.
    if (options.destructive) {
        confirm->setStyleSheet(QStringLiteral("QPushButton { color: #E53935; font-weight: bold; border-color: #E53935; }"));
    }
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
    // Return answers no unless the user has first moved the focus to the confirm button.
    cancel->setDefault(true);
}

}  // namespace veltra
