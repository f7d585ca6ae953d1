/*
 * Customer reads go to the server first and fall back to the local store, while writes made
 * offline are put in the sync queue as JSON text. Local lists merge both sources: creations still
 * queued, then stored rows, paged as one sequence. Writes made online have no fallback, so a
 * server failure reaches the caller and nothing is queued. Negative codes mark customers that the
 * server does not know yet, and they steer reads away from it.
 */
#include "repositories/offline_first_client_repository.h"

#include "data_sources/remote/client_remote_data_source.h"
#include "database/app_database.h"
#include "database/daos/client_dao.h"
#include "database/daos/compte_dao.h"
#include "database/daos/sync_dao.h"
#include "database/mappers/client_mappers.h"
#include "database/mappers/compte_mappers.h"
#include "repositories/local_paging.h"
#include "repositories/repository_support.h"
#include "services/connectivity_service.h"

#include <QDebug>

#include <algorithm>

namespace veltra {

namespace {
// Creations are queued under this name and _queuedClients looks them up by it; if the two
// differed, customers created offline would be absent from the local lists.
const QString clientTable = QString::fromUtf8("t_client");
QString jsonText(const Json& data) { return QString::fromStdString(data.dump()); }
}  // namespace

OfflineFirstClientRepository::OfflineFirstClientRepository(std::unique_ptr<ClientRemoteDataSource> remote,
                                                           db::AppDatabase& database, ConnectivityService& connectivity,
                                                           const PlatformServices& platform)
    : _remote(std::move(remote)), _database(database), _connectivity(connectivity), _platform(platform) {}

OfflineFirstClientRepository::~OfflineFirstClientRepository() = default;

QCoro::Task<PaginatedResponse<Client>> OfflineFirstClientRepository::getClients(qint64 page, std::optional<QString> search) {
    if (_connectivity.isOnline()) {
        try {
            // search is kept rather than moved, because the local copy needs it if the request or
            // the store write fails.
            PaginatedResponse<Client> remote = co_await _remote->getClients(page, search);
            QList<db::ClientsCompanion> rows;
            rows.reserve(remote.data.size());
            for (const Client& c : remote.data) rows.push_back(db::clientToRow(c));
            _database.clientDao().upsertClients(rows);
            co_return remote;
        } catch (...) {
            // The local copy answers.
        }
    }
    co_return _localClients(page, search);
}

// With 3 queued and 40 stored customers, page 1 holds the 3 queued and stored rows 0 to 16, and
// page 2 starts at stored row 17.
PaginatedResponse<Client> OfflineFirstClientRepository::_localClients(qint64 page, const std::optional<QString>& search) {
    // Creations still in the sync queue come first (they are the newest), then the stored rows;
    // the count keeps the same rows as the page.
    const QList<Client> queued = _queuedClients(search);
    const qint64 offset = localOffset(page);
    QList<Client> clients;
    // With 25 queued customers, page 1 takes entries 0 to 19 and page 2 entries 20 to 24. Past the
    // end of the queue the loop adds nothing.
    for (qint64 i = std::max<qint64>(offset, 0); i < queued.size() && i < offset + localPageSize; ++i)
        clients.push_back(queued[qsizetype(i)]);
    // The stored rows start after the queued ones, so the queue's length is taken off the offset.
    // The floor at 0 covers pages that still begin inside the queue.
    const db::ClientDao::Page rows =
        _database.clientDao().getClientPage(std::max<qint64>(offset - qint64(queued.size()), 0), search);
    for (const auto& row : rows.rows) {
        // Queued entries have already used part of the page, so surplus stored rows are dropped
        // here; the next page's offset picks them up again.
        if (clients.size() >= localPageSize) break;
        clients.push_back(db::clientFromRow(row));
    }
    // The total covers both sources: 40 stored and 3 queued make 43, hence 3 pages.
    return exactLocalPage(std::move(clients), page, rows.count + qint64(queued.size()));
}

QList<Client> OfflineFirstClientRepository::_queuedClients(const std::optional<QString>& search) {
    QList<Client> out;
    for (const db::SyncQueueData& entry : _database.syncDao().getQueued(clientTable, QString::fromUtf8("create"))) {
        // With exceptions turned off, malformed text gives a discarded value, which is not an
        // object, so the entry is skipped and the others are still listed.
        const Json data = Json::parse(entry.recordData.toStdString(), nullptr, false);
        if (!data.is_object()) continue;
        Client c;
        // Provisional, from the entry's number: never sent, it only marks the row as queued.
        c.CodeClient = -entry.id;
        try {
            c.Nom = optionalTextOf(data, "Nom").value_or(QString());
            c.Prenoms = optionalTextOf(data, "Prenoms");
            c.Contact1 = optionalTextOf(data, "Contact1");
            c.CodeVille = optionalTextOf(data, "CodeVille");
        } catch (...) {
            // An entry whose fields cannot be read is left out whole instead of making the entire
            // list fail.
            continue;
        }
        // An absent or empty search keeps every entry; otherwise the text must occur in Nom or
        // Prenoms, whatever its case.
        if (search && !search->isEmpty() && !c.Nom.contains(*search, Qt::CaseInsensitive) &&
            !c.Prenoms.value_or(QString()).contains(*search, Qt::CaseInsensitive))
            continue;
        out.push_back(std::move(c));
    }
    return out;
}

QCoro::Task<Client> OfflineFirstClientRepository::getClient(qint64 codeClient) {
    // A provisional code is answered by the local copy only.
    if (codeClient >= 0 && _connectivity.isOnline()) {
        try {
            Client remote = co_await _remote->getClient(codeClient);
            _database.clientDao().insertClient(db::clientToRow(remote));
            co_return remote;
        } catch (...) {
        }
    }
    co_return _localClient(codeClient);
}

Client OfflineFirstClientRepository::_localClient(qint64 codeClient) {
    const auto row = _database.clientDao().getClientById(codeClient);
    if (!row) {
        // The code is checked before the general not-found error, so a code that this check
        // rejects gets its own error. One of the two calls must throw, because row is dereferenced
        // below.
        ClientRemoteDataSource::requireServerCode(codeClient);
        throwNotFoundLocally(QString::fromUtf8("Client"), QString::number(codeClient));
    }
    return db::clientFromRow(*row);
}

// Returns all the accounts in one list, without paging. When the local copy answers, a customer
// with no stored account gives an empty list, not an error.
QCoro::Task<QList<Compte>> OfflineFirstClientRepository::getClientComptes(qint64 codeClient) {
    if (codeClient >= 0 && _connectivity.isOnline()) {
        try {
            QList<Compte> remote = co_await _remote->getClientComptes(codeClient);
            QList<db::ComptesCompanion> rows;
            rows.reserve(remote.size());
            for (const Compte& c : remote) rows.push_back(db::compteToRow(c));
            _database.compteDao().upsertComptes(rows);
            co_return remote;
        } catch (...) {
            // The failure is only logged; std::current_exception has to be read inside the
            // handler, while the exception is still active.
            qDebug().noquote() << QString::fromUtf8("[getClientComptes] Remote error: ") + failureText(std::current_exception());
        }
    }
    QList<Compte> comptes;
    for (const auto& row : _database.clientDao().getClientComptes(codeClient)) comptes.push_back(db::compteFromRow(row));
    co_return comptes;
}

QCoro::Task<Client> OfflineFirstClientRepository::createClient(Json data) {
    if (_connectivity.isOnline()) {
        Client created = co_await _remote->createClient(std::move(data));
        _database.clientDao().insertClient(db::clientToRow(created));
        co_return created;
    }
    // data is still intact here, as it is moved only in the online branch, which returns. The
    // queue receives the whole form, including fields that the placeholder does not carry.
    _database.syncDao().enqueue(clientTable, QString::fromUtf8("create"), jsonText(data));
    // This placeholder is for the caller alone and is not written to the customer table; local
    // lists show the creation by reading the queue.
    Client placeholder;
    placeholder.CodeClient = provisionalSeconds(_platform);
    placeholder.Nom = optionalTextOf(data, "Nom").value_or(QString());
    placeholder.Prenoms = optionalTextOf(data, "Prenoms");
    placeholder.Sexe = optionalTextOf(data, "Sexe");
    placeholder.Civilite = optionalTextOf(data, "Civilite");
    placeholder.Contact1 = optionalTextOf(data, "Contact1");
    placeholder.Contact2 = optionalTextOf(data, "Contact2");
    placeholder.CodeVille = optionalTextOf(data, "CodeVille");
    co_return placeholder;
}

QCoro::Task<Client> OfflineFirstClientRepository::updateClient(qint64 codeClient, Json data) {
    // Checked before either path, so that no change is sent or queued for a code the check
    // rejects.
    ClientRemoteDataSource::requireServerCode(codeClient);
    if (_connectivity.isOnline()) {
        Client updated = co_await _remote->updateClient(codeClient, std::move(data));
        _database.clientDao().insertClient(db::clientToRow(updated));
        co_return updated;
    }
    // Setting a named key on a JSON array or plain value would throw, so anything but an object is
    // replaced by an empty one.
    if (!data.is_object()) data = Json::object();
    // Offline the form was filled from the local copy, which keeps no column for some fields
    // (the e-mail, the kind precision): their empty value there means "not known", not "erased".
    const db::Clients& table = _database.clients();
    // Drops a null only when its key has no local column. A null under a known column stays and is
    // queued, as does a real value under an unknown key. erase returns the next position, hence
    // the increment in the other branch only.
    for (auto it = data.begin(); it != data.end();) {
        if (it->is_null() && table.columnIndex(it.key()) < 0) {
            it = data.erase(it);
        } else {
            ++it;
        }
    }
    // Set after the loop, so the queued change names its customer even if the form left the code
    // out or gave another.
    data["CodeClient"] = codeClient;
    _database.syncDao().enqueue(clientTable, QString::fromUtf8("update"), jsonText(data));
    // The caller gets the stored customer as it was before the change, which at this point exists
    // only in the queue.
    if (const auto row = _database.clientDao().getClientById(codeClient)) co_return db::clientFromRow(*row);
    Client placeholder;
    placeholder.CodeClient = codeClient;
    placeholder.Nom = optionalTextOf(data, "Nom").value_or(QString());
    co_return placeholder;
}

QCoro::Task<> OfflineFirstClientRepository::deleteClient(qint64 codeClient) {
    ClientRemoteDataSource::requireServerCode(codeClient);
    if (_connectivity.isOnline()) {
        co_await _remote->deleteClient(codeClient);
    } else {
        _database.syncDao().enqueue(clientTable, QString::fromUtf8("delete"), jsonText(Json{{"CodeClient", codeClient}}));
    }
    // Runs last on both paths: if the server refuses or queueing fails, the exception leaves the
    // local row in place.
    _database.clientDao().deleteClient(codeClient);
}

}  // namespace veltra
