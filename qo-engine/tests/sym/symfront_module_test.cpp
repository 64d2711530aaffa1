// The sym module's functions and the methods of expression and polynomial
// values, with their messages.
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "qo/py/work_limit.h"
#include "qo/pysym/sym_module.h"
#include "symfront_support.h"

namespace qo {
namespace {

using symfront_test::method;
using symfront_test::sym;
using symfront_test::xv;

// Calls the sym module's functions by name, and the methods of expression and polynomial values,
// and compares the text of each outcome, error messages included. Arguments are runtime values
// made by the builders here or by xv, which reads maths text into an expression; a plain string
// stays a string, and the tests pin where it is accepted as a variable name or as text to read.
// Tests that need the result itself, to check its kind or call a method on it, use
// call_sym_function directly. Tests that lower the work limit must restore it, because the limit
// persists between calls.
PyValue i(int64_t n) { return PyValue::from_i64(n); }
PyValue f(double d) { return PyValue::from_f64(d); }
PyValue s(const char* t) { return PyValue::new_str(t); }
PyValue frac(int64_t n, uint64_t d) { return PyValue::from_ratio(BigRational::from_ints(n, d)); }

TEST(SymFrontModule, FunctionsOfOneArgument) {
    EXPECT_EQ(sym("sin", {i(0)}), "0");
    EXPECT_EQ(sym("sqrt", {i(4)}), "2");
    EXPECT_EQ(sym("sqrt", {i(2)}), "sqrt(2)");
    EXPECT_EQ(sym("log", {xv("e")}), "1");
    EXPECT_EQ(sym("log", {i(8), i(2)}), "log(8)");
    EXPECT_EQ(sym("Abs", {xv("-x")}), "Abs(x)");
    // A string is not read as maths here, while S below does read one.
    EXPECT_EQ(sym("exp", {s("x")}), "error Type(\"cannot use str as an expression\")");
    EXPECT_EQ(sym("sin", {}), "error Type(\"sympy.sin() missing an argument\")");
    EXPECT_EQ(sym("gamma", {i(1)}), "error Unsupported(\"sympy.gamma\")");
    EXPECT_EQ(sym("Sin", {i(1)}), "error Unsupported(\"sympy.Sin\")");
}

TEST(SymFrontModule, Diff) {
    // A number after a variable is the order: two derivatives of x**3 give 6*x.
    EXPECT_EQ(sym("diff", {xv("x^3"), s("x"), i(2)}), "6*x");
    EXPECT_EQ(sym("diff", {xv("x^3"), s("x"), i(0)}), "x**3");
    EXPECT_EQ(sym("diff", {xv("x*y"), s("x"), s("y")}), "1");
    // A float order is cut to its whole part, so 2.9 means 2; a negative or NaN order means no
    // derivative at all.
    EXPECT_EQ(sym("diff", {xv("x^3"), s("x"), f(2.9)}), "6*x");
    EXPECT_EQ(sym("diff", {xv("x^3"), s("x"), i(-1)}), "x**3");
    EXPECT_EQ(sym("diff", {xv("x^3"), s("x"), f(std::numeric_limits<double>::quiet_NaN())}), "x**3");
    // Variables and orders may be mixed: x once, then x again, is the second derivative.
    EXPECT_EQ(sym("diff", {xv("x^3"), xv("x"), i(1), xv("x")}), "6*x");
    // A bool is not taken as an order, although Python counts it as an integer, so it is read as a
    // variable and refused.
    EXPECT_EQ(sym("diff", {xv("x^3"), s("x"), PyValue::from_bool(true)}), "error Type(\"a variable is expected\")");
    EXPECT_EQ(sym("diff", {xv("x^3"), i(2)}), "error Type(\"a variable is expected\")");
    EXPECT_EQ(sym("diff", {xv("x^3")}), "error Type(\"diff() needs a variable\")");
    EXPECT_EQ(sym("diff", {}), "error Type(\"sympy.diff() missing an argument\")");
    EXPECT_EQ(method(xv("x^3"), "diff", {s("x"), i(2)}), "6*x");
}

// A huge order costs no more than the derivatives' cycle: zero, exp(x) and
// the four derivatives of sin(x) repeat.
TEST(SymFrontModule, DiffOfHugeOrderIsBounded) {
    const PyValue huge = f(1e300);  // saturates to 2**64 - 1
    EXPECT_EQ(sym("diff", {xv("x^3"), s("x"), huge}), "0");
    EXPECT_EQ(sym("diff", {xv("exp(x)"), s("x"), huge}), "exp(x)");
    // 10**18 is divisible by 4, so this order is 3 mod 4, and the third derivative of sin(x) is
    // -cos(x).
    EXPECT_EQ(sym("diff", {xv("sin(x)"), s("x"), i(1'000'000'000'000'000'003)}), "-cos(x)");
    EXPECT_EQ(sym("diff", {xv("sin(x)"), s("x"), huge}), "-cos(x)");  // 2**64 - 1 = 3 mod 4
    // Each derivative brings out a factor 2, so no earlier expression returns; six steps give 2**6
    // = 64 with the sign of the second derivative in the cycle.
    EXPECT_EQ(sym("diff", {xv("sin(2x)"), s("x"), i(6)}), "-64*sin(2*x)");

    // A growing derivative (tan) stops at the thread's work limit ...
    set_work_limit(work_steps() + 100000);
    // The text is kept and the limit and its hit flag are reset before the check, so the unlimited
    // call below starts from a clean state.
    const std::string limited = sym("diff", {xv("tan(x)"), s("x"), huge});
    set_work_limit(std::numeric_limits<uint64_t>::max());
    set_work_limit_hit(false);
    EXPECT_EQ(limited, "error Unsupported(\"work limit\")");
    // ... and without a limit at the call's own bound.
    EXPECT_EQ(sym("diff", {xv("tan(x)"), s("x"), huge}), "error Unsupported(\"derivative too large\")");
}

TEST(SymFrontModule, Poly) {
    EXPECT_EQ(sym("Poly", {xv("x^2 + 1"), s("x")}), "Poly(x**2 + 1, x, domain='QQ')");
    EXPECT_EQ(sym("Poly", {i(3), s("x")}), "Poly(3, x, domain='QQ')");
    EXPECT_EQ(sym("Poly", {xv("sin(x)"), s("x")}), "error Other(\"PolynomialError\")");
    EXPECT_EQ(sym("Poly", {xv("x")}), "error Unsupported(\"Poly without a generator\")");
    EXPECT_EQ(sym("Poly", {}), "error Type(\"sympy.Poly() missing an argument\")");
    // 2x is an expression but not a bare symbol, so it cannot be a generator.
    EXPECT_EQ(sym("Poly", {xv("x"), xv("2x")}), "error Type(\"a variable is expected\")");

    auto p = call_sym_function("Poly", std::vector<PyValue>{xv("x^2 + y"), s("x")});
    ASSERT_TRUE(p);
    EXPECT_EQ(repr(*p), "Poly(x**2 + y, x, domain='QQ')");
    EXPECT_EQ(method(*p, "degree"), "2");
    // The list runs from the highest degree down and includes the zero for x, so x**2 + y gives 1,
    // 0, y.
    EXPECT_EQ(method(*p, "all_coeffs"), "[1, 0, y]");
    EXPECT_EQ(method(*p, "as_expr"), "x**2 + y");
    // The coefficient y is not a rational number, which is enough for this message. An unknown
    // method name gets the same one, so the coefficients are looked at before the name.
    EXPECT_EQ(method(*p, "monic"),
              "error Unsupported(\"method .monic of a polynomial with irrational coefficients\")");
    EXPECT_EQ(method(*p, "frobnicate"),
              "error Unsupported(\"method .frobnicate of a polynomial with irrational coefficients\")");

    // A polynomial keeps its rational coefficients under a new generator.
    auto q = call_sym_function("Poly", std::vector<PyValue>{xv("x + 1"), s("x")});
    // The generator is replaced, not treated as a constant: x + 1 becomes y + 1. Polynomials with
    // expression coefficients behave differently, as the next test shows.
    EXPECT_EQ(sym("Poly", {*q, s("y")}), "Poly(y + 1, y, domain='QQ')");
}

// One with expression coefficients is read again in the new generator: it
// must not become the zero polynomial.
TEST(SymFrontModule, PolyOfSymbolicPolyKeepsItsValue) {
    auto p = call_sym_function("Poly", std::vector<PyValue>{xv("x^2 + y"), s("x")});
    ASSERT_TRUE(p);
    EXPECT_EQ(sym("Poly", {*p, s("y")}), "Poly(x**2 + y, y, domain='QQ')");
    auto in_y = call_sym_function("Poly", std::vector<PyValue>{*p, s("y")});
    // Read in y, x**2 + y has degree 1, with leading coefficient 1 and constant term x**2.
    EXPECT_EQ(method(*in_y, "all_coeffs"), "[1, x**2]");
    EXPECT_EQ(sym("Poly", {*p, s("x")}), "Poly(x**2 + y, x, domain='QQ')");
    auto zero_check = call_sym_function("Poly", std::vector<PyValue>{*p, s("x")});
    EXPECT_EQ(method(*zero_check, "degree"), "2");
}

TEST(SymFrontModule, SignProdNS) {
    EXPECT_EQ(sym("sign", {i(-3)}), "-1");
    EXPECT_EQ(sym("sign", {i(0)}), "0");
    // pi - 4 is about -0.86; a constant without symbols has a sign even when it is not rational,
    // while x has none.
    EXPECT_EQ(sym("sign", {xv("pi - 4")}), "-1");
    EXPECT_EQ(sym("sign", {xv("x")}), "error Unsupported(\"sign\")");
    EXPECT_EQ(sym("sign", {s("x")}), "error Type(\"sign() of this value\")");
    EXPECT_EQ(sym("sign", {*call_sym_function("Poly", std::vector<PyValue>{xv("x"), s("x")})}),
              "error Type(\"sign() of this value\")");
    auto sg = call_sym_function("sign", std::vector<PyValue>{i(5)});
    // The kind is checked separately because an integer and an integer expression print alike. The
    // same holds for the empty product below.
    EXPECT_TRUE(sg->is(Kind::Expr));

    EXPECT_EQ(sym("prod", {PyValue::new_list({i(2), xv("x")})}), "2*x");
    auto empty = call_sym_function("prod", std::vector<PyValue>{PyValue::new_list({})});
    EXPECT_TRUE(empty->is(Kind::Expr));
    EXPECT_EQ(repr(*empty), "1");
    EXPECT_EQ(sym("prod", {i(5)}), "error Type(\"object is not iterable\")");
    EXPECT_EQ(sym("prod", {}), "error Type(\"sympy.prod() missing an argument\")");

    EXPECT_EQ(sym("N", {i(2)}), "2.0");
    EXPECT_EQ(sym("N", {xv("pi")}), "3.141592653589793");
    // A free symbol has no numeric value and gives nan, while the non-real log(-2) gives a complex
    // nan.
    EXPECT_EQ(sym("N", {xv("x")}), "nan");
    EXPECT_EQ(sym("N", {xv("log(-2)")}), "(nan+nanj)");
    EXPECT_EQ(sym("N", {frac(1, 2)}), "0.5");
    EXPECT_EQ(method(xv("sqrt(2)"), "evalf"), "1.4142135623730951");

    EXPECT_EQ(sym("S", {s("2x + 1")}), "2*x + 1");
    EXPECT_EQ(sym("S", {s("")}), "error Value(\"the expression is missing or too long\")");
    // A finite float turns into its exact fraction; NaN has none and is refused below.
    EXPECT_EQ(sym("S", {f(0.5)}), "1/2");
    EXPECT_EQ(sym("S", {PyValue::none()}), "error Type(\"cannot use NoneType as an expression\")");
    EXPECT_EQ(sym("S", {f(std::numeric_limits<double>::quiet_NaN())}), "error Type(\"cannot use float as an expression\")");
}

TEST(SymFrontModule, ExpressionMethods) {
    const PyValue e = xv("x + 2y");
    // Arguments are taken in pairs of old and new; the last y has no partner and is left out, so
    // only x becomes 2.
    EXPECT_EQ(method(e, "subs", {xv("x"), i(2), xv("y")}), "2*y + 2");
    // A dictionary may mix symbols and names as keys: 1 + 2*2 = 5.
    EXPECT_EQ(method(e, "subs", {PyValue::new_dict({{xv("x"), i(1)}, {s("y"), i(2)}})}), "5");
    EXPECT_EQ(method(e, "subs", {PyValue::new_list({xv("x"), i(1)})}), "error Type(\"subs() arguments\")");
    EXPECT_EQ(method(e, "subs"), "error Type(\".subs() missing an argument\")");
    EXPECT_EQ(method(e, "has", {xv("x")}), "True");
    // A string is not converted to a symbol here, so it is simply not found.
    EXPECT_EQ(method(e, "has", {s("x")}), "False");
    EXPECT_EQ(method(e, "has"), "False");
    EXPECT_EQ(method(xv("(x+1)^2"), "expand"), "x**2 + 2*x + 1");
    EXPECT_EQ(method(e, "as_expr"), "x + 2*y");
    EXPECT_EQ(method(xv("x^2"), "integrate", {s("x")}), "x**3/3");
    EXPECT_EQ(method(e, "simplify"), "error Unsupported(\"expression method .simplify\")");
}

TEST(SymFrontModule, PolynomialMethods) {
    // Multiplied out this is 2*x**3 - 6*x + 4, the form that the results below derive from.
    auto p = *call_sym_function("Poly", std::vector<PyValue>{xv("2(x - 1)^2(x + 2)"), s("x")});
    EXPECT_EQ(method(p, "degree"), "3");
    EXPECT_EQ(method(p, "all_coeffs"), "[2, 0, -6, 4]");
    // Each distinct factor is kept once and the constant 2 is dropped: (x - 1)*(x + 2).
    EXPECT_EQ(method(p, "sqf_part"), "Poly(x**2 + x - 2, x, domain='QQ')");
    EXPECT_EQ(method(p, "sqf_list"),
              "(2, [(Poly(x + 2, x, domain='QQ'), 1), (Poly(x - 1, x, domain='QQ'), 2)])");
    EXPECT_EQ(method(p, "monic"), "Poly(x**3 - 3*x + 2, x, domain='QQ')");
    EXPECT_EQ(method(p, "diff"), "Poly(6*x**2 - 6, x, domain='QQ')");
    EXPECT_EQ(method(p, "integrate"), "Poly(x**4/2 - 3*x**2 + 4*x, x, domain='QQ')");
    EXPECT_EQ(method(p, "as_expr"), "2*x**3 - 6*x + 4");
    EXPECT_EQ(method(p, "eval", {i(2)}), "8");
    // 2/8 - 3 + 4 = 5/4 stays exact for a rational point, while the float point below gives a
    // float.
    EXPECT_EQ(method(p, "eval", {frac(1, 2)}), "5/4");
    EXPECT_EQ(method(p, "eval", {f(2.0)}), "8.0");
    EXPECT_EQ(method(p, "eval"), "error Type(\"eval() needs a point\")");
    EXPECT_EQ(method(p, "roots"), "error Unsupported(\"polynomial method .roots\")");
    auto zero = *call_sym_function("Poly", std::vector<PyValue>{i(0), s("x")});
    EXPECT_EQ(method(zero, "degree"), "-inf");
}

// An exact value too large to hold is refused; the same point as a Float is
// evaluated in doubles.
TEST(SymFrontModule, PolynomialValueAtAHugePointIsBounded) {
    auto p = *call_sym_function("Poly", std::vector<PyValue>{xv("(x+1)^64"), s("x")});
    mpz_class big;
    // The leading term alone would need 64 * 2,000,000 = 128 million bits. The point 2**1000
    // further down needs about 64,000 and is accepted.
    mpz_ui_pow_ui(big.get_mpz_t(), 2, 2'000'000);
    EXPECT_EQ(method(p, "eval", {PyValue::from_int(big)}), "error Unsupported(\"polynomial value too large\")");
    // 1e10 to the 64th is 1e640, beyond the range of a double, so the result is inf and not an
    // error.
    EXPECT_EQ(method(p, "eval", {f(1e10)}), "inf");
    mpz_class fits;
    mpz_ui_pow_ui(fits.get_mpz_t(), 2, 1000);
    EXPECT_TRUE(call_method(p, "eval", std::vector<PyValue>{PyValue::from_int(fits)}));
}

}  // namespace
}  // namespace qo
