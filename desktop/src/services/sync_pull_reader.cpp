/*
 * Turns the bytes of a pull answer into table rows in two steps: check() validates the envelope
 * and picks a reader, then readRows() walks the records with that reader. Both readers put a
 * record's values into a PulledRecord, whose accessors apply the field rules, and BatchBuilder
 * maps it to a row and hands rows over in batches, so the rows do not depend on the reader. The
 * simdjson reader keeps the parsed answer between the two steps; nlohmann's parses the bytes once
 * in each. An answer that simdjson's reader will not vouch for goes whole to nlohmann's, so
 * readRows() relies on the choice that check() stored.
 */
#include "services/sync_pull_reader.h"

#include "models/json.h"

#ifdef VELTRA_USE_SIMDJSON
#include <simdjson.h>
#endif

#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

namespace veltra {

namespace {

// ---- one record, as the values of its table's keys -------------------------------------------

struct PullValue {
    // `absent` is what a reset slot holds until its key turns up. The accessors treat it like
    // `null`, while `other` (booleans, lists, objects) fails in each of them. Only the member that
    // matches `kind` is meaningful.
    enum class Kind : unsigned char { absent, null, integer, unsignedInteger, real, text, other };
    Kind kind = Kind::absent;
    qint64 integer = 0;
    quint64 unsignedInteger = 0;
    double real = 0;
    std::string_view text;  // borrowed from the answer or its reader
};

enum class PulledTable { client, compte, brouillard, virement, other };

// Exact, case-sensitive match: any other name gives `other`, whose records both readers skip
// without an error.
PulledTable pulledTable(std::string_view name) {
    if (name == "t_client") return PulledTable::client;
    if (name == "t_compte") return PulledTable::compte;
    if (name == "t_brouillard") return PulledTable::brouillard;
    if (name == "t_virement") return PulledTable::virement;
    return PulledTable::other;
}

// The position of a key here is the index that BatchBuilder::_map passes to the accessors:
// NbEnfant is at 10 and is read with optInteger(10). Moving or inserting a key shifts the later
// ones, so the list and the mapping change together; this holds for the three lists below too.
constexpr std::array<std::string_view, 26> clientKeys = {
    "CodeClient", "Nom",       "Sexe",           "Civilite",  "Prenoms",     "DateNais",   "LieuNais",
    "NomPere",    "NomMere",   "SituationMatri", "NbEnfant",  "CodePieceId", "NumPieceId", "CodePays",
    "Profession", "CodeVille", "CodeCommune",    "Quartier",  "Rue",         "NumPorte",   "Indicatif",
    "Contact1",   "Contact2",  "DateSaisie",     "DateModif", "Operateur"};
constexpr std::array<std::string_view, 12> compteKeys = {"CodeCompte",    "CodeProduit", "TypeClient",    "DateOuverture",
                                                         "RetraitMax",    "DepotMin",    "MaxiDecouvert", "GsmCompte",
                                                         "DateFermeture", "DateSaisie",  "DateModif",     "Operateur"};
constexpr std::array<std::string_view, 9> brouillardKeys = {"CodeBrouillard",    "Guichet",          "DateSaisie", "CodeCompte",
                                                            "CodeTypeOperation", "LibelleOperation", "Debit",      "Credit",
                                                            "NomOperateur"};
constexpr std::array<std::string_view, 9> virementKeys = {"CodeVirement", "DateSoumis", "OperateurSoumis",
                                                          "CompteSrce",   "CompteDest", "Montant",
                                                          "Statut",       "DateStatut", "OperateurStatut"};

// The spans point at the constexpr lists above, which live as long as the program, so a
// PulledRecord can keep one.
std::span<const std::string_view> keysOf(PulledTable table) {
    switch (table) {
    case PulledTable::client: return clientKeys;
    case PulledTable::compte: return compteKeys;
    case PulledTable::brouillard: return brouillardKeys;
    case PulledTable::virement: return virementKeys;
    case PulledTable::other: break;
    }
    // With no keys, slot() returns null for whatever it is asked.
    return {};
}

// The values of one record under its table's keys; a key given twice keeps its last value, as a
// whole parse does. Read with the pull's field rules.
class PulledRecord {
public:
    // Sets the used slots back to `absent`; without this, a key missing from one record would keep
    // the value of the record before. Slots past the table's own keys may hold old values, so
    // accessors must stay within the current table's indices.
    void reset(PulledTable table) {
        _keys = keysOf(table);
        _next = 0;
        for (size_t i = 0; i < _keys.size(); ++i) _values[i] = PullValue{};
    }
    // Where the value of `key` goes; null for a key that the table does not read.
    PullValue* slot(std::string_view key) {
        // Answers list the keys in one order: try the one after the last first.
        if (_next < _keys.size() && _keys[_next] == key) return &_values[_next++];
        // Out of order: scan from the start and resume after the hit. If a client record begins
        // with "Nom", the first try against "CodeClient" fails, the scan finds index 1 and sets
        // `_next` to 2, so a following "Sexe" matches at once.
        for (size_t i = 0; i < _keys.size(); ++i) {
            if (_keys[i] == key) {
                _next = i + 1;
                return &_values[i];
            }
        }
        // `_next` stays as it was, so an unknown key between two known ones does not lose the
        // place.
        return nullptr;
    }

