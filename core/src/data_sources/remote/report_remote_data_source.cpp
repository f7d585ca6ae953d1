/*
 * Fetches the reports by GET and passes the answer through `requireObject`, with no model class in
 * between, so callers read the keys themselves. Date and account filters travel as query
 * parameters.
 */
#include "data_sources/remote/report_remote_data_source.h"

#include "network/api_endpoints.h"
#include "network/envelopes.h"

namespace veltra {

QCoro::Task<Json> ReportRemoteDataSource::getControleJournalier(QString date) {
    QueryParams query{{"date", date}};
    auto response = co_await _apiClient.httpClient.get(ApiEndpoints::reportsControleJournalier, std::move(query));
    co_return requireObject(response.data);
}

QCoro::Task<Json> ReportRemoteDataSource::getControleGlobal() {
    auto response = co_await _apiClient.httpClient.get(ApiEndpoints::reportsControleGlobal);
    co_return requireObject(response.data);
}

// Both bounds are sent as given; their order and format are not checked here.
QCoro::Task<Json> ReportRemoteDataSource::getListingRecettes(QString dateFrom, QString dateTo) {
    QueryParams query{{"date_from", dateFrom}, {"date_to", dateTo}};
    auto response = co_await _apiClient.httpClient.get(ApiEndpoints::reportsListingRecettes, std::move(query));
    co_return requireObject(response.data);
}

// The account key is written `CodeCompte`, unlike the lower-case date keys beside it; these
// spellings are part of the request and must not be evened out.
QCoro::Task<Json> ReportRemoteDataSource::getReleveCompte(QString codeCompte, QString dateFrom, QString dateTo) {
    QueryParams query{{"CodeCompte", codeCompte}, {"date_from", dateFrom}, {"date_to", dateTo}};
    auto response = co_await _apiClient.httpClient.get(ApiEndpoints::reportsReleveCompte, std::move(query));
    co_return requireObject(response.data);
}

}  // namespace veltra
