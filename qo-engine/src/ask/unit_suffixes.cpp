// A number placed on an input with a unit symbol after it that the unit
// table does not read ("Ne = 2 Mb", "20 kb males", "50 kDa"): the plain
// number is not the input's value. An input declared in a unit of that
// quantity takes it converted ("0.5 morgans" for an input in cM is 50, "3
// codons" for one in nt is 9); any other is left empty, with a doubt.
#include <cmath>
#include <optional>
#include <string>

#include "ask/decimal_text.h"
#include "ask/input_reader_state.h"
#include "ask/integer_values.h"
#include "ask/unit_words.h"
#include "qo/core/parse_float.h"

namespace qo::input_reader {

namespace {

// The input's own unit of the written one's quantity, if it declares one.
std::optional<WrittenUnit> declared_unit_of(const InputSpec& input, const WrittenUnit& written) {
    for (const std::string& text : input.reading.given_in)
        if (std::optional<WrittenUnit> own = unit_named(text); own && own->quantity == written.quantity) return own;
    return std::nullopt;
}

// The number as written, in the declared unit: its point moved when the two
// units are a power of ten apart, else times a whole ratio ("3 codons" is 9
// nt); none otherwise.
std::optional<InputValue> converted(const Token& number, const InputSpec& input, const WrittenUnit& from,
                                    const WrittenUnit& to) {
    if (from.offset != 0 || to.offset != 0) return std::nullopt;
    const double ratio = from.scale / to.scale;
    const double power = std::log10(ratio);
    std::optional<double> v;
    if (std::abs(power - std::round(power)) <= 1e-9)
        v = parse_float(ask_text::shifted_decimal(number.text, static_cast<int>(std::lround(power))));
    else if (ratio == std::floor(ratio))
        v = number.value * ratio;
    if (!v || !std::isfinite(*v)) return std::nullopt;
    if (input.type == "integer") return integer_value(*v);
    return InputValue::Float{*v};
}

// The unit symbol written after a number or a bracketed list that no number
// input took ("2 kb, 3 kb and 5 kb", "[2, 3, 5] Mb"), if any.
std::optional<WrittenUnit> list_suffix(const State& s) {
    const std::span<const Token> t = s.tokens;
    for (std::size_t k = 0; k + 1 < t.size(); ++k) {
        if (t[k].kind != TokenKind::Number && t[k].kind != TokenKind::Group) continue;
        if (s.input_of_number(k)) continue;
        if (std::optional<WrittenUnit> unit = unit_written_at(t, k + 1); unit && unit->symbol) return unit;
    }
    return std::nullopt;
}

// Values written with a unit symbol outside the number inputs: no list
// input keeps a list read from the question, since which numbers it took is
// not kept; asking back is the safe side.
void check_list_suffixes(State& s) {
    const std::optional<WrittenUnit> unit = list_suffix(s);
    if (!unit) return;
    for (const InputSpec& input : s.procedure.inputs) {
        if (!is_list_type(input.type) || !s.assigned(input)) continue;
        s.values.erase(input.symbol);
        s.add_doubt({DoubtKind::UnitNotDeclared,
                     input.symbol + " takes no unit, but its values are written in " + unit->text, unit->text,
                     input.symbol});
    }
}

// "a map distance of 0.3" for an input in cM: a share of one of its own
// unit, written with no unit nor the input's symbol, may be in a larger unit
// of its quantity (0.3 Morgans).
bool may_be_in_a_larger_unit(std::span<const Token> t, std::size_t n, const InputSpec& input) {
    if (input.reading.given_in.empty() || !(t[n].value > 0 && t[n].value < 1)) return false;
    if (n >= 2 && (t[n - 1].text == "=" || t[n - 1].text == ":") && t[n - 2].text == input.symbol) return false;
    return true;
}

}  // namespace

void check_unit_suffixes(State& s) {
    check_list_suffixes(s);
    const std::span<const Token> t = s.tokens;
    for (const auto& [n, index] : s.pairs) {
        const InputSpec& input = s.procedure.inputs[index];
        if (t[n].kind != TokenKind::Number || !s.assigned(input)) continue;
        const std::optional<WrittenUnit> unit = unit_written_at(t, n + 1);
        if (!unit && may_be_in_a_larger_unit(t, n, input)) {
            s.add_doubt({DoubtKind::MissingUnit,
                         input.symbol + " is in " + input.reading.given_in.front() + ", but " + t[n].text +
                             " is written without a unit",
                         t[n].text, input.symbol});
            continue;
        }
        if (!unit) continue;
        // A noun the number counts ("3 codons") is a unit only for an input
        // declared in one of its quantity.
        const std::optional<WrittenUnit> own = declared_unit_of(input, *unit);
        if (!unit->symbol && !own) continue;
        if (own && same_unit(*own, *unit)) continue;
        if (std::optional<InputValue> value = own ? converted(t[n], input, *unit, *own) : std::nullopt) {
            s.values.insert_or_assign(input.symbol, std::move(*value));
            continue;
        }
        // The number is then no input's: a value left unplaced.
        s.values.erase(input.symbol);
        ++s.unread;
        const std::string in = own ? "is in " + own->text : "takes no unit";
        s.add_doubt({DoubtKind::UnitNotDeclared, input.symbol + " " + in + ", but " + t[n].text + " " + unit->text +
                                                     " is written",
                     unit->text, input.symbol});
    }
}

}  // namespace qo::input_reader
