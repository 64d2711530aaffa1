// The time units a question writes, after a number ("8 min", "2 hours") or
// in a rate ("mM/min", "0.3 per hour", "0.6 h-1"). The capabilities take
// times and rates as plain numbers in one unit of the user's, so a question
// that mixes units ("Vmax 0.4 mM/s ... after 8 min") cannot be answered as
// written, and one that keeps to one unit can take "8 min" as 8.
//
//   written_time_units   the distinct time units of the question, by name
//   is_time_or_rate      a unit whose only dimension is time or 1/time
//   is_duration          a unit of time alone ("12 minutes"), no rate
//   is_time_word         a word of a time unit ("min", "hours", "h")
//   time_unit_symbol     the unit symbol a time word stands for ("minutes": "min")
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qo/ask/token.h"
#include "qo/core/units.h"

namespace qo {

std::vector<std::string> written_time_units(std::span<const Token> tokens);
bool is_time_or_rate(const Unit& unit);
bool is_duration(const Unit& unit);
bool is_time_word(const Token& token);
std::optional<std::string_view> time_unit_symbol(const Token& token);

}  // namespace qo
