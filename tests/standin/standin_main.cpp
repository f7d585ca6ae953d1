// veltra-standin: the stand-in institution server on 127.0.0.1, for running the program against
// coherent data by hand:
//   veltra-standin [--port N] [--day YYYY-MM-DD] [--password TEXT] [--approve-after N] [--quiet]
//   VELTRA_API_BASE_URL=http://127.0.0.1:N build/bundle/veltra-finance
#include "standin.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>
#include <exception>

using namespace veltra;

// Exit codes: 2 for a day that cannot be read, 1 when the server or its data cannot be set up,
// otherwise what the event loop returns. Requests are answered and printed only while app.exec()
// runs.
int main(int argc, char** argv) {
    // Pictures and documents are drawn without a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen in this constructor, so the variable has to be set before it.
    // A value already in the environment wins.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("veltra-standin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in institution server with a coherent data set, on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption port({QStringLiteral("p"), QStringLiteral("port")},
                                  QStringLiteral("Port to listen on (default: a free one)."), QStringLiteral("port"),
                                  QStringLiteral("0"));
    const QCommandLineOption day(QStringLiteral("day"), QStringLiteral("The day the data turns around (default: today)."),
                                 QStringLiteral("yyyy-MM-dd"));
    const QCommandLineOption password(QStringLiteral("password"), QStringLiteral("Every operator's password."),
                                      QStringLiteral("text"));
    const QCommandLineOption approve(QStringLiteral("approve-after"),
                                     QStringLiteral("A pending withdrawal is confirmed by the holder after N status polls "
                                                    "(default 0: only the counter code validates it)."),
                                     QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption quiet({QStringLiteral("q"), QStringLiteral("quiet")}, QStringLiteral("Do not print the requests."));
    parser.addOptions({port, day, password, approve, quiet});
    // process() ends the program itself on --help or an unknown option, so nothing below runs in
    // those cases.
    parser.process(app);

    standin::Options options;
    options.day = QDate::currentDate();
    if (parser.isSet(day)) {
        // Text that does not fit the format, or a day that does not exist such as 2024-02-30,
        // gives an invalid date; the run then stops before a port is opened.
        options.day = QDate::fromString(parser.value(day), QStringLiteral("yyyy-MM-dd"));
        if (!options.day.isValid()) {
            std::fprintf(stderr, "veltra-standin: --day wants yyyy-MM-dd\n");
            return 2;
        }
    }
    if (parser.isSet(password)) options.password = parser.value(password);
    // The option carries its own default "0", so no isSet() test is needed here, unlike the day
    // and the password.
    options.approveAfterPolls = parser.value(approve).toInt();

    std::unique_ptr<test::FakeServer> server;
    std::unique_ptr<standin::Standin> standin;
    try {
        server = std::make_unique<test::FakeServer>(quint16(parser.value(port).toUInt()));
        standin = std::make_unique<standin::Standin>(*server, options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "veltra-standin: %s\n", e.what());
        return 1;
    }

    // With port 0 the real port exists only once the server listens, so the address comes from the
    // server and not from the option.
    const QByteArray url = server->baseUrl().toString().toUtf8();
    std::printf("veltra-standin listening on %s (data around %s)\n", url.constData(),
                options.day.toString(Qt::ISODate).toUtf8().constData());
    std::printf("Operators (password \"%s\"):\n", options.password.toUtf8().constData());
    for (const auto& op : standin->operators())
        std::printf("  %-10s %s\n", op.login.toUtf8().constData(), op.role.toUtf8().constData());
    std::printf("Withdrawals validated at the counter with the holder's code %s.\n", options.secretCode.toUtf8().constData());
    std::printf("Run the program against it:\n  VELTRA_API_BASE_URL=%s build/bundle/veltra-finance\n", url.constData());
    // Output to a pipe or a file is buffered in blocks; without the flush the address could stay
    // unseen while the loop runs.
    std::fflush(stdout);

    // One line per request received; the ones the stand-in has no answer for are marked.
    QTimer log;
    const bool printRequests = !parser.isSet(quiet);
    QObject::connect(&log, &QTimer::timeout, [&] {
        for (const auto& r : server->requests()) {
            // Quiet mode skips the printing only: the list is still emptied below, so it does not
            // grow during a long run.
            if (!printRequests) break;
            const QByteArray query = r.rawQuery.isEmpty() ? QByteArray() : "?" + r.rawQuery;
            std::printf("%s %s%s%s\n", r.method.constData(), r.path.toUtf8().constData(), query.constData(),
                        standin->answers(r.method, r.path) ? "" : "   <- not served (404)");
        }
        std::fflush(stdout);
        server->clearRequests();
    });
    log.start(200);
    return app.exec();
}
