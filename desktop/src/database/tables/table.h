#pragma once
// How a table of the local store is described, once, and what is derived from that description:
// the DDL, the row and partial-row records (fields, equality, hash, text forms, column maps),
// reading a row from a result, the integrity check and the write statements.
//
// A table's columns are listed in an X-macro, one entry per column:
//     X(field, "SqlName", Type, Flags [, "default SQL" [, "column constraint"]])
// Type is Text, Integer or Real; Flags is NotNull or Nullable, optionally | Secret (a column left
// out of the text forms). The list is expanded by VELTRA_DB_ROW and VELTRA_DB_COMPANION inside
// namespace veltra::db.
#include "database/query.h"
#include "database/sqlite/database_error.h"
#include "database/sqlite/sql_value.h"
#include "database/sqlite/statement.h"

#include <QHashFunctions>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace veltra::db {

enum class SqlType { Text, Integer, Real };

inline constexpr unsigned NotNull = 0;
inline constexpr unsigned Nullable = 1;
inline constexpr unsigned Secret = 2;

struct ColumnSpec {
    const char* name;
    const char* field;
    SqlType type;
    unsigned flags;
    const char* defaultSql = nullptr;
    const char* constraint = nullptr;

    constexpr bool nullable() const { return (flags & Nullable) != 0; }
    constexpr bool secret() const { return (flags & Secret) != 0; }
    constexpr bool hasDefault() const { return defaultSql != nullptr; }
    bool autoIncrement() const;
};

const char* sqlTypeName(SqlType type);

template <SqlType T>
struct SqlCppType;
template <>
struct SqlCppType<SqlType::Text> {
    using type = QString;
};
template <>
struct SqlCppType<SqlType::Integer> {
    using type = qint64;
};
template <>
struct SqlCppType<SqlType::Real> {
    using type = double;
};

template <SqlType T, unsigned Flags>
using FieldType =
    std::conditional_t<(Flags & Nullable) != 0, std::optional<typename SqlCppType<T>::type>, typename SqlCppType<T>::type>;

// A partial row's member: a value (possibly none for a nullable column) or absent.
template <class T>
class Value {
public:
    Value() = default;
    template <class U>
    requires(!std::is_same_v<std::remove_cvref_t<U>, Value> && std::is_constructible_v<T, U>) Value(U&& value)
        : _present(true), _value(std::forward<U>(value)) {}

    static Value absent() { return Value(); }
    bool present() const { return _present; }
    const T& value() const { return _value; }

    bool operator==(const Value&) const = default;

private:
    bool _present = false;
    T _value{};
};

// A column by SQL name with its value: what a write sends for it.
struct ColumnValue {
    QString name;
    SqlValue value;
    bool operator==(const ColumnValue&) const = default;
};
using ColumnMap = std::vector<ColumnValue>;

// ---- field helpers ---------------------------------------------------------------------------

QString valueText(const QString& v);
QString valueText(qint64 v);
QString valueText(double v);
template <class T>
QString valueText(const std::optional<T>& v) {
    return v ? valueText(*v) : QStringLiteral("null");
}

inline size_t fieldHash(const QString& v) { return qHash(v); }
inline size_t fieldHash(qint64 v) { return qHash(v); }
inline size_t fieldHash(double v) { return qHash(v); }
template <class T>
size_t fieldHash(const std::optional<T>& v) {
    return v ? fieldHash(*v) : size_t(0x6e756c6c);
}
inline size_t hashCombine(size_t seed, size_t h) {
    return seed ^ (h + size_t(0x9e3779b97f4a7c15ull) + (seed << 6) + (seed >> 2));
}

template <class T>
constexpr bool isNullable(const T*) {
    return false;
}
template <class T>
constexpr bool isNullable(const std::optional<T>*) {
    return true;
}
template <class T>
bool isNullValue(const T&) {
    return false;
}
template <class T>
bool isNullValue(const std::optional<T>& v) {
    return !v.has_value();
}

