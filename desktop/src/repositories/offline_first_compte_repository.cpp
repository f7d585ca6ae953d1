/*
 * Account and movement reads store each server answer in the local tables and use those tables
 * when offline or when the online path throws. Account lists are paged with an exact count,
 * movement lists with an estimate. Creating an account online stores the server's version; offline
 * the form is queued and the caller receives a temporary account that this code does not save.
 */
#include "repositories/offline_first_compte_repository.h"

#include "data_sources/remote/compte_remote_data_source.h"
#include "database/app_database.h"
#include "database/daos/compte_dao.h"
#include "database/daos/sync_dao.h"
#include "database/mappers/compte_mappers.h"
#include "repositories/local_paging.h"
#include "repositories/repository_support.h"
#include "services/connectivity_service.h"

namespace veltra {

OfflineFirstCompteRepository::OfflineFirstCompteRepository(std::unique_ptr<CompteRemoteDataSource> remote,
                                                           db::AppDatabase& database, ConnectivityService& connectivity,
                                                           const PlatformServices& platform)
    : _remote(std::move(remote)), _database(database), _connectivity(connectivity), _platform(platform) {}

// Defined here because unique_ptr needs the complete CompteRemoteDataSource, which the header only
// declares.
OfflineFirstCompteRepository::~OfflineFirstCompteRepository() = default;

QCoro::Task<PaginatedResponse<Compte>> OfflineFirstCompteRepository::getComptes(qint64 page, std::optional<QString> search) {
    if (_connectivity.isOnline()) {
        try {
            // search is passed without a move, since both the local rows and their count use it
            // after a failure.
            PaginatedResponse<Compte> remote = co_await _remote->getComptes(page, search);
            QList<db::ComptesCompanion> rows;
            rows.reserve(remote.data.size());
            for (const Compte& c : remote.data) rows.push_back(db::compteToRow(c));
            // A failure of this write is caught as well, and the page is then read from the store.
            _database.compteDao().upsertComptes(rows);
            co_return remote;
        } catch (...) {
        }
    }
    auto& dao = _database.compteDao();
    QList<Compte> comptes;
    for (const auto& row : dao.getAllComptes(localOffset(page), search)) comptes.push_back(db::compteFromRow(row));
    // The count must use the same search as the rows, or the page numbers would not fit the list:
    // 45 matching accounts give last_page 3, and no match gives total 0 and last_page 1.
    co_return exactLocalPage(std::move(comptes), page, dao.countComptes(search));
}

QCoro::Task<Compte> OfflineFirstCompteRepository::getCompte(QString codeCompte) {
    if (_connectivity.isOnline()) {
        try {
            Compte remote = co_await _remote->getCompte(codeCompte);
            _database.compteDao().insertCompte(db::compteToRow(remote));
            co_return remote;
        } catch (...) {
        }
    }
    const auto row = _database.compteDao().getCompteByCode(codeCompte);
    // Has to throw, because the next line reads row without checking it.
    if (!row) throwNotFoundLocally(QString::fromUtf8("Compte"), codeCompte);
    co_return db::compteFromRow(*row);
}

QCoro::Task<PaginatedResponse<CompteMouvement>> OfflineFirstCompteRepository::getMouvements(QString codeCompte,
                                                                                            std::optional<QString> dateFrom,
                                                                                            std::optional<QString> dateTo,
                                                                                            qint64 page) {
    if (_connectivity.isOnline()) {
        try {
            PaginatedResponse<CompteMouvement> remote = co_await _remote->getMouvements(codeCompte, dateFrom, dateTo, page);
            QList<db::CompteMouvementsCompanion> rows;
            rows.reserve(remote.data.size());
            for (const CompteMouvement& m : remote.data) rows.push_back(db::mouvementToRow(m));
            _database.compteDao().upsertMouvements(rows);
            co_return remote;
        } catch (...) {
        }
    }
    QList<CompteMouvement> mouvements;
    // The local rows keep the period asked for, as the server's answer would.
    for (const auto& row : _database.compteDao().getMouvements(codeCompte, localOffset(page), dateFrom, dateTo))
        mouvements.push_back(db::mouvementFromRow(row));
    // Without a count, a page of fewer than 20 rows is taken as the last: 7 rows on page 3 give
    // last_page 3 and total 47. A full page 3 announces page 4 and total 61.
    co_return estimatedLocalPage(std::move(mouvements), page);
}

QCoro::Task<Compte> OfflineFirstCompteRepository::createCompte(Json data) {
    if (_connectivity.isOnline()) {
        // A failure here goes to the caller and does not fall through to the queue, so the form is
        // queued only if the connection was already reported down at the start.
        Compte created = co_await _remote->createCompte(std::move(data));
        _database.compteDao().insertCompte(db::compteToRow(created));
        co_return created;
    }
    // Queued before the placeholder is built, so the caller never receives a temporary account
    // whose creation was not recorded.
    _database.syncDao().enqueue(QString::fromUtf8("t_compte"), QString::fromUtf8("create"), QString::fromStdString(data.dump()));
    Compte placeholder;
    // The prefix keeps this temporary code apart from a purely numeric one: at 1709649000123
    // milliseconds it is "LOCAL-1709649000123". It is not added to the queued data.
    placeholder.CodeCompte = QString::fromUtf8("LOCAL-") + QString::number(_platform.now().toMSecsSinceEpoch());
    placeholder.CodeProduit = optionalTextOf(data, "CodeProduit");
    placeholder.TypeClient = optionalTextOf(data, "TypeClient");
    placeholder.DateOuverture = optionalTextOf(data, "DateOuverture");
    co_return placeholder;
}

}  // namespace veltra
