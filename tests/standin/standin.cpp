/*
 * Answers a bank's JSON API from a data set held in memory, through a test::FakeServer. The
 * constructor builds the State, and install() registers one handler per method and exact path;
 * records created later get their own routes at that moment. A request first passes the wrapper
 * made in route(), which applies simulated failures, checks the token and sets `caller`, and then
 * reaches its handler. Handlers read and change the shared data set `d`, so later answers show the
 * effect of earlier ones. Balances of existing accounts change in postLine alone, which also
 * writes the journal line and the movement.
 */
#include "standin.h"

#include "standin_data.h"

#include <QHash>
#include <QRegularExpression>
#include <QUrlQuery>

#include <QMap>

#include <algorithm>
#include <array>
#include <cmath>

namespace veltra::standin {

using namespace detail;
using test::FakeReply;
using test::RecordedRequest;

namespace {

const QString kApi = QStringLiteral("/api/v1");

FakeReply ok(const Json& body) { return FakeReply::json(200, body); }
FakeReply created(const Json& body) { return FakeReply::json(201, body); }
// A 422 answer. `errors` maps a field name to its messages, for forms that mark the faulty field;
// when it is left null the key is absent from the body.
FakeReply refused(const QString& message, const Json& errors = Json()) {
    Json body{{"message", text(message)}};
    if (!errors.is_null()) body["errors"] = errors;
    return FakeReply::json(422, body);
}
FakeReply notFound(const QString& message) { return FakeReply::json(404, Json{{"message", text(message)}}); }

// Makes searches blind to case and accents. Form D splits "é" into "e" and a combining accent, and
// the loop drops the accent, so "Économie" becomes "economie". Both sides of a comparison must go
// through this.
QString folded(QString s) {
    s = s.normalized(QString::NormalizationForm_D).toLower();
    QString out;
    for (QChar c : s)
        if (c.category() != QChar::Mark_NonSpacing) out += c;
    return out;
}

// True when the search text lies inside at least one of the named fields. The fields are tested
// one by one, so text that spans two of them is not found. A blank search matches, which is how a
// list without a filter returns its rows.
bool matches(const Json& row, const QString& search, std::initializer_list<const char*> keys) {
    if (search.trimmed().isEmpty()) return true;
    const QString needle = folded(search.trimmed());
    for (const char* key : keys)
        if (folded(str(row, key)).contains(needle)) return true;
    return false;
}

// Reads a request's query string. An absent key gives empty text, so where absent and empty must
// differ the handlers ask has() first: "?Statut=" has the key, with empty text.
struct Query {
    QUrlQuery q;
    explicit Query(const RecordedRequest& r) : q(QString::fromLatin1(r.rawQuery)) {}
    // Percent codes are decoded, but a "+" stays a "+", because QUrlQuery does not read it as a
    // space.
    QString text(const char* key) const { return q.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded); }
    bool has(const char* key) const { return q.hasQueryItem(QString::fromLatin1(key)); }
    int number(const char* key, int fallback) const {
        bool good = false;
        // Absent or non-numeric text leaves `good` false, so "page=abc" is treated like no page at
        // all and the fallback is used.
        const int n = text(key).toInt(&good);
        return good ? n : fallback;
    }
};

// A page of `rows` with its paging keys at the top level.
Json paged(const Json& rows, int page, int perPage = 20) {
    const int total = int(rows.size());
    // Division rounded up: 45 rows at 20 a page give (45 + 19) / 20 = 3 pages. No rows give 0,
    // which max lifts to 1, so that the clamp below has a valid range.
    const int last = std::max(1, (total + perPage - 1) / perPage);
    // A page outside the range is moved to the nearest one instead of being refused: page 9 of 3
    // answers page 3, and page 0 answers page 1.
    page = std::clamp(page, 1, last);
    Json data = Json::array();
    // For page 3 of 45 rows, i runs from 40 to 44, and "from" and "to" below are 41 and 45. With
    // no rows both are null.
    for (int i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i) data.push_back(rows[size_t(i)]);
    return Json{{"data", data},
                {"current_page", page},
                {"last_page", last},
                {"per_page", perPage},
                {"total", total},
                {"from", total ? Json((page - 1) * perPage + 1) : Json()},
                {"to", total ? Json(std::min(total, page * perPage)) : Json()}};
}

// New records are appended at the end of their list, so a reversed copy shows the newest first.
Json reversed(const Json& rows) {
    Json out = Json::array();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) out.push_back(*it);
    return out;
}

// Accepts "2024-03-05", the same with a time after it, since ten characters are read, or
// "05/03/2024". The second form must be the date alone. Other text, empty text included, gives an
// invalid date, which the period filters take as "no limit on this side".
QDate parseDay(const QString& s) {
    QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) d = QDate::fromString(s, QStringLiteral("dd/MM/yyyy"));
    return d;
}

QDate dayOf(const Json& row, const char* key) { return parseDay(str(row, key)); }

// The named fields of a multipart form body (files left out).
QHash<QString, QString> formFields(const RecordedRequest& r) {
    QHash<QString, QString> fields;
    const QByteArray type = r.header("Content-Type");
    const int b = type.indexOf("boundary=");
    // A body that is not multipart has no boundary in its header and yields no fields.
    if (b < 0) return fields;
    // In the body the delimiter is the boundary with "--" before it. The header may quote the
    // boundary, so quotes are removed. Everything after "boundary=" is taken, so it has to be the
    // header's last parameter.
    const QByteArray boundary = "--" + type.mid(b + 9).replace("\"", "");
    static const QRegularExpression nameRe(QStringLiteral("name=\"([^\"]*)\""));
    qsizetype at = r.body.indexOf(boundary);
    while (at >= 0) {
        const qsizetype start = at + boundary.size();
        const qsizetype next = r.body.indexOf(boundary, start);
        // A part lies between two delimiters. The closing delimiter has none after it, and that
        // ends the loop.
        if (next < 0) break;
        const QByteArray part = r.body.mid(start, next - start);
        // A blank line separates the part's headers from its value; a part without one is skipped.
        const qsizetype split = part.indexOf("\r\n\r\n");
        if (split >= 0) {
            const QByteArray head = part.left(split);
            const auto m = nameRe.match(QString::fromUtf8(head));
            // A "filename=" in the headers marks a file, whose bytes must not be decoded as text.
            if (m.hasMatch() && !head.contains("filename=")) {
                QByteArray value = part.mid(split + 4);
                // The line break before the next delimiter belongs to the delimiter, not to the
                // value. One break alone is removed, so line breaks typed by the user survive.
                if (value.endsWith("\r\n")) value.chop(2);
                fields.insert(m.captured(1), QString::fromUtf8(value));
            }
        }
        at = next;
    }
    return fields;
}

}  // namespace

// Everything the handlers share. They capture `this`, and those of installReference also hold
// pointers to lists inside `d`, so the object must keep its address as long as the server can call
// them.
struct Standin::State {
    using Handler = std::function<FakeReply(const RecordedRequest&)>;

    test::FakeServer& server;
    Options options;
    DataSet d;
    // Full paths that must answer 500. No method is stored, so one entry covers GET, PUT and the
    // others on that path.
    QSet<QString> failing;
    // Entries such as "GET /api/v1/ping", in the same form that answers() builds for its lookup.
    QSet<QString> routes;
    QHash<QString, QString> tokens;  // token -> login
    // One field for the whole object, so requests have to be answered one at a time. Open routes
    // do not set it and would see the previous request's login; their handlers must not read it.
    QString caller;                  // login of the request being answered
    // A withdrawal that waits for its confirmation. The status goes from PENDING to APPROVED to
    // COMPLETED when the holder confirms, or from PENDING straight to COMPLETED when it is
    // validated at the counter.
    struct Pending {
        qint64 id;
        QString compte;
        double montant;
        // `guichet` and `operateur` are fixed when the request is made, so the money is booked on
        // that desk whoever completes the withdrawal later.
        QString motif, tiers, piece, guichet, operateur;
        QString statut = QStringLiteral("PENDING");
        int polls = 0;
    };
    // Entries are never removed, and a route for an id is added after its entry. That is why the
    // handlers can use pendings[id], which would otherwise create an empty withdrawal.
    QHash<qint64, Pending> pendings;
    qint64 nextPending = 7001, nextClient = 0, nextVirement = 0, nextChequier = 0, nextCoffre = 0, syncId = 90001;
    QByteArray odvPdf, identitePdf;

    // Members are initialised in the order they are declared: `options` stands before `d`, so
    // buildDataSet receives the filled member and not the argument that was moved from.
    State(test::FakeServer& s, Options o) : server(s), options(std::move(o)), d(buildDataSet(options)) {
        // This numbering fits lists whose ids run without gaps from the given start: with 40
        // customers numbered 1001 to 1040 the next one is 1041. Data with gaps could lead to a
        // number that is already in use.
        nextClient = 1001 + qint64(d.clients.size());
        nextVirement = 1201 + qint64(d.virements.size());
        nextChequier = 501 + qint64(d.chequiers.size());
        // Vault movements are kept newest first, so row 0 has the highest code. The data set must
        // hold at least one movement.
        nextCoffre = d.coffreMouvements[0]["CodeMouvement"].get<qint64>() + 1;
    }

    // Keeps new records on the data set's day. If that is today the real clock is used; otherwise
    // the time stands still at 16:20 of that day, and records made in one run share the same
    // stamp.
    QDateTime now() const {
        const QDateTime real = QDateTime::currentDateTime();
        return real.date() == options.day ? real : QDateTime(options.day, QTime(16, 20));
    }
    QString base() const { return server.baseUrl().toString(); }

    // --- routing -------------------------------------------------------------------------------

    void route(const char* method, const QString& path, Handler handler, bool open = false) {
        // Noted beside the registration so that answers() can tell which addresses exist without
        // sending a request.
        routes.insert(QString::fromLatin1(method) + u' ' + path);
        server.on(method, path).handle([this, path, handler = std::move(handler), open](const RecordedRequest& r) {
            // Tested before the token, so a failing path answers 500 to a caller who is not signed
            // in, and on open routes as well.
            if (failing.contains(path))
                return FakeReply::json(500, Json{{"message", "Erreur interne du serveur. Veuillez réessayer plus tard."}});
            if (!open) {
                const QByteArray auth = r.header("Authorization");
                // "Bearer " is seven characters long. A missing or different header gives an empty
                // token, which is not in `tokens`, and so ends in the 401 below.
                const QString token = auth.startsWith("Bearer ") ? QString::fromLatin1(auth.mid(7)) : QString();
                if (!tokens.contains(token)) return FakeReply::json(401, Json{{"message", "Unauthenticated."}});
                caller = tokens.value(token);
            }
            // Reading JSON of the wrong type or shape throws. Caught here, it becomes a 500 answer
            // with the reason in its message, instead of an exception that leaves the handler.
            try {
                return handler(r);
            } catch (const std::exception& e) {
                return FakeReply::json(500, Json{{"message", std::string("Erreur du serveur : ") + e.what()}});
            }
        });
    }
    // An open route needs no token. The three helpers below have no such flag, so the login, an
    // open POST, calls route() directly.
    void get(const QString& path, Handler h, bool open = false) { route("GET", path, std::move(h), open); }
    void post(const QString& path, Handler h) { route("POST", path, std::move(h)); }
    void put(const QString& path, Handler h) { route("PUT", path, std::move(h)); }
    void del(const QString& path, Handler h) { route("DELETE", path, std::move(h)); }

    // --- lookups -------------------------------------------------------------------------------

