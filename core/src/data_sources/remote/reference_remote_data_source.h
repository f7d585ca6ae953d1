#pragma once
#include "models/produit.h"
#include "models/reference/commune.h"
#include "models/reference/lien_parente.h"
#include "models/reference/ville.h"
#include "network/api_client.h"

#include <QCoroTask>

namespace veltra {

// The reference lists the forms offer. Each answer is a bare list of objects or an object whose
// "data" is one; any other shape fails.
class ReferenceRemoteDataSource {
public:
    explicit ReferenceRemoteDataSource(ApiClient& apiClient) : _apiClient(apiClient) {}

    QCoro::Task<QList<Ville>> getVilles();
    QCoro::Task<QList<Commune>> getCommunes();
    QCoro::Task<QList<LienParente>> getLienParentes();
    QCoro::Task<QList<Produit>> getProduits();

private:
    template <class T>
    static QList<T> _parseList(const Json& answer) {
        const Json* list = &answer;
        if (answer.is_object()) {
            const auto data = answer.find("data");
            list = data == answer.end() ? nullptr : &*data;
        }
        if (!list || !list->is_array()) throwTypeError("data", "list");
        QList<T> out;
        out.reserve(qsizetype(list->size()));
        for (const auto& e : *list) {
            if (!e.is_object()) throwTypeError("data", "list of objects");
            out.push_back(T::fromJson(e));
        }
        return out;
    }

    ApiClient& _apiClient;
};

}  // namespace veltra
