#pragma once
// What the journal and report pages share: the export's inputs and their JSON readers.
#include "models/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace veltra::report_ui {

// What a tab hands to the table export (built outside the coroutine that awaits the export).
struct TableExport {
    QString fileName;
    QStringList headers;
    QList<QStringList> rows;
    QStringList info;
    QString title;
};

// The value as text: a text as is, null as "", anything else its JSON form.
QString jsonText(const Json* value);
QString jsonText(const Json& object, const char* key);
// The member, or null when missing or `object` is not an object.
const Json* member(const Json& object, const char* key);
// A list member as a list; empty when missing or not a list.
Json listOf(const Json& object, const char* key);
// Report amount: converted to text and read as a number; none when unreadable.
std::optional<double> amount(const Json* value);
QString money(const Json& object, const char* key);

}  // namespace veltra::report_ui
