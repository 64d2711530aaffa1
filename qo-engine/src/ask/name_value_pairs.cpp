// The pair phase: values written right after an input's name and "=" or
// ":" ("counts = [1, 2, 3]", "seq: ATGC", "Km = 2 mM"). The only phase that
// gives text inputs a value, and the only one where a written name decides
// which input a value belongs to.
#include <optional>

#include "ask/input_reader_state.h"
#include "ask/number_list.h"
#include "ask/question_units.h"
#include "qo/core/number_format.h"
#include "qo/text/unicode.h"

namespace qo::input_reader {

namespace {

bool one_char(const Token& t, std::string_view chars) {
    return t.text.size() == 1 && chars.find(t.text[0]) != std::string_view::npos;
}

// The input a written name stands for: the one whose symbol is written
// exactly so, else the only one equal to it ignoring case ("KM" fills Km).
// Inputs differing only by case (w_AA, w_Aa, w_aa) each keep their own value.
const InputSpec* input_named(const Procedure& procedure, const Token& name) {
    for (const InputSpec& input : procedure.inputs)
        if (input.symbol == name.text) return &input;
    const InputSpec* found = nullptr;
    for (const InputSpec& input : procedure.inputs) {
        if (unicode::to_lower(input.symbol) != name.lower) continue;
        if (found) return nullptr;
        found = &input;
    }
    return found;
}

void mark(State& s, std::size_t from, std::size_t count) {
    for (std::size_t k = from; k < from + count && k < s.tokens.size(); ++k) s.used[k] = true;
}

std::optional<InputValue> word_value(State& s, const InputSpec& input, std::size_t v) {
    if (input.type != "choice" && input.type != "text") return std::nullopt;
    const bool ends = v + 1 == s.tokens.size() || one_char(s.tokens[v + 1], "!,.;?") || s.tokens[v + 1].lower == "and";
    if (ends) return InputValue::Text{s.tokens[v].text};
    s.add_doubt(input.symbol + " is written as an expression this reader does not read");
    return std::nullopt;
}

// A number for a number input. A dimensionless unit other than "%" keeps its
// factor ("5 mg/kg" is 5e-6): dropping it would silently change the value a
// millionfold.
std::optional<InputValue> number_value(State& s, const InputSpec& input, std::size_t v) {
    if (!is_number_type(input.type)) return std::nullopt;
    const Token& number = s.tokens[v];
    const std::optional<UnitMatch> unit = read_unit_after(s.tokens, v);
    if (dimensioned(s.pack, input)) {
        const QuantityKind* kind = kind_of(s.pack, input);
        if (unit && same_dimension(unit->unit, *kind)) {
            mark(s, v + 1, unit->count);
            return InputValue::Text{number.text + " " + unit->text};
        }
        s.add_doubt(input.symbol + " needs a unit of its kind");
        return std::nullopt;
    }
    const bool pure_unit = !unit || unit->unit.exponents == Dimension{};
    if (!pure_unit) {
        s.add_doubt(input.symbol + " is a pure number, but a unit is written after it");
        return std::nullopt;
    }
    if (v + 1 < s.tokens.size() && s.tokens[v + 1].text == "%") {
        s.used[v + 1] = true;
        return InputValue::Float{number.value / 100};
    }
    if (unit && unit->unit.factor != 1.0) {
        mark(s, v + 1, unit->count);
        return InputValue::Float{number.value * unit->unit.factor};
    }
    return InputValue::Float{number.value};
}

std::optional<InputValue> group_value(const State& s, const InputSpec& input, std::size_t v) {
    if (is_number_type(input.type)) return std::nullopt;
    if (auto list = read_number_list(s.tokens[v].text)) return InputValue::Json{std::move(*list)};
    return std::nullopt;
}

}  // namespace

void read_name_value_pairs(State& s) {
    const std::span<const Token> t = s.tokens;
    for (std::size_t i = 0; i + 2 < t.size(); ++i) {
        if (t[i].kind != TokenKind::Word || !(t[i + 1].text == "=" || t[i + 1].text == ":")) continue;
        const InputSpec* input = input_named(s.procedure, t[i]);
        if (!input) {
            // A value written for another capability's input is a stated
            // value this reading leaves unread.
            if (s.index.input_symbols.contains(t[i].lower) &&
                (t[i + 2].kind == TokenKind::Number || t[i + 2].kind == TokenKind::Group)) {
                s.used[i + 2] = true;
                ++s.unread;
            }
            continue;
        }
        std::optional<InputValue> value;
        switch (t[i + 2].kind) {
            case TokenKind::Word: value = word_value(s, *input, i + 2); break;
            case TokenKind::Number: value = number_value(s, *input, i + 2); break;
            case TokenKind::Group: value = group_value(s, *input, i + 2); break;
            case TokenKind::Symbol: break;
        }
        if (!value) continue;
        if (s.assigned(*input)) s.add_doubt(input->symbol + " is given twice");
        s.values.insert_or_assign(input->symbol, std::move(*value));
        mark(s, i, 3);
    }
}

}  // namespace qo::input_reader