    static Json* find(Json& rows, const char* key, const QString& value) {
        // Returns the first row whose field equals the value when written as text, or null. The
        // pointer leads into the array itself: changes through it are kept, but adding to or
        // erasing from the same array can invalidate it. Handlers therefore look a row up again
        // for each request.
        for (Json& row : rows)
            if (str(row, key) == value) return &row;
        return nullptr;
    }
    Json* compte(const QString& code) { return find(d.comptes, "CodeCompte", code); }
    Json* client(qint64 code) { return find(d.clients, "CodeClient", QString::number(code)); }
    const Operator* op(const QString& login) const {
        for (const auto& o : d.operators)
            if (o.login == login) return &o;
        return nullptr;
    }
    QString displayName(const QString& login) const {
        const Operator* o = op(login);
        // An operator may have been deleted while records still carry the login; the login itself
        // is then shown.
        return o ? str(o->record, "PrenOperateur") + u' ' + str(o->record, "NomOperateur") : login;
    }
    // A short copy for records that embed an account. It is made at the time of the request, so it
    // shows the current balance.
    Json compteSummary(const Json& c) const {
        return Json{{"CodeCompte", c["CodeCompte"]},
                    {"titulaire", c["titulaire"]},
                    {"produit", c["produit"]},
                    {"solde", c["solde"]},
                    {"TypeClient", c["TypeClient"]}};
    }
    // Null when the operator has no open desk. Closing a desk removes it from d.desks, so being in
    // the map is what "open" means.
    Json deskOf(const QString& login) const { return d.desks.value(login, Json()); }

    // A journal line, its movement and the account's new balance.
    Json postLine(const QString& code, const QString& type, double amount, bool debit, const QString& guichet,
                  const QString& operateur, const QString& libelle, const QString& reference = {}, const QString& piece = {}) {
        // The result is used without a test, so the caller must have made sure that the account
        // exists. No handler removes accounts, so an account checked when a request was submitted
        // is still there later.
        Json* c = compte(code);
        // With a balance of 50000, a debit of 20000 leaves 30000 and a credit of 20000 gives
        // 70000. Nothing stops the balance from going below zero here; withdrawals, transfers and
        // cheques test it beforehand.
        const double solde = num(*c, "solde") + (debit ? -amount : amount);
        (*c)["solde"] = solde;
        // Taken once, so the journal line and the movement carry the same stamp.
        const QString when = dateTimeText(now());
        // This number ties the two records together: routeLine finds the movement through the same
        // CodeBrouillard.
        const qint64 line = d.nextBrouillard++;
        Json row = {{"CodeBrouillard", line},          {"Guichet", textOrNull(guichet)},
                    {"DateSaisie", text(when)},        {"CodeCompte", text(code)},
                    {"CodeTypeOperation", text(type)}, {"LibelleOperation", text(libelle)},
                    {"Debit", debit ? amount : 0.0},   {"Credit", debit ? 0.0 : amount},
                    {"NomOperateur", text(operateur)}, {"Reference", textOrNull(reference)},
                    {"NumPieceId", textOrNull(piece)}};
        d.brouillards.push_back(row);
        // "Solde" is the balance after the movement. The account statement and the transfer detail
        // work back from it to the balance before.
        d.mouvements.push_back({{"CodeMouvement", d.nextMouvement++},
                                {"CodeBrouillard", line},
                                {"CodeCompte", text(code)},
                                {"DateSaisie", text(when)},
                                {"CodeTypeOperation", text(type)},
                                {"Reference", textOrNull(reference)},
                                {"Debit", debit ? amount : 0.0},
                                {"Credit", debit ? 0.0 : amount},
                                {"Solde", solde},
                                {"NomOperateur", text(operateur)},
                                {"Guichet", textOrNull(guichet)},
                                {"LibelleTypeOperation", text(operationLabel(type))}});
        // Gives the new line its own address. It comes after the push, so the handler finds the
        // row on its first request.
        routeLine(line);
        return row;
    }

    // Newest first, since movements are appended as they happen. The account statement walks this
    // result backwards to get them in order of time.
    Json mouvementsOf(const QString& code) const {
        Json out = Json::array();
        for (auto it = d.mouvements.rbegin(); it != d.mouvements.rend(); ++it)
            if (str(*it, "CodeCompte") == code) out.push_back(*it);
        return out;
    }

    // Works out what a desk should hold from the journal, as no running total is stored. An
    // opening balance of 100000 with deposits of 50000 and withdrawals of 20000 gives 130000.
    Json situation(const Json& desk) const {
        const QString guichet = str(desk, "IndexGuichet");
        const QDate opened = dayOf(desk, "DateOuverture");
        double depots = 0, retraits = 0;
        int count = 0;
        for (const Json& l : d.brouillards) {
            // The line must carry the desk's number and fall on the day the desk was opened; lines
            // of a later day are not counted.
            if (str(l, "Guichet") != guichet || dayOf(l, "DateSaisie") != opened) continue;
            depots += num(l, "Credit");
            retraits += num(l, "Debit");
            ++count;
        }
        const double solde = num(desk, "SoldeOuverture") + depots - retraits;
        return Json{{"guichet", desk},
                    {"solde_ouverture", desk["SoldeOuverture"]},
                    {"total_depots", depots},
                    {"total_retraits", retraits},
                    {"nb_operations", count},
                    {"solde_courant", solde},
                    {"solde_physique_calcule", solde}};
    }

    // --- routes --------------------------------------------------------------------------------

    void install() {
        odvPdf = pdfDocument(QStringLiteral("Ordre de virement"),
                             {QStringLiteral("Donneur d'ordre : voir le compte source"),
                              QStringLiteral("Bénéficiaire : voir le compte destinataire"),
                              QStringLiteral("Montant : voir le virement"), QStringLiteral("Fait à Abidjan")});
        // Built once; the identity document route sends these same bytes for the customers that
        // have documents.
        identitePdf = pdfDocument(QStringLiteral("Carte nationale d'identité"),
                                  {QStringLiteral("République de Côte d'Ivoire"), QStringLiteral("Copie certifiée conforme")});
        // The installers register the fixed paths and, where records have addresses of their own,
        // call the matching route function for the rows already in the data set.
        installSession();
        installReference();
        installClients();
        installComptes();
        installEntreprises();
        installDesks();
        installJournal();
        installWithdrawals();
        installVirements();
        installCheques();
        installCredits();
        installSync();
        installAdmin();
        installCoffre();
        installReports();
    }

    void installSession() {
        get(
            kApi + QStringLiteral("/ping"),
            [this](const RecordedRequest&) {
                return ok(Json{{"status", "ok"}, {"time", text(dateTimeText(now()))}});
            },
            true);
        route(
            "POST", kApi + QStringLiteral("/auth/login"),
            [this](const RecordedRequest& r) {
                const Json body = r.json();
                // Spaces around the login are dropped, but the password is compared as it was
                // sent.
                const QString login = str(body, "LoginOp").trimmed();
                const Operator* o = op(login);
                if (!o || str(body, "MotPasseOp") != options.password)
                    return FakeReply::json(401, Json{{"message", "Identifiant ou mot de passe incorrect."}});
                // Derived from the login alone, so signing in twice gives the same token and
                // leaves one entry in `tokens`. A first sign-in remains valid after a second.
                const QString token = QStringLiteral("standin-") + login;
                tokens.insert(token, login);
                Json keys = Json::array();
                // Abilities are sent once, with the login answer, as a plain list of keys.
                for (const QString& k : o->abilities) keys.push_back(text(k));
                return ok(Json{{"token", text(token)}, {"operateur", o->record}, {"abilities", keys}});
            },
            true);
        post(kApi + QStringLiteral("/auth/logout"), [](const RecordedRequest&) {
            return ok(Json{{"message", "Déconnexion réussie."}});
        });
    }

    void installReference() {
        // Pairs the last part of the address with a pointer to a list in `d`. The handlers keep
        // the pointer and not a copy, so they send the list as it is at the time of the request.
        const std::pair<const char*, Json*> lists[] = {{"villes", &d.villes},
                                                       {"communes", &d.communes},
                                                       {"lien-parentes", &d.liens},
                                                       {"produits", &d.produits},
                                                       {"type-piece-ids", &d.pieces}};
        for (const auto& [name, rows] : lists)
            get(kApi + QStringLiteral("/reference/") + QString::fromLatin1(name),
                [rows](const RecordedRequest&) { return ok(listAnswer(*rows)); });
    }

    // Customers -----------------------------------------------------------------------------------

    void installClients() {
        get(kApi + QStringLiteral("/clients"), [this](const RecordedRequest& r) {
            const Query q(r);
            Json rows = Json::array();
            // Filtering comes before paging, so "total" and "last_page" count the matches and not
            // the whole list.
            for (const Json& c : d.clients)
                if (matches(c, q.text("search"), {"Nom", "Prenoms", "CodeClient", "Contact1", "NumPieceId"})) rows.push_back(c);
            return ok(paged(rows, q.number("page", 1)));
        });
        post(kApi + QStringLiteral("/clients"), [this](const RecordedRequest& r) {
            Json c = r.json();
            // is_object is tested first, because a body that is not an object has no fields to
            // read or to set below.
            if (!c.is_object() || str(c, "Nom").trimmed().isEmpty())
                return refused(QStringLiteral("Le nom est obligatoire."), Json{{"Nom", {"Le champ nom est obligatoire."}}});
            // These fields are set after the body was copied, so a number, date or operator sent
            // by the client is overwritten. The other fields are stored as they came.
            c["CodeClient"] = nextClient++;
            c["DateSaisie"] = text(dateTimeText(now()));
            c["DateModif"] = text(dateTimeText(now()));
            c["Operateur"] = text(caller);
            d.clients.push_back(c);
            // Without this the new customer would be in the list but have no address for its
            // detail, accounts and documents.
            routeClient(c["CodeClient"].get<qint64>());
            return created(Json{{"message", "Client créé avec succès."}, {"data", c}});
        });
        for (const Json& c : d.clients) routeClient(c["CodeClient"].get<qint64>());
        get(
            QStringLiteral("/storage/signature.png"),
            [](const RecordedRequest&) { return FakeReply::bytes(200, signaturePng(QStringLiteral("signature")), "image/png"); },
            true);
    }

    // The handlers keep the number and not a pointer to the row, since the list moves its rows
    // when it grows or shrinks. The routes stay after a deletion, and the detail then answers 404.
    void routeClient(qint64 code) {
        const QString path = kApi + QStringLiteral("/clients/") + QString::number(code);
        get(path, [this, code](const RecordedRequest&) {
            const Json* c = client(code);
            return c ? ok(Json{{"data", *c}}) : notFound(QStringLiteral("Client introuvable."));
        });
        put(path, [this, code](const RecordedRequest& r) {
            Json* c = client(code);
            if (!c) return notFound(QStringLiteral("Client introuvable."));
            const Json body = r.json();
            // A partial update: fields that are sent replace the stored ones, and the rest stay.
            // CodeClient is passed over, because this route and the customer's accounts refer to
            // it.
            if (body.is_object())
                for (const auto& [k, v] : body.items())
                    if (k != "CodeClient") (*c)[k] = v;
            (*c)["DateModif"] = text(dateTimeText(now()));
            return ok(Json{{"message", "Client modifié avec succès."}, {"data", *c}});
        });
        del(path, [this, code](const RecordedRequest&) {
            for (auto it = d.clients.begin(); it != d.clients.end(); ++it)
                if ((*it)["CodeClient"].get<qint64>() == code) {
                    // Erasing invalidates the iterator, so the handler returns at once. The
                    // customer's accounts are kept; their detail then lists no holder.
                    d.clients.erase(it);
                    return ok(Json{{"message", "Client supprimé."}});
                }
            return notFound(QStringLiteral("Client introuvable."));
        });
        get(path + QStringLiteral("/comptes"), [this, code](const RecordedRequest&) {
            Json rows = Json::array();
            // Accounts can exist without CodeClient, hence the contains test before the field is
            // read: reading an absent key of a const object is not allowed.
            for (const Json& c : d.comptes)
                if (c.contains("CodeClient") && c["CodeClient"] == Json(code)) rows.push_back(c);
            return ok(Json{{"data", rows}});
        });
        // Identity document as a file; photo and signature as addresses on the server.
        const bool documents = code % 4 != 2;
        get(path + QStringLiteral("/document/identite"), [this, documents](const RecordedRequest&) {
            return documents ? FakeReply::bytes(200, identitePdf, "application/pdf")
                             : notFound(QStringLiteral("Document introuvable."));
        });
        for (const char* kind : {"photo", "signature"}) {
            // The pictures lie outside the API prefix and are open, so they can be fetched by
            // address without a token.
            const QString file = QStringLiteral("/storage/clients/%1/%2.png").arg(code).arg(QLatin1String(kind));
            get(path + QStringLiteral("/document/") + QLatin1String(kind), [this, documents, file](const RecordedRequest&) {
                if (!documents) return notFound(QStringLiteral("Document introuvable."));
                // Photo and signature are answered as an address built on the running server's own
                // base, unlike the identity document, which comes back as bytes.
                return ok(Json{{"url", text(base() + file)}, {"mime", "image/png"}});
            });
            // Worked out here so that the handler captures a plain flag.
            const bool photo = qstrcmp(kind, "photo") == 0;
            get(
                file,
                [this, code, photo](const RecordedRequest&) {
                    // The customer is looked up again when the picture is fetched. After a
                    // deletion the name and initials are empty, but a picture is still sent.
                    const Json* c = client(code);
                    const QString name = c ? str(*c, "Prenoms") + u' ' + str(*c, "Nom") : QString();
                    const QString initials = c ? str(*c, "Prenoms").left(1) + str(*c, "Nom").left(1) : QString();
                    return FakeReply::bytes(200, photo ? photoPng(initials, quint32(code)) : signaturePng(name), "image/png");
                },
                true);
        }
        post(path + QStringLiteral("/document"), [](const RecordedRequest&) {
            return ok(Json{{"message", "Document enregistré."}});
        });
    }

