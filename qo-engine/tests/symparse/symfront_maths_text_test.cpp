// Tests of the maths-text reader.
#include "qo/symparse/maths_text.h"

#include <string>

#include <gtest/gtest.h>

#include "../sym/symfront_support.h"

namespace qo {
namespace {

using symfront_test::printed;

// The text an input reads to, or "error: " and the message.
std::string read(std::string_view text) {
    // Both outcomes become one text, so a single table can hold successes and refusals and compare
    // either with plain string equality.
    auto e = parse_maths_text(text);
    return e ? printed(*e) : "error: " + e.error();
}

// One table row. The expected text is what read() returns in most tests, but in NormalisingSteps
// it is the rewritten source text, before any parsing.
struct Case {
    const char* input;
    const char* expected;
};

// Each row compares the printed expression, so it fixes the reading, the automatic simplification
// and the printed order of terms together. For example "text" splits into t*e*x*t, the two t
// factors merge and e prints as E, which gives E*x*t**2. Decimals come out as exact fractions:
// "0.1 + 0.2" must print 3/10, not a rounded double.
TEST(SymFrontMathsText, TypedFormsReadAsExpressions) {
    const Case cases[] = {
        {"2x^2 + 3x", "2*x**2 + 3*x"},
        {"2 x", "2*x"},
        {"(x+1)(x-1)", "(x - 1)*(x + 1)"},
        {"(x+1) (x-1)", "(x - 1)*(x + 1)"},
        {"3(x+1)", "3*x + 3"},
        {"x(x+1)", "x*(x + 1)"},
        {"x\u00B2", "x**2"},
        {"x^2", "x**2"},
        {"x\u00B3", "x**3"},
        {"2\u03C0", "2*pi"},
        {"3 \u00D7 x", "3*x"},
        {"3 \u00B7 x", "3*x"},
        {"x \u2212 1", "x - 1"},
        {"[x+1]*2", "2*x + 2"},
        {"{x+1}*2", "2*x + 2"},
        {"sin^2(x) + cos^2(x)", "sin(x)**2 + cos(x)**2"},
        {"sin ** 2 (x)", "sin(x)**2"},
        {"e^x", "exp(x)"},
        {"2^10", "1024"},
        {"sin(x)cos(x)", "sin(x)*cos(x)"},
        {"2sin(x)", "2*sin(x)"},
        {"xy", "x*y"},
        {"xe", "E*x"},
        {"ex", "E*x"},
        {"2e", "2*E"},
        {"2e3", "2000"},
        {"1e-3", "1/1000"},
        {"exp(x)", "exp(x)"},
        {"text", "E*x*t**2"},
        {"2/4", "1/2"},
        {"0.1 + 0.2", "3/10"},
        {"1e-400", "0"},
        {"x**64", "x**64"},
        {"x**(-64)", "x**(-64)"},
        {"x**y", "x**y"},
        {"x**(y*100)", "x**(100*y)"},
        {"ln(x)", "log(x)"},
        {"arcsin(x)", "asin(x)"},
        {"sqrt(x)", "sqrt(x)"},
        {"-x", "-x"},
        {"+x", "x"},
        {"x # note", "x"},
        {"  x + 1  ", "x + 1"},
        {"2 ** 3 ** 2", "512"},
        {"-x ** 2", "-x**2"},
        {"2 ** -1", "1/2"},
        {"x - y - z", "x - y - z"},
        {"(x)2", "2*x"},
        {"pi(2)", "2*pi"},
        {"sin(pi/6)", "1/2"},
        {"1_000", "1000"},
        {".5 + 5.", "11/2"},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.input), c.expected) << c.input;
}

// Compares the expressions themselves with Expr::eq rather than their printed text, so two
// different trees that happen to print alike would not pass.
TEST(SymFrontMathsText, EquivalentSpellingsGiveTheSameExpression) {
    const std::pair<const char*, const char*> pairs[] = {
        {"2x^2 + 3x", "2*x**2 + 3*x"}, {"x\u00B2", "x**2"},   {"(x+1)(x-1)", "(x+1)*(x-1)"},
        {"ln(x)", "log(x)"},           {"arcsin(x)", "asin(x)"}, {"sqrt(x)", "x**(1/2)"},
    };
    for (const auto& [a, b] : pairs) {
        auto x = parse_maths_text(a);
        auto y = parse_maths_text(b);
        // ASSERT leaves the test here when either side fails to read; the next line dereferences
        // both results.
        ASSERT_TRUE(x && y) << a;
        EXPECT_TRUE(Expr::eq(*x, *y)) << a << " vs " << b;
    }
}

// The rows also fix which check speaks first. In "f(1/0)" the unsupported call is reported before
// its argument is evaluated, while "sin(1/0)" gets as far as the division. A function power is
// recognised only with a plain exponent and a parenthesis after it, so "sin^-1(x)" leaves sin as a
// bare name. Messages quote the text as typed, not its normalised form, and switch to double
// quotes when it holds an apostrophe.
TEST(SymFrontMathsText, MessagesAreExact) {
    const Case cases[] = {
        {"", "error: the expression is missing or too long"},
        {"   ", "error: the expression is missing or too long"},
        {"1 2", "error: cannot read the expression '1 2'"},
        {")x(", "error: cannot read the expression ')x('"},
        {"# note", "error: cannot read the expression '# note'"},
        {"sin x", "error: cannot read the expression 'sin x'"},
        {"it's", "error: cannot read the expression \"it's\""},
        {"1, 2", "error: unsupported syntax in '1, 2'"},
        {"1e999", "error: unsupported syntax in '1e999'"},
        {"f(1/0)", "error: unsupported syntax in 'f(1/0)'"},
        {"sin()", "error: unsupported syntax in 'sin()'"},
        {"sin(x, y)", "error: unsupported syntax in 'sin(x, y)'"},
        {"sin(x=1)", "error: unsupported syntax in 'sin(x=1)'"},
        {"x // y", "error: unsupported syntax in 'x // y'"},
        {"True", "error: unsupported syntax in 'True'"},
        {"1.j", "error: unsupported syntax in '1.j'"},
        {"w", "error: unknown name 'w' (this capability uses x, y, z, t)"},
        {"\u03B8", "error: unknown name 'theta' (this capability uses x, y, z, t)"},
        {"X", "error: unknown name 'X' (this capability uses x, y, z, t)"},
        {"E", "error: unknown name 'E' (this capability uses x, y, z, t)"},
        {"x2", "error: unknown name 'x2' (this capability uses x, y, z, t)"},
        {"sin", "error: unknown name 'sin' (this capability uses x, y, z, t)"},
        {"sin\u00B2x", "error: unknown name 'sin' (this capability uses x, y, z, t)"},
        {"sin^-1(x)", "error: unknown name 'sin' (this capability uses x, y, z, t)"},
        {"2^100", "error: exponents are limited to 64 in size"},
        {"x**65", "error: exponents are limited to 64 in size"},
        {"x**64.5", "error: exponents are limited to 64 in size"},
        {"2**(-65)", "error: exponents are limited to 64 in size"},
        {"1/0", "error: division by zero in the expression"},
        {"1/(x-x)", "error: division by zero in the expression"},
        {"1/0.0", "error: division by zero in the expression"},
        {"0/0", "error: division by zero in the expression"},
        {"x/(2-2)", "error: division by zero in the expression"},
        {"sin(1/0)", "error: division by zero in the expression"},
        {"tan(pi/2)", "error: the expression is undefined"},
        {"0**-1", "error: the expression is undefined"},
        {"log(0)", "error: the expression is undefined"},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.input), c.expected) << c.input;
}

