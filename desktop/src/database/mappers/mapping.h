#pragma once
// Copying between domain records and the rows of their tables. Each mapper lists its pairs
// (row field, record field) once, in column order; both directions are expanded from that list.
#include "database/tables/table.h"

#include <optional>
#include <type_traits>

namespace veltra::db::mapping {

// A stored value into the record's field of the same type; a NULL read into a field that the
// record requires gives that type's empty value (a NULL `CodeCompte` of a request reads as "").
template <class To, class From>
void assignFromRow(To& field, const From& value) {
    if constexpr (std::is_same_v<To, From>)
        field = value;
    else
        field = value.value_or(To{});
}

}  // namespace veltra::db::mapping

// Every column given: an absent record field writes NULL.
#define VELTRA_DB_MAP_TO_ROW_(rowField, recordField) row.rowField = record.recordField;
#define VELTRA_DB_MAP_FROM_ROW_(rowField, recordField) ::veltra::db::mapping::assignFromRow(record.recordField, row.rowField);
