/*
 * Thin readers over the json helpers that turn a report field into display text or a number; money
 * chains member, amount and formatMoney.
 */
#include "ui/pages/reports/report_widgets.h"

#include "models/json_reader.h"
#include "utils/formatters.h"

namespace veltra::report_ui {

// A value without text gives an empty string.
QString jsonText(const Json* value) { return json::text(value).value_or(QString()); }

const Json* member(const Json& object, const char* key) { return json::member(object, key); }

QString jsonText(const Json& object, const char* key) { return jsonText(member(object, key)); }

Json listOf(const Json& object, const char* key) { return json::list(object, key); }

std::optional<double> amount(const Json* value) { return json::number(value); }

QString money(const Json& object, const char* key) { return formatMoney(amount(member(object, key))); }

}  // namespace veltra::report_ui