    // For a required key: a missing key and a null fail like a wrong type. A number read as real
    // fails as well, so 5.0 is refused where 5 is accepted.
    qint64 keyInteger(int i) const {
        const PullValue& v = _values[size_t(i)];
        if (!isInteger(v)) throwTypeError(_keys[size_t(i)], "integer");
        return integer(v);
    }
    // Required as well, but an empty text passes: only the kind is looked at.
    QString keyText(int i) const {
        const PullValue& v = _values[size_t(i)];
        if (v.kind != PullValue::Kind::text) throwTypeError(_keys[size_t(i)], "text");
        return text(v);
    }
    // Missing and null both give nullopt. Numbers are not turned into text: 12 under a text key is
    // a type error, not "12".
    std::optional<QString> optText(int i) const {
        const PullValue& v = _values[size_t(i)];
        if (isNothing(v)) return std::nullopt;
        if (v.kind != PullValue::Kind::text) throwTypeError(_keys[size_t(i)], "text or null");
        return text(v);
    }
    std::optional<qint64> optInteger(int i) const {
        const PullValue& v = _values[size_t(i)];
        if (isNothing(v)) return std::nullopt;
        if (!isInteger(v)) throwTypeError(_keys[size_t(i)], "integer or null");
        return integer(v);
    }
    // Amounts may come as 1500 or 1500.0, so the integer kinds are widened to double; beyond 2^53
    // the result may be rounded. The default case returns nothing and relies on throwTypeError
    // never returning.
    std::optional<double> optReal(int i) const {
        const PullValue& v = _values[size_t(i)];
        if (isNothing(v)) return std::nullopt;
        switch (v.kind) {
        case PullValue::Kind::integer: return double(v.integer);
        case PullValue::Kind::unsignedInteger: return double(v.unsignedInteger);
        case PullValue::Kind::real: return v.real;
        default: throwTypeError(_keys[size_t(i)], "number or null");
        }
    }

private:
    static bool isNothing(const PullValue& v) { return v.kind == PullValue::Kind::absent || v.kind == PullValue::Kind::null; }
    static bool isInteger(const PullValue& v) {
        return v.kind == PullValue::Kind::integer || v.kind == PullValue::Kind::unsignedInteger;
    }
    // An unsigned integer beyond the signed range reads as its 64 bits, as Json::get<qint64> does.
    static qint64 integer(const PullValue& v) {
        // For example 18446744073709551615, all 64 bits set, reads as -1. Values up to the signed
        // maximum are the same under either kind.
        return v.kind == PullValue::Kind::integer ? v.integer : qint64(v.unsignedInteger);
    }
    // Converts into a QString of its own, so a row stays valid once the borrowed bytes are gone.
    static QString text(const PullValue& v) { return QString::fromUtf8(v.text.data(), qsizetype(v.text.size())); }

    std::span<const std::string_view> _keys;
    // Index that slot() tries first; it equals the number of keys after the last one matched,
    // hence the bounds test there.
    size_t _next = 0;
    // Sized for the longest key list, the clients' 26; a longer list needs a larger array, as
    // reset() and slot() index it by key position.
    std::array<PullValue, 26> _values{};
};

// ---- records to rows, in batches ---------------------------------------------------------------

class BatchBuilder {
public:
    // Keeps a reference to `onBatch`, not a copy: the function must outlive the builder.
    BatchBuilder(qint64 batchSize, const std::function<void(PullBatch&&)>& onBatch) : _batchSize(batchSize), _onBatch(onBatch) {}

