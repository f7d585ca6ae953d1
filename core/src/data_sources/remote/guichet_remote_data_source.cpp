/*
 * Asks the server for the open teller desk, opens one or closes one, and turns each answer into a
 * Guichet. Opening and closing expect a desk in the answer, while the query accepts several shapes
 * as "none open" and filters them before parsing.
 */
#include "data_sources/remote/guichet_remote_data_source.h"

#include "network/api_client.h"
#include "network/api_endpoints.h"
#include "network/envelopes.h"

namespace veltra {

QCoro::Task<std::optional<Guichet>> GuichetRemoteDataSource::getCurrentGuichet() {
    const auto response = co_await _apiClient.httpClient.get(ApiEndpoints::guichetsCurrent);
    const Json& body = response.data;
    // An empty answer is a normal result here, not an error.
    if (body.is_null()) co_return std::nullopt;
    // The desk must come inside the envelope: a bare object means that none is open.
    if (body.is_object()) {
        // `{"data": null}` and an object without "data" both end here as none.
        const auto data = body.find("data");
        if (data == body.end() || data->is_null()) co_return std::nullopt;
    }
    const Json desk = unwrapData(body);
    // `{"data": {}}` passes the test above and is stopped here, before fromJson sees an object
    // without fields.
    if (desk.empty()) co_return std::nullopt;
    co_return Guichet::fromJson(desk);
}

QCoro::Task<Guichet> GuichetRemoteDataSource::ouvrirGuichet(double soldeOuverture) {
    Json body = Json::object();
    body["SoldeOuverture"] = soldeOuverture;
    const auto response = co_await _apiClient.httpClient.post(ApiEndpoints::guichetsOuvrir, std::move(body));
    co_return Guichet::fromJson(unwrapData(response.data));
}

// The index goes into the path and the amounts into the body. Both amounts are doubles, so swapped
// arguments would still compile.
QCoro::Task<Guichet> GuichetRemoteDataSource::fermerGuichet(qint64 indexGuichet, double montantVerse, double soldePhysique) {
    Json body = Json::object();
    body["SoldePhysique"] = soldePhysique;
    body["MontantVerse"] = montantVerse;
    const auto response = co_await _apiClient.httpClient.put(ApiEndpoints::guichetFermer(indexGuichet), std::move(body));
    co_return Guichet::fromJson(unwrapData(response.data));
}

}  // namespace veltra
