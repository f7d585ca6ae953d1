// Pictures of the pages for review: written only when VELTRA_PAGE_SHOTS names a folder.
#include "client_pages_fixture.h"

#include "ui/pages/clients/client_detail_page.h"
#include "ui/pages/clients/client_form_page.h"
#include "ui/pages/clients/client_list_page.h"
#include "ui/pages/clients/entreprise_detail_page.h"
#include "ui/pages/clients/entreprise_list_page.h"
#include "ui/pages/clients/groupe_list_page.h"
#include "ui/theme/app_theme.h"

#include <QDir>

using namespace veltra;
using namespace veltra::test;

namespace {

// Skipping inside SetUp keeps the test body from running at all, so without a folder no reply is
// scripted, no page is built and the tests are reported as skipped, not passed.
struct PageShots : ClientPagesFixture {
    QString dir = qEnvironmentVariable("VELTRA_PAGE_SHOTS");
    void SetUp() override {
        if (dir.isEmpty()) GTEST_SKIP() << "VELTRA_PAGE_SHOTS not set";
        QDir().mkpath(dir);
        // The theme goes on before a test body builds its first page. The cast result is
        // dereferenced unchecked, so these tests need a QApplication, not a bare QCoreApplication.
        AppTheme::theme.apply(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        setOnline();
    }
    void shoot(const QString& name) {
        // The wait runs the event loop, which lets pending layout and paint events finish before
        // the window is grabbed.
        QTest::qWait(100);
        // The name comes without extension: "client_list" is written as client_list.png in the
        // chosen folder, and the suffix selects the image format.
        window->grab().save(QDir(dir).filePath(name + ".png"));
    }
};

}  // namespace

TEST_F(PageShots, CustomerPages) {
    Json rows = Json::array();
    // Six rows that differ only in their code, 100 to 105.
    for (int i = 0; i < 6; ++i)
        rows.push_back(
            {{"CodeClient", 100 + i}, {"Nom", "KOUASSI"}, {"Prenoms", "Jean"}, {"Contact1", "0707070707"}, {"CodeVille", "ABJ"}});
    server.on("GET", "/api/v1/clients").reply(200, Json{{"data", rows}, {"current_page", 1}, {"last_page", 3}});
    auto* list = show<ClientListPage>();
    // Grabbing earlier could picture the page while it is still loading.
    ASSERT_TRUE(waitUntil([&] { return !list->isLoading(); }));
    shoot("client_list");

    // Both reference lists are scripted before the form is shown. The form tracks them with
    // separate flags, so the wait below has to see both loads end.
    server.on("GET", "/api/v1/reference/villes").reply(200, Json::array({{{"CodeVille", "ABJ"}, {"LibelleVille", "ABIDJAN"}}}));
    server.on("GET", "/api/v1/reference/communes")
        .reply(200, Json::array({{{"CodeCommune", 1}, {"CodeVille", "ABJ"}, {"LibelleCommune", "COCODY"}}}));
    auto* form = show<ClientFormPage>();
    ASSERT_TRUE(waitUntil([&] { return !form->isLoadingVilles() && !form->isLoadingCommunes(); }));
    // Submitting with nothing filled in makes the picture show the form as it looks after a submit
    // attempt.
    find<QPushButton>("submitButton")->click();
    shoot("client_form");

    server.on("GET", "/api/v1/clients/42")
        .reply(200,
               Json{{"data",
                     {{"CodeClient", 42}, {"Nom", "KOUAME"}, {"Prenoms", "Aya"}, {"Sexe", "F"}, {"DateNais", "1985-06-09"}}}});
    // The accounts sit on their own path below the customer, and the 42 in both paths has to match
    // the id passed to withId.
    server.on("GET", "/api/v1/clients/42/comptes")
        .reply(200, Json{{"data", Json::array({{{"CodeCompte", "0012-01"},
                                                {"CodeProduit", "CO"},
                                                {"TypeClient", "PP"},
                                                {"DateOuverture", "2024-01-15"},
                                                {"solde", 150000}}})}});
    auto* detail = show<ClientDetailPage>(withId(42));
    ASSERT_TRUE(waitUntil([&] { return !detail->isLoading(); }));
    shoot("client_detail");
}

TEST_F(PageShots, EnterpriseAndGroupPages) {
    // The figures agree with each other: 21 records at 20 per page need 2 pages, although only one
    // row is sent.
    server.on("GET", "/api/v1/entreprises")
        .reply(200,
               Json{{"data",
                     Json::array(
                         {{{"CodeEntreprise", 5}, {"RaisonSoc", "SOTRA"}, {"RCCM", "CI-01"}, {"TypeActivite", "Transport"}}})},
                    {"current_page", 1},
                    {"last_page", 2},
                    {"total", 21}});
    auto* list = show<EntrepriseListPage>();
    ASSERT_TRUE(waitUntil([&] { return !list->isLoading(); }));
    shoot("entreprise_list");

    server.on("GET", "/api/v1/entreprises/5")
        .reply(200,
               Json{{"data",
                     {{"CodeEntreprise", 5},
                      {"RaisonSoc", "SOTRA"},
                      {"forme_juridique", {{"LibelleFormeJuridique", "SA"}}},
                      {"representants",
                       Json::array({{{"client", {{"Nom", "KONE"}, {"Prenoms", "Ali"}, {"Contact1", "0101"}, {"CodeClient", 12}}},
                                     {"TypeRepresentant", "Gérant"}}})}}}});
    // Unlike the customer's accounts, these come from the general accounts path, not from one
    // below the enterprise.
    server.on("GET", "/api/v1/comptes")
        .reply(200,
               Json{{"data",
                     Json::array({{{"CodeCompte", "0005-01"}, {"produit", {{"NomProduit", "Courant"}}}, {"solde", 150000}}})}});
    server.on("GET", "/api/v1/entreprises/5/documents")
        .reply(200, Json{{"data", Json::array({{{"name", "bail.pdf"}, {"type", "bail"}}})}});
    auto* detail = show<EntrepriseDetailPage>(withId(5));
    ASSERT_TRUE(waitUntil([&] { return !detail->isLoading(); }));
    shoot("entreprise_detail");

    // This reply holds only "data", without any paging keys.
    server.on("GET", "/api/v1/groupes")
        .reply(200, Json{{"data",
                          Json::array({{{"CodeGroupe", 3}, {"Denomination", "Tontine A"}, {"NatureGroupe", "Association"}}})}});
    auto* groups = show<GroupeListPage>();
    ASSERT_TRUE(waitUntil([&] { return !groups->isLoading(); }));
    shoot("groupe_list");
}
