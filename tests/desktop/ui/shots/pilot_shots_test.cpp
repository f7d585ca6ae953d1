// Pictures of the frame and of the journal, report, shell and synchronisation pages for review,
// at 1280x720 and 1920x1080: written only when VELTRA_PAGE_SHOTS names a folder.
#include "desktop/ui/pages/page_fixture.h"
#include "ui/pages/reports/brouillard_detail_dialog.h"
#include "ui/pages/reports/report_page.h"
#include "ui/pages/shell/update_dialog.h"
#include "ui/theme/app_theme.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>

using namespace veltra;
using namespace veltra::test;

namespace {

const QList<QSize> kSizes{QSize(1280, 720), QSize(1920, 1080)};

// The two amounts are Json values, not numbers, so a caller can choose the form in which the
// server sends them. The other fields are the same on each line.
Json journalLine(int code, const char* compte, Json debit, Json credit) {
    return Json{{"CodeBrouillard", code},
                {"Guichet", "G1"},
                {"DateSaisie", "2025-03-14T08:30:00"},
                {"CodeCompte", compte},
                {"LibelleOperation", "Versement espèces au guichet principal"},
                {"Debit", std::move(debit)},
                {"Credit", std::move(credit)},
                {"NomOperateur", "Awa Diallo"}};
}

// Each test scripts its answers first, then opens a page and saves pictures of it. The assertions
// only guard the steps that a picture depends on; the look itself is not checked.
struct PilotShots : PageFixture {
    QString dir = qEnvironmentVariable("VELTRA_PAGE_SHOTS");
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so without the variable no folder
        // is made and no picture is written.
        if (dir.isEmpty()) GTEST_SKIP() << "VELTRA_PAGE_SHOTS not set";
        QDir().mkpath(dir);
        // The cast gives null unless the running application is a QApplication, so these tests
        // need a main that creates one.
        AppTheme::theme.apply(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        connectivity->setOnline();
    }
    // Saves one file per size: "sync" becomes sync_1280x720.png and sync_1920x1080.png. The wait
    // runs the event loop after the resize, so layout and pending updates settle before the grab.
    // The widget keeps the last size afterwards.
    void shoot(QWidget* w, const QString& name) {
        for (const QSize& size : kSizes) {
            w->resize(size);
            QTest::qWait(120);
            w->grab().save(QDir(dir).filePath(QStringLiteral("%1_%2x%3.png").arg(name).arg(size.width()).arg(size.height())));
        }
    }
    // The view must exist by now, as the pointer is used unchecked.
    void shootView(const QString& name) { shoot(view.get(), name); }
    Operateur admin() {
        // makeOperateur fills only the login and the group here; the first and last names are
        // added for the pages that display them.
        Operateur op = makeOperateur(QStringLiteral("admin"), QStringLiteral("ADMIN"));
        op.PrenOperateur = QStringLiteral("Awa");
        op.NomOperateur = QStringLiteral("Kone");
        return op;
    }
};

}  // namespace

TEST_F(PilotShots, FrameDashboardAndSync) {
    // The queued work and the desk are both set before the page opens, and the wait for the
    // pending chip keeps the picture from being taken too early.
    enqueue(3);
    Guichet desk;
    desk.IndexGuichet = 3;
    desk.LoginOp = QStringLiteral("admin");
    desk.DateOuverture = QStringLiteral("2025-03-14T08:30:00");
    desk.SoldeOuverture = 150000.0;
    setDesk(desk);
    open(QStringLiteral("/"), admin());
    ASSERT_TRUE(waitUntil([&] { return shown("dashboardPendingChip"); }));
    shootView(QStringLiteral("dashboard"));
    // Keyboard focus on the first tile.
    if (auto* tile = find("tileGuichet")) tile->setFocus(Qt::TabFocusReason);
    shootView(QStringLiteral("dashboard_focus"));

    open(QStringLiteral("/sync"), admin());
    shootView(QStringLiteral("sync"));
}

TEST_F(PilotShots, JournalAndLineDialog) {
    Json lines = Json::array();
    // Varies the rows: odd ones take the short account code, and every third one is a debit. Row 3
    // has a debit of 45000 and no credit, row 4 a credit of 250004 and no debit; row 0 shows zero
    // on both sides, as 15000 * 0 is 0.
    for (int i = 0; i < 12; ++i)
        lines.push_back(journalLine(100 + i, i % 2 ? "CO100401" : "CO2025000017", i % 3 ? Json(0) : Json(15000 * i),
                                    i % 3 ? Json(250000 + i) : Json(0)));
    // The totals announce 41 lines on 3 pages although 12 are sent, so the journal is pictured
    // with more pages to come.
    server.on("GET", "/api/v1/brouillards")
        .reply(200, Json{{"data", lines}, {"current_page", 1}, {"last_page", 3}, {"per_page", 20}, {"total", 41}});
    open(QStringLiteral("/transactions/journal"), admin());
    QTest::qWait(300);
    shootView(QStringLiteral("journal"));

    server.on("GET", "/api/v1/brouillards/101")
        .reply(200,
               Json{{"data",
                     {{"CodeBrouillard", 101},
                      {"DateSaisie", "2025-03-14T08:30:00"},
                      {"Guichet", "G1"},
                      {"CodeCompte", "CO100401"},
                      {"LibelleOperation", "Retrait espèces"},
                      {"Debit", 15000},
                      {"Reference", "REF-22"},
                      {"NomOperateur", "Awa Diallo"},
                      {"compte", {{"CodeCompte", "CO100401"}, {"titulaire", "Kouassi Jean"}}},
                      {"mouvements", Json::array({Json{{"CodeCompte", "CO100401"}, {"Solde", 85000}, {"Debit", 15000}}})}}}});
    auto* dialog = BrouillardDetailDialog::open(container, page(), 101);
    ASSERT_TRUE(waitUntil([&] { return !dialog->isLoading(); }));
    shootView(QStringLiteral("journal_line"));
    dialog->close();

    // From here the list answers 500 instead of the lines above. Going to the dashboard and back
    // then makes a fresh visit to the journal under that answer.
    server.on("GET", "/api/v1/brouillards").reply(500, Json{{"message", "Base indisponible"}});
    open(QStringLiteral("/transactions/journal"), admin());
    router().go(QStringLiteral("/"));
    router().go(QStringLiteral("/transactions/journal"));
    QTest::qWait(300);
    shootView(QStringLiteral("journal_error"));
}

