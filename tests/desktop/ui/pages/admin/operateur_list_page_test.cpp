/*
 * Drives the operator administration page through its widgets against a scripted server, then
 * checks what the widgets show and which requests went out. A test first queues its list answers,
 * then calls open(), which adds the group answer, shows the page in p and waits for both loads.
 * Selecting a row brings up the detail panel, and the panel's buttons lead to the edit, reset and
 * delete dialogs. Panel and dialogs come and go, so the helpers look them up by object name at the
 * moment of use. Where an answer is awaited, the test waits on a visible effect or a request count
 * before it checks anything.
 */
#include "admin_fixture.h"
#include "ui/pages/admin/operateur_form_dialog.h"
#include "ui/pages/admin/operateur_list_page.h"
#include "ui/controls/data_table.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace veltra::test {
namespace {

using namespace std::chrono_literals;

// Also the prefix for a single operator: tests append "/akone" or "/akone/reset-password" to it.
const QString kOperateurs = QStringLiteral("/api/v1/admin/operateurs");
const QString kGroupes = QStringLiteral("/api/v1/admin/groupes");

// An operator with nearly all fields filled. The phone is null on purpose, to show how a missing
// value is displayed, and the flags use the server's "O" and "N".
Json kone() {
    return Json{{"LoginOp", "akone"},
                {"CodeGroupe", "CAISSIER"},
                {"NomOperateur", "Kone"},
                {"PrenOperateur", "awa"},
                {"FonctOperateur", "Caissière"},
                {"TitreOperateur", "Mme"},
                {"LieuNaisOp", "Bouaké"},
                {"RespoCoffre", "O"},
                {"RespoMobileMoney", "N"},
                {"TelOperateur", nullptr},
                {"DernAuthentif", "2025-03-14T08:30:00"},
                {"DernPoste", "PC-12"},
                {"DateSaisie", "2024-01-02"}};
}

// The total is independent of the number of rows, so a test can tell whether a label reads the
// total or counts rows. last_page stays 3 whatever the total.
Json page(Json rows, int total) {
    return Json{{"data", std::move(rows)}, {"current_page", 1}, {"last_page", 3}, {"total", total}};
}

struct OperateurListPageTest : AdminFixture {
    // Queue the operator list before calling this, because the page loads as soon as it is shown.
    // Groups and operators arrive separately, so the wait covers both; a form opened earlier could
    // lack groups. The wait uses EXPECT because gtest's ASSERT macros cannot be used in a function
    // that returns a value.
    OperateurListPage* open() {
        // The order matters: behind the "-- Aucun --" entry of the form's combo box, CAISSIER is
        // index 1 and ADMIN index 2.
        server.on("GET", kGroupes).reply(200, Json{{"data", {{{"CodeGroupe", "CAISSIER"}}, {{"CodeGroupe", "ADMIN"}}}}});
        p = show<OperateurListPage>();
        EXPECT_TRUE(waitUntil([&] { return !p->isLoading() && p->groupes().size() == 2; }));
        return p;
    }
    DataTable* table() { return in<DataTable>(p, "operateurTable"); }
    // The button the search field shows for its clear action.
    QToolButton* clearButton(QAction* clear) {
        // The button is created inside the line edit, so it is recognised by the action it
        // carries.
        for (auto* button : field(p, "operateurSearchField")->findChildren<QToolButton*>())
            if (button->defaultAction() == clear) return button;
        // Tests assert on this result once before they dereference it.
        return nullptr;
    }
    // Clicks the middle of the cell in column 1. visualRect() is in viewport coordinates, so the
    // click goes to the viewport and not to the table. A failed ASSERT here leaves this helper but
    // does not stop the calling test.
    void selectRow(int row) {
        DataTable* t = table();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(row, 1)).center());
        ASSERT_TRUE(p->selected());
    }
    // Null while no operator is selected; do not keep the pointer across a change of selection.
    QWidget* panel() { return in(p, "operateurDetailPanel"); }
    QString info(const QString& label) {
        auto* l = in<QLabel>(panel(), QStringLiteral("operateurInfo_") + label);
        return l ? l->text() : QStringLiteral("<none>");
    }
    // Null when the form is not open, so the same call serves to wait for its opening and its
    // closing.
    admin::OperateurFormDialog* form() { return openDialog<admin::OperateurFormDialog>("operateurFormDialog"); }
    QLineEdit* field(QWidget* parent, const char* name) { return in<QLineEdit>(parent, name); }
    // Includes the load made by open(), so the first reload brings this to 2.
    int loads() { return server.count(kOperateurs, "GET"); }
    // Sets the text in one go, outer spaces included, then presses Return, which is what starts
    // the search.
    void search(const QString& text) {
        field(p, "operateurSearchField")->setText(text);
        QTest::keyClick(field(p, "operateurSearchField"), Qt::Key_Return);
    }
    OperateurListPage* p = nullptr;
};

