// The built program as its own process, with the stand-in module in its data folder.
#include "host_bundle.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using veltra::test::HostBundle;

namespace {

// A missing file and one that is not a JSON object both give an empty object, so the caller tests
// isEmpty() before trusting any field.
QJsonObject readJson(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

}  // namespace

TEST(HostProgram, ShowsTheModuleInItsWindowAndEndsWithZeroWhenTheWindowCloses) {
    HostBundle bundle(VELTRA_TEST_MODULE);
    ASSERT_TRUE(bundle.hasProgram());
    const QString record = bundle.path("record.json");
    // The empty text between the others would shift or vanish if the program dropped blank
    // arguments, and the accents show that UTF-8 survives the process boundary.
    const QStringList args{"--record=" + record, "Élodie €", "", "--close"};
    const auto outcome = bundle.run(args, bundle.environment());
    // finished is false after a crash as well as after a timeout, because run() also asks for a
    // normal exit.
    ASSERT_TRUE(outcome.finished) << outcome.errors.toStdString();
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors.toStdString();

    const QJsonObject seen = readJson(record);
    ASSERT_FALSE(seen.isEmpty()) << outcome.errors.toStdString();
    QStringList arguments;
    for (const auto& a : seen["arguments"].toArray()) arguments << a.toString();
    EXPECT_EQ(arguments, args);  // in order, without the program name
    EXPECT_EQ(seen["title"].toString(), "Veltra Finance");
    EXPECT_EQ(seen["geometry"].toArray(), (QJsonArray{10, 10, 1280, 720}));
    EXPECT_TRUE(seen["visible"].toBool());
    EXPECT_FALSE(seen["firstPaintWindowVisible"].toBool());  // hidden until the first frame
    EXPECT_EQ(seen["focus"].toString(), "testField");        // the focus the module chose survives
    // The three plug-ins are registered.
    EXPECT_TRUE(seen["viewAcceptsDrops"].toBool());
    EXPECT_TRUE(seen["sqlite"].toObject()["ok"].toBool());
    EXPECT_EQ(seen["openMissing"].toObject()["code"].toString(), "not_found");
    EXPECT_EQ(seen["unknownChannel"].toObject()["code"].toString(), "not_implemented");
}

TEST(HostProgram, EndsWithOneWhenTheEngineOrTheWindowCannotStart) {
    struct Case {
        const char* name;
        QString module;  // copied as data/app.so
        QStringList args;
        bool noDisplay = false;
    };
    const QString notALibrary = QDir::temp().filePath("veltra-not-a-library.so");
    {
        // The inner scope closes the file, and so writes its contents out, before a bundle copies
        // it.
        QFile f(notALibrary);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a library");
    }
    // Each of the first four cases spoils the module's start in a different way. The last uses a
    // working module, so only the absent display can make it fail.
    const std::vector<Case> cases = {
        {"no app.so", "", {}},
        {"app.so is not a library", notALibrary, {}},
        {"app.so has no entry point", QStringLiteral(VELTRA_BUNDLE_DIR "/libsqlite_plugin.so"), {}},
        {"the entry point fails", VELTRA_TEST_MODULE, {"--fail"}},
        {"no display", VELTRA_TEST_MODULE, {"--close"}, true},
    };
    for (const auto& k : cases) {
        // A new bundle for each case, because QFile::copy does not overwrite: a reused folder
        // would keep the previous data/app.so.
        HostBundle bundle(k.module);
        auto env = bundle.environment();
        if (k.noDisplay) {
            // The bundle's default offscreen platform needs no display and would let this case
            // start normally. The Wayland variable is removed so that no other display is offered.
            env.insert("QT_QPA_PLATFORM", "xcb");
            env.insert("DISPLAY", ":65000");
            env.remove("WAYLAND_DISPLAY");
        }
        const auto outcome = bundle.run(k.args, env);
        // Checked apart from the code, so that a program which hung or was ended by a signal
        // cannot pass as an orderly exit with 1.
        EXPECT_TRUE(outcome.finished) << k.name;
        EXPECT_EQ(outcome.exitCode, 1) << k.name << ": " << outcome.errors.toStdString();
    }
    QFile::remove(notALibrary);
}
