/*
 * Exercises the shared desktop widgets and their helpers by sending synthetic keys and clicks and
 * reading back what the widgets show. Plain functions such as error wording and amount parsing are
 * checked through tables of input and expected output. The account search tests share a fixture
 * that joins a fake HTTP server, an API client and a visible window, so a typed key travels
 * through the debounce, the request and the answer before a result row is checked. Timing matters
 * there: reply delays and waits are chosen so that answers overlap in a known order.
 */
#include "network/api_client.h"
#include "network/http_failure.h"
#include "support/fake_server.h"
#include "support/wait_until.h"
#include "ui/controls/amount_input.h"
#include "ui/controls/compte_search_field.h"
#include "ui/controls/copyable_text.h"
#include "ui/controls/error_presentation.h"
#include "ui/controls/message_bar.h"
#include "ui/controls/result_list_keys.h"
#include "ui/drag_scrolling.h"
#include "ui/theme/keyboard_focus.h"
#include "utils/app_exception.h"
#include "utils/url_launcher.h"
#include "engine/veltra_app_module.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTableWidget>
#include <QTest>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

using namespace veltra;
using namespace veltra::test;
using namespace std::chrono_literals;

namespace {

// The method and path are fixed because the wording cases vary by status and body alone.
HttpFailure answered(int status, const QByteArray& body) {
    return HttpFailure(HttpFailure::Kind::badResponse, "POST", "/api/v1/x", status, body);
}

// Takes its argument by value with its own type, so the stored exception is an HttpFailure or an
// AppException and not a sliced base class.
std::exception_ptr ptr(auto e) { return std::make_exception_ptr(e); }

// Decodes percent escapes fully, so callers compare plain text. A parameter that is absent comes
// back as an empty string.
QString queryValue(const RecordedRequest& r, const char* name) {
    return QUrlQuery(QString::fromUtf8(r.rawQuery)).queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded);
}

}  // namespace

// The expected wording follows an order of preference. Field errors come first, with lists
// flattened and joined by newlines, and they hide "message". An empty "errors" falls back to
// "message", and a missing or non-text "message" falls back to a sentence with the status code.
// The HTML body with status 500 is not quoted to the user. An AppException keeps an "Exception: "
// prefix, while a thrown QString passes through unchanged.
TEST(ShowError, MessageWording) {
    struct Case {
        std::exception_ptr error;
        QString message;
    };
    const HttpFailure html = answered(500, "<html>oops</html>");
    const Case cases[] = {
        {ptr(answered(422, R"({"errors":{"Nom":["Nom requis","Nom trop court"],"Sexe":"Sexe requis"},"message":"ignored"})")),
         "Nom requis\nNom trop court\nSexe requis"},
        {ptr(answered(422, R"({"errors":{},"message":"Produit fermé"})")), "Produit fermé"},
        {ptr(answered(422, R"({"errors":{}})")), "Le serveur a refusé la demande (code 422)."},
        {ptr(answered(400, R"({"message":"Solde insuffisant"})")), "Solde insuffisant"},
        {ptr(answered(400, R"({"message":12})")), "Le serveur a refusé la demande (code 400)."},
        {ptr(html), "Le serveur a rencontré une erreur (code 500). Réessayez plus tard."},
        {ptr(answered(400, R"(["a","b"])")), "Le serveur a refusé la demande (code 400)."},
        {ptr(AppException("Les operations de depot necessitent une connexion internet.")),
         "Exception: Les operations de depot necessitent une connexion internet."},
        {std::make_exception_ptr(QStringLiteral("texte brut")), "texte brut"},
    };
    for (const auto& c : cases) EXPECT_EQ(extractErrorMessage(c.error), c.message);
}

