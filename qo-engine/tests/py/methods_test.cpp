// Tests of method dispatch.
#include <gtest/gtest.h>

#include <cmath>

#include "method_test_support.h"
#include "qo/py/regex.h"
#include "qo/sym/expr.h"
#include "sym/poly.h"

namespace qo::test {
namespace {

// A call's outcome next to what is expected of it.
struct OutcomeCase {
    PyValue receiver;
    const char* name;
    // An empty list calls the method with no arguments, which is how the rows for missing
    // arguments are written.
    std::vector<PyValue> args;
    const char* expected;  // repr of the result, or "error " + debug text
};

// Runs the rows in order through call_m and compares texts. A row that differs is reported and the
// loop goes on, so one run shows the full list of differences. The text does not always show the
// kind of a result: an int 8 and an Expr 8 can both read "8", so tests that care about the kind
// check it separately.
void expect_outcomes(const std::vector<OutcomeCase>& cases) {
    for (const OutcomeCase& c : cases) {
        // The rows share one EXPECT line, so this trace is what tells which receiver and method a
        // failure belongs to.
        SCOPED_TRACE(repr(c.receiver) + "." + c.name);
        EXPECT_EQ(outcome(call_m(c.receiver, c.name, c.args)), c.expected);
    }
}

PyValue x() { return symbol("x"); }
PyValue y() { return symbol("y"); }

// A polynomial in x from its coefficients in ascending powers.
Poly poly_of(std::vector<int64_t> ascending) {
    // The index in the list is the power of x: {-1, 0, 1} becomes x**2 - 1, and {} becomes the
    // zero polynomial.
    std::vector<BigRational> coeffs;
    for (int64_t c : ascending) coeffs.push_back(BigRational::from_int(c));
    return Poly::from_coeffs(std::move(coeffs), "x");
}
// The same polynomial wrapped as a value, so that it can be a receiver or an argument in a table.
// Tests that still need Poly::mul or Poly::pow use poly_of and wrap the product afterwards.
PyValue poly(std::vector<int64_t> ascending) { return PyValue::from_poly(poly_of(std::move(ascending))); }

// ---------------------------------------------------------------------------
// Dispatch by receiver kind

TEST(MethodsDispatch, UnknownNamesAreWordedPerReceiverKind) {
    // x**2 + y, built by hand because the symbol y cannot be held as a BigRational. Its
    // coefficients go into expr_coeffs instead, again in ascending powers: y, 0, 1.
    PyValue symbolic_coeffs = [] {
        Poly p;
        p.gen = "x";
        p.expr_coeffs = std::make_shared<const std::vector<Expr>>(
            std::vector<Expr>{Expr::symbol("y"), Expr::integer(0), Expr::integer(1)});
        return PyValue::from_poly(std::move(p));
    }();
    PyValue pattern = pattern_value(*compile_regex("a"));
    // The match comes from the pattern's own search method, so the Match row below also depends on
    // pattern dispatch working.
    PyValue match = *call_m(pattern, "search", {str("a")});
    // The wording depends on the receiver. Numbers, None, functions, lists, tuples and dicts share
    // "method .name", while sets, expressions, polynomials, strings, patterns and matches name
    // themselves. A name known for one kind is still unknown for another: bit_length answers on an
    // int but not on a float or a Fraction, and diff answers on a rational polynomial but not on
    // symbolic_coeffs. An empty name is reported like the others and leaves a bare dot.
    expect_outcomes({
        {none(), "foo", {}, "error Unsupported(\"method .foo\")"},
        {PyValue::new_function([](std::span<const PyValue>) -> Result<PyValue> { return PyValue::none(); }), "foo",
         {}, "error Unsupported(\"method .foo\")"},
        {float_(1.5), "bit_length", {}, "error Unsupported(\"method .bit_length\")"},
        {complex_(1, 2), "is_integer", {}, "error Unsupported(\"method .is_integer\")"},
        {frac(1, 2), "bit_length", {}, "error Unsupported(\"method .bit_length\")"},
        {int_(1), "index", {}, "error Unsupported(\"method .index\")"},
        {list({}), "foo", {}, "error Unsupported(\"method .foo\")"},
        {tuple({}), "count2", {}, "error Unsupported(\"method .count2\")"},
        {dict({}), "", {}, "error Unsupported(\"method .\")"},
        {set({}), "foo", {}, "error Unsupported(\"method set.foo\")"},
        {x(), "foo", {}, "error Unsupported(\"expression method .foo\")"},
        {poly({1}), "foo", {}, "error Unsupported(\"polynomial method .foo\")"},
        {symbolic_coeffs, "diff", {},
         "error Unsupported(\"method .diff of a polynomial with irrational coefficients\")"},
        {symbolic_coeffs, "foo", {},
         "error Unsupported(\"method .foo of a polynomial with irrational coefficients\")"},
        {str("a"), "foo", {}, "error Unsupported(\"str.foo\")"},
        {pattern, "foo", {}, "error Unsupported(\"re.foo\")"},
        {match, "foo", {}, "error Unsupported(\"Match.foo\")"},
    });
}

TEST(MethodsDispatch, RoutesStrPatternAndMatchToTheirMethods) {
    PyValue pattern = pattern_value(*compile_regex("a+"));
    auto match = call_m(pattern, "search", {str("baab")});
    // Stops the test here if the search failed, because the rows below dereference match.
    ASSERT_TRUE(match);
    // The pattern a+ finds "aa" in "baab" from index 1 up to, but not including, 3. The translate
    // table is keyed by code point, and 97 is 'a', so "abc" becomes "xbc".
    expect_outcomes({
        {str("ab"), "upper", {}, "'AB'"},
        {str("abc"), "translate", {dict({{int_(97), str("x")}})}, "'xbc'"},
        {str("abc"), "translate", {}, "error Type(\"translate() missing an argument\")"},
        {*match, "group", {}, "'aa'"},
        {*match, "span", {}, "(1, 3)"},
    });
}

TEST(MethodsDispatch, SurplusArgumentsAreIgnored) {
    // 5 is 101 in binary, so the answer stays 3 whatever follows. For get, the second argument is
    // still used: "b" is absent, so the default 0 comes back, and the 9 after it changes nothing.
    expect_outcomes({
        {int_(5), "bit_length", {int_(1), int_(2)}, "3"},
        {list({int_(1)}), "index", {int_(1), int_(0), int_(9)}, "0"},
        {dict({{str("a"), int_(1)}}), "get", {str("b"), int_(0), int_(9)}, "0"},
    });
}

// ---------------------------------------------------------------------------
// Numbers

TEST(MethodsNumber, ConjugateIsIntegerBitLength) {
    // conjugate flips the sign of the imaginary part, even of a zero, and turns True into the int
    // 1. bit_length goes by magnitude: -5 has 3 bits like 5, and INT64_MIN has magnitude 2^63 and
    // so 64 bits, although that magnitude does not fit in int64_t. is_integer is False for inf and
    // nan but True for 1e300, since a double that large has no fractional part. Fraction 4/2
    // counts as whole because its value is 2.
    expect_outcomes({
        {complex_(2, 3), "conjugate", {}, "(2-3j)"},
        {complex_(1, 0), "conjugate", {}, "(1-0j)"},
        {boolean(true), "conjugate", {}, "1"},
        {int_(-4), "conjugate", {}, "-4"},
        {float_(1.5), "conjugate", {}, "1.5"},
        {frac(1, 3), "conjugate", {}, "Fraction(1, 3)"},
        {big(pow2(70)), "conjugate", {}, "1180591620717411303424"},
        {int_(5), "bit_length", {}, "3"},
        {int_(-5), "bit_length", {}, "3"},
        {int_(0), "bit_length", {}, "0"},
        {boolean(true), "bit_length", {}, "1"},
        {int_(INT64_MIN), "bit_length", {}, "64"},
        {big(pow2(64)), "bit_length", {}, "65"},
        {float_(2.0), "is_integer", {}, "True"},
        {float_(-0.0), "is_integer", {}, "True"},
        {float_(2.5), "is_integer", {}, "False"},
        {float_(inf()), "is_integer", {}, "False"},
        {float_(nan()), "is_integer", {}, "False"},
        {float_(1e300), "is_integer", {}, "True"},
        {int_(7), "is_integer", {}, "True"},
        {big(pow2(80)), "is_integer", {}, "True"},
        {frac(4, 2), "is_integer", {}, "True"},
        {frac(1, 2), "is_integer", {}, "False"},
    });
}

TEST(MethodsNumber, ConjugateKindsAndSignedZeros) {
    auto b = call_m(boolean(false), "conjugate");
    ASSERT_TRUE(b);
    // The result must be an int and not the bool that went in.
    EXPECT_TRUE(b->is(Kind::Int));
    auto c = call_m(complex_(1, -0.0), "conjugate");
    ASSERT_TRUE(c);
    // A plain comparison cannot see this, since 0.0 == -0.0 holds; signbit tells the two zeros
    // apart.
    EXPECT_FALSE(std::signbit(c->complex_im()));
    auto d = call_m(complex_(1, 0.0), "conjugate");
    ASSERT_TRUE(d);
    EXPECT_TRUE(std::signbit(d->complex_im()));
}

// ---------------------------------------------------------------------------
// Expr

TEST(MethodsExpr, HasSubsExpandAsExpr) {
    PyValue two = int_(2);
    // has is True when one of its arguments occurs, so {y, x} succeeds on x alone. The string "x"
    // is not taken as a symbol there, whereas subs does accept it as the name of a variable. subs
    // takes either a dict or a variable and its replacement, and ignores a third argument. With a
    // dict, one key that is not a variable fails the whole call, even when the other key is good.
    expect_outcomes({
        {x(), "has", {x()}, "True"},
        {x(), "has", {y(), x()}, "True"},
        {x(), "has", {int_(2)}, "False"},
        {x(), "has", {str("x")}, "False"},
        {x(), "has", {}, "False"},
        {expr_ratio(1, 2), "has", {expr_ratio(1, 2)}, "True"},
        {x(), "subs", {dict({{x(), two}})}, "2"},
        {x(), "subs", {x(), two}, "2"},
        {x(), "subs", {str("x"), two}, "2"},
        {x(), "subs", {x(), frac(1, 2), y()}, "1/2"},
        {x(), "subs", {y(), two}, "x"},
        {x(), "subs", {x(), boolean(true)}, "1"},
        {x(), "subs", {x(), poly({3})}, "3"},
        // Replacements are made at once: x becomes y, and that y stays.
        {x(), "subs", {dict({{x(), y()}, {y(), two}})}, "y"},
        {x(), "subs", {x()}, "error Type(\"subs() arguments\")"},
        {x(), "subs", {list({x(), two})}, "error Type(\"subs() arguments\")"},
        {x(), "subs", {}, "error Type(\".subs() missing an argument\")"},
        {x(), "subs", {int_(1), two}, "error Type(\"a variable is expected\")"},
        {x(), "subs", {x(), str("a")}, "error Type(\"cannot use str as an expression\")"},
        {x(), "subs", {dict({{x(), two}, {int_(1), two}})}, "error Type(\"a variable is expected\")"},
        {x(), "expand", {}, "x"},
        {expr_ratio(3, 4), "as_expr", {}, "3/4"},
    });
}

TEST(MethodsExpr, SymbolicModuleMethodsReachTheSymModule) {
    // A bare symbol has no numeric value, so its evalf is nan. The integral is given without a
    // constant of integration.
    expect_outcomes({
        {x(), "diff", {x()}, "1"},
        {x(), "evalf", {}, "nan"},
        {expr_ratio(1, 2), "evalf", {}, "0.5"},
        {x(), "integrate", {x()}, "x**2/2"},
    });
}

// ---------------------------------------------------------------------------
// Poly

TEST(MethodsPoly, DegreeCoefficientsAndEvaluation) {
    PyValue p = poly({-1, 0, 1});  // x**2 - 1
    // all_coeffs lists the highest power first, the reverse of what poly() takes, and gives [0]
    // for the zero polynomial, whose degree is -inf. eval keeps exact points exact: 1/2 gives 1/4
    // - 1 = -3/4, and True counts as 1. A float point gives a float, so 3.0 yields 8.0 where 3
    // yields 8.
    expect_outcomes({
        {p, "degree", {}, "2"},
        {poly({}), "degree", {}, "-inf"},
        {poly({5}), "degree", {}, "0"},
        {p, "all_coeffs", {}, "[1, 0, -1]"},
        {poly({}), "all_coeffs", {}, "[0]"},
        {p, "eval", {int_(3)}, "8"},
        {p, "eval", {frac(1, 2)}, "-3/4"},
        {p, "eval", {boolean(true)}, "0"},
        {p, "eval", {expr_ratio(-1, 3)}, "-8/9"},
        {p, "eval", {float_(3.0)}, "8.0"},
        {p, "eval", {float_(0.5)}, "-0.75"},
        {poly({}), "eval", {float_(2.0)}, "0.0"},
        {p, "eval", {}, "error Type(\"eval() needs a point\")"},
        {p, "eval", {str("a")}, "error Type(\"a number is required\")"},
        {p, "eval", {complex_(1, 1)}, "error Type(\"a number is required\")"},
        {poly({3}), "as_expr", {}, "3"},
    });
    // The text "8" would look the same for an int, so the kind is checked here: an exact point
    // gives an Expr.
    auto exact = call_m(p, "eval", {int_(3)});
    ASSERT_TRUE(exact);
    EXPECT_TRUE(exact->is(Kind::Expr));
}

TEST(MethodsPoly, EvaluationAtAFloatUsesDoubles) {
    // x/10 at 3.0: the coefficient is rounded to 0.1 first and the product
    // rounded again, where the exact value 3/10 would give 0.3.
    PyValue p = PyValue::from_poly(Poly::from_coeffs({BigRational(), BigRational::from_ints(1, 10)}, "x"));
    EXPECT_EQ(outcome(call_m(p, "eval", {float_(3.0)})), "0.30000000000000004");
    // The same point as an int stays rational, so it is the kind of the argument that picks the
    // arithmetic.
    EXPECT_EQ(outcome(call_m(p, "eval", {int_(3)})), "3/10");
}

TEST(MethodsPoly, CalculusAndSquareFreeForms) {
    // f is 2 * (x - 1)**2 * (x + 2), with a constant, a repeated factor and a simple one.
    PyValue f = PyValue::from_poly(Poly::mul(Poly::mul(poly_of({2}), Poly::pow(poly_of({-1, 1}), 2)), poly_of({2, 1})));
    // The antiderivative has constant term 0, so 6*x + 2 gives 3*x**2 + 2*x. monic divides by the
    // leading coefficient and returns zero unchanged, as there is nothing to divide by. sqf_part
    // keeps one copy of each factor of f and drops the constant 2: (x - 1)*(x + 2) = x**2 + x - 2.
    // sqf_list keeps that constant in front and pairs each factor with its multiplicity, so a
    // constant polynomial gives an empty list.
    expect_outcomes({
        {poly({1, 2, 3}), "diff", {}, "Poly(6*x + 2, x, domain='QQ')"},
        {poly({5}), "diff", {}, "Poly(0, x, domain='QQ')"},
        {poly({2, 6}), "integrate", {}, "Poly(3*x**2 + 2*x, x, domain='QQ')"},
        {poly({1}), "integrate", {}, "Poly(x, x, domain='QQ')"},
        {poly({}), "integrate", {}, "Poly(0, x, domain='QQ')"},
        {poly({4, 2}), "monic", {}, "Poly(x + 2, x, domain='QQ')"},
        {poly({1, 3}), "monic", {}, "Poly(x + 1/3, x, domain='QQ')"},
        {poly({}), "monic", {}, "Poly(0, x, domain='QQ')"},
        {f, "sqf_part", {}, "Poly(x**2 + x - 2, x, domain='QQ')"},
        {poly({3}), "sqf_part", {}, "Poly(1, x, domain='QQ')"},
        {poly({}), "sqf_part", {}, "Poly(0, x, domain='QQ')"},
        {f, "sqf_list", {}, "(2, [(Poly(x + 2, x, domain='QQ'), 1), (Poly(x - 1, x, domain='QQ'), 2)])"},
        {poly({0, 0, 0, 1}), "sqf_list", {}, "(1, [(Poly(x, x, domain='QQ'), 3)])"},
        {poly({3, 6, 3}), "sqf_list", {}, "(3, [(Poly(x + 1, x, domain='QQ'), 2)])"},
        {poly({5}), "sqf_list", {}, "(5, [])"},
        {poly({}), "sqf_list", {}, "(0, [])"},
    });
    // x**2 * (x + 1)**3
    PyValue g = PyValue::from_poly(Poly::mul(Poly::pow(poly_of({0, 1}), 2), Poly::pow(poly_of({1, 1}), 3)));
    // The smaller multiplicity comes first, and no entry stands in for multiplicity 1, which g
    // does not have.
    EXPECT_EQ(outcome(call_m(g, "sqf_list")),
              "(1, [(Poly(x, x, domain='QQ'), 2), (Poly(x + 1, x, domain='QQ'), 3)])");
}

TEST(MethodsPoly, ExpressionCoefficientsAnswerOnlyThreeMethods) {
    Poly p;
    p.gen = "x";
    // Ascending powers as elsewhere, so this is x**2 + y, and all_coeffs below reads it back in
    // reverse as [1, 0, y].
    p.expr_coeffs = std::make_shared<const std::vector<Expr>>(
        std::vector<Expr>{Expr::symbol("y"), Expr::integer(0), Expr::integer(1)});
    PyValue v = PyValue::from_poly(std::move(p));
    // monic and eval exist for rational polynomials, yet they are refused here in the same words
    // as an unknown name, so the message does not tell the two situations apart.
    expect_outcomes({
        {v, "degree", {}, "2"},
        {v, "all_coeffs", {}, "[1, 0, y]"},
        {v, "monic", {}, "error Unsupported(\"method .monic of a polynomial with irrational coefficients\")"},
        {v, "eval", {int_(1)}, "error Unsupported(\"method .eval of a polynomial with irrational coefficients\")"},
    });
}

}  // namespace
}  // namespace qo::test
