/*
 * Formats amounts and ISO dates for display without throwing on missing or unreadable input. Both
 * date functions go through format, which parses the text into a UTC moment and prints it with the
 * caller's pattern.
 */
#include "utils/formatters.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>

namespace veltra {

QString formatMoney(std::optional<double> amount) {
    static const QString suffix = QStringLiteral(" FCFA");
    // NaN and infinities have no digits to group, so they show as zero, like a missing amount.
    if (!amount || !std::isfinite(*amount)) return QStringLiteral("0") + suffix;
    const double rounded = std::round(*amount);  // half away from zero
    QString digits = QString::number(std::fabs(rounded), 'f', 0);
    QString out;
    out.reserve(digits.size() + digits.size() / 3 + 8);
    // The sign comes from the rounded value, so -0.4 gives "0" and not "-0". It is added apart
    // from the digits to stay out of the grouping.
    if (rounded < 0) out += QLatin1Char('-');
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes in where the digits left are a multiple of three: for 1234567 (n = 7)
        // before i = 1 and i = 4, giving 1 234 567.
        if (i > 0 && (n - i) % 3 == 0) out += QChar(0x202F);
        out += digits[i];
    }
    return out + suffix;
}

namespace {

// Date, optionally followed by "T" or " " and a time with optional seconds, fraction and zone.
std::optional<QDateTime> parseIso(const QString& text) {
    static const QRegularExpression re(QStringLiteral(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[T ](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?\s?(Z|z|[+-]\d\d(?::?\d\d)?)?)?$)"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The pattern checks only the shape: 2024-02-30 matches it and is refused here.
    if (!date.isValid()) return std::nullopt;
    const int hour = m.captured(4).isEmpty() ? 0 : m.captured(4).toInt();
    const int minute = m.captured(5).isEmpty() ? 0 : m.captured(5).toInt();
    const int second = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
    // The fraction is cut or padded to three digits: ".5" becomes 500 ms, ".123456" becomes 123
    // ms.
    const int ms = m.captured(7).isEmpty() ? 0 : m.captured(7).left(3).leftJustified(3, QLatin1Char('0')).toInt();
    const QTime time(hour, minute, second, ms);
    if (!time.isValid()) return std::nullopt;
    QDateTime moment(date, time, Qt::UTC);
    const QString zone = m.captured(8);
    if (!zone.isEmpty() && zone != QLatin1String("Z") && zone != QLatin1String("z")) {
        const int sign = zone[0] == QLatin1Char('-') ? -1 : 1;
        QString rest = zone.mid(1);
        rest.remove(QLatin1Char(':'));
        const int oh = rest.left(2).toInt();
        const int om = rest.size() > 2 ? rest.mid(2, 2).toInt() : 0;
        if (oh > 23 || om > 59) return std::nullopt;
        // The offset is subtracted to reach UTC, which can change the day: 2024-01-01T00:30+01:00
        // becomes 2023-12-31 23:30, shown as 31/12/2023.
        moment = moment.addSecs(-sign * (oh * 3600 + om * 60));
    }
    return moment;
}

QString format(const std::optional<QString>& text, const QString& pattern) {
    if (!text || text->isEmpty()) return QString();
    const auto moment = parseIso(*text);
    if (!moment) return *text;
    return moment->toString(pattern);
}

}  // namespace

QString formatDate(const std::optional<QString>& text) { return format(text, QStringLiteral("dd/MM/yyyy")); }
QString formatDateTime(const std::optional<QString>& text) { return format(text, QStringLiteral("dd/MM/yyyy HH:mm")); }

}  // namespace veltra
