#include "models/json_reader.h"

#include <gtest/gtest.h>

#include <limits>

using namespace veltra;

namespace {

// The value under "v", or an object without it when `value` is discarded.
Json holder(const Json& value) {
    Json o = Json::object();
    if (!value.is_discarded()) o["v"] = value;
    return o;
}
const Json absent = Json(Json::value_t::discarded);

}  // namespace

// One row per kind of value the server may send: what each reader makes of it.
TEST(JsonReader, EveryReaderFollowsOneRuleForEveryKindOfValue) {
    struct Case {
        const char* name;
        Json value;
        std::optional<QString> text;
        std::optional<double> number;
        std::optional<qint64> integer;
    };
    const Case cases[] = {
        {"absent", absent, std::nullopt, std::nullopt, std::nullopt},
        {"null", nullptr, std::nullopt, std::nullopt, std::nullopt},
        {"text", "Kone", "Kone", std::nullopt, std::nullopt},
        {"empty text", "", "", std::nullopt, std::nullopt},
        {"integer", 12, "12", 12.0, 12},
        {"negative integer", -3, "-3", -3.0, -3},
        {"whole real", 12.0, "12.0", 12.0, 12},
        {"real", 2.9, "2.9", 2.9, 2},
        {"negative real", -2.9, "-2.9", -2.9, -2},
        {"integer text", "12", "12", 12.0, 12},
        {"integer text with spaces", " 7 ", " 7 ", 7.0, 7},
        {"real text", "12.0", "12.0", 12.0, std::nullopt},
        {"fraction text", "3.5", "3.5", 3.5, std::nullopt},
        {"hex text", "0x10", "0x10", std::nullopt, 16},
        {"exponent text", "1e3", "1e3", 1000.0, std::nullopt},
        {"comma decimal text", "12,5", "12,5", std::nullopt, std::nullopt},
        {"grouped text", "1 000", "1 000", std::nullopt, std::nullopt},
        {"nan text", "NaN", "NaN", std::nullopt, std::nullopt},
        {"infinite text", "inf", "inf", std::nullopt, std::nullopt},
        {"out of range text", "1e400", "1e400", std::nullopt, std::nullopt},
        {"true", true, "true", std::nullopt, std::nullopt},
        {"false", false, "false", std::nullopt, std::nullopt},
        {"list", Json::array({1, "a"}), R"([1,"a"])", std::nullopt, std::nullopt},
        {"object", Json{{"a", 1}}, R"({"a":1})", std::nullopt, std::nullopt},
        {"2^63", Json(quint64(9223372036854775808ULL)), "9223372036854775808", 9223372036854775808.0, std::nullopt},
        {"min int64", Json(std::numeric_limits<qint64>::min()), "-9223372036854775808", -9223372036854775808.0,
         std::numeric_limits<qint64>::min()},
    };
    for (const Case& c : cases) {
        const Json o = holder(c.value);
        EXPECT_EQ(json::text(o, "v"), c.text) << c.name;
        EXPECT_EQ(json::textOr(o, "v", "-"), c.text.value_or("-")) << c.name;
        EXPECT_EQ(json::number(o, "v"), c.number) << c.name;
        EXPECT_EQ(json::integer(o, "v"), c.integer) << c.name;
        EXPECT_EQ(json::member(o, "v") != nullptr, !c.value.is_discarded() && !c.value.is_null()) << c.name;
        EXPECT_EQ(json::boolean(o, "v"), c.value.is_boolean() ? std::optional(c.value.get<bool>()) : std::nullopt) << c.name;
        EXPECT_EQ(json::object(o, "v") != nullptr, c.value.is_object()) << c.name;
        EXPECT_EQ(json::list(o, "v"), c.value.is_array() ? c.value : Json::array()) << c.name;
    }
}

// Reading from something that is not an object is reading an absent value, never a failure.
TEST(JsonReader, NonObjectsHoldNothing) {
    for (const Json& notObject : {Json(), Json(3), Json("x"), Json::array({Json{{"v", 1}}})}) {
        EXPECT_EQ(json::member(notObject, "v"), nullptr) << notObject.dump();
        EXPECT_EQ(json::text(notObject, "v"), std::nullopt) << notObject.dump();
        EXPECT_EQ(json::textOr(notObject, "v"), "") << notObject.dump();
        EXPECT_EQ(json::number(notObject, "v"), std::nullopt) << notObject.dump();
        EXPECT_EQ(json::integer(notObject, "v"), std::nullopt) << notObject.dump();
        EXPECT_EQ(json::object(notObject, "v"), nullptr) << notObject.dump();
        EXPECT_EQ(json::list(notObject, "v"), Json::array()) << notObject.dump();
        EXPECT_TRUE(json::textList(notObject, "v").isEmpty()) << notObject.dump();
    }
    EXPECT_EQ(json::text(nullptr), std::nullopt);
    EXPECT_EQ(json::number(nullptr), std::nullopt);
    EXPECT_EQ(json::integer(nullptr), std::nullopt);
}

TEST(JsonReader, NestedObjectsListsAndTextLists) {
    const Json answer = Json::parse(R"({"data":{"compte":{"CodeCompte":"CO1004","solde":"250000.5"}},
                                         "abilities":["depots:create",3,null,"*"],"rows":[{"a":1}]})");
    const Json* compte = json::object(*json::object(answer, "data"), "compte");
    ASSERT_NE(compte, nullptr);
    EXPECT_EQ(json::textOr(*compte, "CodeCompte"), "CO1004");
    EXPECT_EQ(json::number(*compte, "solde"), 250000.5);
    EXPECT_EQ(json::textList(answer, "abilities"), (QStringList{"depots:create", "*"}));
    EXPECT_EQ(json::list(answer, "rows").size(), 1u);
    // The list is the answer's own: no copy.
    EXPECT_EQ(&json::list(answer, "rows"), &answer["rows"]);
}
