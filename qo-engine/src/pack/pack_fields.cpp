// Typed field readers for the pack document's objects.
#include "pack/pack_readers.h"

namespace qo::detail {

// Reads members of an object without a check at each call: a missing key becomes a null value, and
// the Value accessors turn a wrong kind into an empty result. Only required_expr_list reports a
// failure.
const json::Value& field(const json::Value& object, std::string_view key) {
    // Static because a reference to it is returned.
    static const json::Value null_value;
    const json::Value* value = object.find(key);
    return value != nullptr ? *value : null_value;
}

std::string text_field(const json::Value& object, std::string_view key) { return field(object, key).as_string(); }

std::vector<std::string> text_list(const json::Value& value) {
    std::vector<std::string> texts;
    for (const json::Value& item : value.as_array())
        if (item.is_string()) texts.push_back(item.as_string());
    return texts;
}

std::vector<std::string> text_list_field(const json::Value& object, std::string_view key) {
    return text_list(field(object, key));
}

bool flag_field(const json::Value& object, std::string_view key, bool fallback) {
    const json::Value& value = field(object, key);
    // as_bool alone would give false for a missing member and so override a fallback of true.
    return value.is_bool() ? value.as_bool() : fallback;
}

LoadResult<std::vector<ExprNode>> required_expr_list(const json::Value& object, std::string_view key) {
    const json::Value& value = field(object, key);
    if (!value.is_array()) return load_failure("expected a list");
    return read_expr_list(value);
}

}  // namespace qo::detail
