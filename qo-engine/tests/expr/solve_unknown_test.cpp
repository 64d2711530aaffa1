// Tests of solving for an unknown.
#include "expr/solve_unknown.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "expr/error_bounds.h"
#include "core/checks.h"
#include "qo/json/json_reader.h"
#include "qo/pack/pack.h"

namespace qo {
namespace {

// Each test builds a small formula from JSON expression text, solves it for "x" with
// solve_for_unknown and checks which alternative of UnknownResult comes back and what it carries.
// The helpers feed one another: expr parses text, form_of wraps one expression as a form, and
// make_formula joins symbols, residual terms and forms, with equals_a and quadratic as ready-made
// formulas on top. The residual terms are summands that add up to zero at a solution, so they
// judge a form's value independently of the form. get_if gives null when the result holds another
// alternative, so the pointer is checked before its fields are read. The tests share no mutable
// state.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// The natural logarithm of 10, used to move between exp arguments and decimal exponents: exp(400 *
// ln_10) is 10^400, and exp(-1000) has decimal exponent -1000 / ln_10, about -434.3.
constexpr double ln_10 = 2.302585092994046;

ExprNode expr(const std::string& json) {
    auto value = json::parse_json(json);
    EXPECT_TRUE(value.has_value()) << json;
    auto node = ExprNode::from_json(*value);
    EXPECT_TRUE(node.has_value()) << json << ": " << (node ? "" : node.error());
    // An expression that cannot be built has already been reported as a test failure; the NaN
    // number only lets the function return a node. ASSERT macros cannot be used here because they
    // need a function returning void.
    return node ? std::move(*node) : ExprNode(ExprNode::Num{nan});
}

// The shortest text that reads back to x.
std::string number_text(double x) {
    char buf[32];
    // to_chars writes no terminating zero, so the string is cut at the end pointer it returns. The
    // 32 characters are enough for the shortest form of any double.
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, x).ptr);
}

// Only the main expression is set. A test that needs alt or variants adds them to the returned
// value before building the formula.
FormVariant form_of(const std::string& json) {
    FormVariant form;
    form.form = expr(json);
    return form;
}

// A formula over the named symbols (name, sign), solved for "x" by the given
// forms and checked by the given residual terms.
Formula make_formula(std::initializer_list<std::pair<const char*, const char*>> symbols,
                     std::initializer_list<const char*> residual_terms, std::vector<FormVariant> x_forms) {
    Formula formula;
    // The symbols keep the order in which they are listed, and tests rely on it: one expects the
    // first offending symbol to be reported, another changes x's sign through symbols[0].
    for (const auto& [name, sign] : symbols) {
        FormulaSymbol symbol;
        symbol.name = name;
        symbol.sign = sign;
        formula.symbols.push_back(std::move(symbol));
    }
    for (const char* term : residual_terms) formula.residual_terms.push_back(expr(term));
    // The entry for "x" is made even when x_forms is empty. A test that wants no entry at all has
    // to clear the forms afterwards.
    formula.forms.emplace("x", std::move(x_forms));
    return formula;
}

// The two summands of x - a, with the subtraction written as adding -1 * a. They cancel exactly
// when x equals a.
const char* const x_minus_a[] = {R"({"s": "x"})", R"({"*": [{"n": -1}, {"s": "a"}]})"};

// x = a, solved by each given form.
Formula equals_a(const char* x_sign, std::vector<FormVariant> forms) {
    return make_formula({{"x", x_sign}, {"a", "any"}}, {x_minus_a[0], x_minus_a[1]}, std::move(forms));
}

