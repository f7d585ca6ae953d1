/*
 * Reads and changes cheque books and cheques through the HTTP client, one request per call. Paged
 * lists hand the complete answer to PaginatedResponse, while single records are unwrapped before
 * their model parses them. Two local helpers keep the optional filters and the observation bodies
 * uniform. The number range and the cashing answer follow neither pattern and are read from the
 * bare object.
 */
#include "data_sources/remote/cheque_remote_data_source.h"

#include "network/api_client.h"
#include "network/api_endpoints.h"
#include "network/envelopes.h"

namespace veltra {

namespace {
// Appends to the query in place, so the order of calls is the order of the parameters. With page 2
// and the value "C1" for CodeCompte the query holds page=2 and CodeCompte=C1; with nullopt it
// holds page=2 alone. The name is decoded as Latin-1, so it has to stay within that character set.
void addWhenGiven(QueryParams& query, const char* name, const std::optional<QString>& value) {
    if (value) query.emplace_back(QString::fromLatin1(name), *value);
}

// Shared by annulerCheque and rejeterCheque, so a change of this key affects both requests. The
// key is present even when the observation is empty.
Json observationBody(const QString& observation) {
    Json body = Json::object();
    body["Observation"] = toJson(observation);
    return body;
}
}  // namespace

QCoro::Task<PaginatedResponse<Chequier>> ChequeRemoteDataSource::getChequiers(qint64 page, std::optional<QString> codeCompte) {
    QueryParams query{{QStringLiteral("page"), page}};
    addWhenGiven(query, "CodeCompte", codeCompte);
    const auto response = co_await _apiClient.httpClient.get(ApiEndpoints::chequiers, std::move(query));
    co_return PaginatedResponse<Chequier>::fromJson(response.data);
}

QCoro::Task<Chequier> ChequeRemoteDataSource::getChequier(qint64 codeChequier) {
    const auto response = co_await _apiClient.httpClient.get(ApiEndpoints::chequier(codeChequier));
    co_return Chequier::fromJson(unwrapData(response.data));
}

// The cheque book is chosen by the path and the status by the query, so the filter narrows the
// list within that one book.
QCoro::Task<PaginatedResponse<Cheque>> ChequeRemoteDataSource::getChequierCheques(qint64 codeChequier, qint64 page,
                                                                                  std::optional<QString> statut) {
    QueryParams query{{QStringLiteral("page"), page}};
    addWhenGiven(query, "Statut", statut);
    const auto response = co_await _apiClient.httpClient.get(ApiEndpoints::chequierCheques(codeChequier), std::move(query));
    co_return PaginatedResponse<Cheque>::fromJson(response.data);
}

QCoro::Task<QMap<QString, QString>> ChequeRemoteDataSource::getNextChequierRange() {
    const auto response = co_await _apiClient.httpClient.get(ApiEndpoints::chequiersNextRange);
    const Json body = requireObject(response.data);
    QMap<QString, QString> range;
    // Both keys are looked up directly in the answer, not under "data". If either read throws, the
    // coroutine ends there and no half-filled map gets out.
    for (const char* key : {"NumDebut", "NumFin"})
        range.insert(QString::fromLatin1(key), rule::Text::read(record::lookup(body, key), key));
    co_return range;
}

QCoro::Task<Chequier> ChequeRemoteDataSource::createChequier(Json data) {
    const auto response = co_await _apiClient.httpClient.post(ApiEndpoints::chequiers, std::move(data));
    co_return Chequier::fromJson(unwrapData(response.data));
}

QCoro::Task<PaginatedResponse<RapportMadRow>> ChequeRemoteDataSource::getRapportMad(qint64 page,
                                                                                    std::optional<QString> codeCompte,
                                                                                    std::optional<QString> dateDebut,
                                                                                    std::optional<QString> dateFin) {
    // The filters are independent: giving dateDebut alone sends date_debut without date_fin. The
    // dates go out as the caller's text, with no parsing or check of their order here.
    QueryParams query{{QStringLiteral("page"), page}};
    addWhenGiven(query, "date_debut", dateDebut);
    addWhenGiven(query, "date_fin", dateFin);
    addWhenGiven(query, "CodeCompte", codeCompte);
    const auto response = co_await _apiClient.httpClient.get(ApiEndpoints::chequiersRapport, std::move(query));
    co_return PaginatedResponse<RapportMadRow>::fromJson(response.data);
}

QCoro::Task<Cheque> ChequeRemoteDataSource::getCheque(QString numCheque) {
    const auto response = co_await _apiClient.httpClient.get(ApiEndpoints::cheque(numCheque));
    co_return Cheque::fromJson(unwrapData(response.data));
}

// Returns JSON instead of a Cheque, unlike the two calls below, so the caller has to pick the
// fields out of the answer itself.
QCoro::Task<Json> ChequeRemoteDataSource::encaisserCheque(QString numCheque, Json data) {
    const auto response = co_await _apiClient.httpClient.post(ApiEndpoints::chequeEncaisser(numCheque), std::move(data));
    co_return requireObject(response.data);
}

QCoro::Task<Cheque> ChequeRemoteDataSource::annulerCheque(QString numCheque, QString observation) {
    const auto response =
        co_await _apiClient.httpClient.post(ApiEndpoints::chequeAnnuler(numCheque), observationBody(observation));
    co_return Cheque::fromJson(unwrapData(response.data));
}

// Same body and same answer handling as annulerCheque; the endpoint alone tells the server which
// of the two is meant.
QCoro::Task<Cheque> ChequeRemoteDataSource::rejeterCheque(QString numCheque, QString observation) {
    const auto response =
        co_await _apiClient.httpClient.post(ApiEndpoints::chequeRejeter(numCheque), observationBody(observation));
    co_return Cheque::fromJson(unwrapData(response.data));
}

}  // namespace veltra
