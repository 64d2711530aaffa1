// The properties every text keeps through the JSON reader, shared by the
// libFuzzer harness (json_reader_fuzz.cpp) and the engine tests that replay
// its corpus: a failure has a message and a position inside the text; what
// reads writes back (compact and pretty) to a text that reads to the same
// value; the three duplicate-key policies agree where they must.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "qo/json/json_reader.h"
#include "qo/json/json_writer.h"

namespace qo::json_fuzz {

inline std::size_t line_count(std::string_view text) {
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n';
    return lines;
}

inline std::optional<std::string> check_failure(std::string_view text, const json::JsonError& e) {
    if (e.message.empty()) return "a failure without a message";
    if (e.line < 1 || e.line > line_count(text)) return "a failure line outside the text";
    if (e.column < 1 || e.column > text.size() + 1) return "a failure column outside the text";
    return std::nullopt;
}

inline std::optional<std::string> check_round_trip(const json::Value& v) {
    const json::JsonResult compact = json::parse_json_strict(json::to_text(v));
    if (!compact || *compact != v) return "a compact text that does not read back to its value";
    const json::JsonResult pretty = json::parse_json_strict(json::to_pretty_text(v));
    if (!pretty || *pretty != v) return "a pretty text that does not read back to its value";
    return std::nullopt;
}

inline bool duplicate_key_failure(const json::JsonError& e) { return e.message.starts_with("duplicate key `"); }

inline std::optional<std::string> check_text(std::string_view text) {
    using json::DuplicateKeys;
    const json::JsonResult lenient = json::parse_json(text);
    const json::JsonResult strict = json::parse_json_strict(text);
    const json::JsonResult kept = json::parse_json(text, {.duplicate_keys = DuplicateKeys::Keep});
    if (!lenient) {
        if (auto failure = check_failure(text, lenient.error())) return failure;
        if (strict || kept) return "policies that disagree on whether the text reads";
        if (kept.error().text() != lenient.error().text()) return "policies that fail differently";
        // The strict reading may stop earlier, at a repeated key.
        if (strict.error().text() != lenient.error().text() && !duplicate_key_failure(strict.error()))
            return "a strict failure that is neither the same nor a repeated key";
        return std::nullopt;
    }
    if (!kept) return "a text that reads but not with its repeated keys kept";
    if (auto failure = check_round_trip(*lenient)) return failure;
    if (strict) {
        if (*strict != *lenient || *kept != *lenient) return "policies that read a text without repeats differently";
        return std::nullopt;
    }
    if (auto failure = check_failure(text, strict.error())) return failure;
    if (!duplicate_key_failure(strict.error())) return "a strict failure that is not a repeated key";
    return std::nullopt;
}

}  // namespace qo::json_fuzz