void bindField(Statement& st, int index, const QString& v);
inline void bindField(Statement& st, int index, qint64 v) { st.bindInteger(index, v); }
inline void bindField(Statement& st, int index, double v) { st.bindReal(index, v); }
template <class T>
void bindField(Statement& st, int index, const std::optional<T>& v) {
    if (v)
        bindField(st, index, *v);
    else
        st.bindNull(index);
}

inline void readValue(const Statement& st, int c, QString& out) { out = st.text(c); }
inline void readValue(const Statement& st, int c, qint64& out) { out = st.integer(c); }
inline void readValue(const Statement& st, int c, double& out) { out = st.real(c); }

class TableInfo;
[[noreturn]] void throwMissingValue(const TableInfo& table, const ColumnSpec& column);

// ---- table definition ------------------------------------------------------------------------

enum class WriteForm { insert, insertOrReplace, upsert };

class TableInfo {
public:
    TableInfo(const char* name, std::span<const ColumnSpec> columns, std::initializer_list<const char*> primaryKey);
    virtual ~TableInfo();
    TableInfo(const TableInfo&) = delete;
    TableInfo& operator=(const TableInfo&) = delete;

    const QString& name() const { return _name; }
    const QString& alias() const { return _alias; }
    std::span<const ColumnSpec> columns() const { return _columns; }
    const std::vector<int>& primaryKey() const { return _primaryKey; }
    // The column that SQLite numbers by itself ("PRIMARY KEY AUTOINCREMENT"), or -1.

    // -1 when the table has no such column.
    int columnIndex(std::string_view name) const;
    // The column named so; a name that the description lacks is a programming error.
    const ColumnSpec& column(std::string_view name) const;
    // Insert forms must give it: NOT NULL without a default, neither numbered by SQLite nor the
    // table's single INTEGER key (SQLite's row id).
    bool requiredOnInsert(int index) const;

    QString quotedName() const;
    QString quotedColumn(int index) const;
    QString quotedColumn(std::string_view name) const;

    QString createTableSql() const;
    // Secondary indexes: a search aid only, created when missing at every opening.
    struct Index {
        QString name;
        std::vector<int> columns;
    };
    const std::vector<Index>& indexes() const { return _indexes; }
    QString createIndexSql(const Index& index) const;
    QString columnDefinitionSql(int index) const;
    QString addColumnSql(std::string_view column) const;
    // The write of the columns in `present` (bit i: column i).
    QString writeSql(std::uint64_t present, WriteForm form) const;
    QString updateSql(std::uint64_t present, const Condition& where) const;
    QString selectSql(const Query& query) const;

    // Filters and orders, on columns of this table only.
    // True when one of the columns, read as text, matches the pattern under LIKE: the same rows
    // as "c1 LIKE p OR c2 LIKE p ...", with an integer column read as CAST(c AS TEXT), in one call
    // of the SQL function like_any per row.
    Condition likeAny(std::initializer_list<std::string_view> columns, SqlValue pattern) const;
    Condition eq(std::string_view column, SqlValue value) const;
    Condition lessThan(std::string_view column, SqlValue value) const;
    // The day of a date text ("yyyy-MM-dd" first) on or after / on or before `day` ("yyyy-MM-dd").
    // A row without a date matches neither.
    Condition dayOnOrAfter(std::string_view column, const QString& day) const;
    Condition dayOnOrBefore(std::string_view column, const QString& day) const;
    Condition isNull(std::string_view column) const;
    Condition like(std::string_view column, SqlValue pattern) const;
    Condition likeAsText(std::string_view column, SqlValue pattern) const;
    Condition in(std::string_view column, const std::vector<SqlValue>& values) const;
    OrderTerm asc(std::string_view column) const;
    OrderTerm desc(std::string_view column) const;

    // Same kind of table under the same alias.
    bool operator==(const TableInfo& other) const;
    friend size_t qHash(const TableInfo& table, size_t seed = 0) {
        return hashCombine(qHash(table._alias, seed), qHash(table._name));
    }

protected:
    void addIndex(const char* name, std::initializer_list<const char*> columns);

private:
    QString _name;
    QString _alias;
    std::vector<Index> _indexes;
    std::span<const ColumnSpec> _columns;
    std::vector<int> _primaryKey;
    int _autoIncrement = -1;
    QString _selectList;
};

