/*
 * Collects page factories by name in one table, created on first use so that static registrations
 * can fill it.
 */
#include "ui/router/page_registry.h"

namespace veltra {
namespace {

PageFactories& registry() {
    static PageFactories pages;
    return pages;
}

}  // namespace

const PageFactories& registeredPages() { return registry(); }

PageRegistration::PageRegistration(const char* name, PageFactory factory) {
    registry().insert(QString::fromLatin1(name), std::move(factory));
}

}  // namespace veltra
