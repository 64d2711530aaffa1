// Text forms of values: repr and str, with the Python 3 wording.
//
// A container met again while it is being written (one that holds itself),
// or nested deeper than detail::max_container_nesting, is written as Python
// writes a recursive container: "[...]", "(...)", "{...}", "set(...)".
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qo/py/value.h"

namespace qo {

std::string repr(const PyValue& v);
std::string to_string(const PyValue& v);  // str(): a Str's text as it is

// Python's repr of a text: single-quoted unless it holds an apostrophe and no
// double quote; escapes tab, line feed, carriage return, backslash, the quote
// and other control characters.
std::string str_repr(std::string_view text);

std::string int_repr(int64_t v);
// Fails beyond 4300 digits, with Python's message.
Result<std::string> bigint_repr(const mpz_class& v);

// One part of a complex number: float_repr without a final ".0".
std::string complex_part_text(double x);
// "1j", "(1-2.5j)", "(-0+1j)", "(nan+nanj)".
std::string complex_repr(double re, double im);

// "Poly(x**2 + 1, x, domain='QQ')".
std::string poly_repr(const Poly& p);

std::vector<std::string> value_reprs(std::span<const PyValue> values);

}  // namespace qo
