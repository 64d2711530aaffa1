// Tests of equality, identity and ordering.
#include "qo/py/compare.h"

#include <gtest/gtest.h>

#include "qo/py/work_limit.h"
#include "sample_values.h"

namespace qo {
namespace {

using namespace qo::test;

// Each row states one expectation that is checked with the operands in both orders, so a row can
// only describe a symmetric outcome. The text in what is printed when a check fails.
struct EqCase {
    const char* what;
    PyValue a, b;
    bool equal;
};

TEST(CompareEq, RulesAcrossKinds) {
    // The same list value stands on both sides of its row. An identity shortcut would call it
    // equal, but the row expects false, because the nan inside is compared by value and equals
    // nothing.
    const PyValue shared_nan_list = list({float_(nan())});
    // The body is never called here. The function is only an operand, and the row expects it to be
    // unequal even to itself.
    const PyValue fn = PyValue::new_function([](std::span<const PyValue>) -> PyResult { return PyValue(); });
    // The number rows pin which pairs meet exactly and which as doubles. The double 0.1 is not
    // exactly 1/10, so it differs from the fraction, yet the complex row turns 1/10 into a double
    // first and finds them equal. In the same way 2^53 + 1 as a small int rounds to 2^53 and
    // equals that float, while the bigint 2^63 + 1 is compared exactly and differs from 2^63.
    const EqCase cases[] = {
        {"int and bool", int_(1), boolean(true), true},
        {"int and float", int_(1), float_(1.0), true},
        {"int and fraction", int_(1), frac(1, 1), true},
        {"int and complex", int_(1), complex_(1.0, 0.0), true},
        {"int and expr", int_(1), expr_ratio(1, 1), true},
        {"float 0.1 is not 1/10 exactly", float_(0.1), frac(1, 10), false},
        {"float 0.5 is 1/2", float_(0.5), frac(1, 2), true},
        {"float 0.5 and expr 1/2", float_(0.5), expr_ratio(1, 2), true},
        {"float 0.1 and expr 1/10", float_(0.1), expr_ratio(1, 10), false},
        {"complex rule meets a fraction as a double", complex_(0.1, 0.0), frac(1, 10), true},
        {"complex with imaginary part", complex_(1.0, 1.0), int_(1), false},
        {"list and tuple", list({int_(1), int_(2)}), tuple({int_(1), int_(2)}), false},
        {"lists", list({int_(1), str("a")}), list({float_(1.0), str("a")}), true},
        {"lists of other lengths", list({int_(1)}), list({int_(1), int_(1)}), false},
        {"sets in another order", set({int_(1), int_(2)}), set({int_(2), int_(1)}), true},
        {"sets of other sizes", set({int_(1)}), set({int_(1), int_(2)}), false},
        {"dicts in another order", dict({{str("a"), int_(1)}, {str("b"), int_(2)}}),
         dict({{str("b"), int_(2)}, {str("a"), float_(1.0)}}), true},
        {"dicts with another value", dict({{str("a"), int_(1)}}), dict({{str("a"), int_(2)}}), false},
        {"nan with itself", float_(nan()), float_(nan()), false},
        {"a list holding nan with itself", shared_nan_list, shared_nan_list, false},
        {"signed zeros", float_(0.0), float_(-0.0), true},
        {"text and number", str("1"), int_(1), false},
        {"texts", str("\xc3\xa9"), str("\xc3\xa9"), true},
        {"none and none", none(), none(), true},
        {"none and zero", none(), int_(0), false},
        {"zero and none", int_(0), none(), false},
        {"bigint and float, exactly", big(pow2(63)), float_(9223372036854775808.0), true},
        {"bigint one past a float", big(pow2(63) + 1), float_(9223372036854775808.0), false},
        {"bigint and infinity", big(pow2(63)), float_(inf()), false},
        {"bigint and nan", big(pow2(63)), float_(nan()), false},
        {"int and float meet as doubles", int_(9007199254740993), float_(9007199254740992.0), true},
        {"fraction and text", frac(1, 2), str("1/2"), false},
        {"bool and fraction", boolean(true), frac(1, 1), true},
        {"symbols", symbol("x"), symbol("x"), true},
        {"symbol and text", symbol("x"), str("x"), false},
        {"dict and expr", dict({}), expr_ratio(0, 1), false},
        {"function with itself", fn, fn, false},
    };
    // Swapping the operands catches a rule that was written for one order of kinds and forgotten
    // for the other, as with none and zero.
    for (const auto& c : cases) {
        EXPECT_EQ(eq(c.a, c.b), c.equal) << c.what;
        EXPECT_EQ(eq(c.b, c.a), c.equal) << c.what << " (swapped)";
    }
}

TEST(CompareEq, PolysEqualOnlyPolys) {
    Poly p;
    p.gen = "x";
    p.coeffs = {BigRational::from_int(1), BigRational::from_int(2)};
    Poly q = p;
    // This differs from p in the generator name alone, so the check on it fails if only
    // coefficients are compared.
    Poly other_gen = p;
    other_gen.gen = "y";
    // A constant polynomial has the numeric value 1 but must still differ from the int 1 and from
    // an expression of value 1. Polynomials are equal to nothing but polynomials, whichever side
    // they stand on.
    Poly one = Poly::constant(BigRational::from_int(1), "x");
    EXPECT_TRUE(eq(PyValue::from_poly(p), PyValue::from_poly(q)));
    EXPECT_FALSE(eq(PyValue::from_poly(p), PyValue::from_poly(other_gen)));
    EXPECT_FALSE(eq(PyValue::from_poly(one), int_(1)));
    EXPECT_FALSE(eq(expr_ratio(1, 1), PyValue::from_poly(one)));
}

TEST(CompareIs, IdentityRules) {
    // These values are built once and used on both sides of a row, so both operands share one
    // payload. Two separate calls of str("a") give equal texts with separate payloads, which are
    // not identical.
    const PyValue text = str("a");
    const PyValue items = list({});
    const PyValue fn = PyValue::new_function([](std::span<const PyValue>) -> PyResult { return PyValue(); });
    const PyValue q = frac(1, 2);
    struct Row {
        const char* what;
        PyValue a, b;
        // Ints have no shared payload to compare, so the outcome follows the value: -5 to 256 are
        // identical to themselves, while -6 and 257, just outside that range, are not. Functions
        // and fractions are never identical in this table, even when the very same value is on
        // both sides.
        bool same;
    } const cases[] = {
        {"none", none(), none(), true},
        {"bools", boolean(true), boolean(true), true},
        {"bool and int", boolean(true), int_(1), false},
        {"cached int 256", int_(256), int_(256), true},
        {"cached int -5", int_(-5), int_(-5), true},
        {"int 257", int_(257), int_(257), false},
        {"int -6", int_(-6), int_(-6), false},
        {"same text payload", text, text, true},
        {"equal texts apart", str("a"), str("a"), false},
        {"same list", items, items, true},
        {"floats", float_(1.0), float_(1.0), false},
        {"same function", fn, fn, false},
        {"same fraction payload", q, q, false},
    };
    for (const auto& c : cases) EXPECT_EQ(is(c.a, c.b), c.same) << c.what;
}

// The expected outcome is a Result, so one table can hold orderings and errors side by side and
// compare them with a single check.
struct OrderCase {
    const char* what;
    PyValue a, b;
    Result<Ordering> expected;
};

TEST(CompareOrder, ThreeWay) {
    const auto less = Ordering::Less;
    const auto greater = Ordering::Greater;
    const auto equal = Ordering::Equal;
    // These two errors mark different situations. Kinds that have no order between them give the
    // type error, while a nan between numbers gives the unsupported error, because no ordering can
    // describe it.
    const auto type_error = fail(PyError::type("'<' not supported"));
    const auto nan_error = fail(PyError::unsupported("nan"));
    // Sequences are decided by their first unequal pair: (1, 'a') against (1, 2) passes over the
    // equal ones and then fails, since a text and an int have no order. Only when no pair differs
    // does the shorter one come first. Numbers outside the small ints are compared exactly: the
    // double nearest 1/3 lies slightly below it, so the fraction is greater, and 2^64 + 1 is
    // greater than the float 2^64.
    const OrderCase cases[] = {
        {"shorter list first", list({int_(1)}), list({int_(1), int_(2)}), less},
        {"text by first difference", str("b"), str("abc"), greater},
        {"text by code point", str("\xc3\xa9"), str("z"), greater},
        {"equal texts", str("ab"), str("ab"), equal},
        {"list and tuple", list({int_(1)}), tuple({int_(1)}), type_error},
        {"tuples by first unequal item", tuple({int_(1), str("a")}), tuple({int_(1), str("b")}), less},
        {"first unequal items without an order", tuple({int_(1), str("a")}), tuple({int_(1), int_(2)}), type_error},
        {"nan and float", float_(nan()), float_(1.0), nan_error},
        {"bigint and infinity", big(pow2(63)), float_(inf()), less},
        {"minus infinity and fraction", float_(-inf()), frac(1, 2), less},
        {"bigint and nan", big(pow2(63)), float_(nan()), nan_error},
        {"fraction and text", frac(1, 2), str("a"), fail(PyError::type("unsupported operand for <"))},
        {"fraction 1/3 above its double", frac(1, 3), float_(1.0 / 3.0), greater},
        {"exact past the double", big(pow2(64) + 1), float_(18446744073709551616.0), greater},
        {"int and negative bigint", int_(INT64_MIN), big(-pow2(63) - 1), greater},
        {"bool and int", boolean(true), int_(2), less},
        {"nearby large ints stay exact", int_(INT64_MAX - 1), int_(INT64_MAX), less},
        {"int and complex", int_(1), complex_(1.0, 0.0), type_error},
        {"none", none(), none(), type_error},
        {"sets", set({}), set({}), type_error},
        {"text and int", str("a"), int_(1), type_error},
        {"expr with a free symbol", symbol("x"), int_(1), fail(PyError::type("Cannot convert expression to float"))},
        {"expr through doubles", expr_ratio(1, 2), float_(0.4), greater},
        {"expr and text", expr_ratio(1, 2), str("a"), fail(PyError::type("a number is required"))},
    };
    for (const auto& c : cases) EXPECT_EQ(compare(c.a, c.b), c.expected) << c.what;
}

TEST(CompareOrder, ExactCompareDecidesInfinitiesFirstAndReportsBothErrors) {
    using Opt = Result<std::optional<Ordering>>;
    // An infinity settles the answer before the other operand is converted, which is why even a
    // text gets an ordering here instead of an error.
    EXPECT_EQ(exact_compare(str("a"), float_(inf())), Opt(std::optional(Ordering::Less)));  // a is not examined
    EXPECT_EQ(exact_compare(float_(-inf()), str("a")), Opt(std::optional(Ordering::Less)));
    // For two numbers, nan is reported as an empty optional and not as an error, leaving the
    // caller to choose what it means.
    EXPECT_EQ(exact_compare(float_(nan()), int_(1)), Opt(std::optional<Ordering>()));
    // Nan does not settle the answer the way an infinity does: the text is still examined, and its
    // type error wins over the empty result.
    EXPECT_EQ(exact_compare(float_(nan()), str("a")), fail(PyError::type("unsupported operand for <")));
    EXPECT_EQ(exact_compare(frac(1, 2), float_(0.5)), Opt(std::optional(Ordering::Equal)));
    EXPECT_EQ(exact_compare(float_(-0.0), int_(0)), Opt(std::optional(Ordering::Equal)));
}

// Both results are listed because neither follows from the other. Equal operands give false and
// true, whereas nan on the double path and disjoint sets give false for both.
struct LtLeCase {
    const char* what;
    PyValue a, b;
    Result<bool> lt, le;
};

TEST(CompareLtLe, PathsAndResults) {
    // Doubles at 2^53 and above cannot hold every integer: 2^53 + 1 rounds down to this value, and
    // INT64_MAX, which is 2^63 - 1, rounds up to the next one. These are the edges where the
    // double path and the exact path give different answers.
    const PyValue two53 = float_(9007199254740992.0);
    const PyValue two63 = float_(9223372036854775808.0);
    const auto nan_error = fail(PyError::unsupported("nan"));
    // An int against a float goes through doubles, so 2^53 + 1 is not less than 2^53 but is less
    // or equal. A bigint is compared exactly, so 2^63 + 1 is neither. Nan follows the same split:
    // plain false on the double path, an error against a bigint. For two sets, lt means proper
    // subset and le means subset.
    const LtLeCase cases[] = {
        {"int and float meet as doubles", int_(9007199254740993), two53, false, true},
        {"float and int meet as doubles", two53, int_(9007199254740993), false, true},
        {"int max rounds up to 2^63", int_(INT64_MAX), two63, false, true},
        {"int pairs stay exact", int_(INT64_MAX - 1), int_(INT64_MAX), true, true},
        {"bigint and float exactly", big(pow2(63) + 1), two63, false, false},
        {"float and bigint exactly", two63, big(pow2(63) + 1), true, true},
        {"nan on the double path", float_(nan()), float_(1.0), false, false},
        {"nan with an int", int_(1), float_(nan()), false, false},
        {"nan against a bigint", float_(nan()), big(pow2(64)), nan_error, nan_error},
        {"proper subset", set({int_(1)}), set({int_(1), int_(2)}), true, true},
        {"same set", set({int_(1)}), set({float_(1.0)}), false, true},
        {"disjoint sets", set({int_(1)}), set({int_(2)}), false, false},
        {"set and list", set({}), list({}), fail(PyError::type("unsupported operand for <")),
         fail(PyError::type("unsupported operand for <="))},
        {"list and set", list({}), set({}), fail(PyError::type("unsupported operand for <")),
         fail(PyError::type("unsupported operand for <="))},
        {"texts", str("a"), str("b"), true, true},
        {"equal tuples", tuple({int_(1)}), tuple({int_(1)}), false, true},
        {"list and tuple", list({}), tuple({}), fail(PyError::type("'<' not supported")),
         fail(PyError::type("'<' not supported"))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lt(c.a, c.b), c.lt) << c.what;
        EXPECT_EQ(le(c.a, c.b), c.le) << c.what;
    }
}

// The step counter outlives a single test, so the fixture saves it before each test and puts it
// back afterwards. Without that, the steps counted here would carry over into later tests.
class CompareWork : public ::testing::Test {
protected:
    void SetUp() override { saved_ = work_counter(); }
    void TearDown() override { work_counter() = saved_; }
    WorkCounter saved_;
};

TEST_F(CompareWork, LtAndLeCountOneStepEachEvenWhenTheyFail) {
    // The counter need not be zero at this point, so the test measures the difference from its
    // current value.
    uint64_t start = work_steps();
    (void)lt(int_(1), int_(2));
    (void)le(float_(1.0), int_(2));
    (void)lt(set({}), list({}));
    (void)le(str("a"), int_(1));
    // Two of the four calls fail, one on a set against a list and one on a text against an int,
    // and they still count one step each.
    EXPECT_EQ(work_steps(), start + 4);
    (void)eq(int_(1), int_(2));
    (void)compare(list({int_(1)}), list({int_(2)}));
    // The total has not moved, so eq and compare do not count steps, not even when compare walks
    // into lists.
    EXPECT_EQ(work_steps(), start + 4);
}

TEST_F(CompareWork, StepIsCountedBeforeTheOperandsAreLookedAt) {
    // This leaves room for exactly one more step. The next call uses it up and still succeeds, as
    // reaching the limit is not yet exceeding it.
    set_work_limit(work_steps() + 1);
    EXPECT_EQ(lt(int_(1), int_(2)), true);
    EXPECT_FALSE(work_limit_hit());
    // A set against a list would normally give a type error. Getting the work limit error instead
    // shows that the step is counted before the kinds are checked.
    EXPECT_EQ(lt(set({}), list({})), fail(PyError::unsupported("work limit")));
    EXPECT_TRUE(work_limit_hit());
    // Once the limit is hit, later calls fail as well, even for two ints that compare easily.
    EXPECT_EQ(le(int_(1), int_(2)), fail(PyError::unsupported("work limit")));
}

TEST(CompareNesting, SelfHoldingContainersEndWithoutExhaustingTheStack) {
    PyValue l = list({int_(1)});
    // The list now holds itself as its second item, so a comparison that simply follows the items
    // would never end.
    l.list().items.push_back(l);
    // When the nesting goes too deep, eq answers false, even though both sides are the same list.
    // The ordering below reports an error of kind Other instead.
    EXPECT_FALSE(eq(l, l));
    auto order = compare(l, l);
    // The error may only be read from a failed result, so the test stops here if an ordering came
    // back.
    ASSERT_FALSE(order.has_value());
    EXPECT_EQ(order.error().kind, ErrorKind::Other);
    l.list().items.pop_back();  // break the cycle so the list is released

    PyValue s = set({});
    // The same cycle in a set covers the subset test too, which also gives up with false. It is
    // broken again before the end of the test.
    s.set().items.push_back(s);
    EXPECT_FALSE(eq(s, s));
    EXPECT_FALSE(set_is_subset(s, s));
    s.set().items.pop_back();
}

TEST(CompareNesting, NestingWithinTheBoundComparesNormally) {
    PyValue a = int_(0), b = float_(0.0);
    // The two values differ in kind only at the innermost level, 0 against 0.0, so the comparison
    // has to go through all 500 lists to find them equal.
    for (int i = 0; i < 500; ++i) {
        a = list({a});
        b = list({b});
    }
    EXPECT_TRUE(eq(a, b));
    EXPECT_EQ(compare(a, b), Ordering::Equal);
}

TEST(CompareSubset, EmptySetIsASubsetAndNonSetsAreNot) {
    EXPECT_TRUE(set_is_subset(set({}), set({int_(1)})));
    // Membership goes by value, so True is found as 1.0.
    EXPECT_TRUE(set_is_subset(set({boolean(true)}), set({float_(1.0)})));
    EXPECT_FALSE(set_is_subset(set({int_(2)}), set({int_(1)})));
    // An empty list would pass a loop over its items, since there is nothing to miss. The kind has
    // to be checked first for this to be false.
    EXPECT_FALSE(set_is_subset(list({}), set({})));
}

}  // namespace
}  // namespace qo
