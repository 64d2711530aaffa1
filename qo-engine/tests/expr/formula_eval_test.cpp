// Tests of evaluating formula trees.
#include "expr/formula_eval.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "qo/json/json_reader.h"

namespace qo {
namespace {

// NaN is unequal to itself, so rows that expect it depend on the separate branch in expect_near.
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double pi = 3.141592653589793;
constexpr double half_pi = 1.5707963267948966;

// The prefixes mark the stage that failed. Failures of eval come back bare, so a row whose text
// does not parse or read cannot match an expected evaluator failure by accident.
ExprResult<ComplexValue> eval_text(const std::string& json, const ExprBindings& bindings) {
    auto value = json::parse_json(json);
    if (!value) return std::unexpected("json: " + value.error().text());
    auto node = ExprNode::from_json(*value);
    if (!node) return std::unexpected("read: " + node.error());
    return node->eval(bindings);
}

// Equal as doubles (NaN equals NaN); with a tolerance, within it.
void expect_near(double actual, double expected, double tolerance, const char* part) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << part << " " << actual;
    } else if (tolerance == 0 || std::isinf(expected)) {
        // Infinity minus infinity is NaN, so an infinite expectation is compared by equality
        // whatever the tolerance. Equality also takes 0 and -0 as the same.
        EXPECT_EQ(actual, expected) << part;
    } else {
        // The tolerance is an absolute distance, not a relative one, so it has to suit the size of
        // the expected value.
        EXPECT_NEAR(actual, expected, tolerance) << part;
    }
}

// Both parts are checked with the same tolerance. With the default of 0, a result expected to be
// real must have an imaginary part of exactly zero.
void expect_value(ComplexValue actual, ComplexValue expected, double tolerance = 0) {
    expect_near(actual.re, expected.re, tolerance, "re");
    expect_near(actual.im, expected.im, tolerance, "im");
}

// ---- Trees ------------------------------------------------------------------

struct TreeCase {
    const char* json;
    ComplexValue expected;
    double tolerance;  // 0: exact
};

// The values serve particular rows: 8 and -8 have cube roots of simple form, z brings a zero in
// through a symbol, and 1e308 overflows when multiplied by 10. The names y, a, b and unbound must
// stay out, because other rows rely on their having no value.
const ExprBindings tree_bindings = {{"x", 8.0}, {"m", -8.0}, {"z", 0.0}, {"big", 1e308}};

