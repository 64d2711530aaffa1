// Concentrations written in molar units after a number ("8 mM", "0.6 mM/min").
// The unit table has no molar unit, so such a number keeps its value as
// written; the reader only checks that the question keeps to one molar unit,
// or to the one an input is declared in ("sodium concentration in mM").
//
//   read_molar_after   the molar unit after a number, with a "/min" after it
//   molar_spelling     one spelling for the micro sign's three forms
//   million_after      "M" after a number as a million, where no concentration is meant
//   capitalised_molar  a capitalised word a molar unit writes in other case ("MM")
//   molar_unit_power   the power of ten of a molar unit's text ("mM": -3)
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "qo/ask/token.h"
#include "qo/pack/pack.h"

namespace qo {

struct MolarUnit {
    std::string text;       // the molar unit alone, as written ("mM")
    std::size_t count = 0;  // tokens spanned: 1, or 3 with a time unit ("mM/min")
};

std::optional<MolarUnit> read_molar_after(std::span<const Token> tokens, std::size_t number);

// A molar unit as one spelling: "uM" and "μM" are "µM".
std::string molar_spelling(std::string_view text);

// Whether an input holds a concentration, where "M" after a number is molar.
bool is_concentration_input(const InputSpec& input);

// "Ne = 1.5M", "3 M reads": "M" after a number stands for a million for a
// capability that takes no concentration, in a question that writes no
// other molar unit; the value, or none.
std::optional<double> million_after(std::span<const Token> tokens, std::size_t number, const Procedure& procedure);
// Whether a capitalised word is a molar unit's letters in another case
// ("MM", "NM"): a name or a genotype, never the unit, so it says nothing of
// an input measured in that unit.
bool capitalised_molar(std::string_view text);
// The power of ten of a molar unit written alone ("mM" is -3); none for any
// other text.
std::optional<int> molar_unit_power(std::string_view text);

}  // namespace qo
