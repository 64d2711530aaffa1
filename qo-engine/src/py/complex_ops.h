// Complex products and quotients on (re, im) pairs, as the operators use
// them: plain formulas with no special handling of infinities or NaN.
#pragma once

#include "qo/py/errors.h"
#include "py/numeric_operands.h"

namespace qo {

// (ac - bd, ad + bc)
inline ComplexPair complex_mul(ComplexPair x, ComplexPair y) {
    return {x.first * y.first - x.second * y.second, x.first * y.second + x.second * y.first};
}

// x / y by Smith's method; a zero divisor fails with ZeroDivision, a NaN
// part of the divisor gives (NaN, NaN).
Result<ComplexPair> complex_div(ComplexPair x, ComplexPair y);

}  // namespace qo