TEST(ShowError, ShowsRedMessageOnlyWhileThePageIsShown) {
    QWidget window;
    window.resize(600, 400);
    // Created before the window is shown, so the page becomes visible together with it. A child
    // added afterwards would stay hidden until shown itself.
    auto* page = new QWidget(&window);
    window.show();
    // The extracted text is just "x"; the "Erreur: " prefix seen in the bar is added on the
    // display path, not by extractErrorMessage.
    showError(page, ptr(answered(422, R"({"errors":{"a":"x"}})")));
    QLabel* bar = currentMessage(page);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->text(), "Erreur: x");
    EXPECT_EQ(bar->property("messageColor").toString(), "#f44336");
    // Clears the first bar, so that the later check for no message cannot be confused by a
    // leftover.
    hideMessage(page);

    page->hide();  // gone from the screen: debug lines only
    showError(page, ptr(AppException("hors ligne")));
    EXPECT_FALSE(currentMessage(&window));
    // A null page must be accepted too. There is no widget to inspect, so returning normally is
    // the whole check.
    showError(nullptr, ptr(AppException("hors ligne")));
}

// The caret is placed by counting the kept characters to its left, not by its raw index. In "1
// 2345" with the caret at 2, one digit lies to the left, so in "12 345" it lands at 1, even though
// the space has moved. Leading zeros are kept: "0012" becomes "0 012".
TEST(AmountInput, FormatterGroupsDigitsAndPlacesTheCaret) {
    struct Case {
        QString typed;
        int caret;
        QString text;
        int newCaret;
    };
    const Case cases[] = {
        {"1234567", 7, "1 234 567", 9}, {"1234,567", 8, "1 234.56", 8}, {"", 0, "", 0}, {"0012", 4, "0 012", 5},
        {"12.", 3, "12.", 3},           {"1 23456", 7, "123 456", 7},  // the space before a group deleted: regrouped
        {"1 2345", 2, "12 345", 1},                                    // caret after the first digit stays after it
        {"-12a3+", 6, "123", 3},                                       // letters and signs disappear
        {"1.2.3.4", 7, "1.23", 4},                                     // further separators dropped, two decimals
        {"12345", 0, "12 345", 0},
    };
    for (const auto& c : cases) {
        // The previous value is left empty in these cases, so the result has to follow from the
        // typed text and caret alone.
        const auto out = ThousandsSeparatorInputFormatter::formatEditUpdate({}, {c.typed, c.caret});
        EXPECT_EQ(out.text, c.text) << c.typed.toStdString();
        EXPECT_EQ(out.caret, c.newCaret) << c.typed.toStdString();
    }

    QLineEdit field;
    // Once attached, the formatter runs while keys arrive, so the caret must be right after each
    // regrouping: a misplaced caret would put the next digit in the wrong spot and scramble the
    // final number.
    ThousandsSeparatorInputFormatter::attach(&field);
    QTest::keyClicks(&field, "1234567");
    EXPECT_EQ(field.text(), "1 234 567");
    EXPECT_EQ(field.cursorPosition(), 9);
    // Closes the loop between the two halves: the separators the formatter inserts must be ones
    // the parser ignores.
    EXPECT_EQ(parseAmountInput(field.text()), 1234567.0);
}

