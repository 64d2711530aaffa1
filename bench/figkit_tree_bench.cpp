// The figure kit's tree, sample, cross and field pieces at the largest sizes
// their builders draw: a 16-leaf tree read and drawn with its lengths, its
// splits, an aligned sample of 300 letters (12 x 25), a three-gene Punnett
// square and the 21 x 15 field of re-runs. Counters give the SVG's size.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "orvane/figkit/aligned_sample.h"
#include "orvane/figkit/field_plot.h"
#include "orvane/figkit/punnett.h"
#include "orvane/figkit/tree_drawing.h"
#include "orvane/lib/pack_registration.h"
#include "qo/figures/figure_api.h"

namespace {

using namespace orvane::figkit;

// ((((T1:0.1,T2:0.2):0.3,...) balanced over 16 leaves.
std::string sixteen_leaves() {
    // Holds the subtrees of the current level. Each round joins neighbours in pairs, so the list
    // shrinks from 16 to 8, 4, 2 and then 1.
    std::vector<std::string> level;
    // i % 9 + 1 stays within 1..9, so the length always has one decimal digit: Taxon1 gets 0.2,
    // Taxon8 gets 0.9 and Taxon9 gets 0.1.
    for (int i = 1; i <= 16; ++i) level.push_back("Taxon" + std::to_string(i) + ":0." + std::to_string(i % 9 + 1));
    while (level.size() > 1) {
        std::vector<std::string> next;
        // An odd subtree at the end of a level would be dropped here, so the number of leaves must
        // remain a power of two.
        for (std::size_t i = 0; i + 1 < level.size(); i += 2) next.push_back("(" + level[i] + "," + level[i + 1] + "):0.25");
        level = std::move(next);
    }
    return level.front() + ";";
}

void BM_TreeReadAndDraw16(benchmark::State& state) {
    const std::string text = sixteen_leaves();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Reading is inside the loop on purpose, so the time covers parsing the text, finding the
        // inner edges and drawing. The height of 15 * 26 allows 26 for each of the 15 gaps between
        // 16 leaves.
        const auto tree = read_figure_tree(text);
        const TreeDrawing drawing = draw_tree(*tree, {50, 46, 380, 15 * 26}, true, true, inner_edges_second(*tree));
        bytes = drawing.svg.size();
        benchmark::DoNotOptimize(drawing.svg.data());
    }
    state.counters["body_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TreeReadAndDraw16);

void BM_TreeSplits16(benchmark::State& state) {
    // The tree is read before the loop, so only the splitting is timed.
    const auto tree = read_figure_tree(sixteen_leaves());
    for (auto _ : state) benchmark::DoNotOptimize(tree_splits(*tree).size());
}
BENCHMARK(BM_TreeSplits16);

void BM_AlignedSample12x25(benchmark::State& state) {
    std::string seqs;
    for (int s = 0; s < 12; ++s) {
        // As j * 5 % 4 equals j % 4, every row repeats ACGT, moved on by one letter where j % 7
        // equals s % 7. Row 0 thus starts with C and row 1 with A. Only s % 7 counts, so rows 0
        // and 7 are equal and the 12 rows have 7 distinct forms.
        for (int j = 0; j < 25; ++j) seqs.push_back("ACGT"[(j * 5 + (j % 7 == s % 7 ? 1 : 0)) % 4]);
        seqs.push_back(' ');
    }
    const std::vector<qo::NamedInput> inputs{{"seqs", qo::InputValue::Text{seqs}}};
    // No solve is run: the request carries a default result, and the text shown beside the sample
    // is the fixed row below.
    const qo::SolveResult solved{};
    const qo::FigureRequest request{orvane::pack(), "bio_nucleotide_diversity", inputs, solved, std::nullopt};
    const SampleRow rows[] = {{"returned:", "pi = 0.1234, k = 3.085"}};
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto figure = aligned_sample_figure(request, "Sample", rows, "Tail.");
        // If no figure is made the size is 0, so a counter of 0 tells that the time is not that of
        // a drawing.
        bytes = figure ? figure->svg.size() : 0;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["svg_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_AlignedSample12x25);

void BM_PunnettThreeGenes(benchmark::State& state) {
    // Three genes with two different alleles each give 2 * 2 * 2 = 8 kinds of gamete per parent,
    // hence a square of 8 by 8.
    const auto parent = *read_figure_genotype("AaBbCc");
    std::size_t bytes = 0;
    for (auto _ : state) {
        const PunnettGrid grid = *punnett_grid(parent, parent);
        const PunnettSquare square = punnett_square(grid.rows, grid.columns, grid.cells, matching_cell_class("AaBbCc"));
        bytes = square.svg.size();
        benchmark::DoNotOptimize(square.svg.data());
    }
    state.counters["body_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PunnettThreeGenes);

// The field's 315 re-runs of the effective-size model, as its builder makes them.
void BM_FieldGrid21x15(benchmark::State& state) {
    const std::vector<qo::NamedInput> inputs{{"N_m", qo::InputValue::Integer{40}}, {"N_f", qo::InputValue::Integer{60}}};
    const qo::SolveResult solved{};
    std::size_t present = 0;
    for (auto _ : state) {
        qo::FigureRequest request{orvane::pack(), "bio_ne_sex_ratio", inputs, solved, std::nullopt};
        FieldGrid grid;
        // The axes run from half to one and a half times the inputs 40 and 60, and 21 by 15 values
        // make the 315 solves of one iteration.
        for (double m : axis_grid(20, 60, 21, true)) {
            // The reference to the new row is good only until the next emplace_back, which comes
            // after the row has been filled.
            auto& row = grid.emplace_back();
            for (double f : axis_grid(30, 90, 15, true)) row.push_back(solve_field_cell(request, m, f));
        }
        present = collect_field_values(grid).size();
        benchmark::DoNotOptimize(present);
    }
    state.counters["cells"] = static_cast<double>(present);
}
BENCHMARK(BM_FieldGrid21x15);

}  // namespace
