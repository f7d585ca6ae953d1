/*
 * Runs UpdateService against HTTP servers on the loopback address and a launcher that records
 * instead of executing. The first tests check the static helpers for versions, digests, default
 * options and publisher names. The fixture tests then follow the whole path: the feed gives an
 * UpdateInfo, the digest is fetched, the installer is streamed into a temporary folder, its hash
 * is compared, and the launcher receives the path. The fixture's reply members are read at request
 * time, so a test changes them between runs to provoke a failure. Failing downloads are checked
 * for what they leave behind as well: no launch and no file.
 */
#include "services/update_service.h"

#include "network/http_failure.h"
#include "support/fake_server.h"
#include "support/task_runner.h"
#include "utils/update_platform.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace veltra;
using namespace std::chrono_literals;
using veltra::test::FakeReply;
using veltra::test::FakeServer;
using veltra::test::runTask;

namespace {

// Shared by the service options, the fake routes and the default feed check, so the tests fail
// together if the built-in path changes.
const QString feedPath = QStringLiteral("/repos/groupeveltra/veltrafinance/releases/latest");

// Records what it is asked to start, with the file's content at that moment.
struct RecordingLauncher : InstallerLauncher {
    QStringList paths;
    QList<QByteArray> contents;
    void start(const QString& path) override {
        paths << path;
        // The file is read inside start() because what matters is the content at launch. An
        // unreadable file gives a marker text rather than empty bytes, so a comparison with the
        // expected installer fails visibly.
        QFile file(path);
        contents << (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
    }
};

// An answer without Content-Length (unless `head` gives other headers), ended by closing the connection.
class UnsizedServer {
public:
    explicit UnsizedServer(
        QByteArray body,
        QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n")
        : _body(std::move(body)), _head(std::move(head)) {
        // Port 0 lets the system pick a free port; url() reads the chosen one back, so it is
        // meaningful after listen() has succeeded. The handlers below capture `this`, hence the
        // object has to stay in place while clients use it.
        _server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&_server, &QTcpServer::newConnection, &_server, [this] {
            // One newConnection signal can stand for several waiting sockets, so the queue is
            // drained until it returns null.
            while (QTcpSocket* socket = _server.nextPendingConnection()) {
                // Each connection has its own buffer, kept alive by the lambda that holds it. A
                // request may arrive in several pieces, and a local variable would lose the
                // earlier ones.
                auto request = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                    request->append(socket->readAll());
                    // The blank line ends the request headers. Answering before it arrives could
                    // close the socket while the client is still sending.
                    if (!request->contains("\r\n\r\n")) return;
                    socket->write(_head);
                    socket->write(_body);
                    // disconnectFromHost() sends the pending bytes before closing. With the
                    // default head, that close is the client's sole sign that the body is
                    // complete.
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(_server.serverPort()).arg(path); }

private:
    QTcpServer _server;
    QByteArray _body, _head;
};

// toHex() writes lower case, so the result is 64 lower-case characters; tests wanting another form
// convert it themselves.
QByteArray sha256Hex(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

// Holds one fake server, one temporary folder and one recording launcher per test. The launcher's
// lists and `progress` accumulate over several downloads in the same test, so a test that runs a
// second successful download must clear them first.
struct UpdateFixture : ::testing::Test {
    FakeServer server;
    QTemporaryDir temp;
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    // 200000 filler bytes plus a 16-byte tail make 200016 bytes. That is large enough to be sent
    // in several chunks, and the distinct tail exposes a truncated file.
    QByteArray installer = QByteArray(200000, 'x') + "MZ-installer-end";
    std::vector<double> progress;

    QString url(const QString& path) const { return server.baseUrl().toString() + path; }

    // Installed version 1.0.0+1 makes the release v1.0.1 an update. Loopback HTTP has to be
    // allowed because the fake server has no TLS, and the 2 s time-outs keep a hanging request
    // from blocking the run for long.
    UpdateServiceOptions options(const QString& installed = QStringLiteral("1.0.0+1")) const {
        UpdateServiceOptions o;
        o.feedUrl = QUrl(url(feedPath));
        o.installedVersion = installed;
        o.tempDir = temp.path();
        o.launcher = launcher;
        o.allowLoopbackHttp = true;
        o.connectTimeout = 2s;
        o.receiveTimeout = 2s;
        return o;
    }

    // The size is a fixed filler and does not match the bytes served; UpdateInfo as built by
    // info() carries no size either.
    static Json asset(const QString& name, const QString& address) {
        return Json{{"name", name.toStdString()}, {"browser_download_url", address.toStdString()}, {"size", 10}};
    }

    // The order of the assets matters. The digest precedes the installer and also contains ".exe"
    // in its name, so a search by substring would pick the wrong file; other.exe comes last, so
    // the first real .exe has to win.
    Json release(const QString& tag) const {
        return Json{{"tag_name", tag.toStdString()},
                    {"assets", Json::array({asset("notes.txt", url("/dl/notes.txt")),
                                            asset("VeltraFinance-setup.exe.sha256", url("/dl/setup.exe.sha256")),
                                            asset("VeltraFinance-setup.exe", url("/dl/setup.exe")),
                                            asset("other.exe", url("/dl/other.exe"))})}};
    }

    // What checkForUpdate() must produce from release("v1.0.1"): the version has lost its leading
    // "v", and both addresses come from the matching assets.
    UpdateInfo info() const { return UpdateInfo{"1.0.1", url("/dl/setup.exe"), url("/dl/setup.exe.sha256")}; }

    // The answers of the two downloads, changed between runs.
    FakeReply digestReply, installerReply;

    // The digest text is sent as given and need not fit the installer, which is how tests provoke
    // a mismatch. The installer goes out in chunks of 32768 bytes, so 200016 bytes take seven
    // chunks and progress has several steps to report. Tests that want another installer reply
    // must set it after this call.
    void serveInstaller(const QByteArray& digestText) {
        digestReply = FakeReply::text(200, digestText);
        installerReply = FakeReply::bytes(200, installer);
        installerReply.chunkSize = 32768;
        installerReply.chunkInterval = 1ms;
    }

    // The handlers return the members as they are when the request comes in. Tests can therefore
    // replace a reply between two downloads without registering the route again.
    void SetUp() override {
        server.on("GET", "/dl/setup.exe.sha256").handle([this](const auto&) { return digestReply; });
        server.on("GET", "/dl/setup.exe").handle([this](const auto&) { return installerReply; });
    }

    // The service is local, which works because runTask() finishes the task before returning;
    // failures of the task come out of this method as exceptions.
    void download(UpdateInfo which) {
        UpdateService service(options());
        runTask(service.downloadAndInstall(std::move(which), [this](double p) { progress.push_back(p); }));
    }

    // Every file left under the temporary folder.
    QStringList filesLeft() const {
        // Hidden files are included so that a partial download under a dot name would be noticed.
        // Folders are not listed, so an empty leftover folder needs a separate check.
        QStringList files;
        QDirIterator it(temp.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) files << it.next();
        return files;
    }
};

}  // namespace

// Missing pieces count as zero (1.0 equals 1.0.0), a fourth piece is ignored, and a suffix after
// "-" or "+" has no weight, so 1.2.0-beta is not newer than 1.2.0. Pieces compare as numbers:
// 1.0.10 is newer than 1.0.9, although text order would say the reverse. A version without
// numbers, such as x.y, is not newer than 1.0.0.
TEST(UpdateVersions, ComparesThreePiecesWithoutBuildSuffix) {
    struct Case {
        const char* remote;
        const char* installed;
        bool newer;
    };
    const Case cases[] = {
        {"1.0.1", "1.0.0", true},      {"1.1", "1.0.0", true},        {"2", "1.0.0", true},        {"1.0.0", "1.0.0", false},
        {"1.0", "1.0.0", false},       {"0.9.9", "1.0.0", false},     {"1.0.0.5", "1.0.0", false}, {"1.2.0-beta", "1.2.0", false},
        {"1.2.0-beta", "1.1.9", true}, {"1.0.10", "1.0.9", true},     {"1.0.1", "1.0.3+1", false}, {"1.0.3", "1.0.3+1", false},
        {"1.0.4", "1.0.3+1", true},    {"1.0.3+7", "1.0.3+1", false}, {"x.y", "1.0.0", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpdateService::_isNewer(c.remote, c.installed), c.newer) << c.remote << " vs " << c.installed;
}

TEST(UpdateDigest, ReadsTheFirstWordInLowerCase) {
    const QByteArray digest = sha256Hex("abc");
    EXPECT_EQ(UpdateService::_parseDigest(digest), digest);
    // The usual checksum file layout: digest, blanks, file name. Leading blanks are skipped and
    // upper case is folded, so the result can be compared directly with a computed hash.
    EXPECT_EQ(UpdateService::_parseDigest("\n  " + digest.toUpper() + "  VeltraFinance-setup.exe\r\n"), digest);
    EXPECT_EQ(UpdateService::_parseDigest(digest + "\tfile"), digest);
    // Rejected in turn: empty, blank, 63 characters, 65 characters, 64 characters that are not
    // hexadecimal, and 64 digits split by a space, where the first word has just 32. No value is
    // returned for these, rather than a shortened digest.
    for (const QByteArray& bad : {QByteArray(), QByteArray("   \n"), digest.left(63), digest + "0", QByteArray(64, 'g'),
                                  digest.left(32) + " " + digest.mid(32)})
        EXPECT_FALSE(UpdateService::_parseDigest(bad).has_value()) << bad.toStdString();
}

TEST(UpdateOptions, FeedIsHttpsOnTheBuildsHostAndPath) {
    const QUrl feed = UpdateServiceOptions::defaultFeedUrl();
    EXPECT_EQ(feed.scheme(), "https");
    EXPECT_FALSE(feed.host().isEmpty());
    EXPECT_EQ(feed.path(), feedPath);
    EXPECT_FALSE(UpdateServiceOptions{}.allowLoopbackHttp);
    EXPECT_EQ(UpdateServiceOptions{}.connectTimeout, 10s);
    EXPECT_EQ(UpdateServiceOptions{}.receiveTimeout, 60s);
    // 512 MiB is 536870912, which still fits in an int, so the product does not overflow before
    // the comparison.
    EXPECT_EQ(UpdateServiceOptions{}.maxInstallerBytes, 512 * 1024 * 1024);
}

// The comparison is exact and case-sensitive, without prefix matching. An empty expected publisher
// accepts any signer, but an empty signer is refused as soon as a publisher is expected.
TEST(UpdatePublisher, TheSignerMustBeTheBuildsPublisherWhenOneIsSet) {
    EXPECT_TRUE(signerMatchesPublisher("Anyone Ltd", ""));
    EXPECT_TRUE(signerMatchesPublisher("Veltra Finance", "Veltra Finance"));
    for (const char* other : {"", "Veltra Finance Ltd", "veltra finance", "Other Corp"})
        EXPECT_FALSE(signerMatchesPublisher(other, "Veltra Finance")) << other;
}

TEST_F(UpdateFixture, NewerReleaseGivesItsInstallerAndDigest) {
    server.on("GET", feedPath).reply(200, release("v1.0.1"));
    UpdateService service(options());
    const auto found = runTask(service.checkForUpdate());
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, info());
    const auto request = server.lastRequest(feedPath, "GET");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->header("Accept"), "application/vnd.github+json");
    // The feed is queried anonymously; a session token must not travel with the update request.
    EXPECT_FALSE(request->hasHeader("Authorization"));
}

TEST_F(UpdateFixture, SameOrOlderReleaseGivesNone) {
    Json current;
    // The handler captures `current` by reference, so assigning it before each check changes the
    // next answer while the route stays registered once.
    server.on("GET", feedPath).handle([&](const auto&) { return FakeReply::json(200, current); });
    for (const char* tag : {"v1.0.0", "1.0", "v0.9.9", "v1.0.0.5"}) {
        current = Json{{"tag_name", tag}};  // no assets needed
        UpdateService service(options());
        EXPECT_FALSE(runTask(service.checkForUpdate()).has_value()) << tag;
    }
    // The installed build suffix does not make an older release look newer.
    current = release("v1.0.1");
    UpdateService service(options("1.0.3+1"));
    EXPECT_FALSE(runTask(service.checkForUpdate()).has_value());
}

// Tag v2.0.0 is newer than the installed 1.0.0, which forces the service to go on to the assets.
// With an older tag it would stop early and the missing or refused assets would go unnoticed.
TEST_F(UpdateFixture, MalformedReleasesFail) {
    struct Case {
        FakeReply reply;
        QString message;  // empty: any failure
    };
    Json noExe = release("v2.0.0");
    noExe["assets"] = Json::array({asset("a.sha256", url("/a.sha256"))});
    Json noDigest = release("v2.0.0");
    noDigest["assets"] = Json::array({asset("a.exe", url("/a.exe"))});
    Json insecure = release("v2.0.0");
    // allowLoopbackHttp is on here, yet plain HTTP to another host has to fail: the permission
    // covers the loopback address alone.
    insecure["assets"] = Json::array({asset("a.exe", "http://downloads.example/a.exe"), asset("a.sha256", url("/a.sha256"))});
    const std::vector<Case> cases = {
        {FakeReply::json(200, noExe), QStringLiteral("Aucun installeur .exe trouvé dans la release")},
        {FakeReply::json(200, noDigest), QStringLiteral("Fichier .sha256 manquant dans la release")},
        {FakeReply::json(200, insecure), {}},
        {FakeReply::json(200, Json{{"tag_name", "v2.0.0"}}), {}},
        {FakeReply::json(200, Json{{"tag_name", 2}}), {}},
        {FakeReply::json(200, Json::array()), {}},
        {FakeReply::text(200, "<html>"), {}},
        {FakeReply::json(404, Json{{"message", "Not Found"}}), {}},
    };
    FakeReply current;
    server.on("GET", feedPath).handle([&](const auto&) { return current; });
    for (const Case& c : cases) {
        current = c.reply;
        UpdateService service(options());
        // A case with a message must end in an UpdateError with that exact text. HttpFailure is
        // accepted just for cases without a message, such as the 404, and any other exception type
        // escapes and fails the test.
        try {
            runTask(service.checkForUpdate());
            ADD_FAILURE() << "no failure for " << c.reply.body.toStdString();
        } catch (const UpdateError& e) {
            if (!c.message.isEmpty()) {
                EXPECT_EQ(e.message(), c.message);
            }
        } catch (const HttpFailure& e) {
            EXPECT_TRUE(c.message.isEmpty()) << e.what();
        }
    }
}

TEST_F(UpdateFixture, PlainHttpIsRefusedUnlessTheTestAllowsLoopback) {
    server.on("GET", feedPath).reply(200, release("v1.0.1"));
    serveInstaller(sha256Hex(installer));
    auto o = options();
    o.allowLoopbackHttp = false;
    UpdateService service(o);
    EXPECT_THROW(runTask(service.checkForUpdate()), UpdateError);
    EXPECT_THROW(runTask(service.downloadAndInstall(info())), UpdateError);
    // The refusal has to come from the address check before anything is sent, so both calls leave
    // the server without a single request.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(launcher->paths.isEmpty());
}

TEST_F(UpdateFixture, MatchingDigestStartsExactlyTheVerifiedFileOnce) {
    // An upper-case digest followed by a file name has to match as well as a bare lower-case one.
    serveInstaller(sha256Hex(installer).toUpper() + "  VeltraFinance-setup.exe\n");
    UpdateInfo hostile = info();
    // The query decodes to ../../evil.bat. The saved file must keep the fixed installerFileName,
    // since a name taken from the address could place it outside the folder or change its type.
    hostile.downloadUrl = url("/dl/setup.exe?name=..%2F..%2Fevil.bat");
    download(hostile);

    ASSERT_EQ(launcher->paths.size(), 1);
    const QFileInfo started(launcher->paths.front());
    EXPECT_EQ(started.fileName(), UpdateService::installerFileName);
    // "veltra-update-" is 14 characters; whatever follows it in the folder name is left unchecked.
    EXPECT_EQ(started.dir().dirName().left(14), "veltra-update-");
    // The download folder must sit directly in the configured temporary folder. Canonical paths
    // are compared because the system's temporary path may go through a symbolic link.
    EXPECT_EQ(QDir(started.dir().filePath("..")).canonicalPath(), QDir(temp.path()).canonicalPath());
    EXPECT_EQ(launcher->contents.front(), installer);
    // After a successful start the file has to stay, as the installer is still using it, and no
    // partial copy may remain beside it.
    EXPECT_EQ(filesLeft(), QStringList{started.filePath()});
    // The digest comes first; progress rises to the whole.
    ASSERT_EQ(server.requests().size(), 2u);
    // Fetching the digest first means that a bad digest is found before the large transfer begins.
    EXPECT_EQ(server.requests()[0].path, "/dl/setup.exe.sha256");
    EXPECT_FALSE(server.requests()[1].hasHeader("Authorization"));
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);
}

TEST_F(UpdateFixture, MismatchDeletesTheFileAndStartsNothing) {
    serveInstaller(sha256Hex("something else"));
    EXPECT_THROW(download(info()), IntegrityException);
    EXPECT_TRUE(launcher->paths.isEmpty());
    EXPECT_TRUE(filesLeft().isEmpty());
    // filesLeft() sees files alone, so this also proves that the download folder itself was
    // removed.
    EXPECT_TRUE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(QString::fromUtf8(IntegrityException().what()), IntegrityException::message());
    EXPECT_EQ(IntegrityException::message(), QStringLiteral("Vérification SHA256 échouée — fichier corrompu ou falsifié"));
}

TEST_F(UpdateFixture, MissingOrMalformedDigestDownloadsNothing) {
    // The three texts are not hexadecimal, empty, and cut to 40 of the 64 digits. They share one
    // message, because each is a successful answer whose content is unusable.
    for (const QByteArray& digestText : {QByteArray("not a digest"), QByteArray(), sha256Hex(installer).left(40)}) {
        serveInstaller(digestText);
        try {
            download(info());
            ADD_FAILURE() << "no failure";
        } catch (const UpdateError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Format SHA256 invalide reçu du serveur"));
        }
    }
    digestReply = FakeReply::json(404, Json{{"message", "Not Found"}});
    EXPECT_THROW(download(info()), HttpFailure);
    // Requests are not cleared between the runs, so this zero covers all four of them, including
    // the 404.
    EXPECT_EQ(server.count("/dl/setup.exe"), 0);
    EXPECT_TRUE(launcher->paths.isEmpty());
    EXPECT_TRUE(filesLeft().isEmpty());
}

TEST_F(UpdateFixture, FailedTransferLeavesNoFile) {
    serveInstaller(sha256Hex(installer));
    // Replaces just the installer's reply; the digest stays valid, so the failure must come from
    // the second transfer.
    installerReply = FakeReply::json(500, Json{{"message", "boom"}});
    EXPECT_THROW(download(info()), HttpFailure);

    // Stalls after the first bytes: the receive time-out ends it.
    installerReply = FakeReply::bytes(200, installer);
    // 1000 bytes arrive, then nothing for 10 s. With the receive time-out cut to 300 ms the
    // transfer ends early, after part of the file may already have been written, which is the
    // state the cleanup has to handle.
    installerReply.chunkSize = 1000;
    installerReply.chunkInterval = 10s;
    auto o = options();
    o.receiveTimeout = 300ms;
    UpdateService service(o);
    try {
        runTask(service.downloadAndInstall(info()));
        ADD_FAILURE() << "no failure";
    } catch (const HttpFailure& e) {
        EXPECT_EQ(e.kind, HttpFailure::Kind::receiveTimeout);
    }
    EXPECT_TRUE(launcher->paths.isEmpty());
    EXPECT_TRUE(filesLeft().isEmpty());
}

TEST_F(UpdateFixture, RedirectsAreFollowedOnlyToAllowedAddresses) {
    serveInstaller(sha256Hex(installer));
    installerReply = FakeReply::text(302, "");
    installerReply.headers = {{"Location", url("/cdn/blob").toUtf8()}};
    server.on("GET", "/cdn/blob").replyBytes(200, installer);
    download(info());
    ASSERT_EQ(launcher->contents.size(), 1);
    EXPECT_EQ(launcher->contents.front(), installer);

    launcher->paths.clear();
    launcher->contents.clear();
    // The first, successful run leaves its installer in place. The folder is emptied and created
    // again at the same path, otherwise the final filesLeft() check would find that file.
    QDir(temp.path()).removeRecursively();
    QDir().mkpath(temp.path());
    // The starting address is allowed and the redirect target is not, so the address rule has to
    // be applied again at each hop rather than once at the start.
    installerReply.headers = {{"Location", "http://downloads.example/blob"}};
    EXPECT_THROW(download(info()), UpdateError);
    EXPECT_TRUE(launcher->paths.isEmpty());
    EXPECT_TRUE(filesLeft().isEmpty());
}

TEST_F(UpdateFixture, UnknownLengthGivesNoProgressButCompletes) {
    UnsizedServer unsized(installer);
    serveInstaller(sha256Hex(installer));
    UpdateInfo which = info();
    which.downloadUrl = unsized.url("/setup.exe");
    download(which);
    // Without an announced length there is no total to divide by, so the callback stays silent
    // instead of reporting a made-up fraction. The digest still proves that the file is complete.
    EXPECT_TRUE(progress.empty());
    ASSERT_EQ(launcher->contents.size(), 1);
    EXPECT_EQ(launcher->contents.front(), installer);
}

TEST_F(UpdateFixture, ThisMachineCannotStartAWindowsInstaller) {
    serveInstaller(sha256Hex(installer));
    auto o = options();
    // A null launcher makes the service use the platform's own. On the machine running the tests
    // that one throws after the digest has matched, and the downloaded file must be removed even
    // at this late stage.
    o.launcher = nullptr;  // the platform's
    UpdateService service(o);
    EXPECT_THROW(runTask(service.downloadAndInstall(info())), std::runtime_error);
    EXPECT_TRUE(filesLeft().isEmpty());
}

TEST_F(UpdateFixture, BodiesStopAtTheirLimitOrTheirAnnouncedLength) {
    const QString tooLarge = QStringLiteral("Fichier trop volumineux refusé: ");
    const QString tooLong = QStringLiteral("Fichier plus long que sa taille annoncée refusé: ");
    // Builds a chunked body by hand: four pieces of 50004 bytes, each preceded by its size in
    // hexadecimal (c354), then the closing zero chunk. This works without a remainder because
    // 200016 is divisible by 4.
    QByteArray chunked;
    for (int i = 0; i < 4; ++i)
        chunked += QByteArray::number(installer.size() / 4, 16) + "\r\n" +
                   installer.mid(i * (installer.size() / 4), installer.size() / 4) + "\r\n";
    chunked += "0\r\n\r\n";
    // 64 digits plus maxDigestBytes blanks exceed the limit by 64 bytes. The first word is a
    // correct digest, so size is the sole reason to refuse it.
    UnsizedServer bigDigest(sha256Hex(installer) + QByteArray(UpdateService::maxDigestBytes, ' '));
    UnsizedServer unsized(installer);
    // Announces 1000 bytes while the chunks carry 200016, so a length check on the header alone
    // would let the body through.
    UnsizedServer underAnnounced(chunked,
                                 "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nTransfer-Encoding: chunked\r\n"
                                 "Connection: close\r\n\r\n");
    // One byte below the installer's size. Cases using `cap` must fail on the limit, while cap + 1
    // equals the full 200016 bytes and rules the limit out as the cause.
    const qint64 cap = installer.size() - 1;
    struct Case {
        const char* what;
        QString digestUrl, installerUrl;
        qint64 maxInstaller;
        QString error;
    };
    const Case cases[] = {
        {"digest announced too large", url("/dl/setup.exe.sha256"), url("/dl/setup.exe"), cap + 1,
         tooLarge + url("/dl/setup.exe.sha256")},
        {"digest unannounced too large", bigDigest.url("/d.sha256"), url("/dl/setup.exe"), cap + 1,
         tooLarge + bigDigest.url("/d.sha256")},
        {"installer announced too large", url("/dl/setup.exe.sha256"), url("/dl/setup.exe"), cap,
         tooLarge + url("/dl/setup.exe")},
        {"installer unannounced too large", url("/dl/setup.exe.sha256"), unsized.url("/setup.exe"), cap,
         tooLarge + unsized.url("/setup.exe")},
        {"installer longer than announced", url("/dl/setup.exe.sha256"), underAnnounced.url("/setup.exe"), cap + 1,
         tooLong + underAnnounced.url("/setup.exe")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The expected error ends with the refused address, so its suffix tells whether this case
        // needs an oversized digest or a valid one.
        serveInstaller(c.error.endsWith(u".sha256") ? sha256Hex(installer) + QByteArray(UpdateService::maxDigestBytes, ' ')
                                                    : sha256Hex(installer));
        // Requests are counted per case; those of an earlier installer case would otherwise break
        // the zero check below.
        server.clearRequests();
        auto o = options();
        o.maxInstallerBytes = c.maxInstaller;
        UpdateService service(o);
        try {
            runTask(service.downloadAndInstall(UpdateInfo{"1.0.1", c.installerUrl, c.digestUrl}));
            ADD_FAILURE() << "no failure";
        } catch (const UpdateError& e) {
            EXPECT_EQ(e.message(), c.error);
        }
        if (c.error.endsWith(u".sha256")) {
            EXPECT_EQ(server.count("/dl/setup.exe"), 0);
        }
        EXPECT_TRUE(launcher->paths.isEmpty());
        EXPECT_TRUE(filesLeft().isEmpty());
    }

    // At the limit exactly, the installer is taken.
    serveInstaller(sha256Hex(installer));
    auto o = options();
    // The limit is inclusive: 200016 bytes pass with a limit of 200016, whereas the cases above
    // failed with 200015.
    o.maxInstallerBytes = installer.size();
    UpdateService service(o);
    runTask(service.downloadAndInstall(info()));
    ASSERT_EQ(launcher->contents.size(), 1);
    EXPECT_EQ(launcher->contents.front(), installer);
}