    // Accounts ------------------------------------------------------------------------------------

    void installComptes() {
        get(kApi + QStringLiteral("/comptes"), [this](const RecordedRequest& r) {
            const Query q(r);
            Json rows = Json::array();
            for (const Json& c : d.comptes)
                if (matches(c, q.text("search"), {"CodeCompte", "titulaire"})) rows.push_back(c);
            return ok(paged(rows, q.number("page", 1)));
        });
        post(kApi + QStringLiteral("/comptes"), [this](const RecordedRequest& r) {
            Json c = r.json();
            const QString produit = str(c, "CodeProduit");
            if (produit.isEmpty()) return refused(QStringLiteral("Le produit est obligatoire."));
            // An account without a customer gets "9" and the number of accounts, padded to three
            // digits: with 57 accounts the owner part is "9057".
            const QString owner = str(c, "CodeClient").isEmpty()
                                      ? QStringLiteral("9%1").arg(d.comptes.size(), 3, 10, QLatin1Char('0'))
                                      : str(c, "CodeClient");
            QString code;
            // Tries the endings 01 to 99 and stops at the first free code. With product "101" and
            // customer 1001 the first account is "101100101" and the second "101100102".
            for (int n = 1; n < 100; ++n) {
                code = produit + owner + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
                if (!compte(code)) break;
            }
            const Json* holder = str(c, "CodeClient").isEmpty() ? nullptr : client(str(c, "CodeClient").toLongLong());
            c["CodeCompte"] = text(code);
            c["DateOuverture"] = text(dateText(now().date()));
            c["DateSaisie"] = text(dateTimeText(now()));
            c["Operateur"] = text(caller);
            // An account opens at zero whatever the body says; its balance then moves through
            // postLine, so that it agrees with the movements.
            c["solde"] = 0;
            c["titulaire"] = holder ? text(str(*holder, "Nom") + u' ' + str(*holder, "Prenoms")) : Json("Nouveau titulaire");
            // The product's name is copied into the account, because lists, cheque books and
            // statements read it from there.
            for (const Json& p : d.produits)
                if (str(p, "CodeProduit") == produit)
                    c["produit"] = Json{{"CodeProduit", p["CodeProduit"]}, {"NomProduit", p["NomProduit"]}};
            d.comptes.push_back(c);
            routeCompte(code);
            return created(Json{{"message", "Compte ouvert avec succès."}, {"data", c}});
        });
        get(kApi + QStringLiteral("/comptes/search"), [this](const RecordedRequest& r) {
            const Query q(r);
            const QString produit = q.text("produit");
            Json rows = Json::array();
            for (const Json& c : d.comptes) {
                if (!produit.isEmpty() && str(c, "CodeProduit") != produit) continue;
                // A closing date marks a closed account. It remains in the full list but is not
                // offered by this search.
                if (!str(c, "DateFermeture").isEmpty()) continue;
                if (matches(c, q.text("q"), {"CodeCompte", "titulaire"})) rows.push_back(c);
                // At most ten suggestions are sent, in the order of the data set; the test follows
                // the push, so the tenth match is included.
                if (rows.size() >= 10) break;
            }
            return ok(Json{{"data", rows}});
        });
        get(kApi + QStringLiteral("/comptes/owners/search"), [this](const RecordedRequest& r) {
            const Query q(r);
            Json rows = Json::array();
            for (const Json& c : d.clients) {
                // A first name followed by a surname is in no single field, so matches() would
                // miss it. The joined name is therefore searched as well.
                const QString whole = str(c, "Prenoms") + u' ' + str(c, "Nom");
                if (matches(c, q.text("q"), {"Nom", "Prenoms", "CodeClient", "Contact1"}) ||
                    folded(whole).contains(folded(q.text("q").trimmed())))
                    rows.push_back(c);
                if (rows.size() >= 10) break;
            }
            return ok(Json{{"data", rows}});
        });
        for (const Json& c : d.comptes) routeCompte(str(c, "CodeCompte"));
    }

    void routeCompte(const QString& code) {
        const QString path = kApi + QStringLiteral("/comptes/") + code;
        get(path, [this, code](const RecordedRequest&) {
            const Json* c = compte(code);
            if (!c) return notFound(QStringLiteral("Compte introuvable."));
            // A copy, so that the holders added for this answer do not become part of the stored
            // account.
            Json data = *c;
            Json holders = Json::array();
            if (c->contains("CodeClient"))
                if (const Json* h = client((*c)["CodeClient"].get<qint64>())) holders.push_back(*h);
            data["clients"] = holders;
            return ok(Json{{"data", data}});
        });
        get(path + QStringLiteral("/mouvements"), [this, code](const RecordedRequest& r) {
            const Query q(r);
            const QDate from = parseDay(q.text("date_from")), to = parseDay(q.text("date_to"));
            Json rows = Json::array();
            for (const Json& m : mouvementsOf(code)) {
                const QDate day = dayOf(m, "DateSaisie");
                // Both limits are inclusive, and a limit that is absent or unreadable is not
                // applied.
                if ((from.isValid() && day < from) || (to.isValid() && day > to)) continue;
                rows.push_back(m);
            }
            return ok(paged(rows, q.number("page", 1)));
        });
        put(path + QStringLiteral("/fermer"), [this, code](const RecordedRequest&) {
            Json* c = compte(code);
            if (!c) return notFound(QStringLiteral("Compte introuvable."));
            // A closed account would otherwise keep money that the global report no longer counts,
            // since that report skips accounts with a closing date.
            if (num(*c, "solde") != 0) return refused(QStringLiteral("Le solde du compte doit être nul avant sa fermeture."));
            (*c)["DateFermeture"] = text(dateText(now().date()));
            return ok(Json{{"message", "Compte fermé."}, {"data", *c}});
        });
    }

    // Enterprises and customer groups --------------------------------------------------------------

    void installEntreprises() {
        get(kApi + QStringLiteral("/entreprises"), [this](const RecordedRequest& r) {
            const Query q(r);
            Json rows = Json::array();
            for (const Json& e : d.entreprises)
                if (matches(e, q.text("search"), {"RaisonSoc", "RCCM", "TypeActivite"})) {
                    // Works on a copy: the documents have an address of their own and are left out
                    // of the list, while the stored row keeps them.
                    Json row = e;
                    row.erase("documents");
                    rows.push_back(row);
                }
            return ok(paged(rows, q.number("page", 1), q.number("per_page", 20)));
        });
        for (const Json& e : d.entreprises) {
            const qint64 id = e["CodeEntreprise"].get<qint64>();
            const QString path = kApi + QStringLiteral("/entreprises/") + QString::number(id);
            get(path, [this, id](const RecordedRequest&) {
                // The result of find is used directly, because no handler adds or removes
                // enterprises after these routes are set up.
                Json e = *find(d.entreprises, "CodeEntreprise", QString::number(id));
                e.erase("documents");
                return ok(Json{{"data", e}});
            });
            get(path + QStringLiteral("/documents"), [this, id](const RecordedRequest&) {
                return ok(Json{{"data", (*find(d.entreprises, "CodeEntreprise", QString::number(id)))["documents"]}});
            });
            // The file name is percent-encoded into the address, apart from !~*'(), which
            // encodeURIComponent leaves alone as well. "Bilan 2024.pdf" is thus found under
            // "Bilan%202024.pdf".
            for (const Json& doc : e["documents"]) {
                const QString name = str(doc, "name");
                const QString raison = str(e, "RaisonSoc");
                get(path + QStringLiteral("/documents/") + QString::fromLatin1(QUrl::toPercentEncoding(name, "!~*'()")),
                    [name, raison](const RecordedRequest&) {
                        // The type in the answer follows the bytes that are sent, not the file
                        // name: a ".jpg" gets a PNG picture with the type image/png.
                        if (name.endsWith(QLatin1String(".jpg")))
                            return FakeReply::bytes(200, photoPng(QStringLiteral("M"), 7), "image/png");
                        return FakeReply::bytes(200, pdfDocument(raison, {name}), "application/pdf");
                    });
            }
        }
        get(kApi + QStringLiteral("/groupes"), [this](const RecordedRequest&) { return ok(Json{{"data", d.groupes}}); });
    }

    // Desks ---------------------------------------------------------------------------------------

    void installDesks() {
        get(kApi + QStringLiteral("/guichets/current"), [this](const RecordedRequest&) {
            return ok(Json{{"data", deskOf(caller)}});
        });
        post(kApi + QStringLiteral("/guichets/ouvrir"), [this](const RecordedRequest& r) {
            // Desks are stored under the operator's login, so a second one would replace the
            // first; it is refused instead.
            if (!deskOf(caller).is_null()) return refused(QStringLiteral("Vous avez déjà un guichet ouvert."));
            const Json body = r.json();
            const double solde = num(body, "SoldeOuverture");
            if (solde < 0) return refused(QStringLiteral("Le solde d'ouverture est invalide."));
            const qint64 index = d.nextDesk++;
            // The closing fields exist from the start as null, so an open and a closed desk have
            // the same shape.
            Json desk{{"IndexGuichet", index},    {"LoginOp", text(caller)},  {"DateOuverture", text(dateTimeText(now()))},
                      {"SoldeOuverture", solde},  {"DateFermeture", nullptr}, {"SoldeFermeture", nullptr},
                      {"SoldePhysique", nullptr}, {"MontantVerse", nullptr}};
            d.desks.insert(caller, desk);
            routeDesk(index);
            return created(Json{{"message", "Guichet ouvert."}, {"data", desk}});
        });
        // Covers every number handed out so far. Numbers whose desk is no longer open get routes
        // too, and answer that the desk is not found or is closed.
        for (qint64 index = 1; index < d.nextDesk; ++index) routeDesk(index);
    }

    // The map is keyed by login, so a search by number has to go through its values. The pointer
    // is good until the map changes.
    const Json* deskByIndex(qint64 index) const {
        for (auto it = d.desks.cbegin(); it != d.desks.cend(); ++it)
            if ((*it)["IndexGuichet"].get<qint64>() == index) return &*it;
        return nullptr;
    }

