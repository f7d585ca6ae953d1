/*
 * Builds the whole data set of a small bank branch in memory, as Json records ready to be served.
 * Small helpers at the top turn dates and strings into Json and read fields back; buildDataSet
 * does the rest. It creates customers and accounts with opening balances, then collects counter
 * operations, fees, transfers and cheques as Event values, and only afterwards sorts them by time
 * and replays them against the balances. That replay writes the journal, corrects refused
 * transfers and cheques, and yields the final balances. A single Rng with a fixed seed feeds the
 * random choices, so a draw added, removed or moved shifts the data after it. Ids kept in the
 * result point at records with known properties.
 */
#include "standin_data.h"

#include <QLocale>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <vector>

namespace veltra::standin::detail {

// An invalid date gives an empty string here, because that is what QDate::toString returns for
// one.
QString dateText(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }
// Fixed width with the year first, so comparing two of these texts as strings also compares them
// in time.
QString dateTimeText(const QDateTime& when) { return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

Json text(const QString& s) { return toJson(s); }
// An empty string becomes JSON null rather than "", so optional fields such as a reason or a
// reference read as absent.
Json textOrNull(const QString& s) { return s.isEmpty() ? Json() : toJson(s); }

// Reads a field as text whatever its JSON type. A value that is not an object, a missing key and a
// null all give an empty string, so callers need no test of their own. Integers are written in
// decimal; other types fall through to their JSON form, so 14.5 gives "14.5" and true gives
// "true".
QString str(const Json& object, const char* key) {
    if (!object.is_object()) return {};
    // find() leaves the object untouched and copes with a missing key, which operator[] on a const
    // Json does not.
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return {};
    // Strings must be taken out before the final dump(), which would keep the surrounding quotes.
    if (it->is_string()) return toQString(*it);
    if (it->is_number_integer()) return QString::number(it->get<qint64>());
    return QString::fromStdString(it->dump());
}

// Numeric counterpart of str(). Zero is returned for a missing key, a null and also a number
// stored as text, so the result cannot tell a real 0 from an absent one.
double num(const Json& object, const char* key) {
    if (!object.is_object()) return 0;
    auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return 0;
    return it->get<double>();
}

const QList<OperationType>& operationTypes() {
    // Built on the first call and shared afterwards; callers hold a reference to this one list.
    // The labels are UTF-8 literals, which is why operationLabel decodes them with fromUtf8 while
    // the codes are compared as Latin-1.
    static const QList<OperationType> types{
        {"DEP", "Dépôt espèces"},  {"RET", "Retrait espèces"},    {"VIRE", "Virement émis"},
        {"VIRR", "Virement reçu"}, {"CHQ", "Paiement de chèque"}, {"FRAIS", "Frais de tenue de compte"},
    };
    return types;
}

// Linear search through the short list above: "VIRR" gives "Virement reçu". The journal replay
// uses it to label each movement.
QString operationLabel(const QString& code) {
    for (const auto& t : operationTypes())
        if (code == QLatin1String(t.code)) return QString::fromUtf8(t.label);
    // An unknown code is its own label, so a new operation type still shows something readable.
    return code;
}

// Wraps rows in an object under the key "data"; an empty array gives an object whose "data" is an
// empty array, not an empty object.
Json listAnswer(const Json& rows) { return Json{{"data", rows}}; }

namespace {

// A small deterministic generator: the same data on every machine and every run.
struct Rng {
    // The whole state of the generator. Copying an Rng would make two generators that repeat each
    // other's draws, so it is passed by reference.
    quint64 state;
    explicit Rng(quint64 seed) : state(seed) {}
    // One step of a linear congruential generator. The multiplication overflows on purpose:
    // unsigned arithmetic wraps modulo 2^64, which is part of the method and defined by the
    // language.
    quint32 next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // Keeps the upper 31 bits, because the low bits of such a generator repeat after short
        // cycles. The result lies between 0 and 2^31 - 1.
        return quint32(state >> 33);
    }
    // Both ends are included: between(1, 100) takes next() % 100, which is 0 to 99, and adds 1.
    // The range must satisfy lo <= hi, otherwise the modulus can reach zero. A draw is consumed
    // even when lo equals hi.
    int between(int lo, int hi) { return lo + int(next() % quint32(hi - lo + 1)); }
    // chance(40) is true for draws 1 to 40 out of 100; 0 is never true and 100 always is.
    bool chance(int percent) { return between(1, 100) <= percent; }
    // Draws a number of steps, not an amount, so results are round figures. amount(25000, 1800000,
    // 500) draws 50 to 3600 and multiplies by 500. The divisions are integer ones, so bounds that
    // are not multiples of the step are rounded towards zero.
    double amount(int lo, int hi, int step) { return double(between(lo / step, hi / step)) * step; }
    // Returns a reference into the list, which must hold at least one item. When the list is a
    // temporary, as in pick(us({...})), the result has to be copied within the same expression. An
    // item listed twice is twice as likely to come out.
    template <class T>
    const T& pick(const QList<T>& list) {
        return list[between(0, int(list.size()) - 1)];
    }
};

// Shorthand for the accented literals in the tables, which are decoded as UTF-8.
QString u(const char* s) { return QString::fromUtf8(s); }
QStringList us(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* s : list) out << QString::fromUtf8(s);
    return out;
}

struct Commune {
    int code;
    // Town code; it has to match a code in kVilles, since customer records copy it next to the
    // commune code.
    const char* ville;
    const char* libelle;
    // Needs at least one entry, because a customer living in this commune picks a district from
    // it.
    std::vector<const char*> quartiers;
};

// Row order matters as much as content: buildDataSet picks by position, rows 0 to 10 for the
// Abidjan area and rows 11 to 15 for the other towns. A row inserted in the middle moves that
// boundary, and row 1 is reserved for customer 1004.
const QList<Commune>& communeTable() {
    static const QList<Commune> table{
        {1, "ABJ", "Abobo", {"Abobo Baoulé", "Abobo Gare", "PK 18"}},
        {2, "ABJ", "Adjamé", {"Marché d'Adjamé", "Williamsville", "220 Logements"}},
        {3, "ABJ", "Attécoubé", {"Santé", "Locodjoro"}},
        {4, "ABJ", "Cocody", {"Riviera 2", "Angré 8e tranche", "Deux Plateaux", "Blockhaus"}},
        {5, "ABJ", "Koumassi", {"Koumassi Remblais", "Sicogi"}},
        {6, "ABJ", "Marcory", {"Zone 4", "Marcory Résidentiel", "Anoumabo"}},
        {7, "ABJ", "Plateau", {"Plateau Dokui", "Cité administrative"}},
        {8, "ABJ", "Port-Bouët", {"Vridi", "Gonzagueville"}},
        {9, "ABJ", "Treichville", {"Avenue 16", "Arras"}},
        {10, "ABJ", "Yopougon", {"Niangon Nord", "Selmer", "Toits Rouges", "Maroc"}},
        {11, "ABJ", "Bingerville", {"Cité Feh Kessé"}},
        {20, "BKE", "Bouaké", {"Commerce", "Air France", "Koko"}},
        {30, "YAM", "Yamoussoukro", {"Habitat", "Dioulakro"}},
        {40, "SPD", "San-Pédro", {"Bardot", "Lac"}},
        {50, "KHG", "Korhogo", {"Petit Paris", "Soba"}},
        {60, "DLA", "Daloa", {"Lobia", "Tazibouo"}},
    };
    return table;
}

struct Ville {
    const char* code;
    const char* libelle;
};
// Covers the town codes used by communeTable, plus two towns that have no commune listed there.
const QList<Ville> kVilles{{"ABJ", "Abidjan"}, {"BKE", "Bouaké"}, {"YAM", "Yamoussoukro"}, {"SPD", "San-Pédro"},
                           {"KHG", "Korhogo"}, {"DLA", "Daloa"},  {"MAN", "Man"},          {"GAG", "Gagnoa"}};

// One customer is created per name, in this order, and the code is 1001 plus the position. The
// letters in kSexes go by the same position, so the two must grow together: 45 names, 45 letters.
const QStringList kNoms = us({"KOUASSI", "KONAN",  "YAO",   "TRAORE", "N'GUESSAN", "OUATTARA", "COULIBALY", "BAMBA",  "DIABATE",
                              "TOURE",   "SORO",   "KOFFI", "AKA",    "BROU",      "ASSI",     "DJEDJE",    "GNAGNE", "SANOGO",
                              "TANOH",   "YAPI",   "ZADI",  "ADOU",   "AHOUA",     "BOKA",     "EHUI",      "KOUAME", "DIALLO",
                              "CISSE",   "FOFANA", "GUEI",  "LOUKOU", "MEITE",     "NIAMKE",   "OKOU",      "SEKA",   "TIA",
                              "YEO",     "ZOUZOU", "AMANI", "BEUGRE", "DOSSO",     "GOHOU",    "KACOU",     "N'DRI",  "KONE"});
// The holders' sex, one letter per name above.
const char kSexes[] = "FMFFMFMFFMMFMFFMFMMFFMFMFFMFMMFMFFMFMFMFFMFMF";
// Handed out in order rather than drawn, to the customers marked F.
const QStringList kPrenomsF =
    us({"Adjoua",  "Akissi",     "Mariam", "Amenan",   "Affoué",     "Aya",      "Fatoumata", "Aminata", "Awa",
        "Estelle", "Christelle", "Rosine", "Clarisse", "Bernadette", "Mireille", "Salimata",  "Nadège",  "Prisca",
        "Larissa", "Henriette",  "Odile",  "Jocelyne", "Ange-Marie", "Raïssa",   "Élodie"});
const QStringList kPrenomsM = us({"Kouadio", "Jean-Marc", "Ibrahim",  "Moussa",   "Seydou",     "Hervé",   "Didier",   "Franck",
                                  "Paul",    "Désiré",    "Olivier",  "Karim",    "Arsène",     "Éric",    "Innocent", "Brice",
                                  "Lassina", "Mamadou",   "Théodore", "Wilfried", "Guy-Roland", "Séraphin"});
const QStringList kMetiersF =
    us({"Commerçante", "Couturière", "Infirmière", "Enseignante", "Coiffeuse", "Restauratrice", "Vendeuse de pagnes",
        "Sage-femme", "Secrétaire de direction", "Pharmacienne", "Étudiante", "Agent de saisie"});
const QStringList kMetiersM =
    us({"Mécanicien", "Chauffeur de taxi", "Enseignant", "Planteur de cacao", "Électricien", "Comptable", "Maçon", "Menuisier",
        "Transporteur", "Boulanger", "Agent administratif", "Informaticien"});
// Serves as birthplace for customers, who draw one, and for operators, who take one by position.
const QStringList kLieux = us({"Abidjan", "Bouaké", "Daloa", "Korhogo", "Yamoussoukro", "San-Pédro", "Man", "Gagnoa",
                               "Abengourou", "Divo", "Séguéla", "Bondoukou"});

struct EntrepriseDef {
    const char* raison;
    const char* forme;
    const char* activite;
};
// Position decides the identity: the first entry is company 1 with account CO200101, the second is
// company 2 with CO200201, which one transfer below names literally. The cheque books reach
// position 14, so at least 15 entries are needed.
const QList<EntrepriseDef> kEntreprises{
    {"Boulangerie La Colombe", "SARL", "Boulangerie-pâtisserie"},
    {"Transports Yao & Fils", "SARL", "Transport de marchandises"},
    {"Pharmacie du Plateau Dokui", "SARL", "Pharmacie"},
    {"Coopérative Agricole de Daloa", "SCOOPS", "Commercialisation de cacao"},
    {"Quincaillerie Moderne d'Adjamé", "EI", "Quincaillerie"},
    {"Maquis Le Baobab", "EI", "Restauration"},
    {"Imprimerie Lagunaire", "SA", "Imprimerie"},
    {"Ivoire Froid Services", "SARL", "Froid et climatisation"},
    {"Clinique Sainte-Marthe", "SA", "Santé"},
    {"Groupement des Éleveurs de Korhogo", "GIE", "Élevage"},
    {"BTP Horizon Côte d'Ivoire", "SAS", "Bâtiment et travaux publics"},
    {"Savonnerie de Bouaké", "SARL", "Fabrication de savon"},
    {"Librairie Papeterie Le Savoir", "EI", "Librairie-papeterie"},
    {"Auto-École La Prudence", "SARL", "Auto-école"},
    {"Atelier Couture Akissi Mode", "EI", "Confection"},
    {"Anacarde Export du Nord", "SA", "Import-export"},
    {"Garage Central de Yopougon", "SARL", "Mécanique automobile"},
    {"Cyber Espace Riviera", "EI", "Services informatiques"},
    {"Pêcherie de San-Pédro", "SARL", "Pêche et mareyage"},
    {"École Privée Les Lauriers", "SARL", "Enseignement"},
    {"Menuiserie Bois d'Ébène", "EI", "Menuiserie"},
    {"Société Ivoirienne de Manioc (SIMA)", "SA", "Transformation de manioc"},
};

struct GroupeDef {
    const char* denomination;
    const char* nature;
};
// Groups only get a descriptive record, with codes from 101 upwards; no account or journal line is
// created for them.
const QList<GroupeDef> kGroupes{
    {"Tontine des Femmes de Yopougon", "Tontine"},
    {"GIE des Maraîchers d'Abobo", "GIE"},
    {"Association des Commerçantes d'Adjamé", "Association"},
    {"Coopérative des Pêcheurs de Vridi", "Coopérative"},
    {"Mutuelle des Enseignants de Cocody", "Mutuelle"},
    {"Groupement des Transporteurs de Bouaké", "Groupement"},
    {"Tontine Solidarité Treichville", "Tontine"},
    {"Association des Couturières de Marcory", "Association"},
    {"Union des Jeunes Entrepreneurs de Daloa", "Association"},
};

struct ProduitDef {
    const char* code;
    const char* nom;
};
// Short names for nested product blocks. The full product records in buildDataSet spell the names
// again, so a rename has to be made in both places.
const QList<ProduitDef> kProduits{
    {"CO", "Compte courant"}, {"EP", "Compte épargne"}, {"EPS", "Épargne scolaire"}, {"DAT", "Dépôt à terme"}};

// Falls back to the code itself when the product is unknown, as operationLabel does.
QString produitNom(const QString& code) {
    for (const auto& p : kProduits)
        if (code == QLatin1String(p.code)) return u(p.nom);
    return code;
}

// The two-field product summary nested in accounts and credit products, so a reader of those needs
// no second lookup.
Json produitRecord(const QString& code) { return Json{{"CodeProduit", text(code)}, {"NomProduit", text(produitNom(code))}}; }

// A two-digit prefix followed by exactly eight digits, ten in all; starting the range at 10000000
// avoids any padding.
QString phone(Rng& rng, const char* prefix) {
    return QString::fromLatin1(prefix) + QStringLiteral("%1").arg(rng.between(10000000, 99999999));
}

// Reduces text to lower-case letters and digits for e-mail addresses and file names. "Côte
// d'Ivoire" becomes "cotedivoire": accents go, and so do spaces, hyphens and apostrophes.
QString ascii(QString s) {
    // Decomposition splits "é" into a plain "e" and a combining accent. The filter below then
    // drops just the accent; without this step the whole letter would be lost.
    s = s.normalized(QString::NormalizationForm_D);
    QString out;
    for (QChar c : s)
        if (c.unicode() < 128 && (c.isLetterOrNumber())) out += c.toLower();
    return out;
}

// Turns minutes since midnight into a time of that day: 7 * 60 + 58 is 07:58. Values of 1440 or
// more run on into the next day.
QDateTime at(const QDate& day, int minutes) { return QDateTime(day, QTime(0, 0)).addSecs(qint64(minutes) * 60); }

// --- Operators and permission groups ------------------------------------------------------------

struct OperatorDef {
    const char* login;
    // Has to be a code from groupeAutoDefs: the operator's abilities are looked up through it, and
    // an unknown code would leave the list empty.
    const char* groupe;
    const char* prenom;
    const char* nom;
    const char* fonction;
    const char* titre;
    // Free text. Where it speaks of an open desk it must agree with the desks that buildDataSet
    // opens, as nothing derives one from the other.
    const char* role;
    // Becomes the "O" or "N" of RespoCoffre. It grants nothing by itself, since abilities come
    // from the group alone.
    bool coffre;
};

// Birth date, last login, workstation and entry dates are computed from the position in this list,
// and each entry consumes one phone draw. Reordering changes those fields; adding an entry also
// shifts the customer data drawn afterwards.
const QList<OperatorDef> kOperators{
    {"cdiarra", "CAISSE", "Clémence", "DIARRA", "Caissière", "Mme", "caissière, guichet 3 ouvert", false},
    {"admin", "ADMIN", "Serge", "ATTA", "Administrateur système", "M.", "administrateur, toutes les permissions", false},
    {"rgnahore", "CREDIT", "Roland", "GNAHORE", "Chargé de crédit", "M.", "chargé de crédit", false},
    {"fbakayoko", "OPERATIONS", "Fanta", "BAKAYOKO", "Responsable des opérations", "Mme",
     "responsable des opérations (coffre, virements, chèques)", true},
    {"aessoh", "GERANT", "Alain", "ESSOH", "Gérant d'agence", "M.", "gérant d'agence, toutes les permissions", true},
    {"ytiemoko", "CAISSE", "Yacouba", "TIEMOKO", "Caissier", "M.", "caissier, guichet 4 ouvert", false},
    {"ekouakou", "CAISSE", "Edwige", "KOUAKOU", "Caissière", "Mme", "caissière, sans guichet ouvert", false},
    {"lbeda", "CREDIT", "Laurent", "BEDA", "Analyste financier", "M.", "analyste financier", false},
    {"sdje", "CONFORMITE", "Sandrine", "DJE", "Conseillère en conformité", "Mme", "conseillère en conformité", false},
    {"tkassi", "COMPTA", "Thierry", "KASSI", "Comptable", "M.", "comptable", false},
    {"mgbane", "CREDIT", "Marcel", "GBANE", "Agent de crédit", "M.", "agent de crédit", false},
};

// A permission group: the keys here are copied to each operator of the group, and also published
// in the group's own record.
struct GroupeAutoDef {
    const char* code;
    const char* attribut;
    // Permission keys, or the single entry "*" for the two groups described as having full access
    // or running the branch.
    QStringList abilities;
};

// Builds a fresh list on each call, so buildDataSet calls it once and keeps the result for both of
// its passes.
QList<GroupeAutoDef> groupeAutoDefs() {
    return {
        {"ADMIN", "Administrateurs : accès complet", {"*"}},
        {"GERANT", "Gérance de l'agence", {"*"}},
        {"CAISSE",
         "Caissiers et caissières des guichets",
         {"clients:view", "clients:create", "clients:update", "comptes:view", "comptes:create", "transactions:deposit",
          "transactions:withdraw", "guichets:open", "guichets:close", "guichets:view", "virements:view", "virements:create",
          "cheques:create", "reports:view"}},
        {"CREDIT",
         "Agents et chargés de crédit",
         {"clients:view", "comptes:view", "credits:view", "credits:create", "credits:update", "reports:view"}},
        {"OPERATIONS",
         "Back-office : coffre, virements et chèques",
         {"clients:view", "comptes:view", "comptes:close", "virements:view", "virements:approve", "virements:reject",
          "cheques:view", "cheques:create", "cheques:update", "coffre:view", "coffre:mouvement", "banques:view",
          "banques:mouvement", "reports:view", "reports:export"}},
        {"CONFORMITE",
         "Contrôle de conformité",
         {"clients:view", "comptes:view", "credits:view", "credits:update", "reports:view"}},
        {"COMPTA", "Comptabilité", {"comptes:view", "reports:view", "reports:export", "coffre:view"}},
        {"AUDIT", "Audit interne (lecture seule)", {"clients:view", "comptes:view", "virements:view", "reports:view"}},
    };
}

// --- Journal events -----------------------------------------------------------------------------

struct Event {
    // First sort key of the replay, so it decides which balance the operation meets.
    QDateTime when;
    // Account code, used as the key into the balances during the replay.
    QString compte;
    QString type;
    // Always positive; the direction is in debit. This is the amount asked for, and the replay may
    // book a smaller one for a withdrawal.
    double amount = 0;
    bool debit = false;
    QString guichet;  // "" for the back office
    // Display name rather than login, except for automatic fees, which carry "SYSTEME".
    QString operateur;
    QString libelle;
    QString reference;
    // Identity document number of a third party making a deposit; empty for the other operations.
    QString piece;
    // Both halves of a transfer carry the same index, which is how the credit is dropped when the
    // debit has been refused.
    int virement = -1;  // index of the transfer it belongs to
    // Lets the replay write the journal line number, or a refusal, back into the cheque record.
    int cheque = -1;    // index of the cheque it pays
    int order = 0;      // ties keep the order of creation
};

}  // namespace