// The cube root is chosen by the form of the exponent, not by its value. The ratio 1/3 and the
// number 0.3333333333333333 are the same double, yet 64 gives exactly 4 with the first and
// 3.9999999999999996 with the second. For -8 the principal value is 2 e^(i pi/3), about 1 +
// 1.732i, and not the real root -2.
TEST(FormulaEvalTree, Values) {
    // log of 10^400 must come out as 400 ln 10 = 921.03 although 10^400 exceeds the double range.
    // log of (-8)^2 must be 2 ln 8 = 4.1589 with no imaginary part; doubling log(-8) would leave 2
    // pi there. The 1e-20 rows of log1p and expm1 would give 0 if 1 were really added, since 1 +
    // 1e-20 rounds to 1.
    const std::vector<TreeCase> cases = {
        {R"({"+": []})", {0, 0}, 0},
        {R"({"*": []})", {1, 0}, 0},
        {R"({"q": [3, 4]})", {0.75, 0}, 0},
        {R"({"c": [1.5, -2]})", {1.5, -2}, 0},
        {R"({"+": [{"s": "x"}, {"c": [0, 1]}, {"n": 1}]})", {9, 1}, 0},
        {R"({"*": [{"c": [0, 1]}, {"c": [0, 1]}]})", {-1, 0}, 0},
        // A real product stays real: an infinite factor brings no NaN part.
        {R"({"*": [{"s": "big"}, {"n": 10}, {"n": -1}]})", {-inf, 0}, 0},

        // Powers. A 1/3 exponent takes the real cube root of a base >= 0,
        // and the principal value of a negative one.
        {R"({"^": [{"s": "x"}, {"q": [1, 3]}]})", {2, 0}, 0},
        {R"({"^": [{"s": "x"}, {"q": [-1, 3]}]})", {0.5, 0}, 0},
        {R"({"^": [{"n": 64}, {"q": [1, 3]}]})", {4, 0}, 0},
        {R"({"^": [{"n": 64}, {"n": 0.3333333333333333}]})", {3.9999999999999996, 0}, 0},
        {R"({"^": [{"s": "z"}, {"q": [1, 3]}]})", {0, 0}, 0},
        {R"({"^": [{"s": "m"}, {"q": [1, 3]}]})", {1.0000000000000002, 1.7320508075688772}, 1e-15},
        {R"({"^": [{"s": "m"}, {"q": [-1, 3]}]})", {0.25, -0.4330127018922193}, 1e-15},
        {R"({"^": [{"n": -2}, {"n": 3}]})", {-8, 0}, 0},
        {R"({"^": [{"s": "z"}, {"n": -1}]})", {inf, 0}, 0},
        {R"({"^": [{"s": "z"}, {"n": -0.5}]})", {inf, 0}, 0},
        {R"({"^": [{"s": "z"}, {"n": 0.5}]})", {0, 0}, 0},
        {R"({"^": [{"n": -4}, {"q": [1, 2]}]})", {0, 2}, 1e-15},

        // log of a power is taken apart where the power itself overflows.
        {R"({"f": "log", "a": [{"^": [{"n": 10}, {"n": 400}]}]})", {921.0340371976183, 0}, 0},
        {R"({"f": "log", "a": [{"^": [{"n": 10}, {"n": -400}]}]})", {-921.0340371976183, 0}, 0},
        {R"({"f": "log", "a": [{"^": [{"s": "m"}, {"n": 2}]}]})", {4.1588830833596715, 0}, 0},
        {R"({"f": "log", "a": [{"n": -1}]})", {0, pi}, 0},
        {R"({"f": "log1p", "a": [{"n": -2}]})", {0, pi}, 0},
        {R"({"f": "log1p", "a": [{"n": 1e-20}]})", {1e-20, 0}, 0},
        {R"({"f": "expm1", "a": [{"n": 1e-20}]})", {1e-20, 0}, 0},
        {R"({"f": "expm1", "a": [{"c": [0, 3.141592653589793]}]})", {-2, 1.2246467991473532e-16}, 0},
        {R"({"f": "exp", "a": [{"n": 1}]})", {2.718281828459045, 0}, 0},
        {R"({"f": "Abs", "a": [{"c": [3, -4]}]})", {5, 0}, 0},

        {R"({"f": "sin", "a": [{"c": [0, 1]}]})", {0, 1.1752011936438014}, 1e-15},
        {R"({"f": "cos", "a": [{"c": [0, 1]}]})", {1.5430806348152437, 0}, 1e-15},
        {R"({"f": "tan", "a": [{"n": 1}]})", {1.5574077246549023, 0}, 1e-15},
        {R"({"f": "tan", "a": [{"c": [0, 1]}]})", {0, 0.7615941559557649}, 1e-15},
        {R"({"f": "asin", "a": [{"n": 0.5}]})", {0.5235987755982989, 0}, 1e-16},
        // Real arguments beyond +-1 land on the same side of the cut as SymPy.
        {R"({"f": "asin", "a": [{"n": 2}]})", {half_pi, -1.3169578969248166}, 1e-15},
        {R"({"f": "asin", "a": [{"n": -2}]})", {-half_pi, 1.3169578969248166}, 1e-15},
        {R"({"f": "acos", "a": [{"n": 2}]})", {0, 1.3169578969248166}, 1e-15},
        {R"({"f": "acos", "a": [{"n": -2}]})", {pi, -1.3169578969248166}, 1e-15},
        {R"({"f": "asin", "a": [{"c": [1, 1]}]})", {0.6662394324925153, 1.0612750619050357}, 1e-15},
        {R"({"f": "acos", "a": [{"c": [1, 1]}]})", {0.9045568943023813, -1.0612750619050357}, 1e-15},
        {R"({"f": "atan", "a": [{"n": 1}]})", {0.7853981633974483, 0}, 1e-16},
        {R"({"f": "sinh", "a": [{"n": 1}]})", {1.1752011936438014, 0}, 1e-15},
        {R"({"f": "cosh", "a": [{"c": [0, 3.141592653589793]}]})", {-1, 0}, 1e-15},
        {R"({"f": "tanh", "a": [{"n": 20}]})", {1, 0}, 0},
        {R"({"f": "tanh", "a": [{"c": [0, 1]}]})", {0, 1.5574077246549023}, 1e-15},

        // A negligible imaginary part is dropped for Lambert W.
        {R"({"f": "LambertW", "a": [{"c": [1, 1e-13]}]})", {0.5671432904097838, 0}, 0},
        {R"({"f": "LambertW", "a": [{"n": -0.1}, {"n": -1}]})", {-3.577152063957297, 0}, 1e-15},
        // Only a call's first argument counts.
        {R"({"f": "sin", "a": [{"n": 0}, {"s": "unbound"}]})", {0, 0}, 0},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.json);
        auto value = eval_text(c.json, tree_bindings);
        // Stops before the dereference below when evaluation failed, and prints the failure text,
        // prefix included.
        ASSERT_TRUE(value.has_value()) << value.error();
        expect_value(*value, c.expected, c.tolerance);
    }
}

