// Real evaluation in doubles that says why a value is missing: a pole, a
// part with no number (a free symbol, zoo, nan) or a step that leaves the
// real numbers. Unlike evalf, infinities and NaN are values here, not
// failures: only the three reasons stop the evaluation, and a rational
// beyond the double range is NaN.
#include <cmath>
#include <limits>

#include "qo/core/math_kernels.h"
#include "qo/sym/expr.h"
#include "sym/real_walk.h"

namespace qo {

namespace {

using K = FunctionKind;
using Value = std::expected<double, RealValueFailure>;

Value failure(RealValueFailure why) { return std::unexpected(why); }

// An integer exponent as a 32-bit count, saturating at either end.
int32_t saturated_i32(const mpz_class& n) {
    if (n > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (n < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(n.get_si());
}

template <class Walk>
Value real_power(const Expr& e, double v, const Walk& walk) {
    const Expr& x = e.exponent();
    if (x.is_integer()) {
        const int32_t n = saturated_i32(x.as_rational().num());
        if (v == 0.0 && n < 0) return failure(RealValueFailure::Pole);
        return std::pow(v, static_cast<double>(n));
    }
    if (x.is_rational() && x.as_rational() == BigRational::from_ints(1, 2)) {
        if (v < 0.0) return failure(RealValueFailure::NotReal);
        return std::sqrt(v);
    }
    auto w = walk(x);
    if (!w) return w;
    if (v == 0.0 && *w < 0.0) return failure(RealValueFailure::Pole);
    if (v < 0.0 && std::isfinite(*w) && std::floor(*w) != *w) return failure(RealValueFailure::NotReal);
    return kernel::pow(v, *w);
}

Value real_function(K kind, double g) {
    switch (kind) {
        case K::Sin: return std::sin(g);
        case K::Cos: return std::cos(g);
        case K::Tan: return std::tan(g);
        case K::Sec: return 1.0 / std::cos(g);
        case K::Csc:
            if (std::sin(g) == 0.0) return failure(RealValueFailure::Pole);
            return 1.0 / std::sin(g);
        case K::Cot:
            if (std::sin(g) == 0.0) return failure(RealValueFailure::Pole);
            return std::cos(g) / std::sin(g);
        case K::Asin:
            if (std::fabs(g) > 1.0) return failure(RealValueFailure::NotReal);
            return std::asin(g);
        case K::Acos:
            if (std::fabs(g) > 1.0) return failure(RealValueFailure::NotReal);
            return std::acos(g);
        case K::Atan: return std::atan(g);
        case K::Sinh: return kernel::sinh(g);
        case K::Cosh: return kernel::cosh(g);
        case K::Tanh: return kernel::tanh(g);
        case K::Exp: return kernel::exp(g);
        case K::Log:
            if (g < 0.0) return failure(RealValueFailure::NotReal);
            if (g == 0.0) return -std::numeric_limits<double>::infinity();
            return kernel::log(g);
        case K::Abs: return std::fabs(g);
    }
    return failure(RealValueFailure::NotNumeric);
}

struct RealRules {
    using Failure = RealValueFailure;
    static constexpr Failure kNoNumber = RealValueFailure::NotNumeric;
    static constexpr bool kFoldFromIdentity = false;

    static Value power(const Expr& e, double v, const RealWalk<RealRules>& walk) { return real_power(e, v, walk); }
    static Value function(K kind, double g) { return real_function(kind, g); }
    // Infinities and NaN are values here: only the three reasons fail.
    static Value finish(const Expr&, Value v) { return v; }
};

}  // namespace

std::expected<double, RealValueFailure> Expr::real_value(const Expr& e, const SymbolLookup& lookup) {
    return RealWalk<RealRules>(lookup)(e);
}

}  // namespace qo
