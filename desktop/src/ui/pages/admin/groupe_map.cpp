#include "ui/pages/admin/groupe_map.h"

#include <limits>

namespace veltra::admin {

std::optional<QString> jsonText(const Json& map, const char* key) {
    if (!map.is_object()) return std::nullopt;
    auto it = map.find(key);
    if (it == map.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) return toQString(*it);
    return QString::fromStdString(it->dump());
}

QString groupeCode(const Json& groupe) { return jsonText(groupe, "CodeGroupe").value_or(QString()); }

std::optional<QString> groupeDescription(const Json& groupe) { return jsonText(groupe, "AttributGroupe"); }

QStringList groupeAbilities(const Json& groupe) {
    QStringList keys;
    if (!groupe.is_object()) return keys;
    auto it = groupe.find("abilities");
    if (it == groupe.end() || !it->is_array()) return keys;
    for (const Json& entry : *it) {
        if (entry.is_string()) keys << toQString(entry);
    }
    return keys;
}

qint64 operateursCount(const Json& groupe) {
    if (!groupe.is_object()) return 0;
    auto it = groupe.find("operateurs_count");
    if (it == groupe.end()) return 0;
    if (it->is_number_unsigned()) {
        const auto u = it->get<quint64>();
        return u > quint64(std::numeric_limits<qint64>::max()) ? 0 : qint64(u);
    }
    if (it->is_number_integer()) return it->get<qint64>();
    if (it->is_number()) return truncateToInt64(it->get<double>()).value_or(0);
    if (it->is_string()) return parseIntegerText(it->get_ref<const std::string&>()).value_or(0);
    return 0;
}

QString operateursCountAsSent(const Json& groupe) {
    return jsonText(groupe, "operateurs_count").value_or(QStringLiteral("0"));
}

}  // namespace veltra::admin
