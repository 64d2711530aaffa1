// Equality, ordering and identity of values, by Python 3's rules: numbers
// compare by value across kinds, texts by code point, sequences item by item,
// sets and dicts regardless of order. Equality never fails.
//
// Containers nested deeper than detail::max_container_nesting (a container
// that holds itself) compare unequal, and fail to order.
#pragma once

#include <optional>

#include "qo/py/value.h"
#include "qo/py/work_limit.h"

namespace qo {

bool eq(const PyValue& a, const PyValue& b);
Result<Ordering> compare(const PyValue& a, const PyValue& b);
bool is(const PyValue& a, const PyValue& b);

namespace detail {
// The full rules of < and <=, after the work step has been counted.
Result<bool> lt_counted(const PyValue& a, const PyValue& b);
Result<bool> le_counted(const PyValue& a, const PyValue& b);
}  // namespace detail

// a < b and a <= b; each counts one work step. Two Ints or two Floats are
// answered inline (a NaN gives false).
inline Result<bool> lt(const PyValue& a, const PyValue& b) {
    QO_CHECK(count_work_step());
    if (a.kind() == b.kind()) {
        if (a.is(Kind::Int)) return a.as_int() < b.as_int();
        if (a.is(Kind::Float)) return a.as_float() < b.as_float();
    }
    return detail::lt_counted(a, b);
}
inline Result<bool> le(const PyValue& a, const PyValue& b) {
    QO_CHECK(count_work_step());
    if (a.kind() == b.kind()) {
        if (a.is(Kind::Int)) return a.as_int() <= b.as_int();
        if (a.is(Kind::Float)) return a.as_float() <= b.as_float();
    }
    return detail::le_counted(a, b);
}

// Two numbers compared exactly; nullopt means unordered (a NaN took part).
Result<std::optional<Ordering>> exact_compare(const PyValue& a, const PyValue& b);

// Every item of Set a equals some item of Set b (false unless both are Sets).
bool set_is_subset(const PyValue& a, const PyValue& b);

}  // namespace qo
