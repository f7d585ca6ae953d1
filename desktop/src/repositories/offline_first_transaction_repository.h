#pragma once
// The teller journal of a day and the cash deposit. Online the journal comes from the server
// (its failures reach the caller); only an offline read is answered from the local store.
#include "repositories/transaction_repository.h"

#include <memory>

namespace veltra {

namespace db {
class AppDatabase;
}
class ConnectivityService;
class TransactionRemoteDataSource;

class OfflineFirstTransactionRepository : public TransactionRepository {
public:
    static inline const QString depotRefusal = QStringLiteral("Les operations de depot necessitent une connexion internet.");

    OfflineFirstTransactionRepository(std::unique_ptr<TransactionRemoteDataSource> remote, db::AppDatabase& database,
                                      ConnectivityService& connectivity);
    ~OfflineFirstTransactionRepository() override;

    QCoro::Task<PaginatedResponse<Brouillard>> getBrouillards(QString date, qint64 page) override;
    QCoro::Task<Json> depot(DepotRequest request, QString operationKey) override;

private:
    std::unique_ptr<TransactionRemoteDataSource> _remote;
    db::AppDatabase& _database;
    ConnectivityService& _connectivity;
};

}  // namespace veltra
