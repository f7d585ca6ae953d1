#pragma once
#include "models/json.h"
#include "network/api_client.h"

#include <QCoroTask>

namespace veltra {

// The vault: its movements, the open desks, its position and cash movements. Answers are the
// server's JSON objects, returned whole.
class CoffreRemoteDataSource {
public:
    explicit CoffreRemoteDataSource(ApiClient& apiClient) : _apiClient(apiClient) {}

    QCoro::Task<Json> getMouvements();
    // `codeMouvement` as the movement list gave it: a number or a text.
    QCoro::Task<Json> getMouvement(Json codeMouvement);
    QCoro::Task<Json> getGuichetsOuverts();
    QCoro::Task<Json> getPosition();
    QCoro::Task<Json> createMouvement(Json data);
    QCoro::Task<Json> createMouvementCaisse(Json data);

private:
    ApiClient& _apiClient;
};

}  // namespace veltra
