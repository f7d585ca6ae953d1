/*
 * Implements like_any as a SQLite scalar function and registers it on a connection. The callback
 * checks the pattern once, then tries the values in turn and stops at the first match. Returning
 * without setting a result yields NULL in SQLite, which is how the NULL answers are given.
 */
#include "database/sqlite/like_any.h"

#include <sqlite3.h>

#include <charconv>

namespace veltra::db {

namespace {

void likeAny(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (argc < 1) return;
    const auto* pattern = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    // The text is fetched before its byte count below, so the count is that of the UTF-8 form.
    if (!pattern) return;  // NULL, as LIKE gives
    // The operator's own limit on patterns, with its message.
    if (sqlite3_value_bytes(argv[0]) > sqlite3_limit(sqlite3_context_db_handle(context), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1)) {
        sqlite3_result_error(context, "LIKE or GLOB pattern too complex", -1);
        return;
    }
    bool sawNull = false;
    for (int i = 1; i < argc; ++i) {
        sqlite3_value* v = argv[i];
        const char* text = nullptr;
        // The longest 64-bit integer, "-9223372036854775808", takes 20 characters, so the
        // terminator fits too.
        char digits[24];
        if (sqlite3_value_type(v) == SQLITE_INTEGER) {
            // The text of CAST(integer AS TEXT), without the conversion of the value itself.
            const auto end = std::to_chars(digits, digits + sizeof digits - 1, sqlite3_value_int64(v)).ptr;
            *end = '\0';
            text = digits;
        } else {
            text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        }
        if (!text) {
            // A NULL does not end the search, since a later match still wins: for 'a%', the values
            // (NULL, 'Abc') give 1 and (NULL, 'xyz') give NULL.
            sawNull = true;
            continue;
        }
        if (sqlite3_strlike(pattern, text, 0) == 0) {
            sqlite3_result_int(context, 1);
            return;
        }
    }
    if (!sawNull) sqlite3_result_int(context, 0);
}

}  // namespace

void installLikeAny(sqlite3* db) {
    // The -1 accepts any number of arguments.
    sqlite3_create_function(db, "like_any", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, &likeAny, nullptr,
                            nullptr);
}

}  // namespace veltra::db