// Covers the path from list to detail panel and back, with one complete operator and others that
// carry nothing but a login.
TEST_F(OperateurListPageTest, ListsTheFirstPageWithTheServersTotalAndShowsTheSelectedOperator) {
    Json rows = Json::array({kone()});
    // Rows 1 to 19 have a login and nothing else, so they show what cells and panel do with absent
    // fields.
    for (int i = 1; i < 20; ++i) rows.push_back({{"LoginOp", "op" + std::to_string(i)}});
    server.on("GET", kOperateurs).reply(200, page(rows, 45));
    open();
    EXPECT_EQ(server.lastRequest(kOperateurs, "GET")->rawQuery, "page=1");
    // 45 comes from the server's total; counting rows would give 20.
    EXPECT_EQ(in<QLabel>(p, "operateurCount")->text(), "45 operateurs");
    ASSERT_EQ(table()->model()->rowCount(), 20);
    EXPECT_EQ(table()->cellText(0, 0), "akone");
    EXPECT_EQ(table()->cellText(0, 2), "awa");
    EXPECT_EQ(table()->cellText(0, 4), "CAISSIER");
    // An absent last name leaves the cell empty, without the "-" that the panel uses for some
    // values.
    EXPECT_EQ(table()->cellText(1, 1), "");
    EXPECT_EQ(panel(), nullptr);

    selectRow(0);
    ASSERT_TRUE(panel());
    EXPECT_EQ(table()->selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(table()->selectionModel()->isRowSelected(0, {}));
    // The first letter of the first names in upper case: "awa" gives "A", although the last name
    // would give "K".
    EXPECT_EQ(in<QLabel>(panel(), "operateurBadge")->text(), "A");
    EXPECT_EQ(in<QLabel>(panel(), "operateurFullName")->text(), "Mme awa Kone");
    EXPECT_EQ(in<QLabel>(panel(), "operateurJobTitle")->text(), QStringLiteral("Caissière"));
    EXPECT_EQ(info("Login"), "akone");
    EXPECT_EQ(info("Groupe"), "CAISSIER");
    // The phone is null in the answer, and the panel shows a dash for it.
    EXPECT_EQ(info("Telephone"), "-");
    EXPECT_EQ(info("Lieu de naissance"), QStringLiteral("Bouaké"));
    // The flags are translated for display: "O" becomes "Oui" and "N" becomes "Non".
    EXPECT_EQ(info("Respo. coffre"), "Oui");
    EXPECT_EQ(info("Respo. Mobile Money"), "Non");
    // Last login keeps its time: "2025-03-14T08:30:00" becomes "14/03/2025 08:30". The creation
    // date below has a day and no time.
    EXPECT_EQ(info(QStringLiteral("Dernière connexion")), "14/03/2025 08:30");
    EXPECT_EQ(info("Dernier poste"), "PC-12");
    EXPECT_EQ(info("Date creation"), "02/01/2024");
    reviewShot(window.get(), "operateur_list_page.png");

    // A tap on the selected row keeps it; the close button clears it.
    selectRow(0);
    EXPECT_EQ(p->selected()->LoginOp, "akone");
    click(in(panel(), "operateurDetailClose"));
    // The page's selection and the table's own selection must be cleared together; otherwise a row
    // would stay highlighted with no panel beside it.
    EXPECT_FALSE(p->selected());
    EXPECT_FALSE(table()->selectionModel()->hasSelection());
    EXPECT_EQ(panel(), nullptr);

    // Neither first names nor last name: "?"; last name only: its first letter.
    selectRow(1);
    EXPECT_EQ(in<QLabel>(panel(), "operateurBadge")->text(), "?");
    EXPECT_EQ(in<QLabel>(panel(), "operateurFullName")->text(), "");
    // The two dates differ when absent: the last login falls back to "-", the creation date to an
    // empty text.
    EXPECT_EQ(info("Dernière connexion"), "-");
    EXPECT_EQ(info("Date creation"), "");
}

TEST_F(OperateurListPageTest, HeadCountsAndNewButtonFollowTheKeys) {
    // Both answers have no rows, so the "1" in the first count can come from nowhere but the
    // total. The second answer is for the refresh.
    server.on("GET", kOperateurs).reply(200, page(Json::array(), 1)).reply(200, page(Json::array(), 0));
    open();
    EXPECT_EQ(in<QLabel>(p, "operateurCount")->text(), "1 operateur");
    auto* create = in<QPushButton>(p, "operateurNewButton");
    EXPECT_TRUE(create->isVisible());
    EXPECT_EQ(create->font().pointSizeF(), 10.0);  // the sheet's compact size, not the large primary one
    // "admin:groupes" is a near miss: another administration right must not show the button. The
    // rights change while the page is open, and the button follows without a reload.
    container.set(currentAbilitiesProvider, QStringList{"clients:view", "admin:groupes"});
    EXPECT_FALSE(create->isVisible());
    container.set(currentAbilitiesProvider, QStringList{"admin:operateurs"});
    EXPECT_TRUE(create->isVisible());
    click(in(p, "operateurRefreshButton"));
    // The count rises when the request reaches the server, before its answer is shown, so the
    // loading flag is awaited too.
    ASSERT_TRUE(waitUntil([&] { return loads() == 2 && !p->isLoading(); }));
    // Zero takes the singular, as one does; the plural was seen with 45.
    EXPECT_EQ(in<QLabel>(p, "operateurCount")->text(), "0 operateur");
}

// Follows the request count through four loads: the opening, a blank search, a real search and a
// clear.
TEST_F(OperateurListPageTest, SearchRunsOnEnterAndClearWithTheTrimmedText) {
    server.on("GET", kOperateurs).reply(200, page(Json::array({kone()}), 1));
    open();
    auto* clear = field(p, "operateurSearchField")->findChild<QAction*>("operateurSearchClear");
    ASSERT_TRUE(clear);
    ASSERT_TRUE(clearButton(clear));
    EXPECT_FALSE(clearButton(clear)->isVisible());  // no "x" in an empty field
    field(p, "operateurSearchField")->setText("ko");
    EXPECT_TRUE(clearButton(clear)->isVisible());
    // An absent request cannot be awaited, so the test leaves time for a wrong one to show up.
    QTest::qWait(50);
    EXPECT_EQ(loads(), 1);  // typing alone sends nothing
    // Blank text still reloads, but it trims to nothing and the search parameter is then left out
    // instead of being sent empty.
    search("   ");
    ASSERT_TRUE(waitUntil([&] { return loads() == 2; }));
    EXPECT_EQ(server.lastRequest(kOperateurs, "GET")->rawQuery, "page=1");
    search("  kone a ");
    ASSERT_TRUE(waitUntil([&] { return loads() == 3; }));
    // The outer spaces of "  kone a " are gone, while the inner one belongs to the search and is
    // sent as %20.
    EXPECT_EQ(server.lastRequest(kOperateurs, "GET")->rawQuery, "page=1&search=kone%20a");
    EXPECT_TRUE(clear->isVisible());
    // Clearing empties the field and reloads at once, without Return.
    clear->trigger();
    ASSERT_TRUE(waitUntil([&] { return loads() == 4; }));
    EXPECT_EQ(field(p, "operateurSearchField")->text(), "");
    EXPECT_FALSE(clear->isVisible());
    EXPECT_FALSE(clearButton(clear)->isVisible());
    EXPECT_EQ(server.lastRequest(kOperateurs, "GET")->rawQuery, "page=1");
}

TEST_F(OperateurListPageTest, LoadFailureShowsTheErrorAndTheNewestReloadWins) {
    // Answers are used in order: the opening fails, the first refresh gets "ancien" 400 ms late,
    // the second gets "recent" without delay.
    server.on("GET", kOperateurs)
        .reply(500, Json{{"message", "Base indisponible"}})
        .reply(200, page(Json::array({{{"LoginOp", "ancien"}}}), 1))
        .delay(400ms)
        .reply(200, page(Json::array({{{"LoginOp", "recent"}}}), 1));
    open();
    EXPECT_EQ(message(), QStringLiteral("Erreur: Base indisponible"));
    // A failed load also ends the loading state, which is why open() returns normally here.
    ASSERT_TRUE(p->error());
    EXPECT_TRUE(in<QLabel>(p, "operateurError")->isVisible());
    EXPECT_EQ(in<QLabel>(p, "operateurError")->text(), *p->error());
    EXPECT_FALSE(table()->isVisible());

    // The slow answer of the older reload arrives last and is dropped.
    click(in(p, "operateurRefreshButton"));
    // The first refresh must have reached the server before the second click; otherwise the two
    // could take each other's answers and the test would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return loads() == 2; }));
    click(in(p, "operateurRefreshButton"));
    // Loading ends with the newest answer, even though the older one is still on its way.
    ASSERT_TRUE(waitUntil([&] { return !p->isLoading(); }));
    EXPECT_EQ(p->operateurs().value(0).LoginOp, "recent");
    // Longer than the 400 ms delay, so the late answer has had time to arrive and could have
    // replaced the list.
    QTest::qWait(600);
    EXPECT_EQ(p->operateurs().value(0).LoginOp, "recent");
    // A successful load removes the earlier error and brings the table back.
    EXPECT_FALSE(p->error());
    EXPECT_TRUE(table()->isVisible());
}

TEST_F(OperateurListPageTest, CreatingSendsEveryFieldAndThePasswordAsTyped) {
    server.on("GET", kOperateurs).reply(200, page(Json::array({kone()}), 1));
    server.on("POST", kOperateurs).reply(201, Json{{"data", {{"LoginOp", "bdiallo"}}}});
    open();
    // A row is selected first so that the end of the test can show that creating clears the
    // selection.
    selectRow(0);
    click(in(p, "operateurNewButton"));
    ASSERT_TRUE(waitUntil([&] { return form() != nullptr; }));
    EXPECT_EQ(in<QLabel>(form(), "operateurFormTitle")->text(), "Nouvel operateur");
    EXPECT_EQ(in<QPushButton>(form(), "operateurFormSubmit")->text(), "Creer");
    // Thirteen characters are typed and ten are kept. The leading space counts towards the limit,
    // so the text stops after "12".
    QTest::keyClicks(field(form(), "operateurLoginField"), " bdiallo12345");
    EXPECT_EQ(field(form(), "operateurLoginField")->text(), " bdiallo12");
    EXPECT_EQ(in<QLabel>(form(), "operateurLoginCounter")->text(), "10/10");
    // Login and last name get outer spaces here, and the request below must carry them trimmed.
    field(form(), "operateurLoginField")->setText(" bdiallo ");
    field(form(), "operateurNomField")->setText(" Diallo ");
    field(form(), "operateurPrenomsField")->setText("Binta");
    field(form(), "operateurTitreField")->setText("Mme");
    auto* groupe = in<QComboBox>(form(), "operateurGroupeField");
    // The "no group" entry plus the two groups queued by open().
    ASSERT_EQ(groupe->count(), 3);
    EXPECT_EQ(groupe->itemText(0), "-- Aucun --");
    groupe->setCurrentIndex(2);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the test emits it to reach the form's handler.
    emit groupe->activated(2);
    click(in(form(), "operateurRespoMobileMoney"));
    // Spaces may belong to a password, so unlike the login it must not be trimmed.
    QTest::keyClicks(field(form(), "operateurPasswordField"), " s3cret ");
    reviewShot(form(), "operateur_form.png");
    click(in(form(), "operateurFormSubmit"));
    ASSERT_TRUE(waitUntil([&] { return form() == nullptr && loads() == 2; }));
    // The body is compared as text, so the order of the keys counts. Fields left blank are sent as
    // "" and not omitted; the ticked box gives "O", the untouched one "N".
    EXPECT_EQ(body(server.lastRequest(kOperateurs, "POST")),
              QByteArray(R"({"NomOperateur":"Diallo","PrenOperateur":"Binta","TitreOperateur":"Mme","FonctOperateur":"",)"
                         R"("TelOperateur":"","LieuNaisOp":"","CodeGroupe":"ADMIN","RespoCoffre":"N","RespoMobileMoney":"O",)"
                         R"("LoginOp":"bdiallo","MotPasseOp":" s3cret "})"));
    EXPECT_FALSE(p->selected());
    EXPECT_FALSE(log.mentions("s3cret"));
}

TEST_F(OperateurListPageTest, FailedCreationKeepsTheFormAndItsPasswordNeverReachesTheLog) {
    server.on("GET", kOperateurs).reply(200, page(Json::array(), 0));
    // This answer has no "message" key: the text shown to the user has to come out of the
    // per-field errors.
    server.on("POST", kOperateurs).reply(422, Json{{"errors", {{"LoginOp", {"Login déjà utilisé"}}}}});
    open();
    click(in(p, "operateurNewButton"));
    ASSERT_TRUE(waitUntil([&] { return form() != nullptr; }));
    field(form(), "operateurLoginField")->setText("akone");
    QTest::keyClicks(field(form(), "operateurPasswordField"), "Zx9-secret");
    // A QPointer turns null if the field is destroyed, so the test can keep using it after closing
    // the form.
    QPointer<QLineEdit> password = field(form(), "operateurPasswordField");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    click(in(form(), "operateurFormSubmit"));
    ASSERT_TRUE(waitUntil([&] { return !message().isEmpty(); }));
    EXPECT_EQ(message(), QStringLiteral("Erreur: Login déjà utilisé"));
    ASSERT_TRUE(form());
    EXPECT_EQ(field(form(), "operateurLoginField")->text(), "akone");
    // The input survives a refusal, so the user can correct the login and send again without
    // retyping.
    EXPECT_EQ(password->text(), "Zx9-secret");
    EXPECT_TRUE(in<QPushButton>(form(), "operateurFormSubmit")->isEnabled());
    // Proves that the failure was logged; without it, the check for the password below could pass
    // on an empty log.
    EXPECT_TRUE(log.mentions("ERROR: "));
    EXPECT_FALSE(log.mentions("Zx9-secret"));

    // Closed: the field no longer holds the password, nor its undo history.
    click(in(form(), "operateurFormCancel"));
    // Nothing waits between the click and these checks, as the field must still exist for its
    // content to be examined.
    ASSERT_TRUE(password);
    EXPECT_EQ(password->text(), "");
    password->undo();
    EXPECT_EQ(password->text(), "");
    // The one POST is the refused one; cancelling sent nothing.
    EXPECT_EQ(server.count(kOperateurs, "POST"), 1);
}

TEST_F(OperateurListPageTest, EditingKeepsAGroupNotLoadedAndResetsThePasswordOnlyWhenTyped) {
    // "ANCIEN" is neither of the two groups that open() loads, and both flags are absent.
    Json stranger{{"LoginOp", "mtraore"}, {"NomOperateur", "Traore"}, {"CodeGroupe", "ANCIEN"}};
    server.on("GET", kOperateurs).reply(200, page(Json::array({kone(), stranger}), 2));
    server.on("PUT", kOperateurs + "/mtraore").reply(200, Json{{"data", stranger}});
    server.on("PUT", kOperateurs + "/akone").reply(200, Json{{"data", kone()}});
    // The first reset is refused and the second accepted, for the retry further down.
    server.on("PUT", kOperateurs + "/akone/reset-password").reply(500, Json{{"message", "Refus"}}).reply(200, Json::object());
    open();

    // A group that is not among the loaded ones: "-- Aucun --" shown, the code sent unchanged;
    // missing flags go as "N"; an empty password sends no reset.
    selectRow(1);
    click(in(panel(), "operateurEditButton"));
    ASSERT_TRUE(waitUntil([&] { return form() != nullptr; }));
    EXPECT_EQ(in<QLabel>(form(), "operateurFormTitle")->text(), "Modifier mtraore");
    // An existing login cannot be edited: it names the operator in the request path.
    EXPECT_EQ(field(form(), "operateurLoginField"), nullptr);
    // The same entry has two meanings. Left untouched, as here, it keeps the code "ANCIEN"; chosen
    // by the user, as done below for akone, it sends null.
    EXPECT_EQ(in<QComboBox>(form(), "operateurGroupeField")->currentText(), "-- Aucun --");
    click(in(form(), "operateurFormSubmit"));
    ASSERT_TRUE(waitUntil([&] { return form() == nullptr; }));
    // An update carries neither the login nor the password; the latter has its own request.
    EXPECT_EQ(body(server.lastRequest(kOperateurs + "/mtraore", "PUT")),
              QByteArray(R"({"NomOperateur":"Traore","PrenOperateur":"","TitreOperateur":"","FonctOperateur":"",)"
                         R"("TelOperateur":"","LieuNaisOp":"","CodeGroupe":"ANCIEN","RespoCoffre":"N","RespoMobileMoney":"N"})"));
    EXPECT_EQ(server.count(kOperateurs + "/mtraore/reset-password"), 0);
    // Lets any reload finish before the next row is clicked, so the click does not land on a list
    // about to be replaced.
    ASSERT_TRUE(waitUntil([&] { return !p->isLoading(); }));

    // With a password: the update, then the reset. A failed reset keeps the form open; the
    // next "Modifier" sends both again.
    selectRow(0);
    click(in(panel(), "operateurEditButton"));
    ASSERT_TRUE(waitUntil([&] { return form() != nullptr; }));
    EXPECT_EQ(in<QComboBox>(form(), "operateurGroupeField")->currentText(), "CAISSIER");
    EXPECT_TRUE(in<QCheckBox>(form(), "operateurRespoCoffre")->isChecked());
    // The server's answer holds no password, and an empty field means "leave it unchanged".
    EXPECT_EQ(field(form(), "operateurPasswordField")->text(), "");
    auto* groupe = in<QComboBox>(form(), "operateurGroupeField");
    groupe->setCurrentIndex(0);
    emit groupe->activated(0);
    QTest::keyClicks(field(form(), "operateurPasswordField"), "n0uveau");
    // Forgets the earlier requests, so the paths collected below belong to this form alone.
    server.clearRequests();
    click(in(form(), "operateurFormSubmit"));
    ASSERT_TRUE(waitUntil([&] { return !message().isEmpty(); }));
    EXPECT_EQ(message(), QStringLiteral("Erreur: Refus"));
    ASSERT_TRUE(form());
    click(in(form(), "operateurFormSubmit"));
    ASSERT_TRUE(waitUntil([&] { return form() == nullptr; }));
    std::vector<QString> paths;
    for (const auto& r : server.requests())
        if (r.method == "PUT") paths.push_back(r.path);
    // The update comes before the reset in both attempts. After the refused reset the update is
    // repeated, although it had already succeeded.
    EXPECT_EQ(paths, (std::vector<QString>{kOperateurs + "/akone", kOperateurs + "/akone/reset-password", kOperateurs + "/akone",
                                           kOperateurs + "/akone/reset-password"}));
    // Choosing "-- Aucun --" removes the group, which is sent as null and not as an empty text.
    EXPECT_EQ(server.lastRequest(kOperateurs + "/akone", "PUT")->json()["CodeGroupe"], Json(nullptr));
    EXPECT_EQ(body(server.lastRequest(kOperateurs + "/akone/reset-password")), QByteArray(R"({"MotPasseOp":"n0uveau"})"));
    EXPECT_FALSE(log.mentions("n0uveau"));
}

// Closing by a tap outside must treat the typed password as strictly as the Cancel button does.
TEST_F(OperateurListPageTest, ATapBesideTheFormClosesItUnsaved) {
    server.on("GET", kOperateurs).reply(200, page(Json::array(), 0));
    open();
    click(in(p, "operateurNewButton"));
    ASSERT_TRUE(waitUntil([&] { return form() != nullptr; }));
    QTest::keyClicks(field(form(), "operateurPasswordField"), "secret1");
    QPointer<QLineEdit> password = field(form(), "operateurPasswordField");
    auto* barrier = window->findChild<QWidget*>("dismissBarrier");
    ASSERT_TRUE(barrier);
    click(barrier);
    // The barrier has to disappear along with the form.
    ASSERT_TRUE(waitUntil([&] { return form() == nullptr && !window->findChild<QWidget*>("dismissBarrier"); }));
    // Either outcome is accepted: the field is already destroyed and the pointer null, or it still
    // exists and must be empty.
    if (password) {
        EXPECT_EQ(password->text(), "");
    }
    EXPECT_EQ(server.count(kOperateurs, "POST"), 0);
}

TEST_F(OperateurListPageTest, PasswordResetNeedsFourCharactersAndReportsItsFailure) {
    server.on("GET", kOperateurs).reply(200, page(Json::array({kone()}), 1));
    server.on("PUT", kOperateurs + "/akone/reset-password").reply(500, Json{{"message", "Refus"}}).reply(200, Json::object());
    open();
    selectRow(0);
    click(in(panel(), "operateurPasswordButton"));
    // Looks the dialog up afresh at each call, so it gives null once the dialog has closed.
    const auto dialog = [] { return openDialog(QStringLiteral("operateurResetDialog")); };
    ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
    EXPECT_EQ(in<QLabel>(dialog(), "operateurResetTitle")->text(), "Reinitialiser le mot de passe de akone");
    // This local variable hides the fixture's field() helper for the rest of the test.
    QPointer<QLineEdit> field = in<QLineEdit>(dialog(), "operateurResetField");
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);

    // Three characters, one of them a space. With the "d" typed later it becomes "a cd", which has
    // four, so the space counts towards the minimum.
    QTest::keyClicks(field, "a c");
    click(in(dialog(), "operateurResetConfirm"));
    QTest::qWait(50);
    EXPECT_EQ(server.count(kOperateurs + "/akone/reset-password"), 0);
    EXPECT_TRUE(dialog());
    // A password that is too short is refused silently: no request, no message, and the dialog
    // stays open.
    EXPECT_EQ(message(), "");

    QTest::keyClicks(field, "d");
    click(in(dialog(), "operateurResetConfirm"));
    ASSERT_TRUE(waitUntil([&] { return !message().isEmpty(); }));
    EXPECT_EQ(message(), QStringLiteral("Erreur: Refus"));
    ASSERT_TRUE(dialog());
    // Confirmed again without retyping, because the refused attempt left the password in the
    // field.
    click(in(dialog(), "operateurResetConfirm"));
    ASSERT_TRUE(waitUntil([&] { return dialog() == nullptr; }));
    EXPECT_EQ(body(server.lastRequest(kOperateurs + "/akone/reset-password")), QByteArray(R"({"MotPasseOp":"a cd"})"));
    EXPECT_EQ(message(), "Mot de passe reinitialise");
    EXPECT_EQ(messageColor(), "#388e3c");
    if (field) {
        EXPECT_EQ(field->text(), "");
    }
    EXPECT_FALSE(log.mentions("a cd"));
}