    // Maps the record of `table` that `r` holds; on a failure the rows before it are handed over first.
    void add(PulledTable table, const PulledRecord& r) {
        // _map appends a row only after all its fields were read, so a record that fails halfway
        // leaves nothing in the batch, and the rows handed over here are complete ones. The error
        // then goes on to the caller.
        try {
            _map(table, r);
        } catch (...) {
            finish();
            throw;
        }
        // The size counts the four tables together: with a batch size of 500, 300 clients followed
        // by 200 accounts make one batch. A size of 1 or less hands over every row by itself.
        if (_batch.size() >= _batchSize) finish();
    }
    void finish() {
        // An empty batch is never handed over, so a call right after a full batch, or for an
        // answer without rows, does nothing.
        if (_batch.size() == 0) return;
        _onBatch(std::move(_batch));
        // A moved-from batch has no promised content; a new one makes the count start from zero
        // again.
        _batch = PullBatch();
    }

private:
    // The numbers are positions in the key list of the same table. Fields are read in that order,
    // so the first bad one is the one named in the error.
    void _map(PulledTable table, const PulledRecord& r) {
        switch (table) {
        case PulledTable::client: {
            db::ClientsCompanion c;
            c.codeClient = r.keyInteger(0);
            // The one optional text that falls back to an empty text when missing or null; a value
            // of another type still throws.
            c.nom = r.optText(1).value_or(QString());
            c.sexe = r.optText(2);
            c.civilite = r.optText(3);
            c.prenoms = r.optText(4);
            c.dateNais = r.optText(5);
            c.lieuNais = r.optText(6);
            c.nomPere = r.optText(7);
            c.nomMere = r.optText(8);
            c.situationMatri = r.optText(9);
            c.nbEnfant = r.optInteger(10);
            c.codePieceId = r.optText(11);
            c.numPieceId = r.optText(12);
            c.codePays = r.optText(13);
            c.profession = r.optText(14);
            c.codeVille = r.optText(15);
            // An integer, although CodeVille just above is a text; a text such as "12" here is a
            // type error.
            c.codeCommune = r.optInteger(16);
            c.quartier = r.optText(17);
            c.rue = r.optText(18);
            c.numPorte = r.optText(19);
            c.indicatif = r.optText(20);
            c.contact1 = r.optText(21);
            c.contact2 = r.optText(22);
            c.dateSaisie = r.optText(23);
            c.dateModif = r.optText(24);
            c.operateur = r.optText(25);
            _batch.clients.push_back(std::move(c));
            break;
        }
        case PulledTable::compte: {
            db::ComptesCompanion c;
            // The only one of the four record codes that is a text; the other three are read with
            // keyInteger.
            c.codeCompte = r.keyText(0);
            c.codeProduit = r.optText(1);
            c.typeClient = r.optText(2);
            c.dateOuverture = r.optText(3);
            c.retraitMax = r.optReal(4);
            c.depotMin = r.optReal(5);
            c.maxiDecouvert = r.optReal(6);
            c.gsmCompte = r.optText(7);
            c.dateFermeture = r.optText(8);
            c.dateSaisie = r.optText(9);
            c.dateModif = r.optText(10);
            c.operateur = r.optText(11);
            _batch.comptes.push_back(std::move(c));
            break;
        }
        case PulledTable::brouillard: {
            db::BrouillardsCompanion c;
            c.codeBrouillard = r.keyInteger(0);
            c.guichet = r.optText(1);
            c.dateSaisie = r.optText(2);
            c.codeCompte = r.optText(3);
            c.codeTypeOperation = r.optText(4);
            c.libelleOperation = r.optText(5);
            // Debit and credit are read independently: either, both or neither may be missing, and
            // no value is filled in.
            c.debit = r.optReal(6);
            c.credit = r.optReal(7);
            c.nomOperateur = r.optText(8);
            _batch.brouillards.push_back(std::move(c));
            break;
        }
        case PulledTable::virement: {
            db::VirementsCompanion c;
            c.codeVirement = r.keyInteger(0);
            c.dateSoumis = r.optText(1);
            c.operateurSoumis = r.optText(2);
            c.compteSrce = r.optText(3);
            c.compteDest = r.optText(4);
            c.montant = r.optReal(5);
            c.statut = r.optText(6);
            c.dateStatut = r.optText(7);
            c.operateurStatut = r.optText(8);
            _batch.virements.push_back(std::move(c));
            break;
        }
        // Adds no row. Both readers drop such tables before calling add().
        case PulledTable::other: break;
        }
    }

