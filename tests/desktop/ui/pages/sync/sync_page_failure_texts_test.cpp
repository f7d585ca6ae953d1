// The sync page's failure line speaks French: the server's own message, 422 included, else what
// went wrong; never the client's technical form.
#include "ui/pages/sync/sync_page.h"

#include "network/api_endpoints.h"
#include "desktop/ui/pages/page_fixture.h"

#include <gtest/gtest.h>

using namespace veltra;
using namespace veltra::test;

// Adds a typed view of the current page and a helper that runs one pass and returns its line.
struct SyncFailureTexts : PageFixture {
    SyncPage* syncPage() { return qobject_cast<SyncPage*>(page()); }
    // The wait is not asserted, so a timeout shows up as a wrong text in the caller. A result from
    // an earlier pass may still be set, which is why isSyncing is tested too.
    QString run(const char* button) {
        click(button);
        waitUntil([&] { return syncPage() && !syncPage()->isSyncing() && syncPage()->lastResult().has_value(); });
        return text("syncResult");
    }
};

TEST_F(SyncFailureTexts, TheLineCarriesTheServersMessageOrAFrenchSentence) {
    enqueue(1);
    connectivity->setOnline();
    open(QStringLiteral("/sync"));

    // The field error is preferred to the general message beside it, although its key is a dotted
    // path and not a form field.
    server.on("POST", ApiEndpoints::syncPush)
        .reply(422, Json{{"message", "The given data was invalid."},
                         {"errors", {{"operations.0.table", {"La table t_inconnue n’est pas synchronisable."}}}}});
    EXPECT_EQ(run("syncPushButton"), QStringLiteral("Erreur push: La table t_inconnue n’est pas synchronisable."));
    // The message bar repeats the reason but without naming the pass: "Erreur:" here, "Erreur
    // push:" on the page.
    EXPECT_EQ(message(), QStringLiteral("Erreur: La table t_inconnue n’est pas synchronisable."));

    // An HTML body offers no message to quote, so the sentence is built from the status code.
    server.on("GET", ApiEndpoints::syncPull).replyText(502, "<html>Bad gateway</html>", "text/html");
    EXPECT_EQ(run("syncPullButton"),
              QStringLiteral("Erreur pull: Le serveur a rencontré une erreur (code 502). Réessayez plus tard."));

    // An answer of the wrong shape.
    server.on("GET", ApiEndpoints::syncPull).reply(200, Json::array({1, 2}));
    EXPECT_EQ(run("syncPullButton"), QStringLiteral("Erreur pull: La réponse du serveur est illisible."));
}
