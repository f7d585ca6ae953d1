/*
 * Pins down how answer bodies are unwrapped, from the lenient to the strict. Each test parses
 * literal JSON, passes it to one function and compares the result, or checks the JsonReadError
 * where the shape is refused. The functions differ mainly in what they do with a missing or
 * mistyped "data".
 */
#include "network/envelopes.h"

#include <gtest/gtest.h>

namespace veltra {
namespace {

struct EnvelopeCase {
    const char* body;
    const char* expected;  // nullptr: type error
};

TEST(Envelopes, UnwrapData) {
    // Only an object under "data" is unwrapped. With a list, null or text there, the whole body is
    // returned, since "data" may then be an ordinary field; a body that is not an object is an
    // error.
    const EnvelopeCase cases[] = {
        {R"({"data": {"CodeClient": 1}})", R"({"CodeClient": 1})"},
        {R"({"CodeClient": 1})", R"({"CodeClient": 1})"},
        {R"({"data": [1, 2]})", R"({"data": [1, 2]})"},
        {R"({"data": null, "x": 1})", R"({"data": null, "x": 1})"},
        {R"({"data": "text"})", R"({"data": "text"})"},
        {R"({"data": {}})", R"({})"},
        {R"({})", R"({})"},
        {R"([{"CodeClient": 1}])", nullptr},
        {R"("text")", nullptr},
        {R"(42)", nullptr},
        {R"(null)", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const Json body = Json::parse(c.body);
        if (c.expected) {
            EXPECT_EQ(unwrapData(body), Json::parse(c.expected));
        } else {
            try {
                unwrapData(body);
                // ADD_FAILURE records the failure without leaving the function, so the remaining
                // rows still run.
                ADD_FAILURE() << "no failure";
            } catch (const JsonReadError& e) {
                EXPECT_EQ(e.kind(), JsonReadError::Kind::type);
            }
        }
    }
}

TEST(Envelopes, UnwrapDataList) {
    // The lenient variant: a bare list is accepted as it is, and any other shape in the table
    // gives an empty list instead of an error.
    const EnvelopeCase cases[] = {
        {R"({"data": [1, {"a": 2}]})", R"([1, {"a": 2}])"},
        {R"([1, {"a": 2}])", R"([1, {"a": 2}])"},
        {R"({"data": null})", R"([])"},
        {R"({"data": {"a": 1}})", R"([])"},
        {R"({})", R"([])"},
        {R"("text")", R"([])"},
        {R"(42)", R"([])"},
        {R"(null)", R"([])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(unwrapDataList(Json::parse(c.body)), Json::parse(c.expected));
    }
}

TEST(Envelopes, DataRows) {
    struct Case {
        const char* body;
        const char* rows;      // nullptr: type error
        const char* errorKey;  // the key the error names
    };
    // A missing or null "data" counts as no rows, but a value of another type is an error naming
    // "data". When the body itself is not an object, no key is to blame and the error's key is
    // empty. Rows are not checked, so "x" and null pass through.
    const Case cases[] = {
        {R"({"data": [{"a": 1}, "x", null], "total": 3})", R"([{"a": 1}, "x", null])", ""},
        {R"({"data": []})", R"([])", ""},
        {R"({"data": null})", R"([])", ""},
        {R"({})", R"([])", ""},
        {R"({"data": "[1]"})", nullptr, "data"},
        {R"({"data": {"a": 1}})", nullptr, "data"},
        {R"({"data": 2})", nullptr, "data"},
        {R"([{"a": 1}])", nullptr, ""},
        {R"(null)", nullptr, ""},
        {R"("text")", nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const Json body = Json::parse(c.body);
        if (c.rows) {
            Json rows = Json::array();
            for (const Json& row : dataRows(body)) rows.push_back(row);
            EXPECT_EQ(rows, Json::parse(c.rows));
            continue;
        }
        try {
            dataRows(body);
            ADD_FAILURE() << "no failure";
        } catch (const JsonReadError& e) {
            EXPECT_EQ(e.kind(), JsonReadError::Kind::type);
            EXPECT_EQ(e.key(), c.errorKey);
        }
    }
}

TEST(Envelopes, RequireObject) {
    EXPECT_EQ(requireObject(Json::parse(R"({"data": {"a": 1}})")), Json::parse(R"({"data": {"a": 1}})"));
    // The quoted "<html>" is a JSON string, the form an HTML page takes once an answer has been
    // decoded.
    for (const char* body : {"[]", "\"<html>\"", "null", "3"}) {
        SCOPED_TRACE(body);
        EXPECT_THROW(requireObject(Json::parse(body)), JsonReadError);
    }
}

}  // namespace
}  // namespace veltra
