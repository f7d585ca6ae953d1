/*
 * Posts the login request and parses the bare answer object, without unwrapping it, into a
 * LoginResponse; logout posts no body and drops the answer.
 */
#include "data_sources/remote/auth_remote_data_source.h"

#include "network/api_endpoints.h"
#include "network/envelopes.h"

namespace veltra {

QCoro::Task<LoginResponse> AuthRemoteDataSource::login(LoginRequest request) {
    auto response = co_await _apiClient.httpClient.post(ApiEndpoints::authLogin, request.toJson());
    co_return LoginResponse::fromJson(requireObject(response.data));
}

QCoro::Task<> AuthRemoteDataSource::logout() { co_await _apiClient.httpClient.post(ApiEndpoints::authLogout); }

}  // namespace veltra
