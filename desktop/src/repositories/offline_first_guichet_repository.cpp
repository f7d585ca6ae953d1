/*
 * Reads, opens and closes the operator's desk through the remote source and writes each desk the
 * server returns to the local store. getCurrentGuichet asks the server whatever the connectivity
 * state says and turns to the store after a failure, using the login saved by the auth DAO as its
 * key. Opening and closing check connectivity first and have no local fallback.
 */
#include "repositories/offline_first_guichet_repository.h"

#include "data_sources/remote/guichet_remote_data_source.h"
#include "database/app_database.h"
#include "database/daos/auth_dao.h"
#include "database/daos/guichet_dao.h"
#include "database/mappers/guichet_mappers.h"
#include "services/connectivity_service.h"
#include "utils/app_exception.h"

namespace veltra {

OfflineFirstGuichetRepository::OfflineFirstGuichetRepository(std::unique_ptr<GuichetRemoteDataSource> remote,
                                                             db::AppDatabase& database, ConnectivityService& connectivity)
    : _remote(std::move(remote)), _database(database), _connectivity(connectivity) {}

OfflineFirstGuichetRepository::~OfflineFirstGuichetRepository() = default;

QCoro::Task<std::optional<Guichet>> OfflineFirstGuichetRepository::getCurrentGuichet() {
    std::exception_ptr failure;
    try {
        std::optional<Guichet> remote = co_await _remote->getCurrentGuichet();
        if (remote) {
            _database.guichetDao().insertGuichet(db::guichetToRow(*remote));
            co_return remote;
        }
        // The server's "no desk" also has to reach the store, or a later failed request would
        // bring back a desk the server no longer reports.
        if (const auto saved = _database.authDao().getSavedAuth()) _database.guichetDao().clearOpenGuichets(saved->loginOp);
        co_return std::nullopt;
    } catch (...) {
        // Kept for after the handler: without a saved login there is no key to look up a stored
        // desk, and the caller gets this original failure.
        failure = std::current_exception();
    }
    const auto saved = _database.authDao().getSavedAuth();
    if (!saved) std::rethrow_exception(failure);
    const auto stored = _database.guichetDao().getCurrentGuichet(saved->loginOp);
    // With a saved login but no stored desk, the caller gets "none" and the server's failure is
    // dropped.
    if (!stored) co_return std::nullopt;
    co_return db::guichetFromRow(*stored);
}

QCoro::Task<Guichet> OfflineFirstGuichetRepository::ouvrirGuichet(double soldeOuverture) {
    if (!_connectivity.isOnline()) throw AppException(openingRefusal);
    Guichet opened = co_await _remote->ouvrirGuichet(soldeOuverture);
    // Reached only once the server has accepted, so a failed opening leaves the store as it was.
    _database.guichetDao().insertGuichet(db::guichetToRow(opened));
    co_return opened;
}

QCoro::Task<Guichet> OfflineFirstGuichetRepository::fermerGuichet(qint64 indexGuichet, double montantVerse,
                                                                  double soldePhysique) {
    if (!_connectivity.isOnline()) throw AppException(closingRefusal);
    Guichet closed = co_await _remote->fermerGuichet(indexGuichet, montantVerse, soldePhysique);
    _database.guichetDao().insertGuichet(db::guichetToRow(closed));
    co_return closed;
}

}  // namespace veltra
