// The alignment tables on the solved model: size, edges, ring and path.
#include <gtest/gtest.h>

#include "figures/alignment_table.h"
#include "figures/figure_test_support.h"

namespace orvane::figures {
namespace {

using test::contains;
using test::count_of;
using test::ModelRequest;

// Checks the dynamic programming tables that alignment_figure draws from repeated runs of the
// model on prefixes of the two sequences. This helper joins two sequences and optional scoring
// parameters into the JSON from which a ModelRequest is solved; rest must begin with a comma,
// because it is spliced in straight after the closing quote of seq2. The tests then build the
// figure from that request and look at its cells, its caption and the solves it used. Sequence
// lengths and the remaining solve budget decide whether there is a table at all, while a path that
// cannot be traced costs only the path.
std::string pair_inputs(const std::string& a, const std::string& b, std::string_view rest = "") {
    return R"({"seq1": ")" + a + R"(", "seq2": ")" + b + "\"" + std::string(rest) + "}";
}

constexpr std::string_view linear = R"(, "match": 1, "mismatch": -1, "gap": -1)";
constexpr std::string_view affine = R"(, "match": 2, "mismatch": -1, "open": -5, "extend": -1)";

TEST(AlignmentTable, OneRunPerPrefixPairInEveryMode) {
    struct TableCase {
        const char* key;
        std::string_view rest;
        // Two headers mean one row and one column for the empty prefix. The affine table has
        // neither and starts at the first letters.
        std::size_t dashes;  // "-" headers
        std::vector<std::string> parts;
    };
    const TableCase cases[] = {
        {"bio_edit_distance", "", 2, {"distances to the empty string. The outlined cells trace one optimal path"}},
        {"bio_global_alignment_score", linear, 2, {"the all-gap scores. "}},
        {"bio_global_alignment_affine", affine, 0, {"(12 runs). The ringed bottom-right cell is the returned score"}},
        {"bio_semiglobal_alignment_score", linear, 2, {"end gaps are free"}},
        {"bio_local_alignment_score", R"(, "match": 3, "mismatch": -3, "gap": -2)", 2,
         {"The ringed cell is the first where the returned optimum"}},
    };
    for (const TableCase& c : cases) {
        ModelRequest model(c.key, pair_inputs("ACGT", "AGT", c.rest));
        ASSERT_EQ(model.solved.outcome, qo::Outcome::Solved) << c.key;
        std::optional<qo::Figure> figure = alignment_figure(model.request);
        ASSERT_TRUE(figure) << c.key;
        // ACGT and AGT have 4 x 3 = 12 pairs of non-empty prefixes, and each pair takes one run.
        // The row and column of the empty prefix, where drawn, add no solves.
        EXPECT_EQ(model.request.solves_used, 12u) << c.key;
        EXPECT_EQ(figure->kind, "table");
        EXPECT_EQ(count_of(figure->svg, ">-</text>"), c.dashes) << c.key;
        EXPECT_TRUE(contains(figure->caption, " of ACGT against AGT as a table: cell (i, j) is the model's "))
            << figure->caption;
        for (const std::string& part : c.parts) EXPECT_TRUE(contains(figure->caption, part)) << c.key << ": " << part;
    }
}

TEST(AlignmentTable, LengthAndSolveLimits) {
    struct LimitCase {
        std::string a, b;
        std::uint32_t used;
        bool drawn;
    };
    // Sixteen letters are the longest sequence drawn and 17 are declined, as is a sequence of
    // blanks; these take no part of the budget into account. The last two cases sit on the
    // budget's edge: the 12 runs of ACGT against AGT are made with 14 solves left and not with 13,
    // so the table needs two more than it uses.
    const LimitCase cases[] = {
        {"A", "ACGTACGTACGTACGT", 0, true},
        {"ACGTACGTACGTACGTA", "A", 0, false},
        {"   ", "ACG", 0, false},
        {"ACGT", "AGT", 400 - 14, true},
        {"ACGT", "AGT", 400 - 13, false},
    };
    for (const LimitCase& c : cases) {
        ModelRequest model("bio_edit_distance", pair_inputs(c.a, c.b));
        model.request.solves_used = c.used;
        EXPECT_EQ(alignment_figure(model.request).has_value(), c.drawn) << c.a << " " << c.b << " " << c.used;
    }
}

TEST(AlignmentTable, PathAndRingOfTheWorkedExamples) {
    ModelRequest edit("bio_edit_distance", pair_inputs("KITTEN", "SITTING"));
    std::optional<qo::Figure> figure = alignment_figure(edit.request);
    ASSERT_TRUE(figure);
    // KITTEN becomes SITTING in three edits: K to S, E to I, and a G added at the end.
    EXPECT_TRUE(contains(figure->svg, "distance = 3"));
    EXPECT_TRUE(contains(figure->caption, "the ringed bottom-right cell is the returned distance 3.")) << figure->caption;

    // A local optimum of 0: the ring sits on the top-left cell.
    ModelRequest local("bio_local_alignment_score", pair_inputs("AAA", "CCC", R"(, "match": 1, "mismatch": -1, "gap": -1)"));
    ASSERT_EQ(local.solved.outcome, qo::Outcome::Solved);
    std::optional<qo::Figure> zero = alignment_figure(local.request);
    ASSERT_TRUE(zero);
    // No letter of AAA matches one of CCC and a local score does not fall below 0, so the whole
    // table is 0. The first cell that holds the optimum is then the top-left one.
    EXPECT_TRUE(contains(zero->caption, "returned optimum 0 is reached")) << zero->caption;
}

TEST(AlignmentTable, CaseDifferencesLoseOnlyThePath) {
    // The model compares letters as given, so a and A mismatch here too; a
    // corner that the recurrence cannot reach drops the path only.
    ModelRequest model("bio_global_alignment_score", pair_inputs("ac", "AC", linear));
    ASSERT_EQ(model.solved.outcome, qo::Outcome::Solved);
    std::optional<qo::Figure> figure = alignment_figure(model.request);
    ASSERT_TRUE(figure);
    for (qo::SiValue& si : model.solved.si)
        if (si.symbol == "match") si.value = 5;
    // The table is built a second time from the same request, so its solves add to those of the
    // first build and both have to fit in the budget.
    std::optional<qo::Figure> untraced = alignment_figure(model.request);
    ASSERT_TRUE(untraced);
    EXPECT_TRUE(contains(untraced->caption, "The ringed bottom-right cell is the returned score")) << untraced->caption;
}

}  // namespace
}  // namespace orvane::figures
