#pragma once
// Pages add themselves to the router from their own source file:
//
//   VELTRA_REGISTER_PAGE(DashboardPage);
//
// registers "DashboardPage" built as `new DashboardPage(container, params, parent)`. A page built
// another way gives its own factory with VELTRA_REGISTER_PAGE_FACTORY(Name, factory).
#include "providers/container.h"
#include "ui/router/route_table.h"

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

namespace veltra {

// Builds the page of a route: (graph, route parameters, parent).
using PageFactory = std::function<QWidget*(Container&, const RouteParams&, QWidget* parent)>;
// Factories by page class name ("LoginPage", "DashboardPage", ...).
using PageFactories = QHash<QString, PageFactory>;

// Every page registered so far.
const PageFactories& registeredPages();

struct PageRegistration {
    PageRegistration(const char* name, PageFactory factory);
};

}  // namespace veltra

#define VELTRA_REGISTER_PAGE_FACTORY(Name, ...) \
    static const ::veltra::PageRegistration veltraPageRegistration_##Name { #Name, __VA_ARGS__ }

#define VELTRA_REGISTER_PAGE(Class)                                                                                        \
    VELTRA_REGISTER_PAGE_FACTORY(Class,                                                                                    \
                                 [](::veltra::Container& c, const ::veltra::RouteParams& p, QWidget* parent) -> QWidget* { \
                                     return new Class(c, p, parent);                                                       \
                                 })
