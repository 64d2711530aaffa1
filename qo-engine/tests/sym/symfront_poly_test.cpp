// Tests of polynomials.
#include "sym/poly.h"

#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "qo/py/arith.h"
#include "qo/py/power.h"
#include "qo/py/work_limit.h"
#include "pysym/poly_coefficients.h"
#include "symfront_support.h"

namespace qo {
namespace {

using symfront_test::ex;
using symfront_test::printed;

// Tests polynomials at three levels: Poly's own arithmetic on rational coefficients, the
// conversion of expressions and values to polynomials, and the runtime operators on Poly values. P
// builds a polynomial from integers with the constant term first, while text and coeffs show the
// result as an expression or as the stored list. A Poly may instead carry expression coefficients,
// as x**2 + y does in x, and the later tests check that operators keep them. The final tests lower
// the work limit and have to raise it again, since it persists between calls.
Poly P(std::vector<int64_t> coeffs, std::string gen = "x") {
    std::vector<BigRational> cs;
    for (int64_t c : coeffs) cs.push_back(BigRational::from_int(c));
    return Poly::from_coeffs(std::move(cs), std::move(gen));
}

std::string text(const Poly& p) { return printed(*Poly::as_expr(p)); }

// Shows the stored order, constant term first, so 1 + 2*x is [1,2]. The zero polynomial has no
// stored coefficients and shows as [].
std::string coeffs(const Poly& p) {
    std::string s;
    for (const BigRational& c : p.coeffs) s += (s.empty() ? "" : ",") + c.to_string();
    return "[" + s + "]";
}

TEST(SymFrontPoly, ArithmeticAndNormalForms) {
    // Zeros at the high end are trimmed, so the length of the list always gives the degree; equal
    // polynomials built with different padding end up alike.
    EXPECT_EQ(coeffs(P({1, 2, 0, 0})), "[1,2]");
    EXPECT_EQ(coeffs(P({0, 0})), "[]");
    std::string all;
    // all_coeffs runs the other way, from the highest degree down: 3 + 2*x**2 gives 2, 0, 3.
    for (const BigRational& c : Poly::all_coeffs(P({3, 0, 2}))) all += c.to_string() + " ";
    EXPECT_EQ(all, "2 0 3 ");
    // Zero still yields one entry here, although its stored list is empty.
    EXPECT_EQ(Poly::all_coeffs(P({})).size(), 1u);
    EXPECT_TRUE(Poly::add(P({1, 1}), P({-1, -1})).is_zero());
    EXPECT_EQ(coeffs(Poly::mul(P({1, 1}), P({-1, 1}))), "[-1,0,1]");
    EXPECT_TRUE(Poly::mul(P({1, 1}), P({})).is_zero());
    EXPECT_EQ(coeffs(Poly::pow(P({1, 1}), 2)), "[1,2,1]");
    // The zeroth power is 1 even for the zero polynomial.
    EXPECT_EQ(coeffs(Poly::pow(P({}), 0)), "[1]");

    // x**2 + 1 = (x + 1)*(x - 1) + 2.
    auto [q, r] = Poly::divrem(P({1, 0, 1}), P({1, 1}));
    EXPECT_EQ(text(q), "x - 1");
    EXPECT_EQ(text(r), "2");
    // A dividend of lower degree than the divisor is returned whole as the remainder.
    auto [q2, r2] = Poly::divrem(P({1, 1}), P({1, 0, 1}));
    EXPECT_TRUE(q2.is_zero());
    EXPECT_EQ(text(r2), "x + 1");
    // Over the rationals a nonzero constant divides everything, so no remainder is left, although
    // 7 does not divide 5 or 3 as integers.
    EXPECT_TRUE(Poly::divrem(P({5, 3, 1}), P({7})).second.is_zero());

    // (x - 1)*(x + 1) and (x - 1)**2 share one factor x - 1. The result is made monic, so two
    // nonzero constants have gcd 1.
    EXPECT_EQ(text(Poly::gcd(P({-1, 0, 1}), P({1, -2, 1}))), "x - 1");
    EXPECT_EQ(text(Poly::gcd(P({2}), P({3}))), "1");
    // The gcd with zero is the other operand made monic: 2*x + 4 becomes x + 2.
    EXPECT_EQ(text(Poly::gcd(P({4, 2}), P({}))), "x + 2");
    EXPECT_TRUE(Poly::gcd(P({}), P({})).is_zero());
    EXPECT_EQ(text(Poly::monic(P({4, 2}))), "x + 2");
    EXPECT_TRUE(Poly::diff(P({7})).is_zero());
    EXPECT_EQ(coeffs(Poly::diff(P({1, 2, 3}))), "[2,6]");
    // The constant of integration is 0, and 6*x contributes 6/2 = 3 at degree 2.
    EXPECT_EQ(coeffs(Poly::integrate(P({2, 6}))), "[0,2,3]");
    EXPECT_EQ(Poly::eval_exact(P({1, 0, 1}), BigRational::from_ints(1, 2)).to_string(), "5/4");
}

TEST(SymFrontPoly, SquareFreeForms) {
    const Poly f = Poly::mul(P({2}), Poly::mul(Poly::pow(P({-1, 1}), 2), P({2, 1})));  // 2*(x-1)**2*(x+2)
    EXPECT_EQ(text(Poly::sqf_part(f)), "x**2 + x - 2");
    EXPECT_EQ(text(Poly::sqf_part(P({3}))), "1");
    EXPECT_TRUE(Poly::sqf_part(P({})).is_zero());

    // Prints the constant before the colon and then each factor with its multiplicity, so the
    // order of the factors is checked as well.
    auto list = [](const Poly& p) {
        auto [c, factors] = Poly::sqf_list(p);
        std::string s = c.to_string() + ":";
        for (const Poly::Factor& fa : factors) s += " (" + text(fa.poly) + ")^" + std::to_string(fa.multiplicity);
        return s;
    };
    // Factors come in order of rising multiplicity, not in the order in which f was multiplied
    // together.
    EXPECT_EQ(list(f), "2: (x + 2)^1 (x - 1)^2");
    EXPECT_EQ(list(P({0, 0, 0, 1})), "1: (x)^3");
    EXPECT_EQ(list(Poly::mul(P({0, 0, 1}), Poly::pow(P({1, 1}), 3))), "1: (x)^2 (x + 1)^3");
    // The constant is taken out first: 3*x**2 + 6*x + 3 = 3*(x + 1)**2.
    EXPECT_EQ(list(P({3, 6, 3})), "3: (x + 1)^2");
    EXPECT_EQ(list(P({5})), "5:");
    // Zero has the constant 0 and no factors, so it stays distinct from a nonzero constant such as
    // 5.
    EXPECT_EQ(list(P({})), "0:");
}

TEST(SymFrontPoly, ExpressionForm) {
    EXPECT_EQ(text(P({1, 0, 1})), "x**2 + 1");
    Poly p;
    p.gen = "x";
    // The index is the degree, as in the rational list: y at 0, nothing at 1, and 1 at 2 gives
    // x**2 + y.
    p.expr_coeffs = std::make_shared<const std::vector<Expr>>(std::vector<Expr>{ex("y"), ex("0"), ex("1")});
    EXPECT_EQ(text(p), "x**2 + y");
    EXPECT_EQ(repr(PyValue::from_poly(p)), "Poly(x**2 + y, x, domain='QQ')");
}

TEST(SymFrontPoly, CoefficientLists) {
    // Keeps three outcomes apart: an error, a success without a list when the expression gives no
    // polynomial in the name, and the coefficients from degree 0 up.
    auto list = [](const char* e, const char* name) {
        auto c = poly_coefficients(ex(e), name);
        if (!c) return "error " + c.error().debug_text();
        if (!*c) return std::string("none");
        std::string s;
        for (const Expr& x : **c) s += (s.empty() ? "" : ", ") + printed(x);
        return "[" + s + "]";
    };
    EXPECT_EQ(list("3x^2 + x*y + 1", "x"), "[1, y, 3]");
    // Symbols other than the chosen one move into the coefficients: in y, the constant term is
    // 3*x**2 + 1 and y is multiplied by x.
    EXPECT_EQ(list("3x^2 + x*y + 1", "y"), "[3*x**2 + 1, x]");
    EXPECT_EQ(list("(x + 1)^3", "x"), "[1, 3, 3, 1]");
    EXPECT_EQ(list("x^3", "x"), "[0, 0, 0, 1]");
    EXPECT_EQ(list("2x", "x"), "[0, 2]");
    EXPECT_EQ(list("sin(y)", "x"), "[sin(y)]");
    for (const char* e : {"x^(-1)", "sqrt(x)", "sin(x)", "2^x"}) EXPECT_EQ(list(e, "x"), "none") << e;
    // A power above 512 is not multiplied out.
    Expr big = Expr::pow(ex("x + 1"), Expr::integer(513));
    auto big_list = poly_coefficients(big, "x");
    // The call itself succeeds and only the list is absent, so going past the bound is not
    // reported as an error.
    ASSERT_TRUE(big_list);
    EXPECT_FALSE(*big_list);

    // The variant separates a polynomial whose coefficients are not all rational from an
    // expression that is no polynomial at all.
    EXPECT_TRUE(std::holds_alternative<NonRational>(expr_to_poly(ex("3x^2 + x*y + 1"), "x")));
    EXPECT_TRUE(std::holds_alternative<NotPolynomial>(expr_to_poly(ex("sin(x)"), "x")));
    EXPECT_EQ(text(std::get<Poly>(expr_to_poly(ex("5"), "x"))), "5");
    EXPECT_TRUE(std::get<Poly>(expr_to_poly(ex("0"), "x")).is_zero());
}

TEST(SymFrontPoly, ValueToPolyReadsOtherGeneratorsAsExpressions) {
    const PyValue y_poly = PyValue::from_poly(P({1, 1}, "y"));
    EXPECT_FALSE(value_to_poly(y_poly, "x"));  // y + 1 is no polynomial in x with rational coefficients
    ASSERT_TRUE(value_to_poly(y_poly, "y"));
    EXPECT_EQ(value_to_poly(y_poly, "y")->gen, "y");
    // A constant does not depend on its generator, so 3 held in y can be read in x.
    EXPECT_EQ(text(*value_to_poly(PyValue::from_poly(P({3}, "y")), "x")), "3");
    EXPECT_EQ(text(*value_to_poly(symfront_test::xv("(x+1)^2"), "x")), "x**2 + 2*x + 1");
    EXPECT_EQ(text(*value_to_poly(PyValue::from_i64(4), "x")), "4");
    // A string is not read as maths text, even when it equals the generator's name.
    EXPECT_FALSE(value_to_poly(PyValue::new_str("x"), "x"));
}

// A Poly value as the sym module's Poly makes it of maths text.
PyValue sym_poly(std::string_view text, std::string_view gen) {
    // A failure is recorded and none is returned, so the optional is not dereferenced and the test
    // can go on to report its other checks.
    auto p = call_sym_function("Poly", std::vector<PyValue>{symfront_test::xv(text), symfront_test::xv(gen)});
    if (!p) ADD_FAILURE() << "Poly(" << text << ", " << gen << "): " << p.error().debug_text();
    return p ? *p : PyValue::none();
}

// The operators on a Poly whose coefficients are not all rational answer
// what the sym module's Poly makes of the same expression (or, where the
// operands are no polynomials in one generator, the expression itself),
// never a Poly that lost the expression coefficients.
TEST(SymFrontPoly, OperatorsOnExpressionCoefficients) {
    using symfront_test::xv;
    // p and in_y carry expression coefficients in different generators, while r is purely
    // rational, so the rows cover mixed storage as well as mixed generators.
    const PyValue p = sym_poly("x^2 + y", "x");
    const PyValue r = sym_poly("x + 3", "x");
    const PyValue in_y = sym_poly("x*y + 1", "y");
    const PyValue one = PyValue::from_i64(1), two = PyValue::from_i64(2);
    const PyValue half = PyValue::from_ratio(BigRational::from_ints(1, 2));
    enum class Gives { Poly, Expr };
    struct Row {
        const char* what;
        Result<PyValue> result;
        Gives gives;
        const char* answer;  // maths text of the sound answer
        const char* gen = "x";
    };
    // The operators run while the table is built, and each Result keeps its error until the loop
    // looks at it. A whole float exponent such as 2.0 still gives a Poly, whereas division by 2
    // gives an expression even though multiplying by 1/2 keeps the Poly.
    const Row cases[] = {
        {"P + 1", add(p, one), Gives::Poly, "x^2 + y + 1"},
        {"1 + P", add(one, p), Gives::Poly, "x^2 + y + 1"},
        {"P - 1", sub(p, one), Gives::Poly, "x^2 + y - 1"},
        {"1 - P", sub(one, p), Gives::Poly, "1 - x^2 - y"},
        {"P * 2", mul(p, two), Gives::Poly, "2*x^2 + 2*y"},
        {"2 * P", mul(two, p), Gives::Poly, "2*x^2 + 2*y"},
        {"-P", neg(p), Gives::Poly, "-x^2 - y"},
        {"P + P", add(p, p), Gives::Poly, "2*x^2 + 2*y"},
        {"P - P", sub(p, p), Gives::Poly, "0"},
        {"P * P", mul(p, p), Gives::Poly, "x^4 + 2*x^2*y + y^2"},
        {"P ** 3", qo::pow(p, PyValue::from_i64(3)), Gives::Poly, "x^6 + 3*x^4*y + 3*x^2*y^2 + y^3"},
        {"P ** 0", qo::pow(p, PyValue::from_i64(0)), Gives::Poly, "1"},
        {"P ** 2.0", qo::pow(p, PyValue::from_f64(2.0)), Gives::Poly, "x^4 + 2*x^2*y + y^2"},
        {"P + R", add(p, r), Gives::Poly, "x^2 + x + y + 3"},
        {"R - P", sub(r, p), Gives::Poly, "x + 3 - x^2 - y"},
        {"R * P", mul(r, p), Gives::Poly, "x^3 + 3*x^2 + x*y + 3*y"},
        {"P * 1/2", mul(p, half), Gives::Poly, "x^2/2 + y/2"},
        {"P * Expr x", mul(p, xv("x")), Gives::Poly, "x^3 + x*y"},
        {"Expr 3 - P", sub(xv("3"), p), Gives::Poly, "3 - x^2 - y"},
        {"Poly in y * 2", mul(in_y, two), Gives::Poly, "2*x*y + 2", "y"},
        {"-(Poly in y)", neg(in_y), Gives::Poly, "-x*y - 1", "y"},
        {"Poly in y ** 2", qo::pow(in_y, two), Gives::Poly, "x^2*y^2 + 2*x*y + 1", "y"},
        {"P + Expr x*y", add(p, xv("x*y")), Gives::Expr, "x^2 + x*y + y"},
        {"P + Poly in y", add(p, in_y), Gives::Expr, "x^2 + x*y + y + 1"},
        {"Poly in y * P", mul(in_y, p), Gives::Expr, "(x*y + 1)*(x^2 + y)"},
        {"P / 2", truediv(p, two), Gives::Expr, "(x^2 + y)/2"},
        {"P ** -1", qo::pow(p, PyValue::from_i64(-1)), Gives::Expr, "1/(x^2 + y)"},
    };
    for (const Row& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.result) << c.result.error().debug_text();
        // The expected text passes through the same constructors and printer as the result, so a
        // difference points to the value or its kind and not to the notation.
        const std::string expected = c.gives == Gives::Poly ? repr(sym_poly(c.answer, c.gen)) : printed(ex(c.answer));
        EXPECT_EQ(repr(*c.result), expected);
    }
    // One literal text anchors the table, whose expected strings are themselves made by the Poly
    // function.
    EXPECT_EQ(repr(*add(p, one)), "Poly(x**2 + y + 1, x, domain='QQ')");
}

// A power with expression coefficients stops at the thread's work limit.
TEST(SymFrontPoly, ExpressionCoefficientPowersCountWork) {
    const PyValue p = sym_poly("x^2 + y", "x");
    // The steps counted so far are added because the limit is compared with a running total, not
    // with the work of one call.
    set_work_limit(work_steps() + 1000);
    auto limited = qo::pow(p, PyValue::from_i64(400));
    // The limit and flag are reset before the assertion, which would otherwise leave the test with
    // the low limit in force. The same power then runs to the end.
    set_work_limit(std::numeric_limits<uint64_t>::max());
    set_work_limit_hit(false);
    ASSERT_FALSE(limited);
    EXPECT_EQ(limited.error().message, "work limit");
    auto full = qo::pow(p, PyValue::from_i64(400));
    ASSERT_TRUE(full);
    // The degree of x**2 + y in x doubles with the square and reaches 2*400 = 800.
    EXPECT_EQ(symfront_test::method(*full, "degree"), "800");
}

// Poly powers: the thread's work limit stops a large one, and one too large
// to hold is left to the expression algebra instead of being built.
TEST(SymFrontPoly, PowersAreBoundedAndCountWork) {
    // Ten coefficients mean degree 9, so the cube has degree 27 and 28 coefficients.
    const PyValue p = PyValue::from_poly(P({1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    const uint64_t before = work_steps();
    auto small = qo::pow(p, PyValue::from_i64(3));
    ASSERT_TRUE(small);
    EXPECT_TRUE(small->is(Kind::Poly));
    EXPECT_GT(work_steps() - before, 100u);  // about 10*28 + 10*19 + 10*10 coefficient products

    set_work_limit(work_steps() + 1000);
    auto limited = qo::pow(p, PyValue::from_i64(512));
    set_work_limit(std::numeric_limits<uint64_t>::max());
    ASSERT_FALSE(limited);
    EXPECT_EQ(limited.error().message, "work limit");
    set_work_limit_hit(false);

    // (x + 1)**512 has just 513 coefficients, so the exponent alone does not make a power too
    // large.
    EXPECT_TRUE(Poly::pow_fits(P({1, 1}), 512));
    // Degree 4999 times 512, plus one for the constant term, is 2,559,489 coefficients.
    Poly wide = P(std::vector<int64_t>(5000, 1));
    EXPECT_FALSE(Poly::pow_fits(wide, 512));  // 2.5 million coefficients
    auto r = qo::pow(PyValue::from_poly(wide), PyValue::from_i64(512));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->is(Kind::Expr));  // an unexpanded power, not a polynomial
}

}  // namespace
}  // namespace qo
