// Tab stops of the pages, walked with the Tab key on the program's own screen against the stand-in:
// the first stop is the page's first field, then its stops in reading order, the menu after the
// page and "Déconnexion" last; every stop is shown and ringed while the keyboard moves the focus.
#include "standin.h"

#include "providers/desktop_providers.h"
#include "support/wait_until.h"
#include "ui/app_scaffold.h"
#include "ui/router/router.h"
#include "ui/theme/keyboard_focus.h"
#include "ui/veltra_app.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace veltra;
using namespace veltra::test;

namespace {

// One row of a route table. The struct does not own the text behind route: it points at a literal
// in CashierPages and into a QByteArray in ManagerPages, so that text has to live until check()
// returns.
struct Walk {
    const char* route;
    // The page's own stops, in order (empty: only the shared rules are checked).
    QStringList pageStops;
};

QString nameOf(const QWidget* w) {
    if (!w) return QStringLiteral("<none>");
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// "logoutButton" does not count as a menu name, which is why check() tests it apart from the menu
// entries.
bool isMenuName(const QString& name) {
    return name.startsWith(QLatin1String("nav:")) || name.startsWith(QLatin1String("navGroupHeader:"));
}

class FocusWalk : public ::testing::Test {
protected:
    QTemporaryDir home;
    FakeServer server;
    // Bound to server by reference, so it has to stay declared after it: members are built in
    // order of declaration.
    standin::Standin data{server};
    std::unique_ptr<Container> container;
    QWidget* window = nullptr;

    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) qputenv(var, home.path().toUtf8());
        qputenv("VELTRA_API_BASE_URL", server.baseUrl().toString().toUtf8());
        container = std::make_unique<Container>();
        bindDesktopProviders(*container);
        window = new QWidget;
        window->resize(1280, 720);
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        // The application is a child of window, so deleting window in TearDown deletes it too.
        layout->addWidget(new VeltraApp(*container, {}, window));
        window->show();
        window->activateWindow();
        // QApplication::focusWidget() gives null while no window of the program is active, and the
        // tests here read the focus through it.
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    void TearDown() override {
        // The widgets go first: the application was built on a reference to the container, so the
        // container has to outlive it.
        delete window;
        container->dispose();
    }

    Router& router() { return container->read(routerProvider); }

    void signIn(const QString& login) {
        ASSERT_TRUE(waitUntil(
            [&] {
                // Looked up again at each poll, since the login page may not have been built when
                // the wait starts.
                auto* field = window->findChild<QLineEdit*>(QStringLiteral("loginIdentifiant"));
                return field && field->isVisible();
            },
            std::chrono::seconds(30)));
        window->findChild<QLineEdit*>(QStringLiteral("loginIdentifiant"))->setText(login);
        window->findChild<QLineEdit*>(QStringLiteral("loginPassword"))->setText(data.options().password);
        window->findChild<QAbstractButton*>(QStringLiteral("loginSubmit"))->click();
        ASSERT_TRUE(waitUntil([&] { return router().matchedLocation() == QLatin1String("/"); }, std::chrono::seconds(30)));
    }

    // Tab from the page's first stop until the focus comes back to it; each stop reached must be
    // shown, no scroll area, and ringed.
    QList<QWidget*> walk() {
        // Expects the focus to be on the first stop already. The checks below use EXPECT because
        // gtest's ASSERT macros need a function returning void.
        QList<QWidget*> stops;
        QWidget* first = QApplication::focusWidget();
        if (!first) return stops;
        stops << first;
        // The bound ends the walk if the focus falls into a loop that never comes back to the
        // first stop.
        for (int i = 0; i < 150; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            // The first stop closes the round and is not added twice. If Tab leaves the focus
            // where it was, the list keeps a single entry, which check() refuses.
            if (!now || now == first) break;
            stops << now;
            SCOPED_TRACE(nameOf(now).toStdString());
            EXPECT_FALSE(qobject_cast<QScrollArea*>(now));
            // A widget scrolled out of its viewport still answers true to isVisible(), but its
            // visible region is empty.
            EXPECT_FALSE(now->visibleRegion().isEmpty());
            auto* ring = window->findChild<QWidget*>(QStringLiteral("focusRing"));
            // The stop's rectangle is brought into the window's coordinates before the comparison.
            // An overlap is enough; the ring need not match the widget's outline.
            EXPECT_TRUE(ring && ring->isVisible() &&
                        ring->geometry().intersects(QRect(now->mapTo(window, QPoint(0, 0)), now->size())));
        }
        return stops;
    }

    void check(const Walk& row) {
        SCOPED_TRACE(row.route);
        QApplication::setActiveWindow(window);  // offscreen, a closed floating message leaves none active
        router().go(QString::fromLatin1(row.route));
        QTest::qWait(1500);  // the page's loads
        // Repeated because a message may have closed during the wait, and without an active window
        // the focus check below would see null.
        QApplication::setActiveWindow(window);
        auto* scaffold = window->findChild<AppScaffold*>();
        ASSERT_TRUE(scaffold && scaffold->page());
        // The expected stop is computed from the page itself, so rows without pageStops get this
        // check too.
        QWidget* expectedFirst = firstField(scaffold->page());
        ASSERT_TRUE(expectedFirst) << "no stop on the page";
        ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == expectedFirst; }, std::chrono::seconds(5)))
            << "the focus is on " << nameOf(QApplication::focusWidget()).toStdString() << ", not on "
            << nameOf(expectedFirst).toStdString() << "; active window " << nameOf(QApplication::activeWindow()).toStdString()
            << ", modal " << nameOf(QApplication::activeModalWidget()).toStdString();

        // The wait above has just put the focus on expectedFirst, which is where walk() has to
        // start.
        const QList<QWidget*> stops = walk();
        QStringList names;
        for (QWidget* w : stops) names << nameOf(w);
        const std::string shown = names.join(QStringLiteral(", ")).toStdString();
        ASSERT_GE(stops.size(), 2) << shown;
        EXPECT_EQ(names.back(), QStringLiteral("logoutButton")) << shown;
        // The page's stops, then the desk chip and the menu, nothing of the page after the menu.
        const int firstMenu = int(std::find_if(names.begin(), names.end(), isMenuName) - names.begin());
        // find_if gives the end when no menu entry was reached, so firstMenu would equal the size
        // and the slices below would mean nothing.
        ASSERT_LT(firstMenu, names.size()) << shown;
        // Stops one short of the end, because the last name is "logoutButton".
        for (int i = firstMenu; i < names.size() - 1; ++i) EXPECT_TRUE(isMenuName(names[i])) << shown;
        if (!row.pageStops.isEmpty()) {
            // For the deposit page, five page stops and "deskChip" before "nav:/" make firstMenu
            // 6; the first six names are taken, and the five left without the chip must equal the
            // row, order included.
            QStringList own = names.mid(0, firstMenu);
            own.removeAll(QStringLiteral("deskChip"));
            EXPECT_EQ(own, row.pageStops) << shown;
        }
    }
};

