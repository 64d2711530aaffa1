// Tests of counting tree topologies.
#include <gtest/gtest.h>

#include <string>

#include "phylo_test_support.h"
#include "orvane/procedures/phylogenetics/phylogenetics_procedures.h"

namespace orvane {
namespace {

using test::procedure_outcome;
using test::str;

// Checks the number of tree topologies for n taxa, rooted and unrooted. A table compares small
// counts and refusals as texts, with n held as a qo value so that floats, booleans and huge
// integers can be tried. A second test recomputes the counts for 100 taxa with big integers and
// compares them exactly.
struct CountCase {
    qo::PyValue n;
    const char* rooted;
    const char* expected;
};

qo::PyValue i(int64_t x) { return qo::PyValue::from_i64(x); }

TEST(PhyloTreeCount, CountsAndRefusals) {
    // Rooted counts are (2n - 3)!! and unrooted ones (2n - 5)!!: 7 rooted taxa give 11 x 9 x 7 x 5
    // x 3 = 10395. A float 5.0 and a boolean are refused although they equal whole numbers. In the
    // last row both arguments are bad and the rooted one is reported.
    const CountCase cases[] = {
        {i(5), "unrooted", "{'count': 15}"},
        {i(7), "rooted", "{'count': 10395}"},
        {i(6), "unrooted", "{'count': 105}"},
        {i(8), "rooted", "{'count': 135135}"},
        {i(2), "rooted", "{'count': 1}"},
        {i(3), "unrooted", "{'count': 1}"},
        {i(3), "rooted", "{'count': 3}"},
        {i(4), "unrooted", "{'count': 3}"},
        {i(2), "unrooted", "refused: n must be a whole number of taxa from 3 to 100"},
        {i(1), "rooted", "refused: n must be a whole number of taxa from 2 to 100"},
        {i(101), "rooted", "refused: n must be a whole number of taxa from 2 to 100"},
        {i(101), "unrooted", "refused: n must be a whole number of taxa from 3 to 100"},
        {qo::PyValue::from_f64(5.0), "rooted", "refused: n must be a whole number of taxa from 2 to 100"},
        {qo::PyValue::from_bool(true), "rooted", "refused: n must be a whole number of taxa from 2 to 100"},
        {qo::PyValue::from_int(mpz_class("100000000000000000000")), "rooted",
         "refused: n must be a whole number of taxa from 2 to 100"},
        {i(5), "Rooted", "refused: rooted must be rooted or unrooted"},
        {i(0), "both", "refused: rooted must be rooted or unrooted"},
    };
    for (const auto& c : cases) EXPECT_EQ(procedure_outcome(bio_tree_count(c.n, str(c.rooted))), c.expected) << c.expected;
}

// 197!! and 195!!: exact integers of 185 and 183 digits.
TEST(PhyloTreeCount, HundredTaxaAreExact) {
    for (const auto& [rooted, m, digits] : {std::tuple{"rooted", 197, 185}, std::tuple{"unrooted", 195, 183}}) {
        mpz_class expected = 1;
        // m is 2 x 100 - 3 or 2 x 100 - 5, so the loop runs through odd factors only.
        for (int k = m; k > 1; k -= 2) expected *= k;
        auto r = bio_tree_count(i(100), str(rooted));
        ASSERT_TRUE(r);
        const qo::PyValue& count = r->dict().entries[0].second;
        // The kind must be settled before bigint() is read, and it also shows that the count was
        // not rounded to a float.
        ASSERT_TRUE(count.is(qo::Kind::BigInt));
        EXPECT_EQ(count.bigint(), expected);
        EXPECT_EQ(count.bigint().get_str().size(), static_cast<size_t>(digits));
    }
}

}  // namespace
}  // namespace orvane