[[noreturn]] void throwInvalidData(const TableInfo& table, const std::vector<QString>& refusals);

struct NoCompanion {};

template <class R, class C = NoCompanion>
class Table : public TableInfo {
public:
    using RowType = R;
    using CompanionType = C;
    static_assert(std::size(R::columns) <= 64, "a table has at most 64 columns");

    Table(const char* name, std::initializer_list<const char*> primaryKey) : TableInfo(name, R::columns, primaryKey) {}

    // Result column of each column of the table, under "prefix.name" when a prefix is given.
    std::vector<int> resolveColumns(const Statement& st, const QString& prefix = {}) const {
        std::vector<int> indices;
        indices.reserve(columns().size());
        for (const ColumnSpec& c : columns()) {
            const QString name = QString::fromLatin1(c.name);
            indices.push_back(st.columnIndex(prefix.isEmpty() ? name : prefix + u'.' + name));
        }
        return indices;
    }

    R readRow(const Statement& st, const std::vector<int>& indices) const {
        R row;
        size_t i = 0;
        row.visit([&](auto& field) {
            const ColumnSpec& spec = columns()[i];
            const int c = indices[i++];
            const bool missing = c < 0 || st.isNull(c);
            using F = std::remove_cvref_t<decltype(field)>;
            if constexpr (isNullable(static_cast<const F*>(nullptr))) {
                if (missing)
                    field.reset();
                else
                    readValue(st, c, field.emplace());
            } else {
                if (missing) throwMissingValue(*this, spec);
                readValue(st, c, field);
            }
        });
        return row;
    }

    R readRow(const Statement& st, const QString& prefix = {}) const { return readRow(st, resolveColumns(st, prefix)); }
};

// ---- generic operations on records -------------------------------------------------------------

template <class R>
QString rowText(const R& row) {
    QString out = QLatin1String(R::className) + u'(';
    bool first = true;
    size_t i = 0;
    row.visit([&](const auto& v) {
        const ColumnSpec& c = R::columns[i++];
        if (c.secret()) return;
        if (!first) out += QLatin1String(", ");
        first = false;
        out += QLatin1String(c.field) + QLatin1String(": ") + valueText(v);
    });
    return out + u')';
}

template <class C>
QString companionText(const C& companion) {
    QString out = QLatin1String(C::className) + u'(';
    bool first = true;
    size_t i = 0;
    companion.visit([&](const auto& v) {
        const ColumnSpec& c = C::RowType::columns[i++];
        if (c.secret()) return;
        if (!first) out += QLatin1String(", ");
        first = false;
        out += QLatin1String(c.field) + QLatin1String(": ");
        out += v.present() ? QLatin1String("Value(") + valueText(v.value()) + u')' : QStringLiteral("Value.absent()");
    });
    return out + u')';
}

template <class R>
size_t rowHash(const R& row, size_t seed) {
    size_t h = qHash(QLatin1String(R::className), seed);
    row.visit([&](const auto& v) { h = hashCombine(h, fieldHash(v)); });
    return h;
}

template <class R>
ColumnMap rowColumns(const R& row) {
    ColumnMap map;
    size_t i = 0;
    row.visit([&](const auto& v) { map.push_back({QString::fromLatin1(R::columns[i++].name), SqlValue(v)}); });
    return map;
}

template <class C>
ColumnMap companionColumns(const C& companion) {
    ColumnMap map;
    size_t i = 0;
    companion.visit([&](const auto& v) {
        const ColumnSpec& c = C::RowType::columns[i++];
        if (v.present()) map.push_back({QString::fromLatin1(c.name), SqlValue(v.value())});
    });
    return map;
}

template <class C>
std::uint64_t presentMask(const C& companion) {
    std::uint64_t mask = 0;
    int i = 0;
    companion.visit([&](const auto& v) {
        if (v.present()) mask |= std::uint64_t(1) << i;
        ++i;
    });
    return mask;
}

