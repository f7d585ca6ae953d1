// What the shared error presentation writes to the debug output: the technical form, the status,
// a capped answer with its secrets masked; the user reads French.
#include "network/http_failure.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/message_bar.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

using namespace veltra;

namespace {

// Kept at file scope because a Qt message handler is a plain function pointer and cannot carry
// captured state.
QStringList captured;

void capture(QtMsgType, const QMessageLogContext&, const QString& text) { captured << text; }

// Clears earlier lines, redirects Qt's messages while the action runs, then puts the previous
// handler back so that other tests log as before. The result is a copy, so a later call does not
// change it.
QStringList logsOf(const std::function<void()>& action) {
    captured.clear();
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    action();
    qInstallMessageHandler(previous);
    return captured;
}

}  // namespace

TEST(ErrorLogs, AnswersAreCappedAndHoldNoSecret) {
    QWidget window;
    window.resize(600, 400);
    window.show();
    // The token sits at the very start of a body of over 20,000 characters. Cutting the text short
    // would therefore still reveal it; the value has to be masked as well.
    const QByteArray body = R"({"token":"tok-secret","trace":")" + QByteArray(20000, 'x') + R"("})";
    const HttpFailure failure(HttpFailure::Kind::badResponse, "POST", "/api/v1/transactions/depot", 500, body);
    const QStringList lines = logsOf([&] { showError(&window, std::make_exception_ptr(failure)); });

    // On failure the joined lines are printed, cut to 2000 characters so an uncapped body would
    // not flood the report.
    ASSERT_EQ(lines.size(), 3) << lines.join('\n').left(2000).toStdString();
    EXPECT_EQ(lines[0], "ERROR: HttpFailure(badResponse, POST /api/v1/transactions/depot, status 500)");
    EXPECT_EQ(lines[1], "RESPONSE STATUS: 500");
    EXPECT_TRUE(lines[2].startsWith("RESPONSE BODY: "));
    // The bound covers the prefix, the shortened body and the closing note that ends in "octets)".
    EXPECT_LE(lines[2].size(), 360);
    EXPECT_TRUE(lines[2].endsWith("octets)"));
    EXPECT_FALSE(lines.join('\n').contains("tok-secret"));
    EXPECT_EQ(currentMessage(&window)->text(), "Erreur: Le serveur a rencontré une erreur (code 500). Réessayez plus tard.");
}

TEST(ErrorLogs, TheUserReadsFrenchTheLogKeepsTheTechnicalForm) {
    QWidget window;
    window.resize(600, 400);
    window.show();
    // There is no status and no body, since no HTTP answer was received. That is why one log line
    // is expected instead of three.
    HttpFailure tls(HttpFailure::Kind::tlsError, "GET", "/api/v1/ping", std::nullopt, {},
                    "The certificate is self-signed, and untrusted");
    const QStringList lines = logsOf([&] { showError(&window, std::make_exception_ptr(tls)); });
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0], "ERROR: HttpFailure(tlsError, GET /api/v1/ping, The certificate is self-signed, and untrusted)");
    EXPECT_EQ(currentMessage(&window)->text(),
              "Erreur: Le certificat de sécurité du serveur n’est pas reconnu : la connexion a été refusée.");
    // errorText gives the bare sentence; the "Erreur: " prefix belongs to the message bar. The log
    // form equals what(), so the English technical detail stays out of the user's view but is kept
    // for diagnosis.
    EXPECT_EQ(errorText(std::make_exception_ptr(tls)),
              "Le certificat de sécurité du serveur n’est pas reconnu : la connexion a été refusée.");
    EXPECT_EQ(errorLogText(std::make_exception_ptr(tls)), QString::fromUtf8(tls.what()));
}