// x^2 + b x + c = 0 with one form per root, the "+" root first.
Formula quadratic(const char* x_sign) {
    // The root is 1/2 * (-b + SIGN * (b^2 - 4c)^(1/2)), for a leading coefficient of 1. SIGN is a
    // placeholder, so the text is not valid JSON until with_sign has replaced it.
    const std::string root = R"({"*": [{"q": [1, 2]}, {"+": [{"*": [{"n": -1}, {"s": "b"}]}, {"*": [{"n": SIGN},
        {"^": [{"+": [{"^": [{"s": "b"}, {"n": 2}]}, {"*": [{"n": -4}, {"s": "c"}]}]}, {"q": [1, 2]}]}]}]}]})";
    auto with_sign = [&](const char* sign) {
        std::string text = root;
        text.replace(text.find("SIGN"), 4, sign);
        return form_of(text);
    };
    // The residual is x^2 + b x + c. The "+" form comes first, and the tests compare lists of
    // roots in that order, so swapping the two forms would break them.
    return make_formula({{"x", x_sign}, {"b", "any"}, {"c", "any"}},
                        {R"({"^": [{"s": "x"}, {"n": 2}]})", R"({"*": [{"s": "b"}, {"s": "x"}]})", R"({"s": "c"})"},
                        {with_sign("1"), with_sign("-1")});
}

// ---- Given inputs ---------------------------------------------------------

TEST(SolveUnknownInputs, OutsideTheirSignAreRefusedFirst) {
    struct Case {
        const char* sign;
        double value;
        bool refused;
    };
    // The table fixes the edges of each sign. Negative zero equals zero and so is refused for
    // "positive", while the tiny 1e-300 passes. NaN is not refused, and a sign word that is not
    // known restricts nothing.
    const std::vector<Case> cases = {
        {"nonnegative", -1, true}, {"nonnegative", 0, false}, {"positive", 0, true},
        {"positive", -0.0, true},  {"positive", 1e-300, false}, {"positive", nan, false},
        {"any", -5, false},        {"whatever", -5, false},
    };
    for (const Case& c : cases) {
        // No form for x at all: the inputs are looked at before the forms.
        Formula formula = make_formula({{"x", "any"}, {"a", c.sign}}, {}, {});
        // make_formula has put an empty list under "x"; clearing removes the entry itself, so an
        // accepted input can only end in NoForm.
        formula.forms.clear();
        const UnknownResult result = solve_for_unknown(formula, "x", {{"a", c.value}});
        const auto* outside = result.get_if<UnknownResult::InputOutsideSign>();
        EXPECT_EQ(outside != nullptr, c.refused) << c.sign << " " << c.value;
        if (outside != nullptr) {
            EXPECT_EQ(outside->name, "a");
            // Plain equality is enough here because the NaN row expects no refusal and does not
            // reach this line.
            EXPECT_EQ(outside->value, c.value);
        } else {
            // NoForm shows that the input passed the sign check and the solver went on to look for
            // a form.
            EXPECT_NE(result.get_if<UnknownResult::NoForm>(), nullptr) << c.sign << " " << c.value;
        }
    }
}

TEST(SolveUnknownInputs, FirstSymbolInOrderDecides) {
    // Both inputs break their signs. The formula lists b before a while the bindings are written
    // with a first, so an answer of b shows that the formula's symbol order decides.
    const Formula formula = make_formula({{"x", "any"}, {"b", "positive"}, {"a", "nonnegative"}}, {}, {});
    const UnknownResult result = solve_for_unknown(formula, "x", {{"a", -1.0}, {"b", -2.0}});
    const auto* outside = result.get_if<UnknownResult::InputOutsideSign>();
    ASSERT_NE(outside, nullptr);
    EXPECT_EQ(outside->name, "b");
    EXPECT_EQ(outside->value, -2.0);
}

TEST(SolveUnknownForms, NoEntryOrEmptyListIsNoForm) {
    Formula formula = equals_a("any", {});
    // The assertion inside returns from the lambda only, so a failure for "x" does not keep "y"
    // from being checked.
    auto check = [&](const char* unknown) {
        const UnknownResult result = solve_for_unknown(formula, unknown, {{"a", 1.0}});
        const auto* none = result.get_if<UnknownResult::NoForm>();
        ASSERT_NE(none, nullptr) << unknown;
        // The result carries the name that was asked for, even for "y", which is not a symbol of
        // the formula.
        EXPECT_EQ(none->name, unknown);
    };
    check("x");  // an empty list
    check("y");  // no entry
}

// ---- Roots, signs and merging ---------------------------------------------

