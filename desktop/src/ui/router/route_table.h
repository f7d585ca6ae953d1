#pragma once
// The application's paths, in declaration order, their parameters and the redirect rules.
#include "models/operateur.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <array>
#include <optional>

namespace veltra {

struct RouteDef {
    const char* path;  // segments, ":name" for a parameter
    const char* page;  // the page's class name
    bool insideFrame;  // shown inside AppScaffold
};

inline constexpr int kRouteCount = 34;
inline constexpr int kRedirectLimit = 5;

const std::array<RouteDef, kRouteCount>& routeTable();

// Path parameters that must read as whole numbers (offline records have negative codes).
bool isWholeNumberParam(const QString& name);

// What a page is given: the location and its parameters.
struct RouteParams {
    QString location;                    // as navigated, query included
    QString matchedLocation;             // the path without its query
    QHash<QString, QString> pathParams;  // decoded segments
    QUrlQuery query;

    // A whole-number path parameter ("id"); none when absent or not a whole number.
    std::optional<qint64> intParam(const QString& name) const;
    // A text path parameter ("code"); empty when absent.
    QString textParam(const QString& name) const;
    // A query parameter (fully decoded), none when absent.
    std::optional<QString> queryParam(const QString& name) const;
};

struct RouteMatch {
    int index = -1;  // in routeTable()
    const RouteDef* route = nullptr;
    RouteParams params;
};

// The path of a location, without query or fragment.
QString matchedLocationOf(const QString& location);

// The first route of the table that the location's path matches; none when no route does.
std::optional<RouteMatch> matchRoute(const QString& location);

// Where to go instead of `matchedLocation`, or none to stay; the first rule that answers wins.
std::optional<QString> redirectFor(const QString& matchedLocation, const std::optional<Operateur>& operateur,
                                   const QStringList& abilities);

}  // namespace veltra
