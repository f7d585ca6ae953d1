#pragma once
#include "database/tables/client_tables.h"
#include "database/tables/compte_tables.h"

#include <QList>

#include <optional>

namespace veltra::db {

class AppDatabase;

// Stored customers, and the stored accounts linked to a customer.
class ClientDao {
public:
    static constexpr int pageSize = 20;
    explicit ClientDao(AppDatabase& db) : _db(db) {}

    // Up to 20 customers from `offset`, highest code first; a non-empty search keeps those whose
    // name, first names or code contain it (SQLite's LIKE, the text not escaped).
    QList<Client> getAllClients(qint64 offset, const std::optional<QString>& search = std::nullopt);
    // The customers that the same search keeps (every stored one without a search).
    qint64 countClients(const std::optional<QString>& search = std::nullopt);

    struct Page {
        QList<Client> rows;
        qint64 count = 0;
    };
    // getAllClients and countClients together; a search reads the index once for both.
    Page getClientPage(qint64 offset, const std::optional<QString>& search = std::nullopt);
    std::optional<Client> getClientById(qint64 codeClient);
    qint64 insertClient(const ClientsCompanion& row);
    void upsertClients(const QList<ClientsCompanion>& rows);
    int deleteClient(qint64 codeClient);
    QList<Compte> getClientComptes(qint64 codeClient);

private:
    AppDatabase& _db;
};

}  // namespace veltra::db
