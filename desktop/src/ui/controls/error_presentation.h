#pragma once
// The shared presentation of failures: debug lines, then a red message "Erreur: " + the most useful
// text of the server's answer.
#include <QString>

#include <exception>
#include <optional>

class QWidget;

namespace veltra {

// The error's own text, as users read it: a French sentence for a server failure (the server's own
// message when its answer carries one) or an unreadable answer, "Exception: " + message for the
// program's own refusals, the text itself for a thrown QString, else what().
QString errorText(const std::exception_ptr& error);
// The error's technical form, for the debug output only (never a body, header or query value).
QString errorLogText(const std::exception_ptr& error);
// The error's type name without namespaces ("HttpFailure", "AppException").
QString errorTypeName(const std::exception_ptr& error);

// The message shown after "Erreur: ": the server's `errors` values joined by line breaks, else its
// text `message`, else the error's own text. Never throws.
QString extractErrorMessage(const std::exception_ptr& error);

// Writes the debug lines (the technical form, the status and at most a few hundred bytes of the
// answer, secrets masked) and, while `context` is still shown, the red message for 4 seconds. After
// an await, pass the page's QPointer: a page already gone then arrives as null (debug lines only).
void showError(QWidget* context, const std::exception_ptr& error, const std::optional<QString>& stackTrace = std::nullopt);

}  // namespace veltra
