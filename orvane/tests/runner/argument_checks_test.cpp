// Tests of the procedures' argument checks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "qo/py/repr.h"
#include "runner/argument_checks.h"

namespace orvane {
namespace {

using qo::ErrorKind;
using qo::Kind;

// Checks the shared tests that procedures run on their arguments: conditions, sequences, counts,
// whole numbers, finite and positive numbers, and fractions. These short builders make qo values,
// the check under test runs on them, and refusal() turns a failed check into its message for
// comparison. Passing checks are judged by success alone or by the cleaned value they return, such
// as upper-case letters or a float turned into an integer.
PyValue str(std::string_view s) { return PyValue::new_str(s); }
PyValue f(double x) { return PyValue::from_f64(x); }
PyValue i(int64_t x) { return PyValue::from_i64(x); }
PyValue list(std::vector<PyValue> items) { return PyValue::new_list(std::move(items)); }

// The message of a Value refusal; fails the test for anything else.
std::string refusal(const PyResult& r) {
    if (r) {
        // Records the failure and goes on, since a fatal assertion cannot be used in a function
        // that returns a value. The empty text then also fails the caller's comparison.
        ADD_FAILURE() << "expected a refusal, got " << qo::repr(*r);
        return {};
    }
    EXPECT_EQ(r.error().kind, ErrorKind::Value);
    return r.error().message;
}

TEST(RunnerChecksRequire, TruthinessDecides) {
    EXPECT_TRUE(require(PyValue::from_bool(true), str("m"))->is_none());
    EXPECT_TRUE(require(list({i(1)}), str("m"))->is_none());
    for (const PyValue& falsy : {i(0), str(""), list({}), PyValue::none()}) {
        EXPECT_EQ(refusal(require(falsy, str("bad input"))), "bad input");
    }
    // This overload takes a plain bool and a plain message instead of two qo values.
    EXPECT_EQ(refusal(require(false, "x must be positive")), "x must be positive");
}

TEST(RunnerChecksSequence, KindsAndMessages) {
    struct Case {
        const char* seq;
        const char* kind;
        const char* expect;  // the cleaned text, or the refusal after "seq"
        bool passes;
    };
    const Case cases[] = {
        {"acgt", "DNA", "ACGT", true},
        {"ACGU", "DNA", " must be a DNA sequence of A, C, G and T only", false},
        {"ACGU", "RNA", "ACGU", true},
        {"ACGT", "RNA", " must be an RNA sequence of A, C, G and U only", false},
        {"ACGTU", "NUC", " must be a DNA (A, C, G, T) or RNA (A, C, G, U) sequence, not a mixture", false},
        {"ACGU", "NUC", "ACGU", true},
        {"AC GT", "DNA", " must be a DNA sequence of A, C, G and T only", false},
        {"MKWV", "PROTEIN", "MKWV", true},
        {"AB", "PROTEIN", " must be a protein sequence of the 20 standard one-letter amino-acid codes", false},
        {"ABCXYZ", "ANY", "ABCXYZ", true},
        {"AB-C", "ANY", " must be letters only", false},
        {"AB1", "ANY", " must be letters only", false},
        {"", "DNA", " must be a sequence of letters", false},
    };
    for (const Case& c : cases) {
        PyResult r = check_sequence(str(c.seq), "seq", c.kind);
        if (c.passes) {
            // Stops the test here, because r->str() needs a result.
            ASSERT_TRUE(r) << c.seq;
            EXPECT_EQ(r->str(), c.expect);
        } else {
            EXPECT_EQ(refusal(r), std::string("seq") + c.expect) << c.seq << " " << c.kind;
        }
    }
    // These are the 26 letters less the 20 standard codes, tried one at a time so that a single
    // wrongly accepted letter shows.
    for (char letter : std::string("BJOUXZ")) {
        EXPECT_FALSE(check_sequence(str(std::string(1, letter)), "seq", "PROTEIN")) << letter;
    }
    EXPECT_EQ(refusal(check_sequence(f(1.0), "seq1", "DNA")), "seq1 must be a sequence of letters");
}

TEST(RunnerChecksSequence, LengthBoundComesBeforeAlphabet) {
    EXPECT_TRUE(check_sequence(str(std::string(100000, 'A')), "seq", "DNA"));
    EXPECT_EQ(refusal(check_sequence(str(std::string(100001, 'A')), "seq", "DNA")), "seq: at most 100000 letters");
    // Digits break the alphabet rule too, so the length message proves which check comes first.
    EXPECT_EQ(refusal(check_sequence(str(std::string(100001, '1')), "seq", "DNA")), "seq: at most 100000 letters");
}

TEST(RunnerChecksCounts, CleansAndRefuses) {
    // The zero is dropped and 2.0 comes back as the integer 2, so the cleaned list can be shorter
    // than the input.
    PyResult r = check_counts(list({i(3), i(0), f(2.0)}), "counts");
    ASSERT_TRUE(r);
    EXPECT_EQ(qo::repr(*r), "[3, 2]");
    EXPECT_TRUE(r->list().items[1].is(Kind::Int));
    // A list of zeros is a valid list with nothing left after cleaning, so it gets another message
    // than the empty list below.
    EXPECT_EQ(refusal(check_counts(list({i(0), i(0)}), "counts")),
              "counts: at least one species must have a positive count");
    EXPECT_EQ(refusal(check_counts(list({}), "counts")), "counts must be a list of counts");
    EXPECT_EQ(refusal(check_counts(str("12"), "counts")), "counts must be a list of counts");
    // A fraction, a negative number and a boolean all get the same refusal, though true would
    // count as 1 in Python.
    for (const PyValue& bad : {list({i(1), i(-1)}), list({i(1), f(2.5)}), list({PyValue::from_bool(true)})}) {
        EXPECT_EQ(refusal(check_counts(bad, "counts")), "counts must be a whole number of at least 0");
    }
    EXPECT_TRUE(check_counts(PyValue::new_tuple({i(1)}), "counts"));
}

TEST(RunnerChecksWholeNumber, NumberTestAndMinimum) {
    PyResult five = check_whole_number("n", f(5.0), 1);
    ASSERT_TRUE(five);
    EXPECT_TRUE(five->is(Kind::Int));
    EXPECT_EQ(five->as_int(), 5);
    // Beyond 64 bits, yet exact: 1e20 has no rounding error as a double, so all its digits must
    // survive.
    PyResult big = check_whole_number("n", f(1e20), 0);
    ASSERT_TRUE(big);
    EXPECT_EQ(qo::repr(*big), "100000000000000000000");
    // Zero is a whole number and fails only on the minimum of 1 passed below.
    for (const PyValue& bad : {PyValue::from_bool(true), f(INFINITY), f(NAN), f(0.5), i(0), str("3")}) {
        EXPECT_EQ(refusal(check_whole_number("sizes", bad, 1)), "sizes must be a whole number of at least 1");
    }
}

TEST(RunnerChecksFinitePositive, GroupsStopAtFirstFailure) {
    EXPECT_TRUE(check_finite("x", i(0)));
    EXPECT_EQ(refusal(check_finite("x", f(INFINITY))), "x must be a finite number");
    // The name text is used whole for a group, so the message does not tell which value failed.
    EXPECT_EQ(refusal(check_finite("a, b", {f(1), str("2")})), "a, b must be a finite number");
    EXPECT_TRUE(check_finite("a, b", {f(1), i(2)}));
    // Negative zero is not above zero, and NaN fails any comparison.
    for (const PyValue& bad : {i(0), f(-0.0), f(NAN), f(-1), PyValue::from_bool(true)}) {
        EXPECT_EQ(refusal(check_positive("k", bad)), "k must be a positive number");
    }
    EXPECT_TRUE(check_positive("k", {f(0.1), i(3)}));
    EXPECT_EQ(refusal(check_positive(str("mu_max, Ks"), PyValue::new_tuple({f(1), f(0)}))),
              "mu_max, Ks must be a positive number");
}

TEST(RunnerChecksFinite, HugeIntegerOverflowIsPassedOn) {
    // 2 to the power 2000 is far above the largest double, near 2 to the power 1024. The failed
    // conversion must come out as an Overflow error and not be turned into a Value refusal.
    const PyValue huge = PyValue::from_int(mpz_class(1) << 2000);
    PyResult r = check_finite("x", huge);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, ErrorKind::Overflow);
}

TEST(RunnerChecksFraction, OpenAndClosedEnds) {
    struct Case {
        double x;
        bool open_low, open_high, passes;
    };
    // An open end shuts out the bound itself: 0 fails with open_low set, while 1 still passes if
    // open_high is not.
    const Case cases[] = {
        {0, false, false, true}, {1, false, false, true}, {0, true, true, false}, {1, true, true, false},
        {0, true, false, false}, {1, true, false, true},  {0.5, true, true, true}, {1.5, false, false, false},
        {-0.1, false, false, false},
    };
    for (const Case& c : cases) {
        PyResult r = check_fraction("p", f(c.x), c.open_low, c.open_high);
        if (c.passes) {
            EXPECT_TRUE(r) << c.x;
        } else {
            EXPECT_EQ(refusal(r), "p must be a fraction between 0 and 1") << c.x;
        }
    }
    // Text fails the number test before the range is looked at, hence the other message.
    EXPECT_EQ(refusal(check_fraction("p", str("0.5"), false, false)), "p must be a finite number");
}

}  // namespace
}  // namespace orvane
