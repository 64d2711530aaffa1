// Expansion is bounded: a power of a long sum stays unexpanded instead of
// building billions of terms, and a work limit stops it early.
#include <gtest/gtest.h>

#include "py/work_limit.h"
#include "sym/expr.h"
#include "sym/work_charge.h"

namespace qo {
namespace {

Expr sum_of_symbols(int n) {
    std::vector<Expr> terms;
    for (int i = 0; i < n; ++i) terms.push_back(Expr::symbol("x" + std::to_string(i)));
    return Expr::sum(std::move(terms));
}

TEST(SymExpandBound, SmallPowersAreMultipliedOut) {
    const Expr e = Expr::pow(Expr::sum({Expr::symbol("x"), Expr::integer(1)}), Expr::integer(2));
    EXPECT_EQ(Expr::to_string(Expr::expand(e)), "x**2 + 2*x + 1");
}

TEST(SymExpandBound, HugeMultinomialStaysAProductOfSums) {
    const Expr e = Expr::pow(sum_of_symbols(10), Expr::integer(64));
    const Expr expanded = Expr::expand(e);
    // Far fewer terms than the 10^11 of the full expansion.
    EXPECT_FALSE(expanded.is_add() && expanded.terms().size() > (size_t{1} << 17));
}

TEST(SymExpandBound, WorkLimitStopsExpansion) {
    const uint64_t saved = work_limit();
    set_work_limit(work_steps() + 1000);
    const Expr e = Expr::pow(sum_of_symbols(6), Expr::integer(12));
    const Expr expanded = Expr::expand(e);
    EXPECT_TRUE(work_limit_passed());
    EXPECT_TRUE(expanded.is_pow());
    set_work_limit(saved);
    set_work_limit_hit(false);
}

}  // namespace
}  // namespace qo
