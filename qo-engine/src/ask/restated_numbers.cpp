// Numbers the number phase left that only restate the reading: a value read
// already, a count of a list's items or of a sequence's letters, a matrix's
// size, or a constant the capability's method writes.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ask/input_reader_state.h"
#include "ask/tokenizer.h"
#include "ask/value_tolerance.h"

namespace qo::input_reader {

namespace {

// Numbers a question writes twice agree to the last digits.
constexpr double restated_tolerance = 1e-12;

bool same(double a, double b) { return within_tolerance(a, b, restated_tolerance); }

std::size_t letters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    }));
}

std::size_t items(std::string_view text) {
    std::size_t n = 0;
    bool in = false;
    for (char c : text) {
        const bool space = c == ' ' || c == ',';
        if (!space && !in) ++n;
        in = !space;
    }
    return n;
}

// The counts a value holds: its number, a list's length and each row's,
// a text's letters and its space-separated items.
bool restates(const InputValue& value, double v, bool percent) {
    if (const auto* i = value.get_if<InputValue::Integer>()) return !percent && same(v, static_cast<double>(i->value));
    if (const auto* f = value.get_if<InputValue::Float>()) return same(percent ? v / 100 : v, f->value);
    if (percent || v < 1 || v != std::floor(v)) return false;
    const auto n = static_cast<std::size_t>(v);
    if (const auto* t = value.get_if<InputValue::Text>()) return letters(t->value) == n || items(t->value) == n;
    if (const auto* j = value.get_if<InputValue::Json>(); j && j->value.is_array()) {
        if (j->value.size() == n) return true;
        for (const json::Value& row : j->value.as_array())
            if (row.is_array() && row.size() == n) return true;
    }
    return false;
}

// Whether the capability's method writes the number ("2 degC per A or T
// plus 4 degC per G or C"): a constant of the method, no value.
bool in_method(const State& s, double v) {
    for (const Token& t : tokenize(s.procedure.method))
        if (t.kind == TokenKind::Number && same(t.value, v)) return true;
    return false;
}

}  // namespace

void excuse_restated_numbers(State& s) {
    if (s.unread_numbers.empty()) return;
    for (const InputSpec& input : s.procedure.inputs)
        if (input.required && !s.assigned(input)) return;
    for (std::size_t position : s.unread_numbers) {
        const double v = s.tokens[position].value;
        const bool percent = position + 1 < s.tokens.size() && s.tokens[position + 1].text == "%";
        const bool restated = in_method(s, v) || std::any_of(s.values.begin(), s.values.end(), [&](const auto& entry) {
                                  return restates(entry.second, v, percent);
                              });
        if (!restated) continue;
        s.used[position] = true;
        --s.unread;
    }
    s.unread_numbers.clear();
}

}  // namespace qo::input_reader