    qint64 _batchSize;
    const std::function<void(PullBatch&&)>& _onBatch;
    PullBatch _batch;
};

// ---- nlohmann's reader: any answer -------------------------------------------------------------

using DomBuilder = nlohmann::detail::json_sax_dom_parser<Json>;
using RecordCallback = std::function<void(const std::string&, const Json&)>;

// Follows the nesting of the answer: level 1 is the answer object, level 2 `data`, level 3 a
// table's list; a record is an object at level 4, built with nlohmann's own DOM builder so that
// its numbers read exactly as in a whole parse.
class PullSax {
public:
    // With a null `onRecord` records are only counted and no DOM is built, which is what the check
    // needs; otherwise the function must outlive the parse.
    explicit PullSax(const RecordCallback* onRecord) : _onRecord(onRecord) {}

    // --- nlohmann SAX interface ---
    bool null() {
        return _value([](DomBuilder& b) { return b.null(); }, Kind::other);
    }
    bool boolean(bool v) {
        return _value([v](DomBuilder& b) { return b.boolean(v); }, Kind::other);
    }
    bool number_integer(Json::number_integer_t v) {
        return _value([v](DomBuilder& b) { return b.number_integer(v); }, Kind::other);
    }
    bool number_unsigned(Json::number_unsigned_t v) {
        return _value([v](DomBuilder& b) { return b.number_unsigned(v); }, Kind::other);
    }
    bool number_float(Json::number_float_t v, const Json::string_t& s) {
        return _value([v, &s](DomBuilder& b) { return b.number_float(v, s); }, Kind::other);
    }
    bool string(Json::string_t& v) {
        // Only a text directly under the answer object counts: a "server_time" inside another
        // object sits deeper and is passed over. When the key is repeated, the last text replaces
        // the earlier one.
        if (!_builder && _depth == 1 && _key == "server_time") _serverTime = QString::fromStdString(v);
        return _value([&v](DomBuilder& b) { return b.string(v); }, Kind::text);
    }
    bool binary(Json::binary_t& v) {
        return _value([&v](DomBuilder& b) { return b.binary(v); }, Kind::other);
    }
    bool key(Json::string_t& k) {
        // Inside a record the keys belong to its builder. Elsewhere only the keys of levels 1 and
        // 2 are remembered, so `_key` and `_table` still name the enclosing entries while deeper
        // values go by.
        if (_builder) return _builder->key(k);
        if (_depth == 1)
            _key = k;
        else if (_depth == 2 && _inData)
            _table = k;
        return true;
    }
    bool start_object(std::size_t n) {
        // While a record is being built, `_depth` must still follow its nested objects, or
        // end_object() would close the record too early.
        if (_builder) {
            ++_depth;
            return _builder->start_object(n);
        }
        // `_depth` is still the level outside the object that opens here: 0 for the answer itself,
        // 3 for an element of a table's list.
        if (_depth == 0) {
            _topIsObject = true;
        } else if (_depth == 1) {
            _note(Kind::object);
            // Set only when `data` is an object, so the contents of a `data` given as a list are
            // never taken for tables.
            if (_key == "data") _inData = true;
        } else if (_depth == 2 && _inData) {
            _listMissing(_table);
        } else if (_depth == 3 && _inData) {
            // Also reached by an object inside a table that is itself an object; that table was
            // already noted as not a list, so the check refuses the answer whatever the count.
            ++_records;
            if (_onRecord) {
                // The builder writes into `_record` by reference, so the target is emptied first
                // and must stay in place until the builder is gone.
                _record = Json();
                _builder.emplace(_record);
                ++_depth;
                return _builder->start_object(n);
            }
        }
        ++_depth;
        return true;
    }
    bool end_object() {
        // Lowered first, so that the test below sees the level at which the record was opened: it
        // goes from 3 to 4 on opening and is back at 3 only at the record's own end, not at that
        // of an object nested in it.
        --_depth;
        if (_builder) {
            const bool ok = _builder->end_object();
            if (_depth == 3) {
                // The builder refers to `_record`, so it goes before the record is handed out and
                // cleared.
                _builder.reset();
                (*_onRecord)(_table, _record);
                // Frees the record, which keeps memory to one record at a time. Text views taken
                // from it end here, so the callback must finish with them before it returns.
                _record = Json();
            }
            return ok;
        }
        // Level 1 is reached again when an entry of the answer object closes; keys of later
        // entries must not be read as tables.
        if (_depth == 1) _inData = false;
        return true;
    }
    bool start_array(std::size_t n) {
        if (_builder) {
            ++_depth;
            return _builder->start_array(n);
        }
        if (_depth == 0) {
            _topIsObject = false;
        } else if (_depth == 1) {
            // Makes `"data": []` count as seen but not as an object. A list at level 2 needs no
            // note, being the expected form of a table.
            _note(Kind::other);
        }
        ++_depth;
        return true;
    }
    bool end_array() {
        --_depth;
        if (_builder) return _builder->end_array();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        // Recorded instead of thrown; returning false stops the parse, and the caller asks
        // malformed().
        _malformed = true;
        return false;
    }

