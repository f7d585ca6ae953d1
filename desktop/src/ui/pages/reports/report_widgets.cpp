#include "ui/pages/reports/report_widgets.h"

#include "utils/formatters.h"

namespace veltra::report_ui {

QString jsonText(const Json* value) {
    if (!value || value->is_null()) return {};
    if (value->is_string()) return toQString(*value);
    return QString::fromStdString(value->dump());
}

const Json* member(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

QString jsonText(const Json& object, const char* key) { return jsonText(member(object, key)); }

Json listOf(const Json& object, const char* key) {
    const Json* v = member(object, key);
    return v && v->is_array() ? *v : Json::array();
}

std::optional<double> amount(const Json* value) {
    if (!value || value->is_null()) return std::nullopt;
    return parseJsonDouble(*value);
}

QString money(const Json& object, const char* key) { return formatMoney(amount(member(object, key))); }

}  // namespace veltra::report_ui
