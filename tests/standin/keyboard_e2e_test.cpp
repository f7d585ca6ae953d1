// A cashier's round at the counter with the keyboard alone: the program runs as its own process on
// a virtual display with a window manager, against the stand-in server served here; keys are typed
// with xdotool (no click, no pointer move) and every effect is checked in what the server received.
#include "standin.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace veltra;
using namespace veltra::test;

namespace {

const QString kApi = QStringLiteral("/api/v1");

// Runs the event loop (the server answers from it) until `done` holds or the time is up.
bool spinUntil(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

void spinFor(int ms) {
    spinUntil([] { return false; }, ms);
}

QStringList missingTools() {
    QStringList missing;
    for (const char* tool : {"Xvfb", "openbox", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) missing << QString::fromLatin1(tool);
    return missing;
}

class KeyboardEndToEnd : public ::testing::Test {
protected:
    FakeServer server;
    standin::Standin data{server};
    QTemporaryDir profile;
    QString display;
    std::vector<std::unique_ptr<QProcess>> processes;  // Xvfb, openbox, the program
    QProcess* program = nullptr;
    size_t seen = 0;  // requests already checked

    void TearDown() override {
        for (auto it = processes.rbegin(); it != processes.rend(); ++it) {
            (*it)->terminate();
            if (!(*it)->waitForFinished(3000)) (*it)->kill();
            (*it)->waitForFinished(3000);
        }
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        return env;
    }

    QProcess* start(const QString& command, const QStringList& arguments, const QProcessEnvironment& env) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->setStandardOutputFile(QProcess::nullDevice());
        process->start(command, arguments);
        if (!process->waitForStarted(5000)) return nullptr;
        processes.push_back(std::move(process));
        return processes.back().get();
    }

    // A display of its own: the first free number from 140 on.
    bool startDisplay() {
        for (int n = 140; n < 240; ++n) {
            if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))) continue;
            display = QStringLiteral(":%1").arg(n);
            QProcess* x = start(QStringLiteral("Xvfb"),
                                {display, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x800x24"),
                                 QStringLiteral("-nolisten"), QStringLiteral("tcp")},
                                QProcessEnvironment::systemEnvironment());
            if (!x) continue;
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
            if (spinUntil([&] { return QFile::exists(socket) || x->state() == QProcess::NotRunning; }, 10000) &&
                x->state() == QProcess::Running)
                return true;
        }
        return false;
    }

    // Runs an X tool to its end, the server answering meanwhile.
    bool x(const QString& tool, const QStringList& arguments, QByteArray* output = nullptr, int ms = 20000) {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(tool, arguments);
        if (!process.waitForStarted(5000)) return false;
        if (!spinUntil([&] { return process.state() == QProcess::NotRunning; }, ms)) {
            process.kill();
            process.waitForFinished();
            return false;
        }
        if (output) *output = process.readAllStandardOutput();
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    void keys(const QStringList& names) {
        ASSERT_TRUE(x(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers"),
                                                             QStringLiteral("--delay"), QStringLiteral("120")} +
                                                     names));
        spinFor(300);
    }
    void type(const QString& text) {
        ASSERT_TRUE(x(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--clearmodifiers"),
                                                  QStringLiteral("--delay"), QStringLiteral("80"), text}));
        spinFor(300);
    }
    static QStringList times(int n, const QString& key) {
        QStringList out;
        for (int i = 0; i < n; ++i) out << key;
        return out;
    }

    // The screen as it is, kept beside the test's output to show where the keys went.
    QString picture(const QString& step) {
        const QString folder = QStringLiteral(VELTRA_E2E_ARTIFACTS);
        QDir().mkpath(folder);
        const QString path = folder + u'/' + step + QStringLiteral(".png");
        x(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path});
        return path;
    }

    // The first request after the ones already checked whose path matches `path` (a pattern);
    // waits for it.
    std::optional<RecordedRequest> received(const QByteArray& method, const QString& path, const QString& step,
                                            const std::function<bool(const RecordedRequest&)>& also = {}, int ms = 15000) {
        const QRegularExpression pattern(QRegularExpression::anchoredPattern(path));
        std::optional<RecordedRequest> found;
        spinUntil(
            [&] {
                const auto& all = server.requests();
                for (size_t i = seen; i < all.size(); ++i)
                    if (all[i].method == method && pattern.match(all[i].path).hasMatch() && (!also || also(all[i]))) {
                        found = all[i];
                        seen = i + 1;
                        return true;
                    }
                return false;
            },
            ms);
        if (!found)
            ADD_FAILURE() << step.toStdString() << ": no " << method.constData() << ' ' << path.toStdString()
                          << " reached the server; the screen: " << picture(step).toStdString();
        return found;
    }

    double balance(const QString& code) const {
        for (const Json& c : data.comptes())
            if (c["CodeCompte"] == code.toStdString()) return c["solde"].get<double>();
        return -1;
    }

    static QString query(const RecordedRequest& r, const char* key) {
        return QUrlQuery(QString::fromLatin1(r.rawQuery)).queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    }

    // From the page's first field, back past "Déconnexion" (the last stop) into the side menu, to
    // its top entry ("Tableau de bord"), then down to `entries` below it.
    void menuFromFirstField(int entries) {
        keys(times(2, QStringLiteral("shift+Tab")) + times(12, QStringLiteral("Up")) + times(entries, QStringLiteral("Down")));
    }
};

