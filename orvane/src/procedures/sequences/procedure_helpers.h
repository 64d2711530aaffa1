// Small helpers of the sequence procedure bodies: result Dicts in key order,
// exact text comparison and one-argument Str method calls.
#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "qo/py/compare.h"
#include "qo/py/methods.h"
#include "qo/py/value.h"

namespace orvane::detail {

struct Entry {
    const char* key;
    qo::PyValue value;
};

// A Dict of the entries in the order given.
inline qo::PyValue dict_of(std::initializer_list<Entry> entries) {
    std::vector<std::pair<qo::PyValue, qo::PyValue>> pairs;
    pairs.reserve(entries.size());
    for (const Entry& e : entries) pairs.emplace_back(qo::PyValue::new_str(e.key), e.value);
    return qo::PyValue::new_dict(std::move(pairs));
}

// value == text by the runtime's equality: only a Str of exactly these bytes.
inline bool equals_text(const qo::PyValue& value, std::string_view text) {
    return qo::eq(value, qo::PyValue::new_str(text));
}

// receiver.name(arguments...) with Str arguments.
inline qo::PyResult call_with_texts(const qo::PyValue& receiver, std::string_view name,
                                    std::initializer_list<std::string_view> arguments) {
    std::vector<qo::PyValue> args;
    args.reserve(arguments.size());
    for (std::string_view a : arguments) args.push_back(qo::PyValue::new_str(a));
    return qo::call_method(receiver, name, args);
}

}  // namespace orvane::detail
