#pragma once
#include <QDateTime>
#include <QString>

namespace veltra {

// A local time as ISO-8601 text without zone: 2025-03-14T09:05:07.250, or, when `microseconds`
// (0 to 999, beyond the milliseconds) is not zero, 2025-03-14T09:05:07.250431. The fields of
// `time` are written as they are, without any conversion.
QString localIsoTimestamp(const QDateTime& time, int microseconds = 0);

}  // namespace veltra
