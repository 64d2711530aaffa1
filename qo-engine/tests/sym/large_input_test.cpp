// Symbolic algebra on large inputs: polynomials with symbolic coefficients
// stay the size of their written-out form, expansions either finish or say
// why not, and N of a rational beyond the double range is NaN.
#include <gtest/gtest.h>

#include <cmath>

#include "qo/py/work_limit.h"
#include "pysym/poly_coefficients.h"
#include "sym/expr_expand.h"
#include "sym/work_charge.h"
#include "symfront_support.h"

namespace qo {
namespace {

using symfront_test::ex;
using symfront_test::method;
using symfront_test::printed;
using symfront_test::sym;
using symfront_test::xv;

Expr sum_power(const char* sum, int64_t n) { return Expr::pow(ex(sum), Expr::integer(n)); }

PyValue poly_in_x(const Expr& e) {
    const std::vector<PyValue> args{PyValue::from_expr(e), xv("x")};
    auto r = call_sym_function("Poly", args);
    EXPECT_TRUE(r) << r.error().debug_text();
    return r ? *r : PyValue::none();
}

size_t terms(const Expr& e) { return e.is_add() ? e.terms().size() : 1; }

Expr expanded(const Expr& e) {
    auto r = Expr::expand(e);
    EXPECT_TRUE(r) << r.error().debug_text();
    return r ? *r : Expr::nan();
}

// Sets a work limit a given number of steps ahead for one scope.
class WorkLimitAhead {
public:
    explicit WorkLimitAhead(uint64_t steps) : saved_(work_limit()) { set_work_limit(work_steps() + steps); }
    ~WorkLimitAhead() {
        set_work_limit(saved_);
        set_work_limit_hit(false);
    }

private:
    uint64_t saved_;
};

// Poly((x + y + 1)**n, x): coefficient k is C(n, k) * (y + 1)**(n - k)
// written out, so the whole repr stays a few kilobytes.
TEST(SymLargeInput, SymbolicCoefficientsAreWrittenOut) {
    for (int64_t n : {5, 22, 60}) {
        const PyValue p = poly_in_x(sum_power("x + y + 1", n));
        auto coeffs = call_method(p, "all_coeffs", {});
        ASSERT_TRUE(coeffs);
        const ValueVec& list = coeffs->list().items;
        ASSERT_EQ(list.size(), static_cast<size_t>(n + 1));
        mpz_class binomial = 1;  // C(n, k), leading coefficient first (k = n)
        for (int64_t k = n; k >= 0; --k) {
            const Expr want = expanded(Expr::mul(Expr::rational(BigRational::from_big(binomial, 1)),
                                                 sum_power("y + 1", n - k)));
            EXPECT_TRUE(Expr::eq(list[static_cast<size_t>(n - k)].expr(), want)) << "n=" << n << " k=" << k;
            binomial = binomial * k / (n - k + 1);
        }
        if (n == 22) {
            EXPECT_LT(repr(p).size(), 20000u);
        }
    }
}

// Expanding the polynomial's expression gives the expansion of the power.
TEST(SymLargeInput, PolyExpressionExpandsLikeThePower) {
    const PyValue p = poly_in_x(sum_power("x + y + 1", 20));
    auto as_expr = call_method(p, "as_expr", {});
    ASSERT_TRUE(as_expr);
    auto r = call_method(*as_expr, "expand", {});
    ASSERT_TRUE(r);
    const Expr direct = expanded(sum_power("x + y + 1", 20));
    EXPECT_TRUE(Expr::eq(r->expr(), direct));
    EXPECT_EQ(terms(direct), 231u);  // C(22, 2)
}

// The antiderivative of (x + y + 1)**66 in x at x = y = 1 is (3**67 - 2**67)/67.
TEST(SymLargeInput, IntegratesAHighPowerOfASum) {
    const std::vector<PyValue> args{xv("x")};
    auto r = call_method(PyValue::from_expr(sum_power("x + y + 1", 66)), "integrate", args);
    ASSERT_TRUE(r) << r.error().debug_text();
    const Expr at = Expr::subs(r->expr(), {Substitution{"x", ex("1")}, Substitution{"y", ex("1")}});
    const Expr want = Expr::div(Expr::sub(Expr::pow(ex("3"), Expr::integer(67)), Expr::pow(ex("2"), Expr::integer(67))),
                                Expr::integer(67));
    EXPECT_TRUE(Expr::eq(at, want)) << printed(at);
    EXPECT_EQ(terms(r->expr()), 67u * 68u / 2u);  // every x**i*y**j with 1 <= i, i + j <= 67
}

// Multinomial expansions: the number of terms is C(n + s, s) for s symbols,
// and the value at 1 for every symbol is (s + 1)**n.
TEST(SymLargeInput, MultinomialExpansions) {
    struct Case {
        const char* sum;
        int64_t n;
        size_t terms;
        int64_t base;
    };
    const Case cases[] = {
        {"x + y + z + 1", 30, 5456, 4},
        {"x + y + z + 1", 50, 23426, 4},
        {"t + x + y + z + 1", 20, 10626, 5},
        {"x + 1", 64, 65, 2},
    };
    for (const Case& c : cases) {
        const Expr e = expanded(sum_power(c.sum, c.n));
        EXPECT_EQ(terms(e), c.terms) << c.sum << " ** " << c.n;
        std::vector<Substitution> ones;
        for (const char* s : {"t", "x", "y", "z"}) ones.push_back({s, Expr::integer(1)});
        EXPECT_TRUE(Expr::eq(Expr::subs(e, ones), Expr::pow(Expr::integer(c.base), Expr::integer(c.n)))) << c.sum;
    }
}

// What cannot be done is said, never returned unchanged.
TEST(SymLargeInput, RefusalsSayWhy) {
    std::vector<Expr> symbols{Expr::integer(1)};
    for (const char* s : {"a", "b", "c", "d", "e", "f", "g", "h", "i"}) symbols.push_back(Expr::symbol(s));
    const PyValue ten_symbols = PyValue::from_expr(Expr::pow(Expr::sum(symbols), Expr::integer(64)));
    const std::string too_large = method(ten_symbols, "expand");
    EXPECT_EQ(too_large.rfind("error Unsupported", 0), 0u) << too_large;
    const size_t at = too_large.find("expansion too large: ");
    ASSERT_NE(at, std::string::npos) << too_large;
    EXPECT_GT(std::stoull(too_large.substr(at + 21)), kMaxExpandedTerms);

    // Poly of a power whose coefficients would hold too many terms.
    symbols.resize(6);
    symbols.push_back(Expr::symbol("x"));
    const PyValue seven = PyValue::from_expr(Expr::pow(Expr::sum(symbols), Expr::integer(60)));
    const std::string poly = sym("Poly", {seven, xv("x")});
    EXPECT_NE(poly.find("expansion too large: "), std::string::npos) << poly;
    // A power above the expansion exponent limit stays a power.
    EXPECT_EQ(method(PyValue::from_expr(sum_power("x + 1", 65)), "expand"), "(x + 1)**65");
}

// Under a work limit every large operation stops with its message.
TEST(SymLargeInput, WorkLimitStopsEveryLargeOperation) {
    const PyValue big = PyValue::from_expr(sum_power("x + y + z + 1", 40));
    const std::vector<PyValue> x{xv("x")};
    for (int which = 0; which < 3; ++which) {
        WorkLimitAhead limit(2000);
        const std::string outcome = which == 0   ? method(big, "expand")
                                    : which == 1 ? method(big, "integrate", x)
                                                 : sym("Poly", {big, xv("x")});
        EXPECT_NE(outcome.find("work limit"), std::string::npos) << which << ": " << outcome;
    }
}

// e = e*(e + y), forty times: a few hundred shared nodes standing for a tree
// of about 2**40 nodes. Walks over it are charged by that tree size, so they
// stop at the work limit at once instead of running for hours, and its repr
// names its size instead of printing it.
TEST(SymLargeInput, WalksOverSharedTreesAreChargedByTheirSize) {
    Expr e = ex("x + 1");
    for (int i = 0; i < 40; ++i) e = Expr::mul(e, Expr::add(e, ex("y")));
    ASSERT_GT(e.tree_size(), uint64_t{1} << 40);
    const PyValue v = PyValue::from_expr(e);
    EXPECT_EQ(repr(v), "<expression of " + std::to_string(e.tree_size()) + " nodes>");

    WorkLimitAhead limit(uint64_t{1} << 30);
    const std::vector<PyValue> subs_args{xv("x"), xv("2")};
    const std::vector<PyValue> has_args{xv("z")};
    const std::vector<PyValue> x{xv("x")};
    const std::string outcomes[] = {
        method(v, "expand"),        method(v, "subs", subs_args), method(v, "has", has_args),
        method(v, "integrate", x), sym("N", {v}),                sym("Poly", {v, xv("x")}),
    };
    for (const std::string& outcome : outcomes) EXPECT_EQ(outcome, "error Unsupported(\"work limit\")");
}

// A rational beyond the double range has no double: N gives NaN.
TEST(SymLargeInput, NOfAHugeRationalIsNaN) {
    mpz_class huge;
    mpz_ui_pow_ui(huge.get_mpz_t(), 10, 400);
    const PyValue cases[] = {
        PyValue::from_int(huge),
        PyValue::from_int(-huge),
        PyValue::from_ratio(BigRational::from_big(huge, 3)),
        PyValue::from_expr(Expr::rational(BigRational::from_big(-huge, 7))),
    };
    for (const PyValue& v : cases) EXPECT_EQ(sym("N", {v}), "nan") << repr(v);
    // Within range the value is kept, also when it is tiny.
    EXPECT_EQ(sym("N", {PyValue::from_ratio(BigRational::from_big(1, huge))}), "0.0");
    EXPECT_EQ(sym("N", {PyValue::from_ratio(BigRational::from_big(huge, huge * 4))}), "0.25");
}

}  // namespace
}  // namespace qo
