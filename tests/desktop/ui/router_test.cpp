/*
 * Tests routing in two layers. The first calls matchRoute and redirectFor directly, to check which
 * page a path leads to, how its parameters are read and when a visitor is sent elsewhere. The
 * second runs the app shell, where signing in or out rebuilds the router and each go passes
 * through the same redirects. The last test covers the registry through which page classes offer
 * themselves by name.
 */
#include "ui/router/route_table.h"

#include "shell_fixture.h"

#include <QPushButton>

using namespace veltra;
using namespace veltra::test;

// "/clients/new" also fits the shape of a path with an id, so the literal route has to win.
TEST(RouteTable, ThirtyFourPathsLiteralBeforeParameter) {
    ASSERT_EQ(routeTable().size(), 34u);
    EXPECT_STREQ(routeTable().front().path, "/login");
    EXPECT_FALSE(routeTable().front().insideFrame);
    struct Case {
        const char* location;
        const char* page;
        const char* param;
        std::optional<qint64> id;
    };
    // Ids may be negative. A null param means that only the page is checked, not that the route
    // has no parameter: "/credits/CR01" carries a text code.
    const Case cases[] = {
        {"/clients/new", "ClientFormPage", nullptr, std::nullopt},
        {"/clients/7/edit", "ClientFormPage", "id", 7},
        {"/clients/-1735689600", "ClientDetailPage", "id", -1735689600},
        {"/credits/simulation", "SimulationEcheancierPage", nullptr, std::nullopt},
        {"/credits/CR01", "CreditFormPage", nullptr, std::nullopt},
        {"/chequiers/new", "ChequierFormPage", nullptr, std::nullopt},
        {"/chequiers/12", "ChequierDetailPage", "id", 12},
        {"/virements/-5", "VirementDetailPage", "id", -5},
        {"/login?expired=1", "LoginPage", nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        auto match = matchRoute(c.location);
        // Stops here on a missing route, because match is dereferenced just below.
        ASSERT_TRUE(match) << c.location;
        EXPECT_STREQ(match->route->page, c.page) << c.location;
        if (c.param) {
            EXPECT_EQ(match->params.intParam(c.param), c.id) << c.location;
        }
    }
    // Text parameters are percent-decoded, so CR%2001 becomes "CR 01".
    EXPECT_EQ(matchRoute("/credits/CR%2001")->params.textParam("code"), "CR 01");
    EXPECT_EQ(matchRoute("/comptes/LOCAL-1700000000000")->params.textParam("code"), "LOCAL-1700000000000");
    // Query values stay text, which keeps the leading zeros of a number such as 0001234; an absent
    // one is nullopt, not an empty string.
    EXPECT_EQ(matchRoute("/cheques/encaisser?num=0001234")->params.queryParam("num"), "0001234");
    EXPECT_EQ(matchRoute("/cheques/encaisser")->params.queryParam("num"), std::nullopt);
    // An id must be whole digits with at most a minus sign: "1x" and "+3" match no route instead
    // of being read as 1 and 3.
    for (const char* none : {"/clients/abc", "/clients/1x", "/clients/+3", "/nowhere", "/clients/5/delete"}) {
        EXPECT_FALSE(matchRoute(none)) << none;
    }
}

TEST(RouteTable, RedirectRulesInOrder) {
    const auto admin = makeOperateur("admin", "ADMIN");
    const auto cashier = makeOperateur("caisse1", "CAISSIER");
    struct Case {
        const char* location;
        std::optional<Operateur> op;
        QStringList keys;
        std::optional<QString> to;
    };
    // A nullopt target means stay. "/login" must give that when signed out, or the redirect would
    // lead back to itself. A cashier is kept off the chequiers pages and goes to cheque cashing if
    // the keys allow it, else to "/"; an admin without keys is not redirected there.
    const Case cases[] = {
        {"/clients/5", std::nullopt, {}, "/login"},
        {"/login", std::nullopt, {}, std::nullopt},
        {"/login", admin, {"*"}, "/"},
        {"/coffre", admin, {"coffre:view"}, std::nullopt},
        {"/coffre", admin, {"clients:view"}, "/"},
        {"/coffre", cashier, {"*"}, "/"},
        {"/chequiers/12", cashier, {"cheques:create"}, "/cheques/encaisser"},
        {"/chequiers", cashier, {"*"}, "/cheques/encaisser"},
        {"/chequiers/new", cashier, {"clients:view"}, "/"},
        {"/chequiers/12", admin, {}, std::nullopt},
        {"/clients", admin, {}, std::nullopt},  // the router guards only three paths
    };
    for (const auto& c : cases) {
        EXPECT_EQ(redirectFor(c.location, c.op, c.keys), c.to) << c.location;
    }
}

struct RouterTest : ShellFixture {};

// The location itself changes to "/login", not just the page shown, so the path first asked for is
// not kept.
TEST_F(RouterTest, SignedOutEveryPathShowsTheLoginPage) {
    showApp();
    EXPECT_EQ(pageName(), "LoginPage");
    router().go("/clients/5");
    EXPECT_EQ(router().location(), "/login");
    EXPECT_EQ(pageName(), "LoginPage");
}

TEST_F(RouterTest, RebuiltOnSignInStartsAtTheDashboardAndRedirectsAway) {
    auto& v = showApp();
    signIn(makeOperateur("admin", "ADMIN"), {"*"});
    // The router is rebuilt some time after the sign-in, so the page is awaited and not read at
    // once.
    ASSERT_TRUE(waitUntil([&] { return pageName() == "DashboardPage"; }));
    EXPECT_EQ(router().location(), "/");
    EXPECT_TRUE(v.screen()->inherits("veltra::AppScaffold"));

    // A signed-in user has no use for the login page; the redirect drops the query too, leaving a
    // bare "/".
    router().go("/login?expired=1");
    EXPECT_EQ(router().location(), "/");
    router().go("/clients/-42");
    ASSERT_EQ(pageName(), "ClientDetailPage");
    // The cast is unchecked, so the page shown at this path has to be a NamedPage.
    EXPECT_EQ(static_cast<NamedPage*>(page())->params.intParam("id"), -42);
    router().go("/coffre");
    EXPECT_EQ(pageName(), "CoffrePage");

    // A page not built yet: the neutral page, inside the frame.
    router().go("/virements");
    EXPECT_EQ(pageName(), "VirementListPage");
    auto* text = page()->findChild<QLabel*>("neutralPageText");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), QStringLiteral("Cette page n’est pas encore disponible."));

    // Signing out rebuilds the router: "/" then the login page.
    container.set(currentOperateurProvider, std::optional<Operateur>());
    // Also awaited, as signing out rebuilds the router just as signing in does.
    ASSERT_TRUE(waitUntil([&] { return pageName() == "LoginPage"; }));
    EXPECT_EQ(router().location(), "/login");
}

