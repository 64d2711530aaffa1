// Longest open reading frame and GC content.
#include "procedures/sequences/sequence_library.h"
#include "sequence_test_support.h"

namespace orvane::seqtest {
namespace {

// Wraps the text as a PyValue and hands back the raw PyResult, so a refusal and an answer reach
// procedure_outcome the same way.
PyResult orf(const std::string& seq) { return bio_longest_orf(s(seq)); }
PyResult gc(const std::string& seq) { return bio_gc_content(s(seq)); }

// Spells the expected answer as the text of a dict. The comparison is on whole strings, so key
// order and spacing matter as much as the numbers.
std::string orf_text(int64_t length, int64_t protein, int64_t count) {
    return "{'length_nt': " + std::to_string(length) + ", 'protein_length': " + std::to_string(protein) +
           ", 'orf_count': " + std::to_string(count) + "}";
}

// The length counts the stop codon and the protein does not: ATG AAA TTT GGG TAA is 15 letters and
// 15 / 3 - 1 = 4 residues. An ATG without a stop in its frame gives nothing, and a second ATG
// inside an open frame does not start another ORF. TTACAT counts because its reverse complement is
// ATGTAA, so both strands are searched.
TEST(SeqOrfs, LongestOrf) {
    run_cases({
        {[] { return orf("CCATGAAATTTGGGTAACC"); }, orf_text(15, 4, 1)},
        {[] { return orf("AT"); }, orf_text(0, 0, 0)},
        {[] { return orf("ATGAAA"); }, orf_text(0, 0, 0)},
        {[] { return orf("ATGTAA"); }, orf_text(6, 1, 1)},
        {[] { return orf("ATGATGAAATAG"); }, orf_text(12, 3, 1)},
        {[] { return orf("ATGTAAATGAAATAA"); }, orf_text(9, 2, 2)},
        {[] { return orf("TTACAT"); }, orf_text(6, 1, 1)},
        {[] { return orf("ATGCATTAAATGCAT"); }, orf_text(9, 2, 1)},
        {[] { return orf("atgtaa"); }, orf_text(6, 1, 1)},
        {[] { return orf("AUGUAA"); }, "refused: seq must be a DNA sequence of A, C, G and T only"},
        {[] { return orf(""); }, "refused: seq must be a sequence of letters"},
    });
}

// The frame scan of one strand.
TEST(SeqOrfs, ScanOfOneStrand) {
    // Each expected list holds the lengths found on the given strand alone. The second text is the
    // reverse complement of the first and the third of the fourth, yet both give an empty list. In
    // ATGGGATGTAA the ATG at 0 meets no stop in its frame, while the one at index 5 closes at
    // once, which leaves 6.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"CCATGAAATTTGGGTAACC", "[15]"}, {"GGTTACCCAAATTTCATGG", "[]"}, {"TTACATCCCAT", "[]"},
        {"ATGGGATGTAA", "[6]"},          {"ATGAAATAGATGCCCTGA", "[9, 9]"}, {"ATGATGTAA", "[9]"},
        {"CATGTGACCCATGTAG", "[6, 6]"},  {"ATGCCC", "[]"},               {"ACGTACGT", "[]"},
        {"AT", "[]"},                    {"ATGT", "[]"},                 {"", "[]"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(procedure_outcome(scan_orfs(s(text))), expected) << text;
    // N has no complement and stays as it is, only moved to its mirrored place.
    EXPECT_EQ(procedure_outcome(reverse_complement(s("ATGCN"))), "'NGCAT'");
}

// The fraction is the plain quotient, not rounded: 5 / 8 = 0.625 and 2 / 3 prints all its digits.
// Either T or U may appear, but not both in one text.
TEST(SeqOrfs, GcContent) {
    run_cases({
        {[] { return gc("ATGCGCGA"); }, "{'gc_fraction': 0.625, 'gc_count': 5}"},
        {[] { return gc("GCA"); }, "{'gc_fraction': 0.6666666666666666, 'gc_count': 2}"},
        {[] { return gc("ATAT"); }, "{'gc_fraction': 0.0, 'gc_count': 0}"},
        {[] { return gc("GCGC"); }, "{'gc_fraction': 1.0, 'gc_count': 4}"},
        {[] { return gc("GCAU"); }, "{'gc_fraction': 0.5, 'gc_count': 2}"},
        {[] { return gc("atgcgcga"); }, "{'gc_fraction': 0.625, 'gc_count': 5}"},
        {[] { return gc("GCAUT"); },
         "refused: seq must be a DNA (A, C, G, T) or RNA (A, C, G, U) sequence, not a mixture"},
    });
}

// The longest text: an ORF that spans it, and one in each frame of both strands.
TEST(SeqOrfs, LongestText) {
    // 3 + 3 * 33331 + 3 + 1 = 100000 letters. The closing G lies outside the ORF, so the length is
    // 99999 and the protein is 1 + 33331 = 33332.
    const std::string body = "ATG" + repeat("GCC", 33331) + "TAA" + "G";
    ASSERT_EQ(body.size(), 100000u);
    EXPECT_EQ(procedure_outcome(orf(body)), orf_text(99999, 33332, 1));
    // 6 * 16666 + 4 = 100000 letters again. The last ATGT has no stop, so it adds nothing to the
    // count.
    EXPECT_EQ(procedure_outcome(orf(repeat("ATGTAA", 16666) + "ATGT")), orf_text(6, 1, 16666));
}

}  // namespace
}  // namespace orvane::seqtest
