// Units written after a number in a question ("2 m/s", "25 °C", "40 %"),
// the tests that decide whether a unit fits a kind of quantity, and the note
// on a number that has no value.
//
//   read_unit_after          the longest unit of at most 7 tokens after a number
//   same_dimension           a unit's exponents equal a kind's, place by place
//   is_dimensionless         every exponent of a kind is zero
//   unreadable_number_note   the doubt on a Number token of value NaN
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "qo/ask/token.h"
#include "qo/core/units.h"
#include "qo/pack/pack.h"

namespace qo {

inline constexpr std::size_t max_unit_tokens = 7;

struct UnitMatch {
    std::string text;       // the unit's tokens joined as written ("m/s")
    std::size_t count = 0;  // tokens spanned, 1 to 7
    Unit unit;
};

// The unit written after tokens[start]; none when no prefix of the
// following tokens parses as a unit. Only the first unit token may stand
// apart from the number: "m / s" with spaces reads as "m".
std::optional<UnitMatch> read_unit_after(std::span<const Token> tokens, std::size_t start);

bool same_dimension(const Unit& unit, const QuantityKind& kind);
bool is_dimensionless(const QuantityKind& kind);

// "{text} is written as a number this reader does not read": a Number token
// of value NaN ("3 x 10^2.5"), whose mantissa alone is no value.
std::string unreadable_number_note(const Token& number);

}  // namespace qo
