/*
 * Contract for signing in and out and for taking up a saved session, as coroutines. The request is
 * passed by value, so a coroutine implementation keeps its own copy while suspended.
 */
#pragma once
#include "models/api/login_request.h"
#include "models/api/login_response.h"

#include <QCoroTask>

#include <optional>

namespace veltra {

// A saved session given back at start.
struct RestoredSession {
    QStringList abilities;
    Operateur operateur;
    QString token;
};

class AuthRepository {
public:
    virtual ~AuthRepository() = default;
    virtual QCoro::Task<LoginResponse> login(LoginRequest request) = 0;
    virtual QCoro::Task<> logout() = 0;
    virtual QCoro::Task<std::optional<RestoredSession>> restoreSession() = 0;
    virtual QCoro::Task<bool> isSessionExpired() = 0;
};

}  // namespace veltra
