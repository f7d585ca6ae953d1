#pragma once
// A repayment schedule computed by the server.
#include "models/record.h"

namespace veltra {

// The four amounts go through the decimal pre-read.
#define VELTRA_ECHEANCIER_ENTRY_FIELDS(F)                        \
    F(numero, "numero", ::veltra::rule::IntFromText)             \
    F(date, "date", ::veltra::rule::Text)                        \
    F(capital, "capital", ::veltra::rule::OptNumber)             \
    F(interet, "interet", ::veltra::rule::OptNumber)             \
    F(mensualite, "mensualite", ::veltra::rule::OptNumber)       \
    F(solde_restant, "solde_restant", ::veltra::rule::OptNumber) \
    F(differe, "differe", ::veltra::rule::BoolWithDefault<false>)

// One instalment of a schedule.
struct EcheancierEntry {
    VELTRA_RECORD_CUSTOM_READ(EcheancierEntry, VELTRA_ECHEANCIER_ENTRY_FIELDS)
};

inline EcheancierEntry EcheancierEntry::fromJson(const Json& j) {
    if (!j.is_object()) throwTypeError(recordName, "object");
    Json copy = j;
    for (const char* key : {"capital", "interet", "mensualite", "solde_restant"}) decimalPreRead(copy, key);
    return readFields(copy);
}

// The totals go through the decimal pre-read.
#define VELTRA_SIMULATION_RESULT_FIELDS(F)                                         \
    F(echeancier, "echeancier", ::veltra::rule::ListOf<::veltra::EcheancierEntry>) \
    F(total_interets, "total_interets", ::veltra::rule::OptNumber)                 \
    F(total_remboursement, "total_remboursement", ::veltra::rule::OptNumber)

// The server's answer to a simulation.
struct SimulationResult {
    VELTRA_RECORD_CUSTOM_READ(SimulationResult, VELTRA_SIMULATION_RESULT_FIELDS)
};

inline SimulationResult SimulationResult::fromJson(const Json& j) {
    if (!j.is_object()) throwTypeError(recordName, "object");
    Json copy = j;
    decimalPreRead(copy, "total_interets");
    decimalPreRead(copy, "total_remboursement");
    return readFields(copy);
}

}  // namespace veltra
