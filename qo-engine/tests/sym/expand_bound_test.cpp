// Expansion is bounded: a power of a long sum is refused with the size it
// reached instead of building billions of terms, and a work limit stops it
// early.
#include <gtest/gtest.h>

#include "qo/py/work_limit.h"
#include "qo/sym/expr.h"
#include "qo/symparse/maths_text.h"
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

// Two radicals of one sum multiply to that sum, which is multiplied out
// too: expanding once more changes nothing.
TEST(SymExpandBound, RadicalsThatMeetAreMultipliedOut) {
    for (const std::string_view text : {"(x*sqrt(y + z) + 1)**2", "(z + (x - z)*sqrt(x + y + z)*exp(5)/y)**8",
                                        "sqrt(x + 1)*(sqrt(x + 1) + x)", "(x*sqrt(y + 1))**2"}) {
        const auto e = parse_maths_text(text);
        ASSERT_TRUE(e) << text;
        const auto once = Expr::expand(*e);
        ASSERT_TRUE(once) << text;
        const auto twice = Expr::expand(*once);
        ASSERT_TRUE(twice) << text;
        EXPECT_TRUE(Expr::eq(*once, *twice)) << text << ": " << Expr::to_string(*once) << " then "
                                             << Expr::to_string(*twice);
    }
    EXPECT_TRUE(Expr::eq(Expr::expand(*parse_maths_text("(x*sqrt(y + 1))**2")).value_or(Expr::nan()),
                         *parse_maths_text("x**2*y + x**2")));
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

// Terms outside the exponent-vector path (here with 1/x) are multiplied and
// collected as expressions; the sort that collects n products is charged
// about n * log2(n) steps, so a limit stops such a power as soon as the
// collecting costs that much, not only after as many products.
TEST(SymExpandBound, CollectingIsChargedByItsSort) {
    std::vector<Expr> terms{Expr::pow(Expr::symbol("x"), Expr::integer(-1))};
    for (int i = 0; i < 40; ++i) terms.push_back(Expr::symbol("y" + std::to_string(i)));
    const Expr s = Expr::sum(std::move(terms));  // 41 terms
    const uint64_t before = work_steps();
    ASSERT_TRUE(multiply_out(s, s));
    EXPECT_GE(work_steps() - before, 1681u * 10u);  // 1681 products sorted

    const uint64_t saved = work_limit();
    set_work_limit(work_steps() + 200'000);
    const auto stopped = Expr::expand(Expr::pow(s, Expr::integer(3)));
    ASSERT_FALSE(stopped);
    EXPECT_EQ(stopped.error().message, "work limit");
    set_work_limit(saved);
    set_work_limit_hit(false);
}

}  // namespace
}  // namespace qo
