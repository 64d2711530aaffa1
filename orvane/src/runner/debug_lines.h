// Diagnostics of the replay check on standard error, written only while the
// environment variable QO_DEBUG exists (any value, an empty one included).
//
//   internal error: Type("object is not iterable")
//   check error: Unsupported("work limit")
//   check failed: residual 0.0099009900990099
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "qo/py/errors.h"

namespace orvane {

// Looked up afresh on every call.
bool debug_enabled();

// One whole line (the newline added) to standard error.
void write_debug_line(std::string_view line);

// The error's kind name, then the quoted message for the kinds that carry
// one: ZeroDivision, Unsupported("work limit").
void debug_error(std::ostream& out, const qo::PyError& error);
std::string debug_error_text(const qo::PyError& error);

// The shortest decimal that reads back to the same double, positional and
// without a fractional part when whole (1e-10 -> 0.0000000001, 2.0 -> 2);
// inf and NaN for those values.
std::string residual_text(double residual);

}  // namespace orvane
