#pragma once
#include "models/chequier.h"
#include "models/rapport_mad_row.h"
#include "network/paginated_response.h"

#include <QCoroTask>
#include <QMap>

#include <optional>

namespace veltra {

class ApiClient;

// Cheque books and cheques on the server. Optional filters are left out of the query when absent
// (an empty text is still sent).
class ChequeRemoteDataSource {
public:
    explicit ChequeRemoteDataSource(ApiClient& apiClient) : _apiClient(apiClient) {}

    QCoro::Task<PaginatedResponse<Chequier>> getChequiers(qint64 page, std::optional<QString> codeCompte = std::nullopt);
    QCoro::Task<Chequier> getChequier(qint64 codeChequier);
    QCoro::Task<PaginatedResponse<Cheque>> getChequierCheques(qint64 codeChequier, qint64 page,
                                                              std::optional<QString> statut = std::nullopt);
    // {"NumDebut", "NumFin"}, both texts, read from the bare answer.
    QCoro::Task<QMap<QString, QString>> getNextChequierRange();
    QCoro::Task<Chequier> createChequier(Json data);
    QCoro::Task<PaginatedResponse<RapportMadRow>> getRapportMad(qint64 page, std::optional<QString> codeCompte = std::nullopt,
                                                                std::optional<QString> dateDebut = std::nullopt,
                                                                std::optional<QString> dateFin = std::nullopt);
    QCoro::Task<Cheque> getCheque(QString numCheque);
    // The server's answer object, unchanged.
    QCoro::Task<Json> encaisserCheque(QString numCheque, Json data);
    QCoro::Task<Cheque> annulerCheque(QString numCheque, QString observation);
    QCoro::Task<Cheque> rejeterCheque(QString numCheque, QString observation);

private:
    ApiClient& _apiClient;
};

}  // namespace veltra
