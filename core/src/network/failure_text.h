#pragma once
// What a failure says: to the user, a French sentence; to the debug output, its technical form.
#include "network/http_failure.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

namespace veltra {

// The entries of an answer's `errors` object, in order: a list gives each of its entries, another
// value itself; a text as it stands, anything else as its JSON text. Empty when there is none.
QStringList errorLines(const Json& body);

// The server's own message in a failure's answer: its `errors` values (a list giving each of its
// entries) joined by line breaks, else its text `message`. None when the answer carries neither,
// or when `errors` holds nothing.
std::optional<QString> serverMessage(const HttpFailure& failure);

// The user's sentence for a failure: the server's own message when the answer carries one, else a
// French description of what went wrong (no connection, time-out, server error, refused redirect,
// untrusted certificate...). Never a path, a status name or an answer body.
QString failureSentence(const HttpFailure& failure);

// The error's own text as users read it: a server failure's sentence; for an answer that could not
// be read (a record or envelope of the wrong shape) a French sentence saying so; the program's own
// refusals as "Exception: " + message; a plain text as it stands; any other error its what().
QString userErrorText(const std::exception_ptr& error);

// The error's technical form for the debug output: what() (kind, method, path, status and detail
// for a server failure; never a header, a query value or a body).
QString logErrorText(const std::exception_ptr& error);

// An answer body for the debug output: at most `maxBytes` bytes of its text (cut on a character
// boundary, the full size said after "..."), and the values of members whose names speak of a
// token, a password or a secret masked.
QString loggableBody(const HttpFailure& failure, int maxBytes = 300);

}  // namespace veltra