    bool malformed() const { return _malformed; }
    bool topIsObject() const { return _topIsObject; }
    const std::optional<QString>& serverTime() const { return _serverTime; }
    const std::optional<std::string>& notAList() const { return _notAList; }
    bool dataSeen() const { return _dataSeen; }
    bool dataIsObject() const { return _dataIsObject; }
    bool serverTimeSeen() const { return _serverTimeSeen; }
    bool serverTimeIsText() const { return _serverTimeIsText; }
    qint64 records() const { return _records; }

private:
    enum class Kind { text, object, other };

    template <class F>
    bool _value(F&& forward, Kind kind) {
        // Part of a record: the builder takes it. Otherwise a plain value matters only as an entry
        // of the answer or in place of a table's list; one inside a list is ignored.
        if (_builder) return forward(*_builder);
        if (_depth == 1)
            _note(kind);
        else if (_depth == 2 && _inData)
            _listMissing(_table);
        return true;
    }
    // A value of the answer object itself, under `_key`.
    void _note(Kind kind) {
        // A repeated key overwrites what was noted, so the last one decides: `{"data": 1, "data":
        // {}}` ends with `data` as an object.
        if (_key == "data") {
            _dataSeen = true;
            _dataIsObject = kind == Kind::object;
        } else if (_key == "server_time") {
            _serverTimeSeen = true;
            _serverTimeIsText = kind == Kind::text;
            // A later value that is not a text cancels an earlier text under the same key.
            if (kind != Kind::text) _serverTime.reset();
        }
    }
    void _listMissing(const std::string& table) {
        // Keeps the first offender, which the error names.
        if (!_notAList) _notAList = table;
    }

