// The exponent-vector fast path of expansion gives the same canonical sum as
// multiplying term by term, and declines terms it cannot represent.
#include <gtest/gtest.h>

#include "sym/expr_expand.h"
#include "sym/monomial_expand.h"
#include "symfront_support.h"

namespace qo {
namespace {

using symfront_test::ex;
using symfront_test::printed;

std::vector<Expr> terms_of(const Expr& e) { return e.is_add() ? e.terms() : std::vector<Expr>{e}; }

// The sum of the pairwise products of the terms, as the canonical
// constructors give it.
Expr term_by_term(const Expr& a, const Expr& b) {
    std::vector<Expr> products;
    for (const Expr& s : terms_of(a))
        for (const Expr& t : terms_of(b)) products.push_back(Expr::mul(s, t));
    return Expr::sum(std::move(products));
}

TEST(SymMonomialExpand, ProductsMatchTermByTermMultiplication) {
    const std::pair<const char*, const char*> cases[] = {
        {"x + y", "x - y"},                      // cancellation of x*y
        {"x^2 + 2x*y + 3", "x/2 - y^3 + 1/3"},   // rational coefficients
        {"pi*x + sin(y)", "pi - sin(y)^2*x"},    // pi and a function as bases
        {"x^40 + t", "x^40 - t"},                // high exponents
        {"5", "7"},                              // constants only
        {"x + 1", "x"},                          // a lone term
        {"2x + 2", "-x - 1"},
    };
    for (const auto& [a, b] : cases) {
        const Expr ea = ex(a);
        const Expr eb = ex(b);
        auto fast = multiply_monomials(ea, eb);
        ASSERT_TRUE(fast) << a << " * " << b;
        ASSERT_TRUE(*fast) << (*fast).error().debug_text();
        EXPECT_TRUE(Expr::eq(**fast, term_by_term(ea, eb))) << a << " * " << b << ": " << printed(**fast);
    }
}

TEST(SymMonomialExpand, PowersMatchRepeatedMultiplication) {
    const std::pair<const char*, int64_t> cases[] = {
        {"x + y + 1", 7}, {"x/3 - 2y + pi", 5}, {"cos(x) + x^2", 4}, {"x - 1", 1}, {"t^3 + t", 6},
    };
    for (const auto& [base, n] : cases) {
        const Expr b = ex(base);
        Expr want = Expr::integer(1);
        for (int64_t i = 0; i < n; ++i) want = term_by_term(want, b);
        auto fast = power_of_monomials(b, n);
        ASSERT_TRUE(fast && *fast) << base;
        EXPECT_TRUE(Expr::eq(**fast, want)) << base << " ** " << n << ": " << printed(**fast);
    }
}

// Terms whose products the canonical constructors would simplify further
// (exp, Abs, fractional or negative powers, sums as factors) are declined.
TEST(SymMonomialExpand, DeclinesTermsItCannotRepresent) {
    const Expr x = ex("x");
    const Expr declined[] = {
        Expr::add(Expr::apply(FunctionKind::Exp, x), Expr::integer(1)),
        Expr::add(Expr::apply(FunctionKind::Abs, x), ex("y")),
        Expr::add(Expr::e(), x),
        ex("sqrt(x) + 1"),
        ex("1/x + y"),
        ex("y*(x + 1)^(1/2) + 1"),
    };
    for (const Expr& e : declined) EXPECT_FALSE(multiply_monomials(e, ex("x + 1"))) << printed(e);
}

}  // namespace
}  // namespace qo
