/*
 * Compares the formatting of amounts and dates with tables of inputs and expected texts. Missing
 * values have a fixed result too, and text that is not a valid date comes back unchanged.
 */
#include "utils/formatters.h"

#include <gtest/gtest.h>

using namespace veltra;

namespace {
// Written by its code because U+202F can hardly be told from an ordinary space in an editor.
const QString nnbsp = QString(QChar(0x202F));
}

TEST(FormatMoney, RoundsAndGroupsWithNarrowNoBreakSpace) {
    // Halves round away from zero: 2.5 gives 3, -2.5 gives -3 and 1234567.5 ends in 568. An amount
    // that rounds to zero loses its sign, so -0.4 gives 0 and not -0.
    const std::pair<std::optional<double>, QString> cases[] = {
        {std::nullopt, "0 FCFA"},
        {0.0, "0 FCFA"},
        {0.4, "0 FCFA"},
        {-0.4, "0 FCFA"},
        {999.0, "999 FCFA"},
        {1000.0, "1" + nnbsp + "000 FCFA"},
        {1500.0, "1" + nnbsp + "500 FCFA"},
        {1234567.5, "1" + nnbsp + "234" + nnbsp + "568 FCFA"},
        {-2500.0, "-2" + nnbsp + "500 FCFA"},
        {2.5, "3 FCFA"},
        {-2.5, "-3 FCFA"},
        {1e15, "1" + nnbsp + "000" + nnbsp + "000" + nnbsp + "000" + nnbsp + "000" + nnbsp + "000 FCFA"},
    };
    for (const auto& [amount, expected] : cases) EXPECT_EQ(formatMoney(amount), expected) << expected.toStdString();
    EXPECT_EQ(formatMoney(qint64(1500)), "1" + nnbsp + "500 FCFA");
    EXPECT_EQ(formatMoney(std::optional<qint64>()), "0 FCFA");
}

TEST(FormatDate, IsoTextsWithoutLocalConversion) {
    // An offset is converted to UTC: 23:30+02:00 becomes 21:30, and 23:30-02:00 becomes 01:30 on
    // the next day. Without an offset the time stays as written. 30 February is not rolled over
    // into March.
    const std::tuple<std::optional<QString>, QString, QString> cases[] = {
        {std::nullopt, "", ""},
        {QString(), "", ""},
        {"2024-03-05", "05/03/2024", "05/03/2024 00:00"},
        {"2024-03-05 14:30:00", "05/03/2024", "05/03/2024 14:30"},
        {"2024-03-05T14:30:00.000Z", "05/03/2024", "05/03/2024 14:30"},
        {"2024-03-05T23:30:00", "05/03/2024", "05/03/2024 23:30"},
        {"2024-03-05T08:05:59", "05/03/2024", "05/03/2024 08:05"},
        {"2024-03-05T08:05:59.123456", "05/03/2024", "05/03/2024 08:05"},
        {"2024-03-05T23:30:00+02:00", "05/03/2024", "05/03/2024 21:30"},
        {"2024-03-05T23:30:00-02:00", "06/03/2024", "06/03/2024 01:30"},
        {"05/03/2024", "05/03/2024", "05/03/2024"},
        {"2024-02-30", "2024-02-30", "2024-02-30"},
        {"hier", "hier", "hier"},
    };
    for (const auto& [text, date, dateTime] : cases) {
        EXPECT_EQ(formatDate(text), date) << text.value_or("<none>").toStdString();
        EXPECT_EQ(formatDateTime(text), dateTime) << text.value_or("<none>").toStdString();
    }
}
