#pragma once
// Pages read from the local store: 20 rows at (page - 1) x 20, numbered exactly (from the count
// of the rows that the page's own filter keeps) or by estimate (from the rows read).
#include "network/paginated_response.h"

namespace veltra {

inline constexpr qint64 localPageSize = 20;

inline qint64 localOffset(qint64 page) { return (page - 1) * localPageSize; }

template <class T>
PaginatedResponse<T> exactLocalPage(QList<T> rows, qint64 page, qint64 matchingCount) {
    PaginatedResponse<T> out;
    out.data = std::move(rows);
    out.current_page = page;
    out.per_page = localPageSize;
    out.total = matchingCount;
    out.last_page = matchingCount == 0 ? 1 : (matchingCount + localPageSize - 1) / localPageSize;
    return out;
}

template <class T>
PaginatedResponse<T> estimatedLocalPage(QList<T> rows, qint64 page) {
    PaginatedResponse<T> out;
    const qint64 n = rows.size();
    out.data = std::move(rows);
    out.current_page = page;
    out.per_page = localPageSize;
    if (n >= localPageSize) {
        out.last_page = page + 1;
        out.total = page * localPageSize + 1;
    } else {
        out.last_page = page;
        out.total = (page - 1) * localPageSize + n;
    }
    return out;
}

}  // namespace veltra
