#pragma once

struct sqlite3;

namespace veltra::db {

// Installs the SQL function like_any(pattern, v1, v2, ...) on a connection: 1 when one of the
// values, read as text (CAST(v AS TEXT)), matches the pattern under SQLite's own LIKE (ASCII case
// ignored, "%" and "_" wildcards, no escape character), NULL when none matches and one of them or
// the pattern is NULL, else 0 - the answer of "v1 LIKE p OR v2 LIKE p ..." in one call per row.
void installLikeAny(sqlite3* db);

}  // namespace veltra::db