TEST(SymFrontMathsText, LengthLimitCountsCharactersNotBytes) {
    // Exactly at the limit: 300 digits still read, as an integer that prints back unchanged. One
    // more character is refused below.
    const std::string ok(300, '7');
    EXPECT_EQ(read(ok), ok);
    EXPECT_EQ(read(ok + "7"), "error: the expression is missing or too long");
    EXPECT_EQ(read(" " + ok), "error: the expression is missing or too long");  // counted untrimmed
    // 200 two-byte characters are 201 characters with the "1": not too long.
    std::string dots = "1";
    // The finished text is 401 bytes but 201 characters. Getting the "cannot read" message shows
    // that it passed the length check, which a byte count would have refused.
    for (int i = 0; i < 200; ++i) dots += "\u00B7";
    EXPECT_EQ(read(dots), "error: cannot read the expression '" + dots + "'");
    // A text both too long and unreadable gets the length message.
    EXPECT_EQ(read(std::string(301, ')')), "error: the expression is missing or too long");
}

TEST(SymFrontMathsText, TreeSizeLimitComesBeforeEvaluation) {
    std::string sum = "x";
    // Starts at 1 because the text already holds one x, so the sum has 40 names and 39 additions.
    // Each name and each addition counts 2: 80 + 78 = 158. Another "+x" adds 4 and goes over the
    // limit.
    for (int i = 1; i < 40; ++i) sum += "+x";
    EXPECT_EQ(read(sum), "40*x");  // size 158
    EXPECT_EQ(read(sum + "+x"), "error: the expression is too complex");  // size 162
    // An unknown name in a tree that is too large: the size message wins.
    EXPECT_EQ(read(sum + "+w"), "error: the expression is too complex");
}

