// Lenient reading of the engine's JSON replies: a member of an unexpected
// type reads as absent.
#pragma once

#include <string>
#include <string_view>

#include "qo/json/json_value.h"

namespace qorvel {

// The member's text, or null when it is absent or not a text.
inline const std::string* text_member(const qo::json::Value& object, std::string_view key) {
    const qo::json::Value* member = object.find(key);
    return member != nullptr && member->is_string() ? &member->as_string() : nullptr;
}

// The member's text, or empty.
inline std::string text_or_empty(const qo::json::Value& object, std::string_view key) {
    const std::string* text = text_member(object, key);
    return text != nullptr ? *text : std::string();
}

}  // namespace qorvel