    const RecordCallback* _onRecord;
    // Number of objects and lists open at this point.
    int _depth = 0;
    std::string _key;
    std::string _table;
    bool _inData = false;
    bool _malformed = false;
    bool _topIsObject = false;
    bool _dataSeen = false, _dataIsObject = false;
    bool _serverTimeSeen = false, _serverTimeIsText = false;
    std::optional<QString> _serverTime;
    std::optional<std::string> _notAList;
    qint64 _records = 0;
    Json _record;
    // Holds a value only while a record is being built, and so also tells the handlers whether
    // they are inside one.
    std::optional<DomBuilder> _builder;
};

// The final `true` asks for strict parsing: anything but white space after the answer is a parse
// error. Callers read the outcome from `sax`, not from the returned value.
bool runSax(const QByteArray& bytes, PullSax& sax) {
    const char* begin = bytes.constData();
    return Json::sax_parse(begin, begin + bytes.size(), &sax, nlohmann::detail::input_format_t::json, true);
}

SyncPullReader::Checked nlohmannCheck(const QByteArray& bytes) {
    PullSax sax(nullptr);
    // The whole answer is read before anything is judged, so a syntax error near the end wins over
    // a wrong `data` near the start.
    runSax(bytes, sax);
    // A body that is not a JSON object reads as the client's text or other value: not an object.
    if (sax.malformed() || !sax.topIsObject()) throwTypeError("", "object");
    if (!sax.dataSeen() || !sax.dataIsObject()) throwTypeError("data", "object");
    // The name carries the path, such as "data.t_client".
    if (sax.notAList()) throwTypeError("data." + *sax.notAList(), "list");
    if (!sax.serverTimeSeen() || !sax.serverTimeIsText() || !sax.serverTime()) throwTypeError("server_time", "text");
    return {*sax.serverTime(), sax.records()};
}

// A second parse of the same bytes, this time with a callback that turns each finished record into
// a row. One PulledRecord serves all records and is reset for each.
void nlohmannRows(const QByteArray& bytes, BatchBuilder& out) {
    PulledRecord record;
    const RecordCallback onRecord = [&](const std::string& tableName, const Json& r) {
        const PulledTable table = pulledTable(tableName);
        if (table == PulledTable::other) return;
        record.reset(table);
        for (auto it = r.begin(); it != r.end(); ++it) {
            PullValue* v = record.slot(it.key());
            // A key that the table does not read is dropped whatever its type, so added fields do
            // not break the mapping.
            if (!v) continue;
            const Json& j = *it;
            switch (j.type()) {
            case Json::value_t::null: v->kind = PullValue::Kind::null; break;
            case Json::value_t::number_integer:
                v->kind = PullValue::Kind::integer;
                v->integer = j.get<qint64>();
                break;
            case Json::value_t::number_unsigned:
                v->kind = PullValue::Kind::unsignedInteger;
                v->unsignedInteger = j.get<quint64>();
                break;
            case Json::value_t::number_float:
                v->kind = PullValue::Kind::real;
                v->real = j.get<double>();
                break;
            case Json::value_t::string:
                v->kind = PullValue::Kind::text;
                // A view into the record's own string, valid until the callback returns; out.add()
                // below copies what it needs before that.
                v->text = j.get_ref<const std::string&>();
                break;
            default: v->kind = PullValue::Kind::other; break;
            }
        }
        out.add(table, record);
    };
    PullSax sax(&onRecord);
    runSax(bytes, sax);
}

#ifdef VELTRA_USE_SIMDJSON
// ---- simdjson's reader: answers in the plain form ----------------------------------------------
//
// The answer is parsed once (the library picks the processor's fastest kernel) and then walked.
// Whatever this reader might read otherwise than nlohmann's - a parse error, a key given twice in
// the envelope, a number outside the 64-bit integers, a zero with a sign, a raw tab or line break
// that may sit in a text - sends the whole answer to nlohmann's reader, which then decides: both
// read the same answers the same way.

namespace dom = simdjson::dom;

struct Plain {};  // thrown when the answer leaves the plain form

// Turns any simdjson error into the fallback, so a parse error is never reported from here but
// judged by nlohmann's reader.
void need(simdjson::error_code e) {
    if (e) throw Plain{};
}

class SimdReader {
public:
    explicit SimdReader(const QByteArray& bytes) {
        const size_t size = size_t(bytes.size());
        // Raw control characters: only white space may be one, outside the texts.
        for (unsigned char c : std::string_view(bytes.constData(), size)) {
            // The loop variable is unsigned on purpose: as signed chars, the bytes of accented
            // letters would be negative and pass for control characters.
            if (c >= 0x20) continue;
            if (c != '\t' && c != '\n' && c != '\r') throw Plain{};
            // Cannot tell yet whether the break lies between values, as in an indented answer, or
            // inside a text; checkText() settles that after the parse.
            _rawBreaks = true;
        }
        // simdjson may read up to SIMDJSON_PADDING bytes past the end. If the array has that much
        // spare capacity it is parsed in place, otherwise the parser is told to make a padded
        // copy.
        const bool padded = size_t(bytes.capacity()) >= size + simdjson::SIMDJSON_PADDING;
        // Parsed into a document of its own: the parser's index of the bytes goes with it here.
        dom::parser parser;
        // The document holds its own copy of the values and texts, which is why SyncPullReader can
        // drop the bytes afterwards.
        need(parser.parse_into_document(_doc, bytes.constData(), size, !padded).get(_root));
    }

