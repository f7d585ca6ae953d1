/*
 * Cheque-book and cheque calls follow two paths. A read asks the server when online, copies the
 * answer into the local tables through chequeDao and returns it; offline, or when something on
 * that path throws, the same question is put to those tables. A change, like the MAD report, is
 * refused at once when offline, and otherwise lets a server failure reach the caller. What the
 * online reads store is therefore what later local pages and the offline number range are built
 * from.
 */
#include "repositories/offline_first_cheque_repository.h"

#include "data_sources/remote/cheque_remote_data_source.h"
#include "database/app_database.h"
#include "database/daos/cheque_dao.h"
#include "database/mappers/cheque_mappers.h"
#include "repositories/local_paging.h"
#include "repositories/repository_support.h"
#include "services/connectivity_service.h"

namespace veltra {

namespace {

// A stored end number: a decimal integer with optional surrounding white space and sign; anything
// else counts as 0.
qint64 endNumber(const std::optional<QString>& numFin) {
    bool ok = false;
    // An absent number is read as "0". In base 10 the leading zeros of "0000060" are harmless and
    // give 60; text such as "12A", or a value too large for qint64, clears ok and gives 0, which
    // cannot raise the maximum in getNextChequierRange.
    const qint64 n = numFin.value_or(QString::fromUtf8("0")).trimmed().toLongLong(&ok, 10);
    return ok ? n : 0;
}

// Pads on the left with zeros, so 61 gives "0000061". Seven is a minimum width: a number of eight
// digits is kept whole.
QString sevenDigits(qint64 n) { return QString::fromUtf8("%1").arg(n, 7, 10, QLatin1Char('0')); }

}  // namespace

// Takes ownership of the remote source but keeps plain references to the database and the
// connectivity service, which must outlive this object and its running coroutines.
OfflineFirstChequeRepository::OfflineFirstChequeRepository(std::unique_ptr<ChequeRemoteDataSource> remote,
                                                           db::AppDatabase& database, ConnectivityService& connectivity)
    : _remote(std::move(remote)), _database(database), _connectivity(connectivity) {}

// Defined here, where ChequeRemoteDataSource is complete: the header only declares it, and
// unique_ptr needs the full type to delete it.
OfflineFirstChequeRepository::~OfflineFirstChequeRepository() = default;

QCoro::Task<PaginatedResponse<Chequier>> OfflineFirstChequeRepository::getChequiers(std::optional<QString> codeCompte,
                                                                                    qint64 page) {
    if (_connectivity.isOnline()) {
        try {
            // codeCompte is not moved, because the local read below needs it again if this call
            // fails.
            PaginatedResponse<Chequier> remote = co_await _remote->getChequiers(page, codeCompte);
            QList<db::ChequiersCompanion> rows;
            rows.reserve(remote.data.size());
            for (const Chequier& c : remote.data) rows.push_back(db::chequierToRow(c));
            // Being inside the try block, a failed local write also leads to the local read
            // instead of reaching the caller.
            _database.chequeDao().upsertChequiers(rows);
            co_return remote;
        } catch (...) {
        }
    }
    QList<Chequier> chequiers;
    for (const auto& row : _database.chequeDao().getChequiers(localPageSize, localOffset(page), codeCompte))
        chequiers.push_back(db::chequierFromRow(row));
    // No count of the stored books is made, so the paging is inferred from the rows: 20 rows on
    // page 2 give last_page 3 and total 41, while 5 rows give last_page 2 and total 25.
    co_return estimatedLocalPage(std::move(chequiers), page);
}

QCoro::Task<Chequier> OfflineFirstChequeRepository::getChequier(qint64 codeChequier) {
    if (_connectivity.isOnline()) {
        try {
            Chequier remote = co_await _remote->getChequier(codeChequier);
            _database.chequeDao().insertChequier(db::chequierToRow(remote));
            co_return remote;
        } catch (...) {
        }
    }
    const auto row = _database.chequeDao().getChequierById(codeChequier);
    // This call must not return, since the next line dereferences row without another test.
    if (!row) throwNotFoundLocally(QString::fromUtf8("Chéquier"), QString::number(codeChequier));
    co_return db::chequierFromRow(*row);
}

QCoro::Task<PaginatedResponse<Cheque>> OfflineFirstChequeRepository::getChequierCheques(qint64 codeChequier, qint64 page,
                                                                                        std::optional<QString> statut) {
    if (_connectivity.isOnline()) {
        try {
            PaginatedResponse<Cheque> remote = co_await _remote->getChequierCheques(codeChequier, page, statut);
            QList<db::ChequesCompanion> rows;
            rows.reserve(remote.data.size());
            for (const Cheque& c : remote.data) rows.push_back(db::chequeToRow(c));
            _database.chequeDao().upsertCheques(rows);
            co_return remote;
        } catch (...) {
        }
    }
    QList<Cheque> cheques;
    // The same book, page and status filter as in the server request, so the caller can use either
    // answer in the same way.
    for (const auto& row : _database.chequeDao().getCheques(codeChequier, localOffset(page), statut))
        cheques.push_back(db::chequeFromRow(row));
    co_return estimatedLocalPage(std::move(cheques), page);
}

QCoro::Task<QMap<QString, QString>> OfflineFirstChequeRepository::getNextChequierRange() {
    // There is no fallback while online: a server failure reaches the caller, and no locally
    // computed range takes its place.
    if (_connectivity.isOnline()) co_return co_await _remote->getNextChequierRange();
    // Reads up to 1000 books from the start of the list. With an empty store, highest stays 0 and
    // the range is 0000001 to 0000030.
    const auto books = _database.chequeDao().getChequiers(1000, 0);
    qint64 highest = 0;
    for (const auto& book : books) highest = std::max(highest, endNumber(book.numFin));
    QMap<QString, QString> range;
    range.insert(QString::fromUtf8("NumDebut"), sevenDigits(highest + 1));
    // Both ends belong to the range, so 30 numbers after 60 run from 0000061 to 0000090.
    range.insert(QString::fromUtf8("NumFin"), sevenDigits(highest + 30));
    co_return range;
}

QCoro::Task<Chequier> OfflineFirstChequeRepository::createChequier(Json data) {
    if (!_connectivity.isOnline()) throw AppException(createChequierRefusal);
    Chequier created = co_await _remote->createChequier(std::move(data));
    // Stored only once the server has answered, so a refused creation leaves no local book to
    // influence the next offline range.
    _database.chequeDao().insertChequier(db::chequierToRow(created));
    co_return created;
}

QCoro::Task<Json> OfflineFirstChequeRepository::encaisserCheque(QString numCheque, Json data) {
    if (!_connectivity.isOnline()) throw AppException(encaisserRefusal);
    // numCheque is passed without a move because the following read uses it again; data is not
    // needed afterwards and can be moved.
    Json answer = co_await _remote->encaisserCheque(numCheque, std::move(data));
    const Cheque cheque = co_await _remote->getCheque(numCheque);
    _database.chequeDao().insertCheque(db::chequeToRow(cheque));
    co_return answer;
}

QCoro::Task<Cheque> OfflineFirstChequeRepository::annulerCheque(QString numCheque, QString observation) {
    if (!_connectivity.isOnline()) throw AppException(annulerRefusal);
    // The answer is the cheque itself, so unlike encaisserCheque no second request is needed
    // before storing it.
    Cheque cheque = co_await _remote->annulerCheque(std::move(numCheque), std::move(observation));
    _database.chequeDao().insertCheque(db::chequeToRow(cheque));
    co_return cheque;
}

QCoro::Task<Cheque> OfflineFirstChequeRepository::rejeterCheque(QString numCheque, QString observation) {
    if (!_connectivity.isOnline()) throw AppException(rejeterRefusal);
    Cheque cheque = co_await _remote->rejeterCheque(std::move(numCheque), std::move(observation));
    _database.chequeDao().insertCheque(db::chequeToRow(cheque));
    co_return cheque;
}

QCoro::Task<PaginatedResponse<RapportMadRow>> OfflineFirstChequeRepository::getRapportMad(std::optional<QString> codeCompte,
                                                                                          std::optional<QString> dateDebut,
                                                                                          std::optional<QString> dateFin,
                                                                                          qint64 page) {
    if (!_connectivity.isOnline()) throw AppException(rapportMadRefusal);
    co_return co_await _remote->getRapportMad(page, std::move(codeCompte), std::move(dateDebut), std::move(dateFin));
}

}  // namespace veltra
