/*
 * Checks what becomes of a failed request as text: a French sentence for the user, a technical
 * line for the log, and a shortened, masked copy of the body. Most tests build an HttpFailure by
 * hand and wrap it in an exception_ptr, the form userErrorText and logErrorText accept. The last
 * test gets its failure from a real exchange with a FakeServer, joining the client and the text
 * functions.
 */
#include "network/api_client.h"
#include "network/failure_text.h"
#include "support/fake_server.h"
#include "support/task_runner.h"
#include "utils/app_exception.h"

#include <gtest/gtest.h>

namespace veltra {
namespace {

using namespace std::chrono_literals;
using Kind = HttpFailure::Kind;

// Builds a failure on a fixed path. sent is assigned afterwards because it is not passed to the
// constructor; it separates a request that may have reached the server from one that did not.
HttpFailure failure(Kind kind, QByteArray method, std::optional<int> status = std::nullopt, QByteArray body = {},
                    bool sent = false) {
    HttpFailure f(kind, std::move(method), "/api/v1/comptes", status, std::move(body));
    f.sent = sent;
    return f;
}

TEST(FailureText, TheUserReadsTheServersMessageElseAFrenchSentence) {
    struct Case {
        HttpFailure failure;
        QString sentence;
    };
    // The lines under "errors" come first, joined by line breaks, then "message", then a sentence
    // chosen by status or kind. An empty "errors" object falls through to the next choice. For a
    // lost connection or a receive time-out, a sent POST or DELETE warns that the operation may
    // have been recorded, as repeating it could perform it twice; a GET changes nothing, so it is
    // simply invited to retry.
    const Case cases[] = {
        {failure(Kind::badResponse, "POST", 422,
                 R"({"errors":{"Nom":["Le nom est requis.","Trop court."],"Sexe":"Invalide."},"message":"x"})"),
         "Le nom est requis.\nTrop court.\nInvalide."},
        {failure(Kind::badResponse, "POST", 422, R"({"message":"Solde insuffisant."})"), "Solde insuffisant."},
        {failure(Kind::badResponse, "POST", 422, R"({"errors":{},"message":"Refusé."})"), "Refusé."},
        {failure(Kind::badResponse, "POST", 422, R"({"errors":{}})"), "Le serveur a refusé la demande (code 422)."},
        {failure(Kind::badResponse, "GET", 500, "<html>boom</html>"),
         "Le serveur a rencontré une erreur (code 500). Réessayez plus tard."},
        {failure(Kind::badResponse, "GET", 404, "[]"), "Élément introuvable sur le serveur."},
        {failure(Kind::badResponse, "POST", 307), "Le serveur a renvoyé vers une autre adresse : la demande n’a pas été suivie."},
        {failure(Kind::connectionError, "POST"), "Impossible de joindre le serveur. Vérifiez votre connexion."},
        {failure(Kind::connectionError, "GET", std::nullopt, {}, true),
         "Impossible de joindre le serveur. Vérifiez votre connexion."},
        {failure(Kind::connectionError, "POST", std::nullopt, {}, true),
         "La connexion au serveur a été coupée avant sa réponse : l’opération a pu être enregistrée. Vérifiez-la avant de la "
         "refaire."},
        {failure(Kind::receiveTimeout, "GET", std::nullopt, {}, true),
         "Le serveur n’a pas répondu à temps. Réessayez dans un instant."},
        {failure(Kind::receiveTimeout, "DELETE", std::nullopt, {}, true),
         "Le serveur n’a pas répondu à temps : l’opération a pu être enregistrée. Vérifiez-la avant de la refaire."},
        {failure(Kind::connectionTimeout, "GET"),
         "Le serveur ne répond pas : délai de connexion dépassé. Vérifiez votre connexion."},
        {failure(Kind::tlsError, "GET"), "Le certificat de sécurité du serveur n’est pas reconnu : la connexion a été refusée."},
        {failure(Kind::unknown, "GET"), "La demande au serveur n’a pas pu aboutir."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure.what());
        EXPECT_EQ(failureSentence(c.failure), c.sentence);
        // The same failure goes through the general entry point, which has to recognise its type
        // behind the exception_ptr and give the same sentence.
        const QString own = userErrorText(std::make_exception_ptr(c.failure));
        EXPECT_EQ(own, c.sentence);
        // Class names, paths and raw HTML must not reach the user; the 500 row with its HTML body
        // puts the last of these to the test.
        for (const char* technical : {"HttpFailure", "/api/v1", "badResponse", "<html>"}) EXPECT_FALSE(own.contains(technical));
        // The technical form stays for the log.
        EXPECT_EQ(logErrorText(std::make_exception_ptr(c.failure)), QString::fromUtf8(c.failure.what()));
    }
}

TEST(FailureText, ErrorLinesListEachEntryOfTheErrorsObject) {
    struct Case {
        const char* body;
        QStringList lines;
    };
    // Lists are flattened into one line per entry and an empty list adds none. Entries that are
    // not strings appear as their JSON text, so 12.5 gives "12.5" and null gives "null". If
    // "errors" is a list or a string instead of an object, there are no lines.
    const Case cases[] = {
        {R"({"errors":{"Nom":["Requis.","Trop court."],"Sexe":"Invalide."}})", {"Requis.", "Trop court.", "Invalide."}},
        {R"({"errors":{"Age":[12, null, true],"Code":12.5}})", {"12", "null", "true", "12.5"}},
        {R"({"errors":{"Nom":[]}})", {}},
        {R"({"errors":null,"message":"x"})", {}},
        {R"({"errors":["Requis."]})", {}},
        {R"({"errors":"Requis."})", {}},
        {R"({})", {}},
        {R"(["Requis."])", {}},
        {R"("Requis.")", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(errorLines(Json::parse(c.body)), c.lines);
    }
}

TEST(FailureText, OtherErrorsKeepTheirFormsAndUnreadableAnswersSaySo) {
    // Takes its argument by value and of any type, because the text functions must also cope with
    // thrown values, such as a QString, that are not exceptions.
    auto own = [](auto error) { return userErrorText(std::make_exception_ptr(error)); };
    EXPECT_EQ(own(AppException("Les operations de depot necessitent une connexion internet.")),
              "Exception: Les operations de depot necessitent une connexion internet.");
    EXPECT_EQ(own(QStringLiteral("Texte simple")), "Texte simple");
    try {
        throwTypeError("data", "object");
    } catch (...) {
        // The user learns only that the answer was unreadable, while the log keeps the detail of
        // which type was expected.
        EXPECT_EQ(userErrorText(std::current_exception()), "La réponse du serveur est illisible.");
        EXPECT_EQ(logErrorText(std::current_exception()).contains("expected object"), true);
    }
    // Reading null as a string makes the JSON library throw its own error type, which must lead to
    // the same sentence as the project's JsonReadError.
    try {
        (void)Json(nullptr).get<std::string>();
    } catch (...) {
        EXPECT_EQ(userErrorText(std::current_exception()), "La réponse du serveur est illisible.");
    }
}

TEST(FailureText, LoggedBodiesAreCappedAndMaskSecrets) {
    // The whole body is 10014 bytes: 12 for the opening up to the value, 10000 letters and 2 to
    // close. That total is what the suffix reports, not the length kept.
    const QByteArray big = "{\"message\":\"" + QByteArray(10000, 'x') + "\"}";
    const QString logged = loggableBody(failure(Kind::badResponse, "GET", 500, big));
    // The bound is in UTF-8 bytes and includes the suffix, so it limits the real size of the log
    // entry.
    EXPECT_LE(logged.toUtf8().size(), 330);
    EXPECT_TRUE(logged.endsWith(QStringLiteral("... (10014 octets)"))) << logged.toStdString();

    // Cut on a character, never inside one.
    const QString accents =
        loggableBody(failure(Kind::badResponse, "GET", 500, QByteArray(2000, 'a') + QByteArray("é").repeated(500)), 2001);
    // The limit of 2001 bytes falls between the two bytes of the first "é", which follows 2000
    // letters. A cut there would leave half a character, shown as U+FFFD when decoded.
    EXPECT_FALSE(accents.contains(QChar::ReplacementCharacter));

    // Masking goes by key and reaches any depth shown here: the top level, a nested object and an
    // object inside a list. LoginOp is not a secret and stays readable, so the log remains useful.
    const QString masked = loggableBody(
        failure(Kind::badResponse, "POST", 422,
                R"({"token":"tok-secret","input":{"LoginOp":"jd","MotPasseOp":"pw-secret"},"list":[{"code_secret":"1234"}]})"));
    for (const char* secret : {"tok-secret", "pw-secret", "1234"}) EXPECT_FALSE(masked.contains(secret)) << masked.toStdString();
    EXPECT_TRUE(masked.contains("\"LoginOp\":\"jd\""));
    // A short body that is not JSON has no keys to mask and is logged unchanged.
    EXPECT_EQ(loggableBody(failure(Kind::badResponse, "GET", 500, "<html>down</html>")), "<html>down</html>");
}

TEST(FailureText, AnAnswerFromTheServerGivesItsOwnMessage) {
    test::FakeServer server;
    server.on("POST", "/api/v1/comptes").reply(422, Json{{"errors", {{"CodeProduit", {"Produit inconnu."}}}}});
    ApiClient api{ApiClientOptions{.baseUrl = server.baseUrl(), .connectTimeout = 3s, .receiveTimeout = 3s}};
    try {
        // The 422 passes through the client, becomes an HttpFailure with a decoded body, and its
        // single "errors" line is what the user reads.
        test::runTask(api.httpClient.post("/api/v1/comptes", Json{{"CodeProduit", "X"}}));
        // FAIL returns from the test instead of throwing, so the catch-all below does not swallow
        // it.
        FAIL() << "the request succeeded";
    } catch (...) {
        EXPECT_EQ(userErrorText(std::current_exception()), "Produit inconnu.");
    }
}

}  // namespace
}  // namespace veltra
