/*
 * Combines two WHERE fragments into one, text and parameters together.
 */
#include "database/query.h"

namespace veltra::db {

namespace {
// The parentheses keep each side's grouping, and b's parameters follow a's as the placeholders do:
// "x = ?" [1] and "y = ?" [2] give "(x = ?) AND (y = ?)" [1, 2].
Condition join(const Condition& a, const Condition& b, const char* op) {
    Condition c{u'(' + a.sql + u')' + QLatin1String(op) + u'(' + b.sql + u')', a.params};
    c.params.insert(c.params.end(), b.params.begin(), b.params.end());
    return c;
}
}  // namespace

Condition operator&&(const Condition& a, const Condition& b) { return join(a, b, " AND "); }

Condition operator||(const Condition& a, const Condition& b) { return join(a, b, " OR "); }

}  // namespace veltra::db
