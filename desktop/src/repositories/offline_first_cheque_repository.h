#pragma once
// Cheque books and cheques: reads from the server while online with a local copy that answers
// when it cannot; the next free number range worked out from the stored books when offline; every
// change and the cheque-book report need the server.
#include "models/cheque.h"
#include "models/chequier.h"
#include "models/json.h"
#include "models/rapport_mad_row.h"
#include "network/paginated_response.h"

#include <QCoroTask>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>

namespace veltra {

namespace db {
class AppDatabase;
}
class ChequeRemoteDataSource;
class ConnectivityService;

class OfflineFirstChequeRepository {
public:
    static inline const QString createChequierRefusal =
        QStringLiteral("La création d'un chéquier nécessite une connexion internet.");
    static inline const QString encaisserRefusal = QStringLiteral("L'encaissement d'un chèque nécessite une connexion internet.");
    static inline const QString annulerRefusal = QStringLiteral("L'annulation d'un chèque nécessite une connexion internet.");
    static inline const QString rejeterRefusal = QStringLiteral("Le rejet d'un chèque nécessite une connexion internet.");
    static inline const QString rapportMadRefusal = QStringLiteral("Le rapport MAD nécessite une connexion internet.");

    OfflineFirstChequeRepository(std::unique_ptr<ChequeRemoteDataSource> remote, db::AppDatabase& database,
                                 ConnectivityService& connectivity);
    ~OfflineFirstChequeRepository();

    QCoro::Task<PaginatedResponse<Chequier>> getChequiers(std::optional<QString> codeCompte, qint64 page);
    QCoro::Task<Chequier> getChequier(qint64 codeChequier);
    QCoro::Task<PaginatedResponse<Cheque>> getChequierCheques(qint64 codeChequier, qint64 page, std::optional<QString> statut);
    // {"NumDebut", "NumFin"}: the server's proposal online, else the 30 numbers after the highest
    // stored end number, on seven digits.
    QCoro::Task<QMap<QString, QString>> getNextChequierRange();
    QCoro::Task<Chequier> createChequier(Json data);
    // The cashing answer; the cheque as the server reads it afterwards is stored.
    QCoro::Task<Json> encaisserCheque(QString numCheque, Json data);
    QCoro::Task<Cheque> annulerCheque(QString numCheque, QString observation);
    QCoro::Task<Cheque> rejeterCheque(QString numCheque, QString observation);
    // Each row keeps its book with the report's four values.
    QCoro::Task<PaginatedResponse<RapportMadRow>> getRapportMad(std::optional<QString> codeCompte,
                                                                std::optional<QString> dateDebut, std::optional<QString> dateFin,
                                                                qint64 page);

private:
    std::unique_ptr<ChequeRemoteDataSource> _remote;
    db::AppDatabase& _database;
    ConnectivityService& _connectivity;
};

}  // namespace veltra
