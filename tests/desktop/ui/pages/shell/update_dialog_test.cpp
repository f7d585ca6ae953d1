/*
 * Tests the update dialog on its own and the offer that opens it over the app, with a fake server
 * playing the release feed and the download host. UpdateSite holds the replies and builds services
 * that point at them; the dialog receives that factory and asks it for a service when an update is
 * started. The path covered runs from feed to offer, download, digest check and installer launch,
 * with the launch recorded instead of carried out. DialogFixture needs no app, while OfferFixture
 * adds the shell so that the parent window and the timing of the offer can be checked. Replies
 * must be set before the click or the offer that requests them.
 */
#include "ui/pages/shell/update_dialog.h"

#include "support/fake_server.h"
#include "support/wait_until.h"
#include "desktop/ui/shell_fixture.h"
#include "ui/veltra_app.h"
#include "utils/update_platform.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace veltra;
using namespace std::chrono_literals;
using veltra::test::FakeReply;
using veltra::test::FakeServer;
using veltra::test::waitUntil;

namespace {

const QString feedPath = QStringLiteral("/repos/groupeveltra/veltrafinance/releases/latest");

// Records the installer path in place of starting a process, so a test can tell how many launches
// took place.
struct CountingLauncher : InstallerLauncher {
    QStringList paths;
    void start(const QString& path) override { paths << path; }
};

// The release feed and its two downloads on the fake server, and a service factory that uses them.
struct UpdateSite {
    // Held by reference: the server must outlive this object, and the fixtures declare or inherit
    // it first for that reason.
    FakeServer& server;
    QTemporaryDir temp;
    // The services made by the factory share this one launcher, so its list adds up over retries.
    std::shared_ptr<InstallerLauncher> launcher = std::make_shared<CountingLauncher>();
    // The size sets the pace of a download: at 60000 bytes a chunk it takes five chunks, at 30000
    // it takes ten.
    QByteArray installer = QByteArray(300000, 'i');
    FakeReply digestReply, installerReply;
    int servicesMade = 0;

    // The handlers capture this and return copies of the reply members at request time. Changing a
    // member later therefore alters the next answer without registering again, but the object must
    // stay at the same address while the server can call them.
    explicit UpdateSite(FakeServer& s) : server(s) {
        server.on("GET", "/dl/setup.exe.sha256").handle([this](const auto&) { return digestReply; });
        server.on("GET", "/dl/setup.exe").handle([this](const auto&) { return installerReply; });
        serve(QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex(), 60000, 5ms);
    }
    // The cast holds as long as launcher keeps the CountingLauncher it was created with; putting
    // another type there would make it invalid.
    CountingLauncher& counting() { return static_cast<CountingLauncher&>(*launcher); }

