// `+` and `*` on sequences: joining two Strs, Lists or Tuples, repeating a
// Str or a List, and extending a List in place (x += y). Results are bounded
// so that no repetition or join can exhaust memory.
#pragma once

#include <cstdint>
#include <optional>

#include "qo/py/value.h"

namespace qo {

// Largest Str result in bytes and List/Tuple result in items; beyond them the
// operation fails with kind Unsupported.
inline constexpr uint64_t kMaxStrBytes = uint64_t{1} << 28;   // 256 MiB
inline constexpr uint64_t kMaxListItems = uint64_t{1} << 26;  // 64 Mi values (1.5 GiB)

// Str + Str, List + List, Tuple + Tuple; nullopt for any other pair.
std::optional<Result<PyValue>> concat_sequences(const PyValue& a, const PyValue& b);

// Str or List with an Int count, either order; nullopt for any other pair.
std::optional<Result<PyValue>> repeat_sequence(const PyValue& a, const PyValue& b);

// Appends a List's or Tuple's items to the List `target`; nullopt when the
// pair is not (List, List) or (List, Tuple).
std::optional<Result<PyValue>> extend_list_in_place(const PyValue& target, const PyValue& operand);

}  // namespace qo