TEST_F(PilotShots, ReportTabs) {
    // Mixes the forms an answer can take: total_credits is a string at the top and a number below,
    // and the second operation type has a code but no label. The counts agree, 8 + 4 = 12.
    server.on("GET", "/api/v1/reports/controle-journalier")
        .reply(200,
               Json{{"total_operations", 12},
                    {"total_debits", 450000},
                    {"total_credits", "1250000"},
                    {"par_type_operation",
                     Json::array({Json{{"LibelleTypeOperation", "Dépôt"}, {"nb_operations", 8}, {"total_credits", 1250000}},
                                  Json{{"CodeTypeOperation", "RET"}, {"nb_operations", 4}, {"total_debits", 450000}}})},
                    {"par_guichet",
                     Json::array({Json{
                         {"Guichet", "G1"}, {"nb_operations", 12}, {"total_debits", 450000}, {"total_credits", 1250000}}})}});
    // The second product has only its code, to show a row without a name. The rows add up to the
    // totals: 900 + 620 = 1520 accounts.
    server.on("GET", "/api/v1/reports/controle-global")
        .reply(200, Json{{"total_comptes", 1520},
                         {"total_soldes", 98000000},
                         {"par_produit",
                          Json::array({Json{{"NomProduit", "Compte épargne"}, {"nb_comptes", 900}, {"total_soldes", 50000000}},
                                       Json{{"CodeProduit", "CC"}, {"nb_comptes", 620}, {"total_soldes", 48000000}}})}});
    Json books = Json::array();
    // Goes from an unused book to a nearly finished one, used and remaining always making 25: the
    // last, i = 4, has 20 used, 5 left and 6000 cashed.
    for (int i = 0; i < 5; ++i)
        books.push_back(Json{{"CodeChequier", 10 + i},
                             {"CodeCompte", "CO100401"},
                             {"DateSaisie", "2025-02-01"},
                             {"nomTitulaire", "Kouassi Jean-Baptiste Emmanuel"},
                             {"NumDebut", "0000001"},
                             {"NumFin", "0000025"},
                             {"nb_total", 25},
                             {"nb_utilises", 5 * i},
                             {"nb_restants", 25 - 5 * i},
                             {"montant_encaisse", 1500 * i}});
    server.on("GET", "/api/v1/chequiers/rapport")
        .reply(200, Json{{"data", books}, {"current_page", 1}, {"last_page", 2}, {"total", 30}});
    server.on("GET", "/api/v1/reports/listing-recettes")
        .reply(200, Json{{"total", 7000},
                         {"nb_operations", 2},
                         {"recettes", Json::array({Json{{"DateSaisie", "2025-03-01T10:15:00"},
                                                        {"CodeCompte", "CO100401"},
                                                        {"LibelleOperation", "Depot"},
                                                        {"Debit", 7000}}})}});
    open(QStringLiteral("/rapports"), admin());
    auto* tabs = page()->findChild<QTabWidget*>(QStringLiteral("reportTabs"));
    ASSERT_TRUE(tabs);
    QTest::qWait(300);
    // Matched to the tabs by position, so a reordered tab would be saved under another one's name.
    // value() gives an empty name past the end of the list instead of failing.
    const QStringList names{"report_journalier", "report_global", "report_listing", "report_releve", "report_mad"};
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        // The listing is requested by a click on its button, and the wait below then covers its
        // answer.
        if (i == 2)
            if (auto* charger = page()->findChild<QPushButton*>(QStringLiteral("listingCharger"))) charger->click();
        QTest::qWait(300);
        shootView(names.value(i));
    }
}

TEST_F(PilotShots, LoginAndUpdateDialog) {
    // Built by hand rather than through open(), which is given an operator: the login page is
    // pictured with nobody signed in. The view and router() share the container's router, so go()
    // changes what this view shows.
    view = std::make_unique<RouterView>(container.read(routerProvider));
    view->show();
    router().go(QStringLiteral("/login"));
    QTest::qWait(200);
    shootView(QStringLiteral("login"));

    UpdateInfo info;
    info.version = QStringLiteral("2.4.0");
    // On the stack although it has a parent: it is destroyed at the end of the test, before the
    // fixture's view, and so leaves the parent's children in time.
    UpdateDialog dialog(info, view.get());
    dialog.show();
    QTest::qWait(150);
    // Grabbed once at its own size, as shoot() would stretch it to the window sizes.
    dialog.grab().save(QDir(dir).filePath(QStringLiteral("update_dialog.png")));
}
