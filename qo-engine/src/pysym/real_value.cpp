// Real evaluation in doubles that says why a value is missing: a pole, a
// part with no number (a free symbol, zoo, nan) or a step that leaves the
// real numbers. Unlike evalf, infinities and NaN are values here, not
// failures: only the three reasons stop the evaluation.
#include <cmath>
#include <limits>

#include "core/math_kernels.h"
#include "sym/expr.h"

namespace qo {

namespace {

using V = Expr::Variant;
using K = FunctionKind;
using Value = std::expected<double, RealValueFailure>;

constexpr double kPi = 3.141592653589793;
constexpr double kE = 2.718281828459045;

Value failure(RealValueFailure why) { return std::unexpected(why); }

// An integer exponent as a 32-bit count, saturating at either end.
int32_t saturated_i32(const mpz_class& n) {
    if (n > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (n < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(n.get_si());
}

Value real_power(const Expr& e, double v, const Expr::SymbolLookup& lookup) {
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
    auto w = Expr::real_value(x, lookup);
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

// The first item's value, then each following one folded in stored order.
template <class Op>
Value fold(const std::vector<Expr>& items, const Expr::SymbolLookup& lookup, Op op) {
    auto acc = Expr::real_value(items.front(), lookup);
    if (!acc) return acc;
    for (size_t i = 1; i < items.size(); ++i) {
        auto v = Expr::real_value(items[i], lookup);
        if (!v) return v;
        *acc = op(*acc, *v);
    }
    return acc;
}

}  // namespace

std::expected<double, RealValueFailure> Expr::real_value(const Expr& e, const SymbolLookup& lookup) {
    switch (e.variant()) {
        case V::Rational: return e.as_rational().to_double();
        case V::Pi: return kPi;
        case V::E: return kE;
        case V::Symbol: {
            std::optional<double> v = lookup ? lookup(e.symbol_name()) : std::nullopt;
            if (!v) return failure(RealValueFailure::NotNumeric);
            return *v;
        }
        case V::Add: return fold(e.terms(), lookup, [](double a, double b) { return a + b; });
        case V::Mul: return fold(e.factors(), lookup, [](double a, double b) { return a * b; });
        case V::Pow: {
            auto v = real_value(e.base(), lookup);
            if (!v) return v;
            return real_power(e, *v, lookup);
        }
        case V::Function: {
            auto g = real_value(e.argument(), lookup);
            if (!g) return g;
            return real_function(e.function_kind(), *g);
        }
        case V::ComplexInfinity:
        case V::NaN: return failure(RealValueFailure::NotNumeric);
    }
    return failure(RealValueFailure::NotNumeric);
}

}  // namespace qo
