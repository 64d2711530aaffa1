// Tests of evaluation with error bounds.
#include "expr/error_bounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "qo/core/math_kernels.h"
#include "expr/formula_eval.h"
#include "qo/json/json_reader.h"

namespace qo {
namespace {

// Checks evaluation of expression trees that carries an absolute error bound beside the value, and
// the questions answered from it: size, sign, reliability and the residual at a trial value. Trees
// come mostly from JSON text through node and are evaluated against one shared set of bindings;
// the depth tests wrap nodes in memory instead. Values must equal those of the plain evaluator,
// while bounds are worked out by hand as multiples of u. When a value overflows, magnitude and
// sign are expected from the structure of the tree, which is why many cases use exp(1000) or
// powers such as 10^400.
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// Gap between 1 and the next double. A number or symbol v gets the bound |v| * u, so -4 has 4u;
// this is twice the largest relative error of rounding to nearest.
constexpr double u = 0x1p-52;
// Turns a natural exponent into decades: exp(1000) has the magnitude 1000 / ln_10 = 434.29.
constexpr double ln_10 = 2.302585092994046;

ExprNode node(const std::string& json) {
    auto value = json::parse_json(json);
    EXPECT_TRUE(value.has_value()) << json;
    if (!value) return ExprNode(ExprNode::Num{nan});
    auto n = ExprNode::from_json(*value);
    EXPECT_TRUE(n.has_value()) << json << ": " << n.error();
    return n ? *n : ExprNode(ExprNode::Num{nan});
}

ExprNode num(double v) { return ExprNode(ExprNode::Num{v}); }

// Lists built by moving (an initializer list would copy the whole subtree).
ExprList list_of(ExprNode a) {
    ExprList l;
    l.push_back(std::move(a));
    return l;
}
ExprList list_of(ExprNode a, ExprNode b) {
    ExprList l = list_of(std::move(a));
    l.push_back(std::move(b));
    return l;
}
ExprNode call(ExprFunction f, ExprNode arg) { return ExprNode(ExprNode::Call{f, list_of(std::move(arg))}); }

// Two NaNs count as equal, as do 0 and -0; otherwise the match must be exact, with no tolerance.
bool same_double(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// The names y, a and b must stay out of this table, since cases use them for lookups that fail.
// tiny is subnormal, and big times 10 overflows.
const ExprBindings bindings = {{"x", 8.0},        {"m", -8.0},     {"z", 0.0},       {"big", 1e308},
                               {"tiny", 1e-310}, {"nanv", nan},   {"infv", inf}};

// 1e16 + (2 - 1e16): every digit of the result lost to cancellation.
constexpr const char* cancelled = R"({"+": [{"n": 1e16}, {"n": -9999999999999998}]})";

// ---- eval_with_error ----------------------------------------------------------

TEST(ErrorBoundsEval, ValueIsTheEvaluatorsValue) {
    const std::vector<const char*> trees = {
        R"({"+": []})",
        R"({"*": []})",
        R"({"q": [1, 3]})",
        R"({"+": [{"s": "x"}, {"c": [0, 1]}, {"n": 1}]})",
        R"({"*": [{"s": "big"}, {"n": 10}, {"n": -1}]})",
        R"({"^": [{"s": "x"}, {"q": [1, 3]}]})",
        R"({"^": [{"s": "m"}, {"q": [1, 3]}]})",
        R"({"^": [{"s": "m"}, {"q": [-1, 3]}]})",
        R"({"^": [{"s": "z"}, {"n": -0.5}]})",
        R"({"^": [{"n": -4}, {"q": [1, 2]}]})",
        R"({"f": "log", "a": [{"^": [{"n": 10}, {"n": 400}]}]})",
        R"({"f": "log", "a": [{"^": [{"s": "m"}, {"n": 2}]}]})",
        R"({"f": "log", "a": [{"^": [{"s": "x"}, {"q": [1, 3]}]}]})",
        R"({"f": "log1p", "a": [{"n": -2}]})",
        R"({"f": "expm1", "a": [{"c": [0, 3.141592653589793]}]})",
        R"({"f": "tan", "a": [{"c": [0, 1]}]})",
        R"({"f": "acos", "a": [{"n": -2}]})",
        R"({"f": "cosh", "a": [{"c": [0, 3.141592653589793]}]})",
        R"({"f": "LambertW", "a": [{"n": -0.1}, {"n": -1}]})",
        R"({"f": "sin", "a": [{"n": 0}, {"s": "unbound"}]})",
        R"({"f": "Abs", "a": [{"c": [3, -4]}]})",
        R"({"f": "exp", "a": [{"n": 1000}]})",
        // Failures: the same text, the first failure in evaluation order.
        R"({"s": "y"})",
        R"({"+": [{"n": 1}, {"s": "a"}, {"s": "b"}]})",
        R"({"*": [{"s": "b"}, {"s": "a"}]})",
        R"({"^": [{"s": "x"}, {"s": "b"}]})",
        R"({"^": [{"s": "a"}, {"q": [1, 3]}]})",
        R"({"f": "log", "a": [{"^": [{"s": "a"}, {"s": "b"}]}]})",
        R"({"f": "log", "a": [{"^": [{"s": "x"}, {"s": "b"}]}]})",
        R"({"f": "atan", "a": [{"c": [1, 1e-30]}]})",
        R"({"f": "LambertW", "a": [{"n": -1}]})",
        R"({"f": "LambertW", "a": [{"n": 0.5}, {"n": -1}]})",
    };
    for (const char* json : trees) {
        SCOPED_TRACE(json);
        const ExprNode n = node(json);
        // The plain evaluator supplies the expected result, so both must take the same branches
        // and round in the same order: the comparison below allows no tolerance. A change to how
        // eval treats cube roots, logs of powers or branch cuts has to be matched in
        // eval_with_error.
        const auto expected = n.eval(bindings);
        const auto actual = eval_with_error(n, bindings);
        // Must abort on a mismatch, as the lines below read the error or the value of both results
        // according to expected alone.
        ASSERT_EQ(actual.has_value(), expected.has_value());
        if (!expected) {
            EXPECT_EQ(actual.error(), expected.error());
            continue;
        }
        EXPECT_TRUE(same_double(actual->value.re, expected->re)) << actual->value.re;
        EXPECT_TRUE(same_double(actual->value.im, expected->im)) << actual->value.im;
        EXPECT_TRUE(actual->err >= 0 || std::isnan(actual->err));
    }
}

struct BoundCase {
    const char* json;
    double re;
    double im;
    // Absolute bound on the complex value, scaled by its modulus: 3 + 4i has modulus 5 and so the
    // bound 5u.
    double err;
    double tolerance;  // on err; 0: exact
};

// For 1 + 2 the terms bring u + 2u and their rounding another u + 2u, giving 6u. For 2 * 3 the
// relative bounds u and u plus one rounding make 3u, times 6 gives 18u. The cancelled sum has
// terms near 1e16, so its bound is about 4e16 * u = 8.88, more than four times its value 2.
TEST(ErrorBoundsEval, Bounds) {
    const double ln2 = kernel::log(2.0);
    const double e = 2.718281828459045;
    const double half_pi = 1.5707963267948966;
    // In 2^3 the first 8u is rounding; the exponent's bound 3u counts times ln 2, the base's 2u
    // times 3/2, both scaled by the result 8. At asin(1) the slope 1 / sqrt(1 - x^2) is infinite,
    // so an argument error h gives sqrt(2h) with h = u. LambertW at -1/e has the same shape, with
    // sqrt(2e * h) and h = |x| * u.
    const std::vector<BoundCase> cases = {
        {R"({"n": 1})", 1, 0, u, 0},
        {R"({"n": -4})", -4, 0, 4 * u, 0},
        {R"({"s": "m"})", -8, 0, 8 * u, 0},
        {R"({"q": [1, 4]})", 0.25, 0, 0.25 * u, 0},
        {R"({"c": [3, 4]})", 3, 4, 5 * u, 0},
        {R"({"+": []})", 0, 0, 0, 0},
        {R"({"*": []})", 1, 0, u, 0},
        // Bounds of the terms plus one rounding of each term's modulus.
        {R"({"+": [{"n": 1}, {"n": 2}]})", 3, 0, 6 * u, 0},
        {cancelled, 2, 0, 8.881784197001252, 1e-14},
        // Relative bounds add, plus one rounding of the product.
        {R"({"*": [{"n": 2}, {"n": 3}]})", 6, 0, 18 * u, 0},
        // A zero factor (1 - 1, with bound 4u) carries its bound times the rest.
        {R"({"+": [{"n": 1}, {"n": -1}]})", 0, 0, 4 * u, 0},
        {R"({"*": [{"+": [{"n": 1}, {"n": -1}]}, {"n": 3}]})", 0, 0, 12 * u, 0},
        {R"({"^": [{"n": 2}, {"n": 3}]})", 8, 0, 8 * u + (3 * u * ln2 + 2 * u * 3 / 2) * 8, 1e-30},
        // A negative power of a base that may be 0 is unbounded.
        {R"({"^": [{"n": 0}, {"n": -1}]})", inf, 0, inf, 0},
        {R"({"^": [{"+": [{"n": 1}, {"n": -1}]}, {"n": -1}]})", inf, 0, inf, 0},
        // An uncertain zero base under a positive power: h^x.
        {R"({"^": [{"+": [{"n": 1}, {"n": -1}]}, {"n": 0.5}]})", 0, 0, std::sqrt(4 * u), 1e-22},
        {R"({"f": "exp", "a": [{"n": 1}]})", e, 0, u * e + e * 2 * u, 1e-30},
        {R"({"f": "log", "a": [{"n": 2}]})", ln2, 0, 2 * u / 2 + ln2 * 2 * u, 1e-30},
        {R"({"f": "sin", "a": [{"n": 0}]})", 0, 0, 0, 0},
        {R"({"f": "atan", "a": [{"n": 1}]})", 0.7853981633974483, 0, u / 2 + 0.7853981633974483 * 2 * u, 1e-30},
        {R"({"f": "expm1", "a": [{"n": 1}]})", e - 1, 0, u * e + (e - 1) * 2 * u, 1e-30},
        {R"({"f": "log1p", "a": [{"n": 1}]})", ln2, 0, u / 2 + ln2 * 2 * u, 1e-30},
        {R"({"f": "cosh", "a": [{"n": 0}]})", 1, 0, 2 * u, 0},
        // At the branch point the square-root bound replaces the linear one.
        {R"({"f": "asin", "a": [{"n": 1}]})", half_pi, 0, std::sqrt(2 * u) + half_pi * 2 * u, 1e-22},
        {R"({"f": "asin", "a": [{"n": 0.5}]})", 0.5235987755982989, 0,
         0.5 * u / std::sqrt(0.75) + 0.5235987755982989 * 2 * u, 1e-30},
        {R"({"f": "LambertW", "a": [{"n": -0.36787944117144233}]})", -1, 0,
         std::sqrt(5.43656365691809 * 0.36787944117144233 * u) + 2 * u, 1e-22},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.json);
        const auto v = eval_with_error(node(c.json), bindings);
        ASSERT_TRUE(v.has_value()) << v.error();
        // The difference of two infinities is NaN, so an infinite value is checked by equality
        // instead of distance.
        if (std::isinf(c.re)) {
            EXPECT_EQ(v->value.re, c.re);
        } else {
            EXPECT_NEAR(v->value.re, c.re, 1e-15);
        }
        EXPECT_EQ(v->value.im, c.im);
        if (c.tolerance == 0) {
            EXPECT_EQ(v->err, c.err);
        } else {
            EXPECT_NEAR(v->err, c.err, c.tolerance);
        }
    }
}

TEST(ErrorBoundsEval, ValueReliable) {
    struct Case {
        const char* json;
        bool reliable;
    };
    // A value counts when its bound is small beside it, and zero only when its bound is 0: the
    // literal 0 passes, while 1 - 1 has 4u and fails. The cancelled sum fails with 8.88 against 2.
    // Overflow and failed evaluation are unreliable as well.
    const std::vector<Case> cases = {
        {R"({"n": 1})", true},
        {R"({"n": 0})", true},  // an exact zero
        {R"({"+": []})", true},
        {cancelled, false},
        {R"({"+": [{"n": 1}, {"n": -1}]})", false},  // zero with a non-zero bound
        {R"({"f": "exp", "a": [{"n": 1000}]})", false},
        {R"({"^": [{"n": 0}, {"n": -1}]})", false},
        {R"({"s": "y"})", false},
        {R"({"s": "tiny"})", true},
    };
    for (const Case& c : cases) EXPECT_EQ(value_reliable(node(c.json), bindings), c.reliable) << c.json;
}

// ---- Magnitudes ---------------------------------------------------------------

TEST(ErrorBoundsMagnitude, Log10Abs) {
    struct Case {
        const char* json;
        std::optional<double> expected;
        double tolerance;
    };
    // The parts 1.5e308 are finite, but their modulus 2.12e308 is beyond the largest double, so
    // the expected value adds the logarithms: 308.18 + 0.15 = 308.33. Taking the modulus first
    // would give infinity.
    const std::vector<Case> cases = {
        {R"({"n": 1000})", 3, 4.5e-16},
        {R"({"n": -0.001})", -3, 4.5e-16},
        {R"({"n": 1})", 0, 0},
        {R"({"n": 1024})", 10 * 0.3010299956639812, 4.5e-16},
        {R"({"c": [3, 4]})", std::log10(5.0), 1e-16},
        {R"({"s": "tiny"})", -310, 1e-13},  // subnormal
        {R"({"n": 5e-324})", std::log10(5e-324), 1e-12},
        // Finite parts whose modulus overflows.
        {R"({"c": [1.5e308, 1.5e308]})", std::log10(1.5e308) + std::log10(std::sqrt(2.0)), 1e-13},
        {R"({"n": 0})", std::nullopt, 0},
        {R"({"+": [{"n": 1}, {"n": -1}]})", std::nullopt, 0},
        {R"({"f": "exp", "a": [{"n": 1000}]})", std::nullopt, 0},
        {R"({"s": "nanv"})", std::nullopt, 0},
        {R"({"s": "infv"})", std::nullopt, 0},
        {R"({"s": "y"})", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::optional<double> actual = log10_abs(node(c.json), bindings);
        ASSERT_EQ(actual.has_value(), c.expected.has_value());
        if (c.expected) {
            EXPECT_NEAR(*actual, *c.expected, c.tolerance);
        }
    }
}

// A double is m * 2^k, so the result is k log10(2) + log10(m). The last check compares exactly and
// so fixes the arithmetic: -1000 times each part of log10(2) is rounded by itself and then added,
// about -301.03. Multiplying by the joined constant could change the last bit.
TEST(ErrorBoundsMagnitude, Log10OfPositiveSplitsTheExponent) {
    EXPECT_EQ(log10_of_positive(1.0), 0.0);
    EXPECT_NEAR(log10_of_positive(1e300), 300, 1e-13);
    EXPECT_NEAR(log10_of_positive(1e-320), std::log10(1e-320), 1e-13);  // a subnormal
    EXPECT_NEAR(log10_of_positive(std::numeric_limits<double>::max()), 308.25471555991675, 1e-13);
    // Exact powers of two give k log10(2) from its two parts.
    EXPECT_EQ(log10_of_positive(0x1p-1000), -1000 * 0.30102999566361177 + -1000 * 3.694239077158931e-13);
}

struct MagnitudeCase {
    const char* json;
    std::optional<double> expected;
    double tolerance;
};

// Products add decades, so 1e300 * 1e300 gives 600 though the product overflows, and powers
// multiply: 10^-400 in size gives -400 * 1. exp(a) gives a / ln 10. A sum without a usable value
// takes its largest term when the rest is far smaller: exp(960) is 40 / 2.3026 = 17.4 decades
// below exp(1000) and is ignored. At about 13 decades the sum has no estimate, so the limit lies
// between the two.
TEST(ErrorBoundsMagnitude, Estimates) {
    const double e1000 = 1000 / ln_10;
    const std::vector<MagnitudeCase> cases = {
        {R"({"f": "exp", "a": [{"n": 1000}]})", 434.2944819032518, 1e-12},
        {R"({"f": "exp", "a": [{"n": -1000}]})", -434.2944819032518, 1e-12},
        {R"({"*": [{"n": 1e300}, {"n": 1e300}]})", 600, 1e-12},
        {R"({"*": [{"n": 1e-200}, {"n": -1e-200}]})", -400, 1e-12},
        {R"({"*": []})", 0, 0},
        {R"({"^": [{"n": 10}, {"n": 400}]})", 400, 1e-12},
        {R"({"^": [{"n": -10}, {"n": -400}]})", -400, 1e-12},
        // A sum's own value when usable, else its one dominant term.
        {R"({"+": [{"n": 40}, {"n": 60}]})", 2, 1e-15},
        {R"({"+": [{"f": "exp", "a": [{"n": 1000}]}, {"n": 1}]})", e1000, 1e-12},
        {R"({"+": [{"f": "exp", "a": [{"n": 1000}]}, {"f": "exp", "a": [{"n": -1000}]}]})", e1000, 1e-12},
        {R"({"+": [{"f": "exp", "a": [{"n": 1000}]}, {"f": "exp", "a": [{"n": 960}]}]})", e1000, 1e-12},
        // 1000 - 970 is 13 decades: too close to tell.
        {R"({"+": [{"f": "exp", "a": [{"n": 1000}]}, {"f": "exp", "a": [{"n": 970}]}]})", std::nullopt, 0},
        {R"({"+": [{"f": "exp", "a": [{"n": 1000}]}, {"*": [{"n": -1}, {"f": "exp", "a": [{"n": 1000}]}]}]})",
         std::nullopt, 0},
        {R"({"+": [{"f": "exp", "a": [{"n": 1000}]}, {"s": "y"}]})", std::nullopt, 0},
        {R"({"+": []})", std::nullopt, 0},
        // Exponents and arguments must be finite and real.
        {R"({"^": [{"n": 10}, {"c": [400, 1]}]})", std::nullopt, 0},
        {R"({"f": "exp", "a": [{"c": [1000, 1]}]})", std::nullopt, 0},
        {R"({"f": "exp", "a": [{"s": "y"}]})", std::nullopt, 0},
        {R"({"^": [{"n": 0}, {"n": 2}]})", std::nullopt, 0},
        {R"({"f": "sinh", "a": [{"n": 1000}]})", std::nullopt, 0},
        {R"({"s": "x"})", std::log10(8.0), 1e-15},
    };
    for (const MagnitudeCase& c : cases) {
        SCOPED_TRACE(c.json);
        const std::optional<double> actual = log10_magnitude(node(c.json), bindings);
        ASSERT_EQ(actual.has_value(), c.expected.has_value());
        if (c.expected) {
            EXPECT_NEAR(*actual, *c.expected, c.tolerance);
        }
    }
}

TEST(ErrorBoundsMagnitude, Reliable) {
    struct Case {
        const char* json;
        bool reliable;
    };
    // A cancelled sum of 2 with bound 8.88 is accepted by itself, but not under log, as an
    // exponent or as the argument of exp. Adjacent literals join into one string here; they spell
    // out the tree held in cancelled, since a variable cannot be pasted into a literal.
    const std::vector<Case> cases = {
        {R"({"n": 1})", true},
        {R"({"s": "y"})", false},
        {R"({"+": [{"f": "exp", "a": [{"n": 1000}]}, {"n": 1}]})", true},
        {R"({"+": [{"f": "exp", "a": [{"n": 1000}]}, {"f": "exp", "a": [{"n": 970}]}]})", false},
        // A finite sum's own magnitude is known, and its terms are sound.
        {cancelled, true},
        {R"({"*": [{"n": 1e300}, {"n": 1e300}]})", true},
        {R"({"*": [{"n": 2}, {"f": "log", "a": [)" "{\"+\": [{\"n\": 1e16}, {\"n\": -9999999999999998}]}" R"(]}]})",
         false},
        {R"({"*": []})", true},
        {R"({"^": [{"n": 10}, {"n": 400}]})", true},
        // An exponent known only to within 8.9 moves the magnitude by decades.
        {R"({"^": [{"n": 10}, )" "{\"+\": [{\"n\": 1e16}, {\"n\": -9999999999999998}]}" R"(]})", false},
        {R"({"^": [{"n": 10}, {"c": [400, 1]}]})", false},
        {R"({"^": [{"n": 10}, {"^": [{"n": 0}, {"n": -1}]}]})", false},
        {R"({"^": [{"s": "y"}, {"n": 2}]})", false},
        {R"({"f": "exp", "a": [{"n": 1000}]})", true},
        {R"({"f": "exp", "a": [)" "{\"+\": [{\"n\": 1e16}, {\"n\": -9999999999999998}]}" R"(]})", false},
        {R"({"f": "exp", "a": [{"c": [1, 1]}]})", false},
        {R"({"f": "log", "a": [{"n": 2}]})", true},
    };
    for (const Case& c : cases) EXPECT_EQ(magnitude_reliable(node(c.json), bindings), c.reliable) << c.json;
}

// ---- Signs --------------------------------------------------------------------

TEST(ErrorBoundsSign, Signs) {
    struct Case {
        const char* json;
        std::optional<int> sign;
    };
    // Signs follow from structure where the value cannot be used: exp is 1 even for the unbound y,
    // and a product multiplies the signs of its factors and gives none if one is unknown. A
    // negative base needs a whole real exponent, so (-2)^3 gives -1, (-2)^2 gives 1 and (-2)^0.5
    // gives none. A positive base gives 1 even with a complex exponent. exp(1000) - exp(1001)
    // stays open, as the terms differ by 0.43 decades.
    const std::vector<Case> cases = {
        {R"({"n": 3})", 1},
        {R"({"n": -3})", -1},
        {R"({"n": 0})", std::nullopt},
        {R"({"s": "tiny"})", 1},  // subnormal values count
        {R"({"c": [1, 1]})", std::nullopt},
        {R"({"s": "nanv"})", std::nullopt},
        {R"({"s": "infv"})", std::nullopt},
        {R"({"s": "y"})", std::nullopt},
        {R"({"^": [{"n": -2}, {"n": 3}]})", -1},
        {R"({"^": [{"n": -2}, {"n": 2}]})", 1},
        {R"({"^": [{"n": -2}, {"n": 0.5}]})", std::nullopt},
        {R"({"^": [{"s": "m"}, {"q": [1, 3]}]})", std::nullopt},
        {R"({"^": [{"n": -2}, {"s": "infv"}]})", std::nullopt},
        {R"({"^": [{"n": 2}, {"c": [0.5, 1]}]})", 1},
        {R"({"^": [{"n": 0}, {"n": 2}]})", std::nullopt},
        {R"({"^": [{"*": [{"n": -1}, {"f": "exp", "a": [{"n": 1000}]}]}, {"n": 3}]})", -1},
        {R"({"f": "exp", "a": [{"n": -1000}]})", 1},
        {R"({"f": "exp", "a": [{"s": "y"}]})", 1},
        {R"({"*": []})", 1},
        {R"({"*": [{"n": -2}, {"n": 3}, {"f": "exp", "a": [{"n": 2000}]}]})", -1},
        {R"({"*": [{"n": -2}, {"s": "y"}]})", std::nullopt},
        // A sum's own sign, else that of its dominant term.
        {cancelled, 1},
        {R"({"+": [{"*": [{"n": -1}, {"f": "exp", "a": [{"n": 1000}]}]}, {"n": 1}]})", -1},
        {R"({"+": [{"n": 5}, {"*": [{"n": -1}, {"f": "exp", "a": [{"n": 1000}]}]}]})", -1},
        {R"({"+": [{"f": "exp", "a": [{"n": 1000}]}, {"*": [{"n": -1}, {"f": "exp", "a": [{"n": 1001}]}]}]})",
         std::nullopt},
        {R"({"+": [{"n": 1}, {"n": -1}]})", std::nullopt},
        {R"({"f": "log", "a": [{"n": 0.5}]})", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(sign_of(node(c.json), bindings), c.sign) << c.json;
}

// The search looks for the function itself in both sides of a power, in factors and terms and in
// arguments. log(1 + x) has the same meaning but does not count, and neither does expm1.
TEST(ErrorBoundsSign, ContainsLog1p) {
    EXPECT_FALSE(contains_log1p(node(R"({"f": "log", "a": [{"+": [{"n": 1}, {"s": "x"}]}]})")));
    EXPECT_TRUE(contains_log1p(node(R"({"^": [{"f": "log1p", "a": [{"s": "x"}]}, {"n": 2}]})")));
    EXPECT_TRUE(contains_log1p(node(R"({"^": [{"n": 2}, {"f": "log1p", "a": [{"s": "x"}]}]})")));
    EXPECT_TRUE(contains_log1p(node(R"({"*": [{"n": 2}, {"+": [{"n": 1}, {"f": "log1p", "a": [{"n": 1}]}]}]})")));
    EXPECT_TRUE(contains_log1p(node(R"({"f": "exp", "a": [{"f": "log1p", "a": [{"n": 1}]}]})")));
    EXPECT_FALSE(contains_log1p(node(R"({"f": "expm1", "a": [{"n": 1}]})")));
}

// ---- Residual at a trial value -------------------------------------------------

TEST(ErrorBoundsResidual, ResidualAt) {
    const ExprList terms = {node(R"({"s": "x"})"), node(R"({"n": -3})")};
    ExprBindings given = {{"x", 100.0}, {"y", 1.0}};
    const auto r = residual_at(terms, given, "x", 3.0);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->value, 0.0);
    // Adds the terms' own bounds, 3u + 3u. A Sum node would count the rounding of both terms as
    // well and give 12u.
    EXPECT_EQ(r->err, 6 * u);
    EXPECT_EQ(given.at("x"), 100.0);  // the caller's bindings are left alone

    // x needs no earlier binding: the trial value supplies it, giving 5 - 3 = 2.
    const auto unbound = residual_at(terms, {}, "x", 5.0);
    ASSERT_TRUE(unbound.has_value());
    EXPECT_EQ(unbound->value, 2.0);

    const auto empty = residual_at({}, given, "x", 5.0);
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->value, 0.0);
    EXPECT_EQ(empty->err, 0.0);

    // Every term must be real and finite.
    const ExprList root = {node(R"({"^": [{"s": "x"}, {"q": [1, 2]}]})")};
    EXPECT_TRUE(residual_at(root, given, "x", 4.0).has_value());
    EXPECT_FALSE(residual_at(root, given, "x", -4.0).has_value());
    const ExprList reciprocal = {node(R"({"^": [{"s": "x"}, {"n": -1}]})")};
    // 1 / 0 evaluates to infinity without an error, as the bounds table shows, so finiteness has
    // to be checked apart from success.
    EXPECT_FALSE(residual_at(reciprocal, given, "x", 0.0).has_value());
    const ExprList unknown = {node(R"({"s": "w"})")};
    EXPECT_FALSE(residual_at(unknown, given, "x", 1.0).has_value());
}

// ---- Depth ----------------------------------------------------------------------

// A chain of `depth` nodes: each level wraps the one below in `wrap`.
template <class Wrap>
ExprNode chain(int depth, ExprNode leaf, Wrap wrap) {
    ExprNode n = std::move(leaf);
    // Starts at 1 because the leaf is the first level: a depth of 1 returns the leaf unwrapped.
    for (int i = 1; i < depth; ++i) n = wrap(std::move(n));
    return n;
}

TEST(ErrorBoundsDepth, BoundOfTheEvaluator) {
    // A sum of one term keeps the value 1 at every level, so depth is the one thing that differs
    // between the two trees.
    const auto wrap = [](ExprNode n) { return ExprNode(ExprNode::Sum{list_of(std::move(n))}); };
    const ExprNode at_bound = chain(max_expr_eval_depth, num(1), wrap);
    const ExprNode beyond = chain(max_expr_eval_depth + 1, num(1), wrap);
    // Confirms with the evaluator that the limit itself is allowed and one level more is refused,
    // so the later checks test the same border.
    ASSERT_TRUE(at_bound.eval({}).has_value());
    ASSERT_FALSE(beyond.eval({}).has_value());

    const auto ok = eval_with_error(at_bound, {});
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(ok->value.re, 1.0);
    EXPECT_EQ(sign_of(at_bound, {}), 1);

    const auto refused = eval_with_error(beyond, {});
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error(), beyond.eval({}).error());
    // These results carry no error text, so a tree that is too deep comes back as an empty
    // optional or false.
    EXPECT_FALSE(log10_magnitude(beyond, {}).has_value());
    EXPECT_FALSE(magnitude_reliable(beyond, {}));
    EXPECT_FALSE(sign_of(beyond, {}).has_value());
    EXPECT_FALSE(value_reliable(beyond, {}));
}

TEST(ErrorBoundsDepth, DeepOverflowingChainIsWalkedOnce) {
    // Every level overflows, so each level's magnitude and sign come from its
    // terms' estimates: a walk that re-evaluated subtrees per level would
    // take about depth^3 steps here.
    const auto wrap = [](ExprNode n) { return ExprNode(ExprNode::Sum{list_of(std::move(n), num(1))}); };
    // The leaf is two levels deep, exp and its argument, so one level is taken off the depth:
    // max_expr_eval_depth - 2 wraps plus 2 reach the limit exactly.
    const ExprNode deep = chain(max_expr_eval_depth - 1, call(ExprFunction::exp, num(1000)), wrap);
    const std::optional<double> magnitude = log10_magnitude(deep, {});
    ASSERT_TRUE(magnitude.has_value());
    // Each level adds 1, which is 434 decades below exp(1000), so the estimate at the top equals
    // that of the leaf.
    EXPECT_NEAR(*magnitude, 1000 / ln_10, 1e-12);
    EXPECT_TRUE(magnitude_reliable(deep, {}));
    EXPECT_EQ(sign_of(deep, {}), 1);
}

TEST(ErrorBoundsDepth, ContainsLog1pOfAnyDepth) {
    // The chained node is the second factor, after a 2, so the search has to look past the first
    // factor at each level to reach the bottom.
    const auto wrap = [](ExprNode n) { return ExprNode(ExprNode::Product{list_of(num(2), std::move(n))}); };
    EXPECT_TRUE(contains_log1p(chain(5000, call(ExprFunction::log1p, num(1)), wrap)));
    EXPECT_FALSE(contains_log1p(chain(5000, call(ExprFunction::log, num(1)), wrap)));
}

}  // namespace
}  // namespace qo
