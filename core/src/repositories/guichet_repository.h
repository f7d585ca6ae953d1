/*
 * Contract for finding, opening and closing a desk. Closing needs the desk's index, while opening
 * takes only a balance and gives back the resulting desk.
 */
#pragma once
#include "models/guichet.h"

#include <QCoroTask>

#include <optional>

namespace veltra {

class GuichetRepository {
public:
    virtual ~GuichetRepository() = default;
    // The operator's open desk, or none.
    virtual QCoro::Task<std::optional<Guichet>> getCurrentGuichet() = 0;
    virtual QCoro::Task<Guichet> ouvrirGuichet(double soldeOuverture) = 0;
    virtual QCoro::Task<Guichet> fermerGuichet(qint64 indexGuichet, double montantVerse, double soldePhysique) = 0;
};

}  // namespace veltra
