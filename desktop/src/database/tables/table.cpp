#include "database/tables/table.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <typeinfo>

namespace veltra::db {

bool ColumnSpec::autoIncrement() const { return constraint && std::strstr(constraint, "AUTOINCREMENT") != nullptr; }

const char* sqlTypeName(SqlType type) {
    switch (type) {
    case SqlType::Text: return "TEXT";
    case SqlType::Integer: return "INTEGER";
    case SqlType::Real: return "REAL";
    }
    return "TEXT";
}

QString valueText(const QString& v) { return v; }

QString valueText(qint64 v) { return QString::number(v); }

QString valueText(double v) {
    // Shortest form that reads back as the same number; a whole number keeps ".0".
    if (std::isnan(v)) return QStringLiteral("NaN");
    if (std::isinf(v)) return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    QString text = QString::fromLatin1(buffer, int(result.ptr - buffer));
    if (!text.contains(u'.') && !text.contains(u'e')) text += QLatin1String(".0");
    return text;
}

void bindField(Statement& st, int index, const QString& v) { st.bindText(index, v, /*borrowed=*/true); }

namespace {
QString quote(const char* identifier) {
    // Identifiers come from the descriptions only; quoting keeps words such as "key" plain names.
    return u'"' + QString::fromLatin1(identifier).replace(u'"', QLatin1String("\"\"")) + u'"';
}
}  // namespace

void throwMissingValue(const TableInfo& table, const ColumnSpec& column) {
    throw DatabaseError(
        ("Missing value for the NOT NULL column " + table.name() + u'.' + QLatin1String(column.name)).toStdString());
}

void throwInvalidData(const TableInfo& table, const std::vector<QString>& refusals) {
    QString message = QLatin1String("Invalid data for table ") + table.name() + QLatin1String(": ");
    for (size_t i = 0; i < refusals.size(); ++i) {
        if (i) message += QLatin1String("; ");
        message += refusals[i];
    }
    throw InvalidDataError(message.toStdString());
}

TableInfo::TableInfo(const char* name, std::span<const ColumnSpec> columns, std::initializer_list<const char*> primaryKey)
    : _name(QString::fromLatin1(name)), _alias(_name), _columns(columns) {
    for (const char* key : primaryKey) {
        const int index = columnIndex(key);
        if (index < 0) throw std::logic_error(std::string("unknown key column ") + key + " of " + name);
        _primaryKey.push_back(index);
    }
    for (size_t i = 0; i < _columns.size(); ++i) {
        if (_columns[i].autoIncrement()) _autoIncrement = int(i);
        if (i) _selectList += QLatin1String(", ");
        _selectList += quote(_columns[i].name);
    }
}

TableInfo::~TableInfo() = default;

int TableInfo::columnIndex(std::string_view name) const {
    for (size_t i = 0; i < _columns.size(); ++i) {
        if (name == _columns[i].name) return int(i);
    }
    return -1;
}

const ColumnSpec& TableInfo::column(std::string_view name) const {
    const int index = columnIndex(name);
    if (index < 0) throw std::logic_error("table " + _name.toStdString() + " has no column " + std::string(name));
    return _columns[size_t(index)];
}

bool TableInfo::requiredOnInsert(int index) const {
    const ColumnSpec& c = _columns[size_t(index)];
    if (c.nullable() || c.hasDefault() || c.autoIncrement()) return false;
    const bool rowId = _primaryKey.size() == 1 && _primaryKey.front() == index && c.type == SqlType::Integer;
    return !rowId;
}

QString TableInfo::quotedName() const { return quote(_name.toLatin1().constData()); }

QString TableInfo::quotedColumn(int index) const { return quote(_columns[size_t(index)].name); }

QString TableInfo::quotedColumn(std::string_view name) const { return quote(column(name).name); }

QString TableInfo::columnDefinitionSql(int index) const {
    const ColumnSpec& c = _columns[size_t(index)];
    QString sql = quote(c.name) + u' ' + QLatin1String(sqlTypeName(c.type)) +
                  (c.nullable() ? QLatin1String(" NULL") : QLatin1String(" NOT NULL"));
    if (c.defaultSql) sql += QLatin1String(" DEFAULT ") + QLatin1String(c.defaultSql);
    if (c.constraint) sql += u' ' + QLatin1String(c.constraint);
    return sql;
}

QString TableInfo::createTableSql() const {
    QString sql = QLatin1String("CREATE TABLE IF NOT EXISTS ") + quotedName() + QLatin1String(" (");
    for (size_t i = 0; i < _columns.size(); ++i) {
        if (i) sql += QLatin1String(", ");
        sql += columnDefinitionSql(int(i));
    }
    if (!_primaryKey.empty() && _autoIncrement < 0) {
        sql += QLatin1String(", PRIMARY KEY (");
        for (size_t i = 0; i < _primaryKey.size(); ++i) {
            if (i) sql += QLatin1String(", ");
            sql += quotedColumn(_primaryKey[i]);
        }
        sql += u')';
    }
    return sql + QLatin1String(");");
}

void TableInfo::addIndex(const char* name, std::initializer_list<const char*> columns) {
    Index index{QString::fromLatin1(name), {}};
    for (const char* column : columns) index.columns.push_back(columnIndex(this->column(column).name));
    _indexes.push_back(std::move(index));
}

QString TableInfo::createIndexSql(const Index& index) const {
    QString sql = QLatin1String("CREATE INDEX IF NOT EXISTS ") + quote(index.name.toLatin1().constData()) +
                  QLatin1String(" ON ") + quotedName() + QLatin1String(" (");
    for (size_t i = 0; i < index.columns.size(); ++i) {
        if (i) sql += QLatin1String(", ");
        sql += quotedColumn(index.columns[i]);
    }
    return sql + QLatin1String(");");
}

QString TableInfo::addColumnSql(std::string_view column) const {
    return QLatin1String("ALTER TABLE ") + quotedName() + QLatin1String(" ADD COLUMN ") +
           columnDefinitionSql(columnIndex(this->column(column).name)) + u';';
}

QString TableInfo::writeSql(std::uint64_t present, WriteForm form) const {
    QString sql = form == WriteForm::insertOrReplace ? QLatin1String("INSERT OR REPLACE INTO ") : QLatin1String("INSERT INTO ");
    sql += quotedName();
    if (present == 0) return sql + QLatin1String(" DEFAULT VALUES");
    // Only the upsert form has an update clause.
    const bool upsert = form == WriteForm::upsert;
    QString names, values, updates;
    int param = 1;
    for (size_t i = 0; i < _columns.size(); ++i) {
        if (!(present & (std::uint64_t(1) << i))) continue;
        const QString name = quotedColumn(int(i));
        if (param > 1) {
            names += QLatin1String(", ");
            values += QLatin1String(", ");
            if (upsert) updates += QLatin1String(", ");
        }
        names += name;
        values += u'?' + QString::number(param++);
        if (upsert) updates += name + QLatin1String(" = excluded.") + name;
    }
    sql += QLatin1String(" (") + names + QLatin1String(") VALUES (") + values + u')';
    if (upsert) {
        sql += QLatin1String(" ON CONFLICT(");
        for (size_t i = 0; i < _primaryKey.size(); ++i) {
            if (i) sql += QLatin1String(", ");
            sql += quotedColumn(_primaryKey[i]);
        }
        sql += QLatin1String(") DO UPDATE SET ") + updates;
    }
    return sql;
}

QString TableInfo::updateSql(std::uint64_t present, const Condition& where) const {
    QString sql = QLatin1String("UPDATE ") + quotedName() + QLatin1String(" SET ");
    int param = 1;
    for (size_t i = 0; i < _columns.size(); ++i) {
        if (!(present & (std::uint64_t(1) << i))) continue;
        if (param > 1) sql += QLatin1String(", ");
        sql += quotedColumn(int(i)) + QLatin1String(" = ?") + QString::number(param++);
    }
    // The condition's placeholders are plain "?": they take the numbers after the SET values.
    return sql + QLatin1String(" WHERE ") + where.sql;
}

QString TableInfo::selectSql(const Query& query) const {
    QString sql = QLatin1String("SELECT ") + _selectList + QLatin1String(" FROM ") + quotedName();
    if (query.where) sql += QLatin1String(" WHERE ") + query.where->sql;
    for (size_t i = 0; i < query.orderBy.size(); ++i)
        sql += (i ? QLatin1String(", ") : QLatin1String(" ORDER BY ")) + query.orderBy[i].sql;
    if (query.limit) sql += QLatin1String(" LIMIT ? OFFSET ?");
    return sql;
}

Condition TableInfo::eq(std::string_view column, SqlValue value) const {
    return {quotedColumn(column) + QLatin1String(" = ?"), {std::move(value)}};
}

Condition TableInfo::lessThan(std::string_view column, SqlValue value) const {
    return {quotedColumn(column) + QLatin1String(" < ?"), {std::move(value)}};
}

Condition TableInfo::dayOnOrAfter(std::string_view column, const QString& day) const {
    return {QLatin1String("substr(") + quotedColumn(column) + QLatin1String(", 1, 10) >= ?"), {SqlValue(day)}};
}

Condition TableInfo::dayOnOrBefore(std::string_view column, const QString& day) const {
    return {QLatin1String("substr(") + quotedColumn(column) + QLatin1String(", 1, 10) <= ?"), {SqlValue(day)}};
}

Condition TableInfo::isNull(std::string_view column) const { return {quotedColumn(column) + QLatin1String(" IS NULL"), {}}; }

Condition TableInfo::like(std::string_view column, SqlValue pattern) const {
    return {quotedColumn(column) + QLatin1String(" LIKE ?"), {std::move(pattern)}};
}

Condition TableInfo::likeAsText(std::string_view column, SqlValue pattern) const {
    return {QLatin1String("CAST(") + quotedColumn(column) + QLatin1String(" AS TEXT) LIKE ?"), {std::move(pattern)}};
}

Condition TableInfo::likeAny(std::initializer_list<std::string_view> columns, SqlValue pattern) const {
    QString sql = QLatin1String("like_any(?");
    for (std::string_view c : columns) sql += QLatin1String(", ") + quotedColumn(c);
    return {sql + u')', {std::move(pattern)}};
}

Condition TableInfo::in(std::string_view column, const std::vector<SqlValue>& values) const {
    if (values.empty()) return {QStringLiteral("0"), {}};
    QString sql = quotedColumn(column) + QLatin1String(" IN (");
    for (size_t i = 0; i < values.size(); ++i) sql += i ? QLatin1String(", ?") : QLatin1String("?");
    return {sql + u')', values};
}

OrderTerm TableInfo::asc(std::string_view column) const { return {quotedColumn(column) + QLatin1String(" ASC")}; }

OrderTerm TableInfo::desc(std::string_view column) const { return {quotedColumn(column) + QLatin1String(" DESC")}; }

bool TableInfo::operator==(const TableInfo& other) const { return typeid(*this) == typeid(other) && _alias == other._alias; }

}  // namespace veltra::db