// The order of the sections is a dependency chain: operators before names are resolved, customers
// before companies, accounts before events, and every event before the replay. Only after the
// replay are balances and journal links final.
DataSet buildDataSet(const Options& options) {
    DataSet d;
    const QDate day = options.day;
    // Start of the journal window: 75 days, counting both ends. Transfers go back 72 days at most,
    // or 73 when moved off a Sunday, so they stay inside it.
    const QDate first = day.addDays(-74);
    // Shared by the sections below. The value itself matters little, but changing it changes the
    // drawn data throughout.
    Rng rng(20250314);

    // Reference lists.
    d.villes = Json::array();
    for (const auto& v : kVilles)
        d.villes.push_back({{"CodeVille", v.code}, {"CodePays", "CI"}, {"LibelleVille", text(u(v.libelle))}});
    d.communes = Json::array();
    for (const auto& c : communeTable())
        d.communes.push_back({{"CodeCommune", c.code}, {"CodeVille", c.ville}, {"LibelleCommune", text(u(c.libelle))}});
    d.liens = Json::array();
    for (const auto& [code, label] : QList<std::pair<const char*, const char*>>{{"PERE", "Père"},
                                                                                {"MERE", "Mère"},
                                                                                {"CONJ", "Conjoint(e)"},
                                                                                {"FRER", "Frère / Sœur"},
                                                                                {"ENFT", "Enfant"},
                                                                                {"ONCL", "Oncle / Tante"},
                                                                                {"COUS", "Cousin(e)"},
                                                                                {"AMI", "Ami(e)"},
                                                                                {"EMPL", "Employeur"}})
        d.liens.push_back({{"CodeParente", code}, {"LienParente", text(u(label))}});
    // Full product terms. Account records carry their own RetraitMax and DepotMin, set where the
    // accounts are created, so a limit changed here does not reach them. The term deposit has "N"
    // for both withdrawals and deposits, and its account is left out of the counter operations
    // accordingly.
    d.produits = Json::array({
        {{"CodeProduit", "CO"},
         {"NomProduit", "Compte courant"},
         {"Retraits", "O"},
         {"FreqRetraits", "ILLIMITE"},
         {"RetraitMax", 2000000},
         {"Depots", "O"},
         {"FreqDepots", "ILLIMITE"},
         {"DepotMin", 1000},
         {"DureeProduit", nullptr},
         {"EligibleCredit", "O"},
         {"Decouvert", "O"},
         {"TauxDecouvert", 14.5}},
        {{"CodeProduit", "EP"},
         {"NomProduit", text(u("Compte épargne"))},
         {"Retraits", "O"},
         {"FreqRetraits", "MENSUEL"},
         {"RetraitMax", 500000},
         {"Depots", "O"},
         {"FreqDepots", "ILLIMITE"},
         {"DepotMin", 500},
         {"DureeProduit", nullptr},
         {"EligibleCredit", "O"},
         {"Decouvert", "N"},
         {"TauxDecouvert", 0}},
        {{"CodeProduit", "EPS"},
         {"NomProduit", text(u("Épargne scolaire"))},
         {"Retraits", "O"},
         {"FreqRetraits", "ANNUEL"},
         {"RetraitMax", 300000},
         {"Depots", "O"},
         {"FreqDepots", "MENSUEL"},
         {"DepotMin", 2000},
         {"DureeProduit", "12"},
         {"EligibleCredit", "N"},
         {"Decouvert", "N"},
         {"TauxDecouvert", 0}},
        {{"CodeProduit", "DAT"},
         {"NomProduit", text(u("Dépôt à terme"))},
         {"Retraits", "N"},
         {"FreqRetraits", nullptr},
         {"RetraitMax", 0},
         {"Depots", "N"},
         {"FreqDepots", nullptr},
         {"DepotMin", 100000},
         {"DureeProduit", "24"},
         {"EligibleCredit", "N"},
         {"Decouvert", "N"},
         {"TauxDecouvert", 0}},
    });
    d.pieces = Json::array();
    for (const auto& [code, label] : QList<std::pair<const char*, const char*>>{{"CNI", "Carte nationale d'identité"},
                                                                                {"PASS", "Passeport"},
                                                                                {"PERM", "Permis de conduire"},
                                                                                {"CSEJ", "Carte de séjour"},
                                                                                {"ATTES", "Attestation d'identité"}})
        d.pieces.push_back({{"CodePieceId", code}, {"LibellePieceId", text(u(label))}});

    // Operators and their groups.
    const auto groupeDefs = groupeAutoDefs();
    // Lookups by group code, filled before the operators are created because each operator copies
    // its group's abilities and label.
    QHash<QString, QStringList> groupAbilities;
    QHash<QString, int> groupCounts;
    QHash<QString, QString> groupAttribut;
    for (const auto& g : groupeDefs) {
        groupAbilities.insert(QString::fromLatin1(g.code), g.abilities);
        groupAttribut.insert(QString::fromLatin1(g.code), u(g.attribut));
    }
    int opIndex = 0;
    for (const auto& o : kOperators) {
        Operator op;
        op.login = QString::fromLatin1(o.login);
        op.role = u(o.role);
        const QString groupe = QString::fromLatin1(o.groupe);
        // value() yields an empty list for an unknown group, so a mistyped code shows up as an
        // operator without rights.
        op.abilities = groupAbilities.value(groupe);
        // operator[] inserts a zero for a group seen for the first time, so no initialisation is
        // needed.
        groupCounts[groupe] += 1;
        // Dates and flags are spread by position instead of drawn. Operator 2, for example, last
        // logged in two days back at 07:46 and has workstation POSTE-03. The birth day is 3 + 2 *
        // opIndex, which reaches 23 for the eleven operators; a longer list has to keep it within
        // the month.
        op.record = Json{{"LoginOp", text(op.login)},
                         {"CodeGroupe", text(groupe)},
                         {"NomOperateur", text(u(o.nom))},
                         {"PrenOperateur", text(u(o.prenom))},
                         {"FonctOperateur", text(u(o.fonction))},
                         {"TitreOperateur", text(u(o.titre))},
                         {"DateNaisOp", text(dateText(QDate(1975 + opIndex * 2, 1 + opIndex % 12, 3 + opIndex * 2)))},
                         {"LieuNaisOp", text(kLieux[opIndex % kLieux.size()])},
                         {"RespoCoffre", o.coffre ? "O" : "N"},
                         {"RespoMobileMoney", opIndex % 4 == 1 ? "O" : "N"},
                         {"Indicatif", "+225"},
                         {"TelOperateur", text(phone(rng, "07"))},
                         {"DernAuthentif", text(dateTimeText(at(day.addDays(-(opIndex % 3)), 7 * 60 + 40 + opIndex * 3)))},
                         {"DernPoste", text(QStringLiteral("POSTE-%1").arg(opIndex + 1, 2, 10, QLatin1Char('0')))},
                         {"DateSaisie", text(dateTimeText(at(QDate(2021, 2, 1).addDays(opIndex * 37), 10 * 60)))},
                         {"DateModif", text(dateTimeText(at(QDate(2024, 9, 2).addDays(opIndex * 11), 15 * 60)))},
                         {"groupe", {{"CodeGroupe", text(groupe)}, {"AttributGroupe", text(groupAttribut.value(groupe))}}}};
        d.operators << op;
        ++opIndex;
    }
    // Second pass over the groups, after the operators, because the record includes how many of
    // them belong to each group.
    for (const auto& g : groupeDefs) {
        const QString code = QString::fromLatin1(g.code);
        Json keys = Json::array();
        for (const QString& k : g.abilities) keys.push_back(text(k));
        // A group without operators, such as AUDIT, is never in groupCounts and gets the default
        // 0.
        d.adminGroupes.push_back({{"CodeGroupe", text(code)},
                                  {"AttributGroupe", text(u(g.attribut))},
                                  {"abilities", keys},
                                  {"operateurs_count", groupCounts.value(code)}});
    }
    // Resolves a login to "first name last name" from the operator records, so it works only once
    // d.operators is filled. An unknown login comes back as it is.
    auto operatorName = [&](const QString& login) {
        for (const auto& op : d.operators)
            if (op.login == login) return str(op.record, "PrenOperateur") + u' ' + str(op.record, "NomOperateur");
        return login;
    };
    // These logins are written out by hand and must exist in kOperators; nothing checks them here.
    d.ids.cashier = QStringLiteral("cdiarra");
    d.ids.cashier2 = QStringLiteral("ytiemoko");
    d.ids.admin = QStringLiteral("admin");
    d.ids.creditOfficer = QStringLiteral("rgnahore");
    d.ids.operations = QStringLiteral("fbakayoko");
    d.ids.manager = QStringLiteral("aessoh");

    // Customers.
    QHash<QString, double> balances;  // at the first day of the window
    // Pools from which later sections draw accounts. Term deposits are put in none of them, so
    // they receive no operation and keep their opening balance.
    QList<QString> personComptes, savingsComptes, entrepriseComptes;
    // Account code to holder's name, for the cheque books and credit requests created later.
    QHash<QString, QString> holders;
    // Separate counters for women and men, so each list of first names is used in its own order.
    int fi = 0, mi = 0;
    for (int i = 0; i < kNoms.size(); ++i) {
        // Position 3 is thus customer 1004, the one with a fixed profile and the account named in
        // d.ids.busyAccount.
        const qint64 code = 1001 + i;
        // sizeof counts the terminating null, hence the - 1. A name without a letter in kSexes is
        // treated as male instead of reading past the array.
        const bool female = size_t(i) < sizeof(kSexes) - 1 && kSexes[i] == 'F';
        // The modulo lets either list be shorter than its group. At present nothing repeats: 25
        // women for 25 names, 20 men for 22.
        const QString prenom = female ? kPrenomsF[fi++ % kPrenomsF.size()] : kPrenomsM[mi++ % kPrenomsM.size()];
        // Seven customers in ten live in the Abidjan area, rows 0 to 10, and the rest in another
        // town. Customer 1004 is pinned to row 1 and consumes no draw here.
        const int communeIndex = i == 3 ? 1 : (i % 10 < 7 ? rng.between(0, 10) : rng.between(11, 15));
        const Commune& commune = communeTable()[communeIndex];
        const QStringList quartiers = [&] {
            QStringList q;
            for (const char* s : commune.quartiers) q << u(s);
            return q;
        }();
        // Repeated entries act as weights: "Marié(e)" and "Célibataire" each come out two times in
        // six.
        const QString situation = rng.pick(us({"Marié(e)", "Célibataire", "Marié(e)", "Veuf(veuve)", "Célibataire", "Autre"}));
        const bool married = situation == u("Marié(e)");
        const int year = rng.between(1958, 2002);
        QString metier = female ? rng.pick(kMetiersF) : rng.pick(kMetiersM);
        // Overrides the drawn job after the draw, so pinning this customer does not shift the
        // numbers used by the next ones.
        if (i == 3) metier = u("Commerçante");
        // Passports go to positions 7, 20 and 33, residence cards to 11 and 28, and everybody else
        // has a national identity card.
        const QString piece =
            i % 13 == 7 ? QStringLiteral("PASS") : (i % 17 == 11 ? QStringLiteral("CSEJ") : QStringLiteral("CNI"));
        // The prefix and the number of digits follow the type of document. Whichever branch is
        // taken, one draw is consumed.
        const QString pieceNum = piece == QLatin1String("CNI")    ? QStringLiteral("CI%1").arg(rng.between(100000000, 999999999))
                                 : piece == QLatin1String("PASS") ? QStringLiteral("20AD%1").arg(rng.between(10000, 99999))
                                                                  : QStringLiteral("CS-%1").arg(rng.between(100000, 999999));
        // Registrations are 47 days apart with at most 30 days of jitter, so dates rise in the
        // same order as customer codes.
        const QDate saisie = QDate(2019, 1, 7).addDays(i * 47 + rng.between(0, 30));
        // Fields in a braced list are evaluated from first to last, so they take their draws in
        // the order written; moving a field that draws changes the data. Optional fields are null,
        // not empty: a second phone for one customer in four, an e-mail for one in three.
        Json c = {{"CodeClient", code},
                  {"Sexe", female ? "F" : "M"},
                  {"Civilite", female ? (married ? "Madame" : "Mademoiselle") : "Monsieur"},
                  {"Nom", text(kNoms[i])},
                  {"Prenoms", text(prenom)},
                  {"DateNais", text(dateText(QDate(year, rng.between(1, 12), rng.between(1, 28))))},
                  {"LieuNais", text(rng.pick(kLieux))},
                  {"NomPere", text(kNoms[i] + u' ' + rng.pick(kPrenomsM))},
                  {"NomMere", text(kNoms[(i + 7) % kNoms.size()] + u' ' + rng.pick(kPrenomsF))},
                  {"SituationMatri", text(situation)},
                  {"NbEnfant", married ? rng.between(1, 5) : rng.between(0, 1)},
                  {"CodePieceId", text(piece)},
                  {"PrecisionPieceId", nullptr},
                  {"NumPieceId", text(pieceNum)},
                  {"CodePays", "CI"},
                  {"Profession", text(metier)},
                  {"CodeVille", commune.ville},
                  {"CodeCommune", commune.code},
                  {"Quartier", text(rng.pick(quartiers))},
                  {"Rue", text(QStringLiteral("Rue %1").arg(rng.between(1, 48)))},
                  {"NumPorte", text(QStringLiteral("Lot %1").arg(rng.between(3, 480)))},
                  {"Indicatif", "+225"},
                  {"Contact1", text(phone(rng, i % 3 == 1 ? "05" : "07"))},
                  {"Contact2", i % 4 == 0 ? text(phone(rng, "01")) : Json()},
                  {"Email", i % 3 == 0 ? text(ascii(prenom) + u'.' + ascii(kNoms[i]) + QStringLiteral("@exemple.ci")) : Json()},
                  {"DateSaisie", text(dateTimeText(at(saisie, 9 * 60 + rng.between(0, 420))))},
                  {"DateModif", text(dateTimeText(at(saisie.addDays(rng.between(0, 300)), 10 * 60 + rng.between(0, 300))))},
                  {"Operateur", i % 2 ? "cdiarra" : "ekouakou"}};
        d.clients.push_back(c);
        const QString holder = kNoms[i] + u' ' + prenom;
        // The account's text-message number is the customer's main phone, read back from the
        // record so that the two agree.
        const QString gsm = str(c, "Contact1");
        // Creates one account for the current customer: pushes the record, stores the opening
        // balance and the holder, and returns the code. Callers decide whether the code joins a
        // pool.
        auto addCompte = [&](const QString& produit, int suffix, double opening, const QDate& opened) {
            // Product, customer code, then a two-digit suffix: "CO", 1004 and 1 give "CO100401".
            // The fixed suffix per product keeps a customer's accounts distinct.
            const QString codeCompte =
                produit + QString::number(code) + QStringLiteral("%1").arg(suffix, 2, 10, QLatin1Char('0'));
            // "solde" is a placeholder until the journal has been replayed; the opening balance
            // goes into balances instead.
            d.comptes.push_back(
                {{"CodeCompte", text(codeCompte)},
                 {"CodeProduit", text(produit)},
                 {"TypeClient", "INDIVIDUEL"},
                 {"DateOuverture", text(dateText(opened))},
                 {"RetraitMax", produit == QLatin1String("CO") ? 2000000 : (produit == QLatin1String("DAT") ? 0 : 500000)},
                 {"DepotMin", produit == QLatin1String("DAT") ? 100000 : 1000},
                 {"MaxiDecouvert", produit == QLatin1String("CO") && i % 6 == 0 ? 100000 : 0},
                 {"GsmCompte", text(gsm)},
                 {"DateFermeture", nullptr},
                 {"DateSaisie", text(dateTimeText(at(opened, 10 * 60 + rng.between(0, 360))))},
                 {"DateModif", text(dateTimeText(at(opened.addDays(rng.between(0, 200)), 11 * 60)))},
                 {"Operateur", i % 2 ? "cdiarra" : "ekouakou"},
                 {"solde", 0},
                 {"titulaire", text(holder)},
                 {"produit", produitRecord(produit)},
                 {"InfoSms", i % 3 == 0 ? "O" : "N"},
                 {"CodeClient", code}});
            balances.insert(codeCompte, opening);
            holders.insert(codeCompte, holder);
            return codeCompte;
        };
        const QDate opened = saisie.addDays(rng.between(0, 20));
        // Every customer has a current account, so position i in personComptes is also customer
        // 1001 + i.
        personComptes << addCompte(QStringLiteral("CO"), 1, rng.amount(25000, 1800000, 500), opened);
        // One customer in three, starting with the first, has a savings account. That is why
        // EP100102 exists and can be named below.
        if (i % 3 == 0)
            savingsComptes << addCompte(QStringLiteral("EP"), 2, rng.amount(50000, 1200000, 500),
                                        opened.addDays(rng.between(30, 400)));
        if (i % 7 == 2)
            savingsComptes << addCompte(QStringLiteral("EPS"), 3, rng.amount(20000, 350000, 500),
                                        opened.addDays(rng.between(60, 500)));
        // The returned code is deliberately not stored in a pool: counter operations, transfers
        // and cheques therefore never touch a term deposit.
        if (i % 9 == 4)
            addCompte(QStringLiteral("DAT"), 4, rng.amount(1000000, 5000000, 50000), opened.addDays(rng.between(90, 600)));
    }
    // Written out by hand to match codes produced by the loop above: position 3 for the customer
    // and current account, position 0 for the savings account.
    d.ids.client = 1004;
    d.ids.busyAccount = QStringLiteral("CO100401");
    d.ids.savingsAccount = QStringLiteral("EP100102");
    // Replaces the drawn opening balance with a known one. It has to come after the accounts are
    // created, since addCompte inserts its own value.
    balances[d.ids.busyAccount] = 1250000;

    // Enterprises, with a person as representative and a current account each.
    for (int e = 0; e < kEntreprises.size(); ++e) {
        const auto& def = kEntreprises[e];
        const qint64 code = e + 1;
        const QDate created = QDate(2012, 3, 1).addDays(e * 131);
        // The references stay valid because no customer is added in this loop. The two positions
        // differ by 7 among 45 customers, so the second person is never the same as the first.
        const Json& rep = d.clients[(e * 5 + 2) % d.clients.size()];
        const Json& rep2 = d.clients[(e * 5 + 9) % d.clients.size()];
        Json representants = Json::array({{{"client",
                                            {{"CodeClient", rep["CodeClient"]},
                                             {"Nom", rep["Nom"]},
                                             {"Prenoms", rep["Prenoms"]},
                                             {"Contact1", rep["Contact1"]}}},
                                           {"TypeRepresentant", text(e % 3 == 0 ? u("Directeur général") : u("Gérant"))}}});
        // Companies at even positions have a second person as "Mandataire", and the matching
        // document is added below under the same condition.
        if (e % 2 == 0)
            representants.push_back({{"client",
                                      {{"CodeClient", rep2["CodeClient"]},
                                       {"Nom", rep2["Nom"]},
                                       {"Prenoms", rep2["Prenoms"]},
                                       {"Contact1", rep2["Contact1"]}}},
                                     {"TypeOperateur", "Mandataire"}});
        // File-name stem cut to 18 characters: "Boulangerie La Colombe" becomes
        // "boulangerielacolom".
        const QString slug = ascii(u(def.raison)).left(18);
        Json documents = Json::array({{{"name", text(QStringLiteral("bail_%1.pdf").arg(slug))}, {"type", "bail"}},
                                      {{"name", text(QStringLiteral("dfe_%1_2024.pdf").arg(slug))}, {"type", "dfe"}}});
        if (e % 2 == 0)
            documents.push_back({{"name", text(QStringLiteral("mandataire_%1.jpg").arg(code))}, {"type", "mandataire"}});
        if (e % 3 == 1)
            documents.push_back({{"name", text(QStringLiteral("facture_cie_%1.pdf").arg(slug))}, {"type", "facture"}});
        // The registration number is assembled from a town code, the year of creation, one letter
        // picked from "ABM" by position, and a number padded to five digits. The first company
        // gets CI-ABJ-2012-A- followed by its number.
        d.entreprises.push_back({{"CodeEntreprise", code},
                                 {"RaisonSoc", text(u(def.raison))},
                                 {"Sigle", nullptr},
                                 {"RCCM", text(QStringLiteral("CI-%1-%2-%3-%4")
                                                   .arg(e % 4 == 3 ? QStringLiteral("BKE") : QStringLiteral("ABJ"))
                                                   .arg(created.year())
                                                   .arg(QLatin1Char("ABM"[e % 3]))
                                                   .arg(rng.between(1000, 99999), 5, 10, QLatin1Char('0')))},
                                 {"TypeActivite", text(u(def.activite))},
                                 {"DateCreation", text(dateText(created))},
                                 {"forme_juridique", {{"CodeFormeJuridique", def.forme}, {"LibelleFormeJuridique", def.forme}}},
                                 {"representants", representants},
                                 {"documents", documents}});
        // Adding 2000 keeps company accounts apart from personal ones, whose codes start at 1001:
        // company 2 has CO200201, although its own code is just 2.
        const QString codeCompte = QStringLiteral("CO%1").arg(2000 + code) + QStringLiteral("01");
        const QDate opened = created.addDays(rng.between(10, 900));
        // Same fields as a personal account, but with CodeEntreprise in place of CodeClient, so
        // TypeClient tells which key to expect. "solde" is again filled in after the replay.
        d.comptes.push_back({{"CodeCompte", text(codeCompte)},
                             {"CodeProduit", "CO"},
                             {"TypeClient", "ENTREPRISE"},
                             {"DateOuverture", text(dateText(opened))},
                             {"RetraitMax", 10000000},
                             {"DepotMin", 1000},
                             {"MaxiDecouvert", e % 4 == 0 ? 1000000 : 0},
                             {"GsmCompte", rep["Contact1"]},
                             {"DateFermeture", nullptr},
                             {"DateSaisie", text(dateTimeText(at(opened, 11 * 60)))},
                             {"DateModif", text(dateTimeText(at(opened.addDays(40), 16 * 60)))},
                             {"Operateur", "admin"},
                             {"solde", 0},
                             {"titulaire", text(u(def.raison))},
                             {"produit", produitRecord(QStringLiteral("CO"))},
                             {"InfoSms", "O"},
                             {"CodeEntreprise", code}});
        // Much larger than personal openings, as these accounts pay most of the transfers created
        // below.
        balances.insert(codeCompte, rng.amount(2500000, 28000000, 5000));
        holders.insert(codeCompte, u(def.raison));
        entrepriseComptes << codeCompte;
    }
    // The company whose account is the source of the first transfer draft.
    d.ids.entreprise = 2;
    for (int g = 0; g < kGroupes.size(); ++g)
        d.groupes.push_back({{"CodeGroupe", 101 + g},
                             {"Denomination", text(u(kGroupes[g].denomination))},
                             {"NatureGroupe", text(u(kGroupes[g].nature))},
                             {"DateCreation", text(dateText(QDate(2016, 5, 2).addDays(g * 211)))}});

    // Desks: who worked where.
    const QString desk1 = QStringLiteral("ekouakou"), desk3 = QStringLiteral("cdiarra"), desk4 = QStringLiteral("ytiemoko");
    // Any desk number other than "1" or "3" resolves to the operator of desk 4.
    auto deskOf = [&](const QString& guichet) {
        return guichet == QLatin1String("1") ? desk1 : guichet == QLatin1String("3") ? desk3 : desk4;
    };
    // Keyed by login, not by desk number. Null closing fields mark the desk as still open. The
    // opening cash of 750000 equals the amount the vault section hands to desk 3 each morning, so
    // both must change together.
    d.desks.insert(desk3, Json{{"IndexGuichet", 3},
                               {"LoginOp", text(desk3)},
                               {"DateOuverture", text(dateTimeText(at(day, 7 * 60 + 52).addSecs(14)))},
                               {"SoldeOuverture", 750000},
                               {"DateFermeture", nullptr},
                               {"SoldeFermeture", nullptr},
                               {"SoldePhysique", nullptr},
                               {"MontantVerse", nullptr}});
    // Opened at 08:03:40 with 500000, the same sum the vault hands to desk 4 at 07:58.
    d.desks.insert(desk4, Json{{"IndexGuichet", 4},
                               {"LoginOp", text(desk4)},
                               {"DateOuverture", text(dateTimeText(at(day, 8 * 60 + 3).addSecs(40)))},
                               {"SoldeOuverture", 500000},
                               {"DateFermeture", nullptr},
                               {"SoldeFermeture", nullptr},
                               {"SoldePhysique", nullptr},
                               {"MontantVerse", nullptr}});
    // One above the highest desk number in use.
    d.nextDesk = 5;

    // Collected in any order and without looking at balances; the replay sorts them and decides
    // what can really be booked.
    QList<Event> events;
    int order = 0;
    // Takes the event by value and stamps it with a creation number, which settles the order of
    // events at the same instant.
    auto add = [&](Event e) {
        e.order = order++;
        events << e;
    };
    // As elsewhere, repeated labels make the common wording more frequent.
    const QStringList deposits = us(
        {"Dépôt espèces", "Dépôt espèces", "Versement recette du jour", "Dépôt espèces", "Épargne mensuelle", "Dépôt espèces"});
    const QStringList withdrawals = us({"Retrait espèces", "Retrait espèces", "Retrait pour achat de marchandises",
                                        "Retrait espèces", "Retrait frais de scolarité"});
    for (QDate when = first; when <= day; when = when.addDays(1)) {
        if (when.dayOfWeek() == Qt::Sunday) continue;
        const bool today = when == day;
        // Desk 1 worked on past days only. On the current day just desks 3 and 4 are used,
        // matching the two opened above.
        const QStringList guichets = today ? QStringList{"3", "4"} : QStringList{"1", "3", "4"};
        // The current day has a fixed number of operations and takes no draw; past days have 8 to
        // 14.
        const int count = today ? 26 : rng.between(8, 14);
        QList<int> minutes;
        for (int k = 0; k < count; ++k) minutes << rng.between(7 * 60 + 58, 16 * 60 + 5);
        // Adds one more time, so the list is longer than count and the test k == count below
        // becomes true once. Because the list is sorted next, that slot is the last operation of
        // the day, not necessarily the time drawn here.
        if (!today && when != day.addDays(-1) && rng.chance(60)) minutes << rng.between(8 * 60, 16 * 60);  // the busy account
        std::sort(minutes.begin(), minutes.end());
        for (int k = 0; k < minutes.size(); ++k) {
            Event e;
            e.when = at(when, minutes[k]).addSecs(rng.between(0, 59));
            // Splits operations by account type: 1 to 62 personal, 63 to 78 savings, 79 to 100
            // company. It is drawn even when the account is imposed.
            const int kind = rng.between(1, 100);
            // On the current day, operations 2, 11 and 19 are given to the busy account, so it has
            // at least three requests spread over that day.
            if (k == count || (today && (k == 2 || k == 11 || k == 19)))
                e.compte = d.ids.busyAccount;
            else if (kind <= 62)
                e.compte = rng.pick(personComptes);
            else if (kind <= 78)
                e.compte = rng.pick(savingsComptes);
            else
                e.compte = rng.pick(entrepriseComptes);
            const bool entreprise = entrepriseComptes.contains(e.compte);
            e.debit = rng.chance(40);
            e.type = e.debit ? QStringLiteral("RET") : QStringLiteral("DEP");
            // Company amounts are larger and rounded to 5000; personal withdrawals are rounded to
            // 1000 and deposits to 500.
            e.amount = entreprise ? (e.debit ? rng.amount(100000, 1500000, 5000) : rng.amount(150000, 3500000, 5000))
                                  : (e.debit ? rng.amount(5000, 300000, 1000) : rng.amount(5000, 450000, 500));
            e.guichet = guichets[rng.between(0, int(guichets.size()) - 1)];
            e.operateur = operatorName(deskOf(e.guichet));
            e.libelle = e.debit ? rng.pick(withdrawals) : rng.pick(deposits);
            // About 15% of deposits are made by somebody else, whose identity number is recorded.
            // The label replaces the one already drawn. Withdrawals never reach the draw, as &&
            // stops first.
            if (!e.debit && rng.chance(15)) {
                e.piece = QStringLiteral("CI%1").arg(rng.between(100000000, 999999999));
                e.libelle = u("Dépôt par un tiers");
            }
            add(e);
        }
        // Month-end account fees.
        const bool monthEnd = when.addDays(1).month() != when.month() ||
                              (when.dayOfWeek() == Qt::Saturday && when.addDays(2).month() != when.month());
        // monthEnd covers a Saturday followed by a last-of-month Sunday, because Sundays are
        // skipped: for 31 August 2025, a Sunday, fees fall on Saturday the 30th. The current day
        // is excluded, since fees are stamped 19:30 and would lie ahead of the working day.
        if (monthEnd && when < day) {
            for (const QString& c : personComptes + entrepriseComptes) {
                Event e;
                // After the last counter operation, which is before 16:06, so the fee meets the
                // balance left by the day's counter business.
                e.when = at(when, 19 * 60 + 30);
                e.compte = c;
                e.type = QStringLiteral("FRAIS");
                e.debit = true;
                e.amount = entrepriseComptes.contains(c) ? 5000 : 1000;
                e.libelle = u("Frais de tenue de compte ") + QLocale(QLocale::French).monthName(when.month()) + u' ' +
                            QString::number(when.year());
                // No desk is set, so "Guichet" ends up null in the journal for these lines.
                e.operateur = QStringLiteral("SYSTEME");
                add(e);
            }
            // Ends up as the latest fee day in the window, a day for which one fee per personal
            // and company account is requested.
            if (d.ids.busyDay.isNull() || when > d.ids.busyDay) d.ids.busyDay = when;
        }
    }
    // Walks back to the most recent Sunday, the current day included, so it stops after seven
    // tests at most. The counter loop above creates nothing on Sundays.
    for (QDate when = day;; when = when.addDays(-1))
        if (when.dayOfWeek() == Qt::Sunday) {
            d.ids.emptyDay = when;
            break;
        }

    // Transfers.
    const QStringList porteurs =
        us({"KONE Ibrahim", "YAO Akissi", "BAMBA Seydou", "TOURE Awa", "COULIBALY Hervé", "OUATTARA Mariam", "KOUAME Désiré"});
    const QStringList motifsRejet = us({"Solde insuffisant sur le compte source", "Signature du donneur d'ordre non conforme",
                                        "Ordre de virement incomplet : montant en lettres absent"});
    // A transfer before it has an id: drafts are made in order of status, then sorted by date, and
    // only then numbered.
    struct VirementDraft {
        // statut stays invalid while a transfer is pending, and the code below uses isValid() to
        // tell decided ones from the others.
        QDateTime soumis, statut;
        QString source, dest, statutCode, soumisPar, motif, fichier, porteur;
        double montant;
    };
    QList<VirementDraft> drafts;
    for (int k = 0; k < 28; ++k) {
        VirementDraft v;
        // Position fixes the fate of a draft: 0 to 5 pending, 6 to 8 rejected, 9 cancelled, 10 to
        // 27 validated.
        const bool pending = k < 6;
        // Pending transfers are recent: 0 and 1 date from today, 2 and 3 from yesterday, 4 and 5
        // from two days ago. Decided ones are spread over the window and are at least a day old.
        const int back = pending ? (k < 2 ? 0 : k / 2) : rng.between(1, 72);
        v.soumis = at(day.addDays(-back), rng.between(8 * 60 + 30, (k < 2 ? 11 : 15) * 60 + 30));
        // Moves a Sunday to the Saturday before, keeping the time of day.
        if (v.soumis.date().dayOfWeek() == Qt::Sunday) v.soumis = v.soumis.addDays(-1);
        // One draft in five comes from a personal account, with a smaller amount below; the others
        // take the companies in turn.
        v.source = k % 5 == 2 ? rng.pick(personComptes) : entrepriseComptes[k % entrepriseComptes.size()];
        // Draws again until source and destination differ, so no transfer goes from an account to
        // itself.
        do v.dest = k % 3 == 0 ? rng.pick(entrepriseComptes) : rng.pick(personComptes);
        while (v.dest == v.source);
        // Pins a transfer from company 2 to the busy account. Doing it after the draws keeps the
        // sequence for later drafts unchanged.
        if (k == 0) {
            v.source = QStringLiteral("CO200201");
            v.dest = d.ids.busyAccount;
        }
        v.montant = k % 5 == 2 ? rng.amount(20000, 250000, 5000) : rng.amount(100000, 2400000, 5000);
        v.statutCode = pending  ? QStringLiteral("EN_ATTENTE")
                       : k < 9  ? QStringLiteral("REJETE")
                       : k == 9 ? QStringLiteral("ANNULE")
                                : QStringLiteral("VALIDE");
        v.soumisPar = k % 2 ? desk3 : desk4;
        // Decided between 40 minutes and 26 hours after submission.
        if (!pending) v.statut = v.soumis.addSecs(qint64(rng.between(40, 26 * 60)) * 60);
        // A decision that would land on the current day or later is brought back to 35 minutes
        // after submission. Submission is at least a day old and no later than 15:30, so the
        // decision then falls on that same earlier day.
        if (v.statut.isValid() && v.statut.date() >= day) v.statut = v.soumis.addSecs(35 * 60);
        if (v.statutCode == QLatin1String("REJETE")) v.motif = motifsRejet[k % motifsRejet.size()];
        if (v.statutCode == QLatin1String("ANNULE")) v.motif = u("Annulé à la demande du donneur d'ordre");
        // One draft in four has neither an attached file nor a bearer; the test on the bearer
        // below uses the same condition. The number is 31 + 3k on four digits, so draft 0 ends in
        // 0031.
        if (k % 4 != 3)
            v.fichier = QStringLiteral("odv/ODV-%1-%2.pdf").arg(v.soumis.date().year()).arg(31 + k * 3, 4, 10, QLatin1Char('0'));
        v.porteur = k % 4 == 3 ? QString() : porteurs[k % porteurs.size()];
        drafts << v;
    }
    // Sorting before numbering makes transfer ids rise with the submission date.
    std::sort(drafts.begin(), drafts.end(), [](const VirementDraft& a, const VirementDraft& b) { return a.soumis < b.soumis; });
    // From here k is the position after sorting. It equals the position in d.virements, which is
    // what Event::virement stores.
    for (int k = 0; k < drafts.size(); ++k) {
        const auto& v = drafts[k];
        const qint64 id = 1201 + k;
        Json r = {{"CodeVirement", id},
                  {"DateSoumis", text(dateTimeText(v.soumis))},
                  {"OperateurSoumis", text(v.soumisPar)},
                  {"CompteSoumis", text(v.source)},
                  {"CompteSrce", text(v.source)},
                  {"CompteDest", text(v.dest)},
                  {"Montant", v.montant},
                  {"Statut", text(v.statutCode)},
                  {"DateStatut", v.statut.isValid() ? text(dateTimeText(v.statut)) : Json()},
                  {"OperateurStatut", v.statut.isValid() ? text(d.ids.operations) : Json()},
                  {"MotifRejet", textOrNull(v.motif)},
                  {"PorteurOdv", textOrNull(v.porteur)},
                  {"FichierOdv", textOrNull(v.fichier)},
                  {"DocumentOdvJoint", v.fichier.isEmpty() ? "0" : "1"}};
        d.virements.push_back(r);
        // Only validated transfers move money. The debit is added before the credit and both share
        // one instant, so the creation order makes the replay meet the debit first and learn
        // whether the credit may follow.
        if (v.statutCode == QLatin1String("VALIDE")) {
            const QString ref = QStringLiteral("VIR-%1-%2").arg(v.soumis.date().year()).arg(id);
            Event out;
            out.when = v.statut;
            out.compte = v.source;
            out.type = QStringLiteral("VIRE");
            out.debit = true;
            out.amount = v.montant;
            out.libelle = u("Virement vers ") + v.dest;
            out.reference = ref;
            out.operateur = operatorName(d.ids.operations);
            out.virement = k;
            add(out);
            // Copied from the debit so that time, amount, reference and transfer index are
            // identical; only the account, type, direction and label change.
            Event in = out;
            in.compte = v.dest;
            in.type = QStringLiteral("VIRR");
            in.debit = false;
            in.libelle = u("Virement de ") + v.source;
            add(in);
        }
    }
    for (int k = 0; k < drafts.size(); ++k) {
        const Json& v = d.virements[k];
        const QString statut = str(v, "Statut");
        // Zero means not found yet, so the first pending transfer that has a file is kept. The
        // pinned draft 0 has one, which guarantees a match.
        if (statut == QLatin1String("EN_ATTENTE") && !str(v, "FichierOdv").isEmpty() && !d.ids.pendingVirement)
            d.ids.pendingVirement = v["CodeVirement"].get<qint64>();
        if (statut == QLatin1String("VALIDE")) d.ids.validatedVirement = v["CodeVirement"].get<qint64>();
        if (statut == QLatin1String("REJETE") && !d.ids.rejectedVirement)
            d.ids.rejectedVirement = v["CodeVirement"].get<qint64>();
    }

    // Cheque books: 25 cheques each; cashed cheques are journal lines.
    for (int k = 0; k < 24; ++k) {
        const qint64 id = 501 + k;
        // The first 16 books go to every third personal account; position 15 wraps round to the
        // first account, which therefore has two books. The other eight go to every second
        // company.
        const QString compte = k < 16 ? personComptes[(k * 3) % personComptes.size()] : entrepriseComptes[(k - 16) * 2];
        // Books are issued 11 days apart, the oldest 265 days ago and the newest 12 days ago, so
        // ids follow the issue dates.
        const QDate issued = day.addDays(-(12 + (23 - k) * 11));
        // Each book takes the next 25 numbers, so no cheque number occurs twice: book 0 covers
        // 1001 to 1025 and book 1 starts at 1026.
        const int startNum = 1001 + k * 25;
        d.chequiers.push_back({{"CodeChequier", id},
                               {"CodeCompte", text(compte)},
                               {"NumDebut", text(QStringLiteral("%1").arg(startNum, 7, 10, QLatin1Char('0')))},
                               {"NumFin", text(QStringLiteral("%1").arg(startNum + 24, 7, 10, QLatin1Char('0')))},
                               {"DateSaisie", text(dateTimeText(at(issued, 10 * 60 + k * 7)))},
                               {"Operateur", text(k % 2 ? d.ids.operations : desk1)},
                               {"nomTitulaire", text(holders.value(compte))},
                               {"nomProduit", text(produitNom(QStringLiteral("CO")))},
                               {"solde", 0}});
        // One book has a fixed layout for lookups by id. Its cheques 0 to 10 are used, with 4
        // rejected and 8 cancelled, and the rest are blank.
        const bool known = k == 17;
        // Elsewhere about one cheque is used per fortnight since issue, plus 0 to 3. The cap of 24
        // leaves at least the last cheque of a book unused.
        const int used = known ? 11 : std::min(24, rng.between(0, 3) + int(issued.daysTo(day) / 14));
        for (int n = 0; n < 25; ++n) {
            const QString num = QStringLiteral("%1").arg(startNum + n, 7, 10, QLatin1Char('0'));
            QString statut = QStringLiteral("EMIS");
            if (n < used) {
                statut = QStringLiteral("ENCAISSE");
                // Overrides the cashed status in a few cases; the cancellation test comes second
                // and wins when both apply. The fixed book takes no draws here.
                if (known ? n == 4 : rng.chance(6)) statut = QStringLiteral("REJETE");
                if (known ? n == 8 : rng.chance(4)) statut = QStringLiteral("ANNULE");
            }
            const bool entreprise = k >= 16;
            const double montant = entreprise ? rng.amount(150000, 2500000, 5000) : rng.amount(15000, 450000, 500);
            // Books issued before the window start using cheques at its first day, because the
            // journal holds nothing earlier.
            const QDate lo = std::max(issued.addDays(2), first);
            // Spreads used cheques evenly and in number order. With 74 days left and 11 used, the
            // first falls 74 * 1 / 12 = 6 days after lo and the last 67 days after. For unused
            // cheques the date may pass the current day, but it is ignored.
            QDate cashed = lo.addDays(qint64(lo.daysTo(day)) * (n + 1) / (used + 1));
            if (cashed.dayOfWeek() == Qt::Sunday) cashed = cashed.addDays(-1);
            // An unused cheque has no operator and no amount and carries the book's issue date. A
            // cancelled one has no amount either, while a rejected one keeps it. CodeBrouillard
            // remains null until the replay books the payment.
            Json cheque = {
                {"NumCheque", text(num)},
                {"CodeChequier", id},
                {"CodeBrouillard", nullptr},
                {"Statut", text(statut)},
                {"Observation", nullptr},
                {"DateSaisie", text(dateTimeText(at(statut == QLatin1String("EMIS") ? issued : cashed, 9 * 60 + n * 13)))},
                {"Operateur", statut == QLatin1String("EMIS") ? Json() : text(k % 2 ? desk3 : desk4)},
                {"Montant", statut == QLatin1String("EMIS") || statut == QLatin1String("ANNULE") ? Json() : Json(montant)},
                {"CodeCompte", text(compte)},
                {"titulaire", text(holders.value(compte))}};
            if (statut == QLatin1String("REJETE")) cheque["Observation"] = "Provision insuffisante";
            if (statut == QLatin1String("ANNULE")) cheque["Observation"] = text(u("Chèque perdu, opposition du titulaire"));
            // Taken before the push, so it is the position this cheque is about to occupy.
            const int index = int(d.cheques.size());
            d.cheques.push_back(cheque);
            // Only cashed cheques become events; those rejected or cancelled here never touch a
            // balance.
            if (statut == QLatin1String("ENCAISSE")) {
                Event e;
                e.when = at(cashed, rng.between(8 * 60 + 10, 15 * 60 + 50));
                if (e.when > at(day, 16 * 60)) e.when = at(day, 15 * 60 + 12);
                e.compte = compte;
                e.type = QStringLiteral("CHQ");
                e.debit = true;
                e.amount = montant;
                // Past payments stick to one desk per book, but on the current day they go to desk
                // 3.
                e.guichet = e.when.date() == day ? QStringLiteral("3") : (k % 2 ? QStringLiteral("3") : QStringLiteral("4"));
                e.operateur = operatorName(deskOf(e.guichet));
                e.libelle = u("Paiement chèque n° ") + num;
                e.reference = u("CHQ ") + num;
                e.cheque = index;
                add(e);
            }
            // Keeps the first unused number of the fixed book. Book 17 starts at 1426 and uses 11
            // cheques, so this is 0001437.
            if (known && statut == QLatin1String("EMIS") && d.ids.chequeToCash.isEmpty()) d.ids.chequeToCash = num;
        }
        if (known) d.ids.chequier = id;
    }

    // The journal: events in time order, each one a line and a movement of its account.
    std::sort(events.begin(), events.end(),
              [](const Event& a, const Event& b) { return a.when != b.when ? a.when < b.when : a.order < b.order; });
    // First numbers of the two series. They advance only when something is booked, so skipped
    // events leave no gaps.
    qint64 code = 48213, mouvement = 770412;
    // Transfers refused at the debit, so that the matching credit is left out as well.
    QSet<int> failedVirements;
    for (const Event& e : events) {
        if (e.virement >= 0 && failedVirements.contains(e.virement)) continue;
        // A live reference into balances, which hold the opening amounts at the start and the
        // final ones after the loop.
        double& balance = balances[e.compte];
        double amount = e.amount;
        // No debit may exceed the balance, so no account drops below zero in the journal; taking
        // out exactly the balance is accepted. What happens otherwise depends on the type of
        // operation.
        if (e.debit && amount > balance) {
            if (e.type == QLatin1String("RET")) {
                // A withdrawal is reduced to 60% of the balance, rounded down to a thousand: with
                // 17400 left, 10440 becomes 10000. Below 5000 it is dropped altogether, without a
                // journal line.
                amount = std::floor(balance * 0.6 / 1000) * 1000;
                if (amount < 5000) continue;
            } else if (e.type == QLatin1String("VIRE")) {
                // Remembers the index before skipping the debit; the credit comes later in the
                // order and is caught by the test at the top of the loop.
                failedVirements.insert(e.virement);
                Json& v = d.virements[e.virement];
                // The record was written as validated, so it is corrected to agree with the
                // journal. Its decision date and operator stay as they were.
                v["Statut"] = "REJETE";
                v["MotifRejet"] = "Solde insuffisant sur le compte source";
                continue;
            } else if (e.type == QLatin1String("CHQ")) {
                Json& c = d.cheques[e.cheque];
                // Same correction for a cheque: it becomes rejected, and its link to a journal
                // line stays null.
                c["Statut"] = "REJETE";
                c["Observation"] = "Provision insuffisante";
                continue;
            } else {
                // Only monthly fees get here. They are skipped without a trace and not claimed
                // again.
                continue;
            }
        }
        balance += e.debit ? -amount : amount;
        // The same number goes into the journal line, the movement and, for a cheque, its record;
        // it is what ties the three together.
        const qint64 lineCode = code++;
        // Exactly one of Debit and Credit is non-zero. amount is used rather than e.amount,
        // because a withdrawal may have been reduced above.
        Json line = {{"CodeBrouillard", lineCode},
                     {"Guichet", textOrNull(e.guichet)},
                     {"DateSaisie", text(dateTimeText(e.when))},
                     {"CodeCompte", text(e.compte)},
                     {"CodeTypeOperation", text(e.type)},
                     {"LibelleOperation", text(e.libelle)},
                     {"Debit", e.debit ? amount : 0.0},
                     {"Credit", e.debit ? 0.0 : amount},
                     {"NomOperateur", text(e.operateur)},
                     {"Reference", textOrNull(e.reference)},
                     {"NumPieceId", textOrNull(e.piece)}};
        d.brouillards.push_back(line);
        // One movement per journal line, with the balance after the operation. Since events arrive
        // in time order, the Solde values of an account form its running statement.
        d.mouvements.push_back({{"CodeMouvement", mouvement++},
                                {"CodeBrouillard", lineCode},
                                {"CodeCompte", text(e.compte)},
                                {"DateSaisie", text(dateTimeText(e.when))},
                                {"CodeTypeOperation", text(e.type)},
                                {"Reference", textOrNull(e.reference)},
                                {"Debit", e.debit ? amount : 0.0},
                                {"Credit", e.debit ? 0.0 : amount},
                                {"Solde", balance},
                                {"NomOperateur", text(e.operateur)},
                                {"Guichet", textOrNull(e.guichet)},
                                {"LibelleTypeOperation", text(operationLabel(e.type))}});
        if (e.cheque >= 0) d.cheques[e.cheque]["CodeBrouillard"] = lineCode;
    }
    // First free numbers, so that lines added later continue both series without a clash.
    d.nextBrouillard = code;
    d.nextMouvement = mouvement;
    // Replaces the placeholder balances. Accounts without any operation, such as the term
    // deposits, simply show their opening balance.
    for (Json& c : d.comptes) c["solde"] = balances.value(str(c, "CodeCompte"));
    for (Json& b : d.chequiers) b["solde"] = balances.value(str(b, "CodeCompte"));

    // Credit products.
    struct CreditDef {
        const char* code;
        const char* libelle;
        double taux;
        // Period the rate applies to, so rates compare only within the same period: 14 goes with
        // "AN" and 1.25 with "MOIS".
        const char* periode;
        double maximum;
        int duree, differe;
        // Either "CLASSIQUE" or "MOURABAHA"; the label in the record is chosen from it, and
        // anything but the latter reads as classic financing.
        const char* mode;
    };
    const QList<CreditDef> credits{
        {"CRCOM", "Crédit commerce (AGR)", 14, "AN", 5000000, 24, 2, "CLASSIQUE"},
        {"CRCONSO", "Crédit consommation", 16.5, "AN", 2000000, 18, 0, "CLASSIQUE"},
        {"CRSCOL", "Crédit scolaire", 12, "AN", 750000, 10, 1, "CLASSIQUE"},
        {"CRHAB", "Crédit amélioration de l'habitat", 13.5, "AN", 8000000, 48, 3, "CLASSIQUE"},
        {"CRAGRI", "Crédit campagne agricole", 11, "AN", 3500000, 12, 6, "CLASSIQUE"},
        {"CRSOL", "Crédit groupe solidaire", 1.25, "MOIS", 1500000, 12, 0, "CLASSIQUE"},
        {"CREQUIP", "Crédit équipement PME", 12.5, "AN", 25000000, 60, 6, "CLASSIQUE"},
        {"MOURAB", "Mourabaha commerce", 10, "AN", 10000000, 24, 0, "MOURABAHA"},
        {"CRSAL", "Avance sur salaire", 2, "MOIS", 500000, 3, 0, "CLASSIQUE"},
    };
    for (int k = 0; k < credits.size(); ++k) {
        const auto& c = credits[k];
        // Accounts accepted for this credit. Current accounts take the even ids, 40 + 2k, and the
        // optional savings entry takes the odd one after it, so ids never collide: 40 and 41 for
        // the first product, 42 for the second.
        Json comptes = Json::array({{{"id", 40 + k * 2},
                                     {"CodeCredit", c.code},
                                     {"CodeProduit", "CO"},
                                     {"SoldeMinimum", 50000},
                                     {"produit", produitRecord(QStringLiteral("CO"))}}});
        if (k % 3 == 0)
            comptes.push_back({{"id", 41 + k * 2},
                               {"CodeCredit", c.code},
                               {"CodeProduit", "EP"},
                               {"SoldeMinimum", 100000},
                               {"produit", produitRecord(QStringLiteral("EP"))}});
        d.credits.push_back(
            {{"CodeCredit", c.code},
             {"LibelleCredit", text(u(c.libelle))},
             {"CodeModeFinancement", c.mode},
             {"TauxInteret", c.taux},
             {"PeriodeInteret", c.periode},
             {"MontantMaximum", c.maximum},
             {"DureePret", c.duree},
             {"DiffereMaximum", c.differe},
             {"DateSaisie", text(dateTimeText(at(QDate(2022, 1, 10).addDays(k * 53), 10 * 60)))},
             {"DateModif", text(dateTimeText(at(QDate(2024, 11, 4).addDays(k * 5), 14 * 60)))},
             {"Operateur", "admin"},
             {"mode_financement",
              {{"CodeModeFinancement", c.mode},
               {"LibelleModeFinancement",
                QString::fromLatin1(c.mode) == QLatin1String("MOURABAHA") ? "Financement Mourabaha" : "Financement classique"}}},
             {"credit_comptes", comptes}});
    }
    // First product of the list, and one of those that accept both current and savings accounts.
    d.ids.creditProduct = QStringLiteral("CRCOM");

    // Credit requests: made outside the program, at every step of the workflow.
    const QStringList motifs =
        us({"Achat de stock de marchandises", "Frais de scolarité des enfants", "Réfection de la toiture", "Achat d'un taxi",
            "Extension de la boutique", "Équipement de l'atelier de couture", "Campagne de cacao 2025",
            "Achat d'un congélateur pour le maquis", "Construction d'un poulailler"});
    const QStringList observations = us(
        {"Dossier complet, pièces vérifiées.", "Capacité de remboursement confirmée par l'analyse des flux du compte.",
         "Avis favorable de la direction sous réserve d'une caution solidaire.",
         "Conforme aux règles internes ; garanties suffisantes.", "Projet viable ; le comité demande un différé de deux mois."});
    for (int k = 0; k < 26; ++k) {
        const qint64 id = 301 + k;
        // One request in three comes from an entrepreneur and carries a different set of extra
        // fields further down.
        const bool entrepreneur = k % 3 == 1;
        QString statut = QStringLiteral("en_attente");
        // Pending requests run through steps 2 to 7 in turn, so each of these steps occurs at
        // least twice among the first 17.
        int step = 2 + k % 6;
        // The comma makes both assignments depend on the if. Requests 17 to 22 are approved and 23
        // to 25 rejected, all at step 8.
        if (k >= 17 && k < 23) statut = QStringLiteral("approuve"), step = 8;
        if (k >= 23) statut = QStringLiteral("rejete"), step = 8;
        // Pending requests are 0 to 33 days old and decided ones 37 to 45, so the decided ones are
        // the oldest.
        const int back = k < 17 ? k * 2 + rng.between(0, 1) : 20 + k;
        const QDateTime demande = at(day.addDays(-back), rng.between(8 * 60, 17 * 60));
        // Steps of 7 among 45 accounts never meet twice in 26 requests, so each request has its
        // own account. The first one falls on position 3, the busy account.
        const QString compte = personComptes[(k * 7 + 3) % personComptes.size()];
        QString obs;
        // One remark per step passed from 3 up to 7: a request at step 2 has none and the field is
        // null, while an approved one collects all five, each once.
        for (int s = 3; s <= std::min(step, 7); ++s)
            obs += (obs.isEmpty() ? QString() : QStringLiteral(" ")) + observations[(s + k) % observations.size()];
        // A refusal replaces the favourable remarks gathered above.
        if (statut == QLatin1String("rejete")) obs = u("Endettement trop élevé au regard des revenus déclarés.");
        const double montant = entrepreneur ? rng.amount(1500000, 12000000, 50000) : rng.amount(150000, 2500000, 25000);
        // DateTraitement is null at step 2. Otherwise it is step - 1 days after the request,
        // capped by the request's age so that it never falls after the current day.
        Json r = {{"id", id},
                  {"CodeCompte", text(compte)},
                  {"TypeDemandeur", entrepreneur ? "entrepreneur" : "particulier"},
                  {"MontantDemande", montant},
                  {"DureeMois", entrepreneur ? rng.between(12, 48) : rng.between(6, 24)},
                  {"Motif", text(motifs[k % motifs.size()])},
                  {"Statut", text(statut)},
                  {"Progression", step},
                  {"DateDemande", text(dateTimeText(demande))},
                  {"DateTraitement", step > 2 ? text(dateTimeText(demande.addDays(std::min(back, step - 1)))) : Json()},
                  {"ObservationsOp", textOrNull(obs)},
                  {"titulaire", text(holders.value(compte))}};
        if (entrepreneur) {
            r["NomProjet"] = text(rng.pick(us({"Extension de la boulangerie", "Atelier de transformation de manioc",
                                               "Ferme avicole de Bingerville", "Cybercafé et services d'impression"})));
            r["SecteurActivite"] = text(rng.pick(us({"Agroalimentaire", "Élevage", "Services", "Commerce"})));
            r["StatutProjet"] = text(k % 2 ? u("Extension") : u("Création"));
            r["Region"] = text(rng.pick(us({"Abidjan", "Gbêkê", "Haut-Sassandra", "Poro", "San-Pédro"})));
            r["PresentationPorteurProjet"] =
                text(u("Entrepreneur depuis huit ans, client de l'institution depuis 2019, "
                       "gère une équipe de six personnes."));
            r["Produits"] = text(u("Pain, viennoiseries et pâtisseries vendus aux boutiques du quartier."));
            r["ClientCible"] = text(u("Ménages et petits commerces de la commune."));
            // The whole project costs more than the loan asked for: 2000000 requested gives
            // 2800000.
            r["MontantGlobal"] = montant * 1.4;
        } else {
            r["SituationPro"] = text(rng.pick(us({"Salarié du privé", "Commerçante", "Fonctionnaire", "Artisan"})));
            r["SituationMatrimoniale"] = text(rng.pick(us({"Marié(e)", "Célibataire", "Veuf(veuve)"})));
            r["Age"] = rng.between(24, 58);
        }
        d.demandes.push_back(r);
        // Keeps the first request that is pending, at step 4 and not from an entrepreneur; that is
        // k = 2, id 303.
        if (statut == QLatin1String("en_attente") && step == 4 && !d.ids.demandeEnAttente && !entrepreneur)
            d.ids.demandeEnAttente = id;
        // By the same first-match rule these are 318 for an approved request and 302 for an
        // entrepreneur's.
        if (statut == QLatin1String("approuve") && !d.ids.demandeApprouvee) d.ids.demandeApprouvee = id;
        if (entrepreneur && statut == QLatin1String("en_attente") && !d.ids.demandeEntrepreneur) d.ids.demandeEntrepreneur = id;
    }

    // The vault: bank accounts and the cash moved between the vault, the desks and the banks.
    d.banques = Json::array({
        {{"CodeCompteBanque", "BLCI-0014523-01"},
         {"LibelleCompte", "Compte courant principal"},
         {"Banque", text(u("Banque Lagunaire de Côte d'Ivoire"))},
         {"Solde", 42350000}},
        {{"CodeCompteBanque", "CCC-2208817-02"},
         {"LibelleCompte", text(u("Compte de dépôt"))},
         {"Banque", text(u("Caisse Centrale de Crédit"))},
         {"Solde", 18900000}},
        {{"CodeCompteBanque", "BDS-0093310-01"},
         {"LibelleCompte", text(u("Compte épargne réserve"))},
         {"Banque", "Banque des Savanes"},
         {"Solde", 7250000}},
    });
    double coffre = 14200000;
    qint64 codeCoffre = 9301;
    // Records one cash movement seen from the vault: debit is cash going out, credit is cash
    // coming in. It updates the running balance, so Solde follows the order of the calls. Desk and
    // bank are null when not concerned.
    auto vault = [&](const QDateTime& when, double debit, double credit, const QString& guichet, const QString& banque,
                     const QString& libelle) {
        // Updated before the record is written, so Solde is the balance after the movement.
        coffre += credit - debit;
        d.coffreMouvements.push_back({{"CodeMouvement", codeCoffre++},
                                      {"DateSaisie", text(dateTimeText(when))},
                                      {"Libelle", text(libelle)},
                                      {"Debit", debit},
                                      {"Credit", credit},
                                      {"Solde", coffre},
                                      {"Operateur", text(operatorName(d.ids.operations))},
                                      {"Guichet", textOrNull(guichet)},
                                      {"CodeCompteBanque", textOrNull(banque)},
                                      {"CodeBrouillard", nullptr}});
    };
    for (QDate when = day.addDays(-8); when <= day; when = when.addDays(1)) {
        if (when.dayOfWeek() == Qt::Sunday) continue;
        const bool today = when == day;
        // Made before desks 3 and 4 open, at 07:52 and 08:03, with the same sums as their
        // SoldeOuverture. These amounts have to be kept equal by hand.
        vault(at(when, 7 * 60 + 45), 750000, 0, QStringLiteral("3"), {}, u("Approvisionnement guichet 3"));
        vault(at(when, 7 * 60 + 58), 500000, 0, QStringLiteral("4"), {}, u("Approvisionnement guichet 4"));
        // The desks are still open on the current day, so it has no evening return of cash.
        if (today) break;
        // Draws between 900000 and 2600000 in steps of 10000. The figure is independent of the
        // journal lines booked at that desk.
        vault(at(when, 17 * 60 + 20), 0, double(rng.between(90, 260)) * 10000, QStringLiteral("3"), {},
              u("Versement fin de journée guichet 3"));
        vault(at(when, 17 * 60 + 35), 0, double(rng.between(70, 210)) * 10000, QStringLiteral("4"), {},
              u("Versement fin de journée guichet 4"));
        // On Wednesdays 5000000 leaves the vault for the bank; on Mondays 2000000 comes back from
        // another account. Both name a bank account instead of a desk, using codes from the list
        // above.
        if (when.dayOfWeek() == Qt::Wednesday)
            vault(at(when, 11 * 60), 5000000, 0, {}, QStringLiteral("BLCI-0014523-01"), u("Versement en banque"));
        if (when.dayOfWeek() == Qt::Monday)
            vault(at(when, 10 * 60 + 30), 0, 2000000, {}, QStringLiteral("CCC-2208817-02"), u("Retrait bancaire pour la caisse"));
    }
    // Puts the last recorded movement first. It must wait until the loop is over, because codes
    // and running balances are assigned while recording.
    std::reverse(d.coffreMouvements.begin(), d.coffreMouvements.end());
    // Equals the Solde of the movement now at the front of the list.
    d.soldeCoffre = coffre;
    // Relies on the reversal just above: index 0 is the last movement recorded.
    d.ids.coffreMouvement = d.coffreMouvements[0]["CodeMouvement"].get<qint64>();
    return d;
}

}  // namespace veltra::standin::detail
