#pragma once
// Step 4 of the account-opening form: the withdrawal and deposit limits and the account's GSM
// number.
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;

namespace veltra {

class CompteSettingsStep : public QWidget {
    Q_OBJECT
public:
    explicit CompteSettingsStep(QWidget* parent = nullptr);

    // The digits of an amount field as a number; none when it has no digit.
    static std::optional<double> amountOf(const QLineEdit* field);

    QLineEdit* retraitMax;
    QLineEdit* depotMin;
    QLineEdit* gsm;
    QLabel* gsmError;

signals:
    void gsmEdited();
};

}  // namespace veltra
