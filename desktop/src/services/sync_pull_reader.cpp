#include "services/sync_pull_reader.h"

#include <optional>
#include <vector>

namespace veltra {

namespace {

using DomBuilder = nlohmann::detail::json_sax_dom_parser<Json>;

// Follows the nesting of the answer: level 1 is the answer object, level 2 `data`, level 3 a
// table's list; a record is an object at level 4, built with nlohmann's own DOM builder so that
// its numbers read exactly as in a whole parse.
class PullSax {
public:
    using Callback = std::function<void(const std::string&, const Json&)>;
    explicit PullSax(const Callback* onRecord) : _onRecord(onRecord) {}

    // --- nlohmann SAX interface ---
    bool null() { return _value([](DomBuilder& b) { return b.null(); }, Kind::other); }
    bool boolean(bool v) { return _value([v](DomBuilder& b) { return b.boolean(v); }, Kind::other); }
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
        if (!_builder && _depth == 1 && _key == "server_time") _serverTime = QString::fromStdString(v);
        return _value([&v](DomBuilder& b) { return b.string(v); }, Kind::text);
    }
    bool binary(Json::binary_t& v) {
        return _value([&v](DomBuilder& b) { return b.binary(v); }, Kind::other);
    }
    bool key(Json::string_t& k) {
        if (_builder) return _builder->key(k);
        if (_depth == 1) _key = k;
        else if (_depth == 2 && _inData) _table = k;
        return true;
    }
    bool start_object(std::size_t n) {
        if (_builder) {
            ++_depth;
            return _builder->start_object(n);
        }
        if (_depth == 0) {
            _topIsObject = true;
        } else if (_depth == 1) {
            _note(Kind::object);
            if (_key == "data") _inData = true;
        } else if (_depth == 2 && _inData) {
            _listMissing(_table);
        } else if (_depth == 3 && _inData && _onRecord) {
            _record = Json();
            _builder.emplace(_record);
            ++_depth;
            return _builder->start_object(n);
        }
        ++_depth;
        return true;
    }
    bool end_object() {
        --_depth;
        if (_builder) {
            const bool ok = _builder->end_object();
            if (_depth == 3) {
                _builder.reset();
                (*_onRecord)(_table, _record);
                _record = Json();
            }
            return ok;
        }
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

private:
    enum class Kind { text, object, other };

    template <class F>
    bool _value(F&& forward, Kind kind) {
        if (_builder) return forward(*_builder);
        if (_depth == 1) _note(kind);
        else if (_depth == 2 && _inData) _listMissing(_table);
        return true;
    }
    // A value of the answer object itself, under `_key`.
    void _note(Kind kind) {
        if (_key == "data") {
            _dataSeen = true;
            _dataIsObject = kind == Kind::object;
        } else if (_key == "server_time") {
            _serverTimeSeen = true;
            _serverTimeIsText = kind == Kind::text;
            if (kind != Kind::text) _serverTime.reset();
        }
    }
    void _listMissing(const std::string& table) {
        if (!_notAList) _notAList = table;
    }

    const Callback* _onRecord;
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
    Json _record;
    std::optional<DomBuilder> _builder;
};

bool run(const QByteArray& bytes, PullSax& sax) {
    const char* begin = bytes.constData();
    return Json::sax_parse(begin, begin + bytes.size(), &sax, nlohmann::detail::input_format_t::json, true);
}

}  // namespace

QString SyncPullReader::check() const {
    PullSax sax(nullptr);
    run(_bytes, sax);
    // A body that is not a JSON object reads as the client's text or other value: not an object.
    if (sax.malformed() || !sax.topIsObject()) throwTypeError("", "object");
    if (!sax.dataSeen() || !sax.dataIsObject()) throwTypeError("data", "object");
    if (sax.notAList()) throwTypeError("data." + *sax.notAList(), "list");
    if (!sax.serverTimeSeen() || !sax.serverTimeIsText() || !sax.serverTime()) throwTypeError("server_time", "text");
    return *sax.serverTime();
}

void SyncPullReader::forEachRecord(const std::function<void(const std::string&, const Json&)>& fn) const {
    PullSax sax(&fn);
    run(_bytes, sax);
}

}  // namespace veltra