// The parser skips ordinary, no-break and narrow no-break spaces and takes a comma or a dot as the
// decimal mark. Unlike the formatter, which drops surplus separators, it refuses "12.5.3"
// outright. Absent, blank and unreadable text all give no value rather than zero.
TEST(AmountInput, ParserReadsGroupedAmounts) {
    struct Case {
        std::optional<QString> text;
        std::optional<double> value;
    };
    // The limit has to sit below 2^53 because 9007199254740993 has no exact double and rounds to
    // 9007199254740992. Refusing that value as well means a rounded neighbour cannot pass as a
    // valid amount.
    const Case cases[] = {
        {"1 234.56", 1234.56},
        {"1 234,5", 1234.5},
        {QString::fromUtf8("1\u202F234\u00A0000"), 1234000.0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {std::nullopt, std::nullopt},
        {"abc", std::nullopt},
        {"12.5.3", std::nullopt},
        // Up to 2^53 - 1 every franc is held exactly; beyond, refused rather than rounded.
        {"9 007 199 254 740 991", 9007199254740991.0},
        {"9007199254740992", std::nullopt},
        {"9007199254740993", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"1e20", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseAmountInput(c.text), c.value) << c.text.value_or("<none>").toStdString();
    // The parser gives no value both for "abc" and for an oversized number. This helper separates
    // the two: it returns a text for a number past the limit and nothing for unreadable input or
    // for the limit itself.
    const QString tooLarge = QStringLiteral("Montant trop élevé : au plus 9 007 199 254 740 991 FCFA.");
    EXPECT_EQ(amountTooLargeError(QStringLiteral("99 999 999 999 999 999 999")), tooLarge);
    EXPECT_EQ(amountTooLargeError(QStringLiteral("9007199254740992")), tooLarge);
    EXPECT_EQ(amountTooLargeError(QStringLiteral("9 007 199 254 740 991")), std::nullopt);
    EXPECT_EQ(amountTooLargeError(QStringLiteral("abc")), std::nullopt);
}

TEST(CopyableTextTest, ClickCopiesAndSaysSo) {
    QWidget window;
    window.resize(600, 400);
    auto* text = new CopyableText("CPT-0042", std::nullopt, &window);
    window.show();
    // No label was passed at construction (std::nullopt), and this is the tooltip shown in that
    // case.
    EXPECT_EQ(text->toolTip(), "Copier le numéro");
    QTest::mouseClick(text, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "CPT-0042");
    QLabel* bar = currentMessage(&window);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->text(), QStringLiteral("\"CPT-0042\" copié"));
    EXPECT_LE(bar->width(), 240);
    // The confirmation leaves by itself; nothing here hides it, so the bar's own timeout must fall
    // within the three seconds.
    EXPECT_TRUE(waitUntil([&] { return currentMessage(&window) == nullptr; }, 3s));
}

// A copyable cell sits inside a clickable row. The click on the cell must stop at the copy,
// because a mouse event the widget left unaccepted would go on to the table and count as a row
// click.
TEST(CopyableTextTest, InATableRowCopiesWithoutOpeningTheRowWhichOpensWithReturn) {
    QWidget window;
    window.resize(600, 400);
    auto* layout = new QVBoxLayout(&window);
    auto* table = new QTableWidget(2, 2, &window);
    layout->addWidget(table);
    for (int r = 0; r < 2; ++r) table->setItem(r, 1, new QTableWidgetItem(QStringLiteral("ligne %1").arg(r)));
    auto* code = new CopyableText("CO100401");
    // The table takes ownership of the cell widget, which is why it was created without a parent.
    table->setCellWidget(0, 0, code);
    table->setColumnWidth(0, 200);
    QList<int> opened;
    openRowsWithReturn(table);
    // The sole place where rows are recorded. Return on the keyboard therefore has to arrive
    // through the same cellClicked signal as the mouse, and a page needs one handler for both.
    QObject::connect(table, &QTableWidget::cellClicked, [&](int row, int) { opened << row; });
    window.show();
    // The row rectangles used below depend on a finished layout, so the window must be exposed
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(code, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "CO100401");
    EXPECT_TRUE(opened.isEmpty());
    // Item views receive mouse events on their viewport, and visualRect is expressed in viewport
    // coordinates, so the click is sent there and not to the table.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(1, 1)).center());
    EXPECT_EQ(opened, QList<int>{1});

    EXPECT_EQ(table->focusPolicy(), Qt::StrongFocus);
    table->setFocus();
    table->setCurrentCell(0, 1);
    QTest::keyClick(table, Qt::Key_Return);
    // Row 1 came from the mouse and row 0 from Return. The extra parentheses keep the comma inside
    // the braces from splitting the macro's arguments.
    EXPECT_EQ(opened, (QList<int>{1, 0}));
}

TEST(KeyboardFocusTest, ReturnPressesTheFocusedButtonAndAFormsSubmit) {
    // Installed on the application object rather than on the form, and not removed at the end of
    // the test.
    installKeyboardFocus(*qApp);
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* field = new QLineEdit(&form);
    auto* search = new QLineEdit(&form);
    auto* results = new QListWidget(&form);
    auto* push = new QPushButton("Autre", &form);
    auto* tool = new QToolButton(&form);
    auto* submit = new QPushButton("Valider", &form);
    for (QWidget* w : std::initializer_list<QWidget*>{field, search, results, push, tool, submit}) layout->addWidget(w);
    int submitted = 0, pushed = 0, tooled = 0, chosen = 0;
    QObject::connect(submit, &QPushButton::clicked, [&] { ++submitted; });
    QObject::connect(push, &QPushButton::clicked, [&] { ++pushed; });
    QObject::connect(tool, &QToolButton::clicked, [&] { ++tooled; });
    new ResultListKeys(search, results, {[&](int) { ++chosen; }, [] {}, [] { return false; }});
    setFormSubmit(&form, submit);
    form.show();
    // Keyboard focus takes effect in the active window, so the setFocus calls below rely on this
    // activation having finished.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    // The counters are running totals. Return on the plain or the tool button presses that button
    // and does not submit; in the ordinary field it submits once. In the search field it changes
    // nothing, since that Return belongs to the result list. On the submit button the total goes
    // from 1 to 2, not 3, so the button press and the form's submit do not both fire.
    const struct {
        QWidget* focus;
        int submitted, pushed, tooled;
    } steps[] = {{push, 0, 1, 0}, {tool, 0, 1, 1}, {field, 1, 1, 1}, {search, 1, 1, 1}, {submit, 2, 1, 1}};
    for (const auto& step : steps) {
        step.focus->setFocus();
        QTest::keyClick(step.focus, Qt::Key_Return);
        EXPECT_EQ(submitted, step.submitted) << step.focus->metaObject()->className();
        EXPECT_EQ(pushed, step.pushed);
        EXPECT_EQ(tooled, step.tooled);
    }
    EXPECT_EQ(chosen, 0);  // the search field had nothing to choose, and submitted nothing
}

// Starts a server, points a client at it and puts one search field in a visible window, recording
// selections and clearings for the tests. Member order matters: the server exists before its
// address is read, and the window, which owns the field, is destroyed before the client the field
// was given.
struct SearchFieldTest : ::testing::Test {
    SearchFieldTest() {
        ApiClientOptions options;
        options.baseUrl = server.baseUrl();
        api = std::make_unique<ApiClient>(options);
        window.resize(500, 500);
        auto* layout = new QVBoxLayout(&window);
        field = new CompteSearchField(
            *api, [this](const Json& row) { selected.push_back(row); }, [this] { ++cleared; }, std::nullopt, &window);
        layout->addWidget(field);
        window.show();
    }
    QLineEdit* input() { return field->lineEdit(); }
    // Finds the label by its object name, as list() does, so renaming these objects in the widget
    // breaks the tests. The result is dereferenced directly, so the label must exist.
    QString panelText() { return field->findChild<QLabel*>("compteSearchMessage")->text(); }
    QListWidget* list() { return field->findChild<QListWidget*>("compteSearchResults"); }

    FakeServer server;
    std::unique_ptr<ApiClient> api;
    QWidget window;
    CompteSearchField* field;
    std::vector<Json> selected;
    int cleared = 0;
};

TEST_F(SearchFieldTest, DebouncesFromTwoCharactersAndKeepsOnlyTheLatestAnswer) {
    // The reply echoes the query as the account code, so a displayed row shows which request it
    // came from.
    server.on("GET", "/api/v1/comptes/search").handle([](const RecordedRequest& r) {
        const QString q = queryValue(r, "q");
        FakeReply reply = FakeReply::json(200, Json{{"data", Json::array({Json{{"CodeCompte", q.toStdString()},
                                                                               {"titulaire", "Awa"},
                                                                               {"produit", {{"NomProduit", "Epargne"}}},
                                                                               {"solde", "12500.5"}}})}});
        // The older search answers last.
        reply.delay = q == "ab" ? 400ms : 0ms;
        return reply;
    });
    QTest::keyClicks(input(), "a");
    // Longer than the debounce, so the lack of a request is due to the one-character text and not
    // to a timer still running.
    QTest::qWait(400);
    EXPECT_EQ(server.count("/api/v1/comptes/search"), 0);
    EXPECT_FALSE(field->resultsShown());

    QElapsedTimer clock;
    clock.start();
    QTest::keyClicks(input(), "b");
    // The field counts as searching from the keystroke on, before the request leaves. Tests can
    // therefore wait for isSearching() to turn false without passing too early.
    EXPECT_TRUE(field->isSearching());
    EXPECT_TRUE(field->resultsShown());
    ASSERT_TRUE(waitUntil([&] { return server.count("/api/v1/comptes/search") == 1; }));
    // Shows that the request waited after the last key. The bound of 290 ms leaves a little room
    // for timer inaccuracy.
    EXPECT_GE(clock.elapsed(), 290);
    QTest::keyClicks(input(), "c");  // before the answer for "ab"
    // The search for "abc" ends the busy state although the slower answer for "ab" is still
    // outstanding.
    ASSERT_TRUE(waitUntil([&] { return server.count("/api/v1/comptes/search") == 2 && !field->isSearching(); }));
    QTest::qWait(500);  // the answer for "ab" arrives now and is dropped
    ASSERT_EQ(field->results().size(), 1);
    EXPECT_EQ(field->results()[0]["CodeCompte"], "abc");
    ASSERT_EQ(list()->count(), 1);
    // The balance arrives as the text "12500.5" and is shown rounded up to 12501, grouped with a
    // narrow no-break space.
    EXPECT_EQ(list()->item(0)->text(), QStringLiteral("abc - Awa\nEpargne | Solde: 12\u202F501 FCFA"));
    EXPECT_EQ(queryValue(*server.lastRequest("/api/v1/comptes/search"), "q"), "abc");

    // Selecting, then editing again, gives the selection up once and searches anew.
    EXPECT_FALSE(field->validate());
    // Choosing a row replaces the typed text with the code and the holder's name, and makes
    // validate() succeed; before a choice, text alone is not enough.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(list()->item(0)).center());
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(field->selectedCode(), "abc");
    EXPECT_EQ(input()->text(), "abc - Awa");
    EXPECT_TRUE(field->validate());
    EXPECT_EQ(server.count("/api/v1/comptes/search"), 2);  // the selection's text is no edit
    QTest::keyClicks(input(), "x");
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(field->validate());
    EXPECT_TRUE(waitUntil([&] { return server.count("/api/v1/comptes/search") == 3; }));
}

TEST_F(SearchFieldTest, FailuresAndOddRows) {
    // The replies are consumed in order, one per search. Each burst of typing is debounced into
    // one request, so the three bursts below meet the three replies whatever text they send.
    server.on("GET", "/api/v1/comptes/search")
        .reply(200, Json::array({Json{{"CodeCompte", "C1"}}}))
        .reply(200, Json{{"data", Json::array({Json{{"CodeCompte", "C2"}, {"solde", "n/a"}}})}})
        .reply(200, Json{{"data", Json::array()}});
    QTest::keyClicks(input(), "C1");
    ASSERT_TRUE(waitUntil([&] { return !field->isSearching(); }));
    // Status 200 is not enough: a bare array without the "data" wrapper is treated as a failed
    // search, and the user sees the same advice as for a connection problem.
    EXPECT_EQ(panelText(), QStringLiteral("Recherche impossible. Vérifiez la connexion ou vos droits, puis réessayez."));

    QTest::keyClicks(input(), "2");
    ASSERT_TRUE(waitUntil([&] { return !field->isSearching() && list()->count() == 1; }));
    // Missing holder and product become empty text, and a balance that is not a number is shown as
    // 0, so an incomplete row remains listed.
    EXPECT_EQ(list()->item(0)->text(), QStringLiteral("C2 - \n | Solde: 0 FCFA"));

    QTest::keyClicks(input(), "3");
    ASSERT_TRUE(waitUntil([&] { return !field->isSearching(); }));
    EXPECT_EQ(panelText(), QStringLiteral("Aucun compte trouvé. Vérifiez le code, le nom ou le produit du compte."));
}

// Rows "<q>1" .. "<q>n" for a search of q, n taken from the query's last character when a digit.
void answerRows(FakeServer& server, std::chrono::milliseconds delay = 0ms) {
    // The delay is captured by value because the handler runs after this function has returned.
    // Reading the last character needs a non-empty query, which holds since the field searches
    // from two characters on.
    server.on("GET", "/api/v1/comptes/search").handle([delay](const RecordedRequest& r) {
        const QString q = queryValue(r, "q");
        const int n = q.back().isDigit() ? q.back().digitValue() : 3;
        Json rows = Json::array();
        for (int i = 1; i <= n; ++i) rows.push_back(Json{{"CodeCompte", (q + QString::number(i)).toStdString()}});
        FakeReply reply = FakeReply::json(200, Json{{"data", rows}});
        reply.delay = delay;
        return reply;
    });
}

TEST_F(SearchFieldTest, KeysMoveInTheListAndChooseWhileTheFocusStaysInTheField) {
    answerRows(server);
    input()->setFocus();
    QTest::keyClicks(input(), "CO5");
    ASSERT_TRUE(waitUntil([&] { return !field->isSearching() && list()->count() == 5; }));
    // The list cannot take the focus, so typing and list movement both go through the input.
    EXPECT_EQ(list()->focusPolicy(), Qt::NoFocus);

    // Return with several rows and none current chooses nothing; Down/Up/PageDown/PageUp move.
    QTest::keyClick(input(), Qt::Key_Return);
    EXPECT_TRUE(selected.empty());
    // The first Down goes from no current row to row 0. Movement stops at both ends instead of
    // wrapping, and PageDown reaches row 4 at once among five rows. The last Down leaves row 1
    // current, which is the row "CO52" that Return then picks.
    const struct {
        Qt::Key key;
        int row;
    } moves[] = {{Qt::Key_Down, 0},     {Qt::Key_Down, 1}, {Qt::Key_Up, 0},     {Qt::Key_Up, 0},
                 {Qt::Key_PageDown, 4}, {Qt::Key_Down, 4}, {Qt::Key_PageUp, 0}, {Qt::Key_Down, 1}};
    for (const auto& m : moves) {
        QTest::keyClick(input(), m.key);
        EXPECT_EQ(list()->currentRow(), m.row) << m.key;
        EXPECT_TRUE(input()->hasFocus());
    }
    QTest::keyClick(input(), Qt::Key_Return);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0]["CodeCompte"], "CO52");
    EXPECT_FALSE(field->resultsShown());
    EXPECT_TRUE(input()->hasFocus());

    // Escape closes the list and keeps the text; a second Escape is not the field's.
    QTest::keyClicks(input(), "3");
    // The chosen row had no holder, so the text was "CO52 - " and the added 3 makes a query ending
    // in 3: three rows come back and the list opens again.
    ASSERT_TRUE(waitUntil([&] { return !field->isSearching() && field->resultsShown(); }));
    QTest::keyClick(input(), Qt::Key_Escape);
    EXPECT_FALSE(field->resultsShown());
    EXPECT_EQ(input()->text(), QStringLiteral("CO52 - 3"));
    EXPECT_EQ(selected.size(), 1u);
}

