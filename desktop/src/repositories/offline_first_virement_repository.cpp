/*
 * Lists transfers and creates them, online through the remote source and otherwise through the
 * local store and the synchronisation queue. Pages and transfers returned by the server are copied
 * into the store that serves the offline list. The two methods treat an online failure
 * differently: the list falls back to stored rows, while a creation lets the failure reach the
 * caller and is not queued.
 */
#include "repositories/offline_first_virement_repository.h"

#include "data_sources/remote/virement_remote_data_source.h"
#include "database/app_database.h"
#include "database/daos/sync_dao.h"
#include "database/daos/virement_dao.h"
#include "database/mappers/virement_mappers.h"
#include "repositories/local_paging.h"
#include "repositories/repository_support.h"
#include "services/connectivity_service.h"
#include "utils/local_time.h"

namespace veltra {

OfflineFirstVirementRepository::OfflineFirstVirementRepository(std::unique_ptr<VirementRemoteDataSource> remote,
                                                               db::AppDatabase& database, ConnectivityService& connectivity,
                                                               const PlatformServices& platform)
    : _remote(std::move(remote)), _database(database), _connectivity(connectivity), _platform(platform) {}

OfflineFirstVirementRepository::~OfflineFirstVirementRepository() = default;

QCoro::Task<PaginatedResponse<Virement>> OfflineFirstVirementRepository::getVirements(qint64 page) {
    if (_connectivity.isOnline()) {
        // The try covers the request, the mapping and the write, so a failure in any of them leads
        // to the stored rows below. Swallowing it here lets the offline and the failed case share
        // one path.
        try {
            PaginatedResponse<Virement> remote = co_await _remote->getVirements(page);
            QList<db::VirementsCompanion> rows;
            rows.reserve(remote.data.size());
            for (const Virement& v : remote.data) rows.push_back(db::virementToRow(v));
            _database.virementDao().upsertVirements(rows);
            co_return remote;
        } catch (...) {
        }
    }
    QList<Virement> virements;
    for (const auto& row : _database.virementDao().getAllVirements(localOffset(page)))
        virements.push_back(db::virementFromRow(row));
    co_return estimatedLocalPage(std::move(virements), page);
}

QCoro::Task<Virement> OfflineFirstVirementRepository::createVirement(Json transferData, std::optional<QByteArray> documentBytes,
                                                                     std::optional<QString> documentName) {
    if (_connectivity.isOnline()) {
        Virement created =
            co_await _remote->createVirement(std::move(transferData), std::move(documentBytes), std::move(documentName));
        // Stores the server's version and not the submitted data, so the local row carries the
        // code the server gave.
        _database.virementDao().insertVirement(db::virementToRow(created));
        co_return created;
    }
    // Must come before the enqueue: the queue entry holds only the JSON text, so a document could
    // not travel with it.
    if (documentBytes) throw AppException(documentRefusal);
    _database.syncDao().enqueue(QString::fromUtf8("t_virement"), QString::fromUtf8("create"),
                                QString::fromStdString(transferData.dump()));
    // Stands in for the server's answer. It is returned to the caller but not written through the
    // transfer DAO.
    Virement placeholder;
    // At 1700000000123 ms since the epoch the code is -1700000000; the minus sign sets it apart
    // from a positive code.
    placeholder.CodeVirement = provisionalSeconds(_platform);
    placeholder.DateSoumis = localIsoTimestamp(_platform.now());
    placeholder.CompteSrce = optionalTextOf(transferData, "CompteSrce");
    placeholder.CompteDest = optionalTextOf(transferData, "CompteDest");
    // A missing or null amount leaves Montant at its default; a text such as "100" is a type
    // error, not converted.
    if (auto it = transferData.find("Montant"); it != transferData.end() && !it->is_null()) {
        if (!it->is_number()) throwTypeError("Montant", "number");
        placeholder.Montant = it->get<double>();
    }
    placeholder.Statut = QString::fromUtf8("en_attente");
    co_return placeholder;
}

}  // namespace veltra
