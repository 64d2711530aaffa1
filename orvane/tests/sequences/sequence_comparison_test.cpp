// Hamming (p-)distance and edit distance.
#include "sequence_test_support.h"

namespace orvane::seqtest {
namespace {

// Both texts go in unchanged, so folding of case and refusals are the procedure's own work.
PyResult hamming(const std::string& a, const std::string& b) { return bio_hamming_distance(s(a), s(b)); }
PyResult edit(const std::string& a, const std::string& b) { return bio_edit_distance(s(a), s(b)); }

// The two fractions are given as text, which pins every printed digit and tells 0.0 from 0.
std::string hamming_text(int64_t mismatches, const std::string& p, const std::string& identity) {
    return "{'mismatches': " + std::to_string(mismatches) + ", 'p_distance': " + p + ", 'identity': " + identity + "}";
}

// The fractions are not rounded: 7 of 17 places differ, so 7 / 17 and 10 / 17. Case is ignored,
// and N is an ordinary letter that differs from T. The letters of both texts are checked before
// their lengths, seq1 first, so an empty seq2 is refused as such and not as a length mismatch.
TEST(SeqComparison, Hamming) {
    run_cases({
        {[] { return hamming("GAGCCTACTAACGGGAT", "CATCGTAATGACGGCCT"); },
         hamming_text(7, "0.4117647058823529", "0.5882352941176471")},
        {[] { return hamming("ACGT", "ACGT"); }, hamming_text(0, "0.0", "1.0")},
        {[] { return hamming("A", "G"); }, hamming_text(1, "1.0", "0.0")},
        {[] { return hamming("A", "a"); }, hamming_text(0, "0.0", "1.0")},
        {[] { return hamming("ACG", "AAG"); }, hamming_text(1, "0.3333333333333333", "0.6666666666666666")},
        {[] { return hamming("ACGN", "ACGT"); }, hamming_text(1, "0.25", "0.75")},
        {[] { return hamming("ACGT", "ACGTA"); }, "refused: the two aligned sequences must have the same length"},
        {[] { return hamming("", "ACGT"); }, "refused: seq1 must be a sequence of letters"},
        {[] { return bio_hamming_distance(n(3), s("ACGT")); }, "refused: seq1 must be a sequence of letters"},
        {[] { return hamming("AC-GT", "AC-GT"); }, "refused: seq1 must be letters only"},
        {[] { return hamming("ACAGT", "AC-GT"); }, "refused: seq2 must be letters only"},
        {[] { return hamming("ACGT", ""); }, "refused: seq2 must be a sequence of letters"},
    });
}

// KITTEN to SITTING takes two substitutions and one insertion. Swapping neighbours is no single
// step, so AB to BA costs 2. Two separate limits apply: the product of the lengths may reach
// 4000000, as 2000 * 2000 and 100000 * 40 do, while 2000 * 2001 is refused; and a single text of
// 100001 letters is refused even against one letter.
TEST(SeqComparison, EditDistance) {
    run_cases({
        {[] { return edit("KITTEN", "SITTING"); }, "{'distance': 3}"},
        {[] { return edit("kitten", "KITTEN"); }, "{'distance': 0}"},
        {[] { return edit("AB", "BA"); }, "{'distance': 2}"},
        {[] { return edit("A", "ACGT"); }, "{'distance': 3}"},
        {[] { return edit("GATTACA", "GCATGCT"); }, "{'distance': 4}"},
        {[] { return edit("ACGT", "ACGTA"); }, "{'distance': 1}"},
        {[] { return edit("", "SITTING"); }, "refused: seq1 must be a sequence of letters"},
        {[] { return edit("KITTEN", "SIT TING"); }, "refused: seq2 must be letters only"},
        {[] { return edit(std::string(2000, 'A'), std::string(2001, 'A')); },
         "refused: sequences too long (length product at most 4 000 000)"},
        {[] { return edit(std::string(2000, 'A'), std::string(2000, 'C')); }, "{'distance': 2000}"},
        {[] { return edit(std::string(100000, 'A'), std::string(40, 'A')); }, "{'distance': 99960}"},
        {[] { return edit(std::string(100001, 'A'), "A"); }, "refused: seq1: at most 100000 letters"},
    });
}

}  // namespace
}  // namespace orvane::seqtest
