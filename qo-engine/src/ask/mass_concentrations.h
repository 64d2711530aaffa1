// Mass concentrations written after numbers ("5 g/L", "100 mg/L") and mass
// ratios ("0.45 g cells per g glucose"). The capabilities take
// concentrations as plain numbers in one unit of the user's, as with molar
// units, so a question that keeps to one concentration unit can take
// "5 g/L" as 5, and one that mixes them ("Ks 0.5 mM ... 5 g/L") cannot.
//
//   is_mass_concentration      a unit of mass per volume
//   written_concentrations     the distinct concentration units of the question
//   mass_ratio_after           "g X per g Y" after a number: a pure ratio
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "qo/ask/token.h"
#include "qo/core/units.h"

namespace qo {

bool is_mass_concentration(const Unit& unit);

// Molar units by their spelling and mass concentrations by their scale
// ("g/L" and "mg/mL" are one), each as first written.
std::vector<std::string> written_concentrations(std::span<const Token> tokens);

bool mass_ratio_after(std::span<const Token> tokens, std::size_t number);

}  // namespace qo