TEST(SolveUnknownRoots, TwoRootsInThePacksOrder) {
    // The discriminant is 1 + 24 = 25, so the roots are (-1 + 5) / 2 = 2 and (-1 - 5) / 2 = -3.
    // With sign "any" both are kept.
    const UnknownResult result = solve_for_unknown(quadratic("any"), "x", {{"b", 1.0}, {"c", -6.0}});
    const auto* several = result.get_if<UnknownResult::SeveralValues>();
    ASSERT_NE(several, nullptr);
    EXPECT_EQ(several->name, "x");
    EXPECT_EQ(several->values, (std::vector<double>{2, -3}));
}

TEST(SolveUnknownRoots, SignOfTheUnknownRejectsARoot) {
    // Same equation and roots as the test above, but -3 is not allowed for a nonnegative unknown.
    // One value is left, so the result is Found rather than SeveralValues.
    const UnknownResult result = solve_for_unknown(quadratic("nonnegative"), "x", {{"b", 1.0}, {"c", -6.0}});
    const auto* found = result.get_if<UnknownResult::Found>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->value, 2);
    EXPECT_LT(found->uncertainty, 1e-14);
}

TEST(SolveUnknownRoots, EveryRootRejectedIsAllRejectedInOrder) {
    // x^2 + 5x + 6: roots -2 and -3.
    const UnknownResult result = solve_for_unknown(quadratic("positive"), "x", {{"b", 5.0}, {"c", 6.0}});
    // The discriminant is 25 - 24 = 1, giving (-5 + 1) / 2 = -2 and (-5 - 1) / 2 = -3. The
    // rejected values are still reported, in the order of the forms.
    const auto* rejected = result.get_if<UnknownResult::AllRejected>();
    ASSERT_NE(rejected, nullptr);
    EXPECT_EQ(rejected->name, "x");
    EXPECT_EQ(rejected->values, (std::vector<double>{-2, -3}));
}

TEST(SolveUnknownRoots, NearEqualValuesMerge) {
    // Without residual terms every value passes the check as it stands, so
    // the forms' own values reach the merging unpolished.
    struct Case {
        // The value bound to b, which the second form returns as it is; the first form is the
        // constant 2.
        double second;
        std::size_t count;
    };
    // Differences from 2 of 1e-10 and 1e-6 merge into one value, while 1e-5 keeps two apart. The
    // cases bracket the merging tolerance, so changing it beyond that span fails here.
    for (const Case c : {Case{2.0000000001, 1}, Case{2.000001, 1}, Case{2.00001, 2}}) {
        Formula formula = make_formula({{"x", "any"}}, {}, {form_of(R"({"n": 2})"), form_of(R"({"s": "b"})")});
        const UnknownResult result = solve_for_unknown(formula, "x", {{"b", c.second}});
        if (c.count == 1) {
            const auto* found = result.get_if<UnknownResult::Found>();
            ASSERT_NE(found, nullptr) << c.second;
            EXPECT_EQ(found->value, 2);  // the first value found stays
        } else {
            const auto* several = result.get_if<UnknownResult::SeveralValues>();
            ASSERT_NE(several, nullptr) << c.second;
            EXPECT_EQ(several->values, (std::vector<double>{2, c.second}));
        }
    }
}

TEST(SolveUnknownRoots, ImaginaryNoiseIsRealBeyondItNot) {
    struct Case {
        double im;
        bool real;
    };
    // At a real part of 5, an imaginary part of 4.9e-9 is still dropped as noise and 1e-8 is not.
    // The negative case shows that its size counts, not its sign.
    for (const Case c : {Case{1e-12, true}, Case{-4.9e-9, true}, Case{1e-8, false}}) {
        // The form is a plus the complex constant 0 + im i. number_text is needed because
        // std::to_string prints six decimals and would turn 1e-12 into zero.
        const std::string form = R"({"+": [{"s": "a"}, {"c": [0, )" + number_text(c.im) + "]}]}";
        const UnknownResult result = solve_for_unknown(equals_a("any", {form_of(form)}), "x", {{"a", 5.0}});
        if (c.real) {
            const auto* found = result.get_if<UnknownResult::Found>();
            ASSERT_NE(found, nullptr) << c.im;
            EXPECT_EQ(found->value, 5);
        } else {
            // A value that is truly complex counts as no value from that form, so with no other
            // form the result is the same as having none.
            EXPECT_NE(result.get_if<UnknownResult::NoForm>(), nullptr) << c.im;
        }
    }
}

