#include "models/api/login_request.h"
#include "models/api/login_response.h"
#include "models/operateur.h"
#include "network/paginated_response.h"

#include <gtest/gtest.h>

using namespace veltra;

namespace {

#define PROBE_FIELDS(F)                                     \
    F(text, "text", ::veltra::rule::OptText)                \
    F(intPre, "intPre", ::veltra::rule::OptNumAsInt)        \
    F(intText, "intText", ::veltra::rule::OptIntFromText)   \
    F(dec, "dec", ::veltra::rule::OptDecimalFromText)       \
    F(flag, "flag", ::veltra::rule::BoolWithDefault<false>) \
    F(names, "names", ::veltra::rule::TextList)

struct Probe {
    VELTRA_RECORD_CUSTOM_READ(Probe, PROBE_FIELDS)
};
Probe Probe::fromJson(const Json& j) {
    Json copy = j;
    integerPreRead(copy, "intPre");
    decimalPreRead(copy, "dec");
    return readFields(copy);
}

Probe probe(Json extra) {
    Json j = {{"names", Json::array()}};
    for (auto& [k, v] : extra.items()) j[k] = v;
    return Probe::fromJson(j);
}

}  // namespace

TEST(NumberGrammar, LiteralsAndIntegerTexts) {
    struct Case {
        const char* text;
        std::optional<double> literal;
        std::optional<qint64> integer;
    };
    const Case cases[] = {
        {"42", 42, 42},
        {" 7 ", 7, 7},
        {"+5", 5, 5},
        {"-12", -12, -12},
        {"12.0", 12, {}},
        {"1e3", 1000, {}},
        {".5", 0.5, {}},
        {"5.", 5, {}},
        {"0x1F", {}, 31},
        {"-0X10", {}, -16},
        {"abc", {}, {}},
        {"", {}, {}},
        {"NaN", {}, {}},
        {"Infinity", {}, {}},
        {"inf", {}, {}},
        {"1,5", {}, {}},
        {"1 000", {}, {}},
        {"1e400", {}, {}},
        {"9223372036854775807", 9223372036854775807.0, INT64_MAX},
        {"9223372036854775808", 9223372036854775808.0, {}},
        {"--1", {}, {}},
        {"0x", {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseNumberLiteral(c.text), c.literal) << c.text;
        EXPECT_EQ(parseIntegerText(c.text), c.integer) << c.text;
    }
    EXPECT_EQ(truncateToInt64(7.9), 7);
    EXPECT_EQ(truncateToInt64(-7.9), -7);
    EXPECT_EQ(truncateToInt64(1e30), std::nullopt);
    EXPECT_EQ(truncateToInt64(std::nan("")), std::nullopt);
}

TEST(ReadingRules, PreReadsAndOptionalNumbers) {
    // decimal pre-read
    EXPECT_EQ(probe({{"dec", "1500"}}).dec, 1500.0);
    EXPECT_EQ(probe({{"dec", "abc"}}).dec, std::nullopt);
    EXPECT_EQ(probe({{"dec", true}}).dec, std::nullopt);
    EXPECT_EQ(probe({{"dec", 12}}).dec, 12.0);
    // integer pre-read then optional number as integer
    EXPECT_EQ(probe({{"intPre", "42"}}).intPre, 42);
    EXPECT_EQ(probe({{"intPre", 42}}).intPre, 42);
    EXPECT_EQ(probe({{"intPre", "42.0"}}).intPre, std::nullopt);
    EXPECT_EQ(probe({{"intPre", 12.5}}).intPre, std::nullopt);
    EXPECT_EQ(probe({{"intPre", "0x1F"}}).intPre, 31);
    // optional integer from text
    EXPECT_EQ(probe({{"intText", "7"}}).intText, 7);
    EXPECT_EQ(probe({{"intText", 7}}).intText, 7);
    EXPECT_EQ(probe({{"intText", 7.9}}).intText, 7);
    EXPECT_EQ(probe({{"intText", "x"}}).intText, std::nullopt);
    EXPECT_EQ(probe({{"intText", 1e300}}).intText, std::nullopt);
    // truth value with default
    EXPECT_FALSE(probe({}).flag);
    EXPECT_TRUE(probe({{"flag", true}}).flag);
    EXPECT_THROW(probe({{"flag", "yes"}}), JsonReadError);
}

TEST(ReadingRules, FailuresNameTheKeyAndKind) {
    auto kindOf = [](auto fn) {
        try {
            fn();
        } catch (const JsonReadError& e) {
            return std::make_pair(e.kind(), e.key());
        }
        return std::make_pair(JsonReadError::Kind::type, std::string("<no failure>"));
    };
    using K = JsonReadError::Kind;
    EXPECT_EQ(kindOf([] { probe({{"text", 12}}); }), std::make_pair(K::type, std::string("text")));
    EXPECT_EQ(kindOf([] { probe({{"names", {"a", 1}}}); }), std::make_pair(K::type, std::string("names")));
    EXPECT_EQ(kindOf([] { Probe::fromJson(Json::object()); }), std::make_pair(K::type, std::string("names")));
    EXPECT_EQ(kindOf([] { rule::IntFromText::read(nullptr, "n"); }), std::make_pair(K::format, std::string("n")));
    const Json x = "x";
    EXPECT_EQ(kindOf([&] { rule::IntFromText::read(&x, "n"); }), std::make_pair(K::format, std::string("n")));
    EXPECT_EQ(kindOf([] {
                  Operateur::fromJson({{"LoginOp", "a"}, {"groupe", Json::array()}});
              }),
              std::make_pair(K::type, std::string("groupe")));
}

TEST(Records, EqualityHashAndTextForm) {
    const Json j = {{"LoginOp", "awa"}, {"NomOperateur", "Diallo"}, {"groupe", {{"CodeGroupe", "ADM"}, {"n", 1}}}};
    const auto a = Operateur::fromJson(j), b = Operateur::fromJson(j);
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    Json changed = j;
    changed["groupe"]["n"] = 2;
    EXPECT_NE(a, Operateur::fromJson(changed));
    EXPECT_EQ(Operateur::fromJson(a.toJson()), a);
    EXPECT_TRUE(a.toString().startsWith("Operateur(LoginOp: awa, CodeGroupe: null, NomOperateur: Diallo,"));
    EXPECT_TRUE(a.toString().endsWith("groupe: {CodeGroupe: ADM, n: 1})"));
    EXPECT_EQ(Operateur::fromJson({{"LoginOp", "a"}, {"groupe", nullptr}}).groupe, std::nullopt);

    const auto list1 = probe({{"names", {"a", "b"}}}), list2 = probe({{"names", {"a", "c"}}});
    EXPECT_NE(list1, list2);
    EXPECT_EQ(probe({{"dec", 1500}}).toString(),
              "Probe(text: null, intPre: null, intText: null, dec: 1500.0, flag: false, names: [])");
    // integral JSON values equal to reals hash alike
    EXPECT_EQ(hashOf(Json(1)), hashOf(Json(1.0)));
}

TEST(Records, JsonWriterKeepsOrderRealsAndNulls) {
    const auto p = probe({{"dec", "150000"}, {"intText", "3"}});
    EXPECT_EQ(p.toJson().dump(), R"({"text":null,"intPre":null,"intText":3,"dec":150000.0,"flag":false,"names":[]})");
}

TEST(Records, SecretsStayOutOfTextForms) {
    const LoginRequest request{"awa", "s3cret"};
    EXPECT_EQ(request.toString(), "LoginRequest(LoginOp: awa)");
    EXPECT_EQ(request.toJson().dump(), R"({"LoginOp":"awa","MotPasseOp":"s3cret"})");
    const auto response =
        LoginResponse::fromJson({{"token", "tok-123"}, {"operateur", {{"LoginOp", "awa"}}}, {"abilities", Json::array()}});
    EXPECT_FALSE(response.toString().contains("tok-123"));
    EXPECT_TRUE(response.abilities.isEmpty());
    EXPECT_EQ(LoginResponse::fromJson(response.toJson()), response);
    EXPECT_THROW(LoginResponse::fromJson({{"token", "t"}, {"abilities", Json::array()}}), JsonReadError);
    EXPECT_THROW(LoginResponse::fromJson({{"token", "t"}, {"operateur", {{"LoginOp", "a"}}}, {"abilities", {1}}}), JsonReadError);
}

TEST(PaginatedResponse, EnvelopesAndDefaults) {
    const Json rows = Json::array({{{"LoginOp", "a"}}, {{"LoginOp", "b"}}});
    const auto meta = PaginatedResponse<Operateur>::fromJson(
        {{"data", rows}, {"meta", {{"current_page", 2}, {"last_page", 5}, {"per_page", 20}, {"total", 93}}}});
    const auto top = PaginatedResponse<Operateur>::fromJson(
        {{"data", rows}, {"current_page", 2}, {"last_page", 5}, {"per_page", 20}, {"total", 93}});
    EXPECT_EQ(meta, top);
    EXPECT_EQ(qHash(meta), qHash(top));
    EXPECT_EQ(meta.data.size(), 2);

    const auto empty = PaginatedResponse<Operateur>::fromJson(Json::object());
    EXPECT_EQ(empty.current_page, 1);
    EXPECT_EQ(empty.last_page, 1);
    EXPECT_EQ(empty.per_page, 20);
    EXPECT_EQ(empty.total, 0);
    const auto notList = PaginatedResponse<Operateur>::fromJson({{"data", {{"x", 1}}}, {"current_page", 3}});
    EXPECT_TRUE(notList.data.isEmpty());
    EXPECT_EQ(notList.current_page, 3);
    EXPECT_EQ(PaginatedResponse<Operateur>::fromJson({{"current_page", 2.0}}).current_page, 2);

    EXPECT_THROW(PaginatedResponse<Operateur>::fromJson({{"current_page", "2"}}), JsonReadError);
    EXPECT_THROW(PaginatedResponse<Operateur>::fromJson({{"meta", Json::array()}}), JsonReadError);
    EXPECT_THROW(PaginatedResponse<Operateur>::fromJson({{"data", {1}}}), JsonReadError);
    EXPECT_THROW(PaginatedResponse<Operateur>::fromJson({{"total", 1e300}}), JsonReadError);
    EXPECT_EQ(PaginatedResponse<Operateur>::fromJson({{"data", Json::array({{{"LoginOp", "a"}}})}, {"total", 1}}).toString(),
              QStringLiteral("PaginatedResponse<Operateur>(data: [") + Operateur::fromJson({{"LoginOp", "a"}}).toString() +
                  "], current_page: 1, last_page: 1, per_page: 20, total: 1)");
}
