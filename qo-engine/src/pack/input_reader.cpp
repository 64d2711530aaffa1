// Declared inputs of a procedure, with their bounds and length counts.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "qo/core/number_format.h"
#include "qo/core/parse_float.h"
#include "pack/pack_readers.h"

namespace qo::detail {

namespace {

template <class Int>
std::optional<Int> whole_text(std::string_view text) {
    Int value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A "min" or "max": only a JSON number counts. An integer keeps its digits
// as the text messages show; any other number is shown as float_repr writes
// its double, so "2.0" stays "2.0" and "0.50" becomes "0.5". A number beyond
// the double range gives no bound rather than an infinite one.
std::optional<InputBound> read_bound(const json::Value& value) {
    if (!value.is_number()) return std::nullopt;
    const std::string& text = value.number_text();
    if (const std::optional<int64_t> whole = whole_text<int64_t>(text))
        return InputBound{static_cast<double>(*whole), std::to_string(*whole)};
    const std::optional<double> x = parse_float(text);
    if (!x || !std::isfinite(*x)) return std::nullopt;
    return InputBound{*x, float_repr(*x)};
}

// A "min_length" or "max_length": decimal digits with an optional "+" that
// fit 64 bits; any other number ("-1", "2.0", "1e3") gives no count.
std::optional<uint64_t> read_count(const json::Value& value) {
    if (!value.is_number()) return std::nullopt;
    std::string_view text = value.number_text();
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    return whole_text<uint64_t>(text);
}

}  // namespace

InputSpec read_input(const json::Value& value) {
    InputSpec input;
    input.symbol = text_field(value, "symbol");
    input.kind = text_field(value, "kind");
    input.meaning = text_field(value, "meaning");
    input.required = flag_field(value, "required", true);
    input.type = text_field(value, "type");
    input.choices = text_list_field(value, "choices");
    input.min = read_bound(field(value, "min"));
    input.max = read_bound(field(value, "max"));
    input.min_length = read_count(field(value, "min_length"));
    input.max_length = read_count(field(value, "max_length"));
    input.value_form = text_field(value, "value_form");
    return input;
}

}  // namespace qo::detail