struct FailCase {
    const char* json;
    const char* failure;
};

// The rows with unbound names fix the order of evaluation: terms and factors from left to right,
// and a base before its exponent, also under log. atan refuses even an imaginary part of 1e-30.
// LambertW drops 1e-13 beside 1 in the value table but refuses 2e-6 beside 1e6, a ratio of 2e-12.
// The NaN rows matter because NaN fails every ordered comparison, so a check for a part that is
// too large would let it through.
TEST(FormulaEvalTree, Failures) {
    const std::vector<FailCase> cases = {
        {R"({"s": "y"})", "no value for y"},
        // The first failure in evaluation order wins.
        {R"({"+": [{"n": 1}, {"s": "a"}, {"s": "b"}]})", "no value for a"},
        {R"({"*": [{"s": "b"}, {"s": "a"}]})", "no value for b"},
        {R"({"^": [{"s": "a"}, {"s": "b"}]})", "no value for a"},
        {R"({"^": [{"s": "x"}, {"s": "b"}]})", "no value for b"},
        {R"({"^": [{"s": "a"}, {"q": [1, 3]}]})", "no value for a"},
        {R"({"f": "log", "a": [{"^": [{"s": "a"}, {"s": "b"}]}]})", "no value for a"},
        {R"({"f": "log", "a": [{"^": [{"s": "x"}, {"s": "b"}]}]})", "no value for b"},
        {R"({"f": "exp", "a": [{"f": "atan", "a": [{"s": "a"}]}]})", "no value for a"},
        {R"({"f": "atan", "a": [{"c": [1, 1e-30]}]})", "complex atan"},
        // (0, 1) * 1e308 * 10 * 0 has a NaN imaginary part.
        {R"({"f": "atan", "a": [{"*": [{"c": [0, 1]}, {"s": "big"}, {"n": 10}, {"n": 0}]}]})", "complex atan"},
        {R"({"f": "LambertW", "a": [{"*": [{"c": [0, 1]}, {"s": "big"}, {"n": 10}, {"n": 0}]}]})",
         "LambertW of a complex number"},
        {R"({"f": "LambertW", "a": [{"c": [1, 1e-11]}]})", "LambertW of a complex number"},
        {R"({"f": "LambertW", "a": [{"c": [1e6, 2e-6]}]})", "LambertW of a complex number"},
        {R"({"f": "LambertW", "a": [{"n": -0.5}]})", "LambertW below -1/e has no real value"},
        {R"({"f": "LambertW", "a": [{"n": 0.5}, {"n": -1}]})",
         "the lower branch of LambertW is real only for -1/e <= x < 0"},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.json);
        auto value = eval_text(c.json, tree_bindings);
        // error() may be read only once the result is known to hold no value.
        ASSERT_FALSE(value.has_value());
        EXPECT_EQ(value.error(), c.failure);
    }
}

// A tree built in code is not bounded by the JSON reader's nesting limit.
ExprNode nested_sums(int depth) {
    ExprNode node(ExprNode::Sym{"x"});
    // Each pass wraps the tree in a sum with 1, so the result evaluates to x + depth and has depth
    // sums above the symbol.
    for (int i = 0; i < depth; ++i) {
        // The terms are pushed one by one because a braced list would copy its elements, and here
        // that means the tree built so far. The moved-from node is given a new value at the end of
        // the pass.
        ExprList terms;
        terms.push_back(ExprNode(ExprNode::Num{1}));
        terms.push_back(std::move(node));
        node = ExprNode(ExprNode::Sum{std::move(terms)});
    }
    return node;
}

TEST(FormulaEvalTree, DeepTreesAreRefused) {
    // max_expr_eval_depth - 1 sums and the symbol below them make exactly max_expr_eval_depth
    // levels, which must still evaluate.
    auto shallow = nested_sums(max_expr_eval_depth - 1).eval({{"x", 0.5}});
    ASSERT_TRUE(shallow.has_value()) << shallow.error();
    // The value is 0.5 + (max_expr_eval_depth - 1). Adding ones to a half is exact in doubles of
    // this size, so no tolerance is needed.
    EXPECT_EQ(shallow->re, max_expr_eval_depth - 0.5);

    // Twice the limit is well past it, so this shows that deep trees are refused but does not pin
    // the first refused depth.
    auto deep = nested_sums(2 * max_expr_eval_depth).eval({{"x", 0.5}});
    ASSERT_FALSE(deep.has_value());
    EXPECT_EQ(deep.error(), "expression nested too deeply");
}

