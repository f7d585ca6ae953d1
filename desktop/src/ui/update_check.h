#pragma once
// The start-up update check. The update service registers it from its own source file:
//
//   static const veltra::UpdateCheckRegistration registration{[](veltra::Container& c,
//       QPointer<QWidget> root) -> QCoro::Task<> { ... }};
//
// The check offers a newer release over `root` while `root` is still there; the root swallows
// every failure it raises.
#include "providers/container.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace veltra {

using UpdateCheck = std::function<QCoro::Task<>(Container&, QPointer<QWidget> root)>;

// The registered check, or an empty function when none is built.
const UpdateCheck& registeredUpdateCheck();

struct UpdateCheckRegistration {
    explicit UpdateCheckRegistration(UpdateCheck check);
};

}  // namespace veltra
