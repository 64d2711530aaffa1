// The seven alignment procedures: worked examples, edge cases and refusals,
// called as the runner calls them (texts as Strs, numbers as Floats).
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "orvane/procedures/alignment/alignment_procedures.h"
#include "qo/py/repr.h"

namespace orvane {
namespace {

// Calls the procedures from plain C++ texts and doubles and compares their whole outcome as text.
// Thin wrappers turn the arguments into runtime values, a Case holds a deferred call with its
// expected text, and run_cases executes the calls in order and prints each outcome through shown.
// The prefix separates a refusal of the input from any other error. The tables cover ordinary
// scores, boundary inputs and which of several faults is reported first; a last test reads the
// score's kind and value directly.
constexpr double kInf = std::numeric_limits<double>::infinity();

// A call's result dict as repr text, or "refused: message" for a Value error.
std::string shown(const PyResult& r) {
    // The repr includes the key, so a renamed or additional entry in the result dict fails the
    // comparison as well.
    if (r) return qo::repr(*r);
    // The parentheses are needed: + binds tighter than ?:, so without them a Value error would
    // lose its message.
    return (r.error().kind == qo::ErrorKind::Value ? "refused: " : "error: ") + r.error().message;
}

// The call is stored rather than its result, so it runs inside run_cases, next to the index that
// labels a failure.
struct Case {
    std::function<PyResult()> call;
    std::string expected;
};

PyValue s(const std::string& text) { return PyValue::new_str(text); }
// Integer literals in the tables become doubles on the way here, so each score arrives as a Float.
PyValue x(double v) { return PyValue::from_f64(v); }

// The linear and affine letter alignments, and the protein ones, by name.
PyResult global(const std::string& a, const std::string& b, double match, double mismatch, double gap) {
    // The linear forms take a single gap score, paid for each letter of a gap.
    return bio_global_alignment_score(s(a), s(b), x(match), x(mismatch), x(gap));
}
PyResult local(const std::string& a, const std::string& b, double match, double mismatch, double gap) {
    return bio_local_alignment_score(s(a), s(b), x(match), x(mismatch), x(gap));
}
PyResult semiglobal(const std::string& a, const std::string& b, double match, double mismatch, double gap) {
    return bio_semiglobal_alignment_score(s(a), s(b), x(match), x(mismatch), x(gap));
}
PyResult global_affine(const std::string& a, const std::string& b, double match, double mismatch, double open,
                       double extend) {
    // The affine forms split the gap score: open pays for the first letter and extend for each
    // later one, so a gap of three at -5 and -1 costs 7.
    return bio_global_alignment_affine(s(a), s(b), x(match), x(mismatch), x(open), x(extend));
}
PyResult local_affine(const std::string& a, const std::string& b, double match, double mismatch, double open,
                      double extend) {
    return bio_local_alignment_affine(s(a), s(b), x(match), x(mismatch), x(open), x(extend));
}
PyResult protein_global(const std::string& a, const std::string& b, double open, double extend) {
    // No match or mismatch here: the table supplies the letter scores and the caller sets only the
    // gaps.
    return bio_protein_global_blosum62(s(a), s(b), x(open), x(extend));
}
PyResult protein_local(const std::string& a, const std::string& b, double open, double extend) {
    return bio_protein_local_blosum62(s(a), s(b), x(open), x(extend));
}

void run_cases(const std::vector<Case>& cases) {
    // EXPECT lets the remaining cases run after a failure; the printed index counts from 0 within
    // the table.
    for (size_t k = 0; k < cases.size(); ++k) EXPECT_EQ(shown(cases[k].call()), cases[k].expected) << "case " << k;
}

// These repeat inputs of the core tests, so a difference here points to the layer above align_dp.
// In the linear local case, GTTAC against GTTGAC has five matches for 15 and one gap of -2, giving
// 13. In the semiglobal case the six letters of ACGTAC all match and the overhanging ends cost
// nothing, giving 6.
TEST(AlignmentProcedures, WorkedExamples) {
    run_cases({
        {[] { return global("GATTACA", "GCATGCU", 1, -1, -1); }, "{'score': 0.0}"},
        {[] { return global_affine("ACGTTTACG", "ACGACG", 2, -1, -5, -1); }, "{'score': 5.0}"},
        {[] { return protein_global("HEAGAWGHEE", "PAWHEAE", -10, -1); }, "{'score': 3.0}"},
        {[] { return local("TGTTACGG", "GGTTGACTA", 3, -3, -2); }, "{'score': 13.0}"},
        {[] { return local_affine("TTACGTACGTTT", "GGACGTTACGTGG", 2, -1, -3, -1); }, "{'score': 13.0}"},
        {[] { return protein_local("HEAGAWGHEE", "PAWHEAE", -8, -8); }, "{'score': 20.0}"},
        {[] { return semiglobal("TTTTACGTACGGGG", "ACGTAC", 1, -1, -1); }, "{'score': 6.0}"},
    });
}

// Two results differ from the core on purpose. acgt matches ACGT here although the scorer tells
// case apart, and three matches at 0.1 give 0.3 rather than 0.30000000000000004, because results
// are rounded to 12 significant digits. A gap score of 0 or -0.0 is accepted. AAAA against AA with
// open -2 and extend -0.5 is two matches less one gap of 2.5, hence -0.5.
TEST(AlignmentProcedures, EdgeCases) {
    // Two texts of this length reach the length product limit exactly, and must still be solved.
    // The lambda that uses it captures by copy.
    const std::string k1000(1000, 'A');
    run_cases({
        {[] { return global("acgt", "ACGT", 1, -1, -1); }, "{'score': 4.0}"},
        {[] { return global("NNN", "NNN", 2, -1, -1); }, "{'score': 6.0}"},
        {[] { return global("A", "C", 1, -1, -1); }, "{'score': -1.0}"},
        {[] { return local("A", "C", 1, -1, -1); }, "{'score': 0.0}"},
        {[] { return semiglobal("A", "C", 1, -1, -1); }, "{'score': 0.0}"},
        {[] { return local("AAAA", "CCCC", 1, -1, -1); }, "{'score': 0.0}"},
        {[] { return local_affine("AAAA", "CCCC", 1, -1, -2, -1); }, "{'score': 0.0}"},
        {[] { return semiglobal("ACGT", "TTTT", 1, -1, -2); }, "{'score': 1.0}"},
        {[] { return global("ACGT", "ACT", 2, -1, -2); }, "{'score': 4.0}"},
        {[] { return global_affine("AAAA", "AA", 1, -1, -2, -0.5); }, "{'score': -0.5}"},
        {[] { return global_affine("AAAA", "AA", 1, -1, 0, -1); }, "{'score': 2.0}"},
        {[] { return protein_global("MKTAYIAK", "MKTAYIAK", -11, -1); }, "{'score': 39.0}"},
        {[] { return protein_local("WWWW", "WW", -11, -1); }, "{'score': 22.0}"},
        {[] { return protein_global("mktayiak", "MKTAYIAK", -11, -1); }, "{'score': 39.0}"},
        {[] { return global("AAA", "AAA", 0.1, -1, -1); }, "{'score': 0.3}"},
        {[] { return global("A", "A", 1, -1, 0); }, "{'score': 1.0}"},
        {[] { return global("A", "A", 1, -1, -0.0); }, "{'score': 1.0}"},
        {[] { return global_affine("AC", "A", 1, -1, 0, -1); }, "{'score': 1.0}"},
        {[=] { return global(k1000, k1000, 1, -1, -1); }, "{'score': 1000.0}"},
    });
}

// Many cases carry two faults, to fix which one is reported. The length product comes before the
// numbers, finiteness before the sign of the gap, and the sign of the gap before the local rule
// that a match must be positive. Among several bad numbers the first in argument order is named,
// and seq1 is named before seq2. Even 1e-300 is refused as a gap score, so the sign check has no
// tolerance. Moving a check in a procedure can change these messages.
TEST(AlignmentProcedures, RefusalsInTheirOrder) {
    // Their product is 1,001,000, just over the limit, though each text alone is well within the
    // 100000 letters allowed.
    const std::string k1000(1000, 'A'), k1001(1001, 'C');
    // The common tail of the protein refusals; each case puts the name of the offending sequence
    // in front.
    const std::string protein_message = " must be a protein sequence of the 20 standard one-letter amino-acid codes";
    run_cases({
        {[] { return bio_global_alignment_score(x(1), s("A"), x(1), x(-1), x(-1)); },
         "refused: seq1 must be a sequence of letters"},
        {[] { return global("ACGT", "", 1, -1, -1); }, "refused: seq2 must be a sequence of letters"},
        {[] { return global("", "", 1, -1, -1); }, "refused: seq1 must be a sequence of letters"},
        {[] { return global("AC-GT", "ACGT", 1, -1, -1); }, "refused: seq1 must be letters only"},
        {[] { return global("ACGT", "AC GT", 1, -1, -1); }, "refused: seq2 must be letters only"},
        {[] { return semiglobal("ACGT", "AC1", 1, -1, -1); }, "refused: seq2 must be letters only"},
        {[] { return global(std::string(100001, 'A'), "A", 1, -1, -1); }, "refused: seq1: at most 100000 letters"},
        {[=] { return global(k1000, k1001, 1, -1, 0.5); },
         "refused: sequences too long (length product at most 1 000 000)"},
        {[=] { return protein_local(k1000, k1001, kInf, 1); },
         "refused: sequences too long (length product at most 1 000 000)"},
        {[] { return local("A", "A", 1, -1, kInf); }, "refused: gap must be a finite number"},
        {[] { return global("A", "A", std::nan(""), -1, kInf); }, "refused: match must be a finite number"},
        {[] { return semiglobal("A", "A", 1, -kInf, 1); }, "refused: mismatch must be a finite number"},
        {[] { return global_affine("A", "A", 1, -1, -kInf, 1); }, "refused: open must be a finite number"},
        {[] { return local_affine("A", "A", 1, -1, -1, kInf); }, "refused: extend must be a finite number"},
        {[] { return protein_global("A", "A", -1, std::nan("")); }, "refused: extend must be a finite number"},
        {[] { return global("A", "A", 1, -1, 0.5); }, "refused: the gap score must be zero or negative"},
        {[] { return semiglobal("A", "A", 1, -1, 1e-300); }, "refused: the gap score must be zero or negative"},
        {[] { return global_affine("A", "A", 1, -1, -1, 0.5); }, "refused: gap scores must be zero or negative"},
        {[] { return local_affine("A", "A", 1, -1, 2, -1); }, "refused: gap scores must be zero or negative"},
        {[] { return protein_local("A", "A", 0, 1); }, "refused: gap scores must be zero or negative"},
        {[] { return local("A", "A", 0, -1, 1); }, "refused: the gap score must be zero or negative"},
        {[] { return local("A", "A", 0, -1, -1); }, "refused: the match score must be positive for a local alignment"},
        {[] { return local_affine("A", "A", -1, -1, 0, 0); },
         "refused: the match score must be positive for a local alignment"},
        // Global and semiglobal alignments take any match score.
        {[] { return global("A", "A", 0, -1, -1); }, "{'score': 0.0}"},
        {[] { return semiglobal("AC", "AC", -1, -1, -1); }, "{'score': 0.0}"},
        {[=] { return protein_global("ACDB", "A", -1, -1); }, "refused: seq1" + protein_message},
        {[=] { return protein_local("A", "ACX", -1, -1); }, "refused: seq2" + protein_message},
        {[=] { return protein_local("AC*", "J", -1, -1); }, "refused: seq1" + protein_message},
        {[=] { return protein_global("AO", "U", -1, -1); }, "refused: seq1" + protein_message},
        {[=] { return protein_global("AZ", "A", -1, -1); }, "refused: seq1" + protein_message},
    });
}

// The second pass must give what the first gave, so nothing left behind by a call may influence
// the next one.
TEST(AlignmentProcedures, ScoresStayFloatsAndRepeatExactly) {
    for (int run = 0; run < 2; ++run) {
        auto r = bio_global_alignment_affine(s("GATTACA"), s("GCATGCU"), x(1), x(-1), x(-1), x(-1));
        ASSERT_TRUE(r.has_value());
        // Relies on the score being the first entry; at() throws on an empty dict instead of
        // reading past its end.
        auto score = r->dict().entries.at(0).second;
        // The kind is asserted separately because as_float() is meant for a Float, and a whole
        // score such as 0 must not come back as an Int.
        ASSERT_TRUE(score.is(qo::Kind::Float));
        EXPECT_EQ(score.as_float(), 0.0);
    }
}

}  // namespace
}  // namespace orvane
