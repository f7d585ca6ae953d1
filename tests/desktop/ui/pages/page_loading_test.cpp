// Loads that overtake each other: load A is slowed by the server, load B starts while A waits, A
// answers after B. Every loading page shows B's figures, and a report's export carries B's day.
#include "desktop/ui/pages/reports/report_fixture.h"
#include "network/api_endpoints.h"
#include "ui/pages/admin/operateur_list_page.h"
#include "ui/pages/cheques/chequier_list_page.h"
#include "ui/pages/clients/client_list_page.h"
#include "ui/pages/clients/entreprise_list_page.h"
#include "ui/pages/clients/groupe_list_page.h"
#include "ui/pages/reports/journal_page.h"
#include "ui/pages/reports/report_page.h"
#include "ui/pages/transfers/virement_list_page.h"

#include <QDir>
#include <QLineEdit>
#include <QProcess>

#include <functional>

namespace veltra::test {
namespace {

using namespace std::chrono_literals;

// The delay of answer A. It must outlast the whole of load B, or the two answers would not cross.
constexpr auto kSlow = 600ms;

// Runs the external pdftotext program, whose "-" argument sends the text to standard output.
// Narrow no-break spaces become ordinary ones so that expected texts can be typed plainly. If the
// program can't be started the wait fails, which is reported, and the text is empty.
QString pdfText(const QString& path) {
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    EXPECT_TRUE(p.waitForFinished(20000));
    return QString::fromUtf8(p.readAllStandardOutput()).replace(QChar(0x202F), u' ');
}

// Wraps one row as the only page of a list.
Json paged(Json row) {
    return Json{{"data", Json::array({std::move(row)})}, {"current_page", 1}, {"last_page", 1}, {"total", 1}};
}

struct PageLoadingTest : ReportFixture {
    // The path ends with a slash, so file names are appended directly.
    QString exports() { return QDir(home.path()).filePath("documents/VeltraFinance/exports/"); }
    // Only sets the day the date dialog will return. The page learns of it when its date button is
    // pressed.
    void pick(QDate day) { dialogs->pickedDate = day; }
    // The new text replaces the old one. A failed ASSERT leaves only this helper, not the test
    // that called it; the same holds for `press`.
    void type(QWidget* page, const char* name, const QString& text) {
        auto* field = page->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_TRUE(field) << name;
        field->setText(text);
    }
    void press(QWidget* page, const char* name) {
        auto* button = page->findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(button) << name;
        // click() works on a button that is not visible but does nothing on a disabled one. A load
        // that a page refuses while busy therefore shows up as a timeout in the test's wait.
        button->click();
    }
};

// One loading page: how it is opened and loaded twice, what its server answers for the load
// numbered `n` (1 is the first request of the path), and which answer it shows.
struct Case {
    const char* name;
    QString path;
    // Either 1 or 0, the latter for reports that wait for the user. It fixes the numbering: with
    // 1, load A is request 2 and B is request 3; with 0 they are 1 and 2.
    int initialLoads;  // loads the page starts by itself
    std::function<QWidget*(PageLoadingTest&)> open;
    // Puts `n` into a field that the page shows or keeps, so that `shown` can read it back.
    std::function<Json(int n)> answer;
    std::function<void(PageLoadingTest&, QWidget*)> loadA;
    std::function<void(PageLoadingTest&, QWidget*)> loadB;
    std::function<bool(QWidget*)> idle;
    std::function<int(QWidget*)> shown;  // the n of the answer on screen, 0 for none
    // Further checks once both answers are in, mostly on the export. Empty by default and tested
    // before the call.
    std::function<void(PageLoadingTest&, QWidget*)> afterwards = {};
};

// The cast is unchecked: P must be the type that the same case's `open` returned.
template <class P>
P* as(QWidget* w) {
    return static_cast<P*>(w);
}

// Finds the tab by its type, so the order of the tabs does not matter. When none matches, the
// failure is recorded and null is returned.
template <class Tab>
QWidget* openTab(PageLoadingTest& t) {
    auto* page = t.show<ReportPage>();
    for (int i = 0; i < page->tabs()->count(); ++i)
        if (auto* tab = qobject_cast<Tab*>(page->tabs()->widget(i))) {
            page->tabs()->setCurrentIndex(i);
            return tab;
        }
    ADD_FAILURE() << "no such tab";
    return nullptr;
}

// Reads a single digit: "#7" gives 7, but "#12" would give 1. That is enough here, since answers
// are numbered up to 3. Text without the mark gives 0.
int markerOf(const QString& text) {
    // "... #7 ..." -> 7
    const qsizetype at = text.indexOf(u'#');
    return at < 0 ? 0 : text.mid(at + 1, 1).toInt();
}

// Built once and shared by both tests. The lambdas take the fixture as an argument and capture
// nothing, because the list outlives the fixture of any one test.
const QList<Case>& cases() {
    static const QList<Case> all{
        {"journal", ApiEndpoints::brouillards, 1, [](PageLoadingTest& t) -> QWidget* { return t.show<JournalPage>(); },
         [](int n) {
             Json page = paged(Json{{"CodeBrouillard", n}, {"CodeCompte", "CO100401"}, {"Debit", 100}});
             // The total differs with each answer, so the count label also tells which answer it
             // came from.
             page["total"] = n;
             return page;
         },
         [](PageLoadingTest& t, QWidget* p) {
             // Load A is for another day and load B returns to today, 14/03/2025 on the test
             // clock.
             t.pick(QDate(2024, 12, 30));
             as<JournalPage>(p)->_pickDate();
         },
         [](PageLoadingTest&, QWidget* p) { as<JournalPage>(p)->_today(); },
         [](QWidget* p) { return !as<JournalPage>(p)->isLoading(); },
         [](QWidget* p) {
             auto* page = as<JournalPage>(p);
             const QString button = p->findChild<QPushButton*>("journalDateButton")->text();
             if (!button.endsWith("14/03/2025") || page->lines().isEmpty()) return 0;
             const int n = int(page->lines()[0].CodeBrouillard);
             // The count shown is the same answer's.
             return p->findChild<QLabel*>("journalTotal")->text().startsWith(QString::number(n) + " ") ? n : -1;
         }},
        {"controle journalier", ApiEndpoints::reportsControleJournalier, 1, openTab<ControleJournalierTab>,
         [](int n) {
             // The number travels as text, "#3" for the third answer, and appears unchanged in the
             // label.
             return Json{{"total_operations", "#" + std::to_string(n)}, {"total_debits", 10 * n}};
         },
         [](PageLoadingTest& t, QWidget* p) {
             // Picking a day does not load it; that takes the second button. The check after the
             // loads depends on this difference.
             t.pick(QDate(2025, 3, 1));
             t.press(p, "controleJournalierDate");
             t.press(p, "controleJournalierCharger");
         },
         [](PageLoadingTest& t, QWidget* p) {
             t.pick(QDate(2025, 3, 2));
             t.press(p, "controleJournalierDate");
             t.press(p, "controleJournalierCharger");
         },
         [](QWidget* p) { return !as<ControleJournalierTab>(p)->isLoading(); },
         [](QWidget* p) {
             // The label may not exist yet, which counts as no answer shown.
             auto* total = p->findChild<QLabel*>("controleJournalierTotal");
             return total ? markerOf(total->text()) : 0;
         },
         [](PageLoadingTest& t, QWidget* p) {
             // The day picked after B is not loaded: the export is B's day and figures.
             t.pick(QDate(2025, 3, 5));
             // 5 March is now selected but 2 March is what was loaded, so the file name, the date
             // line and the figures must all be those of 2 March. "#3" is load B, after the page's
             // own load and load A.
             t.press(p, "controleJournalierDate");
             runTask(as<ControleJournalierTab>(p)->_saveReport());
             const QString file = t.exports() + "controle_journalier_20250302.pdf";
             ASSERT_TRUE(QFile::exists(file)) << QDir(t.exports()).entryList().join(' ').toStdString();
             const QString text = pdfText(file);
             EXPECT_TRUE(text.contains(QStringLiteral("Date : 02/03/2025"))) << text.toStdString();
             EXPECT_TRUE(text.contains(QStringLiteral("Total opérations : #3"))) << text.toStdString();
         }},
        {"controle global", ApiEndpoints::reportsControleGlobal, 1, openTab<ControleGlobalTab>,
         [](int n) {
             // This report has nothing to choose, so both loads are the same press and only the
             // number in the answer tells them apart.
             return Json{{"total_comptes", "#" + std::to_string(n)}};
         },
         [](PageLoadingTest& t, QWidget* p) { t.press(p, "controleGlobalRefresh"); },
         [](PageLoadingTest& t, QWidget* p) { t.press(p, "controleGlobalRefresh"); },
         [](QWidget* p) { return !as<ControleGlobalTab>(p)->isLoading(); },
         [](QWidget* p) { return markerOf(p->findChild<QLabel*>("controleGlobalTotals")->text()); }},
        {"listing recettes", ApiEndpoints::reportsListingRecettes, 0, openTab<ListingRecettesTab>,
         [](int n) {
             return Json{{"total", 100 * n}, {"nb_operations", "#" + std::to_string(n)}, {"recettes", Json::array()}};
         },
         [](PageLoadingTest& t, QWidget* p) {
             // Only the start day changes. The end stays at 14 March 2025, which is why the
             // exported file name ends in 20250314.
             t.pick(QDate(2025, 2, 1));
             t.press(p, "listingStart");
             t.press(p, "listingCharger");
         },
         [](PageLoadingTest& t, QWidget* p) {
             t.pick(QDate(2025, 2, 5));
             t.press(p, "listingStart");
             t.press(p, "listingCharger");
         },
         [](QWidget* p) { return !as<ListingRecettesTab>(p)->isLoading(); },
         [](QWidget* p) { return markerOf(p->findChild<QLabel*>("listingTotal")->text()); },
         [](PageLoadingTest& t, QWidget* p) {
             // 1 January is picked without being loaded, so the export must keep the period
             // starting on 5 February.
             t.pick(QDate(2025, 1, 1));
             t.press(p, "listingStart");
             runTask(as<ListingRecettesTab>(p)->_saveReport());
             const QString file = t.exports() + "listing_recettes_20250205_20250314.pdf";
             ASSERT_TRUE(QFile::exists(file)) << QDir(t.exports()).entryList().join(' ').toStdString();
             EXPECT_TRUE(pdfText(file).contains(QStringLiteral("Période : 05/02/2025 au 14/03/2025")));
         }},
        {"releve de compte", ApiEndpoints::reportsReleveCompte, 0, openTab<ReleveCompteTab>,
         [](int n) {
             return Json{{"compte", Json{{"CodeCompte", "CO100401"}, {"Titulaire", "#" + std::to_string(n)}}},
                         {"mouvements", Json::array()}};
         },
         [](PageLoadingTest&, QWidget* p) {
             // The account is chosen once, here. Load B keeps it and changes only the start day.
             as<ReleveCompteTab>(p)->_selectCompte(Json{{"CodeCompte", "CO100401"}, {"titulaire", "Awa"}});
             as<ReleveCompteTab>(p)->_load();
         },
         [](PageLoadingTest& t, QWidget* p) {
             t.pick(QDate(2025, 3, 1));
             t.press(p, "releveStart");
             as<ReleveCompteTab>(p)->_load();
         },
         [](QWidget* p) { return !as<ReleveCompteTab>(p)->isLoading(); },
         [](QWidget* p) { return markerOf(p->findChild<QLabel*>("releveHeadline")->text()); }},
        {"mises a disposition", ApiEndpoints::chequiersRapport, 1, openTab<MadRapportTab>,
         [](int n) {
             return paged(Json{{"CodeChequier", n}, {"CodeCompte", "CO100401"}, {"nb_total", 25}});
         },
         [](PageLoadingTest& t, QWidget* p) {
             // The typed code becomes the filter only when the button is pressed, so A asks for
             // CO-A and B for CO-B.
             t.type(p, "madCodeCompte", "CO-A");
             t.press(p, "madFiltrer");
         },
         [](PageLoadingTest& t, QWidget* p) {
             t.type(p, "madCodeCompte", "CO-B");
             t.press(p, "madFiltrer");
         },
         [](QWidget* p) { return !as<MadRapportTab>(p)->isLoading(); },
         [](QWidget* p) {
             const auto& rows = as<MadRapportTab>(p)->rows();
             return rows.isEmpty() ? 0 : int(rows[0].CodeChequier);
         },
         [](PageLoadingTest& t, QWidget* p) {
             // A code typed but not applied is not the export's.
             t.type(p, "madCodeCompte", "CO-C");
             // The export sends its own request. Clearing the record first makes sure the query
             // read below is that one and not load B's.
             t.server.clearRequests();
             runTask(as<MadRapportTab>(p)->_saveReport());
             EXPECT_EQ(t.lastQuery(ApiEndpoints::chequiersRapport), "page=1&CodeCompte=CO-B");
             // The file is found by its prefix, and exactly one is expected because the folder is
             // emptied before each case.
             const QStringList files = QDir(t.exports()).entryList({"rapport_mad_*.pdf"});
             ASSERT_EQ(files.size(), 1);
             EXPECT_TRUE(pdfText(t.exports() + files[0]).contains("Compte : CO-B"));
         }},
        {"clients", ApiEndpoints::clients, 1, [](PageLoadingTest& t) -> QWidget* { return t.show<ClientListPage>(); },
         [](int n) {
             // For this page, changing the search text is enough to start a load; no button is
             // pressed.
             return paged(Json{{"CodeClient", n}, {"Nom", "Diallo"}});
         },
         [](PageLoadingTest& t, QWidget* p) { t.type(p, "clientSearch", "Dia"); },
         [](PageLoadingTest& t, QWidget* p) { t.type(p, "clientSearch", "Diallo"); },
         [](QWidget* p) { return !as<ClientListPage>(p)->isLoading(); },
         [](QWidget* p) {
             const auto& rows = as<ClientListPage>(p)->rows();
             return rows.isEmpty() ? 0 : int(rows[0].CodeClient);
         }},
        {"entreprises", ApiEndpoints::entreprises, 1, [](PageLoadingTest& t) -> QWidget* { return t.show<EntrepriseListPage>(); },
         [](int n) {
             // Both loads are presses of the refresh button, the second while the first is still
             // waiting, so the button must keep working during a load.
             return paged(Json{{"CodeEntreprise", n}, {"RaisonSociale", "SARL"}});
         },
         [](PageLoadingTest& t, QWidget* p) { t.press(p, "refreshButton"); },
         [](PageLoadingTest& t, QWidget* p) { t.press(p, "refreshButton"); },
         [](QWidget* p) { return !as<EntrepriseListPage>(p)->isLoading(); },
         [](QWidget* p) {
             const auto& rows = as<EntrepriseListPage>(p)->rows();
             return rows.isEmpty() ? 0 : rows[0]["CodeEntreprise"].get<int>();
         }},
        {"groupes", ApiEndpoints::groupes, 1, [](PageLoadingTest& t) -> QWidget* { return t.show<GroupeListPage>(); },
         [](int n) {
             // The code is text here, "g3" for the third answer, and the number is read back by
             // dropping the first letter.
             return Json{{"data", Json::array({Json{{"CodeGroupe", "g" + std::to_string(n)}}})}};
         },
         [](PageLoadingTest& t, QWidget* p) { t.press(p, "refreshButton"); },
         [](PageLoadingTest& t, QWidget* p) { t.press(p, "refreshButton"); },
         [](QWidget* p) { return !as<GroupeListPage>(p)->isLoading(); },
         [](QWidget* p) {
             const auto& rows = as<GroupeListPage>(p)->rows();
             return rows.isEmpty() ? 0 : QString::fromStdString(rows[0]["CodeGroupe"].get<std::string>()).mid(1).toInt();
         }},
        {"virements", ApiEndpoints::virements, 1, [](PageLoadingTest& t) -> QWidget* { return t.show<VirementListPage>(); },
         [](int n) {
             return paged(Json{{"CodeVirement", n}, {"Montant", 1000}, {"Statut", "EN_ATTENTE"}});
         },
         [](PageLoadingTest& t, QWidget* p) { t.press(p, "virementRefresh"); },
         [](PageLoadingTest& t, QWidget* p) { t.press(p, "virementRefresh"); },
         [](QWidget* p) { return !as<VirementListPage>(p)->isLoading(); },
         [](QWidget* p) {
             const auto& rows = as<VirementListPage>(p)->rows();
             return rows.isEmpty() ? 0 : int(rows[0].CodeVirement);
         }},
        {"chequiers", ApiEndpoints::chequiers, 1, [](PageLoadingTest& t) -> QWidget* { return t.show<ChequierListPage>(); },
         [](int n) {
             return paged(Json{{"CodeChequier", n}, {"CodeCompte", "CO100401"}});
         },
         [](PageLoadingTest& t, QWidget* p) { t.press(p, "chequierRefresh"); },
         [](PageLoadingTest& t, QWidget* p) { t.press(p, "chequierRefresh"); },
         [](QWidget* p) { return !as<ChequierListPage>(p)->isLoading(); },
         [](QWidget* p) {
             const auto& rows = as<ChequierListPage>(p)->rows();
             return rows.isEmpty() ? 0 : int(rows[0].CodeChequier);
         }},
        {"operateurs", ApiEndpoints::adminOperateurs, 1,
         [](PageLoadingTest& t) -> QWidget* { return t.show<OperateurListPage>(); },
         [](int n) {
             // The login carries the number: "op3" is read back as 3 by dropping two letters.
             return paged(Json{{"LoginOp", "op" + std::to_string(n)}});
         },
         [](PageLoadingTest& t, QWidget* p) { t.press(p, "operateurRefreshButton"); },
         [](PageLoadingTest& t, QWidget* p) { t.press(p, "operateurRefreshButton"); },
         [](QWidget* p) { return !as<OperateurListPage>(p)->isLoading(); },
         [](QWidget* p) {
             const auto& rows = as<OperateurListPage>(p)->operateurs();
             return rows.isEmpty() ? 0 : rows[0].LoginOp.mid(2).toInt();
         }},
    };
    return all;
}

// For each page, load A is held back by the server, load B is started and must be shown, and then
// A's answer arrives and must change nothing.
TEST_F(PageLoadingTest, ALateAnswerNeverReplacesTheLatestOne) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // Closes the previous case's page, then runs the deletions it left pending, so that no old
        // widget reacts to the new sign-in or sends a request that would be counted below.
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Files exported by an earlier case could otherwise satisfy the checks of this one.
        QDir(exports()).removeRecursively();
        signIn("awa", "Awa", "Diallo", "ADMIN");
        setOnline();
        // Answer n of the path; load A (the first after the page's own) is the slow one.
        const int slow = c.initialLoads + 1;
        // Shared with the handler, which the server keeps after this turn of the loop has ended.
        auto seen = std::make_shared<int>(0);
        server.on("GET", c.path).handle([seen, slow, answer = c.answer](const RecordedRequest&) {
            const int n = ++*seen;
            // Requests after load B get B's answer again. An export that asks the server once more
            // as request 4 still receives answer 3.
            FakeReply reply = FakeReply::json(200, answer(std::min(n, slow + 1)));
            if (n == slow) reply.delay = kSlow;
            return reply;
        });
        // The groups have an answer of their own, so a page that also asks for them does not
        // disturb the numbering of the tested path.
        server.on("GET", ApiEndpoints::adminGroupes).reply(200, Json{{"data", Json::array()}});

