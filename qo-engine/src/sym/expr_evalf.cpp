// Numeric evaluation in doubles with its two failure reasons, and the
// symbol queries (collect_symbols, is_symbol_free, has_undefined).
#include <algorithm>
#include <cmath>
#include <limits>

#include "qo/core/math_kernels.h"
#include "qo/sym/expr.h"
#include "sym/real_walk.h"

namespace qo {

namespace {

using V = Expr::Variant;
using K = FunctionKind;
using Value = std::expected<double, EvalfFailure>;

Value undefined() { return std::unexpected(EvalfFailure::Undefined); }
Value not_real() { return std::unexpected(EvalfFailure::NotReal); }

// Integer and square-root powers, which skip the finiteness check.
bool is_direct_power(const Expr& e) {
    // Only exactly 1/2 counts as a square root; -1/2 and 3/2 take the general path in power and
    // the finiteness check in finish.
    const Expr& x = e.exponent();
    return x.is_integer() || (x.is_rational() && x.as_rational() == BigRational::from_ints(1, 2));
}

// The rules RealWalk applies at each kind of node. NotReal means the value would leave the real
// line, Undefined that there is no usable number.
struct EvalfRules {
    using Failure = EvalfFailure;
    static constexpr Failure kNoNumber = EvalfFailure::Undefined;
    static constexpr bool kFoldFromIdentity = true;

    // Here v is the value of the base. The exponent is inspected symbolically first and evaluated
    // only when it is neither an integer nor 1/2.
    static Value power(const Expr& e, double v, const RealWalk<EvalfRules>& walk) {
        const Expr& x = e.exponent();
        if (x.is_integer()) {
            const mpz_class& n = x.as_rational().num();
            // An integer exponent outside the range of int is reported as Undefined, whatever the
            // base.
            if (!n.fits_sint_p()) return undefined();
            const long k = n.get_si();
            if (v == 0.0 && k < 0) return undefined();
            return std::pow(v, static_cast<double>(k));
        }
        if (is_direct_power(e)) {
            if (v < 0.0) return not_real();
            return std::sqrt(v);
        }
        // A failure in the exponent is passed on with its own reason.
        auto w = walk(x);
        if (!w) return w;
        // A negative base needs a whole exponent. (-8)**(1/3) has w near 0.333, whose floor is 0,
        // so it is NotReal and not the real root -2.
        if (v < 0.0 && std::floor(*w) != *w) return not_real();
        if (v == 0.0 && *w < 0.0) return undefined();
        return kernel::pow(v, *w);
    }

    static Value function(K kind, double x) {
        switch (kind) {
            case K::Sin: return std::sin(x);
            case K::Cos: return std::cos(x);
            case K::Tan: return std::tan(x);
            // Poles are not tested here: csc at 0 gives 1/0, an infinity that finish turns into
            // Undefined.
            case K::Sec: return 1.0 / std::cos(x);
            case K::Csc: return 1.0 / std::sin(x);
            case K::Cot: return std::cos(x) / std::sin(x);
            case K::Asin:
                if (std::fabs(x) > 1.0) return not_real();
                return std::asin(x);
            case K::Acos:
                if (std::fabs(x) > 1.0) return not_real();
                return std::acos(x);
            case K::Atan: return std::atan(x);
            case K::Sinh: return kernel::sinh(x);
            case K::Cosh: return kernel::cosh(x);
            case K::Tanh: return kernel::tanh(x);
            case K::Exp: return kernel::exp(x);
            case K::Log:
                // The sign decides the reason: log(-1) is NotReal, while log(0) is Undefined.
                if (x < 0.0) return not_real();
                if (x == 0.0) return undefined();
                return kernel::log(x);
            case K::Abs: return std::fabs(x);
        }
        return undefined();
    }

    // Every value but that of an integer or square-root power must be
    // finite, so pi**1000 is +inf as a success.
    static Value finish(const Expr& e, Value r) {
        if (e.is_pow() && is_direct_power(e)) return r;
        // Testing r first lets a failure through unchanged, so NotReal is not overwritten by
        // Undefined.
        if (r && !std::isfinite(*r)) return undefined();
        return r;
    }
};

}  // namespace

std::expected<double, EvalfFailure> Expr::evalf(const Expr& e, const SymbolLookup& lookup) {
    return RealWalk<EvalfRules>(lookup)(e);
}

// An empty std::function stands for having no symbols bound.
std::expected<double, EvalfFailure> Expr::evalf(const Expr& e) { return evalf(e, SymbolLookup{}); }

// Names already in the list on entry are kept and not added again; new ones follow in the order
// the walk first meets them. Each symbol met costs a linear search.
void Expr::collect_symbols(const Expr& e, std::vector<std::string>& names) {
    if (e.is_symbol()) {
        if (std::find(names.begin(), names.end(), e.symbol_name()) == names.end()) names.push_back(e.symbol_name());
        return;
    }
    if (e.is_add() || e.is_mul() || e.is_pow() || e.is_function())
        for (const Expr& x : e.operands()) collect_symbols(x, names);
}

// Only symbols count: pi, ComplexInfinity and NaN are symbol free, so true does not promise that
// evalf succeeds.
bool Expr::is_symbol_free(const Expr& e) {
    if (e.is_symbol()) return false;
    if (e.is_add() || e.is_mul() || e.is_pow() || e.is_function())
        return std::all_of(e.operands().begin(), e.operands().end(), is_symbol_free);
    return true;
}

// Finds only explicit ComplexInfinity and NaN nodes. An unevaluated log(0) gives false here
// although evalf reports it as Undefined.
bool Expr::has_undefined(const Expr& e) {
    if (e.is(V::ComplexInfinity) || e.is(V::NaN)) return true;
    if (e.is_add() || e.is_mul() || e.is_pow() || e.is_function())
        return std::any_of(e.operands().begin(), e.operands().end(), has_undefined);
    return false;
}

}  // namespace qo
