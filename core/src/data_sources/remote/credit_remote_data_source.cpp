/*
 * Covers credit products, loan simulation and the decisions taken on credit requests. Products and
 * requests are listed by page and read singly. Each decision is a PUT to its own endpoint with a
 * small JSON body, and the caller's operation key goes into the headers. The answer to a decision
 * is parsed into a DemandeCredit, which callers can use in place of the one they held.
 */
#include "data_sources/remote/credit_remote_data_source.h"

#include "network/api_endpoints.h"
#include "network/envelopes.h"

namespace veltra {

QCoro::Task<PaginatedResponse<Credit>> CreditRemoteDataSource::getCredits(qint64 page) {
    QueryParams query{{"page", page}};
    auto response = co_await _apiClient.httpClient.get(ApiEndpoints::credits, std::move(query));
    co_return PaginatedResponse<Credit>::fromJson(requireObject(response.data));
}

QCoro::Task<Credit> CreditRemoteDataSource::getCredit(QString code) {
    auto response = co_await _apiClient.httpClient.get(ApiEndpoints::credit(code));
    co_return Credit::fromJson(unwrapData(response.data));
}

QCoro::Task<Credit> CreditRemoteDataSource::createCredit(Json data) {
    auto response = co_await _apiClient.httpClient.post(ApiEndpoints::credits, std::move(data));
    co_return Credit::fromJson(unwrapData(response.data));
}

QCoro::Task<Credit> CreditRemoteDataSource::updateCredit(QString code, Json data) {
    auto response = co_await _apiClient.httpClient.put(ApiEndpoints::credit(code), std::move(data));
    co_return Credit::fromJson(unwrapData(response.data));
}

// The duration comes before the amount, and both are numbers that convert into each other
// implicitly, so swapped arguments would still compile. A call with "C1", 12 and 5000.0 sends
// CodeCredit "C1", DureeMois 12 and Montant 5000.0.
QCoro::Task<SimulationResult> CreditRemoteDataSource::simuler(QString codeCredit, qint64 dureeMois, double montant,
                                                              std::optional<qint64> differeMois) {
    Json body = {{"CodeCredit", toJson(codeCredit)}, {"Montant", montant}, {"DureeMois", dureeMois}};
    // Tests for presence, not for a non-zero value: a deferral of 0 is sent as 0, and nullopt
    // leaves the key out.
    if (differeMois) body["DiffereMois"] = *differeMois;
    auto response = co_await _apiClient.httpClient.post(ApiEndpoints::creditsSimuler, std::move(body));
    // The simulation is read from the bare answer object, without the unwrapping applied to
    // credits and requests.
    co_return SimulationResult::fromJson(requireObject(response.data));
}

QCoro::Task<PaginatedResponse<DemandeCredit>> CreditRemoteDataSource::getDemandes(qint64 page, std::optional<QString> statut) {
    QueryParams query{{"page", page}};
    // An empty status is still sent as a filter; pass nullopt to list requests of every status.
    if (statut) query.emplace_back("statut", *statut);
    auto response = co_await _apiClient.httpClient.get(ApiEndpoints::demandesCredit, std::move(query));
    co_return PaginatedResponse<DemandeCredit>::fromJson(requireObject(response.data));
}

QCoro::Task<DemandeCredit> CreditRemoteDataSource::getDemande(qint64 id) {
    auto response = co_await _apiClient.httpClient.get(ApiEndpoints::demandeCredit(id));
    co_return DemandeCredit::fromJson(unwrapData(response.data));
}

// The operation key is supplied by the caller and never generated here, so whether a repeated
// attempt carries the same key is decided by the caller. The same holds for the other decisions
// below.
QCoro::Task<DemandeCredit> CreditRemoteDataSource::approveDemande(qint64 id, QString codeCredit,
                                                                  std::optional<QString> observations, QString operationKey) {
    Json body = {{"CodeCredit", toJson(codeCredit)}};
    // An absent observation omits the key, while an empty one is sent as an empty text.
    if (observations) body["ObservationsOp"] = toJson(*observations);
    auto response = co_await _apiClient.httpClient.put(ApiEndpoints::demandeCreditApprouver(id), std::move(body),
                                                       operationKeyHeaders(operationKey));
    co_return DemandeCredit::fromJson(unwrapData(response.data));
}

// The observation is a plain QString here, so ObservationsOp is part of every rejection, even when
// the text is empty.
QCoro::Task<DemandeCredit> CreditRemoteDataSource::rejectDemande(qint64 id, QString observations, QString operationKey) {
    Json body = {{"ObservationsOp", toJson(observations)}};
    auto response = co_await _apiClient.httpClient.put(ApiEndpoints::demandeCreditRejeter(id), std::move(body),
                                                       operationKeyHeaders(operationKey));
    co_return DemandeCredit::fromJson(unwrapData(response.data));
}

// Builds the same body as rejectDemande but goes to a separate endpoint, so the two calls are not
// interchangeable.
QCoro::Task<DemandeCredit> CreditRemoteDataSource::refuserDemande(qint64 id, QString observations, QString operationKey) {
    Json body = {{"ObservationsOp", toJson(observations)}};
    auto response = co_await _apiClient.httpClient.put(ApiEndpoints::demandeCreditRefuser(id), std::move(body),
                                                       operationKeyHeaders(operationKey));
    co_return DemandeCredit::fromJson(unwrapData(response.data));
}

QCoro::Task<DemandeCredit> CreditRemoteDataSource::renvoyerDemande(qint64 id, QString observations,
                                                                   std::optional<qint64> progressionCible, QString operationKey) {
    Json body = {{"ObservationsOp", toJson(observations)}};
    // Without a target the key is missing from the body, which leaves the choice to the server. A
    // target of 0 counts as given and is sent.
    if (progressionCible) body["ProgressionCible"] = *progressionCible;
    auto response = co_await _apiClient.httpClient.put(ApiEndpoints::demandeCreditRenvoyer(id), std::move(body),
                                                       operationKeyHeaders(operationKey));
    co_return DemandeCredit::fromJson(unwrapData(response.data));
}

QCoro::Task<DemandeCredit> CreditRemoteDataSource::transfererDemande(qint64 id, std::optional<QString> observations,
                                                                     QString operationKey) {
    // Starts as an explicit object so that the request carries {} when there is no observation to
    // add.
    Json body = Json::object();
    // Stricter than approveDemande: an empty text is dropped here as if it had not been given.
    if (observations && !observations->isEmpty()) body["ObservationsOp"] = toJson(*observations);
    auto response = co_await _apiClient.httpClient.put(ApiEndpoints::demandeCreditTransferer(id), std::move(body),
                                                       operationKeyHeaders(operationKey));
    co_return DemandeCredit::fromJson(unwrapData(response.data));
}

}  // namespace veltra
