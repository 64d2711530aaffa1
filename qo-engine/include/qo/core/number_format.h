// The number texts of the system, each made the same way wherever it is used:
//   format_sig        N significant figures by the %g rule (user-facing numbers)
//   float_repr        Python 3's repr of a float (shortest round-trip text)
//   json_double_text  the number text of a finite double in the engine's JSON
// Digits come from std::to_chars, which rounds correctly from the exact binary
// value; nothing here depends on the C locale.
#pragma once

#include <string>

namespace qo {

// The largest count of significant figures format_sig writes; larger counts
// are taken as this one.
inline constexpr unsigned format_sig_max_figures = 65536;

// x to n significant figures (n = 0 is taken as 1): "1235", "1.235e+04",
// "0.0001235", "-0", "nan", "inf".
std::string format_sig(double x, unsigned n);

// Python's repr(x): "1.0", "0.30000000000000004", "1e+16", "1e-05", "-0.0",
// "nan", "inf", "-inf".
std::string float_repr(double x);

// Shortest round-trip digits, plain for decimal exponents -5..15 and otherwise
// with an unpadded exponent: "0.00001", "1e-6", "100.0", "1e+16". Both zeros
// give "0.0". NaN and the infinities have no JSON number: they give "null",
// and callers write a JSON null in their place.
std::string json_double_text(double x);

}  // namespace qo
