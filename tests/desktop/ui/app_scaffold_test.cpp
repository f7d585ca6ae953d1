/*
 * Checks the application frame around the pages: which menu entries an operator sees, the titles,
 * the sidebar's layout and group behaviour, the desk and connectivity displays, and logout. Menu
 * tests call the filtering functions directly. The others show the app, sign in and wait for the
 * router to supply a frame before touching its widgets, which they find by object name. State is
 * changed through the container or the fixture, and the widgets are expected to follow.
 */
#include "ui/app_scaffold.h"

#include "shell_fixture.h"
#include "support/task_runner.h"
#include "ui/controls/message_bar.h"

#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace veltra;
using namespace veltra::test;

namespace {

// Labels of the shown menu: top entries as "label", group children as "Group/label".
QStringList menuLabels(const QStringList& keys, const std::optional<Operateur>& op) {
    QStringList out;
    // Keeps the order of the table, so comparing the returned list checks the sequence as well as
    // the selection.
    for (const NavEntry& e : filteredMenu(keys, op)) {
        if (const auto* item = std::get_if<NavItem>(&e)) {
            out << item->label;
        } else {
            for (const auto& child : std::get<NavGroup>(e).children) out << std::get<NavGroup>(e).label + "/" + child.label;
        }
    }
    return out;
}

// Meant to be polled through waitUntil(): it returns null while no confirmation is visible and
// clicks in the same call that finds the button. The visibility test skips a dialog that is closed
// but not yet deleted, as may happen when one test opens two in a row.
QPushButton* clickDialogButton(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->objectName() == "confirmDialog") {
            auto* b = w->findChild<QPushButton*>(name);
            if (b) QTest::mouseClick(b, Qt::LeftButton);
            return b;
        }
    }
    return nullptr;
}

}  // namespace

TEST(Menu, FilteredByKeysAndRole) {
    int leaves = 0;
    // A single entry counts as one leaf and a group as the number of its children; the group
    // header itself is not counted. The seven table entries give 19 leaves.
    for (const NavEntry& e : menuTable())
        leaves += std::holds_alternative<NavItem>(e) ? 1 : int(std::get<NavGroup>(e).children.size());
    EXPECT_EQ(menuTable().size(), 7);
    EXPECT_EQ(leaves, 19);

    // With no keys at all, these three entries remain; they are the ones that need no permission.
    EXPECT_EQ(menuLabels({}, makeOperateur("agent", "AGENT")),
              QStringList({"Tableau de bord", "Opérations/Journal", "Administration/Synchronisation"}));

    // The wildcard key satisfies the key checks but not the role checks: a cashier still lacks
    // Chèques and Trésorerie, while the administrator below sees all 19 leaves.
    const QStringList cashier = menuLabels({"*"}, makeOperateur("caisse1", "CAISSIER"));
    EXPECT_FALSE(cashier.contains("Opérations/Chèques"));
    EXPECT_FALSE(cashier.contains("Finance/Trésorerie"));
    EXPECT_TRUE(cashier.contains("Opérations/Encaisser un chèque"));
    EXPECT_TRUE(cashier.contains("Finance/Rapports"));

    const QStringList admin = menuLabels({"*"}, makeOperateur("admin", "ADMIN"));
    EXPECT_EQ(admin.size(), 19);
    EXPECT_TRUE(admin.contains("Finance/Trésorerie"));

    // Two keys add exactly two entries, Guichet and Dépôt, to the three that need none.
    const QStringList teller = menuLabels({"transactions:deposit", "guichets:open"}, makeOperateur("t", "AGENT"));
    EXPECT_EQ(teller, QStringList({"Tableau de bord", "Guichet", "Opérations/Dépôt", "Opérations/Journal",
                                   "Administration/Synchronisation"}));
}

