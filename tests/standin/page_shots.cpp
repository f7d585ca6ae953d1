// veltra-page-shots: the program's screen (its object graph and root widget, as the module's entry
// builds them) in a real window, signed in as one operator, and a picture of the whole display for
// each of that operator's pages, reached through the program's router:
//   VELTRA_API_BASE_URL=http://127.0.0.1:N veltra-page-shots --login cdiarra --out DIR [--day yyyy-MM-dd]
// The server is a running veltra-standin around the same day; scripts/screenshot drives both.
#include "providers/desktop_providers.h"
#include "standin_data.h"
#include "ui/router/router.h"
#include "ui/veltra_app.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>

using namespace veltra;

namespace {

// One picture to take. main opens a row only when `login` equals the operator who signed in, so a
// run covers one operator's rows.
struct Shot {
    const char* name;  // file name, without ".png"
    QString route;
    QString login;  // who sees the page
};

// The table is built at run time because detail routes carry ids from the data set: with
// ids.client 1001 the route is "/clients/1001". The route "/" stands twice, once per operator,
// under two names. Names must stay unique, since save() writes to the same path for the same name.
QList<Shot> shotTable(const standin::KnownIds& ids) {
    const QString cashier = ids.cashier, manager = ids.manager;
    auto n = [](qint64 id) { return QString::number(id); };
    return {
        {"tableau-de-bord", QStringLiteral("/"), cashier},
        {"guichet", QStringLiteral("/guichet"), cashier},
        {"depot", QStringLiteral("/transactions/depot"), cashier},
        {"retrait", QStringLiteral("/transactions/retrait"), cashier},
        {"journal", QStringLiteral("/transactions/journal"), cashier},
        {"cheque-encaissement", QStringLiteral("/cheques/encaisser"), cashier},
        {"tableau-de-bord-gerant", QStringLiteral("/"), manager},
        {"clients", QStringLiteral("/clients"), manager},
        {"client-nouveau", QStringLiteral("/clients/new"), manager},
        {"client-detail", QStringLiteral("/clients/") + n(ids.client), manager},
        {"client-modification", QStringLiteral("/clients/%1/edit").arg(ids.client), manager},
        {"entreprises", QStringLiteral("/entreprises"), manager},
        {"entreprise-detail", QStringLiteral("/entreprises/") + n(ids.entreprise), manager},
        {"groupes", QStringLiteral("/groupes"), manager},
        {"comptes", QStringLiteral("/comptes"), manager},
        {"compte-nouveau", QStringLiteral("/comptes/new"), manager},
        {"compte-detail", QStringLiteral("/comptes/") + ids.busyAccount, manager},
        {"virements", QStringLiteral("/virements"), manager},
        {"virement-nouveau", QStringLiteral("/virements/new"), manager},
        {"virement-detail", QStringLiteral("/virements/") + n(ids.pendingVirement), manager},
        {"chequiers", QStringLiteral("/chequiers"), manager},
        {"chequier-nouveau", QStringLiteral("/chequiers/new"), manager},
        {"chequier-detail", QStringLiteral("/chequiers/") + n(ids.chequier), manager},
        {"credits", QStringLiteral("/credits"), manager},
        {"credit-nouveau", QStringLiteral("/credits/new"), manager},
        {"credit-detail", QStringLiteral("/credits/") + ids.creditProduct, manager},
        {"simulation", QStringLiteral("/credits/simulation"), manager},
        {"demandes-credit", QStringLiteral("/demandes-credit"), manager},
        {"demande-credit-detail", QStringLiteral("/demandes-credit/") + n(ids.demandeEnAttente), manager},
        {"coffre", QStringLiteral("/coffre"), manager},
        {"rapports", QStringLiteral("/rapports"), manager},
        {"operateurs", QStringLiteral("/admin/operateurs"), manager},
        {"roles-permissions", QStringLiteral("/admin/groupes"), manager},
        {"synchronisation", QStringLiteral("/sync"), manager},
    };
}

// Runs the event loop until `done` holds or the time is up.
bool waitFor(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        // The condition is tested before the clock, so one that already holds succeeds even with 0
        // ms.
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // processEvents returns at once when nothing is queued; the sleep keeps the loop from
        // using a whole core while it waits.
        QThread::msleep(10);
    }
    return true;
}

// Passes a condition that never holds, so the full time is spent. Replies and repaints are still
// handled meanwhile, which a plain sleep would block.
void settle(int ms) {
    waitFor([] { return false; }, ms);
}