// ---- Complex helpers ----------------------------------------------------------

struct PowCase {
    ComplexValue base;
    ComplexValue exponent;
    ComplexValue expected;
    double tolerance;
};

// Real powers must be exact, as in (-2)^3 = -8 with no imaginary remainder. (-1)^0.5 goes through
// the angle pi/2 and keeps the rounding of its cosine, 6.1e-17. For i^i, log i is i pi/2; times i
// that is -pi/2, and e^(-pi/2) = 0.2079. 2^i is cos(ln 2) + i sin(ln 2), about 0.769 + 0.639i.
TEST(FormulaEvalComplex, Pow) {
    const std::vector<PowCase> cases = {
        {{-2, 0}, {3, 0}, {-8, 0}, 0},
        {{4, 0}, {0.5, 0}, {2, 0}, 0},
        {{-8, 0}, {-1, 0}, {-0.125, 0}, 0},
        {{0, 0}, {0, 0}, {1, 0}, 0},
        {{0, 0}, {-1, 0}, {inf, 0}, 0},
        {{0, 0}, {-0.5, 0}, {inf, 0}, 0},
        {{0, 0}, {0.5, 0}, {0, 0}, 0},
        // Zero to a complex power: 0 when the real part is positive, else NaN.
        {{0, 0}, {1, 1}, {0, 0}, 0},
        {{0, 0}, {-1, 1}, {nan, 0}, 0},
        {{0, 0}, {0, 1}, {nan, 0}, 0},
        // A negative real base with a fractional exponent: principal value.
        {{-1, 0}, {0.5, 0}, {6.123233995736766e-17, 1}, 0},
        // i^i = e^(-pi/2) is real, and exactly so.
        {{0, 1}, {0, 1}, {0.20787957635076193, 0}, 0},
        {{2, 0}, {0, 1}, {0.7692389013639721, 0.6389612763136348}, 1e-15},
        {{1, 1}, {2, 0}, {0, 2}, 1e-15},
    };
    for (const PowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.base.re << ", " << c.base.im << ") ^ (" << c.exponent.re << ", "
                                        << c.exponent.im << ")");
        // complex_pow returns a plain value, so a power without a meaningful result shows as a NaN
        // part and not as a failure.
        expect_value(complex_pow(c.base, c.exponent), c.expected, c.tolerance);
    }
}

