#pragma once
#include "database/app_database.h"
#include "utils/platform_services.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QTime>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace veltra::db::test {

// A database in a temporary folder, with a fixed clock.
class StoreTest : public ::testing::Test {
protected:
    StoreTest() : platform(tmp.path()) {
        platform.setNow(QDateTime(QDate(2025, 3, 7), QTime(18, 30, 5, 123)));
        db = std::make_unique<AppDatabase>(platform);
    }

    QString supportDir() const { return platform.appSupportDir(); }
    QString dbFile() const { return QDir(supportDir()).filePath(QLatin1String(AppDatabase::fileName)); }

    // A fresh AppDatabase over the same folders, as at the next start.
    void reopen() {
        db.reset();
        db = std::make_unique<AppDatabase>(platform);
    }

    void exec(const char* sql) { db->connection().execute(sql); }

    // Rows of a query on the open database, each value as SQL gives it.
    std::vector<std::vector<SqlValue>> rows(const QString& sql) {
        Statement st = db->connection().prepare(sql);
        std::vector<std::vector<SqlValue>> out;
        while (st.step()) {
            std::vector<SqlValue> row;
            for (int c = 0; c < st.columnCount(); ++c) row.push_back(st.value(c));
            out.push_back(std::move(row));
        }
        return out;
    }
    SqlValue scalar(const QString& sql) {
        auto r = rows(sql);
        return r.empty() || r.front().empty() ? SqlValue() : r.front().front();
    }

    QTemporaryDir tmp;
    CustomPlatformServices platform;
    std::unique_ptr<AppDatabase> db;
};

inline std::optional<QString> text(const char* s) { return QString::fromUtf8(s); }

}  // namespace veltra::db::test

// Readable failures: texts and records print as themselves.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
namespace veltra::db {
template <class R>
requires requires(const R& r) { r.toString(); }
void PrintTo(const R& r, std::ostream* os) { *os << r.toString().toStdString(); }
}  // namespace veltra::db