TEST_F(OperateurListPageTest, DeletionAsksThenSendsTheDeleteAndReloads) {
    server.on("GET", kOperateurs).reply(200, page(Json::array({kone()}), 1));
    // The first deletion is refused and the second accepted, so one dialog shows both outcomes.
    server.on("DELETE", kOperateurs + "/akone").reply(500, Json{{"message", "Refus"}}).reply(200, Json::object());
    open();
    selectRow(0);
    const auto dialog = [] { return openDialog(QStringLiteral("operateurDeleteDialog")); };
    click(in(panel(), "operateurDeleteButton"));
    ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
    EXPECT_EQ(dialog()->windowTitle(), "Supprimer l'operateur");
    // The last name comes first here, unlike the panel's "Mme awa Kone", and the login tells
    // namesakes apart.
    EXPECT_EQ(in<QLabel>(dialog(), "operateurDeleteText")->text(), "Voulez-vous vraiment supprimer Kone awa (akone) ?");
    click(in(dialog(), "operateurDeleteConfirm"));
    ASSERT_TRUE(waitUntil([&] { return !message().isEmpty(); }));
    EXPECT_EQ(message(), QStringLiteral("Erreur: Refus"));
    ASSERT_TRUE(dialog());
    // After a refusal both the dialog and the selection remain, so the same button can try again.
    EXPECT_TRUE(p->selected());

    click(in(dialog(), "operateurDeleteConfirm"));
    ASSERT_TRUE(waitUntil([&] { return dialog() == nullptr && loads() == 2; }));
    // The list answer still contains akone, so the selection is empty because the page cleared it,
    // not because the row vanished.
    EXPECT_FALSE(p->selected());
    EXPECT_EQ(server.count(kOperateurs + "/akone", "DELETE"), 2);
    EXPECT_TRUE(server.lastRequest(kOperateurs + "/akone", "DELETE")->body.isEmpty());
}

TEST_F(OperateurListPageTest, AFailedGroupListLeavesOnlyNoGroup) {
    server.on("GET", kGroupes).reply(500, Json{{"message", "Refus"}});
    server.on("GET", kOperateurs).reply(200, page(Json::array(), 0));
    // open() is not used here, since it queues a good group answer and waits for two groups.
    p = show<OperateurListPage>();
    ASSERT_TRUE(waitUntil([&] { return !p->isLoading() && server.count(kGroupes) == 1; }));
    // The count above shows that the group request arrived, not that its failure was handled,
    // hence this short wait.
    QTest::qWait(50);
    click(in(p, "operateurNewButton"));
    ASSERT_TRUE(waitUntil([&] { return form() != nullptr; }));
    auto* groupe = in<QComboBox>(form(), "operateurGroupeField");
    ASSERT_EQ(groupe->count(), 1);
    EXPECT_EQ(groupe->itemText(0), "-- Aucun --");
    // The failure is not reported to the user; the form simply offers no group.
    EXPECT_EQ(message(), "");
}

}  // namespace
}  // namespace veltra::test