// The ring follows the keyboard focus, over the focused widget.
void expectRingOver(QWidget* window, QWidget* focused) {
    auto* ring = window->findChild<QWidget*>(QStringLiteral("focusRing"));
    // A fatal check, so that a missing or hidden ring ends the helper before its geometry is read.
    ASSERT_TRUE(ring && ring->isVisible()) << nameOf(focused).toStdString();
    const QRect at(focused->mapTo(window, QPoint(0, 0)), focused->size());
    EXPECT_TRUE(ring->geometry().intersects(at)) << nameOf(focused).toStdString();
}

TEST_F(FocusWalk, CashierPages) {
    signIn(data.ids().cashier);
    const QList<Walk> table{
        {"/", {}},
        {"/transactions/depot", {"compteSearchInput", "depotMontant", "depotMotif", "depotTiersSwitch", "depotSubmit"}},
        {"/transactions/retrait", {}},
        {"/transactions/journal", {}},
        {"/guichet", {}},
        {"/cheques/encaisser", {}},
    };
    // The pages are visited in one session, one after the other. A fatal failure inside check()
    // leaves that call only, and the next rows still run.
    for (const Walk& row : table) check(row);
}

TEST_F(FocusWalk, ManagerPages) {
    signIn(data.ids().manager);
    const standin::KnownIds& ids = data.ids();
    // Byte arrays rather than literals, since one route is put together at run time from an
    // account code.
    const QList<QByteArray> routes{
        "/clients",   "/clients/new",        "/entreprises",
        "/comptes",   "/comptes/new",        "/comptes/" + ids.busyAccount.toLatin1(),
        "/virements", "/virements/new",      "/chequiers",
        "/credits",   "/credits/simulation", "/demandes-credit",
        "/coffre",    "/rapports",           "/admin/operateurs",
        "/sync",
    };
    // The pointer stays valid during the call because routes owns the bytes and is not changed.
    for (const QByteArray& route : routes) check({route.constData(), {}});
}

