// The alignment core: size checks, the match scorer and align_dp in its
// three modes, on runtime values with every kind the runtime can give.
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "procedures/alignment/alignment_core.h"
#include "procedures/alignment/blosum62.h"
#include "qo/py/call.h"
#include "qo/py/repr.h"

namespace orvane {
namespace {

// Checks the alignment core directly on runtime values, below the procedures' own checks and
// rounding. Tables of cases go through check_alignment_size, a scorer call or align_dp, and shown
// turns each outcome into text, so one string comparison covers value, kind and error message.
// Scorers are built first and handed to align_dp as callable values. The error tests read the
// error object itself where its kind matters.
PyValue str(const std::string& s) { return PyValue::new_str(s); }
PyValue num(double x) { return PyValue::from_f64(x); }
PyValue whole(int64_t i) { return PyValue::from_i64(i); }

// Keeps the order of the entries, on which the size check's choice of message depends when several
// values are bad.
PyValue params(std::initializer_list<std::pair<const char*, PyValue>> entries) {
    std::vector<std::pair<PyValue, PyValue>> pairs;
    for (const auto& [name, value] : entries) pairs.emplace_back(str(name), value);
    return PyValue::new_dict(std::move(pairs));
}

// The repr of a result or "error: message".
std::string shown(const PyResult& r) { return r ? qo::repr(*r) : "error: " + r.error().message; }

// 1000 x 1000 letters is exactly the permitted 1,000,000, while 1000 x 1001 is refused. That case
// also has an infinite gap, which shows that the length is checked before the numbers. With open
// and extend both bad, open is named, being the earlier entry. A Bool does not count as a number
// here, but an Int does.
TEST(AlignmentCore, SizeCheck) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::string k1000(1000, 'A'), k1001(1001, 'A');
    struct Case { std::string a, b; PyValue p; std::string expected; };
    const Case cases[] = {
        {k1000, k1000, params({{"gap", num(-1)}}), "None"},
        {k1000, k1001, params({{"gap", num(inf)}}), "error: sequences too long (length product at most 1 000 000)"},
        {"AC", "G", params({{"match", num(1)}, {"mismatch", PyValue::from_bool(true)}}),
         "error: mismatch must be a finite number"},
        {"AC", "G", params({{"match", num(1)}, {"open", num(-inf)}, {"extend", num(std::nan(""))}}),
         "error: open must be a finite number"},
        {"AC", "G", params({{"extend", num(std::nan(""))}}), "error: extend must be a finite number"},
        {"AC", "G", params({{"gap", str("x")}}), "error: gap must be a finite number"},
        {"AC", "G", params({{"match", whole(2)}, {"gap", num(-1)}}), "None"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(check_alignment_size(str(c.a), str(c.b), c.p)), c.expected) << c.a.size();
}

// The captured values come back unchanged, so the Int 3 shows as "3" and not "3.0". Only the first
// two arguments are compared: a third is ignored, and a missing one stands as None, so "A" alone
// is a mismatch. Case matters at this level.
TEST(AlignmentCore, MatchScorerReturnsTheCapturedValuesAndComparesExactly) {
    const PyValue scorer = make_match_scorer(whole(3), num(-1.5));
    struct Case { std::vector<PyValue> args; std::string expected; };
    const Case cases[] = {
        {{str("A"), str("A")}, "3"},
        {{str("a"), str("A")}, "-1.5"},
        {{str("A"), str("C")}, "-1.5"},
        {{str("A"), str("A"), str("C")}, "3"},
        {{}, "3"},  // two missing arguments are both None
        {{str("A")}, "-1.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(shown(qo::call(scorer, c.args)), c.expected);
}

// open is the score of a gap's first letter and extend that of each further one; equal values give
// a linear gap.
struct DpCase {
    std::string a, b;
    PyValue match, mismatch, open, extend;
    const char* mode;
    std::string expected;
};

// Worked by hand, ACGTTTACG against ACGACG has six matches for 12 and one gap of three for -5 - 1
// - 1 = -7, giving 5.0. An empty text against ACG is that same gap alone, -7.0. In the Int case A
// against C, two gaps at -1 each beat the mismatch at -5, hence -2. An unknown mode name is not
// refused: "anything" gives 1.0, where global would give three mismatches and a match, -2.0.
TEST(AlignmentCore, AlignDpWithTheMatchScorer) {
    const DpCase cases[] = {
        {"GATTACA", "GCATGCU", num(1), num(-1), num(-1), num(-1), "global", "0.0"},
        {"ACGTTTACG", "ACGACG", num(2), num(-1), num(-5), num(-1), "global", "5.0"},
        {"TGTTACGG", "GGTTGACTA", num(3), num(-3), num(-2), num(-2), "local", "13.0"},
        {"TTACGTACGTTT", "GGACGTTACGTGG", num(2), num(-1), num(-3), num(-1), "local", "13.0"},
        {"TTTTACGTACGGGG", "ACGTAC", num(1), num(-1), num(-1), num(-1), "semiglobal", "6.0"},
        {"ACGT", "AT", num(1), num(-1), num(-3), num(-1), "global", "-2.0"},
        {"AC", "ACCCCC", num(1), num(-1), num(-3), num(-1), "global", "-4.0"},
        {"AAAA", "CCCC", num(1), num(-1), num(-1), num(-1), "local", "0.0"},
        {"AAAA", "CCCC", num(1), num(-1), num(-1), num(-1), "semiglobal", "0.0"},
        {"A", "C", num(1), num(-1), num(-1), num(-1), "global", "-1.0"},
        {"", "ACG", num(1), num(-1), num(-5), num(-1), "global", "-7.0"},
        {"ACG", "", num(1), num(-1), num(-5), num(-1), "global", "-7.0"},
        {"", "", num(1), num(-1), num(-5), num(-1), "global", "0.0"},
        {"", "", num(1), num(-1), num(-5), num(-1), "local", "0.0"},
        {"", "", num(1), num(-1), num(-5), num(-1), "semiglobal", "0.0"},
        {"ACGT", "TTTT", num(1), num(-1), num(-2), num(-2), "anything", "1.0"},
        // Int scores: the winning candidate's kind is the result's.
        {"A", "C", whole(1), whole(-5), whole(-1), whole(-1), "global", "-2"},
        {"A", "A", whole(1), whole(-5), whole(-1), whole(-1), "global", "1.0"},
        {"a", "A", num(1), num(-1), num(-1), num(-1), "global", "-1.0"},
        {"AAA", "AAA", num(0.1), num(-1), num(-1), num(-1), "global", "0.30000000000000004"},
        // A gap of length 2 scores open + extend.
        {"AAAA", "AA", num(1), num(-1), num(-2), num(-0.5), "global", "-0.5"},
        {"AAAA", "AA", num(1), num(-1), num(0), num(-1), "global", "2.0"},
    };
    for (const DpCase& c : cases) {
        const PyValue scorer = make_match_scorer(c.match, c.mismatch);
        // Comparing reprs shows each digit and the kind: 0.30000000000000004 must appear
        // unrounded, and "-2" differs from "-2.0".
        EXPECT_EQ(shown(align_dp(str(c.a), str(c.b), scorer, c.open, c.extend, str(c.mode))), c.expected)
            << c.a << " / " << c.b << " " << c.mode;
    }
}

// The table scores a W pair 11, so the two pairs of WWWW against WW give 22.0 with no gap.
// MKTAYIAK against itself adds up its diagonal entries: 5 + 5 + 5 + 4 + 7 + 4 + 4 + 5 = 39.
TEST(AlignmentCore, AlignDpWithBlosum62) {
    const PyValue scorer = make_blosum62_scorer();
    struct Case { const char* a; const char* b; double open, extend; const char* mode; std::string expected; };
    const Case cases[] = {
        {"HEAGAWGHEE", "PAWHEAE", -10, -1, "global", "3.0"},
        {"HEAGAWGHEE", "PAWHEAE", -8, -8, "local", "20.0"},
        {"MKTAYIAK", "MKTAYIAK", -11, -1, "global", "39.0"},
        {"WWWW", "WW", -11, -1, "local", "22.0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(align_dp(str(c.a), str(c.b), scorer, num(c.open), num(c.extend), str(c.mode))), c.expected)
            << c.a << " / " << c.b;
}

// align_dp hands on the error of the scorer or of the arithmetic with its kind intact, rather than
// turning it into a score or a refusal of its own.
TEST(AlignmentCore, ScorerAndOperandErrorsPassThrough) {
    // A letter outside BLOSUM62 reaches the lookup's Key error.
    auto key = align_dp(str("AB"), str("A"), make_blosum62_scorer(), num(-1), num(-1), str("global"));
    // Must stop the test on failure: reading error() from a result that holds a value is
    // undefined.
    ASSERT_FALSE(key.has_value());
    EXPECT_EQ(key.error().kind, qo::ErrorKind::Key);
    // The message is the pair that was looked up, with the letter of the first text in front.
    EXPECT_EQ(key.error().message, "('B', 'A')");

    // A scorer giving a text cannot be added to a score.
    auto text = align_dp(str("A"), str("A"), make_match_scorer(str("x"), str("y")), num(-1), num(-1), str("local"));
    ASSERT_FALSE(text.has_value());
    EXPECT_EQ(text.error().kind, qo::ErrorKind::Type);

    // A number in the scorer's place fails when it is called, with the runtime's own message.
    auto not_callable = align_dp(str("A"), str("A"), num(1), num(-1), num(-1), str("local"));
    ASSERT_FALSE(not_callable.has_value());
    EXPECT_EQ(not_callable.error().message, "object is not callable");
}

// neg_inf returns a result, not a bare value, so success and kind are asserted before the double
// is read.
TEST(AlignmentCore, NegInfIsAFloat) {
    auto v = neg_inf();
    ASSERT_TRUE(v.has_value());
    ASSERT_TRUE(v->is(qo::Kind::Float));
    EXPECT_EQ(v->as_float(), -std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace orvane