// ---- Choosing the expression of a form ------------------------------------

TEST(SolveUnknownChoice, FailingFormIsSkipped) {
    // The first form needs a symbol nobody gave; the second answers.
    const UnknownResult result =
        solve_for_unknown(equals_a("any", {form_of(R"({"s": "nowhere"})"), form_of(R"({"s": "a"})")}), "x",
                          {{"a", 3.0}});
    const auto* found = result.get_if<UnknownResult::Found>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->value, 3);
}

TEST(SolveUnknownChoice, AltAndVariantsStandInForAnInfiniteForm) {
    // Zero to the power -1 is infinite, so this form gives no usable value of its own.
    const char* infinite = R"({"^": [{"n": 0}, {"n": -1}]})";
    FormVariant with_alt = form_of(infinite);
    with_alt.alt = expr(R"({"s": "a"})");
    FormVariant with_variant = form_of(infinite);
    with_variant.alt = expr(infinite);
    // Here alt is infinite as well, the first variant needs an unbound symbol and the second is
    // infinite again. Only the third, 1 * a, gives 7, so the search has to go past failing and
    // infinite candidates to the end of the list.
    with_variant.variants = {expr(R"({"s": "nowhere"})"), expr(infinite), expr(R"({"*": [{"n": 1}, {"s": "a"}]})")};
    for (const FormVariant& form : {with_alt, with_variant}) {
        const UnknownResult result = solve_for_unknown(equals_a("any", {form}), "x", {{"a", 7.0}});
        const auto* found = result.get_if<UnknownResult::Found>();
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->value, 7);
    }
}

TEST(SolveUnknownChoice, TighterVariantReplacesACancellingForm) {
    // (a + b) - b loses every digit of a = 2 next to b = 1e16; the variant a
    // keeps them. Without the variant no digit is certain.
    FormVariant form = form_of(R"({"+": [{"s": "a"}, {"s": "b"}, {"*": [{"n": -1}, {"s": "b"}]}]})");
    const ExprBindings bindings = {{"a", 2.0}, {"b", 1e16}};
    // This formula takes its copy of the form before the variant is added below. Building it after
    // that line would give both formulas the variant and leave nothing to compare.
    Formula alone = equals_a("positive", {form});
    form.variants = {expr(R"({"s": "a"})")};
    Formula with_variant = equals_a("positive", {form});

    const UnknownResult tighter = solve_for_unknown(with_variant, "x", bindings);
    const auto* found = tighter.get_if<UnknownResult::Found>();
    ASSERT_NE(found, nullptr);
    // The variant's value 2 is exact, since it only reads a, and it satisfies x - a = 0.
    EXPECT_EQ(found->value, 2);

    const UnknownResult cancelled = solve_for_unknown(alone, "x", bindings);
    const auto* rejected = cancelled.get_if<UnknownResult::AllRejected>();
    ASSERT_NE(rejected, nullptr);
    // The rejected value is 0 and not 2: with no certain digit, zero stands for the result, and
    // zero is not allowed for a positive unknown.
    EXPECT_EQ(rejected->values, (std::vector<double>{0}));
}

// ---- Cancellation -----------------------------------------------------------

