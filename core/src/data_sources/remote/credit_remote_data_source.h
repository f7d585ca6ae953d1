/*
 * Declares the server calls for credit products and credit requests; each one is a coroutine that
 * hands back typed records. List calls return one page at a time and the others a single record. A
 * request is decided by its numeric id and a product is addressed by its text code. The object
 * holds no state of its own beyond the reference to the shared client.
 */
#pragma once
#include "models/credit.h"
#include "models/demande_credit.h"
#include "models/simulation_result.h"
#include "network/api_client.h"
#include "network/operation_key.h"
#include "network/paginated_response.h"

#include <QCoroTask>

#include <optional>

namespace veltra {

// Credit products, the schedule simulation, credit requests and the decisions on them.
class CreditRemoteDataSource {
public:
    // Only a reference is kept, so the ApiClient has to outlive this object.
    explicit CreditRemoteDataSource(ApiClient& apiClient) : _apiClient(apiClient) {}

    QCoro::Task<PaginatedResponse<Credit>> getCredits(qint64 page);
    QCoro::Task<Credit> getCredit(QString code);
    QCoro::Task<Credit> createCredit(Json data);
    QCoro::Task<Credit> updateCredit(QString code, Json data);
    // Both durations are whole months; `differeMois` may be left out.
    QCoro::Task<SimulationResult> simuler(QString codeCredit, qint64 dureeMois, double montant,
                                          std::optional<qint64> differeMois = std::nullopt);

    // `statut` is none by default.
    QCoro::Task<PaginatedResponse<DemandeCredit>> getDemandes(qint64 page, std::optional<QString> statut = std::nullopt);
    QCoro::Task<DemandeCredit> getDemande(qint64 id);
    // The decisions carry an operation key: a fresh one per call unless the caller (the replay of a
    // queued decision) gives its own.
    QCoro::Task<DemandeCredit> approveDemande(qint64 id, QString codeCredit, std::optional<QString> observations = std::nullopt,
                                              QString operationKey = newOperationKey());
    // `observations` is mandatory here, as in the next two decisions, while approving and
    // transferring may go without.
    QCoro::Task<DemandeCredit> rejectDemande(qint64 id, QString observations, QString operationKey = newOperationKey());
    QCoro::Task<DemandeCredit> refuserDemande(qint64 id, QString observations, QString operationKey = newOperationKey());
    // `progressionCible` stands before the key, so a caller that passes its own key must also
    // write the target, if only as nullopt.
    QCoro::Task<DemandeCredit> renvoyerDemande(qint64 id, QString observations,
                                               std::optional<qint64> progressionCible = std::nullopt,
                                               QString operationKey = newOperationKey());
    QCoro::Task<DemandeCredit> transfererDemande(qint64 id, std::optional<QString> observations = std::nullopt,
                                                 QString operationKey = newOperationKey());

private:
    ApiClient& _apiClient;
};

}  // namespace veltra
