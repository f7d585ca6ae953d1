/*
 * Tables of cases for three rules on what an operator may do: who counts as a cashier, who may
 * enter the vault, and which menu entries show. They call plain functions with an operator and a
 * list of keys, without window or server. The vault rule combines role and key, and the menu rule
 * gives coffre:view the same outcome.
 */
#include "utils/permissions.h"

#include "shell_fixture.h"

using namespace veltra;
using veltra::test::makeOperateur;

TEST(Permissions, CashierTestFoldsGroupCodeAndJobTitle) {
    struct Case {
        std::optional<QString> group;
        std::optional<QString> title;
        bool cashier;
    };
    // A group code counts from CAISSE on, but "CAIS" is too short. A job title must begin with
    // "caissier" after folding: "caissier-adjoint" passes, "chef caissier" and "caisses" do not.
    const Case cases[] = {
        {QStringLiteral("  caissière "), std::nullopt, true},  // CAISSIERE begins with CAISSIER
        {"CAISSE_PRINCIPALE", std::nullopt, true},
        {"CAIS", std::nullopt, false},
        {std::nullopt, QStringLiteral("Caissière principale"), true},
        {std::nullopt, "caisses", false},
        {std::nullopt, "chef caissier", false},
        {std::nullopt, "caissier-adjoint", true},
        {std::nullopt, "Caissier", true},
        {"AGENT", "Responsable des opérations", false},
    };
    for (const auto& c : cases) {
        // The group and title are printed on failure, as the line number is the same for every
        // case.
        EXPECT_EQ(isCashierOperator(makeOperateur("op", c.group, c.title)), c.cashier)
            << c.group.value_or("-").toStdString() << " / " << c.title.value_or("-").toStdString();
    }
    EXPECT_FALSE(isCashierOperator(std::nullopt));
}

TEST(Permissions, VaultAccessNeedsARoleAndTheKey) {
    struct Case {
        std::optional<QString> group;
        std::optional<QString> title;
        QStringList keys;
        bool access;
    };
    // Each refusal lacks one half: the manager with clients:view has the role without the key,
    // while the CAISSE group with "*" has the key without the role.
    const Case cases[] = {
        {QStringLiteral("gérant"), std::nullopt, {"coffre:view"}, true},
        {QStringLiteral("gérant"), std::nullopt, {"clients:view"}, false},
        {"AGENT", QStringLiteral("Responsable des opérations"), {"*"}, true},
        {"AGENT", "Agent commercial", {"*"}, false},
        {"CAISSE", std::nullopt, {"*"}, false},
        {" resp_ops ", std::nullopt, {"coffre:view"}, true},
        {"ADMIN", std::nullopt, {"Coffre:view"}, false},  // keys compare case included
    };
    for (const auto& c : cases) {
        EXPECT_EQ(canAccessCoffre(c.keys, makeOperateur("op", c.group, c.title)), c.access)
            << c.group.value_or("-").toStdString() << " " << c.keys.join(',').toStdString();
    }
    // Without an operator there is no role, so even "*" opens nothing.
    EXPECT_FALSE(canAccessCoffre({"*"}, std::nullopt));
}

// guichets:view is also met by the open or close key, but not by delete. For cheques:view and
// coffre:view a cashier is refused even with "*". Other abilities depend on the keys alone:
// cheques:create accepts "*", and an ADMIN with no keys gets nothing.
TEST(Permissions, MenuTestHasThreeSpecialKeys) {
    const auto admin = makeOperateur("admin", "ADMIN");
    const auto cashier = makeOperateur("caisse1", "CAISSIER");
    EXPECT_TRUE(menuHasAbility("guichets:view", {"guichets:close"}, cashier));
    EXPECT_TRUE(menuHasAbility("guichets:view", {"guichets:open"}, cashier));
    EXPECT_FALSE(menuHasAbility("guichets:view", {"guichets:delete"}, cashier));
    EXPECT_FALSE(menuHasAbility("cheques:view", {"*"}, cashier));
    EXPECT_TRUE(menuHasAbility("cheques:view", {"cheques:view"}, admin));
    EXPECT_FALSE(menuHasAbility("coffre:view", {"*"}, cashier));
    EXPECT_TRUE(menuHasAbility("coffre:view", {"coffre:view"}, admin));
    EXPECT_TRUE(menuHasAbility("cheques:create", {"*"}, cashier));
    EXPECT_FALSE(menuHasAbility("clients:view", {}, admin));
}
