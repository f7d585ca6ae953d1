/*
 * Reads and writes stored customers, and follows the customer links to reach their accounts. One
 * filter builder serves the list, the count and the combined page, so the three agree on which
 * rows a search keeps. Without a filter the page runs the two plain queries; with one it collects
 * the matching codes first and loads full rows only for the window it returns.
 */
#include "database/daos/client_dao.h"

#include "database/app_database.h"

#include <algorithm>
#include <functional>

namespace veltra::db {

namespace {

// Null or empty text gives no condition, so every row is kept; otherwise "12" becomes the pattern
// "%12%", tried on the three columns.
std::optional<Condition> searchFilter(const Clients& t, const std::optional<QString>& search) {
    if (!search || search->isEmpty()) return std::nullopt;
    return t.likeAny({"Nom", "Prenoms", "CodeClient"}, u'%' + *search + u'%');
}

}  // namespace

QList<Client> ClientDao::getAllClients(qint64 offset, const std::optional<QString>& search) {
    const Clients& t = _db.clients();
    Query q;
    q.where = searchFilter(t, search);
    q.orderBy = {t.desc("CodeClient")};
    q.limit = pageSize;
    q.offset = offset;
    return _db.select(t, q);
}

qint64 ClientDao::countClients(const std::optional<QString>& search) {
    return _db.count(_db.clients(), searchFilter(_db.clients(), search));
}

ClientDao::Page ClientDao::getClientPage(qint64 offset, const std::optional<QString>& search) {
    const Clients& t = _db.clients();
    const std::optional<Condition> filter = searchFilter(t, search);
    if (!filter) return {getAllClients(offset), countClients()};

    // The codes that match, read from the search index, give the count; the page's 20 rows are
    // then read by their codes.
    std::vector<qint64> codes;
    {
        Statement st =
            _db.connection().prepare(QLatin1String("SELECT ") + t.quotedColumn("CodeClient") + QLatin1String(" FROM ") +
                                     t.quotedName() + QLatin1String(" WHERE ") + filter->sql);
        // Bind positions in SQLite start at 1 while the vector starts at 0, and the parameters
        // must keep the order of the placeholders in the filter's SQL.
        for (size_t i = 0; i < filter->params.size(); ++i) st.bind(int(i) + 1, filter->params[i]);
        while (st.step()) codes.push_back(st.integer(0));
    }
    Page page;
    page.count = qint64(codes.size());
    // An offset outside the matches still reports the full count, with no rows, and the check
    // keeps the iterators below inside the vector.
    if (offset < 0 || offset >= page.count) return page;
    const auto first = codes.begin() + offset;
    const auto last = codes.begin() + std::min<qint64>(offset + pageSize, page.count);
    // With 45 matches and offset 40, the window is positions 40 to 44: nth_element moves the 40
    // highest codes in front of it, then partial_sort orders just those five, so the whole list is
    // never sorted.
    std::nth_element(codes.begin(), first, codes.end(), std::greater<>());
    std::partial_sort(first, last, codes.end(), std::greater<>());
    std::vector<SqlValue> window(first, last);
    // An IN list sets no row order, so the descending order is asked for again.
    page.rows = _db.select(t, {.where = t.in("CodeClient", window), .orderBy = {t.desc("CodeClient")}});
    return page;
}

std::optional<Client> ClientDao::getClientById(qint64 codeClient) {
    const Clients& t = _db.clients();
    return _db.selectOne(t, {.where = t.eq("CodeClient", codeClient)});
}

qint64 ClientDao::insertClient(const ClientsCompanion& row) { return _db.insertOrReplace(_db.clients(), row); }

void ClientDao::upsertClients(const QList<ClientsCompanion>& rows) { _db.batchUpsert(_db.clients(), rows); }

int ClientDao::deleteClient(qint64 codeClient) {
    return _db.deleteWhere(_db.clients(), _db.clients().eq("CodeClient", codeClient));
}

QList<Compte> ClientDao::getClientComptes(qint64 codeClient) {
    const CompteOperateurs& links = _db.compteOperateurs();
    const QList<CompteOperateur> rows = _db.select(links, {.where = links.eq("CodeClient", codeClient)});
    // A customer without links ends here, before an IN condition is built from an empty list.
    if (rows.isEmpty()) return {};
    std::vector<SqlValue> codes;
    for (const CompteOperateur& link : rows) codes.emplace_back(link.codeCompte);
    const Comptes& comptes = _db.comptes();
    return _db.select(comptes, {.where = comptes.in("CodeCompte", codes)});
}

}  // namespace veltra::db
