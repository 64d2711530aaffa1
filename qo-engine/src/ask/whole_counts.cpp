// The whole-count check: an input that counts things (declared `count`, or
// of type integer) never keeps a number with a fraction ("10.5 AA"), nor a
// list holding one: the value is set aside with a NotWhole doubt, never cut
// to a whole number. Nor one whose point may group thousands ("12.000").
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "ask/input_reader_state.h"
#include "qo/core/number_format.h"

namespace qo::input_reader {

namespace {

bool counts_things(const InputSpec& input) {
    return input.type == "integer" || (input.reading.count && (input.type == "number" || input.type.empty() ||
                                                               input.type == "vector"));
}

bool whole(double v) { return std::isfinite(v) && v == std::floor(v); }

// The first number of the value that is not whole, or none.
std::optional<double> first_part(const InputValue& value) {
    if (const auto* f = value.get_if<InputValue::Float>()) return whole(f->value) ? std::nullopt : std::optional{f->value};
    const auto* json = value.get_if<InputValue::Json>();
    if (!json || !json->value.is_array()) return std::nullopt;
    for (const json::Value& item : json->value.as_array()) {
        if (!item.is_number()) continue;
        const double v = std::strtod(item.number_text().c_str(), nullptr);
        if (!whole(v)) return v;
    }
    return std::nullopt;
}

// The number as the question writes it, when a phase recorded its token.
std::string written(const State& s, const InputSpec& input, double value) {
    const auto column = static_cast<std::size_t>(&input - s.procedure.inputs.data());
    for (const auto& [token, in] : s.pairs) {
        if (in != column) continue;
        const bool percent = token + 1 < s.tokens.size() && s.tokens[token + 1].text == "%";
        return s.tokens[token].text + (percent ? "%" : "");
    }
    return json_double_text(value);
}

// "Ne = 12.000": one to three digits, a point and three more may be a
// whole number with a point between its thousands (12 000).
bool points_thousands(std::string_view text) {
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos || point == 0 || point > 3 || text.size() != point + 4 || text[0] == '0')
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

// The count's token, when a phase recorded one that may group thousands.
std::optional<std::size_t> thousands_by_points(const State& s, const InputSpec& input) {
    const auto column = static_cast<std::size_t>(&input - s.procedure.inputs.data());
    for (const auto& [token, in] : s.pairs)
        if (in == column && points_thousands(s.tokens[token].text)) return token;
    return std::nullopt;
}

}  // namespace

void set_aside_unwhole_counts(State& s) {
    for (const InputSpec& input : s.procedure.inputs) {
        if (!counts_things(input)) continue;
        const auto it = s.values.find(input.symbol);
        if (it == s.values.end()) continue;
        if (const std::optional<std::size_t> token = thousands_by_points(s, input)) {
            s.add_doubt({DoubtKind::UnreadableNumber,
                         input.symbol + " is written " + s.tokens[*token].text +
                             ", which may be a whole number with a point between its thousands",
                         s.tokens[*token].text, input.symbol});
            s.values.erase(it);
            continue;
        }
        const std::optional<double> part = first_part(it->second);
        if (!part) continue;
        const std::string text = it->second.get_if<InputValue::Json>() ? json_double_text(*part) : written(s, input, *part);
        s.add_doubt({DoubtKind::NotWhole, input.symbol + " takes a whole number, but " + text + " is written", {},
                     input.symbol});
        s.values.erase(it);
    }
}

}  // namespace qo::input_reader