TEST_F(RouterTest, CashierIsSentToChequeCashingOrTheDashboard) {
    showApp();
    signIn(makeOperateur("caisse1", "CAISSIER"), {"cheques:create"});
    router().go("/chequiers/12");
    EXPECT_EQ(router().location(), "/cheques/encaisser");
    // The 12 of the path first asked for must not turn up as a cheque number on the cashing page.
    EXPECT_EQ(static_cast<NamedPage*>(page())->params.queryParam("num"), std::nullopt);
    // The keys change without a new sign-in, and the next go must already use them: without
    // cheques:create the same path now ends at "/".
    container.set(currentAbilitiesProvider, QStringList{"clients:view"});
    router().go("/chequiers/12");
    EXPECT_EQ(router().location(), "/");
    router().go("/coffre");
    EXPECT_EQ(router().location(), "/");
}

namespace {
// Minimal page for the registry test. Its constructor takes the container, the route parameters
// and the parent, the same arguments the registered factory is called with.
class ProbeRegisteredPage : public QWidget {
public:
    ProbeRegisteredPage(Container&, const RouteParams& p, QWidget* parent) : QWidget(parent), id(p.intParam("id")) {}
    std::optional<qint64> id;
};
// Registers at namespace scope, so the class is in the registry before the test runs, under its
// own name as the key.
VELTRA_REGISTER_PAGE(ProbeRegisteredPage);
}  // namespace

TEST(PageRegistry, PagesAddThemselvesFromTheirOwnFiles) {
    const PageFactories& pages = registeredPages();
    EXPECT_TRUE(pages.contains("LoginPage"));
    ASSERT_TRUE(pages.contains("ProbeRegisteredPage"));
    Container container;
    // Owns the page made below and deletes it at the end of the test. It is declared after
    // container, so it is destroyed first and the page never outlives the container it was given.
    QWidget parent;
    // This route belongs to another page; it serves only to obtain real parameters with the id -7.
    auto match = matchRoute("/clients/-7");
    QWidget* page = pages.value("ProbeRegisteredPage")(container, match->params, &parent);
    EXPECT_EQ(page->parent(), &parent);
    EXPECT_EQ(static_cast<ProbeRegisteredPage*>(page)->id, -7);
}
