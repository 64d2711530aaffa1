// The ordered-pair phase: the two inputs the reader's data declares an
// ordered pair ("the more concentrated strand", "the less concentrated
// strand") take the two numbers left in the unit the larger is declared in,
// the larger to it: "500 nM primer and 50 nM template".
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

// Whether the number carries the molar unit the input is declared in.
bool in_declared_unit(const State& s, std::size_t number, const InputSpec& input) {
    const std::optional<MolarUnit> unit = read_molar_after(s.tokens, number);
    return unit && !input.reading.unit.empty() && unit->text == input.reading.unit;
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
    const bool is_less = empty.reading.is_smaller;
    if (std::isnan(other) || (is_less ? v > other : v < other)) return;
    s.values.insert_or_assign(empty.symbol, InputValue::Float{v});
    take_unread(s, number);
}

}  // namespace

void read_ordered_pairs(State& s) {
    for (const InputSpec& more : s.procedure.inputs) {
        if (more.type != "number") continue;
        if (more.reading.smaller.empty()) continue;
        const InputSpec* less = s.procedure.find_input(more.reading.smaller);
        if (!less || less->type != "number") continue;
        std::vector<std::size_t> numbers;
        for (std::size_t position : s.unread_numbers)
            if (in_declared_unit(s, position, more)) numbers.push_back(position);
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
