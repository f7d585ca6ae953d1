/*
 * Reads the journal of a day and sends deposits, choosing the path from the connectivity state at
 * the time of the call. Online pages are written to the local store on their way to the caller,
 * and those rows are what an offline read finds later. Deposits go to the server alone.
 */
#include "repositories/offline_first_transaction_repository.h"

#include "data_sources/remote/transaction_remote_data_source.h"
#include "database/app_database.h"
#include "database/daos/transaction_dao.h"
#include "database/mappers/guichet_mappers.h"
#include "repositories/local_paging.h"
#include "services/connectivity_service.h"
#include "utils/app_exception.h"

namespace veltra {

OfflineFirstTransactionRepository::OfflineFirstTransactionRepository(std::unique_ptr<TransactionRemoteDataSource> remote,
                                                                     db::AppDatabase& database, ConnectivityService& connectivity)
    : _remote(std::move(remote)), _database(database), _connectivity(connectivity) {}

OfflineFirstTransactionRepository::~OfflineFirstTransactionRepository() = default;

QCoro::Task<PaginatedResponse<Brouillard>> OfflineFirstTransactionRepository::getBrouillards(QString date, qint64 page) {
    if (_connectivity.isOnline()) {
        // Awaited outside the try below, so a server failure reaches the caller and is not
        // replaced by stored rows.
        PaginatedResponse<Brouillard> remote = co_await _remote->getBrouillards(date, page);
        // Covers the mapping and the write only; a failure in either costs the local copy, not the
        // answer.
        try {
            QList<db::BrouillardsCompanion> rows;
            rows.reserve(remote.data.size());
            for (const Brouillard& b : remote.data) rows.push_back(db::brouillardToRow(b));
            _database.transactionDao().upsertBrouillards(rows);
        } catch (...) {
            // The server's page is returned whether or not it could be kept.
        }
        co_return remote;
    }
    QList<Brouillard> lines;
    // A day that was never stored gives no rows and an empty page, not an error.
    for (const auto& row : _database.transactionDao().getBrouillards(date, localOffset(page)))
        lines.push_back(db::brouillardFromRow(row));
    co_return estimatedLocalPage(std::move(lines), page);
}

QCoro::Task<Json> OfflineFirstTransactionRepository::depot(DepotRequest request, QString operationKey) {
    // Refused before anything is sent, and not queued for later. The deposit is not written to the
    // store here either, so the local journal changes only through a later online read.
    if (!_connectivity.isOnline()) throw AppException(depotRefusal);
    co_return co_await _remote->depot(std::move(request), std::move(operationKey));
}

}  // namespace veltra
