/*
 * Writes the fields of a date and time as zero-padded text.
 */
#include "utils/local_time.h"

namespace veltra {

QString localIsoTimestamp(const QDateTime& time, int microseconds) {
    const QDate d = time.date();
    const QTime t = time.time();
    QString text = QStringLiteral("%1-%2-%3T%4:%5:%6.%7")
                       .arg(d.year(), 4, 10, QLatin1Char('0'))
                       .arg(d.month(), 2, 10, QLatin1Char('0'))
                       .arg(d.day(), 2, 10, QLatin1Char('0'))
                       .arg(t.hour(), 2, 10, QLatin1Char('0'))
                       .arg(t.minute(), 2, 10, QLatin1Char('0'))
                       .arg(t.second(), 2, 10, QLatin1Char('0'))
                       .arg(t.msec(), 3, 10, QLatin1Char('0'));
    // The digits extend the milliseconds: 250 ms with 7 gives ".250007". Zero, or a value outside
    // 1 to 999, leaves three decimals, so the fraction has either three or six digits.
    if (microseconds > 0 && microseconds < 1000) text += QStringLiteral("%1").arg(microseconds, 3, 10, QLatin1Char('0'));
    return text;
}

}  // namespace veltra
