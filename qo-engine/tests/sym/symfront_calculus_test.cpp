// Differentiation, integration, substitution and expansion, and real
// evaluation, with the printed forms of their results.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "qo/py/value.h"
#include "pysym/integrate.h"
#include "symfront_support.h"

namespace qo {
namespace {

using symfront_test::ex;
using symfront_test::outcome;
using symfront_test::printed;

// Compares calculus and evaluation on expressions with exact text or doubles. Tables of Case pair
// an input with the text wanted: ex reads the input, the operation runs, and printed or outcome
// turns the result into a string. Comparing text means that term order and form count as well as
// value; where the printed order is not the point, Expr::eq compares the expressions themselves.
// The last test evaluates to a double through a symbol lookup and tells the kinds of failure
// apart.
struct Case {
    const char* input;
    const char* expected;
};

std::string d(const char* e, const char* name = "x") { return printed(Expr::diff(ex(e), name)); }

TEST(SymFrontDiff, Rules) {
    const Case cases[] = {
        {"x^3", "3*x**2"},
        {"x**x", "(log(x) + 1)*x**x"},
        {"2^x", "2**x*log(2)"},
        {"sin(x^2)", "2*x*cos(x**2)"},
        {"sin(y)", "0"},
        {"x*y*z", "y*z"},
        {"pi", "0"},
        {"e", "0"},
        {"cos(x)", "-sin(x)"},
        {"tan(x)", "tan(x)**2 + 1"},
        {"sec(x)", "tan(x)*sec(x)"},
        {"csc(x)", "-csc(x)*cot(x)"},
        {"cot(x)", "-cot(x)**2 - 1"},
        {"asin(x)", "1/sqrt(-x**2 + 1)"},
        {"acos(x)", "-1/sqrt(-x**2 + 1)"},
        {"atan(x)", "1/(x**2 + 1)"},
        {"sinh(x)", "cosh(x)"},
        {"cosh(x)", "sinh(x)"},
        {"tanh(x)", "-tanh(x)**2 + 1"},
        {"exp(2x)", "2*exp(2*x)"},
        {"log(x)", "1/x"},
        {"sqrt(x)", "1/(2*sqrt(x))"},
        {"1/x", "-1/x**2"},
        {"x*sin(x)", "x*cos(x) + sin(x)"},
    };
    for (const Case& c : cases) EXPECT_EQ(d(c.input), c.expected) << c.input;
    EXPECT_EQ(d("x*y*z", "y"), "x*z");
    EXPECT_EQ(d("x^3", "y"), "0");
    // Symbol names are case-sensitive, so x is a constant with respect to X.
    EXPECT_EQ(d("x", "X"), "0");
    EXPECT_EQ(printed(Expr::diff(Expr::apply(FunctionKind::Abs, Expr::symbol("x")), "x")), "x/Abs(x)");
    EXPECT_EQ(printed(Expr::diff(Expr::complex_infinity(), "x")), "nan");
    EXPECT_EQ(printed(Expr::diff(Expr::nan(), "x")), "nan");
}

// Refusals come back as text too, so a result and an error message can be checked by the same
// comparison.
std::string integral(const char* e, std::vector<PyValue> args) { return outcome(integrate_call(ex(e), args)); }
PyValue var(const char* name) { return PyValue::new_str(name); }
PyValue num(int64_t n) { return PyValue::from_i64(n); }

TEST(SymFrontIntegrate, Antiderivatives) {
    const Case cases[] = {
        {"x^2", "x**3/3"},
        {"(x + 1)^2", "x**3/3 + x**2 + x"},
        {"sin(y)", "x*sin(y)"},
        {"sin(x)", "-cos(x)"},
        {"cos(2x)", "sin(2*x)/2"},
        {"3exp(-x)", "-3*exp(-x)"},
        {"x + sin(x)", "x**2/2 - cos(x)"},
        {"e^(2x+1)", "exp(2*x + 1)/2"},
        {"0", "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(integral(c.input, {var("x")}), c.expected) << c.input;
    // y*exp(k*x) with a symbolic rate (built directly: k is no maths-text name).
    Expr k = Expr::symbol("k");
    Expr f = Expr::mul(Expr::symbol("y"), Expr::apply(FunctionKind::Exp, Expr::mul(k, Expr::symbol("x"))));
    EXPECT_EQ(outcome(integrate_call(f, std::vector<PyValue>{var("x")})), "y*exp(k*x)/k");
}

TEST(SymFrontIntegrate, RefusedIntegrands) {
    // An antiderivative may exist in closed form, as for 1/x or tan(x), and the integrand is still
    // refused; the error is part of the behaviour that callers see.
    for (const char* e : {"x*sin(x)", "sin(x)*cos(x)", "sin(x)^2", "exp(x^2)", "1/x", "sqrt(x)", "tan(x)",
                          "2*(x + 1)*sin(x)"})
        EXPECT_EQ(integral(e, {var("x")}), "error Unsupported(\"integrate of a non-polynomial\")") << e;
    EXPECT_EQ(integral("x", {}), "error Unsupported(\"integrate without a variable\")");
    // A tuple needs the variable and both bounds, so one with a single bound is refused with the
    // message for a bad variable.
    EXPECT_EQ(integral("x", {PyValue::new_tuple({var("x"), num(0)})}), "error Type(\"a variable is expected\")");
    EXPECT_EQ(integral("x", {PyValue::new_tuple({var("x"), num(0), var("1")})}),
              "error Type(\"cannot use str as an expression\")");
}

TEST(SymFrontIntegrate, DefiniteAndRepeated) {
    // The antiderivative is x**2 + 3*x, which is 4 at 1 and 0 at 0.
    EXPECT_EQ(integral("2x + 3", {PyValue::new_tuple({var("x"), num(0), num(1)})}), "4");
    // A string names the variable but is not accepted as a bound; the next check passes y as an
    // expression value and succeeds.
    EXPECT_EQ(integral("2x + 3", {PyValue::new_tuple({var("x"), num(0), var("y")})}),
              "error Type(\"cannot use str as an expression\")");
    EXPECT_EQ(integral("2x + 3", {PyValue::new_tuple({var("x"), num(0), symfront_test::xv("y")})}), "y**2 + 3*y");
    // Several variables integrate in turn: x*y gives x**2*y/2 over x, then x**2*y**2/4 over y.
    EXPECT_EQ(integral("x*y", {var("x"), var("y")}), "x**2*y**2/4");
    // -cos(pi) + cos(0) = 1 + 1 = 2, so the bounds must simplify exactly rather than through
    // doubles.
    EXPECT_EQ(integral("sin(x)", {PyValue::new_tuple({var("x"), num(0), symfront_test::xv("pi")})}), "2");
}

TEST(SymFrontSubsExpand, Substitution) {
    using S = Substitution;
    // The replacements happen at once. Applied one after the other, x + 2y would become 3y and
    // then 3x instead of 2x + y.
    EXPECT_TRUE(Expr::eq(Expr::subs(ex("x + 2y"), {S{"x", ex("y")}, S{"y", ex("x")}}), ex("2x + y")));
    // With two entries for one symbol the first wins.
    EXPECT_EQ(printed(Expr::subs(ex("x"), {S{"x", ex("1")}, S{"x", ex("2")}})), "1");
    EXPECT_TRUE(Expr::eq(Expr::subs(ex("x^2 + sin(y)"), {}), ex("x^2 + sin(y)")));
    EXPECT_EQ(printed(Expr::subs(Expr::pow(ex("x"), Expr::integer(-1)), {S{"x", ex("0")}})), "zoo");
    EXPECT_EQ(printed(Expr::subs(ex("sin(x)"), {S{"x", ex("0")}})), "0");
}

TEST(SymFrontSubsExpand, Expansion) {
    const Case cases[] = {
        {"y(x + 1)", "x*y + y"},
        {"(x + 1)^2", "x**2 + 2*x + 1"},
        {"(x + y)(x - y)", "-y**2 + x**2"},  // equal degrees keep the stored order
        {"sin(y(x + 1))", "sin(x*y + y)"},
        {"(x + 1)^(-2)", "(x + 1)**(-2)"},
        {"sqrt(x + 1)", "sqrt(x + 1)"},
        {"(x + 1)^y", "(x + 1)**y"},
    };
    // A failed expansion becomes nan, which matches none of the expected texts, so it shows up as
    // an ordinary mismatch.
    auto expanded = [](const Expr& e) { return Expr::expand(e).value_or(Expr::nan()); };
    for (const Case& c : cases) EXPECT_EQ(printed(expanded(ex(c.input))), c.expected) << c.input;
    // 64 is the last exponent multiplied out here, giving 65 terms for degrees 0 to 64; the 65th
    // power below comes back unchanged.
    EXPECT_EQ(expanded(ex("(x + 1)^64")).terms().size(), 65u);
    Expr p65 = Expr::pow(ex("x + 1"), Expr::integer(65));
    EXPECT_TRUE(Expr::eq(expanded(p65), p65));
    EXPECT_TRUE(Expr::has_symbol(ex("x^2 + y"), ex("x")));
    // The second argument may be a whole subexpression, but it has to occur as a node of its own:
    // x*y is not found inside the product 2*x*y, nor x + y inside the sum x + y + 1.
    EXPECT_TRUE(Expr::has_symbol(ex("x*y"), ex("x*y")));
    EXPECT_FALSE(Expr::has_symbol(ex("2x*y"), ex("x*y")));
    EXPECT_FALSE(Expr::has_symbol(ex("x + y + 1"), ex("x + y")));
    EXPECT_TRUE(Expr::sub(ex("x + sin(x)"), ex("x + sin(x)")).is_zero());
}

// A lookup that knows x.
Expr::SymbolLookup with_x(double v) {
    return [v](const std::string& n) { return n == "x" ? std::optional<double>(v) : std::nullopt; };
}

// std::to_string keeps six decimals, so checks that need the exact double, an infinity or a NaN
// call real_value directly instead.
std::string real(const Expr& e, const Expr::SymbolLookup& lookup) {
    auto r = Expr::real_value(e, lookup);
    if (r) return std::to_string(*r);
    switch (r.error()) {
        case RealValueFailure::Pole: return "Pole";
        case RealValueFailure::NotNumeric: return "NotNumeric";
        case RealValueFailure::NotReal: return "NotReal";
    }
    return "?";
}

TEST(SymFrontRealValue, ValuesAndReasons) {
    const Expr::SymbolLookup none;
    Expr x = Expr::symbol("x");
    // Builds x**(n/dd) with an exact rational exponent, so 1/3 reaches the evaluator as a fraction
    // and not as a rounded double.
    auto power = [&x](int64_t n, uint64_t dd) { return Expr::pow(x, Expr::rational(BigRational::from_ints(n, dd))); };
    EXPECT_EQ(real(ex("x + 1"), none), "NotNumeric");
    EXPECT_EQ(real(ex("x + 1"), with_x(2.0)), "3.000000");
    EXPECT_EQ(real(power(-2, 1), with_x(0.0)), "Pole");
    EXPECT_EQ(real(power(2, 1), with_x(0.0)), "0.000000");
    EXPECT_EQ(real(power(-3, 2), with_x(0.0)), "Pole");
    // A fractional power of a negative base is not real here, even for an odd root: the cube root
    // of -8 is not taken as -2. The integer exponent below is fine.
    EXPECT_EQ(real(power(1, 3), with_x(-8.0)), "NotReal");
    EXPECT_EQ(real(power(3, 1), with_x(-8.0)), "-512.000000");
    EXPECT_EQ(real(power(1, 2), with_x(-2.0)), "NotReal");
    EXPECT_EQ(*Expr::real_value(power(1, 2), with_x(2.0)), 1.4142135623730951);
    // log at 0 gives minus infinity as a value, unlike csc and cot at 0, which report Pole.
    EXPECT_EQ(*Expr::real_value(ex("log(x)"), with_x(0.0)), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(real(ex("log(x)"), with_x(-1.0)), "NotReal");
    EXPECT_EQ(real(ex("asin(x)"), with_x(2.0)), "NotReal");
    EXPECT_EQ(real(ex("csc(x)"), with_x(0.0)), "Pole");
    EXPECT_EQ(real(ex("cot(x)"), with_x(0.0)), "Pole");
    // The double nearest pi/2 is not exactly pi/2, so its cosine is about 6e-17 and the secant is
    // huge but finite, not a pole.
    EXPECT_GT(*Expr::real_value(ex("sec(x)"), with_x(1.5707963267948966)), 1e15);
    EXPECT_EQ(real(Expr::complex_infinity(), none), "NotNumeric");
    EXPECT_EQ(real(Expr::nan(), none), "NotNumeric");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A NaN from the lookup passes through as a value and is not reported as a failure, even under
    // log.
    EXPECT_TRUE(std::isnan(*Expr::real_value(ex("x + 1"), with_x(nan))));
    EXPECT_TRUE(std::isnan(*Expr::real_value(ex("log(x)"), with_x(nan))));
    EXPECT_EQ(*Expr::real_value(ex("pi"), none), 3.141592653589793);
}

}  // namespace
}  // namespace qo