    void routeDesk(qint64 index) {
        const QString path = kApi + QStringLiteral("/guichets/") + QString::number(index);
        get(path + QStringLiteral("/situation"), [this, index](const RecordedRequest&) {
            const Json* desk = deskByIndex(index);
            return desk ? ok(situation(*desk)) : notFound(QStringLiteral("Guichet introuvable ou fermé."));
        });
        put(path + QStringLiteral("/fermer"), [this, index](const RecordedRequest& r) {
            const Json* desk = deskByIndex(index);
            if (!desk) return notFound(QStringLiteral("Guichet introuvable ou fermé."));
            const Json body = r.json();
            // A copy is needed, since the desk is about to leave the map and `desk` points into
            // it. The balance must also be worked out before the removal.
            Json closed = *desk;
            closed["DateFermeture"] = text(dateTimeText(now()));
            closed["SoldeFermeture"] = situation(*desk)["solde_courant"];
            // The counted cash and the amount handed over are recorded as sent, beside the
            // calculated balance; a difference does not stop the closing.
            closed["SoldePhysique"] = num(body, "SoldePhysique");
            closed["MontantVerse"] = num(body, "MontantVerse");
            // From here on the operator has no open desk and may open another, which gets a new
            // number, so the old desk's journal lines do not count towards it.
            d.desks.remove(str(*desk, "LoginOp"));
            return ok(Json{{"message", "Guichet fermé."}, {"data", closed}});
        });
    }

    // Journal and deposits ------------------------------------------------------------------------

    void installJournal() {
        get(kApi + QStringLiteral("/brouillards"), [this](const RecordedRequest& r) {
            const Query q(r);
            // Without a readable date the filter is off and the whole journal is paged.
            const QDate day = parseDay(q.text("date"));
            Json rows = Json::array();
            for (auto it = d.brouillards.rbegin(); it != d.brouillards.rend(); ++it)
                if (!day.isValid() || dayOf(*it, "DateSaisie") == day) rows.push_back(*it);
            return ok(paged(rows, q.number("page", 1)));
        });
        for (const Json& l : d.brouillards) routeLine(l["CodeBrouillard"].get<qint64>());
        post(kApi + QStringLiteral("/transactions/depot"), [this](const RecordedRequest& r) {
            const Json body = r.json();
            const QString code = str(body, "CodeCompte");
            const double montant = num(body, "Montant");
            const Json* c = compte(code);
            // The account, the amount and the desk are checked before anything is written, so a
            // refused deposit leaves no trace. The desk is needed because its balance is worked
            // out from the lines that carry its number.
            if (!c) return refused(QStringLiteral("Compte introuvable."), Json{{"CodeCompte", {"Le compte n'existe pas."}}});
            if (montant <= 0)
                return refused(QStringLiteral("Le montant doit être positif."), Json{{"Montant", {"Montant invalide."}}});
            const Json desk = deskOf(caller);
            if (desk.is_null()) return refused(QStringLiteral("Aucun guichet ouvert pour cet opérateur."));
            const QString piece = str(body, "NumPieceId");
            const QString motif = str(body, "Motif");
            // An identity number means that someone other than the holder pays in, and it takes
            // precedence over the reason: when both are sent, the label does not mention the
            // reason.
            const QString libelle = !piece.isEmpty()   ? QStringLiteral("Dépôt par un tiers")
                                    : !motif.isEmpty() ? QStringLiteral("Dépôt espèces - ") + motif
                                                       : QStringLiteral("Dépôt espèces");
            // The line names the person who paid in when an identity number was given, and
            // otherwise the operator at the desk.
            const QString name = piece.isEmpty() ? displayName(caller) : str(body, "NomOperateur");
            const Json line =
                postLine(code, QStringLiteral("DEP"), montant, false, str(desk, "IndexGuichet"), name, libelle, {}, piece);
            return created(Json{{"message", "Dépôt effectué avec succès."}, {"data", line}});
        });
    }

    void routeLine(qint64 code) {
        get(kApi + QStringLiteral("/brouillards/") + QString::number(code), [this, code](const RecordedRequest&) {
            const Json* line = find(d.brouillards, "CodeBrouillard", QString::number(code));
            if (!line) return notFound(QStringLiteral("Opération introuvable."));
            Json data = *line;
            if (const Json* c = compte(str(*line, "CodeCompte"))) data["compte"] = compteSummary(*c);
            Json moves = Json::array();
            // postLine writes one movement per line, so the first match is enough. The answer
            // still uses a list, which is empty if no movement is found.
            if (const Json* m = find(d.mouvements, "CodeBrouillard", QString::number(code))) moves.push_back(*m);
            data["mouvements"] = moves;
            data["type_operation"] = Json{{"CodeTypeOperation", (*line)["CodeTypeOperation"]},
                                          {"LibelleTypeOperation", text(operationLabel(str(*line, "CodeTypeOperation")))}};
            return ok(Json{{"data", data}});
        });
    }

    // Withdrawals, confirmed by the holder or at the counter -------------------------------------

    void installWithdrawals() {
        post(kApi + QStringLiteral("/transactions/pending"), [this](const RecordedRequest& r) {
            const Json body = r.json();
            Pending p;
            p.compte = str(body, "CodeCompte");
            p.montant = num(body, "Montant");
            const Json* c = compte(p.compte);
            if (!c) return refused(QStringLiteral("Compte introuvable."));
            if (p.montant <= 0) return refused(QStringLiteral("Le montant doit être positif."));
            // An amount equal to the balance is accepted: 20000 can be withdrawn from an account
            // that holds 20000.
            if (p.montant > num(*c, "solde")) return refused(QStringLiteral("Solde insuffisant pour ce retrait."));
            const Json desk = deskOf(caller);
            if (desk.is_null()) return refused(QStringLiteral("Aucun guichet ouvert pour cet opérateur."));
            // The number is taken after the checks, so refused requests use none up.
            p.id = nextPending++;
            p.motif = str(body, "Motif");
            p.tiers = str(body, "tiers_nom");
            p.piece = str(body, "tiers_piece_num");
            p.guichet = str(desk, "IndexGuichet");
            p.operateur = caller;
            // No money moves yet. The entry goes in before its routes are added, since they read
            // pendings[id].
            pendings.insert(p.id, p);
            routePending(p.id);
            return created(Json{{"message", "Demande de retrait envoyée au client."},
                                {"data",
                                 {{"id", p.id},
                                  {"statut", "PENDING"},
                                  {"CodeCompte", text(p.compte)},
                                  {"Montant", p.montant},
                                  {"expires_at", text(dateTimeText(now().addSecs(300)))}}}});
        });
    }

    // Books a confirmed withdrawal and returns its journal line. It does not look at the status:
    // the two callers must do so. Setting COMPLETED makes both of them refuse a repeat, so the
    // account is debited once.
    Json settle(Pending& p) {
        p.statut = QStringLiteral("COMPLETED");
        const QString libelle =
            p.motif.isEmpty() ? QStringLiteral("Retrait espèces") : QStringLiteral("Retrait espèces - ") + p.motif;
        return postLine(p.compte, QStringLiteral("RET"), p.montant, true, p.guichet,
                        p.tiers.isEmpty() ? displayName(p.operateur) : p.tiers, libelle, {}, p.piece);
    }

    void routePending(qint64 id) {
        const QString path = kApi + QStringLiteral("/transactions/pending/") + QString::number(id);
        get(path, [this, id](const RecordedRequest&) {
            Pending& p = pendings[id];
            ++p.polls;
            // Plays the part of the holder who confirms on a phone. With approveAfterPolls at 3,
            // the first two polls answer PENDING and the third APPROVED. With 0 or less the holder
            // never answers, and the counter code is the way through.
            if (p.statut == QLatin1String("PENDING") && options.approveAfterPolls > 0 && p.polls >= options.approveAfterPolls)
                p.statut = QStringLiteral("APPROVED");
            return ok(Json{{"data", {{"id", id}, {"statut", text(p.statut)}}}});
        });
        post(path + QStringLiteral("/complete"), [this, id](const RecordedRequest&) {
            Pending& p = pendings[id];
            // Completion needs the holder's approval. A withdrawal that is still waiting or
            // already paid out is refused.
            if (p.statut != QLatin1String("APPROVED"))
                return refused(QStringLiteral("Le retrait n'a pas été confirmé par le client."));
            return ok(Json{{"message", "Retrait effectué avec succès."}, {"data", settle(p)}});
        });
        post(path + QStringLiteral("/validate-counter"), [this, id](const RecordedRequest& r) {
            Pending& p = pendings[id];
            // Once the holder has approved, the withdrawal has left PENDING and goes through
            // /complete instead.
            if (p.statut != QLatin1String("PENDING")) return refused(QStringLiteral("Ce retrait n'est plus en attente."));
            // A wrong code leaves the status as it is, so the operator can try again.
            if (str(r.json(), "code_secret") != options.secretCode)
                return refused(QStringLiteral("Code secret incorrect."), Json{{"code_secret", {"Code secret incorrect."}}});
            return ok(Json{{"message", "Retrait validé au guichet."}, {"data", settle(p)}});
        });
    }

    // Transfers -----------------------------------------------------------------------------------

    void installVirements() {
        get(kApi + QStringLiteral("/virements"),
            [this](const RecordedRequest& r) { return ok(paged(reversed(d.virements), Query(r).number("page", 1))); });
        post(kApi + QStringLiteral("/virements"), [this](const RecordedRequest& r) {
            Json body = r.json();
            bool document = false;
            // The client sends plain JSON, or a form when a document is attached. The form's
            // fields are put into an object of the same shape, so the checks below serve both.
            if (!body.is_object()) {
                body = Json::object();
                const auto fields = formFields(r);
                for (auto it = fields.cbegin(); it != fields.cend(); ++it) body[it.key().toStdString()] = text(it.value());
                // The fact that a file came is noted, but its bytes are not stored; the document
                // is generated when someone asks for it.
                document = r.body.contains("name=\"piece\"");
            }
            const QString source = str(body, "CompteSrce"), dest = str(body, "CompteDest");
            // Form values are text, so the amount has to be converted; in JSON it is already a
            // number.
            const double montant = body["Montant"].is_string() ? str(body, "Montant").toDouble() : num(body, "Montant");
            if (!compte(source) || !compte(dest)) return refused(QStringLiteral("Compte source ou destinataire introuvable."));
            if (source == dest) return refused(QStringLiteral("Les comptes source et destinataire doivent être différents."));
            // The balance is not examined at this stage. That happens on approval, because other
            // operations may change it while the transfer waits.
            if (montant <= 0) return refused(QStringLiteral("Le montant doit être positif."));
            const qint64 id = nextVirement++;
            // The transfer waits with its decision fields null. For number 1215 in 2024 an
            // attached document is recorded as "odv/ODV-2024-1215.pdf"; without a document the
            // name is null, and the /odv route then answers 404.
            Json v{{"CodeVirement", id},
                   {"DateSoumis", text(dateTimeText(now()))},
                   {"OperateurSoumis", text(caller)},
                   {"CompteSoumis", text(source)},
                   {"CompteSrce", text(source)},
                   {"CompteDest", text(dest)},
                   {"Montant", montant},
                   {"Statut", "EN_ATTENTE"},
                   {"DateStatut", nullptr},
                   {"OperateurStatut", nullptr},
                   {"MotifRejet", nullptr},
                   {"PorteurOdv", textOrNull(str(body, "PorteurOdv"))},
                   {"FichierOdv", document ? text(QStringLiteral("odv/ODV-%1-%2.pdf").arg(now().date().year()).arg(id)) : Json()},
                   {"DocumentOdvJoint", document ? "1" : "0"}};
            d.virements.push_back(v);
            routeVirement(id);
            return created(Json{{"message", "Virement soumis pour validation."}, {"data", v}});
        });
        for (const Json& v : d.virements) routeVirement(v["CodeVirement"].get<qint64>());
    }

