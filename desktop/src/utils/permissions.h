#pragma once
// Permission keys ("area:action", "*" for every key) and the two role rules read from the operator.
#include "models/operateur.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace veltra {

inline constexpr auto kAllAbilities = "*";

// Granted when the keys hold "*" or the key itself (exact, case included).
bool hasPermission(const QStringList& abilities, const QString& key);

// Group code folded: trimmed, upper case, "È"/"É" as "E". Job title folded: trimmed, lower case,
// "è"/"é" as "e". A missing value folds to "".
QString foldGroupCode(const std::optional<QString>& code);
QString foldJobTitle(const std::optional<QString>& title);

// A cashier by group code (CAISSE..., CAISSIER...) or by job title (caisse, caissier, caissiere
// as the first word).
bool isCashierOperator(const std::optional<Operateur>& operateur);

// Vault access: never for a cashier; an administration, management or operations group (or a job
// title mentioning "operation") holding "*" or "coffre:view".
bool canAccessCoffre(const QStringList& abilities, const std::optional<Operateur>& operateur);

// The menu's test: the permission test with the vault rule, no cheque books for cashiers, and any
// desk key granting "guichets:view".
bool menuHasAbility(const QString& key, const QStringList& abilities, const std::optional<Operateur>& operateur);

}  // namespace veltra
