// build_figures: the dispatch table and the order and sharing of its slots.
#include <gtest/gtest.h>

#include <algorithm>

#include "figures/figure_test_support.h"
#include "qo/figures/figures_entry.h"

namespace orvane::figures {
namespace {

using test::figures_of;
using test::ModelRequest;
using test::slugs_of;

// Checks how a capability key leads to figures: the table lookup, the two builder slots of a row,
// and the run limit that the builders draw on. The first test walks the table itself, and the
// others call build_figures, directly or through figures_of, and look at the slugs or number of
// figures that come back. The last one enters through the JSON function instead. The row counts
// are fixed numbers, so they must change along with the table.
TEST(FigureProvider, TableCoversEveryCapabilityOfThePack) {
    const auto table = figure_table();
    ASSERT_EQ(table.size(), 83u);
    std::size_t with_figures = 0, with_two = 0;
    for (const FigureRow& row : table) {
        // The lookup must return the address of this very row. Two rows with the same key would
        // fail here, since one key can lead to just one of them.
        EXPECT_EQ(find_figure_row(row.key), &row);
        EXPECT_TRUE(orvane::pack().find_procedure(row.key) != nullptr) << row.key;
        if (!row.first.builder.empty() || !row.second.builder.empty()) ++with_figures;
        if (!row.second.builder.empty()) ++with_two;
        for (const FigureSlot* slot : {&row.first, &row.second})
            EXPECT_EQ(slot->build != nullptr, !slot->builder.empty()) << row.key << " " << slot->builder;
    }
    // With 83 rows in the table, 62 with figures leaves 21 that have none, and 14 with two leaves
    // 48 with a single one.
    EXPECT_EQ(with_figures, 62u);
    EXPECT_EQ(with_two, 14u);
    // Keys match whole: neither a shortened key nor one with a trailing blank finds a row.
    EXPECT_EQ(find_figure_row("bio_gc"), nullptr);
    EXPECT_EQ(find_figure_row("bio_gc_content "), nullptr);
}

TEST(FigureProvider, KeysWithoutFiguresGiveNone) {
    // A default result and no inputs are enough here, as these keys must end without a figure and
    // without a run.
    const qo::SolveResult empty;
    for (const char* key : {"bio_no_such_capability", "bio_tm_wallace", "bio_tree_count", "bio_shannon_diversity"}) {
        qo::FigureRequest request{orvane::pack(), key, {}, empty, std::nullopt};
        EXPECT_TRUE(build_figures(request).empty()) << key;
        EXPECT_EQ(request.solves_used, 0u);
    }
}

TEST(FigureProvider, SecondFigureStandsFirstWhenTheFirstGivesNone) {
    const std::string protein(41, 'F');
    EXPECT_EQ(slugs_of(figures_of("bio_aromaticity", R"({"seq": "MFWYAK"})")),
              (std::vector<std::string>{"bio-aromaticity-example", "bio-aromaticity-sequence"}));
    // At 41 residues the example figure drops out while the sequence figure remains and moves up
    // to first place. At 301 residues both are gone. figures_of also expects the solve to succeed,
    // so a refused input would not pass for a missing figure.
    EXPECT_EQ(slugs_of(figures_of("bio_aromaticity", R"({"seq": ")" + protein + "\"}")),
              (std::vector<std::string>{"bio-aromaticity-sequence"}));
    EXPECT_TRUE(figures_of("bio_aromaticity", R"({"seq": ")" + std::string(301, 'W') + "\"}").empty());
}

TEST(FigureProvider, ExtraSolvesShareTheRequestLimit) {
    struct LimitCase {
        const char* key;
        const char* inputs;
        std::uint32_t used;  // extra solves of a free request
    };
    const LimitCase cases[] = {
        {"bio_transcription", R"({"seq": "ATGGCTTAA", "strand": "coding"})", 2},
        {"bio_longest_orf", R"({"seq": "CCATGAAATTTGGGTAACC"})", 1},
    };
    for (const LimitCase& c : cases) {
        // The solve made by ModelRequest itself is not counted, so the counter shows just what the
        // builders spent.
        ModelRequest free(c.key, c.inputs);
        EXPECT_EQ(build_figures(free.request).size(), 1u) << c.key;
        EXPECT_EQ(free.request.solves_used, c.used) << c.key;
        ModelRequest spent(c.key, c.inputs);
        spent.request.solves_used = spent.request.solve_limit;
        EXPECT_TRUE(build_figures(spent.request).empty()) << c.key;
        ModelRequest short_one(c.key, c.inputs);
        short_one.request.solves_used = short_one.request.solve_limit - 1;
        // One remaining run is enough for the builder that needs one. The builder that needs two
        // must return nothing instead of a figure with half its data.
        EXPECT_EQ(build_figures(short_one.request).size(), c.used == 1 ? 1u : 0u) << c.key;
    }
}

TEST(FigureProvider, WorkedExamplesThroughTheFigureDoor) {
    const std::string reply =
        qo::figures_json(orvane::pack(), R"({"key": "bio_reverse_complement", "inputs": {"seq": "ATGCCGTA"}})");
    EXPECT_TRUE(test::contains(reply, R"("slug":"bio-reverse-complement-duplex")")) << reply.substr(0, 300);
}

}  // namespace
}  // namespace orvane::figures