    // The digest is passed in and not computed from the installer, which lets a test serve one
    // that does not match. Chunk size and interval decide how long the download lasts.
    void serve(const QByteArray& digest, int chunk, std::chrono::milliseconds interval) {
        digestReply = FakeReply::text(200, digest);
        installerReply = FakeReply::bytes(200, installer);
        installerReply.chunkSize = chunk;
        installerReply.chunkInterval = interval;
    }
    // Publishes a release with both assets, the installer and its digest file. The links are built
    // from the server's own base URL, so the downloads come back to the handlers registered in the
    // constructor.
    void publish(const char* tag) {
        const QString base = server.baseUrl().toString();
        server.on("GET", feedPath)
            .reply(
                200,
                Json{{"tag_name", tag},
                     {"assets",
                      Json::array({
                          {{"name", "setup.exe"}, {"browser_download_url", (base + "/dl/setup.exe").toStdString()}},
                          {{"name", "setup.exe.sha256"}, {"browser_download_url", (base + "/dl/setup.exe.sha256").toStdString()}},
                      })}});
    }
    // The same details a published release would yield, ready made, so the dialog can be tested
    // without reading the feed.
    UpdateInfo info() const {
        const QString base = server.baseUrl().toString();
        return {QStringLiteral("1.0.1"), base + "/dl/setup.exe", base + "/dl/setup.exe.sha256"};
    }
    // Each call of the returned function builds a new service and raises servicesMade. It captures
    // this, so the site must outlive whatever holds the factory. With platformLauncher set, the
    // launcher option is left alone and the service falls back on its own default.
    UpdateServiceFactory factory(bool platformLauncher = false) {
        return [this, platformLauncher] {
            ++servicesMade;
            UpdateServiceOptions o;
            o.feedUrl = QUrl(server.baseUrl().toString() + feedPath);
            // Carries a build suffix on purpose for the comparison: the tag "v1.0.0" must not
            // count as newer than "1.0.0+1", while "v1.0.1" must.
            o.installedVersion = QStringLiteral("1.0.0+1");
            o.tempDir = temp.path();
            if (!platformLauncher) o.launcher = launcher;
            // The fake server is reached over loopback, which the service has to be told to
            // accept.
            o.allowLoopbackHttp = true;
            return std::make_shared<UpdateService>(o);
        };
    }
    // The "." and ".." entries have to be left out, or the list would not be empty even for an
    // empty directory.
    bool tempIsEmpty() const { return QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty(); }
};

template <class W>
W* child(QWidget* root, const char* name) {
    // Gives null when no descendant has that name and type, so a direct dereference in a test
    // relies on the widget existing.
    return root->findChild<W*>(QString::fromLatin1(name));
}

// A widget that does not exist counts as not shown. Qt also reports a child as invisible while its
// window is hidden, so the dialog must be shown before this is asked.
bool shown(QWidget* root, const char* name) {
    QWidget* w = child<QWidget>(root, name);
    return w && w->isVisible();
}

// The order of the members matters: site takes a reference to server, and members are destroyed in
// reverse, so the server goes last.
struct DialogFixture : ::testing::Test {
    FakeServer server;
    UpdateSite site{server};
};

}  // namespace

