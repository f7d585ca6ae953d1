#include "database/daos/client_dao.h"

#include "database/app_database.h"

namespace veltra::db {

QList<Client> ClientDao::getAllClients(qint64 offset, const std::optional<QString>& search) {
    const Clients& t = _db.clients();
    Query q;
    if (search && !search->isEmpty()) {
        const QString pattern = u'%' + *search + u'%';
        q.where = (t.like("Nom", pattern) || t.like("Prenoms", pattern)) || t.likeAsText("CodeClient", pattern);
    }
    q.orderBy = {t.desc("CodeClient")};
    q.limit = pageSize;
    q.offset = offset;
    return _db.select(t, q);
}

qint64 ClientDao::countClients() { return _db.count(_db.clients()); }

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
    if (rows.isEmpty()) return {};
    std::vector<SqlValue> codes;
    for (const CompteOperateur& link : rows) codes.emplace_back(link.codeCompte);
    const Comptes& comptes = _db.comptes();
    return _db.select(comptes, {.where = comptes.in("CodeCompte", codes)});
}

}  // namespace veltra::db
