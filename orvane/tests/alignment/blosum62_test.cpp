// The BLOSUM62 table, its lookup and the scorer Function.
#include <array>
#include <string>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>

#include "procedures/alignment/blosum62.h"
#include "qo/py/call.h"
#include "qo/py/repr.h"

namespace orvane {
namespace {

// Checks one table of substitution scores through each way of reaching it: as a whole dict, one
// pair at a time through blosum62_lookup, and as a scorer value invoked with qo::call. The residue
// order in this string drives the loops, since row and column numbers are turned into letters by
// indexing it. A pair outside the table must come back as a key error whose message is the repr of
// the pair. The last test runs its lookups in fresh threads, because the build counter it reads
// belongs to the calling thread.
constexpr std::string_view kResidues = "ARNDCQEGHILKMFPSTWYV";

PyValue letter(char c) { return PyValue::new_str(std::string(1, c)); }

// A failed lookup is recorded as a test failure and yields 0.0, so the calling loop carries on
// with its remaining pairs.
double score_of(char a, char b) {
    auto r = blosum62_lookup(letter(a), letter(b));
    EXPECT_TRUE(r.has_value()) << a << b;
    EXPECT_TRUE(r && r->is(qo::Kind::Float)) << a << b;
    return r ? r->as_float() : 0.0;
}

TEST(AlignmentBlosum62, TableHasEveryOrderedPairInRowMajorOrder) {
    auto table = BLOSUM62();
    ASSERT_TRUE(table.has_value());
    const auto& entries = table->dict().entries;
    ASSERT_EQ(entries.size(), 400u);
    for (size_t k = 0; k < entries.size(); ++k) {
        // Dividing k by 20 gives the row and the remainder gives the column: k = 20 is row 1,
        // column 0, so the key must print as ('R', 'A'), and k = 21 as ('R', 'R').
        const std::string expected = std::string("('") + kResidues[k / 20] + "', '" + kResidues[k % 20] + "')";
        EXPECT_EQ(qo::repr(entries[k].first), expected);
        EXPECT_TRUE(entries[k].second.is(qo::Kind::Float));
    }
    EXPECT_EQ(qo::repr(entries.front().second), "4.0");
    EXPECT_EQ(qo::repr(entries.back().second), "4.0");
}

TEST(AlignmentBlosum62, TableIsSymmetricWithThePublishedDiagonalAndRange) {
    const std::array<double, 20> diagonal = {4, 5, 6, 6, 9, 5, 5, 6, 8, 4, 4, 5, 5, 6, 7, 4, 5, 11, 7, 4};
    // Starting both extremes at 0 hides nothing, because the expected low lies below zero and the
    // expected high above it.
    double low = 0, high = 0, total = 0;
    for (size_t r = 0; r < 20; ++r) {
        EXPECT_EQ(score_of(kResidues[r], kResidues[r]), diagonal[r]) << kResidues[r];
        for (size_t c = 0; c < 20; ++c) {
            const double v = score_of(kResidues[r], kResidues[c]);
            EXPECT_EQ(v, score_of(kResidues[c], kResidues[r])) << kResidues[r] << kResidues[c];
            low = std::min(low, v);
            high = std::max(high, v);
            total += v;
        }
    }
    EXPECT_EQ(low, -4.0);
    EXPECT_EQ(high, 11.0);
    // Sum of all 400 published entries: a typo in any one cell moves it.
    EXPECT_EQ(total, -426.0);
}

TEST(AlignmentBlosum62, PublishedEntries) {
    struct Case { char a, b; double score; };
    const Case cases[] = {
        {'W', 'W', 11}, {'C', 'C', 9}, {'A', 'R', -1}, {'R', 'A', -1}, {'W', 'D', -4}, {'A', 'C', 0},
        {'I', 'V', 3},  {'F', 'Y', 3}, {'H', 'Y', 2},  {'K', 'R', 2},  {'E', 'Q', 2},  {'P', 'W', -4},
        {'S', 'T', 1},  {'L', 'M', 2}, {'D', 'E', 2},  {'G', 'I', -4}, {'C', 'E', -4}, {'N', 'W', -4},
    };
    for (const Case& c : cases) EXPECT_EQ(score_of(c.a, c.b), c.score) << c.a << c.b;
}

TEST(AlignmentBlosum62, PairsOutsideTheTableAreKeyErrors) {
    struct Case { PyValue a, b; std::string message; };
    const Case cases[] = {
        {letter('a'), letter('A'), "('a', 'A')"},
        {letter('B'), letter('A'), "('B', 'A')"},
        {letter('X'), letter('A'), "('X', 'A')"},
        {letter('*'), letter('A'), "('*', 'A')"},
        {PyValue::new_str("AR"), letter('A'), "('AR', 'A')"},
        {PyValue::from_i64(1), letter('A'), "(1, 'A')"},
    };
    // The expected text quotes strings but not numbers, so the integer key prints as (1, 'A').
    // Lower case is not folded: ('a', 'A') misses although ('A', 'A') is present.
    for (const Case& c : cases) {
        auto r = blosum62_lookup(c.a, c.b);
        ASSERT_FALSE(r.has_value()) << c.message;
        EXPECT_EQ(r.error().kind, qo::ErrorKind::Key);
        EXPECT_EQ(r.error().message, c.message);
    }
}

TEST(AlignmentBlosum62, ScorerReadsItsFirstTwoArguments) {
    const PyValue scorer = make_blosum62_scorer();
    const std::array<PyValue, 3> three = {letter('W'), letter('Y'), letter('Q')};
    auto r = qo::call(scorer, three);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(qo::repr(*r), "2.0");

    // With one argument the second reads as None, so the failure is a key error on the pair and
    // not a complaint about the argument count.
    const std::array<PyValue, 1> one = {letter('W')};
    auto missing = qo::call(scorer, one);
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().kind, qo::ErrorKind::Key);
    EXPECT_EQ(missing.error().message, "('W', None)");
}

// Releases one shared value on the calling thread. The runtime's queue of
// payloads to delete is itself a thread-local; made before the thread's
// constant tables, it outlives them at thread exit.
void release_a_value() { (void)PyValue::new_str("x"); }

TEST(AlignmentBlosum62, TableIsBuiltOncePerThread) {
    int first = 0, second = 0, other = -1;
    std::thread([&] {
        release_a_value();
        // A failing ASSERT here only leaves the lambda. The counters then keep their starting
        // values of 0 or -1, which the checks after the joins reject.
        ASSERT_TRUE(blosum62_lookup(letter('A'), letter('A')).has_value());
        first = BLOSUM62.builds_on_this_thread();
        ASSERT_TRUE(blosum62_lookup(letter('V'), letter('V')).has_value());
        second = BLOSUM62.builds_on_this_thread();
        std::thread([&] {
            // The inner thread has thread-locals of its own, so it needs this call before its
            // first lookup as well.
            release_a_value();
            ASSERT_TRUE(blosum62_lookup(letter('C'), letter('C')).has_value());
            other = BLOSUM62.builds_on_this_thread();
        }).join();
    }).join();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(other, 1);
}

}  // namespace
}  // namespace orvane
