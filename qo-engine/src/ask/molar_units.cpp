// Molar units after numbers in a question, and the check that a reading
// keeps to one of them.
#include "ask/molar_units.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "ask/input_reader_state.h"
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

}  // namespace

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
    for (std::size_t n = 0; n + 1 < s.tokens.size(); ++n) {
        const std::optional<MolarUnit> unit = read_molar_after(s.tokens, n);
        if (!unit) continue;
        const std::string written = molar_spelling(unit->text);
        const InputSpec* input = s.input_of_number(n);
        const std::optional<std::string> declared = input ? declared_molar(*input) : std::nullopt;
        if (declared && *declared != written) {
            s.add_doubt({DoubtKind::UnitNotDeclared,
                         input->symbol + " is in " + *declared + ", but " + unit->text + " is written", {},
                         input->symbol});
        } else if (!declared && std::find(free.begin(), free.end(), written) == free.end()) {
            free.push_back(written);
        }
    }
    if (free.size() > 1) {
        std::string list;
        for (const std::string& u : free) list += (list.empty() ? "" : ", ") + u;
        s.add_doubt(DoubtKind::MixedUnits, "the concentrations are written in different units (" + list + ")");
    }
}

}  // namespace input_reader

}  // namespace qo