TEST(SolveUnknownCancellation, NoDigitLeftByUnknownSign) {
    // x = a + b with a = 1e16 and b the double just above -1e16: the sum is 2
    // with a rounding bound of about 9, so no digit of it is certain.
    const Formula base = make_formula({{"x", "any"}, {"a", "any"}, {"b", "any"}},
                                      {R"({"s": "x"})", R"({"*": [{"n": -1}, {"s": "a"}]})",
                                       R"({"*": [{"n": -1}, {"s": "b"}]})"},
                                      {form_of(R"({"+": [{"s": "a"}, {"s": "b"}]})")});
    // Near 1e16 neighbouring doubles are 2 apart, so 2 - 1e16 is exact. The inputs themselves
    // carry no rounding, yet the bound of the sum is larger than the sum.
    const ExprBindings bindings = {{"a", 1e16}, {"b", 2 - 1e16}};
    for (const char* sign : {"positive", "nonnegative", "any"}) {
        Formula formula = base;
        // symbols[0] is x, the first symbol listed. The formula is a fresh copy in each round, so
        // one sign does not carry over into the next.
        formula.symbols[0].sign = sign;
        const UnknownResult result = solve_for_unknown(formula, "x", bindings);
        if (std::string(sign) == "positive") {
            const auto* rejected = result.get_if<UnknownResult::AllRejected>();
            ASSERT_NE(rejected, nullptr);
            EXPECT_EQ(rejected->values, (std::vector<double>{0}));
        } else {
            // Zero is all that is certain, with the form's own bound.
            const auto* found = result.get_if<UnknownResult::Found>();
            ASSERT_NE(found, nullptr) << sign;
            EXPECT_EQ(found->value, 0);
            // Evaluating the same form directly gives the bound that the solver is expected to
            // pass on unchanged, which is why the comparison below is exact.
            const auto bounded = eval_with_error(formula.forms.at("x")[0].form, bindings);
            ASSERT_TRUE(bounded.has_value());
            EXPECT_EQ(found->uncertainty, bounded->err);
            // The exact sum is 2 and the reported value is 0, so the uncertainty has to exceed 2
            // for the answer to cover the truth.
            EXPECT_GT(found->uncertainty, 2);
        }
    }
}

TEST(SolveUnknownCancellation, Log1pThatCannotBeTrustedIsUnreliable) {
    // log1p(-1) is not finite; log1p(a - a) is an exact zero that the bounds
    // cannot vouch for.
    for (const char* form : {R"({"f": "log1p", "a": [{"n": -1}]})",
                             R"({"f": "log1p", "a": [{"+": [{"s": "a"}, {"*": [{"n": -1}, {"s": "a"}]}]}]})"}) {
        // The first form does not read a at all; the second uses a = 1 only to subtract it from
        // itself.
        const UnknownResult result = solve_for_unknown(equals_a("any", {form_of(form)}), "x", {{"a", 1.0}});
        const auto* unreliable = result.get_if<UnknownResult::Unreliable>();
        // Unreliable is kept apart from NoForm and AllRejected: a form existed, but its result is
        // neither accepted nor turned down for its sign.
        ASSERT_NE(unreliable, nullptr) << form;
        EXPECT_EQ(unreliable->name, "x");
    }
}

// ---- Beyond the double range --------------------------------------------------

struct RangeCase {
    const char* form;
    const char* x_sign;
    // The bound input; the forms are exp(z) or -exp(z), so z sets the magnitude of x.
    double z;
    int expect;  // 0 OutOfRange, 1 OutOfRangeWrongSign, 2 Found
    // The expected base-10 logarithm of the magnitude of x. It is not compared when a value is
    // expected to be found.
    double exponent;
    // The sign the value would have had; compared only for the wrong-sign outcome and 0 in the
    // other rows.
    int sign;
};