TEST_F(DialogFixture, OffersTheVersionAndLaterCloses) {
    UpdateDialog dialog(site.info(), nullptr, site.factory());
    // Uses show and not exec, which would block in its own event loop and leave the test unable to
    // click.
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Mise à jour disponible"));
    EXPECT_EQ(child<QLabel>(&dialog, "updateTitle")->text(), QStringLiteral("Mise à jour disponible"));
    EXPECT_EQ(child<QLabel>(&dialog, "updateVersion")->text(), QStringLiteral("Version 1.0.1 est disponible."));
    EXPECT_EQ(child<QPushButton>(&dialog, "updateStart")->text(), QStringLiteral("Mettre à jour"));
    EXPECT_EQ(child<QPushButton>(&dialog, "updateLater")->text(), QStringLiteral("Plus tard"));
    EXPECT_FALSE(shown(&dialog, "updateProgress"));
    EXPECT_FALSE(shown(&dialog, "updateError"));
    QTest::mouseClick(child<QPushButton>(&dialog, "updateLater"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Opening the dialog and declining it must not touch the network.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(DialogFixture, VerifiedDownloadShowsProgressThenStartsTheInstallerAndCloses) {
    // Ten chunks 20 ms apart stretch the download to roughly a fifth of a second, enough to
    // observe it halfway.
    site.serve(QCryptographicHash::hash(site.installer, QCryptographicHash::Sha256).toHex(), 30000, 20ms);
    UpdateDialog dialog(site.info(), nullptr, site.factory());
    dialog.show();
    QTest::mouseClick(child<QPushButton>(&dialog, "updateStart"), Qt::LeftButton);
    // Read straight after the click: the switch to downloading and the swap of buttons for the
    // progress bar happen before the click returns.
    EXPECT_EQ(dialog.status(), UpdateDialog::_Status::downloading);
    EXPECT_FALSE(shown(&dialog, "updateStart"));
    EXPECT_FALSE(shown(&dialog, "updateLater"));
    EXPECT_TRUE(shown(&dialog, "updateProgress"));
    EXPECT_EQ(child<QLabel>(&dialog, "updateProgressText")->text(), QStringLiteral("Téléchargement… 0 %"));
    // Escape does not close it while it downloads.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    // The upper bound matters as much as the lower one: at 1.0 the download is over and the dialog
    // may move on before the text is read.
    ASSERT_TRUE(waitUntil([&] { return dialog.progress() > 0.2 && dialog.progress() < 1.0; }));
    const QString text = child<QLabel>(&dialog, "updateProgressText")->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Téléchargement… ")) && text.endsWith(QStringLiteral(" %"))) << text.toStdString();
    EXPECT_NE(text, QStringLiteral("Téléchargement… 0 %"));
    ASSERT_TRUE(waitUntil([&] { return !dialog.isVisible(); }));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(site.counting().paths.size(), 1);
}

TEST_F(DialogFixture, MismatchShowsTheVerificationTextAndRetries) {
    // Sixty-four hex characters have the form of a SHA-256 digest but not the right value. The
    // check itself therefore fails, which leads to the verification text and not to the general
    // download text.
    site.serve(QByteArray(64, 'a'), 100000, 1ms);
    UpdateDialog dialog(site.info(), nullptr, site.factory());
    dialog.show();
    QTest::mouseClick(child<QPushButton>(&dialog, "updateStart"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return dialog.status() == UpdateDialog::_Status::error; }));
    EXPECT_TRUE(shown(&dialog, "updateError"));
    EXPECT_EQ(child<QLabel>(&dialog, "updateError")->text(),
              QStringLiteral("Échec de vérification du fichier. Mise à jour annulée par sécurité."));
    EXPECT_EQ(child<QPushButton>(&dialog, "updateStart")->text(), QStringLiteral("Réessayer"));
    EXPECT_TRUE(shown(&dialog, "updateLater"));
    EXPECT_TRUE(site.counting().paths.isEmpty());
    // A file that fails the check must not stay on disk.
    EXPECT_TRUE(site.tempIsEmpty());

    // Retry with a fresh service; now the digest matches.
    site.serve(QCryptographicHash::hash(site.installer, QCryptographicHash::Sha256).toHex(), 100000, 1ms);
    // The same button now serves as "Réessayer", and pressing it must hide the old error at once.
    QTest::mouseClick(child<QPushButton>(&dialog, "updateStart"), Qt::LeftButton);
    EXPECT_FALSE(shown(&dialog, "updateError"));
    ASSERT_TRUE(waitUntil([&] { return !dialog.isVisible(); }));
    // One service for the failed attempt and one for the retry; a service is not reused after an
    // error.
    EXPECT_EQ(site.servicesMade, 2);
    // The launcher is common to both attempts, so a single path means the mismatched file was not
    // launched.
    EXPECT_EQ(site.counting().paths.size(), 1);
}

TEST_F(DialogFixture, OtherFailuresShowTheDownloadText) {
    // This machine cannot start a Windows installer: the platform layer says so.
    UpdateDialog dialog(site.info(), nullptr, site.factory(/*platformLauncher=*/true));
    dialog.show();
    QTest::mouseClick(child<QPushButton>(&dialog, "updateStart"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return dialog.status() == UpdateDialog::_Status::error; }));
    EXPECT_EQ(child<QLabel>(&dialog, "updateError")->text(),
              QStringLiteral("Erreur lors du téléchargement. Réessayez plus tard."));
    // Here the download itself was good and the launch failed, yet the file is removed just the
    // same.
    EXPECT_TRUE(site.tempIsEmpty());

    // Text that is no digest at all gets the general download wording, unlike the well-formed but
    // wrong digest in the mismatch test.
    site.digestReply = FakeReply::text(200, "garbage");
    QTest::mouseClick(child<QPushButton>(&dialog, "updateStart"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return dialog.status() == UpdateDialog::_Status::error; }));
    EXPECT_EQ(child<QLabel>(&dialog, "updateError")->text(),
              QStringLiteral("Erreur lors du téléchargement. Réessayez plus tard."));
    QTest::mouseClick(child<QPushButton>(&dialog, "updateLater"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
}

namespace {
// The server belongs to the base class, which is built before this member, so the reference is
// valid when site is made.
struct OfferFixture : veltra::test::ShellFixture {
    UpdateSite site{server};

    // Looks the dialog up by type among the top-level widgets, where Qt lists a dialog even when
    // it has a parent. Hidden ones are skipped, so a dialog that was closed but not yet deleted
    // counts as gone.
    UpdateDialog* openDialog() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<UpdateDialog*>(w); d && d->isVisible()) return d;
        return nullptr;
    }
    // Walks a list that Qt returned by value, so deleting a dialog does not disturb the loop.
    void closeDialogs() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<UpdateDialog*>(w)) delete d;
    }
    // Runs before site and the base fixture are destroyed, so no dialog is left holding a factory
    // that points at a dead site.
    ~OfferFixture() override { closeDialogs(); }
};
}  // namespace

