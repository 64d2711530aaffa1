// Transcription, translation and reverse complement: worked examples, edge
// cases and refusals, called as the runner calls them.
#include "sequence_test_support.h"

namespace orvane::seqtest {
namespace {

const std::string kDnaMessage = "refused: seq must be a DNA sequence of A, C, G and T only";
// For procedures that accept either alphabet. A sequence with neither T nor U fits both, and one
// with both fits neither.
const std::string kMixMessage =
    "refused: seq must be a DNA (A, C, G, T) or RNA (A, C, G, U) sequence, not a mixture";

PyResult transcribe(const std::string& seq, const std::string& strand) { return bio_transcription(s(seq), s(strand)); }
PyResult translate(const std::string& seq, const std::string& stops) { return bio_translation(s(seq), s(stops)); }
PyResult revcomp(const std::string& seq) { return bio_reverse_complement(s(seq)); }

// The coding strand only has T replaced by U. The template strand is reverse-complemented first:
// ATGGCTTAA becomes TTAAGCCAT and then UUAAGCCAU. The sequence is checked before the strand, so
// AXG with "sense" reports the letters. Values that are not strings get the same messages as bad
// strings.
TEST(SeqNucleicConversions, Transcription) {
    run_cases({
        {[] { return transcribe("ATGGCTTAA", "coding"); }, "{'mrna': 'AUGGCUUAA'}"},
        {[] { return transcribe("ATGGCTTAA", "template"); }, "{'mrna': 'UUAAGCCAU'}"},
        {[] { return transcribe("atggcttaa", "coding"); }, "{'mrna': 'AUGGCUUAA'}"},
        {[] { return transcribe("T", "coding"); }, "{'mrna': 'U'}"},
        {[] { return transcribe("A", "template"); }, "{'mrna': 'U'}"},
        {[] { return transcribe("AUG", "coding"); }, kDnaMessage},
        {[] { return transcribe("", "coding"); }, "refused: seq must be a sequence of letters"},
        {[] { return transcribe("ATG", "Coding"); }, "refused: strand must be coding or template"},
        {[] { return transcribe("AXG", "sense"); }, kDnaMessage},
        {[] { return bio_transcription(s("ATG"), n(1)); }, "refused: strand must be coding or template"},
        {[] { return bio_transcription(n(5), s("coding")); }, "refused: seq must be a sequence of letters"},
    });
}

// With "show" a stop is written as * and counted in the length, and reading goes on after it;
// "truncate" ends before the first stop, so TAAATG gives an empty protein of length 0. Only whole
// codons from the first letter count: ATGAGATGA also holds a TGA at its second letter, which is
// passed over. Checks run in the order alphabet, length, stops: AUGT has four letters but is
// reported as a mixture.
TEST(SeqNucleicConversions, Translation) {
    run_cases({
        {[] { return translate("ATGGCCATTGTAATGGGCCGCTGA", "show"); }, "{'protein': 'MAIVMGR*', 'length': 8}"},
        {[] { return translate("ATGGCCATTGTAATGGGCCGCTGA", "truncate"); }, "{'protein': 'MAIVMGR', 'length': 7}"},
        {[] { return translate("AUG", "show"); }, "{'protein': 'M', 'length': 1}"},
        {[] { return translate("AUGUUUUGGUAAGGC", "show"); }, "{'protein': 'MFW*G', 'length': 5}"},
        {[] { return translate("AUGUUUUGGUAAGGC", "truncate"); }, "{'protein': 'MFW', 'length': 3}"},
        {[] { return translate("ATGAGATGA", "truncate"); }, "{'protein': 'MR', 'length': 2}"},
        {[] { return translate("TAAATG", "show"); }, "{'protein': '*M', 'length': 2}"},
        {[] { return translate("TAAATG", "truncate"); }, "{'protein': '', 'length': 0}"},
        {[] { return translate("AUGGCC", "show"); }, "{'protein': 'MA', 'length': 2}"},
        {[] { return translate("AUGGCC", "truncate"); }, "{'protein': 'MA', 'length': 2}"},
        {[] { return translate("augGCC", "show"); }, "{'protein': 'MA', 'length': 2}"},
        {[] { return translate("AUGT", "show"); }, kMixMessage},
        {[] { return translate("ATGAT", "show"); },
         "refused: the sequence length must be a multiple of 3 (whole codons read in frame 1)"},
        // The length is tested before the stops choice.
        {[] { return translate("ATGAT", "all"); },
         "refused: the sequence length must be a multiple of 3 (whole codons read in frame 1)"},
        {[] { return translate("ATG", "Show"); }, "refused: stops must be show or truncate"},
    });
}

// Every codon of the standard code, each through the procedure.
TEST(SeqNucleicConversions, EveryCodonOfTheStandardCode) {
    // The order T, C, A, G, with the first base changing slowest, fixes the order of the expected
    // letters. Changing either one means rewriting that string.
    const std::string bases = "TCAG";
    std::string all;
    for (char a : bases)
        for (char b : bases)
            for (char c : bases) all += std::string{a, b, c};
    // The codons TAA, TAG and TGA fall at positions 11, 12 and 15, so "show" is needed to see all
    // 64; "truncate" would end after ten letters.
    EXPECT_EQ(procedure_outcome(translate(all, "show")),
              "{'protein': 'FFLLSSSSYY**CC*WLLLLPPPPHHQQRRRRIIIMTTTTNNKKSSRRVVVVAAAADDEEGGGG', 'length': 64}");
}

// AACCGT shows both steps: its complement is TTGGCA, which reversed is ACGGTT. ATGCCGTA reads the
// same in both directions, so there the complement alone already equals the answer.
TEST(SeqNucleicConversions, ReverseComplement) {
    run_cases({
        {[] { return revcomp("ATGCCGTA"); }, "{'revcomp': 'TACGGCAT'}"},
        {[] { return revcomp("tacggcat"); }, "{'revcomp': 'ATGCCGTA'}"},
        {[] { return revcomp("A"); }, "{'revcomp': 'T'}"},
        {[] { return revcomp("GAATTC"); }, "{'revcomp': 'GAATTC'}"},
        {[] { return revcomp("AACCGT"); }, "{'revcomp': 'ACGGTT'}"},
        {[] { return revcomp("AUG"); }, kDnaMessage},
    });
}

TEST(SeqNucleicConversions, LengthLimit) {
    const std::string longest = repeat("ACGT", 25000);
    EXPECT_EQ(procedure_outcome(revcomp(longest)), "{'revcomp': '" + longest + "'}");  // ACGT is its own reverse complement
    EXPECT_EQ(procedure_outcome(transcribe(longest, "coding")), "{'mrna': '" + repeat("ACGU", 25000) + "'}");
    // 33333 codons make 99999 letters, the longest whole number of codons within the limit of
    // 100000.
    EXPECT_EQ(procedure_outcome(translate(repeat("ATG", 33333), "truncate")),
              "{'protein': '" + repeat("M", 33333) + "', 'length': 33333}");
    EXPECT_EQ(procedure_outcome(revcomp(longest + "A")), "refused: seq: at most 100000 letters");
    // The length here is 100002, a multiple of 3, so the codon rule is met and only the limit can
    // refuse it.
    EXPECT_EQ(procedure_outcome(translate(longest + "AA", "show")), "refused: seq: at most 100000 letters");
    // The added U makes the sequence both too long and not DNA; the limit is reported first.
    EXPECT_EQ(procedure_outcome(transcribe(longest + "U", "coding")), "refused: seq: at most 100000 letters");
}

}  // namespace
}  // namespace orvane::seqtest