    Json* virement(qint64 id) { return find(d.virements, "CodeVirement", QString::number(id)); }

    void routeVirement(qint64 id) {
        const QString path = kApi + QStringLiteral("/virements/") + QString::number(id);
        get(path, [this, id](const RecordedRequest&) {
            const Json* v = virement(id);
            if (!v) return notFound(QStringLiteral("Virement introuvable."));
            // A copy, because the account summaries and balances below belong to this answer
            // alone.
            Json data = *v;
            const Json* src = compte(str(*v, "CompteSrce"));
            const Json* dst = compte(str(*v, "CompteDest"));
            if (src) data["compte_source"] = compteSummary(*src);
            if (dst) data["compte_destination"] = compteSummary(*dst);
            const double montant = num(*v, "Montant");
            Json soldes = Json::object();
            if (str(*v, "Statut") == QLatin1String("VALIDE")) {
                // For an approved transfer the balances come from its own two movements and not
                // from the accounts, which may have changed since.
                for (const Json& l : d.mouvements) {
                    // The year comes from the submission date, exactly as in the approval handler;
                    // if the two differed, the movements would not be found.
                    if (str(l, "Reference") != QStringLiteral("VIR-%1-%2").arg(dayOf(*v, "DateSoumis").year()).arg(id)) continue;
                    const double after = num(l, "Solde");
                    const bool out = num(l, "Debit") > 0;
                    // The movement with a debit is the source side. With 20000 moved and balances
                    // after of 30000 and 80000, the source had 50000 before and the destination
                    // 60000.
                    soldes[out ? "source" : "destinataire"] =
                        Json{{"avant", out ? after + montant : after - montant}, {"apres", after}};
                }
            } else if (str(*v, "Statut") == QLatin1String("EN_ATTENTE") && src && dst) {
                // While the transfer waits, the figures are a forecast from the present balances.
                // A rejected transfer gets an empty object.
                soldes["source"] = Json{{"avant", (*src)["solde"]}, {"apres", num(*src, "solde") - montant}};
                soldes["destinataire"] = Json{{"avant", (*dst)["solde"]}, {"apres", num(*dst, "solde") + montant}};
            }
            data["soldes_transaction"] = soldes;
            return ok(Json{{"data", data}});
        });
        put(path + QStringLiteral("/statut"), [this, id](const RecordedRequest& r) {
            Json* v = virement(id);
            if (!v) return notFound(QStringLiteral("Virement introuvable."));
            // Once a transfer is approved or rejected its status has changed, so it cannot be
            // booked twice.
            if (str(*v, "Statut") != QLatin1String("EN_ATTENTE"))
                return refused(QStringLiteral("Ce virement a déjà été traité."));
            const Json body = r.json();
            const QString action = str(body, "action");
            const double montant = num(*v, "Montant");
            const QString source = str(*v, "CompteSrce"), dest = str(*v, "CompteDest");
            if (action == QLatin1String("approve")) {
                // Tested before the first posting, since the debit and the credit must happen
                // together or not at all. A balance equal to the amount is enough.
                if (num(*compte(source), "solde") < montant)
                    return refused(QStringLiteral("Solde insuffisant sur le compte source."));
                // Both movements carry this reference, and the detail handler finds them by it.
                // The year is that of the submission, so a transfer sent in December and approved
                // in January keeps its December year.
                const QString ref = QStringLiteral("VIR-%1-%2").arg(dayOf(*v, "DateSoumis").year()).arg(id);
                // postLine adds to the journal and the movements but not to d.virements, so `v`
                // stays valid. No desk is given, as no cash changes hands.
                postLine(source, QStringLiteral("VIRE"), montant, true, {}, displayName(caller),
                         QStringLiteral("Virement vers ") + dest, ref);
                postLine(dest, QStringLiteral("VIRR"), montant, false, {}, displayName(caller),
                         QStringLiteral("Virement de ") + source, ref);
                (*v)["Statut"] = "VALIDE";
            } else if (action == QLatin1String("reject")) {
                (*v)["Statut"] = "REJETE";
                (*v)["MotifRejet"] = body.contains("MotifRejet") ? body["MotifRejet"] : Json();
            } else {
                // Returns before the date and operator are stamped, so an unknown action leaves
                // the transfer waiting.
                return refused(QStringLiteral("Action inconnue."));
            }
            (*v)["DateStatut"] = text(dateTimeText(now()));
            (*v)["OperateurStatut"] = text(caller);
            return ok(Json{{"message", "Statut du virement mis à jour."}, {"data", *v}});
        });
        get(path + QStringLiteral("/odv"), [this, id](const RecordedRequest&) {
            const Json* v = virement(id);
            if (!v || str(*v, "FichierOdv").isEmpty()) return notFound(QStringLiteral("Aucun document ODV pour ce virement."));
            return FakeReply::bytes(200,
                                    pdfDocument(QStringLiteral("Ordre de virement n° %1").arg(id),
                                                {QStringLiteral("Compte à débiter : ") + str(*v, "CompteSrce"),
                                                 QStringLiteral("Compte à créditer : ") + str(*v, "CompteDest"),
                                                 QStringLiteral("Montant : %L1 FCFA").arg(qint64(num(*v, "Montant"))),
                                                 QStringLiteral("Porteur : ") + str(*v, "PorteurOdv"),
                                                 QStringLiteral("Date : ") + str(*v, "DateSoumis").left(10)}),
                                    "application/pdf");
        });
    }

    // Cheque books and cheques --------------------------------------------------------------------

    Json chequierRow(const Json& b) const {
        // The stored row holds the balance from the day the book was recorded. The copy gets the
        // account's current balance in its place.
        Json row = b;
        for (const Json& c : d.comptes)
            if (str(c, "CodeCompte") == str(b, "CodeCompte")) row["solde"] = c["solde"];
        return row;
    }

    void installCheques() {
        get(kApi + QStringLiteral("/chequiers"), [this](const RecordedRequest& r) {
            const Query q(r);
            Json rows = Json::array();
            for (auto it = d.chequiers.rbegin(); it != d.chequiers.rend(); ++it)
                if (!q.has("CodeCompte") || str(*it, "CodeCompte") == q.text("CodeCompte")) rows.push_back(chequierRow(*it));
            return ok(paged(rows, q.number("page", 1)));
        });
        get(kApi + QStringLiteral("/chequiers/next-range"), [this](const RecordedRequest&) {
            int last = 0;
            // The highest final number counts, not that of the last row, so the order of the books
            // does not matter.
            for (const Json& b : d.chequiers) last = std::max(last, str(b, "NumFin").toInt());
            // Proposes 25 cheques, written with seven digits: after 150 come "0000151" to
            // "0000175". With no book yet the range is "0000001" to "0000025".
            return ok(Json{{"NumDebut", text(QStringLiteral("%1").arg(last + 1, 7, 10, QLatin1Char('0')))},
                           {"NumFin", text(QStringLiteral("%1").arg(last + 25, 7, 10, QLatin1Char('0')))}});
        });
        post(kApi + QStringLiteral("/chequiers"), [this](const RecordedRequest& r) {
            const Json body = r.json();
            const Json* c = compte(str(body, "CodeCompte"));
            if (!c) return refused(QStringLiteral("Compte introuvable."));
            const int from = str(body, "NumDebut").toInt(), to = str(body, "NumFin").toInt();
            // Text that is not a number converts to 0 and is refused here too.
            if (from <= 0 || to < from) return refused(QStringLiteral("Plage de numéros invalide."));
            const qint64 id = nextChequier++;
            Json b{{"CodeChequier", id},
                   {"CodeCompte", (*c)["CodeCompte"]},
                   {"NumDebut", body["NumDebut"]},
                   {"NumFin", body["NumFin"]},
                   {"DateSaisie", text(dateTimeText(now()))},
                   {"Operateur", text(caller)},
                   {"nomTitulaire", (*c)["titulaire"]},
                   {"nomProduit", (*c)["produit"]["NomProduit"]},
                   {"solde", (*c)["solde"]}};
            d.chequiers.push_back(b);
            // One cheque per number, both ends included: 151 to 175 makes 25, each with its own
            // address. Inside the loop `num` is the number as text and hides the helper function
            // of that name.
            for (int n = from; n <= to; ++n) {
                const QString num = QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0'));
                d.cheques.push_back({{"NumCheque", text(num)},
                                     {"CodeChequier", id},
                                     {"CodeBrouillard", nullptr},
                                     {"Statut", "EMIS"},
                                     {"Observation", nullptr},
                                     {"DateSaisie", text(dateTimeText(now()))},
                                     {"Operateur", nullptr},
                                     {"Montant", nullptr},
                                     {"CodeCompte", (*c)["CodeCompte"]},
                                     {"titulaire", (*c)["titulaire"]}});
                routeCheque(num);
            }
            routeChequier(id);
            return created(Json{{"message", "Chéquier enregistré."}, {"data", b}});
        });
        get(kApi + QStringLiteral("/chequiers/rapport"), [this](const RecordedRequest& r) {
            const Query q(r);
            const QDate from = parseDay(q.text("date_debut")), to = parseDay(q.text("date_fin"));
            Json rows = Json::array();
            for (auto it = d.chequiers.rbegin(); it != d.chequiers.rend(); ++it) {
                const QDate day = dayOf(*it, "DateSaisie");
                if ((from.isValid() && day < from) || (to.isValid() && day > to)) continue;
                // Here part of an account code is enough, whereas the list of cheque books asks
                // for the whole code.
                if (q.has("CodeCompte") && !str(*it, "CodeCompte").contains(q.text("CodeCompte"), Qt::CaseInsensitive)) continue;
                Json row = chequierRow(*it);
                int total = 0, used = 0;
                double cashed = 0;
                for (const Json& c : d.cheques) {
                    if (c["CodeChequier"] != (*it)["CodeChequier"]) continue;
                    ++total;
                    // A cancelled or rejected cheque can no longer be issued, so it counts as
                    // used, but cashed cheques alone add to the amount. Of 25 cheques with 3
                    // cashed and 1 cancelled, 4 are used and 21 are left.
                    if (str(c, "Statut") != QLatin1String("EMIS")) ++used;
                    if (str(c, "Statut") == QLatin1String("ENCAISSE")) cashed += num(c, "Montant");
                }
                row["nb_total"] = total;
                row["nb_utilises"] = used;
                row["nb_restants"] = total - used;
                row["montant_encaisse"] = cashed;
                rows.push_back(row);
            }
            return ok(paged(rows, q.number("page", 1)));
        });
        for (const Json& b : d.chequiers) routeChequier(b["CodeChequier"].get<qint64>());
        for (const Json& c : d.cheques) routeCheque(str(c, "NumCheque"));
    }

    void routeChequier(qint64 id) {
        const QString path = kApi + QStringLiteral("/chequiers/") + QString::number(id);
        get(path, [this, id](const RecordedRequest&) {
            const Json* b = find(d.chequiers, "CodeChequier", QString::number(id));
            return b ? ok(Json{{"data", chequierRow(*b)}}) : notFound(QStringLiteral("Chéquier introuvable."));
        });
        get(path + QStringLiteral("/cheques"), [this, id](const RecordedRequest& r) {
            const Query q(r);
            Json rows = Json::array();
            for (const Json& c : d.cheques)
                if (c["CodeChequier"] == Json(id) && (!q.has("Statut") || str(c, "Statut") == q.text("Statut")))
                    rows.push_back(c);
            return ok(paged(rows, q.number("page", 1)));
        });
    }

