/*
 * Feeds pull answers to SyncPullReader under both of its reader choices and compares what comes
 * out as plain text. readAll() runs check() first, then readRows(), and dumpRow() with the text()
 * overloads turns each delivered row into one line. An error is appended to the text gathered so
 * far, so two readings match only if they also fail at the same row. One test compares the choices
 * with each other over many bodies, and the other pins the exact text for a single body.
 */
#include "services/sync_pull_reader.h"

#include "models/json.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace veltra;

namespace {

// The quotes keep an empty string, written as '', apart from a missing value, written as NULL.
std::string text(const QString& v) { return "'" + v.toStdString() + "'"; }
std::string text(qint64 v) { return std::to_string(v); }
// The r marks a real number, so a value read as 2.5 gives r2.500000 while an integer 9 gives 9.
// std::to_string keeps six decimals, so a smaller difference would not show.
std::string text(double v) { return "r" + std::to_string(v); }
template <class T>
std::string text(const std::optional<T>& v) {
    return v ? text(*v) : std::string("NULL");
}

// Fields are written in the order visit() passes them. A dash stands for a field the reader left
// unset, which differs from NULL, a field set to no value.
template <class C>
std::string dumpRow(const C& row) {
    std::string out;
    row.visit([&](const auto& field) { out += (field.present() ? text(field.value()) : std::string("-")) + "|"; });
    return out;
}

// What one reader makes of an answer: its error, or its server time, record count and rows.
std::string readAll(const QByteArray& body, SyncPullReader::Choice choice, bool* fast = nullptr) {
    // The same reader object serves both steps, check() and then readRows().
    SyncPullReader reader(body, choice);
    std::string out;
    try {
        const SyncPullReader::Checked checked = reader.check();
        out += "time " + checked.serverTime.toStdString() + " records " + std::to_string(checked.records) + "\n";
        // Set only once check() has returned, so a refused body leaves the caller's value as it
        // was.
        if (fast) *fast = reader.usedFastReader();
        // The small size makes even short lists span several batches, so that the batch limits are
        // compared too.
        reader.readRows(2, [&](PullBatch&& batch) {
            out += "batch\n";
            for (const auto& r : batch.clients) out += "client " + dumpRow(r) + "\n";
            for (const auto& r : batch.comptes) out += "compte " + dumpRow(r) + "\n";
            for (const auto& r : batch.brouillards) out += "brouillard " + dumpRow(r) + "\n";
            for (const auto& r : batch.virements) out += "virement " + dumpRow(r) + "\n";
        });
    } catch (const JsonReadError& e) {
        // The message is part of the result, so both readers have to word a refusal alike. Another
        // type of exception is not caught here and fails the test.
        out += std::string("error ") + e.what();
    }
    return out;
}

}  // namespace

