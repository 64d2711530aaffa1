// Labels: "phrase": ["kind name", "role"].
#include "pack/pack_readers.h"

namespace qo::detail {

// None unless the value is an array of exactly two elements; an element that
// is not a string gives the empty text.
std::optional<Label> read_label(const json::Value& value) {
    if (!value.is_array() || value.size() != 2) return std::nullopt;
    const json::Array& items = value.as_array();
    return Label{items[0].as_string(), items[1].as_string()};
}

}  // namespace qo::detail