    void routeCheque(const QString& number) {
        const QString path = kApi + QStringLiteral("/cheques/") + number;
        // Looks the cheque up on each call instead of keeping a pointer, since recording a new
        // book adds to d.cheques and may move its rows.
        auto cheque = [this, number]() { return find(d.cheques, "NumCheque", number); };
        get(path, [cheque](const RecordedRequest&) {
            const Json* c = cheque();
            return c ? ok(Json{{"data", *c}}) : notFound(QStringLiteral("Chèque introuvable."));
        });
        post(path + QStringLiteral("/encaisser"), [this, cheque, number](const RecordedRequest& r) {
            Json* c = cheque();
            // The result is used without a null test, because no handler removes cheques. The
            // status test keeps a cheque from being paid twice, or paid after it was cancelled.
            if (str(*c, "Statut") != QLatin1String("EMIS")) return refused(QStringLiteral("Ce chèque n'est pas encaissable."));
            const Json body = r.json();
            const double montant = num(body, "Montant");
            const QString code = str(*c, "CodeCompte");
            if (montant <= 0) return refused(QStringLiteral("Le montant doit être positif."));
            if (num(*compte(code), "solde") < montant)
                return refused(QStringLiteral("Provision insuffisante sur le compte du tireur."));
            // A desk is not required. Without one the line carries no desk number, so it enters no
            // desk's balance, and the daily report puts it under "Siège".
            const Json desk = deskOf(caller);
            const QString libelle = str(body, "LibelleOperation").isEmpty() ? QStringLiteral("Paiement chèque n° ") + number
                                                                            : str(body, "LibelleOperation");
            // The account is debited first, and the cheque then takes the number and date of the
            // resulting line. d.cheques is not touched by postLine, so `c` is still valid.
            const Json line =
                postLine(code, QStringLiteral("CHQ"), montant, true, desk.is_null() ? QString() : str(desk, "IndexGuichet"),
                         displayName(caller), libelle, QStringLiteral("CHQ ") + number);
            (*c)["Statut"] = "ENCAISSE";
            (*c)["Montant"] = montant;
            (*c)["CodeBrouillard"] = line["CodeBrouillard"];
            (*c)["Operateur"] = text(caller);
            (*c)["DateSaisie"] = line["DateSaisie"];
            // An earlier remark is kept when the body has none.
            if (body.contains("Observation")) (*c)["Observation"] = body["Observation"];
            return ok(Json{{"message", "Chèque encaissé avec succès."}, {"data", {{"cheque", *c}, {"brouillard", line}}}});
        });
        // Cancelling and rejecting differ in nothing but the final status, so one handler serves
        // both. No money moves.
        for (const auto& [action, statut] : {std::pair{"annuler", "ANNULE"}, std::pair{"rejeter", "REJETE"}}) {
            const QString target = QString::fromLatin1(statut);
            post(path + u'/' + QLatin1String(action), [this, cheque, target](const RecordedRequest& r) {
                Json* c = cheque();
                if (str(*c, "Statut") != QLatin1String("EMIS"))
                    return refused(QStringLiteral("Seul un chèque émis peut changer de statut."));
                (*c)["Statut"] = text(target);
                // Unlike cashing, this replaces the remark even when none is sent: it then becomes
                // null.
                const Json body = r.json();
                (*c)["Observation"] = body.is_object() ? body.value("Observation", Json()) : Json();
                (*c)["Operateur"] = text(caller);
                (*c)["DateSaisie"] = text(dateTimeText(now()));
                return ok(Json{{"message", "Statut du chèque mis à jour."}, {"data", *c}});
            });
        }
    }

    // Credit products and requests ----------------------------------------------------------------

    void installCredits() {
        get(kApi + QStringLiteral("/credits"),
            [this](const RecordedRequest& r) { return ok(paged(d.credits, Query(r).number("page", 1))); });
        post(kApi + QStringLiteral("/credits"), [this](const RecordedRequest& r) {
            Json c = r.json();
            const QString code = str(c, "CodeCredit");
            if (code.isEmpty()) return refused(QStringLiteral("Le code est obligatoire."));
            // The code is the product's address and its key in the simulation, so it has to be
            // unique.
            if (find(d.credits, "CodeCredit", code)) return refused(QStringLiteral("Ce code de produit existe déjà."));
            c["DateSaisie"] = text(dateTimeText(now()));
            c["Operateur"] = text(caller);
            d.credits.push_back(c);
            routeCredit(code);
            return created(Json{{"message", "Produit de financement créé."}, {"data", c}});
        });
        post(kApi + QStringLiteral("/credits/simuler"), [this](const RecordedRequest& r) {
            const Json body = r.json();
            const Json* c = find(d.credits, "CodeCredit", str(body, "CodeCredit"));
            if (!c) return refused(QStringLiteral("Produit de financement introuvable."));
            const double montant = num(body, "Montant");
            const int duree = int(num(body, "DureeMois"));
            const int differe = int(num(body, "DiffereMois"));
            if (montant <= 0 || duree <= 0) return refused(QStringLiteral("Montant et durée doivent être positifs."));
            if (montant > num(*c, "MontantMaximum"))
                return refused(QStringLiteral("Le montant dépasse le maximum autorisé pour ce produit."));
            // Leaves at least one month for repayment, which keeps `n` below from being zero and
            // the division from failing.
            if (differe >= duree) return refused(QStringLiteral("Le différé doit être inférieur à la durée."));
            const double taux = num(*c, "TauxInteret") / 100.0;
            // The stored percentage is monthly or yearly, and the schedule needs a monthly rate:
            // 12 percent a year becomes 0.12 / 12 = 0.01.
            const double rate = str(*c, "PeriodeInteret") == QLatin1String("MOIS") ? taux : taux / 12.0;
            // Capital is repaid in the months after the deferral: 6 months with 2 deferred leave
            // 4.
            const int n = duree - differe;
            // The constant payment that clears the loan in n months: 120000 at 0.01 over 12 months
            // gives about 10661.85. A rate of zero would divide by zero, so the amount is then
            // split evenly, here into 10000 a month.
            const double annuity = rate > 0 ? montant * rate / (1 - std::pow(1 + rate, -n)) : montant / n;
            Json rows = Json::array();
            double remaining = montant, interets = 0, total = 0;
            for (int k = 1; k <= duree; ++k) {
                // Amounts are rounded to whole units. In that example the first month has 1200 of
                // interest and 9462 of capital, which leaves 110538.
                const double interest = std::round(remaining * rate);
                // Deferred months pay interest on the full amount, and the debt does not shrink.
                const bool deferred = k <= differe;
                double capital = deferred ? 0 : std::round(annuity - interest);
                // The last month takes whatever is left, so the rounding of the earlier months is
                // made good and the capital adds up to the amount borrowed.
                if (k == duree) capital = remaining;
                remaining -= capital;
                interets += interest;
                total += capital + interest;
                rows.push_back({{"numero", k},
                                {"date", text(dateText(now().date().addMonths(k)))},
                                {"capital", capital},
                                {"interet", interest},
                                {"mensualite", capital + interest},
                                {"solde_restant", std::max(0.0, remaining)},
                                {"differe", deferred}});
            }
            return ok(Json{{"echeancier", rows}, {"total_interets", interets}, {"total_remboursement", total}});
        });
        for (const Json& c : d.credits) routeCredit(str(c, "CodeCredit"));

        get(kApi + QStringLiteral("/demandes-credit"), [this](const RecordedRequest& r) {
            const Query q(r);
            Json rows = Json::array();
            for (const Json& dm : d.demandes)
                if (!q.has("statut") || str(dm, "Statut") == q.text("statut")) rows.push_back(dm);
            // Newest first, by comparing the dates as text, which works because the year comes
            // first in them. The stable sort keeps requests with the same date in their original
            // order.
            std::stable_sort(rows.begin(), rows.end(),
                             [](const Json& a, const Json& b) { return str(a, "DateDemande") > str(b, "DateDemande"); });
            return ok(paged(rows, q.number("page", 1)));
        });
        for (const Json& dm : d.demandes) routeDemande(dm["id"].get<qint64>());
    }

    void routeCredit(const QString& code) {
        const QString path = kApi + QStringLiteral("/credits/") + code;
        get(path, [this, code](const RecordedRequest&) {
            const Json* c = find(d.credits, "CodeCredit", code);
            return c ? ok(Json{{"data", *c}}) : notFound(QStringLiteral("Produit de financement introuvable."));
        });
        put(path, [this, code](const RecordedRequest& r) {
            Json* c = find(d.credits, "CodeCredit", code);
            if (!c) return notFound(QStringLiteral("Produit de financement introuvable."));
            const Json body = r.json();
            if (body.is_object())
                for (const auto& [k, v] : body.items()) (*c)[k] = v;
            (*c)["DateModif"] = text(dateTimeText(now()));
            return ok(Json{{"message", "Produit de financement modifié."}, {"data", *c}});
        });
    }

    void routeDemande(qint64 id) {
        const QString path = kApi + QStringLiteral("/demandes-credit/") + QString::number(id);
        auto demande = [this, id]() { return find(d.demandes, "id", QString::number(id)); };
        get(path, [demande](const RecordedRequest&) {
            const Json* dm = demande();
            return dm ? ok(Json{{"data", *dm}}) : notFound(QStringLiteral("Demande introuvable."));
        });
        // Builds the handler for one kind of decision. The shared part refuses requests already
        // treated, adds the remark and stamps date and operator; `change` does the rest. `action`
        // is kept as a bare pointer, so it must be a string literal.
        auto decide = [this, demande](const char* action, std::function<void(Json&, const Json&)> change) {
            return [this, demande, action, change](const RecordedRequest& r) {
                Json* dm = demande();
                // Approval and rejection end this state. Sending back and passing on leave it as
                // it is, so a request can change step several times before it is decided.
                if (str(*dm, "Statut") != QLatin1String("en_attente"))
                    return refused(QStringLiteral("Cette demande a déjà été traitée."));
                const Json body = r.json();
                const QString obs = str(body, "ObservationsOp");
                if (!obs.isEmpty()) {
                    const QString before = str(*dm, "ObservationsOp");
                    (*dm)["ObservationsOp"] = text(before.isEmpty() ? obs : before + u' ' + obs);
                }
                change(*dm, body);
                (*dm)["DateTraitement"] = text(dateTimeText(now()));
                (*dm)["TraitePar"] = text(caller);
                return ok(Json{{"message", text(QStringLiteral("Demande %1.").arg(QString::fromUtf8(action)))}, {"data", *dm}});
            };
        };
        put(path + QStringLiteral("/approuver"), decide("approuvée", [](Json& dm, const Json& body) {
                dm["Statut"] = "approuve";
                // Step 8 closes the request, for an approval as for a rejection; it lies beyond 7,
                // the furthest that passing on can reach.
                dm["Progression"] = 8;
                dm["CodeCredit"] = body.is_object() ? body.value("CodeCredit", Json()) : Json();
            }));
        // Two addresses with the same effect.
        for (const char* refus : {"/rejeter", "/refuser"})
            put(path + QLatin1String(refus), decide("refusée", [](Json& dm, const Json&) {
                    dm["Statut"] = "rejete";
                    dm["Progression"] = 8;
                }));
        put(path + QStringLiteral("/renvoyer"), decide("renvoyée", [](Json& dm, const Json& body) {
                const qint64 step = dm["Progression"].get<qint64>();
                // The step asked for is used if it is a whole number; otherwise the request goes
                // back one step.
                const qint64 target =
                    body.is_object() && body.contains("ProgressionCible") && body["ProgressionCible"].is_number_integer()
                        ? body["ProgressionCible"].get<qint64>()
                        : step - 1;
                // The request must go back, but not below step 2. From step 5, a target of 3 is
                // kept and a target of 7 becomes 4. From step 2 the upper limit would be 1, under
                // the lower one, which clamp does not allow; max prevents that.
                dm["Progression"] = std::clamp<qint64>(target, 2, std::max<qint64>(2, step - 1));
            }));
        put(path + QStringLiteral("/transferer"), decide("transférée", [](Json& dm, const Json&) {
                // Advances one step and stops at 7: step 6 becomes 7, and 7 stays 7.
                dm["Progression"] = std::min<qint64>(7, dm["Progression"].get<qint64>() + 1);
            }));
    }

