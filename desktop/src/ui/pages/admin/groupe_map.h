#pragma once
// Reading a permission group as the server sends it: {CodeGroupe, AttributGroupe, abilities,
// operateurs_count}, any of which may be missing or of another type.
#include "models/json.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace veltra::admin {

// `CodeGroupe` as text ("" when missing).
QString groupeCode(const Json& groupe);
// `AttributGroupe` as text, none when missing.
std::optional<QString> groupeDescription(const Json& groupe);
// The texts of `abilities` in their order; none when missing.
QStringList groupeAbilities(const Json& groupe);
// `operateurs_count`: a number truncated, a text read as an integer; 0 when missing or unreadable.
qint64 operateursCount(const Json& groupe);
// `operateurs_count` as sent ("0" when missing).
QString operateursCountAsSent(const Json& groupe);

}  // namespace veltra::admin