TEST_F(KeyboardEndToEnd, CashierDepositsWithdrawsAndSignsOutWithKeysOnly) {
    const QStringList missing = missingTools();
    if (!missing.isEmpty())
        FAIL() << "the keyboard round needs " << missing.join(QStringLiteral(", ")).toStdString()
               << " (bash scripts/setup installs them)";
    ASSERT_TRUE(profile.isValid());
    ASSERT_TRUE(startDisplay()) << "no virtual display could start";
    ASSERT_TRUE(start(QStringLiteral("openbox"), {}, environment()));

    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("VELTRA_API_BASE_URL"), server.baseUrl().toString());
    env.insert(QStringLiteral("HOME"), profile.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), profile.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), profile.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), profile.filePath(QStringLiteral("cache")));
    program = start(QStringLiteral(VELTRA_PROGRAM), {}, env);
    ASSERT_TRUE(program) << "the program did not start";

    QByteArray window;
    ASSERT_TRUE(x(QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                   QStringLiteral("^Veltra Finance$")},
                  &window, 60000))
        << "the program's window did not appear";
    ASSERT_TRUE(x(QStringLiteral("xdotool"),
                  {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::fromLatin1(window.split('\n').front())}));
    spinFor(2000);

    const standin::KnownIds& ids = data.ids();
    const QString account = QStringLiteral("CO100101");
    const QString cashier = ids.cashier;
    const double before = balance(account);

    // Sign in: the identifier field has the keyboard.
    type(cashier);
    keys({QStringLiteral("Tab")});
    type(data.options().password);
    keys({QStringLiteral("Return")});
    auto login = received("POST", kApi + QStringLiteral("/auth/login"), QStringLiteral("1-sign-in"));
    ASSERT_TRUE(login);
    EXPECT_EQ(login->json()["LoginOp"], cashier.toStdString());
    spinFor(2500);

    // The deposit page through the menu: "Opérations" is the fourth entry a cashier sees
    // (Tableau de bord, Guichet, Clients, Opérations); Return opens it, "Dépôt" is its first page.
    menuFromFirstField(3);
    keys({QStringLiteral("Return"), QStringLiteral("Down"), QStringLiteral("Return")});
    spinFor(1500);

    // Find the account by typing in the page's first field, choose it from the list.
    type(account);
    auto search = received("GET", kApi + QStringLiteral("/comptes/search"), QStringLiteral("2-deposit-search"),
                           [&](const RecordedRequest& r) { return query(r, "q") == account; });
    ASSERT_TRUE(search);
    spinFor(800);
    keys({QStringLiteral("Down"), QStringLiteral("Return")});
    keys({QStringLiteral("Tab")});
    type(QStringLiteral("25000"));
    keys({QStringLiteral("Tab")});
    type(QStringLiteral("Versement au guichet"));
    keys({QStringLiteral("Return")});
    auto depot = received("POST", kApi + QStringLiteral("/transactions/depot"), QStringLiteral("3-deposit"));
    ASSERT_TRUE(depot);
    EXPECT_EQ(depot->json()["CodeCompte"], account.toStdString());
    EXPECT_EQ(depot->json()["Montant"].get<double>(), 25000.0);
    EXPECT_EQ(depot->json()["Motif"], "Versement au guichet");
    spinFor(1500);
    keys({QStringLiteral("Escape")});  // the receipt dialog
    spinFor(800);

    // Back in the reason field: its two fields up is the first one. The withdrawal page is the
    // group's second page (the group is open now).
    keys(times(2, QStringLiteral("shift+Tab")));
    menuFromFirstField(3);
    keys({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
    spinFor(1500);

    type(account);
    ASSERT_TRUE(received("GET", kApi + QStringLiteral("/comptes/search"), QStringLiteral("4-withdrawal-search"),
                         [&](const RecordedRequest& r) { return query(r, "q") == account; }));
    spinFor(800);
    keys({QStringLiteral("Down"), QStringLiteral("Return")});
    keys({QStringLiteral("Tab")});
    type(QStringLiteral("10000"));
    keys({QStringLiteral("Tab")});
    type(QStringLiteral("Retrait au guichet"));
    keys({QStringLiteral("Return")});
    auto pending = received("POST", kApi + QStringLiteral("/transactions/pending"), QStringLiteral("5-withdrawal"));
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->json()["CodeCompte"], account.toStdString());
    EXPECT_EQ(pending->json()["Montant"].get<double>(), 10000.0);
    spinFor(1500);

    // The holder has no phone: "Valider au guichet" (the tracking dialog's default button), then
    // the holder's code and Return.
    keys({QStringLiteral("Return")});
    spinFor(1000);
    type(data.options().secretCode);
    keys({QStringLiteral("Return")});
    auto validated = received("POST", kApi + QStringLiteral("/transactions/pending/\\d+/validate-counter"),
                              QStringLiteral("6-withdrawal-code"));
    ASSERT_TRUE(validated);
    EXPECT_EQ(validated->json()["code_secret"], data.options().secretCode.toStdString());
    spinFor(1500);
    keys({QStringLiteral("Escape")});  // the receipt dialog
    spinFor(800);

    // Sign out: "Déconnexion" is the stop before the first field; its confirmation defaults to
    // "Annuler", so Tab to the confirming button first.
    keys(times(3, QStringLiteral("shift+Tab")) + QStringList{QStringLiteral("Return")});
    spinFor(1000);
    keys({QStringLiteral("Tab"), QStringLiteral("Return")});
    ASSERT_TRUE(received("POST", kApi + QStringLiteral("/auth/logout"), QStringLiteral("7-sign-out")));

    // Both operations reached the account, once each.
    EXPECT_EQ(server.count(kApi + QStringLiteral("/transactions/depot"), "POST"), 1);
    EXPECT_EQ(server.count(kApi + QStringLiteral("/transactions/pending"), "POST"), 1);
    EXPECT_EQ(balance(account), before + 25000 - 10000);
}

}  // namespace