    // Synchronisation -----------------------------------------------------------------------------

    void installSync() {
        // Acknowledges each operation as synced and hands out a server id, without changing the
        // data set. The number of results equals the number of operations sent.
        post(kApi + QStringLiteral("/sync/push"), [this](const RecordedRequest& r) {
            const Json body = r.json();
            Json results = Json::array();
            int total = 0;
            if (body.contains("operations") && body["operations"].is_array())
                for (const Json& operation : body["operations"]) {
                    ++total;
                    const Json data =
                        operation.is_object() && operation.contains("record_data") ? operation["record_data"] : Json();
                    // The client's own id is sent back, so that it can match each result to its
                    // local record; it is null if none was given.
                    results.push_back({{"local_id", data.is_object() ? data.value("local_id", Json()) : Json()},
                                       {"status", "synced"},
                                       {"server_id", syncId++},
                                       {"error", nullptr}});
                }
            return ok(Json{{"results", results},
                           {"summary", {{"total", total}, {"synced", total}, {"failed", 0}, {"conflicts", 0}}},
                           {"server_time", text(dateTimeText(now()))}});
        });
        get(kApi + QStringLiteral("/sync/pull"), [this](const RecordedRequest& r) {
            // Brings "2024-03-05T16:20:00.000Z" to "2024-03-05 16:20:00", so that it can be
            // compared as text with the stamps in the rows.
            const QString since = Query(r).text("last_sync").left(19).replace(u'T', u' ');
            // Keeps rows stamped strictly later than the last pull; a row with the same second is
            // taken as already known. Without last_sync everything is sent, as for a first pull.
            auto changed = [&](const Json& rows, const char* key) {
                Json out = Json::array();
                for (const Json& row : rows)
                    if (since.isEmpty() || str(row, key) > since) out.push_back(row);
                return out;
            };
            return ok(Json{{"data",
                            {{"t_client", changed(d.clients, "DateModif")},
                             {"t_compte", changed(d.comptes, "DateModif")},
                             {"t_brouillard", changed(d.brouillards, "DateSaisie")},
                             {"t_virement", changed(d.virements, "DateSoumis")}}},
                           {"server_time", text(dateTimeText(now()))}});
        });
    }

    // Administration ------------------------------------------------------------------------------

    Json groupesWithCounts() const {
        // A copy with the counts added. They are worked out from the operators on each request, so
        // they cannot drift when operators are added, moved or removed.
        Json out = d.adminGroupes;
        for (Json& g : out) {
            int n = 0;
            for (const auto& o : d.operators)
                if (str(o.record, "CodeGroupe") == str(g, "CodeGroupe")) ++n;
            g["operateurs_count"] = n;
        }
        return out;
    }

    void installAdmin() {
        get(kApi + QStringLiteral("/admin/groupes"), [this](const RecordedRequest&) {
            return ok(Json{{"data", groupesWithCounts()}});
        });
        post(kApi + QStringLiteral("/admin/groupes"), [this](const RecordedRequest& r) {
            Json g = r.json();
            const QString code = str(g, "CodeGroupe");
            if (code.isEmpty()) return refused(QStringLiteral("Le code du groupe est obligatoire."));
            // The code is part of the address and the link from the operators, so a second group
            // with it could not be told apart.
            if (find(d.adminGroupes, "CodeGroupe", code)) return refused(QStringLiteral("Ce groupe existe déjà."));
            d.adminGroupes.push_back(g);
            routeAdminGroupe(code);
            return created(Json{{"message", "Groupe créé."}, {"data", g}});
        });
        for (const Json& g : d.adminGroupes) routeAdminGroupe(str(g, "CodeGroupe"));
        get(kApi + QStringLiteral("/admin/operateurs"), [this](const RecordedRequest& r) {
            const Query q(r);
            Json rows = Json::array();
            for (const auto& o : d.operators)
                if (matches(o.record, q.text("search"), {"LoginOp", "NomOperateur", "PrenOperateur", "FonctOperateur"}))
                    rows.push_back(o.record);
            return ok(paged(rows, q.number("page", 1)));
        });
        post(kApi + QStringLiteral("/admin/operateurs"), [this](const RecordedRequest& r) {
            Json record = r.json();
            const QString login = str(record, "LoginOp");
            if (login.isEmpty()) return refused(QStringLiteral("Le login est obligatoire."));
            if (op(login)) return refused(QStringLiteral("Ce login existe déjà."), Json{{"LoginOp", {"Ce login existe déjà."}}});
            record.erase("MotPasseOp");  // never sent back
            record["DateSaisie"] = text(dateTimeText(now()));
            Operator o;
            // The login is held apart from the record: op() and the routes go by this field, while
            // the record is what clients see.
            o.login = login;
            o.role = QStringLiteral("créé par l'administration");
            o.record = record;
            d.operators << o;
            routeOperateur(login);
            return created(Json{{"message", "Opérateur créé."}, {"data", record}});
        });
        for (const auto& o : d.operators) routeOperateur(o.login);
    }

    void routeAdminGroupe(const QString& code) {
        // The address holds the encoded code and the lookup uses the plain one, so a code with
        // spaces or accents can still be reached.
        const QString path = kApi + QStringLiteral("/admin/groupes/") + QString::fromLatin1(QUrl::toPercentEncoding(code));
        put(path, [this, code](const RecordedRequest& r) {
            Json* g = find(d.adminGroupes, "CodeGroupe", code);
            if (!g) return notFound(QStringLiteral("Groupe introuvable."));
            const Json body = r.json();
            if (body.is_object())
                for (const auto& [k, v] : body.items())
                    if (k != "CodeGroupe") (*g)[k] = v;
            return ok(Json{{"message", "Groupe modifié."}, {"data", *g}});
        });
        del(path, [this, code](const RecordedRequest&) {
            // Operators refer to their group by its code; deleting a group in use would leave them
            // pointing at nothing.
            for (const auto& o : d.operators)
                if (str(o.record, "CodeGroupe") == code)
                    return refused(QStringLiteral("Impossible de supprimer un groupe utilisé par des opérateurs."));
            for (auto it = d.adminGroupes.begin(); it != d.adminGroupes.end(); ++it)
                if (str(*it, "CodeGroupe") == code) {
                    // The iterator is invalid after the erase, hence the immediate return.
                    d.adminGroupes.erase(it);
                    return ok(Json{{"message", "Groupe supprimé."}});
                }
            return notFound(QStringLiteral("Groupe introuvable."));
        });
    }

    void routeOperateur(const QString& login) {
        const QString path = kApi + QStringLiteral("/admin/operateurs/") + QString::fromLatin1(QUrl::toPercentEncoding(login));
        put(path, [this, login](const RecordedRequest& r) {
            for (auto& o : d.operators)
                if (o.login == login) {
                    const Json body = r.json();
                    // LoginOp stays fixed, since the address, the tokens and the desks are tied to
                    // it. MotPasseOp is passed over because the record is sent back to clients.
                    if (body.is_object())
                        for (const auto& [k, v] : body.items())
                            if (k != "LoginOp" && k != "MotPasseOp") o.record[k] = v;
                    o.record["DateModif"] = text(dateTimeText(now()));
                    return ok(Json{{"message", "Opérateur modifié."}, {"data", o.record}});
                }
            return notFound(QStringLiteral("Opérateur introuvable."));
        });
        del(path, [this, login](const RecordedRequest&) {
            // The login in the address is compared with that of the signed-in operator, before any
            // search.
            if (login == caller) return refused(QStringLiteral("Vous ne pouvez pas supprimer votre propre compte."));
            for (qsizetype i = 0; i < d.operators.size(); ++i)
                if (d.operators[i].login == login) {
                    // Removing an element shifts those behind it, so the loop ends here. Records
                    // that name the operator are kept, and displayName then shows the login.
                    d.operators.removeAt(i);
                    return ok(Json{{"message", "Opérateur supprimé."}});
                }
            return notFound(QStringLiteral("Opérateur introuvable."));
        });
        put(path + QStringLiteral("/reset-password"), [](const RecordedRequest& r) {
            // Five characters are refused and six are accepted; a missing password counts as too
            // short.
            if (str(r.json(), "MotPasseOp").size() < 6)
                return refused(QStringLiteral("Le mot de passe doit contenir au moins 6 caractères."));
            return ok(Json{{"message", "Mot de passe réinitialisé."}});
        });
    }

    // Vault ---------------------------------------------------------------------------------------

    Json openDesks() const {
        Json rows = Json::array();
        for (auto it = d.desks.cbegin(); it != d.desks.cend(); ++it) {
            // The balance comes from situation(), so the vault page and the desk's own page agree.
            const Json sit = situation(*it);
            rows.push_back({{"IndexGuichet", (*it)["IndexGuichet"]},
                            {"LoginOp", (*it)["LoginOp"]},
                            {"Operateur", text(displayName(str(*it, "LoginOp")))},
                            {"DateOuverture", (*it)["DateOuverture"]},
                            {"Solde", sit["solde_courant"]}});
        }
        // The map is keyed by login, so its order says nothing about desk numbers; the rows are
        // sorted to give a steady list.
        std::sort(rows.begin(), rows.end(), [](const Json& a, const Json& b) { return a["IndexGuichet"] < b["IndexGuichet"]; });
        return rows;
    }

    // Records a movement seen from the vault: a debit takes money out and a credit brings it in.
    // From 1000000, a debit of 200000 leaves 800000. The callers must have checked that the vault
    // holds enough.
    void vaultMove(double debit, double credit, const QString& guichet, const QString& banque, const QString& libelle) {
        // Done before the row is built, because "Solde" is the balance after the movement.
        d.soldeCoffre += credit - debit;
        const qint64 code = nextCoffre++;
        // Goes in front, not at the end. The handlers return row 0 as the movement just made, and
        // the constructor relies on the same order to number the next one.
        d.coffreMouvements.insert(d.coffreMouvements.begin(), Json{{"CodeMouvement", code},
                                                                   {"DateSaisie", text(dateTimeText(now()))},
                                                                   {"Libelle", text(libelle)},
                                                                   {"Debit", debit},
                                                                   {"Credit", credit},
                                                                   {"Solde", d.soldeCoffre},
                                                                   {"Operateur", text(displayName(caller))},
                                                                   {"Guichet", textOrNull(guichet)},
                                                                   {"CodeCompteBanque", textOrNull(banque)},
                                                                   {"CodeBrouillard", nullptr}});
        routeCoffreMouvement(code);
    }