// Refuses a partial row before any statement: a NULL for a NOT NULL column, and when inserting
// every required column that is absent.
template <class C>
void checkIntegrity(const TableInfo& table, const C& companion, bool inserting) {
    std::vector<QString> refusals;
    int i = 0;
    companion.visit([&](const auto& v) {
        const ColumnSpec& c = table.columns()[i];
        if (!v.present()) {
            if (inserting && table.requiredOnInsert(i))
                refusals.push_back(QLatin1String(c.field) + QLatin1String(": This value was required, but isn't present"));
        } else if (!c.nullable() && isNullValue(v.value())) {
            refusals.push_back(QLatin1String(c.field) + QLatin1String(": Null fields cannot be written to a NOT NULL column"));
        }
        ++i;
    });
    if (!refusals.empty()) throwInvalidData(table, refusals);
}

// Binds the present columns to ?1, ?2... in column order; returns the next free index. Texts are
// borrowed: the companion must outlive the statement's run.
template <class C>
int bindPresent(Statement& st, const C& companion) {
    int param = 1;
    companion.visit([&](const auto& v) {
        if (v.present()) bindField(st, param++, v.value());
    });
    return param;
}

}  // namespace veltra::db

#define VELTRA_DB_ROW_FIELD_(field, sql, type, flags, ...) ::veltra::db::FieldType<::veltra::db::SqlType::type, (flags)> field{};
#define VELTRA_DB_COMPANION_FIELD_(field, sql, type, flags, ...) \
    ::veltra::db::Value<::veltra::db::FieldType<::veltra::db::SqlType::type, (flags)>> field{};
#define VELTRA_DB_SPEC_(field, sql, type, flags, ...) \
    ::veltra::db::ColumnSpec{sql, #field, ::veltra::db::SqlType::type, (flags)__VA_OPT__(, ) __VA_ARGS__},
#define VELTRA_DB_VISIT_(field, ...) f(field);

// The row record of a table: one field per column, in column order.
#define VELTRA_DB_ROW(Row, COLUMNS)                                                                       \
    struct Row {                                                                                          \
        COLUMNS(VELTRA_DB_ROW_FIELD_)                                                                     \
        static constexpr const char* className = #Row;                                                    \
        static constexpr ::veltra::db::ColumnSpec columns[] = {COLUMNS(VELTRA_DB_SPEC_)};                 \
        template <class F>                                                                                \
        void visit(F&& f) {                                                                               \
            COLUMNS(VELTRA_DB_VISIT_)                                                                     \
        }                                                                                                 \
        template <class F>                                                                                \
        void visit(F&& f) const {                                                                         \
            COLUMNS(VELTRA_DB_VISIT_)                                                                     \
        }                                                                                                 \
        bool operator==(const Row&) const = default;                                                      \
        QString toString() const { return ::veltra::db::rowText(*this); }                                 \
        ::veltra::db::ColumnMap toColumns() const { return ::veltra::db::rowColumns(*this); }             \
        friend size_t qHash(const Row& row, size_t seed = 0) { return ::veltra::db::rowHash(row, seed); } \
    };

// The partial-row record of a table: each column present (with a value) or absent. Extra members
// (the insert form) follow the column list.
#define VELTRA_DB_COMPANION(Companion, Row, COLUMNS, ...)                                           \
    struct Companion {                                                                              \
        COLUMNS(VELTRA_DB_COMPANION_FIELD_)                                                         \
        using RowType = Row;                                                                        \
        static constexpr const char* className = #Companion;                                        \
        template <class F>                                                                          \
        void visit(F&& f) {                                                                         \
            COLUMNS(VELTRA_DB_VISIT_)                                                               \
        }                                                                                           \
        template <class F>                                                                          \
        void visit(F&& f) const {                                                                   \
            COLUMNS(VELTRA_DB_VISIT_)                                                               \
        }                                                                                           \
        bool operator==(const Companion&) const = default;                                          \
        QString toString() const { return ::veltra::db::companionText(*this); }                     \
        ::veltra::db::ColumnMap toColumns() const { return ::veltra::db::companionColumns(*this); } \
        __VA_ARGS__                                                                                 \
    };