// The fast reader, where the build has it, reads every answer as nlohmann's does: the same
// refusals, rows, batches and failures part-way.
TEST(SyncPullReaderTest, BothReadersReadAnswersAlike) {
    const char* answers[] = {
        R"({"data": {"t_client": [{"CodeClient": 1, "Nom": "Kon\u00e9", "NbEnfant": 2, "Contact1": null},
                                  "skipped", {"CodeClient": 2, "Nom": "B\"\\/", "Extra": {"a": [1, {"b": null}]}}],
                     "t_compte": [{"CodeCompte": "001", "RetraitMax": 50000, "DepotMin": 1000.5, "MaxiDecouvert": -2e3}],
                     "t_brouillard": [{"CodeBrouillard": 5, "Debit": 10.5, "Credit": 18446744073709551615}],
                     "t_virement": [{"CodeVirement": 9, "Montant": 100, "Statut": "valide"}],
                     "t_autre": [{"x": 1}, 2]},
            "server_time": "T9", "extra": [true, false, null]})",
        // keys out of the usual order, given twice, escaped
        R"({"server_time": "T", "data": {"t_client": [{"Nom": "A", "CodeClient": 3, "Nom": "Z", "C\u006fdeClient": 4}]}})",
        // what the fast reader leaves to nlohmann's
        R"({"data": {"t_client": [{"CodeClient": -0, "Nom": "A"}]}, "server_time": "T"})",
        R"({"data": {"t_compte": [{"CodeCompte": "1", "RetraitMax": 123456789012345678901234567890}]}, "server_time": "T"})",
        R"({"data": {"t_client": [{"CodeClient": 1}]}, "data": {"t_client": [{"CodeClient": 2}]}, "server_time": "T"})",
        R"({"data": {"t_client": [{"CodeClient": 1}], "t_client": [{"CodeClient": 2}]}, "server_time": "T"})",
        R"({"data": {}, "server_time": "T", "server_time": "U"})",
        "{\"data\": {}, \"server_time\": \"a\tb\"}",
        R"({"data": {}, "server_time": "\ud800"})",
        R"({"data": {"t_compte": [{"CodeCompte": "1", "DepotMin": 1e400}]}, "server_time": "T"})",
        // refusals
        R"({"data": {"t_client": [{"CodeClient": 1}]}})",
        R"({"data": {"t_client": [{"CodeClient": 1}], "t_compte": {}}, "server_time": "T"})",
        R"({"data": [], "server_time": "T"})",
        R"({"data": {"t_client": [{"CodeClient": 1}]}, "server_time": 5})",
        R"({"data": {"t_client": [{"CodeClient": 1}]}, "server_time": "T")",
        R"({"data": {}, "server_time": "T"} x)",
        R"({"data": {"t_client": [{"CodeClient": 01}]}, "server_time": "T"})",
        R"(["data"])",
        R"("text")",
        "",
        // a record that cannot be read, after others
        R"({"data": {"t_client": [{"CodeClient": 1}, {"CodeClient": 2}, {"CodeClient": 3}, {"CodeClient": "4"}, {"CodeClient": 5}]},
            "server_time": "T"})",
        R"({"data": {"t_compte": [{"CodeCompte": "1", "RetraitMax": "5"}]}, "server_time": "T"})",
        R"({"data": {"t_virement": [{"CodeVirement": 1, "Statut": true}]}, "server_time": "T"})",
        R"({"data": {"t_client": [{"CodeClient": 12.0}]}, "server_time": "T"})",
        R"({"data": {"t_client": [{"CodeClient": 1, "Nom": [1]}]}, "server_time": "T"})",
    };
    for (const char* answer : answers) {
        // Names the body in a failure message, since all of them share one assertion.
        SCOPED_TRACE(answer);
        const QByteArray body(answer);
        // This asks only for agreement, not for a given outcome. A mistake made alike under both
        // choices would pass here.
        EXPECT_EQ(readAll(body, SyncPullReader::Choice::fastest), readAll(body, SyncPullReader::Choice::nlohmannOnly));
    }
}

// The count of 4 takes in two clients, the object in the unknown t_autre and one virement. The
// bare 7 is no object and is not counted. The unknown table adds to the count but yields no row.
TEST(SyncPullReaderTest, RowsComeInBatchesWithTheRecordCount) {
    const QByteArray body = R"({"data": {"t_client": [{"CodeClient": 1, "Nom": "Kon\u00e9"}, 7, {"CodeClient": 2}],
        "t_autre": [{"x": 1}], "t_virement": [{"CodeVirement": 9, "Montant": 2.5}]}, "server_time": "T9"})";
    bool fast = false;
    // The second client has no Nom and gets '' instead of NULL. Both clients fill one batch of
    // two, and the virement comes in the next.
    EXPECT_EQ(readAll(body, SyncPullReader::Choice::fastest, &fast),
              "time T9 records 4\n"
              // every key read is written, NULL when missing; sync_status and CompteSoumis keep theirs
              "batch\nclient 1|NULL|NULL|'Koné'|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|"
              "NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|-|\n"
              "client 2|NULL|NULL|''|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|"
              "NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|-|\n"
              "batch\nvirement 9|NULL|NULL|-|NULL|NULL|r2.500000|NULL|NULL|NULL|-|\n");
#ifdef VELTRA_USE_SIMDJSON
    EXPECT_TRUE(fast);  // a plain answer takes the fast reader
#endif
}