    // The envelope's checks, in the order of nlohmann's reader; every value is looked at.
    SyncPullReader::Checked check() {
        if (_root.type() != dom::element_type::OBJECT) {
            // Looked at before refusing, so that a value outside the plain form leads to the
            // fallback and not to a verdict from here.
            checkValue(_root);
            throwTypeError("", "object");
        }
        bool dataSeen = false, dataIsObject = false, timeSeen = false;
        std::optional<std::string> notAList;
        std::optional<QString> serverTime;
        qint64 records = 0;
        for (const dom::key_value_pair field : dom::object(_root)) {
            const std::string_view key = field.key;
            const dom::element value = field.value;
            if (key == "data") {
                // nlohmann's reader lets the last one decide, while the lookup by name in rows()
                // needs a single `data`.
                if (dataSeen) throw Plain{};
                dataSeen = true;
                dataIsObject = value.type() == dom::element_type::OBJECT;
                if (!dataIsObject) {
                    checkValue(value);
                    continue;
                }
                std::vector<std::string_view> tables;
                for (const dom::key_value_pair entry : dom::object(value)) {
                    // Compares the name with those already met in `data`; the views stay valid
                    // because they point into `_doc`.
                    for (std::string_view seen : tables)
                        if (seen == entry.key) throw Plain{};
                    tables.push_back(entry.key);
                    if (entry.value.type() != dom::element_type::ARRAY) {
                        if (!notAList) notAList = std::string(entry.key);
                        checkValue(entry.value);
                        continue;
                    }
                    for (const dom::element element : dom::array(entry.value)) {
                        // Counts objects only, like PullSax, but the other elements are checked
                        // too, since any of them may leave the plain form.
                        if (element.type() == dom::element_type::OBJECT) ++records;
                        checkValue(element);
                    }
                }
            } else if (key == "server_time") {
                if (timeSeen) throw Plain{};
                timeSeen = true;
                checkValue(value);
                if (value.type() == dom::element_type::STRING) {
                    // The type was tested just before, so the unchecked access cannot fail; the
                    // same holds for the others in this class that follow a type test.
                    const std::string_view s = value.get_string().value_unsafe();
                    serverTime = QString::fromUtf8(s.data(), qsizetype(s.size()));
                }
            } else {
                checkValue(value);
            }
        }
        // Judged after the whole walk, so that a value outside the plain form anywhere takes
        // precedence over a type error.
        if (!dataSeen || !dataIsObject) throwTypeError("data", "object");
        if (notAList) throwTypeError("data." + *notAList, "list");
        if (!serverTime) throwTypeError("server_time", "text");
        return {*serverTime, records};
    }

    // Runs on an answer that check() accepted.
    void rows(BatchBuilder& out) const {
        PulledRecord record;
        // Unchecked because check() has established that `data` is there once and is an object
        // whose entries are all lists.
        const dom::element data = dom::object(_root)["data"].value_unsafe();
        for (const dom::key_value_pair entry : dom::object(data)) {
            const PulledTable table = pulledTable(entry.key);
            if (table == PulledTable::other) continue;
            for (const dom::element element : dom::array(entry.value)) {
                if (element.type() != dom::element_type::OBJECT) continue;
                record.reset(table);
                for (const dom::key_value_pair f : dom::object(element)) {
                    // A key given twice gets the same slot both times, so the later value replaces
                    // the earlier one, kind included.
                    PullValue* slot = record.slot(f.key);
                    if (slot) read(f.value, *slot);
                }
                out.add(table, record);
            }
        }
    }

private:
    static void read(const dom::element& e, PullValue& out) {
        switch (e.type()) {
        case dom::element_type::NULL_VALUE: out.kind = PullValue::Kind::null; break;
        // simdjson uses UINT64 only above the signed maximum, whereas nlohmann's parser marks
        // every non-negative integer as unsigned. The number 7 thus arrives under different kinds
        // from the two readers, and PulledRecord accepts both alike.
        case dom::element_type::INT64:
            out.kind = PullValue::Kind::integer;
            out.integer = e.get_int64().value_unsafe();
            break;
        case dom::element_type::UINT64:
            out.kind = PullValue::Kind::unsignedInteger;
            out.unsignedInteger = e.get_uint64().value_unsafe();
            break;
        case dom::element_type::DOUBLE:
            out.kind = PullValue::Kind::real;
            out.real = e.get_double().value_unsafe();
            break;
        case dom::element_type::STRING:
            out.kind = PullValue::Kind::text;
            // A view into `_doc`, valid as long as this reader lives.
            out.text = e.get_string().value_unsafe();
            break;
        default: out.kind = PullValue::Kind::other; break;
        }
    }

