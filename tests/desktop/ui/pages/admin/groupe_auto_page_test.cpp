/*
 * Runs the group administration page and its editor dialog against a fake server, from listing and
 * selecting groups to creating, editing and deleting them. Two plain tests check the permission
 * catalogue and the reading of operator counts without a window. The page tests register the
 * server's answers, call open() to wait for the first load, then click widgets found by object
 * name. Results are read from three sides: the page's own state, the texts on screen and the
 * requests the server recorded. Dialogs open and close asynchronously, so the tests wait for them
 * to appear or vanish before going on.
 */
#include "admin_fixture.h"
#include "ui/pages/admin/groupe_auto_page.h"
#include "ui/pages/admin/groupe_dialog.h"
#include "ui/pages/admin/groupe_map.h"
#include "utils/permission_catalogue.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>

namespace veltra::test {
namespace {

using namespace std::chrono_literals;

const QString kGroupes = QStringLiteral("/api/v1/admin/groupes");

// A discarded count leaves the field out altogether, which is a different answer from a count of
// null. The check has to come before the move, which empties the value.
Json groupe(const char* code, const char* description, Json abilities, Json count) {
    Json g{{"CodeGroupe", code}, {"AttributGroupe", description}, {"abilities", std::move(abilities)}};
    if (!count.is_discarded()) g["operateurs_count"] = std::move(count);
    return g;
}
// Stands for "no such field". Null cannot play that part, because null is itself one of the tested
// counts.
Json noCount() { return Json(Json::value_t::discarded); }

// Each group carries an edge case: CAISSIER has its count as text and a key outside the catalogue,
// ADMIN has the star beside an ordinary key, GERANT has no count, and gerant differs from it only
// in case. The list is wrapped in "data", while the reload test answers with bare arrays; the page
// has to take both.
Json standardList() {
    return Json{
        {"data", Json::array({groupe("CAISSIER", "Caisse principale", {"clients:view", "x:custom", "clients:create"}, "3"),
                              groupe("ADMIN", "Administrateurs", {"clients:view", "*"}, 0),
                              groupe("GERANT", "Gérance", Json::array(), noCount()),
                              groupe("gerant", "Autre", Json::array({"reports:view"}), 1)})}};
}

struct GroupeAutoPageTest : AdminFixture {
    // Register the GET route first, since opening the page starts the load that is waited for
    // here.
    GroupeAutoPage* open() {
        page = show<GroupeAutoPage>();
        EXPECT_TRUE(waitUntil([&] { return !page->isLoading(); }));
        return page;
    }
    // Object names are matched case-sensitively, so the rows of GERANT and gerant stay distinct.
    QWidget* row(const QString& code) { return in(page, QStringLiteral("groupeRow_") + code); }
    // Also checks that the click took effect, so that later panel checks do not read another
    // group. A failed ASSERT ends this helper but not the test.
    void select(const QString& code) {
        click(row(code));
        ASSERT_TRUE(page->selected());
        ASSERT_EQ(admin::groupeCode(*page->selected()), code);
    }
    // Looked up at each call and not stored, so a panel rebuilt after a selection or reload is
    // found.
    QWidget* panel() { return in(page, QStringLiteral("groupeDetailPanel")); }
    QString panelText(const QString& name) {
        auto* label = in<QLabel>(panel(), name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    // Null while no editor is open; the tests wait on this both for opening and for closing.
    admin::GroupeDialog* editor() { return openDialog<admin::GroupeDialog>(QStringLiteral("groupeDialog")); }
    QCheckBox* box(const QString& name) { return in<QCheckBox>(editor(), name); }
    // Counts loads of the list. The first load makes it 1, so 2 means one reload.
    int gets() { return server.count(kGroupes, "GET"); }
    GroupeAutoPage* page = nullptr;
};

TEST(PermissionCatalogue, TwelveCategoriesThirtyFiveKeysInDisplayOrder) {
    QStringList names;
    int keys = 0;
    // Adds up the keys of the categories, to be compared with the size of the label table: both
    // must come to 35, or a key has been added on one side only.
    for (const auto& c : permissionCategories()) {
        names << c.name;
        keys += int(c.keys.size());
    }
    EXPECT_EQ(names, (QStringList{"Clients", "Comptes", "Transactions", "Virements", "Crédits", "Guichet", "Coffre / Trésorerie",
                                  "Transferts", "Chèques", "Banques", "Rapports", "Administration"}));
    EXPECT_EQ(keys, 35);
    ASSERT_EQ(permissionLabels().size(), 35);
    EXPECT_EQ(permissionLabels().front().first, "clients:view");
    EXPECT_EQ(permissionLabels().back().first, "admin:settings");
    // Index 5 is the sixth category, Guichet. Its keys are compared in order, as the display
    // follows it.
    EXPECT_EQ(permissionCategories()[5].keys, (QStringList{"guichets:open", "guichets:close", "guichets:view"}));
    // The expected text has the typographic apostrophe U+2019; a straight one would not match.
    EXPECT_EQ(permissionLabel("cheques:update"), QStringLiteral("Modifier le statut d\u2019un chèque"));
    EXPECT_EQ(permissionLabel("credits:update"), QStringLiteral("Valider / modifier un crédit"));
    // A key without a label is returned unchanged.
    EXPECT_EQ(permissionLabel("x:custom"), "x:custom");
    // The star is handled apart as total access and must not turn up among the single keys.
    EXPECT_FALSE(permissionKeys().contains("*"));
}

TEST(GroupeMap, OperatorCountReadsNumbersAndIntegerTexts) {
    // Numbers are cut towards zero (2.9 gives 2), but a text must be a whole integer once trimmed:
    // " 7 " gives 7 and "3.5" gives 0. Null, a boolean and a missing field count as 0 too.
    const std::vector<std::pair<Json, qint64>> cases = {{3, 3},     {2.9, 2},     {"3", 3},  {" 7 ", 7},    {"3.5", 0},
                                                        {"abc", 0}, {nullptr, 0}, {true, 0}, {noCount(), 0}};
    for (const auto& [value, expected] : cases) {
        Json g{{"CodeGroupe", "X"}};
        if (!value.is_discarded()) g["operateurs_count"] = value;
        EXPECT_EQ(admin::operateursCount(g), expected) << g.dump();
    }
}

TEST_F(GroupeAutoPageTest, ListsGroupsAndShowsThePermissionsOfTheSelectedOne) {
    server.on("GET", kGroupes).reply(200, standardList());
    open();
    ASSERT_EQ(page->groupes().size(), 4);
    // A first load selects nothing, unlike a reload that no longer finds the selected group.
    EXPECT_FALSE(page->selected());
    EXPECT_EQ(in<QLabel>(page, "groupePlaceholderText")->text(),
              QStringLiteral("Sélectionnez un groupe pour voir ses permissions"));
    // The server sent this count as the text "3".
    EXPECT_EQ(in<QLabel>(row("CAISSIER"), "groupeRowCount")->text(), "3 op.");
    // GERANT came without a count, which reads as zero.
    EXPECT_EQ(in<QLabel>(row("GERANT"), "groupeRowCount")->text(), "0 op.");
    EXPECT_EQ(in<QLabel>(row("CAISSIER"), "groupeBadge")->text(), "C");
    EXPECT_TRUE(log.mentions(QStringLiteral("GroupeAutoPage: reçu 4 groupes")));

    select("CAISSIER");
    EXPECT_TRUE(row("CAISSIER")->property("selected").toBool());
    EXPECT_EQ(panelText("groupeDetailCode"), "CAISSIER");
    EXPECT_EQ(panelText("groupeDetailDescription"), "Caisse principale");
    EXPECT_EQ(panelText("groupeDetailCount"), QStringLiteral("3 opérateurs"));
    // Granted keys by category, in catalogue order; keys outside the catalogue are not shown.
    EXPECT_EQ(panelText("groupeChip_clients:view"), "Consulter les clients");
    EXPECT_EQ(panelText("groupeChip_clients:create"), QStringLiteral("Créer un client"));
    // CAISSIER does hold x:custom, but the panel goes through the catalogue and so has no chip for
    // it.
    EXPECT_EQ(in(panel(), "groupeChip_x:custom"), nullptr);
    // A category is listed as blocked when none of its keys is granted. Clients has two of its
    // four keys, so it must not appear there.
    EXPECT_EQ(panelText("groupeBlockedCategory_Comptes"), "Comptes");
    EXPECT_EQ(in(panel(), "groupeBlockedCategory_Clients"), nullptr);
    auto* remove = in<QToolButton>(panel(), "groupeDeleteButton");
    ASSERT_TRUE(remove);
    // Three operators still use the group, so the button is there but disabled, and its tooltip
    // gives the reason.
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(remove->toolTip(), QStringLiteral("Impossible — des opérateurs utilisent ce groupe"));
    reviewShot(window.get(), "groupe_auto_page.png");

    select("ADMIN");
    reviewShot(window.get(), "groupe_auto_page_total.png");
    EXPECT_EQ(panelText("groupeTotalAccessText"), QStringLiteral("Accès total — toutes les fonctionnalités sont autorisées."));
    // ADMIN also lists clients:view, but the star replaces the separate chips with one notice.
    EXPECT_EQ(in(panel(), "groupeChip_clients:view"), nullptr);
    // French takes the singular for zero as well as for one.
    EXPECT_EQ(panelText("groupeDetailCount"), QStringLiteral("0 opérateur"));
    // Fetched again, as the earlier pointer belongs to the panel shown for CAISSIER.
    remove = in<QToolButton>(panel(), "groupeDeleteButton");
    ASSERT_TRUE(remove);
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_EQ(remove->toolTip(), "Supprimer");

    // The managers' group has no delete button; a code that differs only in case does.
    select("GERANT");
    // The button is absent here and not just disabled, although GERANT has no operators. The rule
    // depends on the code, not on the count.
    EXPECT_EQ(in(panel(), "groupeDeleteButton"), nullptr);
    select("gerant");
    EXPECT_EQ(panelText("groupeDetailCount"), QStringLiteral("1 opérateur"));
    EXPECT_NE(in(panel(), "groupeDeleteButton"), nullptr);
}

TEST_F(GroupeAutoPageTest, ReloadKeepsTheSelectedCodeElseSelectsTheFirstGroup) {
    // The answers are used up in order, one per load: the full list, then CAISSIER in second
    // place, then without it, then nothing.
    server.on("GET", kGroupes)
        .reply(200, standardList())
        .reply(200, Json::array({groupe("ADMIN", "Changé", {"*"}, 0), groupe("CAISSIER", "Nouvelle", Json::array(), 5)}))
        .reply(200, Json::array({groupe("ADMIN", "Changé", {"*"}, 0)}))
        .reply(200, Json::array());
    open();
    select("CAISSIER");
    click(in(panel(), "groupeRefreshButton"));
    // Both conditions are needed: the count may rise while the answer is still on its way, and the
    // loading flag alone does not show that a new load has taken place.
    ASSERT_TRUE(waitUntil([&] { return gets() == 2 && !page->isLoading(); }));
    ASSERT_TRUE(page->selected());
    // CAISSIER moved from first to second place, so the selection follows the code and not the
    // position. The new description shows that the selected group was replaced by its fresh copy.
    EXPECT_EQ(admin::groupeDescription(*page->selected()), QStringLiteral("Nouvelle"));
    EXPECT_EQ(panelText("groupeDetailCount"), QStringLiteral("5 opérateurs"));

    click(in(panel(), "groupeRefreshButton"));
    ASSERT_TRUE(waitUntil([&] { return gets() == 3 && !page->isLoading(); }));
    // CAISSIER is gone from this answer, so the selection falls to the first group.
    EXPECT_EQ(admin::groupeCode(*page->selected()), "ADMIN");

    click(in(panel(), "groupeRefreshButton"));
    ASSERT_TRUE(waitUntil([&] { return gets() == 4 && !page->isLoading(); }));
    // With an empty list there is no first group to fall back on, and the selection is cleared.
    EXPECT_FALSE(page->selected());
    EXPECT_EQ(in<QLabel>(page, "groupeEmpty")->text(), "Aucun groupe");
    EXPECT_TRUE(in<QLabel>(page, "groupePlaceholderText")->isVisible());
}

TEST_F(GroupeAutoPageTest, LoadFailureShowsTheErrorBlockAndRetries) {
    // The first load takes the 500 and the retry takes the list, so the order of the two replies
    // matters.
    server.on("GET", kGroupes).reply(500, Json{{"message", "Serveur indisponible"}}).reply(200, standardList());
    open();
    // Guards the dereference of the error a few lines below.
    ASSERT_TRUE(page->error());
    EXPECT_EQ(message(), QStringLiteral("Erreur: Serveur indisponible"));
    EXPECT_EQ(messageColor(), "#f44336");
    EXPECT_EQ(in<QLabel>(page, "errorBlockMessage")->text(), *page->error());
    EXPECT_TRUE(log.mentions(QStringLiteral("GroupeAutoPage ERROR: ")));
    auto* retry = in<QPushButton>(page, "errorBlockRetry");
    ASSERT_TRUE(retry);
    EXPECT_EQ(retry->text(), QStringLiteral("Réessayer"));
    click(retry);
    // Waiting for the four groups as well keeps the condition from holding before the retry has
    // delivered anything.
    ASSERT_TRUE(waitUntil([&] { return !page->isLoading() && page->groupes().size() == 4; }));
    EXPECT_FALSE(page->error());
    // After a good load the block must be gone from the page, not merely hidden.
    EXPECT_EQ(in(page, "errorBlock"), nullptr);
}

TEST_F(GroupeAutoPageTest, EditorCategoryBoxesBulkActionsAndTotalAccess) {
    // The editor is opened from the page's own button and needs no existing group.
    server.on("GET", kGroupes).reply(200, Json::array());
    open();
    click(in(page, "groupeNewButton"));
    ASSERT_TRUE(waitUntil([&] { return editor() != nullptr; }));
    EXPECT_EQ(in<QPushButton>(editor(), "groupeDialogSubmit")->text(), QStringLiteral("Créer"));
    EXPECT_EQ(in<QLabel>(editor(), "groupeDialogTitle")->text(), "Nouveau groupe");

    // Two of the four customer keys: mixed; a tap grants all four; a second removes all four.
    click(box("groupeKey_clients:view"));
    click(box("groupeKey_clients:update"));
    EXPECT_EQ(box("groupeCategory_Clients")->checkState(), Qt::PartiallyChecked);
    reviewShot(editor(), "groupe_dialog.png");
    click(box("groupeCategory_Clients"));
    EXPECT_EQ(box("groupeCategory_Clients")->checkState(), Qt::Checked);
    // The list keeps the order of granting: view and update were ticked by hand, then the category
    // box added the missing create and delete behind them.
    EXPECT_EQ(editor()->granted(), (QStringList{"clients:view", "clients:update", "clients:create", "clients:delete"}));
    click(box("groupeCategory_Clients"));
    EXPECT_EQ(box("groupeCategory_Clients")->checkState(), Qt::Unchecked);
    EXPECT_TRUE(editor()->granted().isEmpty());

    // Total access empties the set and stays empty once off again.
    click(box("groupeKey_reports:view"));
    // Switching total access on has to drop the key ticked just before; the checks after switching
    // it off again show that it does not come back.
    click(in(editor(), "groupeTotalAccess"));
    EXPECT_TRUE(editor()->totalAccess());
    EXPECT_TRUE(in(editor(), "groupeTotalNotice")->isVisible());
    reviewShot(editor(), "groupe_dialog_total.png");
    EXPECT_FALSE(box("groupeKey_reports:view")->isVisible());
    click(in(editor(), "groupeTotalAccess"));
    EXPECT_FALSE(editor()->totalAccess());
    EXPECT_TRUE(editor()->granted().isEmpty());
    EXPECT_FALSE(box("groupeKey_reports:view")->isChecked());

    click(box("groupeKey_admin:settings"));
    click(in(editor(), "groupeTotalAccess"));
    // Pressed while total access is on: it must leave that mode and grant the single keys instead.
    click(in(editor(), "groupeGrantAll"));
    EXPECT_FALSE(editor()->totalAccess());
    // The comparison includes the order. admin:settings, the last key of the catalogue, was ticked
    // earlier and must not end up in front.
    EXPECT_EQ(editor()->granted(), permissionKeys());
    click(in(editor(), "groupeRevokeAll"));
    EXPECT_TRUE(editor()->granted().isEmpty());

    // Nothing is sent while a field is empty after trimming.
    in<QLineEdit>(editor(), "groupeCodeField")->setText("   ");
    click(in(editor(), "groupeDialogSubmit"));
    // Three blanks count as empty. The description was never filled in, so both errors show at
    // once and the dialog stays open.
    EXPECT_TRUE(in(editor(), "groupeCodeError")->isVisible());
    EXPECT_TRUE(in(editor(), "groupeDescriptionError")->isVisible());
    EXPECT_EQ(in<QLabel>(editor(), "groupeCodeError")->text(), "Requis");
    click(in(editor(), "groupeDialogCancel"));
    ASSERT_TRUE(waitUntil([&] { return editor() == nullptr; }));
    // Gives a late request time to arrive; otherwise the count of zero would prove little.
    QTest::qWait(50);
    EXPECT_EQ(server.count(kGroupes, "POST"), 0);
}

TEST_F(GroupeAutoPageTest, CreatingSendsTheTrimmedCapitalCodeAndSelectsTheServersAnswer) {
    server.on("GET", kGroupes).reply(200, standardList());
    // The answer lists the two keys in the opposite order to the request, which lets the test tell
    // the server's copy from what the editor sent.
    server.on("POST", kGroupes)
        .reply(201, Json{{"data",
                          {{"CodeGroupe", "GUICHET"},
                           {"AttributGroupe", "Guichetiers"},
                           {"abilities", {"guichets:open", "guichets:view"}}}}});
    open();
    click(in(page, "groupeNewButton"));
    ASSERT_TRUE(waitUntil([&] { return editor() != nullptr; }));
    // Typed in small letters with blanks on both sides: "  guichet " has to reach the server as
    // "GUICHET".
    QTest::keyClicks(in<QLineEdit>(editor(), "groupeCodeField"), "  guichet ");
    QTest::keyClicks(in<QLineEdit>(editor(), "groupeDescriptionField"), " Guichetiers  ");
    click(box("groupeKey_guichets:view"));
    click(box("groupeKey_guichets:open"));
    click(in(editor(), "groupeDialogSubmit"));
    // The second GET is the reload after saving. The reloaded list has no GUICHET, so the selected
    // group can only come from the answer to the POST.
    ASSERT_TRUE(waitUntil([&] { return gets() == 2 && page->selected().has_value(); }));
    // Compared byte by byte, field order included. The keys stand in the order they were ticked,
    // view before open, although the catalogue has open first.
    EXPECT_EQ(
        body(server.lastRequest(kGroupes, "POST")),
        QByteArray(R"({"CodeGroupe":"GUICHET","AttributGroupe":"Guichetiers","abilities":["guichets:view","guichets:open"]})"));
    EXPECT_EQ(
        *page->selected(),
        (Json{{"CodeGroupe", "GUICHET"}, {"AttributGroupe", "Guichetiers"}, {"abilities", {"guichets:open", "guichets:view"}}}));
    // The answer carries no operator count.
    EXPECT_EQ(panelText("groupeDetailCount"), QStringLiteral("0 opérateur"));
    EXPECT_EQ(message(), QStringLiteral("Groupe créé."));
    EXPECT_EQ(messageColor(), "#388e3c");
}

TEST_F(GroupeAutoPageTest, EditingTotalAccessSendsTheStarAloneAndKeepsUnknownKeys) {
    server.on("GET", kGroupes).reply(200, standardList());
    // The answer gives 2 operators where the list said 0, so the panel shows which of the two it
    // uses.
    server.on("PUT", kGroupes + "/ADMIN").reply(200, groupe("ADMIN", "Administrateurs", {"*"}, 2));
    server.on("PUT", kGroupes + "/CAISSIER").reply(200, groupe("CAISSIER", "Caisse", {"x:custom"}, 3));
    open();
    select("ADMIN");
    click(in(panel(), "groupeEditButton"));
    ASSERT_TRUE(waitUntil([&] { return editor() != nullptr; }));
    EXPECT_EQ(in<QLabel>(editor(), "groupeDialogTitle")->text(), "Modifier le groupe");
    EXPECT_EQ(in<QPushButton>(editor(), "groupeDialogSubmit")->text(), "Enregistrer");
    EXPECT_TRUE(in<QLineEdit>(editor(), "groupeCodeField")->isReadOnly());
    // The stored abilities are clients:view and the star. The star alone decides: the switch is on
    // and no single key is taken over.
    EXPECT_TRUE(editor()->totalAccess());
    EXPECT_TRUE(editor()->granted().isEmpty());
    click(in(editor(), "groupeDialogSubmit"));
    ASSERT_TRUE(waitUntil([&] { return !message().isEmpty(); }));
    // Saved without a change, the group still loses clients:view, since total access is sent as
    // the star and nothing else.
    EXPECT_EQ(body(server.lastRequest(kGroupes + "/ADMIN", "PUT")),
              QByteArray(R"({"CodeGroupe":"ADMIN","AttributGroupe":"Administrateurs","abilities":["*"]})"));
    EXPECT_EQ(message(), QStringLiteral("Groupe mis à jour."));
    // The 2 comes from the answer to the PUT.
    EXPECT_EQ(panelText("groupeDetailCount"), QStringLiteral("2 opérateurs"));

    select("CAISSIER");
    click(in(panel(), "groupeEditButton"));
    ASSERT_TRUE(waitUntil([&] { return editor() != nullptr; }));
    EXPECT_EQ(box("groupeCategory_Clients")->checkState(), Qt::PartiallyChecked);
    click(box("groupeKey_comptes:view"));
    click(in(editor(), "groupeDialogSubmit"));
    // Waits for the request itself, because the message of the first save may still be showing and
    // would end a wait on message() at once.
    ASSERT_TRUE(waitUntil([&] { return server.count(kGroupes + "/CAISSIER", "PUT") == 1; }));
    // x:custom has no checkbox, yet it must survive the edit in its old place. The newly ticked
    // key goes to the end.
    EXPECT_EQ(server.lastRequest(kGroupes + "/CAISSIER", "PUT")->json()["abilities"],
              (Json{"clients:view", "x:custom", "clients:create", "comptes:view"}));
}

TEST_F(GroupeAutoPageTest, SaveFailureReportsAndLeavesTheListAsItWas) {
    server.on("GET", kGroupes).reply(200, standardList());
    // This error has no "message" field, only texts per field; the page has to pick the text out
    // of that list.
    server.on("POST", kGroupes).reply(422, Json{{"errors", {{"CodeGroupe", {"Code déjà utilisé"}}}}});
    open();
    select("CAISSIER");
    click(in(page, "groupeNewButton"));
    ASSERT_TRUE(waitUntil([&] { return editor() != nullptr; }));
    in<QLineEdit>(editor(), "groupeCodeField")->setText("CAISSIER");
    in<QLineEdit>(editor(), "groupeDescriptionField")->setText("Doublon");
    click(in(editor(), "groupeDialogSubmit"));
    ASSERT_TRUE(waitUntil([&] { return !message().isEmpty(); }));
    EXPECT_EQ(message(), QStringLiteral("Erreur: Code déjà utilisé"));
    // Leaves time for a reload that should not happen, before the loads are counted.
    QTest::qWait(50);
    EXPECT_EQ(gets(), 1);
    EXPECT_EQ(admin::groupeCode(*page->selected()), "CAISSIER");
    // The dialog is closed even though the save failed.
    EXPECT_EQ(editor(), nullptr);
}

TEST_F(GroupeAutoPageTest, DeletingAsksFirstThenClearsTheSelection) {
    server.on("GET", kGroupes).reply(200, standardList());
    // The replies are used in order: the first deletion that reaches the server is refused and the
    // second succeeds. The cancelled attempt must use up neither.
    server.on("DELETE", kGroupes + "/ADMIN").reply(500, Json{{"message", "Refus"}}).reply(204, Json(nullptr));
    open();
    select("ADMIN");
    // Looks the dialog up anew each time, as it opens three times in this test.
    const auto confirm = [&] { return openDialog(QStringLiteral("confirmDialog")); };

    click(in(panel(), "groupeDeleteButton"));
    ASSERT_TRUE(waitUntil([&] { return confirm() != nullptr; }));
    EXPECT_EQ(in<QLabel>(confirm(), "confirmTitle")->text(), "Supprimer le groupe ?");
    EXPECT_EQ(in<QLabel>(confirm(), "confirmText")->text(), QStringLiteral("Le groupe \"ADMIN\" sera définitivement supprimé."));
    click(in(confirm(), "confirmCancel"));
    ASSERT_TRUE(waitUntil([&] { return confirm() == nullptr; }));
    QTest::qWait(50);
    EXPECT_EQ(server.count(kGroupes + "/ADMIN", "DELETE"), 0);

    // A refused deletion changes nothing.
    click(in(panel(), "groupeDeleteButton"));
    ASSERT_TRUE(waitUntil([&] { return confirm() != nullptr; }));
    click(in(confirm(), "confirmAccept"));
    // No message has appeared so far, the cancelled attempt included, so any text here comes from
    // the refusal.
    ASSERT_TRUE(waitUntil([&] { return !message().isEmpty(); }));
    EXPECT_EQ(message(), QStringLiteral("Erreur: Refus"));
    EXPECT_EQ(admin::groupeCode(*page->selected()), "ADMIN");
    // Still the first load only: a refused deletion does not reload the list.
    EXPECT_EQ(gets(), 1);

    click(in(panel(), "groupeDeleteButton"));
    ASSERT_TRUE(waitUntil([&] { return confirm() != nullptr; }));
    click(in(confirm(), "confirmAccept"));
    // Waits for the exact text, since the earlier error may still be on screen and would satisfy a
    // check for any message.
    ASSERT_TRUE(waitUntil([&] { return message() == QStringLiteral("Groupe supprimé."); }));
    EXPECT_EQ(gets(), 2);
    // The reloaded list still contains ADMIN, so the selection is cleared because of the deletion
    // and not because the group was missing.
    EXPECT_FALSE(page->selected());
    // The fake server goes on returning all four groups, and the page shows what the server sent
    // instead of removing the row by itself.
    EXPECT_EQ(page->groupes().size(), 4);
    EXPECT_TRUE(in<QLabel>(page, "groupePlaceholderText")->isVisible());
}

}  // namespace
}  // namespace veltra::test