TEST_F(FocusWalk, MenuByKeysAndRingOnEveryStop) {
    signIn(data.ids().cashier);
    router().go(QStringLiteral("/transactions/depot"));
    // Looked up once, right after the navigation. A null result keeps the wait below from
    // succeeding, so the test ends there and the later steps never receive null.
    auto* amount = window->findChild<QWidget*>(QStringLiteral("depotMontant"));
    ASSERT_TRUE(waitUntil(
        [&] { return amount && QApplication::focusWidget() == window->findChild<QWidget*>(QStringLiteral("compteSearchInput")); },
        std::chrono::seconds(5)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), amount);
    expectRingOver(window, amount);

    // Back past "Déconnexion" into the menu, up to its top, down to "Opérations" and its pages.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    // The first Shift+Tab went from the amount back to the search field; this one passes the start
    // of the round and lands on its last stop.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(nameOf(QApplication::focusWidget()), QStringLiteral("logoutButton"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_TRUE(isMenuName(nameOf(QApplication::focusWidget())));
    // More presses than needed on purpose: Up has to stay on the top entry once there, otherwise
    // the focus would not end on "nav:/".
    for (int i = 0; i < 15; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(nameOf(QApplication::focusWidget()), QStringLiteral("nav:/"));
    expectRingOver(window, QApplication::focusWidget());
    QWidget* header = window->findChild<QWidget*>(QStringLiteral("navGroupHeader:Opérations"));
    ASSERT_TRUE(header);
    while (QApplication::focusWidget() != header) {
        QWidget* before = QApplication::focusWidget();
        QTest::keyClick(before, Qt::Key_Down);
        // Ends the test when Down no longer moves the focus, where the loop would otherwise spin
        // forever.
        ASSERT_NE(QApplication::focusWidget(), before) << "Down stopped on " << nameOf(before).toStdString();
    }
    // The group holds the current page: Left keeps it open; Down reaches its pages.
    QTest::keyClick(header, Qt::Key_Left);
    // Shows that Left had no effect: had the group closed, its first page could not be the next
    // entry down.
    QTest::keyClick(header, Qt::Key_Down);
    EXPECT_EQ(nameOf(QApplication::focusWidget()), QStringLiteral("nav:/transactions/depot"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(nameOf(QApplication::focusWidget()), QStringLiteral("nav:/transactions/retrait"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(
        waitUntil([&] { return router().matchedLocation() == QLatin1String("/transactions/retrait"); }, std::chrono::seconds(5)));
    // The new page's first field has the keyboard.
    ASSERT_TRUE(waitUntil([&] { return nameOf(QApplication::focusWidget()) == QLatin1String("compteSearchInput"); },
                          std::chrono::seconds(5)));

    // A closed group opens with Right (or Return) and closes with Left.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    // Two steps are enough here, against three earlier, because the focus starts on the page's
    // first field and not on the second.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    for (int i = 0; i < 15; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QWidget* first = QApplication::focusWidget();
    for (QWidget* w = first; w && !nameOf(w).startsWith(QLatin1String("navGroupHeader:")); w = QApplication::focusWidget()) {
        QTest::keyClick(w, Qt::Key_Down);
        // At the end of the menu Down leaves the focus in place, so the search stops without
        // having found a header.
        if (QApplication::focusWidget() == w) break;
    }
    QWidget* closed = QApplication::focusWidget();
    // The steps below run only on a group other than "Opérations", which is open since it holds
    // the current page.
    if (nameOf(closed).startsWith(QLatin1String("navGroupHeader:")) && closed != header) {
        QTest::keyClick(closed, Qt::Key_Right);
        QTest::keyClick(closed, Qt::Key_Down);
        EXPECT_TRUE(nameOf(QApplication::focusWidget()).startsWith(QLatin1String("nav:/")))
            << nameOf(QApplication::focusWidget()).toStdString();
        // Pressed on a page inside the group, one Left has to bring the focus back to the header
        // and close the group. The last check reads the closing from where Down goes next.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        EXPECT_EQ(QApplication::focusWidget(), closed);
        QTest::keyClick(closed, Qt::Key_Down);
        EXPECT_FALSE(nameOf(QApplication::focusWidget()).startsWith(QLatin1String("nav:/clients")));
    }
}

TEST_F(FocusWalk, AmpersandInMenuIsDrawn) {
    signIn(data.ids().manager);
    // findChild also returns hidden widgets, so the entry's group need not be open. The check
    // reads the text property, where the ampersand is still doubled.
    auto* entry = window->findChild<QAbstractButton*>(QStringLiteral("nav:/admin/groupes"));
    ASSERT_TRUE(entry);
    // "&&" draws one "&"; a lone "&" would underline the next letter instead.
    EXPECT_TRUE(entry->text().endsWith(QStringLiteral("Rôles && Permissions"))) << entry->text().toStdString();
}

}  // namespace
