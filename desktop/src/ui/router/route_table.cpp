/*
 * Turns a location string into a table row with its parameters, and decides where an operator is
 * sent instead. matchRoute strips query and fragment through matchedLocationOf, compares the path
 * with the rows segment by segment in table order, then checks the whole-number parameters before
 * it answers. redirectFor looks only at the stripped path, the operator and the abilities, and
 * does not consult the table.
 */
#include "ui/router/route_table.h"

#include "models/json.h"
#include "utils/permissions.h"

#include <QUrl>

namespace veltra {

const std::array<RouteDef, kRouteCount>& routeTable() {
    // Order matters, because the first matching row wins. "/credits/simulation" must stay above
    // "/credits/:code", or it would open the form with code "simulation". kRouteCount must equal
    // the number of rows: a larger count would leave trailing rows with null paths.
    static const std::array<RouteDef, kRouteCount> table{{
        {"/login", "LoginPage", false},
        {"/", "DashboardPage", true},
        {"/guichet", "GuichetPage", true},
        {"/clients", "ClientListPage", true},
        {"/clients/new", "ClientFormPage", true},
        {"/clients/:id", "ClientDetailPage", true},
        {"/clients/:id/edit", "ClientFormPage", true},
        {"/comptes", "CompteListPage", true},
        {"/comptes/new", "CompteFormPage", true},
        {"/comptes/:code", "CompteDetailPage", true},
        {"/transactions/depot", "DepotPage", true},
        {"/transactions/retrait", "RetraitPage", true},
        {"/transactions/journal", "JournalPage", true},
        {"/virements", "VirementListPage", true},
        {"/virements/new", "VirementFormPage", true},
        {"/virements/:id", "VirementDetailPage", true},
        {"/credits", "CreditListPage", true},
        {"/credits/new", "CreditFormPage", true},
        {"/credits/simulation", "SimulationEcheancierPage", true},
        {"/credits/:code", "CreditFormPage", true},
        {"/demandes-credit", "DemandeCreditListPage", true},
        {"/demandes-credit/:id", "DemandeCreditDetailPage", true},
        {"/coffre", "CoffrePage", true},
        {"/rapports", "ReportPage", true},
        {"/entreprises", "EntrepriseListPage", true},
        {"/entreprises/:id", "EntrepriseDetailPage", true},
        {"/groupes", "GroupeListPage", true},
        {"/admin/operateurs", "OperateurListPage", true},
        {"/admin/groupes", "GroupeAutoPage", true},
        {"/sync", "SyncPage", true},
        {"/chequiers", "ChequierListPage", true},
        {"/chequiers/new", "ChequierFormPage", true},
        {"/chequiers/:id", "ChequierDetailPage", true},
        {"/cheques/encaisser", "ChequeEncaissementPage", true},
    }};
    return table;
}

// Only "id" is checked: "/clients/abc" matches no route, while "/comptes/abc" opens with code
// "abc".
bool isWholeNumberParam(const QString& name) { return name == QLatin1String("id"); }

std::optional<qint64> RouteParams::intParam(const QString& name) const {
    auto it = pathParams.find(name);
    if (it == pathParams.end()) return std::nullopt;
    const QString& s = *it;
    // Plain decimal digits with an optional minus: no spaces, no "+", no hex.
    if (s.isEmpty()) return std::nullopt;
    for (qsizetype i = 0; i < s.size(); ++i) {
        // isDigit also accepts digits of other scripts, hence the limit at 128. "-12" passes; "-"
        // alone and "1-2" do not.
        if (!(s[i].isDigit() && s[i].unicode() < 128) && !(i == 0 && s[i] == QLatin1Char('-') && s.size() > 1))
            return std::nullopt;
    }
    return parseIntegerText(s.toStdString());
}

QString RouteParams::textParam(const QString& name) const { return pathParams.value(name); }

std::optional<QString> RouteParams::queryParam(const QString& name) const {
    // Tells a missing parameter from an empty one: "?q=" gives an empty string, no "q" gives none.
    if (!query.hasQueryItem(name)) return std::nullopt;
    return query.queryItemValue(name, QUrl::FullyDecoded);
}

QString matchedLocationOf(const QString& location) {
    qsizetype end = location.size();
    if (auto q = location.indexOf(QLatin1Char('?')); q >= 0) end = q;
    // A '#' after the '?' must not move the end back out: "/clients/?p=2#top" is cut at the '?'
    // and ends as "/clients".
    if (auto h = location.indexOf(QLatin1Char('#')); h >= 0 && h < end) end = h;
    QString path = location.left(end);
    if (path.isEmpty()) path = QStringLiteral("/");
    // One trailing slash is not significant ("/clients/" is "/clients").
    if (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path;
}

std::optional<RouteMatch> matchRoute(const QString& location) {
    const QString path = matchedLocationOf(location);
    // Empty parts are dropped, so "/" gives no segments and matches the "/" row, whose pattern is
    // empty as well.
    const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QUrlQuery query;
    if (auto q = location.indexOf(QLatin1Char('?')); q >= 0) {
        QString text = location.mid(q + 1);
        if (auto h = text.indexOf(QLatin1Char('#')); h >= 0) text.truncate(h);
        query.setQuery(text);
    }
    const auto& table = routeTable();
    for (int i = 0; i < kRouteCount; ++i) {
        const QStringList pattern = QString::fromLatin1(table[i].path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (pattern.size() != segments.size()) continue;
        RouteParams params;
        bool ok = true;
        for (qsizetype s = 0; s < pattern.size() && ok; ++s) {
            if (pattern[s].startsWith(QLatin1Char(':'))) {
                const QString name = pattern[s].mid(1);
                // Decoding comes after the split, so an encoded slash stays inside its value:
                // "/comptes/A%2F1" gives the code "A/1". Literal segments are compared undecoded.
                const QString value = QUrl::fromPercentEncoding(segments[s].toUtf8());
                params.pathParams.insert(name, value);
            } else {
                ok = pattern[s] == segments[s];
            }
        }
        if (!ok) continue;
        params.location = location;
        params.matchedLocation = path;
        params.query = query;
        // A whole-number parameter that is not one matches nothing further down either.
        for (auto it = params.pathParams.cbegin(); it != params.pathParams.cend(); ++it) {
            if (isWholeNumberParam(it.key()) && !params.intParam(it.key())) return std::nullopt;
        }
        // The route pointer refers to the static table, so it stays valid after the match is
        // copied or moved.
        return RouteMatch{i, &table[i], std::move(params)};
    }
    return std::nullopt;
}

std::optional<QString> redirectFor(const QString& matchedLocation, const std::optional<Operateur>& operateur,
                                   const QStringList& abilities) {
    const bool signedIn = operateur.has_value();
    // The answer can itself be subject to a rule, so AppRouter::go asks again until none is given.
    if (!signedIn && matchedLocation != QLatin1String("/login")) return QStringLiteral("/login");
    if (signedIn && matchedLocation == QLatin1String("/login")) return QStringLiteral("/");
    if (matchedLocation == QLatin1String("/coffre") && !canAccessCoffre(abilities, operateur)) return QStringLiteral("/");
    // The prefix covers the list, the form and the detail paths. "/cheques/encaisser" does not
    // start with it, so the destination is not redirected again by this rule.
    if (isCashierOperator(operateur) && matchedLocation.startsWith(QLatin1String("/chequiers"))) {
        return hasPermission(abilities, QStringLiteral("cheques:create")) ? QStringLiteral("/cheques/encaisser")
                                                                          : QStringLiteral("/");
    }
    return std::nullopt;
}

}  // namespace veltra
