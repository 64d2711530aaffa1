// The canonical power: special bases and exponents first, exact powers of
// rationals, integer powers distributed over products and merged into
// powers and exponentials; anything else stays an unevaluated power.
#include "sym/exact_power.h"
#include "qo/sym/expr.h"
#include "sym/expr_node.h"

namespace qo {

namespace {

bool is_even_integer(const Expr& e) {
    return e.is_integer() && mpz_even_p(e.as_rational().num().get_mpz_t()) != 0;
}

bool is_positive_even_integer(const Expr& e) { return is_even_integer(e) && e.as_rational().sign() > 0; }

bool is_half(const Expr& e) {
    return e.is_rational() && e.as_rational() == BigRational::from_ints(1, 2);
}

}  // namespace

// The order of the tests matters: NaN wins over everything, then an exponent of 0 gives 1 for
// every other base, including 0 and complex infinity.
Expr Expr::pow(Expr b, Expr e) {
    if (b.is(Variant::NaN) || e.is(Variant::NaN)) return nan();
    if (e.is_zero()) return integer(1);
    if (e.is_one_value()) return b;
    if (b.is_one_value()) return integer(1);
    // E is never kept as the base of a power. Going through exp lets its rules apply, so E**log(x)
    // becomes x.
    if (b.is(Variant::E)) return apply(FunctionKind::Exp, std::move(e));
    if (b.is(Variant::ComplexInfinity)) {
        if (!e.is_rational()) return nan();
        return e.as_rational().is_negative() ? integer(0) : complex_infinity();
    }
    // From here on the exponent is rational, which the as_rational calls below depend on.
    if (!e.is_rational()) return ExprBuild::raw_pow(std::move(b), std::move(e));
    if (b.is_function(FunctionKind::Abs) && is_even_integer(e)) return pow(b.argument(), std::move(e));
    // sqrt(x**2) is abs(x), not x, because x may be negative. For x**4 half_k is 2, and the line
    // above then turns abs(x)**2 into x**2; x**6 ends as abs(x)**3.
    if (b.is_pow() && is_positive_even_integer(b.exponent()) && is_half(e) && !is_symbol_free(b.base())) {
        Expr half_k = rational(BigRational::div(b.exponent().as_rational(), BigRational::from_int(2)));
        return pow(apply(FunctionKind::Abs, b.base()), std::move(half_k));
    }
    if (b.is_rational()) {
        if (auto v = rational_power(b.as_rational(), e.as_rational())) return std::move(*v);
        if (b.is_zero()) return e.as_rational().is_negative() ? complex_infinity() : integer(0);
    }
    // These rules hold for integer exponents only. sqrt(x*y) stays whole, as sqrt(x)*sqrt(y)
    // differs from it when both are negative.
    if (e.is_integer()) {
        if (b.is_function(FunctionKind::Exp)) return apply(FunctionKind::Exp, mul(b.argument(), std::move(e)));
        if (b.is_pow()) return pow(b.base(), mul(b.exponent(), std::move(e)));
        if (b.is_mul()) {
            std::vector<Expr> factors;
            factors.reserve(b.factors().size());
            for (const Expr& f : b.factors()) factors.push_back(pow(f, e));
            return product(std::move(factors));
        }
    }
    return ExprBuild::raw_pow(std::move(b), std::move(e));
}

Expr Expr::sqrt(Expr x) { return pow(std::move(x), rational(BigRational::from_ints(1, 2))); }

}  // namespace qo
