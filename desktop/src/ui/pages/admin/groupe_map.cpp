/*
 * Each reader takes one field through the json helpers and settles what its absence becomes, so
 * the panel and the dialogs share the same fallbacks and field names.
 */
#include "ui/pages/admin/groupe_map.h"

#include "models/json_reader.h"

namespace veltra::admin {

QString groupeCode(const Json& groupe) { return json::textOr(groupe, "CodeGroupe"); }

std::optional<QString> groupeDescription(const Json& groupe) { return json::text(groupe, "AttributGroupe"); }

QStringList groupeAbilities(const Json& groupe) { return json::textList(groupe, "abilities"); }

qint64 operateursCount(const Json& groupe) { return json::integer(groupe, "operateurs_count").value_or(0); }

QString operateursCountAsSent(const Json& groupe) { return json::textOr(groupe, "operateurs_count", QStringLiteral("0")); }

}  // namespace veltra::admin