TEST(SymFrontMathsText, AtMostFourFunctionPowersAreRewritten) {
    // Four is the largest number of powers that still gets rewritten, so all of them read as
    // powers of calls.
    EXPECT_EQ(read("sin^2(x)+cos^2(x)+tan^2(x)+sec^2(x)"), "sin(x)**2 + cos(x)**2 + tan(x)**2 + sec(x)**2");
    // The fifth power keeps its typed form, which leaves csc as a bare name in front of the
    // exponent, and the name lookup refuses it.
    EXPECT_EQ(read("sin^2(x)+cos^2(x)+tan^2(x)+sec^2(x)+csc^2(x)"),
              "error: unknown name 'csc' (this capability uses x, y, z, t)");
    // An unclosed parenthesis stops the rewriting; the parser then refuses.
    EXPECT_EQ(read("sin^2(x"), "error: cannot read the expression 'sin^2(x'");
}

// Checks the text rewriting alone, without parsing. "text" is split into single letters, but "abc"
// and "theta" stay whole. Number exponents must survive too: "2e5" is not to become 2*e5, which
// would turn the number into a product.
TEST(SymFrontMathsText, NormalisingSteps) {
    const Case cases[] = {
        {"sin**2(x)+1", "(sin(x))**2+1"},
        {"xy", "x*y"},
        {"2xyz", "2*x*y*z"},
        {"x(x+1)", "x*(x+1)"},
        {"pi(2)", "pi*(2)"},
        {"text", "t*e*x*t"},
        {"theta", "theta"},
        {"abc", "abc"},
        {"2 x", "2*x"},
        {"2e5", "2e5"},
        {"2E-3", "2E-3"},
        {"1e+5", "1e+5"},
        {"(x+1) (x-1)", "(x+1)*(x-1)"},
        {"(x)2", "(x)*2"},
    };
    // Calls the normaliser directly instead of read(), so the expected column is source text such
    // as "2*x*y*z", not a printed expression.
    for (const Case& c : cases) EXPECT_EQ(normalise_maths_text(c.input), c.expected) << c.input;
}

TEST(SymFrontMathsText, RegexReplaceFixedKeepsTextOnFailure) {
    // Every match is replaced, not just the first: both 2x and 3x gain a star.
    EXPECT_EQ(regex_replace_fixed(R"((\d)x)", R"(\1*x)", "2x+3x"), "2*x+3*x");
    EXPECT_EQ(regex_replace_fixed(R"((\d)x)", R"(\3)", "2x"), "2x");  // bad group in the template
}

}  // namespace
}  // namespace qo