TEST(SolveUnknownRange, OverflowUnderflowAndSubnormal) {
    const char* exp_z = R"({"f": "exp", "a": [{"s": "z"}]})";
    const char* minus_exp_z = R"({"*": [{"n": -1}, {"f": "exp", "a": [{"s": "z"}]}]})";
    // exp of this is 10^400, far above the largest double of about 1.8e308.
    const double z400 = 400 * ln_10;
    // For overflow the sign of x matters: -10^400 is merely out of range for "any" but of the
    // wrong sign for "positive" and "nonnegative". The last row differs: a negative value too
    // small for a normal double is reported as out of range even for a positive unknown.
    const std::vector<RangeCase> cases = {
        {exp_z, "positive", z400, 0, 400, 0},
        {exp_z, "any", z400, 0, 400, 0},
        {minus_exp_z, "any", z400, 0, 400, 0},
        {minus_exp_z, "positive", z400, 1, 400, -1},
        {minus_exp_z, "nonnegative", z400, 1, 400, -1},
        // exp(-1000) underflows to 0: too small for a positive unknown, a
        // plain zero otherwise.
        {exp_z, "positive", -1000, 0, -1000 / ln_10, 0},
        {exp_z, "nonnegative", -1000, 2, 0, 0},
        // exp(-713) is about 1.6e-310, a subnormal double.
        {exp_z, "any", -713, 0, -713 / ln_10, 0},
        {minus_exp_z, "positive", -713, 0, -713 / ln_10, 0},
    };
    for (const RangeCase& c : cases) {
        const Formula formula = make_formula({{"x", c.x_sign}, {"z", "any"}},
                                             {R"({"s": "x"})", R"({"*": [{"n": -1}, {"f": "exp", "a": [{"s": "z"}]}]})"},
                                             {form_of(c.form)});
        const UnknownResult result = solve_for_unknown(formula, "x", {{"z", c.z}});
        const std::string label = std::string(c.form) + " " + c.x_sign + " " + std::to_string(c.z);
        if (c.expect == 0) {
            const auto* range = result.get_if<UnknownResult::OutOfRange>();
            ASSERT_NE(range, nullptr) << label;
            // In the overflow rows the double result is infinite and in the underflow row it is
            // zero, so the exponent has to be worked out without it.
            EXPECT_NEAR(range->exponent, c.exponent, 1e-9) << label;
            EXPECT_EQ(range->name, "x");
        } else if (c.expect == 1) {
            const auto* wrong = result.get_if<UnknownResult::OutOfRangeWrongSign>();
            ASSERT_NE(wrong, nullptr) << label;
            EXPECT_EQ(wrong->sign, c.sign) << label;
            EXPECT_NEAR(wrong->exponent, c.exponent, 1e-9) << label;
        } else {
            const auto* found = result.get_if<UnknownResult::Found>();
            ASSERT_NE(found, nullptr) << label;
            // The true value is positive but rounds to 0, which a nonnegative unknown may take.
            EXPECT_EQ(found->value, 0);
        }
    }
}

TEST(SolveUnknownRange, SubnormalExponentIsTheValuesLog10) {
    // There are no residual terms, so only the range of the product is under test.
    const Formula formula = make_formula({{"x", "any"}, {"a", "any"}, {"b", "any"}}, {},
                                         {form_of(R"({"*": [{"s": "a"}, {"s": "b"}]})")});
    const double value = 1e-300 * 1e-10;
    // Makes sure the premise holds: 2^-1022 is the smallest normal double, about 2.2e-308, and the
    // product is about 1e-310.
    ASSERT_LT(value, 0x1p-1022);
    const UnknownResult result = solve_for_unknown(formula, "x", {{"a", 1e-300}, {"b", 1e-10}});
    const auto* range = result.get_if<UnknownResult::OutOfRange>();
    ASSERT_NE(range, nullptr);
    // The product survives as a subnormal double, so its exponent can be taken from the value
    // itself and must match exactly. The next line compares it with the decimal exponent -310.
    EXPECT_EQ(range->exponent, log10_of_positive(value));
    EXPECT_NEAR(range->exponent, -310, 1e-6);
}

TEST(SolveUnknownRange, AFoundValueOutranksTheFlags) {
    // One form overflows, the next gives the value: the value wins.
    const Formula formula = make_formula({{"x", "any"}, {"z", "any"}, {"a", "any"}}, {x_minus_a[0], x_minus_a[1]},
                                         {form_of(R"({"f": "exp", "a": [{"s": "z"}]})"), form_of(R"({"s": "a"})")});
    // exp(1000) is about 10^434, so the first form alone would be out of range. The second gives
    // 4, which satisfies x - a = 0.
    const UnknownResult result = solve_for_unknown(formula, "x", {{"z", 1000.0}, {"a", 4.0}});
    const auto* found = result.get_if<UnknownResult::Found>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->value, 4);
}

// ---- Newton polishing -------------------------------------------------------

