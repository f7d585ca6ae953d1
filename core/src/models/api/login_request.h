#pragma once
#include "models/record.h"

namespace veltra {

#define VELTRA_LOGIN_REQUEST_FIELDS(F)          \
    F(LoginOp, "LoginOp", ::veltra::rule::Text) \
    F(MotPasseOp, "MotPasseOp", ::veltra::rule::Secret<::veltra::rule::Text>)

// The login typed by the operator; the password never shows in the text form.
struct LoginRequest {
    VELTRA_RECORD(LoginRequest, VELTRA_LOGIN_REQUEST_FIELDS)
};

}  // namespace veltra
