// Numbers written into figure SVG, and the one conversion of a double to an
// integer that the figure code uses.
//
//   svg_fixed1 / svg_fixed2  exactly one / two decimals, exact ties to even
//   svg_whole                no decimals ("340")
//   svg_shortest             the shortest text that reads back the same
//   svg_font_size            a text's own size as a style attribute
//   saturating_int64         truncation toward zero, clamped, NaN gives 0
//
// No writer ever produces "nan" or "inf": a non-finite value is written as
// "0" and raises this thread's non-finite mark, which the figure wrappers
// take into the Figure being drawn (such a figure is then dropped).
#pragma once

#include <cstdint>
#include <string>

namespace qo {

std::string svg_fixed1(double x);
std::string svg_fixed2(double x);
std::string svg_whole(double x);
std::string svg_shortest(double x);

// ' style="font-size:13px"' (size whole, a leading space): the size of one
// text element. A class's stylesheet size outranks a font-size attribute, so
// a text whose class sets a size takes its own only from a style.
std::string svg_font_size(double size);

// This thread's mark of a non-finite number written since it was cleared.
void clear_svg_nonfinite_mark();
// The mark's value, cleared.
bool take_svg_nonfinite_mark();

// x truncated toward zero into the signed 64-bit range; NaN gives 0.
int64_t saturating_int64(double x);
// The same, clamped further into [lo, hi].
int64_t saturating_int(double x, int64_t lo, int64_t hi);
// x rounded to a whole number, halves away from zero, then saturated.
int64_t rounded_int64(double x);

}  // namespace qo