    // Any value, nested ones too.
    void checkValue(const dom::element& e) const {
        switch (e.type()) {
        case dom::element_type::OBJECT:
            for (const dom::key_value_pair f : dom::object(e)) {
                checkText(f.key);
                checkValue(f.value);
            }
            break;
        case dom::element_type::ARRAY:
            for (const dom::element v : dom::array(e)) checkValue(v);
            break;
        case dom::element_type::DOUBLE: {
            const double d = e.get_double().value_unsafe();
            // -0.0 compares equal to 0, so only the sign bit tells them apart.
            if (d == 0 && std::signbit(d)) throw Plain{};  // "-0" is an integer for nlohmann
            break;
        }
        case dom::element_type::STRING: checkText(e.get_string().value_unsafe()); break;
        default: break;
        }
    }
    // A tab or line break in a text may have been written raw, which nlohmann's reader refuses.
    void checkText(std::string_view s) const {
        // Without raw breaks in the bytes, a tab or line break in a text can only come from an
        // escape, and the scan is skipped. With them, the parsed text no longer shows which it
        // was, so an indented answer with an escaped "\n" in a text goes to nlohmann's reader too.
        if (!_rawBreaks) return;
        for (unsigned char c : s)
            if (c == '\t' || c == '\n' || c == '\r') throw Plain{};
    }

    dom::document _doc;
    // Refers into `_doc`, so the two stay together in one object that is not copied or moved;
    // check() creates it in place with make_shared.
    dom::element _root;
    bool _rawBreaks = false;
};
#endif

}  // namespace

#ifdef VELTRA_USE_SIMDJSON
// Gives the type that the header only declares a body taken from the unnamed namespace, so the
// header needs nothing of simdjson.
struct SyncPullReader::FastReader : SimdReader {
    using SimdReader::SimdReader;
};
#else
// Without simdjson, `_fastReader` stays null and the type needs no content.
struct SyncPullReader::FastReader {};
#endif

SyncPullReader::Checked SyncPullReader::check() {
#ifdef VELTRA_USE_SIMDJSON
    if (_choice == Choice::fastest) try {
            // Kept local until its check succeeds: a Plain or a refusal leaves `_bytes` and the
            // members untouched for nlohmann's reader. After a success the bytes are gone, so
            // check() is meant to run once per object.
            auto reader = std::make_shared<FastReader>(_bytes);
            Checked checked = reader->check();
            _fastReader = std::move(reader);
            _fast = true;
            _bytes = QByteArray();  // the document holds all that the rows need
            return checked;
        } catch (const Plain&) {
        } catch (const JsonReadError&) {
            // A refusal in the plain form: nlohmann's reader gives the same one, kept for its message.
        }
#endif
    // Reached when the fast reader is left out, when the answer leaves the plain form and when it
    // was refused. The state is set before nlohmannCheck(), which may throw.
    _fast = false;
    _fastReader.reset();
    return nlohmannCheck(_bytes);
}

void SyncPullReader::readRows(qint64 batchSize, const std::function<void(PullBatch&&)>& onBatch) const {
    BatchBuilder out(batchSize, onBatch);
#ifdef VELTRA_USE_SIMDJSON
    // Follows the choice of check(): on the fast path `_bytes` is empty and only the parsed
    // document has the records.
    if (_fast) {
        try {
            _fastReader->rows(out);
        } catch (const Plain&) {
            // Not reached for an answer that check() accepted.
            throwTypeError("", "object");
        }
        out.finish();
        return;
    }
#endif
    nlohmannRows(_bytes, out);
    // Hands over the last, partly filled batch: 1200 rows with a batch size of 500 arrive as 500,
    // 500 and 200. When a record throws, this line is skipped, as add() has already handed over
    // the rows before it.
    out.finish();
}

}  // namespace veltra
