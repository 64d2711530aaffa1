// libFuzzer harness for the JSON reader. Beyond "never crashes", each input
// checks that a failure has a position inside the text, that whatever reads
// writes back (compact and pretty) to a text that reads to the same value,
// and that the three duplicate-key policies agree where they must.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "json/json_reader.h"
#include "json/json_writer.h"

namespace {

using namespace qo::json;

void check(bool ok) {
    if (!ok) std::abort();
}

std::size_t line_count(std::string_view text) {
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n';
    return lines;
}

void check_failure(std::string_view text, const JsonError& e) {
    check(!e.message.empty());
    check(e.line >= 1 && e.line <= line_count(text));
    check(e.column >= 1 && e.column <= text.size() + 1);
}

void check_round_trip(const Value& v) {
    JsonResult compact = parse_json_strict(to_text(v));
    check(compact && *compact == v);
    JsonResult pretty = parse_json_strict(to_pretty_text(v));
    check(pretty && *pretty == v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);

    JsonResult lenient = parse_json(text);
    JsonResult strict = parse_json_strict(text);
    JsonResult kept = parse_json(text, {.duplicate_keys = DuplicateKeys::Keep});

    if (!lenient) {
        check_failure(text, lenient.error());
        check(!strict && !kept);
        check(kept.error().text() == lenient.error().text());
        // The strict reading may stop earlier, at a repeated key.
        check(strict.error().text() == lenient.error().text() ||
              strict.error().message.starts_with("duplicate key `"));
        return 0;
    }
    check(kept.has_value());
    check_round_trip(*lenient);
    if (strict) {
        check(*strict == *lenient && *kept == *lenient);
    } else {
        check_failure(text, strict.error());
        check(strict.error().message.starts_with("duplicate key `"));
    }
    return 0;
}