bool save(const QString& folder, const char* name) {
    const QString path = folder + u'/' + QString::fromLatin1(name) + QStringLiteral(".png");
    // Window 0 means the whole screen, so pop-ups and dialogs that are separate windows are in the
    // picture too.
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    if (screen.isNull() || !screen.save(path)) {
        std::fprintf(stderr, "veltra-page-shots: cannot save %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    // Output to a pipe is buffered; the flush lets a reading script see the path as soon as the
    // picture exists.
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption login(QStringLiteral("login"), QStringLiteral("Operator to sign in as."), QStringLiteral("login"));
    const QCommandLineOption password(QStringLiteral("password"), QStringLiteral("Their password."), QStringLiteral("text"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Folder for the pictures."), QStringLiteral("folder"));
    const QCommandLineOption day(QStringLiteral("day"), QStringLiteral("The stand-in's day (default: today)."),
                                 QStringLiteral("yyyy-MM-dd"));
    const QCommandLineOption settleMs(QStringLiteral("settle"), QStringLiteral("Milliseconds a page is given to load."),
                                      QStringLiteral("ms"), QStringLiteral("1500"));
    const QCommandLineOption withLogin(QStringLiteral("login-page"), QStringLiteral("Also picture the sign-in page."));
    parser.addOptions({login, password, out, day, settleMs, withLogin});
    parser.process(app);
    if (!parser.isSet(login) || !parser.isSet(out)) {
        std::fprintf(stderr, "veltra-page-shots: --login and --out are required\n");
        return 2;
    }

    standin::Options options;
    options.day = parser.isSet(day) ? QDate::fromString(parser.value(day), Qt::ISODate) : QDate::currentDate();
    if (parser.isSet(password)) options.password = parser.value(password);
    // The ids are not asked of the server. The same data set is built here from the day and
    // options, so detail routes fit only a server that was started for that day.
    const standin::KnownIds ids = standin::detail::buildDataSet(options).ids;
    const QString who = parser.value(login);
    const QString folder = parser.value(out);
    // Text that is not a number becomes 0, and settle(0) returns without running the event loop.
    const int pause = parser.value(settleMs).toInt();
    QDir().mkpath(folder);
    // File names that begin with "assets:" are looked up in this folder. It has to be set before
    // the widgets that load such files are built.
    QDir::setSearchPaths(QStringLiteral("assets"), {QStringLiteral(VELTRA_SHOTS_ASSETS)});

    Container container;
    bindDesktopProviders(container);
    auto* window = new QWidget;
    window->setObjectName(QStringLiteral("appScope"));
    window->setWindowTitle(QString::fromLatin1(VeltraApp::title));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    // `window` is the parent, so deleting the window also deletes this widget.
    auto* root = new VeltraApp(container, {}, window);
    layout->addWidget(root);
    window->showMaximized();

    auto visibleLogin = [&] {
        auto* field = window->findChild<QLineEdit*>(QStringLiteral("loginIdentifiant"));
        return field && field->isVisible();
    };
    if (!waitFor(visibleLogin, 30000)) {
        std::fprintf(stderr, "veltra-page-shots: the sign-in page did not appear\n");
        return 1;
    }
    settle(pause);
    int failures = 0;
    if (parser.isSet(withLogin) && !save(folder, "connexion")) ++failures;

    // The wait above has proved that loginIdentifiant exists, which is why the result of findChild
    // is used directly.
    window->findChild<QLineEdit*>(QStringLiteral("loginIdentifiant"))->setText(who);
    window->findChild<QLineEdit*>(QStringLiteral("loginPassword"))->setText(options.password);
    window->findChild<QAbstractButton*>(QStringLiteral("loginSubmit"))->click();
    Router& router = container.read(routerProvider);
    // Reaching "/" is the sign of a successful sign-in. The router is read again on each pass,
    // because the answer arrives through the event loop that waitFor runs.
    if (!waitFor([&] { return router.matchedLocation() == QLatin1String("/"); }, 30000)) {
        std::fprintf(stderr, "veltra-page-shots: signing in as %s did not reach the dashboard\n", qPrintable(who));
        return 1;
    }

    for (const Shot& shot : shotTable(ids)) {
        // A login that is neither the cashier's nor the manager's matches no row, so the loop then
        // takes no picture.
        if (shot.login != who) continue;
        router.go(shot.route);
        // Nothing here reports that a page has finished loading, so a fixed pause stands in for
        // it; raise --settle on a slow machine.
        settle(pause);
        const QString at = router.matchedLocation();
        // A redirect is reported but not counted as a failure, and the page that was reached is
        // still pictured.
        if (at != shot.route) std::fprintf(stderr, "veltra-page-shots: %s led to %s\n", qPrintable(shot.route), qPrintable(at));
        if (!save(folder, shot.name)) ++failures;
    }
    // The widgets were given a reference to the container, so they go first and the container is
    // disposed after them.
    delete window;
    container.dispose();
    // The exit code is 2 for missing options and 1 for a failed start, sign-in or picture.
    return failures ? 1 : 0;
}
