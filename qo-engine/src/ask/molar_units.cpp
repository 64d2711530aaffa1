// Molar units after numbers in a question, and the check that a reading
// keeps to one of them.
#include "ask/molar_units.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "ask/decimal_text.h"
#include "ask/input_reader_state.h"
#include "qo/core/parse_float.h"
#include "qo/core/units.h"

namespace qo {

namespace {

constexpr std::array<std::string_view, 8> molar_texts = {"M", "mM", "uM", "µM", "μM", "nM", "pM", "fM"};

bool is_molar(std::string_view text) {
    return std::find(molar_texts.begin(), molar_texts.end(), text) != molar_texts.end();
}

// The molar unit an input is declared in ("sodium concentration in mM").
std::optional<std::string> declared_molar(const InputSpec& input) {
    if (!is_molar(input.reading.unit)) return std::nullopt;
    return molar_spelling(input.reading.unit);
}

// The power of ten of a molar unit: "mM" is 10^-3 M.
int molar_power(std::string_view text) {
    const std::string unit = molar_spelling(text);
    if (unit == "M") return 0;
    if (unit == "mM") return -3;
    if (unit == "µM") return -6;
    if (unit == "nM") return -9;
    if (unit == "pM") return -12;
    return -15;  // fM
}

// Whether the input holds the value of the number at token n as written
// (its own float, not a percentage or a converted value).
bool holds_as_written(const input_reader::State& s, const InputSpec& input, std::size_t n) {
    const auto it = s.values.find(input.symbol);
    if (it == s.values.end()) return false;
    const auto* f = it->second.get_if<InputValue::Float>();
    return f && f->value == s.tokens[n].value;
}

}  // namespace

bool is_concentration_input(const InputSpec& input) { return input.reading.concentration; }

std::optional<double> million_after(std::span<const Token> tokens, std::size_t number, const Procedure& procedure) {
    const std::optional<MolarUnit> unit = read_molar_after(tokens, number);
    if (!unit || unit->text != "M" || unit->count != 1 || tokens[number].kind != TokenKind::Number) return std::nullopt;
    // "R = 12 M = 100": a name, not a unit.
    if (procedure.find_input("M")) return std::nullopt;
    if (number + 2 < tokens.size() && (tokens[number + 2].text == "=" || tokens[number + 2].text == ":"))
        return std::nullopt;
    // Where a concentration may be meant, "M" is molar: a capability that
    // takes one, or a question that writes a molar unit otherwise ("mM", "M/s").
    if (std::any_of(procedure.inputs.begin(), procedure.inputs.end(), is_concentration_input)) return std::nullopt;
    for (std::size_t n = 0; n + 1 < tokens.size(); ++n) {
        const std::optional<MolarUnit> other = read_molar_after(tokens, n);
        if (other && (other->text != "M" || other->count != 1)) return std::nullopt;
    }
    return parse_float(ask_text::shifted_decimal(tokens[number].text, 6));
}

std::optional<int> molar_unit_power(std::string_view text) {
    if (!is_molar(text)) return std::nullopt;
    return molar_power(text);
}

std::string molar_spelling(std::string_view text) {
    return text == "uM" || text == "μM" ? std::string("µM") : std::string(text);
}

bool capitalised_molar(std::string_view text) {
    if (text.size() != 2 || text[0] < 'A' || text[0] > 'Z' || is_molar(text)) return false;
    const char lower = static_cast<char>(text[0] - 'A' + 'a');
    return std::any_of(molar_texts.begin(), molar_texts.end(), [&](std::string_view unit) {
        return unit.size() == 2 && unit[0] == lower && (text[1] == 'M' || text[1] == 'm');
    });
}

std::optional<MolarUnit> read_molar_after(std::span<const Token> tokens, std::size_t number) {
    if (number + 1 >= tokens.size()) return std::nullopt;
    // A bracketed list ("[1, 2, 5] mM") carries its unit as a number does.
    if (tokens[number].kind != TokenKind::Number && tokens[number].kind != TokenKind::Group) return std::nullopt;
    const Token& unit = tokens[number + 1];
    if (unit.kind != TokenKind::Word || !is_molar(unit.text)) return std::nullopt;
    MolarUnit out{unit.text, 1};
    // "mM/min": a rate, written tight.
    if (number + 3 < tokens.size() && tokens[number + 2].text == "/" && !tokens[number + 2].space_before &&
        !tokens[number + 3].space_before && tokens[number + 3].kind == TokenKind::Word &&
        parse_unit(tokens[number + 3].text))
        out.count = 3;
    return out;
}

namespace input_reader {

void check_molar_units(State& s) {
    // A fit's lists each keep their own unit ("substrate 1, 2 mM, inhibitor
    // 0, 5 uM, rates 0.9, 1.5 uM/s"): its constants come out in their units.
    if (std::any_of(s.procedure.inputs.begin(), s.procedure.inputs.end(),
                    [](const InputSpec& in) { return is_list_type(in.type); }))
        return;
    std::vector<std::string> free;  // units of the values whose input names none
    struct Held {
        std::size_t number;
        const InputSpec* input;
        std::string unit;
    };
    std::vector<Held> undeclared;  // values whose input names no unit, to convert if units differ
    // "0.25 µM" for an input in nM is 250: the point moves by the prefixes'
    // powers of ten, read from the number as written.
    const auto convert = [&](std::size_t n, const InputSpec& input, const std::string& from, const std::string& to) {
        if (s.tokens[n].kind != TokenKind::Number || !holds_as_written(s, input, n)) return false;
        const std::optional<double> v =
            parse_float(ask_text::shifted_decimal(s.tokens[n].text, molar_power(from) - molar_power(to)));
        if (!v) return false;
        s.values.insert_or_assign(input.symbol, InputValue::Float{*v});
        return true;
    };
    for (std::size_t n = 0; n + 1 < s.tokens.size(); ++n) {
        const std::optional<MolarUnit> unit = read_molar_after(s.tokens, n);
        if (!unit) continue;
        const std::string written = molar_spelling(unit->text);
        // Every input the number went to ("0.25 µM of each strand" fills two).
        std::vector<const InputSpec*> inputs;
        for (const auto& [token, index] : s.pairs)
            if (token == n) inputs.push_back(&s.procedure.inputs[index]);
        if (inputs.empty()) inputs.push_back(nullptr);
        for (const InputSpec* input : inputs) {
            const std::optional<std::string> declared = input ? declared_molar(*input) : std::nullopt;
            if (declared && *declared != written) {
                if (!convert(n, *input, written, *declared))
                    s.add_doubt({DoubtKind::UnitNotDeclared,
                             input->symbol + " is in " + *declared + ", but " + unit->text + " is written", {},
                             input->symbol});
            } else if (!declared) {
                if (std::find(free.begin(), free.end(), written) == free.end()) free.push_back(written);
                if (input) undeclared.push_back({n, input, written});
            }
        }
    }
    // Values in several units: each is written in the first unit, and the
    // reading is still asked back about (the result's unit is the first one).
    if (free.size() > 1)
        for (const Held& h : undeclared)
            if (h.unit != free.front()) convert(h.number, *h.input, h.unit, free.front());
    if (free.size() > 1) {
        std::string list;
        for (const std::string& u : free) list += (list.empty() ? "" : ", ") + u;
        s.add_doubt(DoubtKind::MixedUnits, "the concentrations are written in different units (" + list + ")");
    }
}

}  // namespace input_reader

}  // namespace qo
