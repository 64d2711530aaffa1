// The whole-count check: an input that counts things (declared `count`, or
// of type integer) never keeps a number with a fraction ("10.5 AA"), nor a
// list holding one: the value is set aside with a NotWhole doubt, never cut
// to a whole number.
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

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

}  // namespace

void set_aside_unwhole_counts(State& s) {
    for (const InputSpec& input : s.procedure.inputs) {
        if (!counts_things(input)) continue;
        const auto it = s.values.find(input.symbol);
        if (it == s.values.end()) continue;
        const std::optional<double> part = first_part(it->second);
        if (!part) continue;
        const std::string text = it->second.get_if<InputValue::Json>() ? json_double_text(*part) : written(s, input, *part);
        s.add_doubt({DoubtKind::NotWhole, input.symbol + " takes a whole number, but " + text + " is written", {},
                     input.symbol});
        s.values.erase(it);
    }
}

}  // namespace qo::input_reader
