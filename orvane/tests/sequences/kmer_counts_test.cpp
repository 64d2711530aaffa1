// k-mer counts.
#include "sequence_test_support.h"

namespace orvane::seqtest {
namespace {

// One text covers a k that is zero, negative or past the sequence length, and also a k of the
// wrong kind, such as 2.0.
const std::string kKMessage = "refused: k must be a whole number between 1 and the sequence length";

// k is an int64_t here, so the cases with a bool, a float or an integer beyond 64 bits call
// bio_kmer_counts directly.
PyResult kmers(const std::string& seq, int64_t k) { return bio_kmer_counts(s(seq), n(k)); }

// Outcomes are compared as text, so key order and spacing must match the procedure's result
// exactly.
std::string tally(int64_t total, int64_t distinct, int64_t max_count, const std::string& word) {
    return "{'total': " + std::to_string(total) + ", 'distinct': " + std::to_string(distinct) +
           ", 'max_count': " + std::to_string(max_count) + ", 'most_frequent': '" + word + "'}";
}

// Windows overlap, so n letters give n - k + 1 words: ATATAT with k = 2 reads AT, TA, AT, TA, AT,
// which is total 5, distinct 2, maximum 3. A tie goes to the alphabetically first word, not the
// first one met: the five words of GATTACA with k = 3 occur once each, and ACA, the last of them,
// is reported. True counts as k = 1.
TEST(SeqKmers, Counts) {
    run_cases({
        {[] { return kmers("ATATAT", 2); }, tally(5, 2, 3, "AT")},
        {[] { return kmers("atatat", 2); }, tally(5, 2, 3, "AT")},
        {[] { return kmers("g", 1); }, tally(1, 1, 1, "G")},
        {[] { return kmers("ATATAT", 3); }, tally(4, 2, 2, "ATA")},
        {[] { return kmers("ATATAT", 6); }, tally(1, 1, 1, "ATATAT")},
        {[] { return kmers("GATTACA", 3); }, tally(5, 5, 1, "ACA")},
        {[] { return kmers("GATTACA", 4); }, tally(4, 4, 1, "ATTA")},
        {[] { return kmers("GGGCCC", 1); }, tally(6, 2, 3, "C")},
        {[] { return kmers("ACGTACGT", 1); }, tally(8, 4, 2, "A")},
        {[] { return kmers("ACGU", 2); }, tally(3, 3, 1, "AC")},
        {[] { return kmers("UUUAAA", 2); }, tally(5, 3, 2, "AA")},
        {[] { return bio_kmer_counts(s("ACGT"), PyValue::from_bool(true)); }, tally(4, 4, 1, "A")},
    });
}

// The sequence is judged before k: ACGTU with k = 9 breaks both rules and gets the mixture
// message.
TEST(SeqKmers, Refusals) {
    run_cases({
        {[] { return kmers("", 2); }, "refused: seq must be a sequence of letters"},
        {[] { return kmers("ATATAT", 0); }, kKMessage},
        {[] { return kmers("ATATAT", 7); }, kKMessage},
        {[] { return kmers("ATATAT", -3); }, kKMessage},
        {[] { return bio_kmer_counts(s("ATATAT"), x(2.0)); }, kKMessage},
        {[] { return bio_kmer_counts(s("ATATAT"), PyValue::from_int(mpz_class("100000000000000000000"))); }, kKMessage},
        {[] { return kmers("ACGTU", 9); },
         "refused: seq must be a DNA (A, C, G, T) or RNA (A, C, G, U) sequence, not a mixture"},
        {[] { return kmers("ACGN", 2); },
         "refused: seq must be a DNA (A, C, G, T) or RNA (A, C, G, U) sequence, not a mixture"},
    });
}

// Long words, past what fits in one machine word, and the longest text.
TEST(SeqKmers, LongWords) {
    const std::string unit = "ACGTTGCA";
    const std::string text = repeat(unit, 12500);  // 100000 letters, period 8
    EXPECT_EQ(procedure_outcome(kmers(text, 1)), tally(100000, 4, 25000, "A"));
    // The period allows 8 different words in 100000 - 40 + 1 = 99961 windows. Since 99961 = 8 x
    // 12495 + 1, the word at offset 0 occurs once more than the other seven and wins without a
    // tie.
    EXPECT_EQ(procedure_outcome(kmers(text, 40)), tally(99961, 8, 12496, text.substr(0, 40)));
    EXPECT_EQ(procedure_outcome(kmers(text, 50000)), tally(50001, 8, 6251, text.substr(0, 50000)));
    EXPECT_EQ(procedure_outcome(kmers(text, 100000)), tally(1, 1, 1, text));
    const std::string as = std::string(99999, 'A') + "C";
    // Only the last window reaches the final C, so 99967 of the 99968 words are plain A. At two
    // bits a letter, 33 letters are the first length that 64 bits cannot hold.
    EXPECT_EQ(procedure_outcome(kmers(as, 33)), tally(99968, 2, 99967, std::string(33, 'A')));
    EXPECT_EQ(procedure_outcome(kmers(as, 70000)), tally(30001, 2, 30000, std::string(70000, 'A')));
}

}  // namespace
}  // namespace orvane::seqtest
