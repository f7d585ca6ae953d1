#pragma once
// Small pieces shared by the steps of the account-opening form.
#include "models/json.h"

#include <QString>

#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace veltra {

QLabel* formFieldLabel(const QString& text, QWidget* parent);
void showFieldError(QLabel* label, const std::optional<QString>& message);
QComboBox* formCombo(const QString& name, QWidget* parent);
QLineEdit* formLineEdit(const QString& name, QWidget* parent, const QString& hint = {});
// A value chosen in a combo box: none for the "no value" entry or no entry.
std::optional<QString> comboValue(const QComboBox* box);

// A chosen person: icon, name, subtitle and, when given, the button that removes it.
QFrame* makePersonCard(const QString& name, const QString& subtitle, QToolButton* close, QWidget* parent);

// The person's client code as the answer holds it (null when missing).
Json personCode(const Json& person);

}  // namespace veltra
