#pragma once
#include "models/api/login_request.h"
#include "models/api/login_response.h"
#include "network/api_client.h"

#include <QCoroTask>

namespace veltra {

// Login and logout on the server; stores nothing and leaves the client's token to its callers.
class AuthRemoteDataSource {
public:
    explicit AuthRemoteDataSource(ApiClient& apiClient) : _apiClient(apiClient) {}

    QCoro::Task<LoginResponse> login(LoginRequest request);
    QCoro::Task<> logout();

private:
    ApiClient& _apiClient;
};

}  // namespace veltra
