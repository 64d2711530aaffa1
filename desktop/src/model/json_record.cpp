// Reading the built-in documents' JSON objects as records of typed fields.
#include "model/json_record.h"

#include <algorithm>
#include <charconv>

#include "qo/json/json_writer.h"

namespace qorvel::detail {

using qo::json::Kind;
using qo::json::Value;

namespace {

// One leading minus is allowed, and at least one digit must follow: "-12" passes, while "-", "1.0"
// and "1e2" do not.
bool is_integer_text(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string describe_value(const Value& value) {
    switch (value.kind()) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return value.as_bool() ? "boolean `true`" : "boolean `false`";
        case Kind::Number:
            // The number's own spelling decides the wording, so 3 reads as "integer `3`" and 3.0
            // as "floating point `3.0`".
            return (is_integer_text(value.number_text()) ? "integer `" : "floating point `") + value.number_text() +
                   "`";
        case Kind::String:
            return "string " + qo::json::to_text(value);
        case Kind::Array:
            return "sequence";
        case Kind::Object:
            return "map";
    }
    return "value";
}

ReadError invalid_type(const Value& value, std::string_view expected) {
    return ReadError("invalid type: " + describe_value(value) + ", expected " + std::string(expected));
}

// The result keeps pointers to the member values and views of the listed names. Both `object` and
// the characters behind `names` must outlive it; callers pass string literals.
Read<RecordFields> RecordFields::of(const Value& object, std::initializer_list<std::string_view> names,
                                    std::string_view record_name) {
    if (!object.is_object()) return invalid_type(object, record_name);
    RecordFields fields;
    for (const qo::json::Member& member : object.as_object()) {
        auto listed = std::find(names.begin(), names.end(), member.key);
        if (listed == names.end()) continue;
        // The check runs before the member is added, so the first occurrence passes and the second
        // fails, even when both values are equal.
        if (fields.find(*listed) != nullptr) return ReadError("duplicate field `" + member.key + "`");
        fields.found_.push_back({*listed, &member.value});
    }
    return fields;
}

const Value* RecordFields::find(std::string_view name) const {
    for (const Found& f : found_) {
        if (f.name == name) return f.value;
    }
    return nullptr;
}

// Only absence fails here. A member that is null counts as present and is refused later by the
// typed reader, as "invalid type: null, expected a string".
Read<const Value*> RecordFields::require(std::string_view name) const {
    if (const Value* value = find(name)) return value;
    return ReadError("missing field `" + std::string(name) + "`");
}

Read<std::string> read_text(const Value& value) {
    if (!value.is_string()) return invalid_type(value, "a string");
    return value.as_string();
}

// Only an absent field defaults to empty; an explicit null still fails as a wrong type.
Read<std::string> read_text_or_empty(const Value* value) {
    if (value == nullptr) return std::string();
    return read_text(*value);
}

// Absent and null both give no value, while an empty text stays a present value.
Read<std::optional<std::string>> read_optional_text(const Value* value) {
    if (value == nullptr || value->is_null()) return std::optional<std::string>();
    auto text = read_text(*value);
    if (!text) return ReadError(text.error());
    return std::optional<std::string>(std::move(*text));
}

Read<std::uint8_t> read_byte(const Value& value) {
    if (value.is_number() && is_integer_text(value.number_text())) {
        const std::string& text = value.number_text();
        long long n = 0;
        // Digits too long for `long long` set `error`, so they end in the same failure as 256 or
        // -1: "invalid value". A number such as 1.0 never gets here and fails as "invalid type".
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
        if (error == std::errc() && end == text.data() + text.size() && n >= 0 && n <= 255) {
            return static_cast<std::uint8_t>(n);
        }
        return ReadError("invalid value: integer `" + text + "`, expected u8");
    }
    return invalid_type(value, "u8");
}

// Returning a pointer spares copying the array; it is valid only as long as `value` is.
Read<const qo::json::Array*> read_array(const Value& value) {
    if (!value.is_array()) return invalid_type(value, "a sequence");
    return &value.as_array();
}

Read<std::string> required_text(const RecordFields& fields, std::string_view name) {
    auto field = fields.require(name);
    if (!field) return ReadError(field.error());
    return read_text(**field);
}

}  // namespace qorvel::detail
