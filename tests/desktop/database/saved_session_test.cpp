/*
 * Checks how a signed-in session is saved, protected and read back, and how local times are
 * written as text. The session row lives in the database while the key that opens its token lives
 * in a separate file, so the tests change each side on its own: they overwrite the column, swap or
 * remove the key file, and make the insert fail. A token that cannot be opened has to read as no
 * session at all, not as an error. The last tests look at the protection and the timestamp text
 * without going through a store.
 */
#include "store_fixture.h"

#include "database/daos/auth_dao.h"
#include "utils/data_protection.h"
#include "utils/local_time.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace veltra::db::test {
namespace {

const QString kToken = QStringLiteral("42|veltra-bearer-token-ABCDEFGHIJKLMNOP");

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(StoreTest, SavedSessionRoundTripKeepsTheTokenProtected) {
    AuthDao& dao = db->authDao();
    EXPECT_EQ(dao.getSavedAuth(), std::nullopt);
    dao.clearAuth();  // on an empty table

    dao.saveAuth("awa", "first-token", R"({"LoginOp":"awa"})", R"(["*"])");
    // The first id is kept so that the second save can be seen to replace the row: one row
    // remains, with a higher id.
    const qint64 firstId = dao.getSavedAuth()->id;
    // The clock is moved away from the fixture's time, so the date checked below can only come
    // from the second save.
    platform.setNow(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0, 0)));
    dao.saveAuth("yao", kToken, R"({"LoginOp":"yao"})", R"(["clients.view"])");

    const auto saved = dao.getSavedAuth();
    ASSERT_TRUE(saved);
    EXPECT_EQ(db->count(db->localAuth()), 1);
    EXPECT_GT(saved->id, firstId);
    EXPECT_EQ(saved->loginOp, "yao");
    EXPECT_EQ(saved->token, kToken);
    EXPECT_EQ(saved->operateurJson, R"({"LoginOp":"yao"})");
    EXPECT_EQ(saved->abilitiesJson, R"(["clients.view"])");
    EXPECT_TRUE(saved->savedAt.startsWith("2024-03-05T14:30:00")) << saved->savedAt.toStdString();
    EXPECT_FALSE(saved->toString().contains(kToken));

    // The column holds Base64 text that is not the token; the file never holds it in clear.
    const QString stored = scalar("SELECT token FROM local_auth").toText();
    EXPECT_NE(stored, kToken);
    EXPECT_TRUE(QByteArray::fromBase64Encoding(stored.toLatin1(), QByteArray::AbortOnBase64DecodingErrors));
    db->close();
    EXPECT_FALSE(fileBytes(dbFile()).contains(kToken.toUtf8()));
    // SQLite may leave a deleted row's bytes in the page, so the replaced session's token is
    // searched for as well.
    EXPECT_FALSE(fileBytes(dbFile()).contains("first-token"));

    // A new AppDatabase holds nothing from the save, so the token has to open with the key file
    // alone.
    reopen();
    EXPECT_EQ(db->authDao().getSavedAuth()->token, kToken);
    db->authDao().clearAuth();
    EXPECT_EQ(db->authDao().getSavedAuth(), std::nullopt);
}

TEST_F(StoreTest, UnreadableTokenReadsAsNoSession) {
    db->authDao().saveAuth("awa", kToken, "{}", "[]");
    const QString keyFile = db->dataProtection().keyFilePath();

    // Another key (another user or machine): no session, nothing else broken.
    QByteArray otherKey(32, 'k');
    {
        // The braces close the file, and so flush it, before the session is read. The same
        // AppDatabase then has to take its key from the file again, not from memory.
        QFile f(keyFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(otherKey);
    }
    EXPECT_EQ(db->authDao().getSavedAuth(), std::nullopt);

    // Damaged texts, or no key at all.
    const char* damaged[] = {"not base64 !!", "", "AAAA", "c2hvcnQ="};
    for (const char* t : damaged) {
        exec(("UPDATE local_auth SET token = '" + std::string(t) + "'").c_str());
        EXPECT_EQ(db->authDao().getSavedAuth(), std::nullopt) << t;
    }
    QFile::remove(keyFile);
    db->authDao().saveAuth("awa", kToken, "{}", "[]");  // a new key is made
    EXPECT_EQ(db->authDao().getSavedAuth()->token, kToken);
    QFile::remove(keyFile);
    EXPECT_EQ(db->authDao().getSavedAuth(), std::nullopt);
}

TEST_F(StoreTest, FailedSaveKeepsThePreviousSession) {
    db->authDao().saveAuth("awa", kToken, "{}", "[]");
    // A save replaces the old row, and RAISE(ABORT) undoes only the failing insert. The old
    // session therefore survives only if its removal is rolled back together with that insert.
    exec("CREATE TRIGGER full BEFORE INSERT ON local_auth BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    EXPECT_THROW(db->authDao().saveAuth("yao", "other", "{}", "[]"), DatabaseError);
    const auto saved = db->authDao().getSavedAuth();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->loginOp, "awa");
    EXPECT_EQ(saved->token, kToken);
}

TEST_F(StoreTest, KeyFileIsPrivateToTheUser) {
    DataProtection protection(platform);
    const QString once = protection.protect(kToken);
    const QString twice = protection.protect(kToken);
    EXPECT_NE(once, twice);  // a fresh nonce each time
    EXPECT_EQ(protection.unprotect(once), kToken);
    EXPECT_EQ(protection.unprotect(twice), kToken);
    // An empty text comes back as an empty text, which is distinct from nullopt, the answer for a
    // text that cannot be opened.
    EXPECT_EQ(protection.unprotect(protection.protect("")), QString(""));

    struct stat file {
    }, folder{};
    const QByteArray path = QFile::encodeName(protection.keyFilePath());
    ASSERT_EQ(::stat(path.constData(), &file), 0);
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(protection.keyFilePath()).absolutePath()).constData(), &folder), 0);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(QFileInfo(protection.keyFilePath()).size(), 32);
    EXPECT_TRUE(protection.keyFilePath().startsWith(platform.configDir()));

    // A flipped byte is refused, not decoded into something else.
    QByteArray box = QByteArray::fromBase64(once.toLatin1());
    // Flipping the lowest bit keeps the length and the Base64 form intact, so only a check on the
    // content itself can refuse the text.
    box[box.size() - 1] = char(box[box.size() - 1] ^ 1);
    EXPECT_EQ(protection.unprotect(QString::fromLatin1(box.toBase64())), std::nullopt);
}

TEST(LocalTime, IsoTextWithoutZone) {
    const QDateTime t(QDate(2025, 3, 14), QTime(9, 5, 7, 250));
    EXPECT_EQ(localIsoTimestamp(t), "2025-03-14T09:05:07.250");
    // The second argument follows the milliseconds as three more digits: 250 and 431 give .250431,
    // while 0 adds nothing. A year below 1000 is padded to four digits.
    EXPECT_EQ(localIsoTimestamp(t, 431), "2025-03-14T09:05:07.250431");
    EXPECT_EQ(localIsoTimestamp(QDateTime(QDate(987, 1, 2), QTime(23, 0, 0, 0)), 0), "0987-01-02T23:00:00.000");
}

}  // namespace
}  // namespace veltra::db::test
