#pragma once
#include "database/sqlite/sql_value.h"

#include <QString>

#include <optional>
#include <vector>

namespace veltra::db {

// A WHERE fragment with its bound parameters, in the order of its "?" placeholders. Built only
// by TableInfo, from column names that the table's description holds.
struct Condition {
    QString sql;
    std::vector<SqlValue> params;
};

Condition operator&&(const Condition& a, const Condition& b);
Condition operator||(const Condition& a, const Condition& b);

// One ORDER BY term, built by TableInfo::asc / desc.
struct OrderTerm {
    QString sql;
};

// What a select reads: filter, order and the window of rows.
struct Query {
    std::optional<Condition> where{};
    std::vector<OrderTerm> orderBy{};
    std::optional<qint64> limit{};
    qint64 offset = 0;
};

}  // namespace veltra::db
