// The runtime's operators on expression values reach the canonical algebra.
#include <gtest/gtest.h>

#include "qo/py/arith.h"
#include "qo/py/power.h"
#include "qo/py/repr.h"
#include "qo/py/work_limit.h"
#include "qo/sym/expr.h"

namespace qo {
namespace {

// Checks that the runtime's arithmetic functions, given values that wrap expressions, return
// canonical results or stop at the work limit. The builders wrap symbols, integers and ratios as
// PyValue, each operator returns a Result, and shown turns either outcome into text, so a failure
// appears in a comparison as an "error ..." string.
PyValue sym(const char* name) { return PyValue::from_expr(Expr::symbol(name)); }
PyValue i(int64_t n) { return PyValue::from_i64(n); }
PyValue ratio(int64_t n, uint64_t d) { return PyValue::from_ratio(BigRational::from_ints(n, d)); }

std::string shown(const Result<PyValue>& r) {
    if (!r) return "error " + r.error().message;
    return repr(*r);
}

TEST(SymCoreRuntime, OperatorsBuildCanonicalExpressions) {
    const PyValue x = sym("x");
    const PyValue y = sym("y");
    EXPECT_EQ(shown(add(x, i(1))), "x + 1");
    EXPECT_EQ(shown(sub(x, x)), "0");
    EXPECT_EQ(shown(mul(i(2), add(x, i(1)).value())), "2*x + 2");
    EXPECT_EQ(shown(truediv(x, y)), "x/y");
    EXPECT_EQ(shown(truediv(x, i(0))), "zoo");
    EXPECT_EQ(shown(qo::pow(x, i(2))), "x**2");
    // 12 splits as 4*3, and the square factor leaves the root, which gives 2*sqrt(3).
    EXPECT_EQ(shown(qo::pow(PyValue::from_expr(Expr::integer(12)), ratio(1, 2))), "2*sqrt(3)");
    EXPECT_EQ(shown(neg(add(x, i(1)).value())), "-x - 1");
    EXPECT_EQ(shown(mul(sym("x"), PyValue::from_f64(0.5))), "x/2");
}

TEST(SymCoreRuntime, HugeExactPowerStopsAtTheWorkLimit) {
    // The counter outlives the test, so it is saved whole and put back before an assertion can
    // return early. The limit is absolute, hence the offset from the steps already counted, and
    // the hit flag is read before the restore.
    WorkCounter saved = work_counter();
    set_work_limit(work_steps() + 10000);
    auto r = qo::pow(PyValue::from_expr(Expr::integer(3)), PyValue::from_expr(Expr::integer(1000000)));
    const bool hit = work_limit_hit();
    work_counter() = saved;
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message, "work limit");
    EXPECT_TRUE(hit);
}

TEST(SymCoreRuntime, OversizedExactPowerStaysUnevaluated) {
    // Beyond the size bound no work is charged and nothing is built.
    auto r = qo::pow(PyValue::from_expr(Expr::integer(3)), i(int64_t{1} << 40));
    EXPECT_EQ(shown(r), "3**1099511627776");
    auto root = qo::pow(PyValue::from_expr(Expr::integer(999999999999)),
                        PyValue::from_expr(Expr::rational(BigRational::from_ints(1, 4000000000))));
    EXPECT_EQ(shown(root), "999999999999**(1/4000000000)");
}

}  // namespace
}  // namespace qo
