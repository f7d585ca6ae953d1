#pragma once
#include "models/json.h"
#include "network/api_client.h"

#include <QCoroTask>

namespace veltra {

// The four reports; each answer is the server's JSON object, returned whole. Dates are texts
// "yyyy-MM-dd".
class ReportRemoteDataSource {
public:
    explicit ReportRemoteDataSource(ApiClient& apiClient) : _apiClient(apiClient) {}

    QCoro::Task<Json> getControleJournalier(QString date);
    QCoro::Task<Json> getControleGlobal();
    QCoro::Task<Json> getListingRecettes(QString dateFrom, QString dateTo);
    QCoro::Task<Json> getReleveCompte(QString codeCompte, QString dateFrom, QString dateTo);

private:
    ApiClient& _apiClient;
};

}  // namespace veltra