TEST(SolveUnknownNewton, PolishesANearbyValueOnly) {
    // x^2 = a with a closed form off by a relative `error`: within a
    // thousandth Newton brings it to the root; farther off it takes no step
    // and the residual check refuses the value.
    struct Case {
        double error;
        bool found;
    };
    // The first two errors lie below a relative 1e-3 and the third above it. With an error of 1e-2
    // the form gives 1.01 * sqrt(2), whose square is 2.0402 instead of 2, and that mismatch is
    // what the residual check refuses.
    for (const Case c : {Case{1e-5, true}, Case{5e-4, true}, Case{1e-2, false}}) {
        const std::string form = R"({"*": [{"n": )" + number_text(1 + c.error) +
                                 R"(}, {"^": [{"s": "a"}, {"q": [1, 2]}]}]})";
        const Formula formula = make_formula({{"x", "positive"}, {"a", "positive"}},
                                             {R"({"^": [{"s": "x"}, {"n": 2}]})", R"({"*": [{"n": -1}, {"s": "a"}]})"},
                                             {form_of(form)});
        const UnknownResult result = solve_for_unknown(formula, "x", {{"a", 2.0}});
        const auto* found = result.get_if<UnknownResult::Found>();
        ASSERT_EQ(found != nullptr, c.found) << c.error;
        if (found == nullptr) {
            // A value refused by the residual check is not listed as rejected, since AllRejected
            // is for signs; the form simply counts as having given nothing.
            EXPECT_NE(result.get_if<UnknownResult::NoForm>(), nullptr);
            continue;
        }
        // The true root must lie within the claimed uncertainty. The two checks after it keep this
        // from passing through a poor value with a wide bound.
        EXPECT_LE(std::fabs(found->value - std::sqrt(2.0)), found->uncertainty) << c.error;
        EXPECT_NEAR(found->value, std::sqrt(2.0), 2e-15) << c.error;
        EXPECT_LT(found->uncertainty, 1e-14);
    }
}

TEST(SolveUnknownNewton, DecayRateFromItsClosedForm) {
    // n = n0 exp(-k t), solved for k = log(n0 / n) / t.
    Formula formula = make_formula(
        {{"n", "positive"}, {"n0", "positive"}, {"x", "nonnegative"}, {"t", "positive"}},
        {R"({"s": "n"})", R"({"*": [{"n": -1}, {"s": "n0"}, {"f": "exp", "a": [{"*": [{"n": -1}, {"s": "x"}, {"s": "t"}]}]}]})"},
        {form_of(R"({"*": [{"f": "log", "a": [{"*": [{"s": "n0"}, {"^": [{"s": "n"}, {"n": -1}]}]}]},
                            {"^": [{"s": "t"}, {"n": -1}]}]})")});
    // n0 / n is 4, so the rate is log(4) / 3, about 0.462.
    const UnknownResult result = solve_for_unknown(formula, "x", {{"n", 250.0}, {"n0", 1000.0}, {"t", 3.0}});
    const auto* found = result.get_if<UnknownResult::Found>();
    ASSERT_NE(found, nullptr);
    EXPECT_NEAR(found->value, std::log(4.0) / 3, 1e-15);
    EXPECT_LT(found->uncertainty, 1e-14);
    // The answer satisfies the formula's own check.
    ExprBindings solved = {{"n", 250.0}, {"n0", 1000.0}, {"t", 3.0}, {"x", found->value}};
    // The residual is evaluated with x bound like any other symbol, so the solved value has to be
    // among the bindings.
    const auto ratio = residual_ratio(formula, solved);
    ASSERT_TRUE(ratio.has_value());
    EXPECT_TRUE(residual_accepted(*ratio));
}

TEST(SolveUnknownNewton, UncomputableResidualAcceptsNothing) {
    // The residual needs a symbol nobody gave: neither polishing nor the
    // acceptance check can run, so the form's value is not taken.
    const Formula formula = make_formula({{"x", "any"}, {"a", "any"}}, {R"({"s": "x"})", R"({"s": "nowhere"})"},
                                         {form_of(R"({"s": "a"})")});
    // A residual that cannot be computed differs from an empty one: without terms every value
    // passes, but here no value does, although the form itself evaluates to 1.
    EXPECT_NE(solve_for_unknown(formula, "x", {{"a", 1.0}}).get_if<UnknownResult::NoForm>(), nullptr);
}

}  // namespace
}  // namespace qo