        QWidget* page = c.open(*this);
        ASSERT_TRUE(page);
        // The page's own loads must be over first, or load A would not be the request that is
        // delayed.
        ASSERT_TRUE(waitUntil([&] { return *seen == c.initialLoads && c.idle(page); }));
        c.loadA(*this, page);
        // B starts only after the server has received A. Otherwise B could arrive first and take
        // the delay meant for A.
        ASSERT_TRUE(waitUntil([&] { return *seen == slow; }));
        c.loadB(*this, page);
        // Load B must end the loading state by itself, while A is still unanswered.
        ASSERT_TRUE(waitUntil([&] { return *seen == slow + 1 && c.idle(page); }));
        EXPECT_EQ(c.shown(page), slow + 1);
        // A's answer lands now, after B's.
        QTest::qWait(int(kSlow.count()) + 300);
        // The pause of 900 ms is longer than A's 600 ms delay. The late answer must neither change
        // the rows nor leave the page loading.
        EXPECT_TRUE(c.idle(page));
        EXPECT_EQ(c.shown(page), slow + 1);
        // The dropped answer is not reported to the user either.
        EXPECT_EQ(message(), "");
        if (c.afterwards) c.afterwards(*this, page);
    }
}

// The account code column is as wide as its codes: CO100401 is shown whole.
TEST_F(PageLoadingTest, AccountCodesAreShownWhole) {
    setOnline();
    signIn("awa", "Awa", "Diallo", "ADMIN");
    for (const Case& c : cases()) {
        // Only these two cases show the account label measured below. The names are turned into
        // QString because comparing two char pointers would compare addresses.
        if (QString(c.name) != "journal" && QString(c.name) != "mises a disposition") continue;
        SCOPED_TRACE(c.name);
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        answer(c.path, 200, c.answer(1));
        QWidget* page = c.open(*this);
        // Asking for more than 0 also refuses the journal's -1, so a page mixing two answers is
        // not measured.
        ASSERT_TRUE(waitUntil([&] { return c.idle(page) && c.shown(page) > 0; }));
        // Gives the layout time to settle before widths are read.
        QTest::qWait(50);
        auto* code = page->findChild<QLabel*>(c.path == ApiEndpoints::brouillards ? "journalCompte" : "madCompte");
        ASSERT_TRUE(code);
        EXPECT_EQ(code->text(), "CO100401");
        // The text check alone proves little, since a label keeps its full text even when it is
        // drawn cut off. The width is therefore compared with the space the code needs in the
        // label's own font.
        EXPECT_GE(code->width(), code->fontMetrics().horizontalAdvance("CO100401"));
    }
}

}  // namespace
}  // namespace veltra::test
