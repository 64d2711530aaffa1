// The properties every input value keeps through input coercion and the
// number-and-unit readers, shared by the libFuzzer harness (coerce_fuzz.cpp)
// and the engine tests that replay its corpus. The first byte of a fuzz
// input picks the declared type, the second how the value arrives (as text,
// or as the JSON value the rest reads to), the rest is the value.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "core/checks.h"
#include "qo/core/coerce.h"
#include "qo/core/input_value.h"
#include "qo/core/units.h"
#include "qo/json/json_reader.h"
#include "qo/pack/pack.h"
#include "qo/text/utf8.h"

namespace qo::coerce_fuzz {

// Turns a byte string into one typed value, reads it with the engine's readers and returns the
// first broken property as text, or nullopt when none broke. check_input is the entry: it decodes
// two header bytes, has fuzz_value build the value, and branches on the type. Quantities and plain
// numbers go straight to their own readers. The other types get a spec from fuzz_spec and pass
// through coerce_input, after which check_refusal judges a failure and check_coerced a result. The
// functions share no mutable state, so an input replays on its own.
inline constexpr std::string_view fuzz_types[] = {"number",  "integer", "vector", "matrix", "edges",
                                                  "choice",  "text",    "boolean", "quantity"};

// flags is the second input byte shifted right by one, since its lowest bit is the form. A second
// byte of 6 (binary 110) gives a text with flags 3, so both bounds are set, 2 to 5; a 2 sets the
// minimum alone.
inline InputSpec fuzz_spec(std::string_view type, uint8_t flags) {
    InputSpec spec;
    // check_refusal looks for this symbol at the start of a message, so the two must change
    // together.
    spec.symbol = "x";
    spec.kind = "number";
    spec.type = std::string(type);
    if (type == "choice") spec.choices = {"classic", "Bias-corrected", "ÜBER"};
    if (flags & 1) spec.min_length = 2;
    if (flags & 2) spec.max_length = 5;
    return spec;
}

// The value as it arrives: a text, or the JSON value the text reads to
// (nothing when it does not read).
inline std::optional<InputValue> fuzz_value(uint8_t form, std::string_view rest) {
    if ((form & 1) == 0) return InputValue(InputValue::Text{std::string(rest)});
    auto json = json::parse_json(rest);
    if (!json) return std::nullopt;
    return input_from_json(*json);
}

// The NaN test is needed because NaN == NaN is false. Zeros of either sign count as equal.
inline bool same_number(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// The list text that reads back to the same numbers: shortest round-trip
// decimals, comma separated.
inline std::string numbers_text(const std::vector<double>& values) {
    std::string text;
    // The separator depends on the text so far, so the first number gets none: 0.5 and 2.5 give
    // "0.5, 2.5".
    for (double v : values) text += fmt::format("{}{}", text.empty() ? "" : ", ", v);
    return text;
}

inline std::optional<std::string> check_refusal(const CoerceFailure& failure) {
    // A failure may come without a message, and then there is no wording to check.
    if (!failure.message) return std::nullopt;
    const std::string& m = *failure.message;
    if (!m.starts_with("x: ") && !m.starts_with("x=")) return "a refusal that does not start with the input's name";
    if (m.ends_with(".")) return "a refusal with a full stop";
    if (!utf8::valid(m)) return "a refusal that is not UTF-8";
    return std::nullopt;
}

inline std::optional<std::string> check_vector(const InputSpec& spec, const CoercedInput::Vector& v) {
    if (v.values.size() > coerce_limits::max_entries) return "a vector beyond the entries cap";
    if (spec.min_length && v.values.size() < *spec.min_length) return "a vector shorter than its minimum";
    if (spec.max_length && v.values.size() > *spec.max_length) return "a vector longer than its maximum";
    // One infinity or NaN ends the check here, so only wholly finite vectors must survive the trip
    // through text.
    for (double x : v.values)
        if (!std::isfinite(x)) return std::nullopt;
    // Reading back uses the same spec, so the length bounds apply a second time, to a count that
    // has already met them.
    const auto again = coerce_input(spec, InputValue(InputValue::Text{numbers_text(v.values)}));
    const auto* back = again ? again->get_if<CoercedInput::Vector>() : nullptr;
    if (!back || back->values.size() != v.values.size()) return "a vector that does not read back from its text";
    for (size_t i = 0; i < v.values.size(); ++i)
        if (!same_number(back->values[i], v.values[i])) return "a vector value that changes when read back";
    return std::nullopt;
}

inline std::optional<std::string> check_coerced(const InputSpec& spec, const CoercedInput& c) {
    const std::string_view type = spec.type;
    if (type == "vector") {
        const auto* v = c.get_if<CoercedInput::Vector>();
        return v ? check_vector(spec, *v) : "a vector input read as another type";
    }
    if (type == "matrix") {
        const auto* m = c.get_if<CoercedInput::Matrix>();
        if (!m) return "a matrix input read as another type";
        // The order matters: front() may only be called once rows is known to be non-empty. The
        // first row's width is then the one the others must match.
        if (m->rows.empty() || m->rows.front().empty()) return "an empty matrix";
        size_t cells = 0;
        for (const auto& row : m->rows) {
            if (row.size() != m->rows.front().size()) return "a ragged matrix";
            cells += row.size();
        }
        // The cap counts cells, not rows, so many short rows can exceed it as well as a few long
        // ones.
        if (cells > coerce_limits::max_entries) return "a matrix beyond the entries cap";
        return std::nullopt;
    }
    if (type == "edges") {
        const auto* e = c.get_if<CoercedInput::Edges>();
        if (!e) return "an edges input read as another type";
        if (e->edges.size() > coerce_limits::max_entries) return "edges beyond the entries cap";
        for (const InputEdge& edge : e->edges) {
            if (edge.node_a.empty() || edge.node_b.empty()) return "an edge with an empty node";
            if (!utf8::valid(edge.node_a) || !utf8::valid(edge.node_b)) return "an edge node that is not UTF-8";
            // The first edge decides: weights on every edge or on none. An empty list passes, as
            // the loop, and so front(), is not reached.
            if (edge.weight.has_value() != e->edges.front().weight.has_value()) return "weights on some edges only";
        }
        return std::nullopt;
    }
    if (type == "choice") {
        const auto* t = c.get_if<CoercedInput::Text>();
        if (!t) return "a choice read as another type";
        // The match is byte for byte, so the result must carry the declared spelling, capitals
        // included.
        for (const std::string& choice : spec.choices)
            if (t->value == choice) return std::nullopt;
        return "a choice that is not one of the choices";
    }
    if (type == "text") {
        const auto* t = c.get_if<CoercedInput::Text>();
        if (!t) return "a text read as another type";
        const size_t n = utf8::length(t->value);
        if ((spec.min_length && n < *spec.min_length) || (spec.max_length && n > *spec.max_length))
            return "a text outside its length bounds";
        return std::nullopt;
    }
    // The explicit optional is needed because nullopt and a string literal have no common type for
    // the conditional.
    if (type == "integer") return c.get_if<CoercedInput::Integer>() ? std::nullopt : std::optional<std::string>("an integer read as another type");
    if (type == "boolean") return c.get_if<CoercedInput::Boolean>() ? std::nullopt : std::optional<std::string>("a boolean read as another type");
    // A type without a branch above passes here unchecked, so a new entry in fuzz_types needs its
    // own branch to have its result tested.
    return std::nullopt;
}

// A number with a unit: the number is finite, and a unit that reads has a
// finite non-zero factor.
inline std::optional<std::string> check_quantity(const InputValue& value) {
    const auto q = read_quantity(value, "m");
    if (!q) return std::nullopt;
    if (!std::isfinite(q->number)) return "a quantity that is not finite";
    const auto unit = parse_unit(q->unit);
    // A zero factor could not be inverted to convert back. The offset may be zero and need only be
    // finite.
    if (unit && (!std::isfinite(unit->factor) || unit->factor == 0 || !std::isfinite(unit->offset)))
        return "a unit without a finite non-zero factor";
    // A finite number with an unknown unit is acceptable, provided parse_unit says why it refused.
    if (!unit && unit.error().empty()) return "a unit refused without a message";
    return std::nullopt;
}

inline std::optional<std::string> check_input(std::string_view data) {
    if (data.size() < 2) return std::nullopt;
    // The cast keeps bytes above 127 from turning negative where char is signed. Byte 200 gives
    // 200 % 9 = 2, "vector". Reordering or extending fuzz_types changes what saved inputs mean.
    const std::string_view type = fuzz_types[static_cast<uint8_t>(data[0]) % std::size(fuzz_types)];
    const auto value = fuzz_value(static_cast<uint8_t>(data[1]), data.substr(2));
    // Text that is not JSON ends here as a pass, since there is no value to coerce.
    if (!value) return std::nullopt;
    if (type == "quantity") return check_quantity(*value);
    if (type == "number") {
        const auto x = read_plain_number(*value, "x");
        if (x && !std::isfinite(*x)) return "a plain number that is not finite";
        if (!x && !x.error().starts_with("x=")) return "a plain number refused without its name";
        return std::nullopt;
    }
    const InputSpec spec = fuzz_spec(type, static_cast<uint8_t>(data[1]) >> 1);
    const auto first = coerce_input(spec, *value);
    const auto second = coerce_input(spec, *value);
    // Equality covers refusals as well as values, so a result that depends on an earlier call
    // shows up here.
    if (first != second) return "two readings of one value differ";
    if (!first) return check_refusal(first.error());
    return check_coerced(spec, *first);
}

}  // namespace qo::coerce_fuzz
