// The person search: keys in the field, the answer of the latest edit only, persons left out or
// not to be chosen.
#include "support/wait_until.h"
#include "ui/controls/person_search_field.h"

#include <QCoroTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

using namespace veltra;
using namespace veltra::test;
using namespace std::chrono_literals;

namespace {

Json person(int code, const char* prenoms, const char* nom) {
    return Json{{"CodeClient", code}, {"Prenoms", prenoms}, {"Nom", nom}, {"Contact1", "0700000000"}};
}

// The persons answered for a text: as many as its last digit (3 without one), code 1 first; a text
// ending in "!" fails.
QCoro::Task<QList<Json>> answer(QString text, std::chrono::milliseconds delay) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(delay);
    co_await timer;
    if (text.endsWith(QLatin1Char('!'))) throw std::runtime_error("panne");
    const int n = text.back().isDigit() ? text.back().digitValue() : 3;
    QList<Json> rows;
    for (int i = 1; i <= n; ++i) rows << person(i, qPrintable(text), "Kone");
    co_return rows;
}

struct PersonSearchFieldTest : ::testing::Test {
    PersonSearchFieldTest() {
        PersonSearchField::Options options;
        options.namePrefix = QStringLiteral("test");
        options.failureText = QStringLiteral("Recherche impossible.");
        options.noneText = QStringLiteral("Personne.");
        options.delayMs = 50;
        field = new PersonSearchField(
            options, [this](QString text) { return answer(text, delayFor(text)); }, &window);
        field->setOnChosen([this](const Json& p) { chosen << p; });
    }
    std::chrono::milliseconds delayFor(const QString& text) const {
        return text.startsWith(QLatin1String("slow")) ? 400ms : 20ms;
    }
    QLineEdit* input() const { return field->lineEdit(); }
    QListWidget* list() const { return field->resultList(); }
    void type(const QString& text) {
        input()->clear();
        QTest::keyClicks(input(), text);
    }
    void waitLanded() {
        ASSERT_TRUE(waitUntil([&] { return !field->isSearching(); }));
    }
    QLabel* label(const char* name) const { return field->findChild<QLabel*>(QString::fromLatin1(name)); }

    QWidget window;
    PersonSearchField* field;
    QList<Json> chosen;
};

TEST_F(PersonSearchFieldTest, KeysMoveOverWhatCanBeChosenAndReturnChooses) {
    field->setUnavailable([](const Json& p) { return p["CodeClient"] == 2; });
    type(QStringLiteral("Ko4"));
    waitLanded();
    ASSERT_EQ(list()->count(), 4);
    EXPECT_EQ(list()->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(list()->item(1)->flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(list()->item(0)->data(Qt::UserRole).toString(), QStringLiteral("Ko4 Kone"));
    EXPECT_EQ(list()->item(0)->data(Qt::UserRole + 1).toString(), QStringLiteral("0700000000 · Client n° 1"));

    // Several rows and none current: Return chooses nothing; the row that cannot be chosen is skipped.
    QTest::keyClick(input(), Qt::Key_Return);
    QTest::qWait(20);
    EXPECT_TRUE(chosen.isEmpty());
    const struct {
        Qt::Key key;
        int row;
    } moves[] = {{Qt::Key_Down, 0}, {Qt::Key_Down, 2},   {Qt::Key_Down, 3}, {Qt::Key_Down, 3},
                 {Qt::Key_Up, 2},   {Qt::Key_PageUp, 0}, {Qt::Key_Down, 2}};
    for (const auto& m : moves) {
        QTest::keyClick(input(), m.key);
        EXPECT_EQ(list()->currentRow(), m.row) << m.key;
    }
    QTest::keyClick(input(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return chosen.size() == 1; }));
    EXPECT_EQ(chosen[0]["CodeClient"], 3);

    // Escape closes the list and keeps the text; a click chooses too, not on a row that cannot be chosen.
    QTest::keyClick(input(), Qt::Key_Escape);
    EXPECT_TRUE(field->results().isEmpty());
    EXPECT_FALSE(list()->isVisibleTo(&window));
    EXPECT_EQ(input()->text(), QStringLiteral("Ko4"));
    type(QStringLiteral("Ab2"));
    waitLanded();
    emit list()->itemClicked(list()->item(1));
    QTest::qWait(20);
    EXPECT_EQ(chosen.size(), 1);
    emit list()->itemClicked(list()->item(0));
    ASSERT_TRUE(waitUntil([&] { return chosen.size() == 2; }));
    EXPECT_EQ(chosen[1]["CodeClient"], 1);
}

TEST_F(PersonSearchFieldTest, ReturnBeforeTheAnswerChoosesOnlyALonePerson) {
    const struct {
        const char* text;
        qsizetype chosen;  // choices so far, once the answer landed
    } cases[] = {{"Ab2", 0}, {"Cd1", 1}, {"Ef0", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        type(QString::fromLatin1(c.text));
        QTest::keyClick(input(), Qt::Key_Return);  // during the delay
        waitLanded();
        QTest::qWait(30);
        EXPECT_EQ(chosen.size(), c.chosen);
    }
}

TEST_F(PersonSearchFieldTest, OnlyTheLatestAnswerLandsWithoutThePersonsLeftOut) {
    field->setExcluded([](const Json& p) { return p["CodeClient"] == 1; });
    type(QStringLiteral("slow5"));
    QTest::qWait(100);  // the slow search is under way
    ASSERT_TRUE(field->isSearching());
    type(QStringLiteral("Ko2"));
    QTest::qWait(600);  // the slow answer has come by now
    ASSERT_EQ(list()->count(), 1);
    EXPECT_EQ(field->results()[0]["CodeClient"], 2);

    // A failure says so; nobody found says so; under 2 characters nothing is searched or said.
    type(QStringLiteral("Ko!"));
    waitLanded();
    EXPECT_TRUE(label("testSearchError")->isVisibleTo(&window));
    EXPECT_EQ(label("testSearchError")->text(), QStringLiteral("Recherche impossible."));
    EXPECT_EQ(list()->count(), 0);
    EXPECT_FALSE(label("testNone")->isVisibleTo(&window));
    type(QStringLiteral("Ko1"));
    waitLanded();
    EXPECT_FALSE(label("testSearchError")->isVisibleTo(&window));
    EXPECT_TRUE(label("testNone")->isVisibleTo(&window));
    type(QStringLiteral("K"));
    EXPECT_FALSE(field->isSearching());
    EXPECT_FALSE(label("testNone")->isVisibleTo(&window));

    // A reset drops an answer on its way.
    type(QStringLiteral("slow3"));
    QTest::qWait(100);
    field->reset();
    QTest::qWait(500);
    EXPECT_TRUE(field->results().isEmpty());
    EXPECT_TRUE(input()->text().isEmpty());
}

}  // namespace
