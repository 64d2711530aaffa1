// Tests of distance matrices, UPGMA and neighbour joining.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "phylo_test_support.h"
#include "procedures/phylogenetics/distance_matrix.h"
#include "orvane/procedures/phylogenetics/phylogenetics_procedures.h"

namespace orvane {
namespace {

using test::matrix;
using test::procedure_outcome;
using test::str;

// Pins down the matrix check and the two tree procedures by the text of their outcomes. A table of
// MatrixCase rows is run through procedure_outcome, whose text is the repr of a result or a
// message starting with "refused: " or "error: ". The expected strings thus fix the order of the
// checks, the tie rules, the rounding and the order of the result's entries. A last test builds a
// large tree whose branch lengths are known beforehand.
struct MatrixCase {
    const char* what;
    qo::PyValue D;
    const char* expected;
};

// Builds a symmetric matrix with a zero diagonal, so that with a positive off_diagonal the size
// alone decides whether it is accepted.
qo::PyValue square(int n, double off_diagonal) {
    std::vector<qo::PyValue> rows;
    for (int i = 0; i < n; ++i) {
        std::vector<qo::PyValue> row;
        // Adding i + j keeps the matrix symmetric, as the sum is the same both ways round.
        for (int j = 0; j < n; ++j) row.push_back(qo::PyValue::from_f64(i == j ? 0.0 : off_diagonal + i + j));
        rows.push_back(qo::PyValue::new_list(std::move(row)));
    }
    return qo::PyValue::new_list(std::move(rows));
}

TEST(PhyloDistanceMatrix, ChecksInOrderAndConverts) {
    // The cases with two faults fix the order: shape first, then diagonal and symmetry together
    // cell by cell, then positive distances. In {{0, 2}, {3, 1}} the unequal pair at (0, 1) is met
    // before the diagonal 1 at (1, 1), so symmetry is reported.
    const MatrixCase cases[] = {
        {"no rows", qo::PyValue::new_list({}), "refused: D must be a square matrix of 2 to 30 taxa"},
        {"one taxon", matrix({{0}}), "refused: D must be a square matrix of 2 to 30 taxa"},
        {"short row", matrix({{0, 1, 2}, {1, 0}, {2, 1, 0}}), "refused: D must be a square matrix of 2 to 30 taxa"},
        {"31 taxa", square(31, 1), "refused: D must be a square matrix of 2 to 30 taxa"},
        {"diagonal before symmetry", matrix({{1, 2}, {3, 0}}), "refused: D: the diagonal must be 0"},
        {"symmetry before a later diagonal", matrix({{0, 2}, {3, 1}}), "refused: D must be symmetric"},
        {"negative and asymmetric", matrix({{0, -1}, {2, 0}}), "refused: D must be symmetric"},
        {"zero distance", matrix({{0, 0}, {0, 0}}), "refused: D: distances between different taxa must be positive"},
        {"negative distance", matrix({{0, -1}, {-1, 0}}),
         "refused: D: distances between different taxa must be positive"},
        {"negative zero diagonal", matrix({{-0.0, 1}, {1, 0}}), "[[-0.0, 1.0], [1.0, 0.0]]"},
        {"whole numbers",
         qo::PyValue::new_list({qo::PyValue::new_list({qo::PyValue::from_i64(0), qo::PyValue::from_i64(3)}),
                                qo::PyValue::new_list({qo::PyValue::from_i64(3), qo::PyValue::from_i64(0)})}),
         "[[0.0, 3.0], [3.0, 0.0]]"},
        {"a row that is no list", qo::PyValue::new_list({matrix({{0, 1}}).list().items[0], qo::PyValue::from_i64(5)}),
         "error: Type(\"object has no len()\")"},
    };
    for (const auto& c : cases) EXPECT_EQ(procedure_outcome(check_distance_matrix(c.D, "D", 2, 30)), c.expected) << c.what;

    // 30 taxa is the largest size let through. The second entry is 1 + 0 + 1 = 2.0, and ten
    // characters are enough to show that the matrix came back.
    EXPECT_EQ(procedure_outcome(check_distance_matrix(square(30, 1), "D", 2, 30)).substr(0, 10), "[[0.0, 2.0");
    // The lower limit is an argument and appears in the message: the same 2 by 2 matrix passes
    // with 2 and is refused with 3.
    EXPECT_EQ(procedure_outcome(check_distance_matrix(matrix({{0, 1}, {1, 0}}), "D", 3, 30)),
              "refused: D must be a square matrix of 3 to 30 taxa");
    const qo::PyValue input = matrix({{0, 1}, {1, 0}});
    auto out = check_distance_matrix(input, "D", 2, 30);
    ASSERT_TRUE(out);
    EXPECT_NE(out->object(), input.object());  // a fresh copy, never the argument
}

TEST(PhyloUpgma, WorkedExamplesAndRefusals) {
    // In the second form taxa 0 and 1 join at 17 / 2 = 8.5 and are then (23 + 21) / 2 = 22 from
    // taxon 4, which gives height 11. The near-tie cases have a largest distance of 2, so the
    // tolerance is 2e-12: a gap of 1e-12 is refused and one of 1e-11 accepted. In the later tie
    // the first join is unique, but it leaves two distances of 5.
    const MatrixCase cases[] = {
        {"worked example", matrix({{0, 2, 4, 6}, {2, 0, 4, 6}, {4, 4, 0, 6}, {6, 6, 6, 0}}),
         "{'root_height': 3.0, 'heights': [1.0, 2.0, 3.0]}"},
        {"second form",
         matrix(
             {{0, 17, 21, 31, 23}, {17, 0, 30, 34, 21}, {21, 30, 0, 28, 39}, {31, 34, 28, 0, 43}, {23, 21, 39, 43, 0}}),
         "{'root_height': 16.5, 'heights': [8.5, 11.0, 14.0, 16.5]}"},
        {"two taxa", matrix({{0, 5}, {5, 0}}), "{'root_height': 2.5, 'heights': [2.5]}"},
        {"averages weighted by size", matrix({{0, 1, 4}, {1, 0, 6}, {4, 6, 0}}),
         "{'root_height': 2.5, 'heights': [0.5, 2.5]}"},
        {"rounded to 12 digits", matrix({{0, 1, 3}, {1, 0, 3.2}, {3, 3.2, 0}}),
         "{'root_height': 1.55, 'heights': [0.5, 1.55]}"},
        {"three equal distances", matrix({{0, 1, 1}, {1, 0, 1}, {1, 1, 0}}),
         "refused: two pairs tie at the closest distance: the tree is not unique"},
        {"near tie within 1e-12 of the largest distance", matrix({{0, 1, 2}, {1, 0, 1 + 1e-12}, {2, 1 + 1e-12, 0}}),
         "refused: two pairs tie at the closest distance: the tree is not unique"},
        {"just outside the tolerance", matrix({{0, 1, 2}, {1, 0, 1 + 1e-11}, {2, 1 + 1e-11, 0}}),
         "{'root_height': 0.750000000003, 'heights': [0.5, 0.750000000003]}"},
        {"tie in a later step", matrix({{0, 1, 5, 5}, {1, 0, 5, 5}, {5, 5, 0, 9}, {5, 5, 9, 0}}),
         "refused: two pairs tie at the closest distance: the tree is not unique"},
        {"one taxon", matrix({{0}}), "refused: D must be a square matrix of 2 to 30 taxa"},
        {"asymmetric", matrix({{0, 2}, {3, 0}}), "refused: D must be symmetric"},
        {"31 taxa", square(31, 1), "refused: D must be a square matrix of 2 to 30 taxa"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(procedure_outcome(bio_upgma(c.D, str("average"))), c.expected) << c.what;
        // The second call on the same matrix must give the same outcome, for results and refusals
        // alike.
        EXPECT_EQ(procedure_outcome(bio_upgma(c.D, str("average"))), c.expected) << c.what << " (replay)";
    }
}

TEST(PhyloNeighborJoining, WorkedExamplesAndRefusals) {
    const qo::PyValue yes = qo::PyValue::from_bool(true);
    // Three taxa have a closed form: with distances 3, 4 and 5 the first branch is (3 + 4 - 5) / 2
    // = 1. The same formula gives (1 + 2 - 5) / 2 = -1 in the negative case, which is kept and
    // counted in the total. Of four taxa, two complementary pairs may share the minimum, here -28
    // for both; when all six distances are equal, other pairs tie as well and the matrix is
    // refused.
    const MatrixCase cases[] = {
        {"worked example",
         matrix({{0, 5, 9, 9, 8}, {5, 0, 10, 10, 9}, {9, 10, 0, 8, 7}, {9, 10, 8, 0, 3}, {8, 9, 7, 3, 0}}),
         "{'total_length': 17.0, 'branch': [2.0, 3.0, 4.0, 2.0, 1.0]}"},
        {"three taxa", matrix({{0, 3, 4}, {3, 0, 5}, {4, 5, 0}}), "{'total_length': 6.0, 'branch': [1.0, 2.0, 3.0]}"},
        {"negative branch kept", matrix({{0, 1, 5}, {1, 0, 2}, {5, 2, 0}}),
         "{'total_length': 4.0, 'branch': [2.0, -1.0, 3.0]}"},
        {"complementary pair shares the minimum", matrix({{0, 3, 7, 8}, {3, 0, 6, 7}, {7, 6, 0, 3}, {8, 7, 3, 0}}),
         "{'total_length': 10.0, 'branch': [2.0, 1.0, 1.0, 2.0]}"},
        {"all six equal", matrix({{0, 2, 2, 2}, {2, 0, 2, 2}, {2, 2, 0, 2}, {2, 2, 2, 0}}),
         "refused: two pairs tie in the neighbour-joining criterion: the tree is not unique"},
        {"two taxa", matrix({{0, 1}, {1, 0}}), "refused: D must be a square matrix of 3 to 30 taxa"},
        {"31 taxa", square(31, 1), "refused: D must be a square matrix of 3 to 30 taxa"},
        {"zero distance", matrix({{0, 1, 0}, {1, 0, 1}, {0, 1, 0}}),
         "refused: D: distances between different taxa must be positive"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(procedure_outcome(bio_neighbor_joining(c.D, yes)), c.expected) << c.what;
        EXPECT_EQ(procedure_outcome(bio_neighbor_joining(c.D, yes)), c.expected) << c.what << " (replay)";
    }
}

// Taxa hung on a path at x_i with pendant edges p_i: an additive tree
// metric, which neighbour joining recovers exactly.
TEST(PhyloNeighborJoining, RecoversAnAdditiveTreeOfThirtyTaxa) {
    // Gives 0, 2, 5, 9 and so on. The gap after x(i) is i + 2, so the inner edges are positive and
    // all different, and the positions are whole numbers.
    auto x = [](int i) { return i * (i + 3) / 2.0; };
    // Cycles through 1 to 5, so neighbouring taxa have different pendant edges.
    auto p = [](int i) { return 1.0 + i % 5; };
    std::vector<qo::PyValue> rows;
    for (int i = 0; i < 30; ++i) {
        std::vector<qo::PyValue> row;
        // The distance is the path through the tree: out along one pendant edge, along the path,
        // and in along the other. For taxa 0 and 1 that is 1 + 2 + 2 = 5.
        for (int j = 0; j < 30; ++j)
            row.push_back(qo::PyValue::from_f64(i == j ? 0.0 : p(i) + p(j) + std::abs(x(i) - x(j))));
        rows.push_back(qo::PyValue::new_list(std::move(row)));
    }
    auto r = bio_neighbor_joining(qo::PyValue::new_list(std::move(rows)), qo::PyValue::from_bool(true));
    ASSERT_TRUE(r) << r.error().message;
    // No other edge meets the path at its first point, so the pendant edge and the first stretch
    // of path form one branch: 1 + 2 = 3.
    std::string expected = "[" + qo::repr(qo::PyValue::from_f64(p(0) + x(1) - x(0)));
    // The whole path, 464, plus the pendant edges, 90, makes 554. The end stretches are part of
    // the path and so are counted once.
    double total = x(29) - x(0);
    for (int i = 0; i < 30; ++i) total += p(i);
    for (int i = 1; i < 29; ++i) expected += ", " + qo::repr(qo::PyValue::from_f64(p(i)));
    // The far end merges in the same way: 5 + 30 = 35.
    expected += ", " + qo::repr(qo::PyValue::from_f64(p(29) + x(29) - x(28))) + "]";
    // The result lists total_length first and branch second, hence the indexes.
    EXPECT_EQ(qo::repr(r->dict().entries[1].second), expected);
    EXPECT_EQ(qo::repr(r->dict().entries[0].second), qo::repr(qo::PyValue::from_f64(total)));
}

}  // namespace
}  // namespace orvane
