// Equality, ordering and identity of values, by Python 3's rules: numbers
// compare by value across kinds, texts by code point, sequences item by item,
// sets and dicts regardless of order. Equality never fails.
//
// Containers nested deeper than detail::max_container_nesting (a container
// that holds itself) compare unequal, and fail to order.
#pragma once

#include <optional>

#include "py/value.h"

namespace qo {

bool eq(const PyValue& a, const PyValue& b);
Result<Ordering> compare(const PyValue& a, const PyValue& b);
Result<bool> lt(const PyValue& a, const PyValue& b);  // counts one work step
Result<bool> le(const PyValue& a, const PyValue& b);  // counts one work step
bool is(const PyValue& a, const PyValue& b);

// Two numbers compared exactly; nullopt means unordered (a NaN took part).
Result<std::optional<Ordering>> exact_compare(const PyValue& a, const PyValue& b);

// Every item of Set a equals some item of Set b (false unless both are Sets).
bool set_is_subset(const PyValue& a, const PyValue& b);

}  // namespace qo
