// Indexing, slicing, length and membership of containers; dict update.
// Str indices count characters, never bytes; negative indices count from the
// end; slices clamp their bounds as Python 3 does. Dict lookups and `in`
// scan in order with eq (no hashing); a missing key fails with Key and the
// key's repr. Match subscripts are not handled here yet.
#pragma once

#include <cstdint>
#include <optional>

#include "qo/py/value.h"

namespace qo {

Result<PyValue> get_item(const PyValue& container, const PyValue& key);
Status set_item(const PyValue& container, const PyValue& key, PyValue value);
Result<PyValue> get_slice(const PyValue& seq, std::optional<int64_t> start, std::optional<int64_t> stop,
                          std::optional<int64_t> step);
Result<PyValue> len(const PyValue& v);  // an Int
Result<bool> contains(const PyValue& container, const PyValue& item);
Status dict_update(const PyValue& target, const PyValue& source);

}  // namespace qo