TEST(Menu, TitlesAndDisplayName) {
    EXPECT_EQ(AppScaffold::titleFor("/transactions/depot"), "Dépôt");
    EXPECT_EQ(AppScaffold::titleFor("/sync"), "Synchronisation");
    EXPECT_EQ(AppScaffold::titleFor("/coffre"), "Trésorerie");
    // Titles are looked up by exact menu path. A detail path below a known entry gives an empty
    // title, not its parent's.
    EXPECT_EQ(AppScaffold::titleFor("/clients/12"), "");
    EXPECT_EQ(AppScaffold::titleFor("/groupes"), "");
    Operateur op = makeOperateur("jdoe");
    // The login is the fallback. A family name replaces it, and a first name is then put in front:
    // jdoe, Kouassi, Awa Kouassi.
    EXPECT_EQ(AppScaffold::_operateurDisplayName(op), "jdoe");
    op.NomOperateur = "Kouassi";
    EXPECT_EQ(AppScaffold::_operateurDisplayName(op), "Kouassi");
    op.PrenOperateur = "Awa";
    EXPECT_EQ(AppScaffold::_operateurDisplayName(op), "Awa Kouassi");
}

struct ScaffoldTest : ShellFixture {
    // Looked up on each call because the frame belongs to the current route and navigation may
    // replace it. It is null until a framed page is shown, which is why the tests wait for it
    // after signing in.
    AppScaffold* frame() { return router().current().frame(); }
};

TEST_F(ScaffoldTest, FrameShowsTitleDeskBannerAndSelection) {
    showApp();
    Operateur op = makeOperateur("awa", "ADMIN");
    op.PrenOperateur = "Awa";
    op.NomOperateur = "Kouassi";
    signIn(op, {"*"});
    ASSERT_TRUE(waitUntil([&] { return frame() != nullptr; }));
    router().go("/transactions/depot");
    EXPECT_EQ(frame()->title(), "Dépôt");
    auto* leaf = frame()->findChild<QPushButton*>("nav:/transactions/depot");
    ASSERT_TRUE(leaf);
    EXPECT_TRUE(leaf->property("selected").toBool());
    EXPECT_TRUE(frame()->findChild<QPushButton*>("navGroupHeader:Opérations")->property("active").toBool());
    EXPECT_EQ(frame()->findChild<QLabel*>("topBarOperator")->text(), "Awa Kouassi");

    auto* chip = frame()->findChild<QPushButton*>("deskChip");
    EXPECT_FALSE(chip->isVisible());
    EXPECT_FALSE(frame()->findChild<QLabel*>("footerDesk")->isVisible());
    setDesk(makeGuichet(3, "awa"));
    EXPECT_TRUE(chip->isVisible());
    EXPECT_EQ(chip->text(), QStringLiteral("⚠  Guichet #3 ouvert — Fermer"));
    EXPECT_EQ(frame()->findChild<QLabel*>("footerDesk")->text(), "Guichet #3");
    QTest::mouseClick(chip, Qt::LeftButton);
    EXPECT_EQ(router().location(), "/guichet");
    EXPECT_EQ(frame()->title(), "Guichet");

    auto* banner = frame()->findChild<ConnectivityBanner*>("connectivityBanner");
    auto& state = container.read(connectivityStateProvider);
    // Loading and failure both display as offline, so the banner does not claim a connection it
    // has no value for. The failure is set after a syncing state to prove that the older value is
    // not kept on display.
    state.set(AsyncValue<ConnectivityState>::loading());  // no value yet
    EXPECT_EQ(banner->text(), "Hors ligne");
    connectivity->setOnline();
    EXPECT_EQ(banner->text(), "En ligne");
    connectivity->setSyncing();
    EXPECT_EQ(banner->text(), "Synchronisation...");
    state.set(AsyncValue<ConnectivityState>::failure(std::make_exception_ptr(std::runtime_error("stream"))));
    EXPECT_EQ(banner->text(), "Hors ligne");
}

