// Units a question writes beyond the unit table: "kDa", "bp", "cM",
// "kelvin", "°F", "generations", and the table's own ("mg", "h"). Each reads
// as a quantity and a scale, so two spellings of one unit compare equal
// ("Da", "daltons" and "g/mol" for a molecular mass).
//
//   unit_written_at   the unit the tokens from i spell, and how many tokens
//   unit_named        the same for a unit text of the reader's data ("Da")
//   same_unit         one quantity, one scale, one offset
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "qo/ask/token.h"

namespace qo {

struct WrittenUnit {
    std::string text;      // as written ("kDa", "degrees Fahrenheit")
    std::string quantity;  // "mass", "temperature", "bases", ...; a dimension text for the table's units
    double scale = 1.0;    // in the quantity's base unit (Da, °C, bp, cM, s, ...)
    double offset = 0.0;   // added after the scale: a temperature's
    std::size_t count = 0; // tokens spanned
    // Written only as a symbol after a number ("Mb", "kDa", "cM"), never as
    // the noun the number counts ("generations", "nucleotides").
    bool symbol = false;
    bool spelled = false;  // one of the spellings beyond the unit table
};

std::optional<WrittenUnit> unit_written_at(std::span<const Token> tokens, std::size_t i);
std::optional<WrittenUnit> unit_named(std::string_view text);
bool same_unit(const WrittenUnit& a, const WrittenUnit& b);

}  // namespace qo