TEST(FormulaEvalComplex, AbsWithoutOverflowOrUnderflow) {
    struct Case {
        ComplexValue z;
        double expected;
    };
    // An infinite part wins over NaN in the other, whatever its sign. In the scaled rows 3, 4, 5
    // triangles keep the answer exact: squaring 3 * 2^1000 would pass the largest double, just
    // under 2^1024, and squaring 3 * 2^-1070 would vanish. The row with both parts at 2^1023 has a
    // result of 1.414 * 2^1023, which still fits.
    const std::vector<Case> cases = {
        {{3, 4}, 5},
        {{-3, -4}, 5},
        {{0, -7}, 7},
        {{1, 1}, 1.4142135623730951},
        {{inf, nan}, inf},
        {{nan, -inf}, inf},
        {{nan, 1}, nan},
        // Squares that overflow or underflow without scaling.
        {{0x3p1000, 0x4p1000}, 0x5p1000},
        {{0x1p1023, -0x1p1023}, 0x1.6a09e667f3bcdp+1023},
        {{0x3p-1070, 0x4p-1070}, 0x5p-1070},
        {{1e-300, 1e-300}, 1.4142135623730951e-300},
        // Parts 2^64 apart or more: the smaller one is below the rounding.
        {{1, 1e-30}, 1},
        {{0x1p-1074, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.z.re << ", " << c.z.im << ")");
        // The tolerance is 0, so the magnitudes must be correct to the last bit.
        expect_near(complex_abs(c.z), c.expected, 0, "abs");
    }
}

// ---- Lambert W -----------------------------------------------------------------

TEST(FormulaEvalLambertW, ValuesAndRefusals) {
    struct Case {
        double x;
        // True asks for the branch with W <= -1, false for the one with W >= -1. Both exist only
        // for x from -1/e up to 0.
        bool lower;
        double expected;  // NaN: a failure is expected
        // Compared only in rows where expected is NaN.
        const char* failure;
        double tolerance;
    };
    const char* below = "LambertW below -1/e has no real value";
    const char* lower_only = "the lower branch of LambertW is real only for -1/e <= x < 0";
    // The refusals have an order: NaN first, then x below -1/e, then the range of the lower
    // branch, so -inf on the lower branch reports the second. The rows around -1/e bracket the
    // tolerance: at -0.3678794411714427, 1 + e x is about -1e-15 and W is still -1, while at
    // -0.367879441171445 it is about -7e-15 and is refused.
    const std::vector<Case> cases = {
        {nan, false, nan, "LambertW of NaN", 0},
        {nan, true, nan, "LambertW of NaN", 0},
        // -1/e rounded: 1 + e x comes out near -5.3e-17, inside the tolerance.
        {-0.36787944117144233, false, -1, "", 0},
        {-0.36787944117144233, true, -1, "", 0},
        {-0.3678794411714427, false, -1, "", 0},
        {-0.367879441171445, false, nan, below, 0},
        {-0.5, false, nan, below, 0},
        {-inf, true, nan, below, 0},
        {0.5, true, nan, lower_only, 0},
        {0, true, nan, lower_only, 0},
        {inf, true, nan, lower_only, 0},
        {0, false, 0, "", 0},
        {inf, false, inf, "", 0},
        {1, false, 0.5671432904097838, "", 0},
        {2.718281828459045, false, 1, "", 0},
        {-0.1, true, -3.577152063957297, "", 1e-15},
        {-0.1, false, -0.11183255915896297, "", 1e-16},
        {10, false, 1.7455280027406994, "", 1e-15},
        {1e-300, false, 1e-300, "", 0},
        {-1e-300, false, -1e-300, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x = " << c.x << (c.lower ? ", lower" : ""));
        auto w = lambert_w(c.x, c.lower);
        // NaN marks a refusal here, not a value. A lambert_w that returned NaN as a success would
        // fail the next check.
        if (std::isnan(c.expected)) {
            // The streamed *w is evaluated only when the assertion fails, which is just when w
            // holds a value.
            ASSERT_FALSE(w.has_value()) << *w;
            EXPECT_EQ(w.error(), c.failure);
        } else {
            ASSERT_TRUE(w.has_value()) << w.error();
            expect_near(*w, c.expected, c.tolerance, "W");
        }
    }
}

// Every start (branch-point series, log(1 + x), asymptotic form) must lead to
// W e^W = x on the right branch, across the whole real domain.
TEST(FormulaEvalLambertW, SolvesAcrossTheDomain) {
    const double minus_inv_e = -0.36787944117144233;
    std::vector<std::pair<double, bool>> points;
    // t is the relative distance from the branch point: x = -1/e (1 - t). Growing it by a factor
    // of 1.7 from 1e-16 puts about 70 points between -1/e and 0, crowded where the two branches
    // meet.
    for (double t = 1e-16; t < 1; t *= 1.7) points.emplace_back(minus_inv_e * (1 - t), false);
    // The same points again, now on the lower branch.
    for (double t = 1e-16; t < 1; t *= 1.7) points.emplace_back(minus_inv_e * (1 - t), true);
    // Starts next to zero and multiplies outwards until x passes -1/e. On the lower branch W is
    // large and negative at the small end, about -697 for -1e-300.
    for (double x = -1e-300; x > minus_inv_e; x *= 3.1) points.emplace_back(x, true);
    // Covers the positive axis over some 600 powers of ten. The bound keeps x finite, as the last
    // step multiplies a value below 1e305 by 2.3.
    for (double x = 1e-300; x < 1e305; x *= 2.3) points.emplace_back(x, false);
    for (double x = -1e-300; x > minus_inv_e; x *= 3.1) points.emplace_back(x, false);
    for (const auto& [x, lower] : points) {
        SCOPED_TRACE(testing::Message() << "x = " << x << (lower ? ", lower" : ""));
        auto w = lambert_w(x, lower);
        ASSERT_TRUE(w.has_value()) << w.error();
        // Both branches solve W e^W = x, so the residual below cannot tell them apart: for x =
        // -0.1 both -0.1118 and -3.577 fit. The side of -1 decides, and -1 itself is allowed on
        // both because the branches meet there.
        if (lower) {
            EXPECT_LE(*w, -1.0);
        } else {
            EXPECT_GE(*w, -1.0);
        }
        // Near the branch point W moves like sqrt(x + 1/e): the residual is
        // judged against x there, as W itself is only known to a few ulps.
        EXPECT_LE(std::fabs(*w * std::exp(*w) - x), 2e-13 * std::fabs(x));
    }
}

}  // namespace
}  // namespace qo
