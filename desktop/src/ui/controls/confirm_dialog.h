#pragma once
// A modal question with a cancel and a confirm button; any other way of closing it answers no.
// Pages ask it through SystemDialogs::confirm.
#include <QDialog>
#include <QString>

namespace veltra {

struct ConfirmOptions {
    QString title;
    QString text;
    QString cancelLabel = QStringLiteral("Annuler");
    QString confirmLabel = QStringLiteral("Confirmer");
    bool destructive = false;  // the confirm button in red
};

class ConfirmDialog : public QDialog {
    Q_OBJECT
public:
    ConfirmDialog(const ConfirmOptions& options, QWidget* parent);
};

}  // namespace veltra
