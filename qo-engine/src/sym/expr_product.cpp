// Canonical products: rational factors multiplied out, equal bases sharing
// one exponent (exp(a) counts as E**a), factors in ascending total order.
// Also scale, mul, div and neg, which build through product.
#include <algorithm>
#include <optional>

#include "qo/sym/expr.h"
#include "sym/expr_node.h"

namespace qo {

namespace {

bool less(const Expr& a, const Expr& b) { return Expr::cmp(a, b) == Ordering::Less; }

// The running rational coefficient; no number is built while it is 1.
class Coefficient {
public:
    void times(const BigRational& r) {
        // Skipping ones keeps value_ empty, and empty stands for 1 in is_zero and get.
        if (r.is_one()) return;
        if (value_) {
            *value_ *= r;
        } else {
            value_ = r;
        }
    }
    bool is_zero() const { return value_ && value_->is_zero(); }
    BigRational get() const { return value_ ? *value_ : BigRational::from_int(1); }

private:
    std::optional<BigRational> value_;
};

struct Collected {
    Coefficient coefficient;
    std::vector<std::pair<Expr, Expr>> powers;  // (base, exponent) in input order
};

Collected collect_factors(const std::vector<Expr>& flat) {
    Collected c;
    c.powers.reserve(flat.size());
    for (const Expr& f : flat) {
        if (f.is_rational()) {
            c.coefficient.times(f.as_rational());
        } else if (f.is_function(FunctionKind::Exp)) {
            // Written as a power of E so that exponentials meet under one base: exp(a)*exp(b)
            // becomes E**(a + b), which pow turns back into exp(a + b).
            c.powers.emplace_back(Expr::e(), f.argument());
        } else if (f.is_pow()) {
            c.powers.emplace_back(f.base(), f.exponent());
        } else {
            c.powers.emplace_back(f, Expr::integer(1));
        }
    }
    return c;
}

Expr build(const BigRational& c, std::vector<Expr> out) {
    if (out.empty()) return Expr::rational(c);
    if (out.size() == 1) {
        if (c.is_one()) return std::move(out.front());
        // A coefficient is multiplied into a sum only when the sum is the sole other factor: 2*(x
        // + y) becomes 2*x + 2*y, but 2*x*(x + y) keeps its sum.
        if (out.front().is_add()) {
            std::vector<Expr> terms;
            terms.reserve(out.front().terms().size());
            for (const Expr& t : out.front().terms()) terms.push_back(Expr::product({Expr::rational(c), t}));
            return Expr::sum(std::move(terms));
        }
    }
    // The coefficient must be the first factor, since split_coefficient and others look for it
    // only there.
    if (!c.is_one()) out.insert(out.begin(), Expr::rational(c));
    return ExprBuild::raw_mul(std::move(out));
}

}  // namespace

// An empty list gives 1, since nothing is collected and build returns the bare coefficient.
Expr Expr::product(std::vector<Expr> factors) {
    std::vector<Expr> flat;
    flat.reserve(factors.size());
    bool zero = false;
    bool infinity = false;
    for (Expr& f : factors) {
        if (f.is_mul()) {
            flat.insert(flat.end(), f.factors().begin(), f.factors().end());
            continue;
        }
        if (f.is(Variant::NaN)) return nan();
        zero = zero || f.is_zero();
        infinity = infinity || f.is(Variant::ComplexInfinity);
        flat.push_back(std::move(f));
    }
    // Decided only after all factors are seen, as a zero may follow the infinity: zero times
    // infinity is nan in either order.
    if (infinity) return zero ? nan() : complex_infinity();
    if (zero) return integer(0);
    if (flat.size() == 1) return std::move(flat.front());

    Collected c = collect_factors(flat);
    // Sorting by base alone brings equal bases together for the run search below.
    stable_sort_small(c.powers, [](const auto& a, const auto& b) { return less(a.first, b.first); });

    std::vector<Expr> out;
    out.reserve(c.powers.size());
    for (size_t i = 0; i < c.powers.size();) {
        size_t j = i + 1;
        while (j < c.powers.size() && eq(c.powers[j].first, c.powers[i].first)) ++j;
        Expr exponent;
        if (j == i + 1) {
            exponent = c.powers[i].second;
        } else {
            std::vector<Expr> exponents;
            exponents.reserve(j - i);
            for (size_t k = i; k < j; ++k) exponents.push_back(c.powers[k].second);
            // Adding the exponents is what cancels factors: x * x**-1 has exponent 1 + -1 = 0, and
            // pow returns 1.
            exponent = sum(std::move(exponents));
        }
        Expr p = pow(c.powers[i].first, std::move(exponent));
        i = j;
        // Merging can turn a power into a number: 2**(1/2) twice has exponent 1, and pow returns
        // 2, which belongs in the coefficient.
        if (p.is_rational()) {
            c.coefficient.times(p.as_rational());
        } else if (p.is_mul()) {
            // The factors are taken apart so that no product is nested in the result and its
            // rational part joins the single coefficient.
            for (const Expr& f : p.factors()) {
                if (f.is_rational()) {
                    c.coefficient.times(f.as_rational());
                } else {
                    out.push_back(f);
                }
            }
        } else if (p.is(Variant::ComplexInfinity)) {
            return complex_infinity();
        } else if (p.is(Variant::NaN)) {
            return nan();
        } else {
            out.push_back(std::move(p));
        }
    }
    if (c.coefficient.is_zero()) return integer(0);
    // The first sort compared bases only; the finished factors need the total order over whole
    // expressions.
    stable_sort_small(out, less);
    return build(c.coefficient.get(), std::move(out));
}

// A shortcut past the collecting in product. Unless x is 1 or a sum, it must carry no rational
// coefficient of its own, because c is placed in front without being multiplied into another
// number.
Expr Expr::scale(const BigRational& c, Expr x) {
    if (c.is_zero()) return integer(0);
    if (x.is_one_value()) return rational(c);
    if (c.is_one()) return x;
    if (x.is_add()) {
        std::vector<Expr> terms;
        terms.reserve(x.terms().size());
        // Terms of a sum may have coefficients, so each goes through product: scaling 3*x + y by 2
        // gives 6*x + 2*y.
        for (const Expr& t : x.terms()) terms.push_back(product({rational(c), t}));
        return sum(std::move(terms));
    }
    std::vector<Expr> factors;
    factors.push_back(rational(c));
    if (x.is_mul()) {
        factors.insert(factors.end(), x.factors().begin(), x.factors().end());
    } else {
        factors.push_back(std::move(x));
    }
    return ExprBuild::raw_mul(std::move(factors));
}

Expr Expr::mul(Expr a, Expr b) {
    std::vector<Expr> v;
    v.reserve(2);
    v.push_back(std::move(a));
    v.push_back(std::move(b));
    return product(std::move(v));
}

// There is no node for division; a quotient is a product with b**-1, so equal bases above and
// below cancel in product.
Expr Expr::div(Expr a, Expr b) { return mul(std::move(a), pow(std::move(b), integer(-1))); }

// For a sum the -1 reaches each term through build, so the result is again a sum, which
// strip_minus needs to compare signs.
Expr Expr::neg(Expr a) { return mul(integer(-1), std::move(a)); }

}  // namespace qo