TEST_F(ScaffoldTest, FloatingMessagesLeaveTheSidebarUncovered) {
    showApp();
    signIn(makeOperateur("admin", "ADMIN"), {"*"});
    ASSERT_TRUE(waitUntil([&] { return frame() != nullptr; }));
    QWidget* window = frame()->window();
    auto* sidebar = frame()->findChild<QWidget*>("sidebar");
    ASSERT_TRUE(sidebar);
    // The sidebar's rectangle is converted to window coordinates, since its own geometry is
    // relative to its parent and could not be compared with the floating bar's position.
    const QRect side(sidebar->mapTo(window, QPoint(0, 0)), sidebar->size());
    // Runs once with an explicit colour and duration and once with the default style, as the two
    // may be placed differently.
    for (const MessageStyle& style : {MessageStyle{MessageColors::success, 4000}, MessageStyle{}}) {
        showMessage(frame(), QStringLiteral("Enregistré"), style);
        QLabel* bar = currentMessage(frame());
        ASSERT_TRUE(bar);
        EXPECT_FALSE(bar->geometry().intersects(side)) << bar->geometry().x() << " " << side.right();
        // A bar squeezed to almost nothing would also avoid the sidebar, so a minimum width is
        // required.
        EXPECT_GT(bar->width(), 80);
        hideMessage(frame());
    }
}

TEST_F(ScaffoldTest, MenuEntriesFitTheSidebarAndLongOnesEndWithAnEllipsis) {
    showApp();
    signIn(makeOperateur("admin", "ADMIN"), {"*"});
    ASSERT_TRUE(waitUntil([&] { return frame() != nullptr; }));
    router().go("/admin/groupes");
    router().go("/credits");  // both groups open
    // Gives the opened groups time to settle before positions are measured.
    QTest::qWait(300);
    auto* sidebar = frame()->findChild<QWidget*>("sidebar");
    ASSERT_TRUE(sidebar);
    int checked = 0;
    for (auto* entry : sidebar->findChildren<QPushButton*>()) {
        // Skips other buttons of the sidebar and entries that are not visible, such as those in
        // collapsed groups, whose geometry proves nothing.
        if (!entry->property("menuEntry").toBool() || !entry->isVisible()) continue;
        ++checked;
        const QString name = entry->objectName();
        EXPECT_LE(entry->mapTo(sidebar, QPoint(entry->width(), 0)).x(), sidebar->width()) << name.toStdString();
        // Matches a lone ampersand, which Qt would turn into a shortcut underline. A doubled one
        // does not match: in "Rôles && P" each ampersand has another as its neighbour.
        EXPECT_FALSE(entry->text().contains(QRegularExpression(QStringLiteral("[^&]&[^&]")))) << name.toStdString();
    }
    // Guards against a loop that finds no entries and so passes without checking anything.
    EXPECT_GE(checked, 10);
    auto* roles = sidebar->findChild<QPushButton*>("nav:/admin/groupes");
    auto* produits = sidebar->findChild<QPushButton*>("nav:/credits");
    ASSERT_TRUE(roles && produits);
    // The shortened label must leave the full wording reachable, so the tooltip carries it whole.
    EXPECT_TRUE(produits->text().endsWith(QStringLiteral("…"))) << produits->text().toStdString();
    EXPECT_EQ(produits->toolTip(), QStringLiteral("Produits de financement"));
    // An ampersand is drawn as one, never taken as a mnemonic.
    EXPECT_TRUE(roles->text().startsWith(QStringLiteral("  Rôles && P"))) << roles->text().toStdString();
    EXPECT_FALSE(roles->icon().isNull());
}

TEST_F(ScaffoldTest, MenuTapNavigates) {
    showApp();
    signIn(makeOperateur("admin", "ADMIN"), {"*"});
    ASSERT_TRUE(waitUntil([&] { return frame() != nullptr; }));
    auto* leaf = frame()->findChild<QPushButton*>("nav:/clients");
    ASSERT_TRUE(leaf);
    QTest::mouseClick(leaf, Qt::LeftButton);
    EXPECT_EQ(router().location(), "/clients");
    EXPECT_EQ(frame()->title(), "Clients individuels");
}

