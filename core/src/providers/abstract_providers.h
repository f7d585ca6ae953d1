#pragma once
// Abstract providers that the application binds at start; reading one unbound fails with
// "<name> must be overridden at app level".
#include "providers/container.h"

namespace veltra {

class ApiClient;
class AuthRepository;
class ClientRepository;
class CompteRepository;
class TransactionRepository;
class VirementRepository;
class GuichetRepository;

inline const Provider<ApiClient> apiClientProvider{"apiClientProvider"};
inline const Provider<AuthRepository> authRepositoryProvider{"authRepositoryProvider"};
inline const Provider<ClientRepository> clientRepositoryProvider{"clientRepositoryProvider"};
inline const Provider<CompteRepository> compteRepositoryProvider{"compteRepositoryProvider"};
inline const Provider<TransactionRepository> transactionRepositoryProvider{"transactionRepositoryProvider"};
inline const Provider<VirementRepository> virementRepositoryProvider{"virementRepositoryProvider"};
inline const Provider<GuichetRepository> guichetRepositoryProvider{"guichetRepositoryProvider"};

}  // namespace veltra