TEST_F(OfferFixture, OpensOverTheLoginPageAndTheDashboardAndIgnoresClicksOutside) {
    site.publish("v1.0.1");
    auto& app = showApp();
    ASSERT_TRUE(waitUntil([&] { return page() && page()->objectName() == QStringLiteral("loginPage"); }));
    offerUpdate(&app, site.factory());
    ASSERT_TRUE(waitUntil([&] { return openDialog() != nullptr; }));
    UpdateDialog* dialog = openDialog();
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(dialog->parentWidget(), app.window());
    EXPECT_EQ(child<QLabel>(dialog, "updateVersion")->text(), QStringLiteral("Version 1.0.1 est disponible."));
    // A click on the page behind it does not close it.
    QTest::mouseClick(&app, Qt::LeftButton, {}, QPoint(5, 5));
    // Lets the event loop run, so that a close caused by the click would have taken effect by the
    // next check.
    QTest::qWait(20);
    EXPECT_TRUE(dialog->isVisible());
    // Removes the first dialog, or openDialog would find it again and the wait for the second
    // offer would end at once.
    closeDialogs();

    signIn(veltra::test::makeOperateur(QStringLiteral("caisse1")), {QStringLiteral("*")});
    ASSERT_TRUE(waitUntil([&] { return page() && page()->objectName() == QStringLiteral("DashboardPage"); }));
    // The offer is made for an inner widget this time; the dialog must still be parented to the
    // window that contains it.
    offerUpdate(view.get(), site.factory());
    ASSERT_TRUE(waitUntil([&] { return openDialog() != nullptr; }));
    EXPECT_EQ(openDialog()->parentWidget(), view->window());
}

TEST_F(OfferFixture, SameVersionOrFailedCheckShowsNothing) {
    auto& app = showApp();
    // Three feeds that must stay silent: the installed version again, a newer version without
    // files to download, and a server error.
    for (const FakeReply& feed :
         {FakeReply::json(200, Json{{"tag_name", "v1.0.0"}}),
          FakeReply::json(200, Json{{"tag_name", "v9.0.0"}, {"assets", Json::array()}}), FakeReply::json(503, Json::object())}) {
        server.on("GET", feedPath).handle([feed](const auto&) { return feed; });
        // The server's count runs on through the loop, so each round compares with its own
        // starting value.
        const int before = server.count(feedPath);
        offerUpdate(&app, site.factory());
        ASSERT_TRUE(waitUntil([&] { return server.count(feedPath) == before + 1; }));
        // The request has arrived but its answer may still be on the way; a dialog opened by
        // mistake needs this time to appear.
        QTest::qWait(50);
        EXPECT_EQ(openDialog(), nullptr);
    }
}

TEST_F(OfferFixture, TheRootOffersANewerReleaseOnceAfterItsFirstFrame) {
    site.publish("v1.0.1");
    // Overridden before the app is built, so the check the app makes by itself goes to the fake
    // site.
    container.override(updateServiceFactoryProvider, std::make_shared<UpdateServiceFactory>(site.factory()));
    VeltraApp app(container, VeltraAppOptions{std::chrono::hours(1), false});
    app.resize(1280, 720);
    app.show();
    ASSERT_TRUE(waitUntil([&] { return openDialog() != nullptr; }));
    // The offer must not appear while the app is still restoring its session.
    EXPECT_FALSE(app.isRestoring());
    EXPECT_EQ(openDialog()->parentWidget(), app.window());
    EXPECT_EQ(server.count(feedPath), 1);
    // "Plus tard": nothing comes back during this run.
    QTest::mouseClick(child<QPushButton>(openDialog(), "updateLater"), Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_EQ(openDialog(), nullptr);
    // Still one request: declining the offer does not start another check.
    EXPECT_EQ(server.count(feedPath), 1);
}
