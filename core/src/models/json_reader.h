#pragma once
// Reading values out of server answers that are kept as JSON (maps shown by pages, search results,
// report figures). One rule everywhere: a missing key, a null value and a value read from something
// that is not an object all count as absent; a number may come as numeric text. Nothing here throws:
// a value of the wrong kind reads as absent. The records' field rules (rule::...) stay strict.
#include "models/json.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace veltra::json {

// The value under `key`; null when `object` is not an object, the key is missing or its value is null.
const Json* member(const Json& object, const char* key);

// The value under `key`, or a null value: for chained reads, json::text(json::value(a, "produit"), "NomProduit").
const Json& value(const Json& object, const char* key);

// A value as text, as received: a text as it is, an integer in decimal, a real with at least one
// decimal (12.0 reads "12.0"), true/false, a list or an object as its JSON text; none when absent.
std::optional<QString> text(const Json* value);
std::optional<QString> text(const Json& object, const char* key);
// The same, with "" (or `fallback`) when absent.
QString textOr(const Json& object, const char* key, const QString& fallback = QString());

// A JSON number, or a text that reads as one through the number grammar; none otherwise.
std::optional<double> number(const Json* value);
std::optional<double> number(const Json& object, const char* key);

// A whole number: a JSON integer that fits 64 bits, a real truncated toward zero, or an integer
// text (decimal or 0x hexadecimal, white space around allowed); none otherwise ("3.5" included).
std::optional<qint64> integer(const Json* value);
std::optional<qint64> integer(const Json& object, const char* key);

// A truth value; none for anything else.
std::optional<bool> boolean(const Json& object, const char* key);

// The value under `key` when it is an object; null otherwise.
const Json* object(const Json& object, const char* key);
// The value under `key` when it is a list; an empty list otherwise.
const Json& list(const Json& object, const char* key);
// The texts of the list under `key`; entries that are not texts are skipped.
QStringList textList(const Json& object, const char* key);

}  // namespace veltra::json
