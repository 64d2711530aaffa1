// Tests of repr texts.
#include "qo/py/repr.h"

#include <gtest/gtest.h>

#include "sample_values.h"

namespace qo {
namespace {

using namespace qo::test;

// The text goes in single quotes unless it holds a single quote and no double quote, so it's
// becomes "it's". When it holds both kinds, single quotes win and the inner one is escaped.
TEST(ReprStr, QuotesAndEscapes) {
    struct Case {
        // The text is a std::string because one case holds a NUL byte, and a C string would end
        // there; the explicit length 4 keeps the bytes after it.
        std::string text, expected;
    } const cases[] = {
        {"abc", "'abc'"},
        {"", "''"},
        {"it's", "\"it's\""},
        {"a'b\"c", "'a\\'b\"c'"},
        {"say \"hi\"", "'say \"hi\"'"},
        {std::string("\t\0\xc3\xa9", 4), "'\\t\\x00\xc3\xa9'"},
        {"\n\r\\", "'\\n\\r\\\\'"},
        {"\x01\x1f\x7f", "'\\x01\\x1f\\x7f'"},
        {"\xc2\x85 \xe2\x80\xa8 \xf0\x9f\x99\x82", "'\xc2\x85 \xe2\x80\xa8 \xf0\x9f\x99\x82'"},  // not escaped
        // Bytes that are not UTF-8 (a lone lead, a cut sequence, a surrogate,
        // an overlong form) are escaped one by one; good neighbours stay.
        {"1\xd0\xdf\xcd", "'1\\xd0\\xdf\\xcd'"},
        {"\xe2\x80 \xc3\xa9", "'\\xe2\\x80 \xc3\xa9'"},
        {"\xed\xa0\x80", "'\\xed\\xa0\\x80'"},
        {"\xc0\xafx\xff", "'\\xc0\\xafx\\xff'"},
    };
    for (const auto& c : cases) EXPECT_EQ(str_repr(c.text), c.expected) << c.expected;
}

TEST(ReprNumber, IntsAndComplexParts) {
    // The magnitude of INT64_MIN does not fit in int64_t, so a conversion that negates first and
    // prints digits afterwards would overflow here.
    EXPECT_EQ(int_repr(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(int_repr(0), "0");
    EXPECT_EQ(int_repr(-42), "-42");

    // Whole parts carry no ".0", unlike a float's own repr, which gives 2.0. Negative zero keeps
    // its sign, while a NaN loses it.
    struct Case {
        double x;
        const char* text;
    } const parts[] = {{1.0, "1"}, {-0.0, "-0"}, {100.0, "100"}, {1e16, "1e+16"}, {0.5, "0.5"},
                       {nan(), "nan"}, {-nan(), "nan"}, {inf(), "inf"}, {-inf(), "-inf"}};
    for (const auto& c : parts) EXPECT_EQ(complex_part_text(c.x), c.text) << c.text;
}

TEST(ReprNumber, ComplexForms) {
    // A real part of positive zero is left out together with the parentheses, so (0, 1) prints 1j.
    // Negative zero counts as present and gives (-0+1j), so a plain comparison with zero cannot
    // choose the form.
    struct Case {
        double re, im;
        const char* text;
    } const cases[] = {
        {0.0, 1.0, "1j"},           {-0.0, 1.0, "(-0+1j)"},    {1.0, -2.5, "(1-2.5j)"},
        {0.0, nan(), "nanj"},       {1e16, 0.0, "(1e+16+0j)"}, {0.0, 0.0, "0j"},
        {0.0, -0.0, "-0j"},         {-0.0, -0.0, "(-0-0j)"},   {nan(), inf(), "(nan+infj)"},
        {0.0, -inf(), "-infj"},     {1.5, 0.1, "(1.5+0.1j)"},  {-2.0, nan(), "(-2+nanj)"},
    };
    for (const auto& c : cases) EXPECT_EQ(repr(complex_(c.re, c.im)), c.text) << c.text;
}

TEST(ReprBigInt, DigitLimitBoundaries) {
    const std::string limit_error =
        "Exceeds the limit (4300 digits) for integer string conversion; use sys.set_int_max_str_digits() to "
        "increase the limit";
    // This is 10^4300 - 1, the largest integer the limit admits; adding one gives 4301 digits.
    const std::string nines(4300, '9');

    EXPECT_EQ(bigint_repr(pow10(4300) - 1), nines);
    EXPECT_EQ(bigint_repr(1 - pow10(4300)), "-" + nines);  // the sign is not a digit
    EXPECT_EQ(bigint_repr(pow10(4300)), fail(PyError::value(limit_error)));
    EXPECT_EQ(bigint_repr(-pow10(4300)), fail(PyError::value(limit_error)));

    // Either side of the band where digits are counted.
    auto digits = [](const mpz_class& n) { return bigint_repr(n).value_or("").size(); };
    // Bit length alone cannot decide near the limit: 10^4300 lies between 2^14284 and 2^14285, so
    // 14285-bit numbers have 4300 or 4301 digits. A failure would yield size 0 here, so 4300 also
    // proves success.
    EXPECT_EQ(digits(pow2(14284) - 1), 4300u);
    EXPECT_EQ(digits(pow2(14284)), 4300u);
    EXPECT_FALSE(bigint_repr(pow2(14288) - 1).has_value());
    EXPECT_FALSE(bigint_repr(pow2(14288)).has_value());
    // This number has about 2.4 million digits, far past the limit.
    EXPECT_FALSE(bigint_repr(pow2(8'000'000)).has_value());
}

TEST(ReprBigInt, ReprFallsBackToTheBitLength) {
    // The error of bigint_repr turns into a placeholder, because repr has no failure to return.
    // 4300 * log2(10) is about 14284.3, hence 14285 bits; the sign is not shown.
    EXPECT_EQ(repr(big(pow10(4300))), "<int of 14285 bits>");
    EXPECT_EQ(repr(big(-pow10(4300))), "<int of 14285 bits>");
    EXPECT_EQ(repr(big(pow10(4300) - 1)), std::string(4300, '9'));
    EXPECT_EQ(repr(list({big(pow2(64))})), "[18446744073709551616]");
}

TEST(ReprValue, FormsByKind) {
    const PyValue fn = PyValue::new_function([](std::span<const PyValue>) -> PyResult { return PyValue(); });
    // A one-item tuple needs its trailing comma, and an empty set prints as set() because {} is
    // the empty dict.
    struct Case {
        PyValue v;
        const char* text;
    } const cases[] = {
        {none(), "None"},
        {boolean(true), "True"},
        {boolean(false), "False"},
        {int_(-7), "-7"},
        {float_(0.1), "0.1"},
        {float_(1e16), "1e+16"},
        {float_(2.0), "2.0"},
        {float_(nan()), "nan"},
        {frac(3, 1), "Fraction(3, 1)"},
        {frac(-1, 2), "Fraction(-1, 2)"},
        {str("it's"), "\"it's\""},
        {list({}), "[]"},
        {list({str("a"), int_(1), list({none()})}), "['a', 1, [None]]"},
        {tuple({}), "()"},
        {tuple({int_(1)}), "(1,)"},
        {tuple({int_(1), str("b")}), "(1, 'b')"},
        {set({}), "set()"},
        {set({int_(2), str("a")}), "{2, 'a'}"},
        {dict({}), "{}"},
        {dict({{str("a"), list({int_(1)})}, {int_(2), none()}}), "{'a': [1], 2: None}"},
        {fn, "<function>"},
        {symbol("x"), "x"},
        {expr_ratio(-1, 2), "-1/2"},
        {PyValue::from_expr(Expr::complex_infinity()), "zoo"},
    };
    for (const auto& c : cases) EXPECT_EQ(repr(c.v), c.text) << c.text;
}

// Only the outermost value changes form: a text inside a list still prints with quotes.
TEST(ReprValue, ToStringDiffersOnlyForTextsAndFractions) {
    struct Case {
        PyValue v;
        const char* text;
    } const cases[] = {
        {str("it's"), "it's"},
        {frac(3, 1), "3"},
        {frac(-1, 2), "-1/2"},
        {list({str("a")}), "['a']"},
        {float_(0.1), "0.1"},
        {none(), "None"},
        {complex_(0.0, 1.0), "1j"},
    };
    for (const auto& c : cases) EXPECT_EQ(to_string(c.v), c.text) << c.text;
    const PyValue values[] = {int_(1), str("a")};
    EXPECT_EQ(value_reprs(values), (std::vector<std::string>{"1", "'a'"}));
}

TEST(ReprValue, PolyShowsItsExpressionAndGenerator) {
    // Coefficients run from the constant term upwards, so index i belongs to x**i: {1, -3/2, 1} is
    // x**2 - 3*x/2 + 1.
    auto poly = [](std::vector<BigRational> coeffs) {
        Poly p;
        p.gen = "x";
        p.coeffs = std::move(coeffs);
        return PyValue::from_poly(std::move(p));
    };
    auto q = [](int64_t n, uint64_t d) { return BigRational::from_ints(n, d); };
    // No coefficients at all is the zero polynomial.
    EXPECT_EQ(repr(poly({})), "Poly(0, x, domain='QQ')");
    EXPECT_EQ(repr(poly({q(1, 2)})), "Poly(1/2, x, domain='QQ')");
    EXPECT_EQ(repr(poly({q(1, 1), q(-3, 2), q(1, 1)})), "Poly(x**2 - 3*x/2 + 1, x, domain='QQ')");
    EXPECT_EQ(repr(poly({q(0, 1), q(-1, 1)})), "Poly(-x, x, domain='QQ')");
    EXPECT_EQ(repr(poly({q(-1, 1), q(0, 1), q(0, 1), q(1, 3)})), "Poly(x**3/3 - 1, x, domain='QQ')");
}

TEST(ReprNesting, SelfHoldingContainersPrintAsPythonDoes) {
    PyValue l = list({int_(1)});
    // The pushed value refers to the same list as l, which makes a cycle; without a marker for
    // containers already being printed, repr would never end.
    l.list().items.push_back(l);
    EXPECT_EQ(repr(l), "[1, [...]]");
    // Takes the cycle apart again before l goes out of scope.
    l.list().items.pop_back();

    PyValue d = dict({});
    d.dict().entries.emplace_back(str("a"), d);
    EXPECT_EQ(repr(d), "{'a': {...}}");
    d.dict().entries.clear();

    // Here the cycle runs through a second container: set, then list, then the same set, which
    // prints as set(...).
    PyValue s = set({});
    PyValue holder = list({s});
    s.set().items.push_back(holder);
    EXPECT_EQ(repr(s), "{[set(...)]}");
    s.set().items.clear();
}

TEST(ReprNesting, DeepNestingStopsAtTheBound) {
    PyValue v = int_(0);
    for (int i = 0; i < 1200; ++i) v = list({v});
    // The first 1000 lists print their brackets and the next one prints as [...], the same marker
    // as for a cycle. The innermost 0 is never reached.
    EXPECT_EQ(repr(v), std::string(1000, '[') + "[...]" + std::string(1000, ']'));
}

}  // namespace
}  // namespace qo
