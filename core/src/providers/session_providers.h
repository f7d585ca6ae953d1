/*
 * Holds the session as three container entries that start as none, none and an empty list. Each is
 * a separate holder, so setting one notifies only its own watchers, and a sign-in or sign-out has
 * to set them one by one.
 */
#pragma once
// Session holders of the signed-in operator.
#include "models/operateur.h"
#include "providers/container.h"

#include <QStringList>

#include <optional>

namespace veltra {

inline const StateProvider<std::optional<QString>> authTokenProvider{"authTokenProvider",
                                                                     [] { return std::optional<QString>(); }};
inline const StateProvider<std::optional<Operateur>> currentOperateurProvider{"currentOperateurProvider",
                                                                              [] { return std::optional<Operateur>(); }};
inline const StateProvider<QStringList> currentAbilitiesProvider{"currentAbilitiesProvider", [] { return QStringList(); }};

}  // namespace veltra
