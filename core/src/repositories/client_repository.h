/*
 * Contract for listing, reading and changing clients, each call a coroutine to await. Lists come
 * one page at a time, except a client's accounts, which come as one whole list. Arguments are
 * taken by value so that they outlive a suspension.
 */
#pragma once
#include "models/client.h"
#include "models/compte.h"
#include "network/paginated_response.h"

#include <QCoroTask>

#include <optional>

namespace veltra {

class ClientRepository {
public:
    virtual ~ClientRepository() = default;
    virtual QCoro::Task<PaginatedResponse<Client>> getClients(qint64 page, std::optional<QString> search) = 0;
    virtual QCoro::Task<Client> getClient(qint64 codeClient) = 0;
    virtual QCoro::Task<QList<Compte>> getClientComptes(qint64 codeClient) = 0;
    virtual QCoro::Task<Client> createClient(Json data) = 0;
    virtual QCoro::Task<Client> updateClient(qint64 codeClient, Json data) = 0;
    virtual QCoro::Task<> deleteClient(qint64 codeClient) = 0;
};

}  // namespace veltra
