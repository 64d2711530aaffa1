// Functions of one argument: exact values at 0, 1, -1 and E, at rational
// multiples of pi for the circular functions, exp and log of each other,
// absolute values of rationals, and odd/even symmetry. Anything else stays
// an unevaluated function.
#include <optional>

#include "qo/sym/expr.h"
#include "sym/expr_node.h"

namespace qo {

namespace {

using K = FunctionKind;

// The denominator is unsigned, so a negative value carries its sign in n.
BigRational q(int64_t n, uint64_t d) { return BigRational::from_ints(n, d); }

Expr pi_over(int64_t d) { return Expr::div(Expr::pi(), Expr::integer(d)); }

// The rational c with arg = c*pi: pi, [r, pi], or 0.
std::optional<BigRational> pi_coefficient(const Expr& arg) {
    // The argument is canonical, so a rational factor stands first and only these few shapes have
    // to be tested. A sum such as pi + x yields nothing here and is left to the symmetry rules.
    if (arg.is(Expr::Variant::Pi)) return BigRational::from_int(1);
    if (arg.is_zero()) return BigRational();
    if (arg.is_mul() && arg.factors().size() == 2 && arg.factors()[0].is_rational() &&
        arg.factors()[1].is(Expr::Variant::Pi))
        return arg.factors()[0].as_rational();
    return std::nullopt;
}

bool is_int(const Expr& e, int64_t n) { return e.is_rational() && e.as_rational() == BigRational::from_int(n); }

// Every circular function is built from s = sin(c*pi) and k = cos(c*pi), where the cosine is the
// sine a quarter turn later. For arg = pi/3, c is 1/3 and s is sqrt(3)/2; c + 1/2 = 5/6 folds back
// to 1/6, so k is 1/2 and tan is their quotient, sqrt(3).
std::optional<Expr> circular_value(K kind, const Expr& arg) {
    auto c = pi_coefficient(arg);
    if (!c) return std::nullopt;
    auto s = sin_pi_multiple(*c);
    auto k = sin_pi_multiple(BigRational::add(*c, q(1, 2)));
    if (!s || !k) return std::nullopt;
    switch (kind) {
        case K::Sin: return *s;
        case K::Cos: return *k;
        // The zero test comes before the division, so a pole gives complex infinity directly:
        // tan(pi/2) has k = sin(pi) = 0.
        case K::Tan: return k->is_zero() ? Expr::complex_infinity() : Expr::div(*s, *k);
        case K::Sec: return k->is_zero() ? Expr::complex_infinity() : Expr::div(Expr::integer(1), *k);
        case K::Csc: return s->is_zero() ? Expr::complex_infinity() : Expr::div(Expr::integer(1), *s);
        case K::Cot: return s->is_zero() ? Expr::complex_infinity() : Expr::div(*k, *s);
        default: return std::nullopt;
    }
}

// Pulls a minus sign out in front: sin(-x) becomes -sin(x). The call back into apply gives the
// flipped argument its own chance at an exact value, and strip_minus makes sure that the flipping
// ends.
std::optional<Expr> odd(K kind, const Expr& arg) {
    if (auto m = Expr::strip_minus(arg)) return Expr::neg(Expr::apply(kind, std::move(*m)));
    return std::nullopt;
}

std::optional<Expr> even(K kind, const Expr& arg) {
    if (auto m = Expr::strip_minus(arg)) return Expr::apply(kind, std::move(*m));
    return std::nullopt;
}

// The exact value of kind at arg, or nothing for the unevaluated function.
std::optional<Expr> function_value(K kind, const Expr& arg) {
    switch (kind) {
        case K::Sin:
        case K::Cos:
        case K::Tan:
        case K::Sec:
        case K::Csc:
        case K::Cot:
            if (auto v = circular_value(kind, arg)) return v;
            // Symmetry is tried only after the exact value. sin(-pi/5) has no value in the table,
            // so it becomes -sin(pi/5).
            return (kind == K::Cos || kind == K::Sec) ? even(kind, arg) : odd(kind, arg);
        case K::Asin:
            if (arg.is_zero()) return Expr::integer(0);
            if (is_int(arg, 1)) return pi_over(2);
            if (is_int(arg, -1)) return Expr::neg(pi_over(2));
            return odd(kind, arg);
        case K::Acos:
            if (arg.is_zero()) return pi_over(2);
            if (is_int(arg, 1)) return Expr::integer(0);
            if (is_int(arg, -1)) return Expr::pi();
            // acos is neither odd nor even, since acos(-x) is pi - acos(x), so no sign is moved
            // here.
            return std::nullopt;
        case K::Atan:
            if (arg.is_zero()) return Expr::integer(0);
            if (is_int(arg, 1)) return pi_over(4);
            if (is_int(arg, -1)) return Expr::neg(pi_over(4));
            return odd(kind, arg);
        case K::Sinh:
        case K::Tanh:
            if (arg.is_zero()) return Expr::integer(0);
            return odd(kind, arg);
        case K::Cosh:
            if (arg.is_zero()) return Expr::integer(1);
            return even(kind, arg);
        case K::Exp:
            if (arg.is_zero()) return Expr::integer(1);
            if (is_int(arg, 1)) return Expr::e();
            if (arg.is_function(K::Log)) return arg.argument();
            return std::nullopt;
        case K::Log:
            if (is_int(arg, 1)) return Expr::integer(0);
            if (arg.is_zero()) return Expr::complex_infinity();
            if (arg.is(Expr::Variant::E)) return Expr::integer(1);
            if (arg.is_function(K::Exp)) return arg.argument();
            return std::nullopt;
        case K::Abs:
            if (arg.is_rational()) return Expr::rational(arg.as_rational().abs());
            // Only the sign is dropped: abs(-2*x) becomes abs(2*x), with the factor 2 still
            // inside.
            if (auto v = even(kind, arg)) return v;
            if (arg.is_function(K::Abs)) return arg;
            // An even power of a real base is its own absolute value, and negative even exponents
            // count too. The integer test must come first, because an exponent of 2/3 also has an
            // even numerator.
            if (arg.is_pow() && arg.exponent().is_integer() &&
                mpz_even_p(arg.exponent().as_rational().num().get_mpz_t()) != 0)
                return arg;
            return std::nullopt;
    }
    return std::nullopt;
}

// Relies on the canonical order of products, which puts a rational factor first. A sum counts as
// coefficient 1, so looks_negative has to treat sums separately.
BigRational coefficient_of(const Expr& x) {
    if (x.is_rational()) return x.as_rational();
    if (x.is_mul() && x.factors().front().is_rational()) return x.factors().front().as_rational();
    return BigRational::from_int(1);
}

}  // namespace

// Folds c into [0, 1/2] and looks up the few angles with simple values. For c = -1/4 the steps
// give 7/4, then 3/4 with sign -1, then 1/4, so the result is -sqrt(2)/2.
std::optional<Expr> sin_pi_multiple(const BigRational& c) {
    const BigRational two = BigRational::from_int(2);
    // Subtracting twice the floor of c/2 removes whole turns and leaves x in [0, 2), for negative
    // c as well.
    BigRational x = BigRational::sub(c, BigRational::mul(two, BigRational::floor(BigRational::div(c, two))));
    int64_t sign = 1;
    // The second half turn repeats the first with the opposite sign: sin(x*pi) = -sin((x - 1)*pi).
    if (compare(x, BigRational::from_int(1)) != Ordering::Less) {
        x = BigRational::sub(x, BigRational::from_int(1));
        sign = -1;
    }
    // Mirrors about the quarter turn, as sin((1 - x)*pi) equals sin(x*pi).
    if (compare(x, q(1, 2)) == Ordering::Greater) x = BigRational::sub(BigRational::from_int(1), x);
    Expr value;
    if (x.is_zero()) {
        value = Expr::integer(0);
    } else if (x == q(1, 6)) {
        value = Expr::rational(q(1, 2));
    } else if (x == q(1, 4)) {
        value = Expr::mul(Expr::sqrt(Expr::integer(2)), Expr::pow(Expr::integer(2), Expr::integer(-1)));
    } else if (x == q(1, 3)) {
        value = Expr::mul(Expr::sqrt(Expr::integer(3)), Expr::pow(Expr::integer(2), Expr::integer(-1)));
    } else if (x == q(1, 2)) {
        value = Expr::integer(1);
    } else {
        return std::nullopt;
    }
    return Expr::mul(Expr::integer(sign), std::move(value));
}

Expr Expr::apply(FunctionKind kind, Expr arg) {
    // Handled before function_value, whose rules do not look for infinity. Only log and abs keep
    // an infinite argument infinite; the other functions have no single value there.
    if (arg.is(Variant::ComplexInfinity))
        return (kind == K::Log || kind == K::Abs) ? complex_infinity() : nan();
    if (arg.is(Variant::NaN)) return nan();
    // function_value reads arg by reference and may come back here through odd or even, so arg is
    // still intact for the unevaluated node below.
    if (auto v = function_value(kind, arg)) return std::move(*v);
    return ExprBuild::raw_function(kind, std::move(arg));
}

bool Expr::looks_negative(const Expr& x) {
    if (coefficient_of(x).is_negative()) return true;
    if (!x.is_add()) return false;
    // The first term that is not a rational decides, and constants are passed over. Thus 3 - x
    // looks negative while x - 3 does not, and sin(3 - x) becomes -sin(x - 3).
    for (const Expr& t : x.terms())
        if (!t.is_rational()) return coefficient_of(t).is_negative();
    return false;
}

std::optional<Expr> Expr::strip_minus(const Expr& x) {
    if (!looks_negative(x)) return std::nullopt;
    Expr m = neg(x);
    // Negating a sum can reorder its terms, so x and -x may both look negative. Then only the step
    // to the smaller of the two is allowed; without this test odd and even would flip between them
    // forever.
    if (looks_negative(m) && cmp(m, x) == Ordering::Greater) return std::nullopt;
    return m;
}

}  // namespace qo
