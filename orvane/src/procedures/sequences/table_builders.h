// Small builders for the sequence tables: Dicts of one-letter or short Str
// keys in the order given.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "qo/py/value.h"

namespace orvane::detail {

struct NamedFloat {
    const char* key;
    double value;
};

// A Dict of Str keys to Float values, in the order listed.
inline qo::PyValue float_dict(std::initializer_list<NamedFloat> entries) {
    std::vector<std::pair<qo::PyValue, qo::PyValue>> pairs;
    pairs.reserve(entries.size());
    for (const NamedFloat& e : entries) pairs.emplace_back(qo::PyValue::new_str(e.key), qo::PyValue::from_f64(e.value));
    return qo::PyValue::new_dict(std::move(pairs));
}

// A str.translate table: Int code point to Int code point, in the order listed.
inline qo::PyValue code_point_dict(std::initializer_list<std::pair<char, char>> entries) {
    std::vector<std::pair<qo::PyValue, qo::PyValue>> pairs;
    pairs.reserve(entries.size());
    for (auto [from, to] : entries) pairs.emplace_back(qo::PyValue::from_i64(from), qo::PyValue::from_i64(to));
    return qo::PyValue::new_dict(std::move(pairs));
}

}  // namespace orvane::detail