TEST_F(ScaffoldTest, LogoutAsksThenClearsTheSessionAndTheToken) {
    seedSession(now);
    connectivity->setOnline();
    server.on("POST", ApiEndpoints::authLogout).reply(200, Json{{"message", "ok"}});
    showApp();
    // The token is held in two places, the API client and the provider. Both are filled here
    // because logout has to clear both; one left behind would keep authenticating requests or make
    // the app look signed in.
    api->authToken = "tok-1";
    container.set(authTokenProvider, std::optional<QString>("tok-1"));
    signIn(makeOperateur("admin", "ADMIN"), {"*"});
    setDesk(makeGuichet(2, "admin"));
    ASSERT_TRUE(waitUntil([&] { return frame() != nullptr; }));

    // Cancelled: nothing changes.
    QTest::mouseClick(frame()->findChild<QPushButton*>("logoutButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return clickDialogButton("confirmCancel") != nullptr; }));
    // Lets the event loop run briefly, so that a logout started by mistake has time to reach the
    // server before the count is checked.
    QTest::qWait(20);
    EXPECT_EQ(server.count(ApiEndpoints::authLogout), 0);
    EXPECT_TRUE(database->authDao().getSavedAuth());
    EXPECT_TRUE(container.read(currentOperateurProvider).has_value());

    QTest::mouseClick(frame()->findChild<QPushButton*>("logoutButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return clickDialogButton("confirmAccept") != nullptr; }));
    // The login page marks the end of the asynchronous logout; the checks that follow depend on it
    // having finished.
    ASSERT_TRUE(waitUntil([&] { return pageName() == "LoginPage"; }));
    EXPECT_EQ(server.count(ApiEndpoints::authLogout), 1);
    EXPECT_FALSE(database->authDao().getSavedAuth());
    EXPECT_FALSE(container.read(currentOperateurProvider).has_value());
    EXPECT_TRUE(container.read(currentAbilitiesProvider).isEmpty());
    EXPECT_FALSE(desk().has_value());
    EXPECT_FALSE(api->authToken.has_value());
    EXPECT_FALSE(container.read(authTokenProvider).has_value());
    EXPECT_EQ(router().location(), "/login");
}

TEST_F(ScaffoldTest, GroupsOpenOnHoverAndTheActiveOneStaysOpen) {
    showApp();
    signIn(makeOperateur("admin", "ADMIN"), {"*"});
    ASSERT_TRUE(waitUntil([&] { return frame() != nullptr; }));
    router().go("/transactions/depot");
    QWidget* operations = frame()->findChild<QWidget*>("navGroup:Opérations");
    QWidget* clients = frame()->findChild<QWidget*>("navGroup:Clients");
    ASSERT_TRUE(operations && clients);
    EXPECT_TRUE(operations->property("expanded").toBool());
    EXPECT_FALSE(clients->property("expanded").toBool());

    // Sends the enter and leave events straight to the widget, so the test does not depend on
    // where the real mouse pointer is. Both the local and the global position are given because
    // QEnterEvent carries them.
    auto hover = [](QWidget* w, bool in) {
        if (in) {
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
            QApplication::sendEvent(w, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(w, &leave);
        }
    };
    hover(operations, false);  // the group of the current page stays open
    EXPECT_TRUE(operations->property("expanded").toBool());
    hover(clients, true);
    EXPECT_TRUE(clients->property("expanded").toBool());
    hover(clients, false);
    EXPECT_FALSE(clients->property("expanded").toBool());
    // The click comes after the pointer has left and the group has closed, so it shows that the
    // header opens a group without any hovering.
    QTest::mouseClick(frame()->findChild<QPushButton*>("navGroupHeader:Clients"), Qt::LeftButton);
    EXPECT_TRUE(clients->property("expanded").toBool());

    // Opened from elsewhere: the collapsed group of the new page opens.
    router().go("/clients");
    // The group is looked up again because the navigation may have put a new frame in place,
    // leaving the earlier pointer on the old one.
    clients = frame()->findChild<QWidget*>("navGroup:Clients");
    EXPECT_TRUE(clients->property("expanded").toBool());
    EXPECT_EQ(frame()->title(), "Clients individuels");
}
