// Reading the built-in documents' JSON objects as fixed records. A record
// lists the fields it reads: a listed field that appears twice in one object
// fails the reading, an unlisted one is skipped whatever its value, and a
// missing one is the record's own business (required or defaulted). Failures
// are worded like "missing field `name`" or "invalid type: map, expected a
// string", so a test or a panic message can say what went wrong.
#pragma once

#include <cstdint>
#include <expected>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qo/json/json_value.h"

namespace qorvel::detail {

using ReadError = std::unexpected<std::string>;

template <typename T>
using Read = std::expected<T, std::string>;

// "string \"abc\"", "integer `3`", "sequence", "map", ...: what a value is,
// as the failures name it.
std::string describe_value(const qo::json::Value& value);

// "invalid type: <what the value is>, expected <expected>".
ReadError invalid_type(const qo::json::Value& value, std::string_view expected);

// The members of one object, taken by the names the record lists.
class RecordFields {
public:
    // Fails when `object` is not an object (expected `record_name`) or when a
    // listed name occurs twice.
    static Read<RecordFields> of(const qo::json::Value& object, std::initializer_list<std::string_view> names,
                                 std::string_view record_name);

    // The value of a listed field, or null when it is absent.
    const qo::json::Value* find(std::string_view name) const;
    // The value of a listed field, or the "missing field" failure.
    Read<const qo::json::Value*> require(std::string_view name) const;

private:
    struct Found {
        std::string_view name;
        const qo::json::Value* value = nullptr;
    };
    std::vector<Found> found_;
};

// Typed readers of one value.
Read<std::string> read_text(const qo::json::Value& value);
// A text that may be absent (the default) but not of another type.
Read<std::string> read_text_or_empty(const qo::json::Value* value);
// A text that may be absent or null.
Read<std::optional<std::string>> read_optional_text(const qo::json::Value* value);
// An integer from 0 to 255 written without fraction or exponent.
Read<std::uint8_t> read_byte(const qo::json::Value& value);
// An array, or the "expected a sequence" failure.
Read<const qo::json::Array*> read_array(const qo::json::Value& value);
// The text of a field the record requires.
Read<std::string> required_text(const RecordFields& fields, std::string_view name);

// Text fields read into their slots in the order given, each by
// `read_field` (a field name -> Read<std::string>); the first failure stops.
template <typename ReadField>
Read<bool> read_text_fields(std::initializer_list<std::pair<std::string_view, std::string*>> slots,
                            ReadField read_field) {
    for (auto [name, slot] : slots) {
        auto text = read_field(name);
        if (!text) return ReadError(text.error());
        *slot = std::move(*text);
    }
    return true;
}

}  // namespace qorvel::detail
