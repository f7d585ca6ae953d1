/*
 * Reads and changes customers on the server and lists their accounts. Every call that takes an
 * existing customer's code passes it through requireServerCode before building the request, so a
 * provisional code stops the call without network traffic. Single answers are unwrapped into a
 * Client, and the customer list is parsed as a page.
 */
#include "data_sources/remote/client_remote_data_source.h"

#include "network/api_client.h"
#include "network/api_endpoints.h"
#include "network/envelopes.h"
#include "utils/app_exception.h"

namespace veltra {

QCoro::Task<PaginatedResponse<Client>> ClientRemoteDataSource::getClients(qint64 page, std::optional<QString> search) {
    QueryParams query{{QStringLiteral("page"), page}};
    if (search && !search->isEmpty()) query.emplace_back(QStringLiteral("search"), *search);
    const auto response = co_await _apiClient.httpClient.get(ApiEndpoints::clients, std::move(query));
    co_return PaginatedResponse<Client>::fromJson(response.data);
}

void ClientRemoteDataSource::requireServerCode(qint64 codeClient) {
    // Zero and positive codes pass. For -3 the message names client -3. Called from a coroutine,
    // the exception is stored in its task and surfaces when the task is awaited, not at the call
    // itself.
    if (codeClient < 0)
        throw AppException(
            QStringLiteral("Client %1 en attente de synchronisation : il sera créé sur le serveur au retour de la connexion.")
                .arg(codeClient));
}

QCoro::Task<Client> ClientRemoteDataSource::getClient(qint64 codeClient) {
    requireServerCode(codeClient);
    const auto response = co_await _apiClient.httpClient.get(ApiEndpoints::client(codeClient));
    co_return Client::fromJson(unwrapData(response.data));
}

QCoro::Task<QList<Compte>> ClientRemoteDataSource::getClientComptes(qint64 codeClient) {
    requireServerCode(codeClient);
    const auto response = co_await _apiClient.httpClient.get(ApiEndpoints::clientComptes(codeClient));
    const Json list = unwrapDataList(response.data);
    // The reader takes the list by address, so the list stays in a local that lives until the read
    // is done.
    co_return rule::ListOf<Compte>::read(&list, "data");
}

// No code check is needed, as the customer has no code to send yet. The returned Client comes from
// the server's answer, not from the submitted data.
QCoro::Task<Client> ClientRemoteDataSource::createClient(Json data) {
    const auto response = co_await _apiClient.httpClient.post(ApiEndpoints::clients, std::move(data));
    co_return Client::fromJson(unwrapData(response.data));
}

QCoro::Task<Client> ClientRemoteDataSource::updateClient(qint64 codeClient, Json data) {
    requireServerCode(codeClient);
    const auto response = co_await _apiClient.httpClient.put(ApiEndpoints::client(codeClient), std::move(data));
    co_return Client::fromJson(unwrapData(response.data));
}

QCoro::Task<> ClientRemoteDataSource::deleteClient(qint64 codeClient) {
    requireServerCode(codeClient);
    co_await _apiClient.httpClient.del(ApiEndpoints::client(codeClient));
}

}  // namespace veltra
