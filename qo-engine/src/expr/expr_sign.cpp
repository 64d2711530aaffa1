// Signs of real expressions, also where the value overflowed or underflowed
// (exp(-1000) is positive though its double is 0): a sum takes the sign of
// its dominant term, a product multiplies signs, a power of a negative base
// needs a whole exponent.
#include <cmath>

#include "expr/error_bounds_detail.h"

namespace qo {

namespace detail {

std::optional<int> value_sign(const ExprResult<BoundedValue>& value) {
    if (!value) return std::nullopt;
    const ComplexValue z = value->value;
    // Subnormal values count: their sign is exact.
    if (z.im != 0 || !std::isfinite(z.re) || z.re == 0) return std::nullopt;
    return z.re > 0 ? 1 : -1;
}

std::optional<int> sum_sign(const ExprFacts& sum, std::span<const ExprFacts> terms) {
    if (auto own = value_sign(sum.value)) return own;
    if (!sum.magnitude) return std::nullopt;
    for (const ExprFacts& t : terms)
        if (t.magnitude && *t.magnitude == *sum.magnitude) return t.sign;
    return std::nullopt;
}

std::optional<int> product_sign(std::span<const ExprFacts> factors) {
    int sign = 1;
    for (const ExprFacts& f : factors) {
        if (!f.sign) return std::nullopt;
        sign *= *f.sign;
    }
    return sign;
}

std::optional<int> power_sign(const ExprFacts& base, const ExprFacts& exponent) {
    if (!base.sign) return std::nullopt;
    if (*base.sign > 0) return 1;
    // A negative base keeps a real sign only under a whole exponent. An
    // infinite exponent equals its truncation but is no whole number: the
    // sign of (-2)^inf is not known.
    if (!exponent.value) return std::nullopt;
    const ComplexValue x = exponent.value->value;
    if (x.im != 0 || !std::isfinite(x.re) || x.re != std::trunc(x.re)) return std::nullopt;
    return std::fmod(x.re, 2.0) == 0 ? 1 : -1;
}

}  // namespace detail

std::optional<int> sign_of(const ExprNode& node, const ExprBindings& bindings) {
    return detail::expr_facts(node, bindings, 1).sign;
}

}  // namespace qo