    void installCoffre() {
        get(kApi + QStringLiteral("/coffre/position"), [this](const RecordedRequest&) {
            // The total of the bank accounts is added up on each request, as transfers change the
            // individual balances.
            double banques = 0;
            for (const Json& b : d.banques) banques += num(b, "Solde");
            return ok(Json{{"solde_coffre", d.soldeCoffre},
                           {"total_banque", banques},
                           {"liquidite_totale", d.soldeCoffre + banques},
                           {"comptes_banque", d.banques}});
        });
        get(kApi + QStringLiteral("/coffre/guichets-ouverts"), [this](const RecordedRequest&) {
            return ok(Json{{"data", openDesks()}});
        });
        get(kApi + QStringLiteral("/coffre/mouvements"),
            [this](const RecordedRequest& r) { return ok(paged(d.coffreMouvements, Query(r).number("page", 1))); });
        for (const Json& m : d.coffreMouvements) routeCoffreMouvement(m["CodeMouvement"].get<qint64>());
        post(kApi + QStringLiteral("/coffre/mouvement"), [this](const RecordedRequest& r) {
            const Json body = r.json();
            const QString type = str(body, "type");
            const double montant = num(body, "Montant");
            Json* banque = find(d.banques, "CodeCompteBanque", str(body, "CodeCompteBanque"));
            if (!banque) return refused(QStringLiteral("Compte bancaire introuvable."));
            if (montant <= 0) return refused(QStringLiteral("Le montant doit être positif."));
            // The bank gains what the vault loses, so the total liquidity stays the same. The
            // balance is tested before either side changes.
            if (type == QLatin1String("coffre_vers_banque")) {
                if (montant > d.soldeCoffre) return refused(QStringLiteral("Solde du coffre insuffisant."));
                (*banque)["Solde"] = num(*banque, "Solde") + montant;
                vaultMove(montant, 0, {}, str(*banque, "CodeCompteBanque"), QStringLiteral("Versement en banque"));
            } else if (type == QLatin1String("banque_vers_coffre")) {
                // The opposite direction is limited by what the bank account holds; an equal
                // amount is accepted.
                if (montant > num(*banque, "Solde")) return refused(QStringLiteral("Solde bancaire insuffisant."));
                (*banque)["Solde"] = num(*banque, "Solde") - montant;
                vaultMove(0, montant, {}, str(*banque, "CodeCompteBanque"), QStringLiteral("Retrait bancaire pour la caisse"));
            } else {
                return refused(QStringLiteral("Type de mouvement inconnu."));
            }
            return created(Json{{"message", "Mouvement enregistré."}, {"data", d.coffreMouvements[0]}});
        });
        post(kApi + QStringLiteral("/coffre/mouvement-caisse"), [this](const RecordedRequest& r) {
            const Json body = r.json();
            const QString type = str(body, "type");
            const double montant = num(body, "Montant");
            const QString src = str(body, "GuichetSrce"), dst = str(body, "GuichetDest");
            if (montant <= 0) return refused(QStringLiteral("Le montant doit être positif."));
            // The direction is as seen from the vault: supplying a desk is a debit and money
            // coming back is a credit. The desk's number is noted on the movement.
            if (type == QLatin1String("coffre_vers_caisse")) {
                if (montant > d.soldeCoffre) return refused(QStringLiteral("Solde du coffre insuffisant."));
                vaultMove(montant, 0, dst, {}, QStringLiteral("Approvisionnement guichet ") + dst);
            } else if (type == QLatin1String("caisse_vers_coffre")) {
                vaultMove(0, montant, src, {}, QStringLiteral("Versement guichet ") + src);
            } else if (type == QLatin1String("caisse_vers_caisse")) {
                if (src == dst) return refused(QStringLiteral("Les guichets source et destination doivent être différents."));
                // Money that goes from one desk to another does not pass through the vault, so no
                // movement is written and the answer has no "data".
                return created(Json{{"message", "Transfert entre guichets enregistré."}});
            } else {
                return refused(QStringLiteral("Type de mouvement inconnu."));
            }
            return created(Json{{"message", "Mouvement enregistré."}, {"data", d.coffreMouvements[0]}});
        });
    }

    void routeCoffreMouvement(qint64 code) {
        get(kApi + QStringLiteral("/coffre/mouvements/") + QString::number(code), [this, code](const RecordedRequest&) {
            const Json* m = find(d.coffreMouvements, "CodeMouvement", QString::number(code));
            return m ? ok(Json{{"data", *m}}) : notFound(QStringLiteral("Mouvement introuvable."));
        });
    }

    // Reports -------------------------------------------------------------------------------------

    void installReports() {
        get(kApi + QStringLiteral("/reports/controle-journalier"), [this](const RecordedRequest& r) {
            const QDate day = parseDay(Query(r).text("date"));
            // Per key: number of lines, debits, credits. QMap keeps its keys sorted, so the rows
            // of the report come in a steady order.
            QMap<QString, std::array<double, 3>> types, desks;
            int count = 0;
            double debits = 0, credits = 0;
            for (const Json& l : d.brouillards) {
                if (dayOf(l, "DateSaisie") != day) continue;
                const double de = num(l, "Debit"), cr = num(l, "Credit");
                ++count;
                debits += de;
                credits += cr;
                // Each line is counted once by type and once by desk, so both tables add up to the
                // same totals.
                for (auto* table : {&types, &desks}) {
                    // Lines without a desk number, such as those of transfers, are gathered under
                    // "Siège".
                    const QString key = table == &types
                                            ? str(l, "CodeTypeOperation")
                                            : (str(l, "Guichet").isEmpty() ? QStringLiteral("Siège")
                                                                           : QStringLiteral("Guichet ") + str(l, "Guichet"));
                    // A key seen for the first time gets an entry of zeros, so the additions need
                    // no special case.
                    auto& t = (*table)[key];
                    t[0] += 1;
                    t[1] += de;
                    t[2] += cr;
                }
            }
            Json byType = Json::array(), byDesk = Json::array();
            for (auto it = types.cbegin(); it != types.cend(); ++it)
                byType.push_back({{"CodeTypeOperation", text(it.key())},
                                  {"LibelleTypeOperation", text(operationLabel(it.key()))},
                                  {"nb_operations", int(it.value()[0])},
                                  {"total_debits", it.value()[1]},
                                  {"total_credits", it.value()[2]}});
            for (auto it = desks.cbegin(); it != desks.cend(); ++it)
                byDesk.push_back({{"Guichet", text(it.key())},
                                  {"nb_operations", int(it.value()[0])},
                                  {"total_debits", it.value()[1]},
                                  {"total_credits", it.value()[2]}});
            return ok(Json{{"date", text(dateText(day))},
                           {"total_operations", count},
                           {"total_debits", debits},
                           {"total_credits", credits},
                           {"par_type_operation", byType},
                           {"par_guichet", byDesk}});
        });
        get(kApi + QStringLiteral("/reports/controle-global"), [this](const RecordedRequest&) {
            Json rows = Json::array();
            double total = 0;
            int comptes = 0;
            for (const Json& p : d.produits) {
                int n = 0;
                double soldes = 0;
                // Closed accounts are left out, and the grand totals are the sums of the product
                // rows, so the two agree. A product without accounts still gets a row, with zeros.
                for (const Json& c : d.comptes)
                    if (str(c, "CodeProduit") == str(p, "CodeProduit") && str(c, "DateFermeture").isEmpty()) {
                        ++n;
                        soldes += num(c, "solde");
                    }
                comptes += n;
                total += soldes;
                rows.push_back({{"CodeProduit", p["CodeProduit"]},
                                {"NomProduit", p["NomProduit"]},
                                {"nb_comptes", n},
                                {"total_soldes", soldes}});
            }
            return ok(Json{{"total_comptes", comptes}, {"total_soldes", total}, {"par_produit", rows}});
        });
        get(kApi + QStringLiteral("/reports/listing-recettes"), [this](const RecordedRequest& r) {
            const Query q(r);
            const QDate from = parseDay(q.text("date_from")), to = parseDay(q.text("date_to"));
            Json rows = Json::array();
            double total = 0;
            for (auto it = d.brouillards.rbegin(); it != d.brouillards.rend(); ++it) {
                if (str(*it, "CodeTypeOperation") != QLatin1String("DEP")) continue;
                const QDate day = dayOf(*it, "DateSaisie");
                if ((from.isValid() && day < from) || (to.isValid() && day > to)) continue;
                total += num(*it, "Credit");
                // In the journal a deposit is a credit; this report sends the same amount under
                // the key "Debit".
                rows.push_back({{"CodeBrouillard", (*it)["CodeBrouillard"]},
                                {"DateSaisie", (*it)["DateSaisie"]},
                                {"CodeCompte", (*it)["CodeCompte"]},
                                {"LibelleOperation", (*it)["LibelleOperation"]},
                                {"Debit", (*it)["Credit"]},
                                {"Guichet", (*it)["Guichet"]}});
            }
            return ok(Json{{"total", total}, {"nb_operations", int(rows.size())}, {"recettes", rows}});
        });
        get(kApi + QStringLiteral("/reports/releve-compte"), [this](const RecordedRequest& r) {
            const Query q(r);
            const Json* c = compte(q.text("CodeCompte"));
            if (!c) return notFound(QStringLiteral("Compte introuvable."));
            const QDate from = parseDay(q.text("date_from")), to = parseDay(q.text("date_to"));
            Json rows = Json::array();
            // The balance at the start of the period: before its first movement, or the balance now.
            double initial = num(*c, "solde");
            bool started = false;
            // This list is newest first, and the loop walks it from the back to go forward in
            // time. The early exit relies on movements being stored in order of date.
            const Json all = mouvementsOf(str(*c, "CodeCompte"));
            for (auto it = all.rbegin(); it != all.rend(); ++it) {
                const QDate day = dayOf(*it, "DateSaisie");
                if (from.isValid() && day < from) continue;
                // Undoes the first movement on or after the start: a balance of 130000 after a
                // credit of 30000 means 100000 before it. With no such movement the present
                // balance stays as the initial one.
                if (!started) initial = num(*it, "Solde") - num(*it, "Credit") + num(*it, "Debit");
                started = true;
                // Comes after the initial balance is taken. If the period is empty but a later
                // movement exists, the balance before that movement is also the balance of the
                // period.
                if (to.isValid() && day > to) break;
                rows.push_back(*it);
            }
            // An empty period ends as it began.
            const double final_ = rows.empty() ? initial : num(rows.back(), "Solde");
            return ok(Json{{"compte",
                            {{"CodeCompte", (*c)["CodeCompte"]},
                             {"Titulaire", (*c)["titulaire"]},
                             {"Produit", (*c)["produit"]["NomProduit"]}}},
                           {"date_from", text(q.text("date_from"))},
                           {"date_to", text(q.text("date_to"))},
                           {"solde_initial", initial},
                           {"solde_final", final_},
                           {"mouvements", rows}});
        });
        get(kApi + QStringLiteral("/reports/comptes/search"), [this](const RecordedRequest& r) {
            const QString q = Query(r).text("q");
            Json rows = Json::array();
            for (const Json& c : d.comptes) {
                if (matches(c, q, {"CodeCompte", "titulaire"})) rows.push_back(compteSummary(c));
                // At most 15 accounts are returned, closed ones included.
                if (rows.size() >= 15) break;
            }
            return ok(Json{{"data", rows}});
        });
    }
};

// install() runs once the State is complete, since registering the routes reads the data set. The
// handlers keep the State's address, and holding it through a unique_ptr means that address does
// not depend on where this object lies.
Standin::Standin(test::FakeServer& server, Options options) : _s(std::make_unique<State>(server, std::move(options))) {
    _s->install();
}

// Defined here, where State is a complete type: the unique_ptr needs that to delete it.
Standin::~Standin() = default;

const Options& Standin::options() const { return _s->options; }
// A reference to the live list: it shows operators created or removed by requests, so pointers to
// its elements should not be kept across them.
const QList<Operator>& Standin::operators() const { return _s->d.operators; }
const KnownIds& Standin::ids() const { return _s->d.ids; }

// Takes the full registered path, with the API prefix and without a method. A path that has no
// route has no effect on the answers, and setting the same state twice changes nothing.
void Standin::setFailing(const QString& path, bool failing) {
    if (failing)
        _s->failing.insert(path);
    else
        _s->failing.remove(path);
}

// Compares exact text, so the method must be in capitals and the path encoded as it was
// registered. The routes of deleted records still count as answered.
bool Standin::answers(const QByteArray& method, const QString& path) const {
    return _s->routes.contains(QString::fromLatin1(method) + u' ' + path);
}

const Json& Standin::clients() const { return _s->d.clients; }
const Json& Standin::comptes() const { return _s->d.comptes; }
const Json& Standin::brouillards() const { return _s->d.brouillards; }
// A copy, newest first, unlike the lists above; it does not follow later requests.
Json Standin::mouvements(const QString& codeCompte) const { return _s->mouvementsOf(codeCompte); }

}  // namespace veltra::standin
