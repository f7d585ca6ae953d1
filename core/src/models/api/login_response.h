#pragma once
#include "models/operateur.h"

namespace veltra {

#define VELTRA_LOGIN_RESPONSE_FIELDS(F)                                    \
    F(token, "token", ::veltra::rule::Secret<::veltra::rule::Text>)        \
    F(operateur, "operateur", ::veltra::rule::Nested<::veltra::Operateur>) \
    F(abilities, "abilities", ::veltra::rule::TextList)

// The login answer, read bare; the token never shows in the text form.
struct LoginResponse {
    VELTRA_RECORD(LoginResponse, VELTRA_LOGIN_RESPONSE_FIELDS)
};

}  // namespace veltra
