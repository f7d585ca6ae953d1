#pragma once
#include "models/guichet.h"

#include <QCoroTask>

#include <optional>

namespace veltra {

class ApiClient;

// The operator's teller desk on the server: the open one, opening and closing.
class GuichetRemoteDataSource {
public:
    explicit GuichetRemoteDataSource(ApiClient& apiClient) : _apiClient(apiClient) {}

    // None unless the answer holds a non-empty desk object under "data".
    QCoro::Task<std::optional<Guichet>> getCurrentGuichet();
    QCoro::Task<Guichet> ouvrirGuichet(double soldeOuverture);
    QCoro::Task<Guichet> fermerGuichet(qint64 indexGuichet, double montantVerse, double soldePhysique);

private:
    ApiClient& _apiClient;
};

}  // namespace veltra