TEST_F(SearchFieldTest, ReturnBeforeTheResultsChoosesOnlyALoneResult) {
    answerRows(server, 200ms);
    input()->setFocus();
    // Return pressed before the rows exist is remembered until they arrive, then acts if there is
    // exactly one. "AB2" yields two rows and selects nothing, "CD1" yields the lone row "CD11",
    // and "EF0" yields none. The counts are cumulative, hence the 1 in the last case.
    const struct {
        const char* text;
        size_t chosen;  // selections after the results landed
    } cases[] = {{"AB2", 0}, {"CD1", 1}, {"EF0", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        input()->clear();
        QTest::keyClicks(input(), c.text);
        QTest::keyClick(input(), Qt::Key_Return);  // during the debounce
        ASSERT_TRUE(waitUntil([&] { return !field->isSearching(); }));
        // Gives a choice triggered by the arriving results time to be delivered before it is
        // counted.
        QTest::qWait(50);
        EXPECT_EQ(selected.size(), c.chosen);
    }
    EXPECT_EQ(selected.back()["CodeCompte"], "CD11");
}

TEST_F(SearchFieldTest, ProductFilterAndClearDropsTheAnswerOnItsWay) {
    QWidget other;
    // The fourth argument restricts the search to one product and is sent as the "produit"
    // parameter. The clear callback is left empty, so the field has to cope without one.
    auto* cheque = new CompteSearchField(
        *api, [](const Json&) {}, {}, QStringLiteral("CO"), &other);
    server.on("GET", "/api/v1/comptes/search").reply(200, Json{{"data", Json::array({Json{{"CodeCompte", "C9"}}})}}).delay(300ms);
    QTest::keyClicks(cheque->lineEdit(), "C9");
    ASSERT_TRUE(waitUntil([&] { return server.count("/api/v1/comptes/search") == 1; }));
    EXPECT_EQ(queryValue(*server.lastRequest("/api/v1/comptes/search"), "produit"), "CO");
    QTest::mouseClick(cheque->findChild<QWidget*>("compteSearchClear"), Qt::LeftButton);
    // Outlasts the 300 ms reply, so the answer has had time to arrive and must not fill the field
    // that was just cleared.
    QTest::qWait(500);
    EXPECT_TRUE(cheque->results().isEmpty());
    EXPECT_FALSE(cheque->resultsShown());
    EXPECT_TRUE(cheque->lineEdit()->text().isEmpty());
}

TEST(DragScrolling, ClicksStillReachListsAtOnce) {
    QWidget root;
    auto* layout = new QVBoxLayout(&root);
    auto* list = new QListWidget(&root);
    for (int i = 0; i < 50; ++i) list->addItem(QStringLiteral("ligne %1").arg(i));
    layout->addWidget(list);
    // Fifty rows in a 300-pixel window make the list scrollable, the situation in which a press
    // could be the start of a drag. A press and release without movement must still count as a
    // click.
    installDragScrolling(&root);
    root.resize(300, 300);
    root.show();
    int clicked = -1;
    QObject::connect(list, &QListWidget::itemClicked, [&](QListWidgetItem* item) { clicked = list->row(item); });
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    // Checked with no wait after the click, so the click may not be held back until a drag is
    // ruled out.
    EXPECT_EQ(clicked, 2);
}

namespace {
// Stands in for the engine: it stores the channel, method and arguments of a call and returns the
// preset answer, which a test can replace between calls.
struct RecordingHost : veltra::engine::AppHost {
    void setRootWidget(QWidget*) override {}
    veltra::engine::MethodResult invokeMethod(const QString& channel, const QString& method, const QString& args) override {
        calls.push_back({channel, method, args});
        return answer;
    }
    void setFileDropHandler(std::function<void(const QStringList&)>) override {}
    struct Call {
        QString channel, method, args;
    };
    std::vector<Call> calls;
    veltra::engine::MethodResult answer{true, "true", {}, {}};
};
}  // namespace

TEST(UrlLauncherTest, OpensFilesThroughTheEnginesChannelAndReportsFailure) {
    RecordingHost host;
    HostUrlLauncher launcher(&host);
    EXPECT_TRUE(launcher.openFile("/tmp/reçu 12.pdf"));
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].channel, "veltra/url_launcher");
    EXPECT_EQ(host.calls[0].method, "launch");
    // Compares parsed JSON, so key spacing does not matter. The path becomes a file URL in which
    // "ç" is written as its UTF-8 bytes %C3%A7 and the space as %20.
    EXPECT_EQ(Json::parse(host.calls[0].args.toStdString()), (Json{{"url", "file:///tmp/re%C3%A7u%2012.pdf"}}));

    host.answer = {false, {}, "not_found", "No such file."};
    EXPECT_FALSE(launcher.openFile("/tmp/missing.pdf"));
    // With no host to ask, or with the launcher that opens nothing, the result is a plain false,
    // so callers handle one kind of failure.
    EXPECT_FALSE(HostUrlLauncher(nullptr).openFile("/tmp/a.pdf"));
    EXPECT_FALSE(NoUrlLauncher().openFile("/tmp/a.pdf"));
}
