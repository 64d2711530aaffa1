// Expansion is bounded: a power of a long sum is refused with the size it
// reached instead of building billions of terms, and a work limit stops it
// early.
#include <gtest/gtest.h>

#include "qo/py/work_limit.h"
#include "qo/sym/expr.h"
#include "sym/expr_expand.h"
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
    EXPECT_EQ(Expr::to_string(Expr::expand(e).value_or(Expr::nan())), "x**2 + 2*x + 1");
}

TEST(SymExpandBound, HugeMultinomialIsRefusedWithItsSize) {
    const Expr e = Expr::pow(sum_of_symbols(10), Expr::integer(64));
    const auto expanded = Expr::expand(e);
    ASSERT_FALSE(expanded);
    EXPECT_EQ(expanded.error().kind, ErrorKind::Unsupported);
    const std::string& m = expanded.error().message;
    ASSERT_EQ(m.rfind("expansion too large: ", 0), 0u) << m;
    EXPECT_GT(std::stoull(m.substr(21)), kMaxExpandedTerms);
    EXPECT_EQ(m.substr(m.size() - 6), " terms");
}

TEST(SymExpandBound, WorkLimitStopsExpansion) {
    const uint64_t saved = work_limit();
    set_work_limit(work_steps() + 1000);
    const Expr e = Expr::pow(sum_of_symbols(6), Expr::integer(12));
    const auto expanded = Expr::expand(e);
    EXPECT_TRUE(work_limit_passed());
    ASSERT_FALSE(expanded);
    EXPECT_EQ(expanded.error().message, "work limit");
    set_work_limit(saved);
    set_work_limit_hit(false);
}

}  // namespace
}  // namespace qo
