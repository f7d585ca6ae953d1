#pragma once
#include "models/chequier.h"

namespace veltra {

// The four report values travel in the same object as the book's fields; they are kept as
// received, and the report page reads them with its own rules.
#define VELTRA_RAPPORT_MAD_ROW_FIELDS(F)                   \
    VELTRA_CHEQUIER_FIELDS(F)                              \
    F(nb_total, "nb_total", ::veltra::rule::AnyJson)       \
    F(nb_utilises, "nb_utilises", ::veltra::rule::AnyJson) \
    F(nb_restants, "nb_restants", ::veltra::rule::AnyJson) \
    F(montant_encaisse, "montant_encaisse", ::veltra::rule::AnyJson)

// One row of the cheque-book report: a cheque book with its use counts and cashed amount.
struct RapportMadRow {
    VELTRA_RECORD(RapportMadRow, VELTRA_RAPPORT_MAD_ROW_FIELDS)

    // The cheque book of the row, without the report values.
    Chequier chequier() const {
        Chequier book;
#define VELTRA_RAPPORT_MAD_COPY_(name, key, ...) book.name = name;
        VELTRA_CHEQUIER_FIELDS(VELTRA_RAPPORT_MAD_COPY_)
#undef VELTRA_RAPPORT_MAD_COPY_
        return book;
    }
};

}  // namespace veltra
