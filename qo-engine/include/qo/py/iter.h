// Iteration over values: the item iterator, item collection and characters.
#pragma once

#include <optional>
#include <string_view>

#include "qo/py/value.h"

namespace qo {

// A List is walked in place (items appended during the loop are visited);
// every other iterable is collected up front.
class ValueIter {
public:
    static ValueIter over_list(PyValue list);
    static ValueIter over_items(ValueVec items);
    std::optional<PyValue> next();

private:
    PyValue list_;  // None for the owned form
    ValueVec items_;
    size_t pos_ = 0;
};

Result<ValueIter> iter(const PyValue& v);
// A snapshot of the items: characters of a Str, items of a List, Tuple or
// Set, keys of a Dict; "object is not iterable" otherwise.
Result<ValueVec> collect_items(const PyValue& v);

// Walks the characters of a text as one-character Strs.
class CharIter {
public:
    explicit CharIter(std::string_view text) : text_(text) {}
    std::string_view rest() const { return text_.substr(pos_); }
    friend std::optional<PyValue> next_char_value(CharIter& it);

private:
    std::string_view text_;
    size_t pos_ = 0;
};

std::optional<PyValue> next_char_value(CharIter& it);

}  // namespace qo
