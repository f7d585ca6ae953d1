/*
 * Keeps the check in a function-local static, so registrations from other files work in any
 * initialisation order.
 */
#include "ui/update_check.h"

namespace veltra {
namespace {

UpdateCheck& slot() {
    static UpdateCheck check;
    return check;
}

}  // namespace

const UpdateCheck& registeredUpdateCheck() { return slot(); }

UpdateCheckRegistration::UpdateCheckRegistration(UpdateCheck check) { slot() = std::move(check); }

}  // namespace veltra
