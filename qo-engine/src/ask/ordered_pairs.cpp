// The ordered-pair phase: two inputs whose meanings differ only in "more"
// and "less" ("the more concentrated strand", "the less concentrated
// strand") take the two numbers left in the unit both name, the larger for
// "more": "500 nM primer and 50 nM template".
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "ask/input_reader_state.h"
#include "ask/molar_units.h"

namespace qo::input_reader {

namespace {

// The meaning with its first " more " written " less ", or none.
std::optional<std::string> as_less(const std::string& meaning) {
    const std::size_t at = meaning.find(" more ");
    if (at == std::string::npos) return std::nullopt;
    std::string less = meaning;
    less.replace(at, 6, " less ");
    return less;
}

// The molar unit the number carries when the meaning names it ("... in nM").
bool in_named_unit(const State& s, std::size_t number, const std::string& meaning) {
    const std::optional<MolarUnit> unit = read_molar_after(s.tokens, number);
    return unit && meaning.find(" in " + unit->text) != std::string::npos;
}

double number_of(const InputValue& value) {
    if (const auto* f = value.get_if<InputValue::Float>()) return f->value;
    if (const auto* i = value.get_if<InputValue::Integer>()) return static_cast<double>(i->value);
    return std::numeric_limits<double>::quiet_NaN();
}

// The number left over at a position is read after all.
void take_unread(State& s, std::size_t position) {
    s.used[position] = true;
    --s.unread;
    std::erase(s.unread_numbers, position);
}

// "250 nM of the more concentrated strand and 50 nM of the other": the one
// number left goes to the input of the pair still empty, when it keeps the
// order ("less" no larger than "more").
void give_the_other(State& s, const InputSpec& empty, std::size_t number, const InputSpec& taken) {
    const double v = s.tokens[number].value, other = number_of(s.values.at(taken.symbol));
    const bool is_less = empty.read_as().find(" less ") != std::string::npos;
    if (std::isnan(other) || (is_less ? v > other : v < other)) return;
    s.values.insert_or_assign(empty.symbol, InputValue::Float{v});
    take_unread(s, number);
}

}  // namespace

void read_ordered_pairs(State& s) {
    for (const InputSpec& more : s.procedure.inputs) {
        if (more.type != "number") continue;
        const std::optional<std::string> less_meaning = as_less(more.read_as());
        if (!less_meaning) continue;
        const auto less = std::find_if(s.procedure.inputs.begin(), s.procedure.inputs.end(), [&](const InputSpec& in) {
            return in.type == "number" && in.read_as().starts_with(*less_meaning);
        });
        if (less == s.procedure.inputs.end()) continue;
        std::vector<std::size_t> numbers;
        for (std::size_t position : s.unread_numbers)
            if (in_named_unit(s, position, more.read_as())) numbers.push_back(position);
        if (numbers.size() == 1 && s.assigned(more) != s.assigned(*less)) {
            give_the_other(s, s.assigned(more) ? *less : more, numbers[0], s.assigned(more) ? more : *less);
            return;
        }
        if (numbers.size() != 2 || s.assigned(more) || s.assigned(*less)) continue;
        const double a = s.tokens[numbers[0]].value, b = s.tokens[numbers[1]].value;
        s.values.insert_or_assign(more.symbol, InputValue::Float{std::max(a, b)});
        s.values.insert_or_assign(less->symbol, InputValue::Float{std::min(a, b)});
        for (std::size_t position : numbers) take_unread(s, position);
        return;
    }
}

}  // namespace qo::input_reader
