// The figure kit's drawings at the largest sizes the figure builders ask
// for: a 17 x 17 heat table, a plot frame of 300 points in three curves with
// markers and its legend placement, and a chart of 27 bars. Each reports the
// body size in bytes as a counter.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "orvane/figkit/bar_charts.h"
#include "orvane/figkit/heat_table.h"
#include "orvane/figkit/plot_frame.h"

namespace {

using namespace orvane::figkit;

// The table's values, labels and path are prepared once; the loop times heat_table alone, with the
// same labels used for rows and columns.
void BM_HeatTable17x17(benchmark::State& state) {
    std::vector<HeatRow> rows(17);
    std::vector<std::string> labels;
    for (int i = 0; i < 17; ++i) {
        labels.push_back("K" + std::to_string(i + 1));
        // The argument i * 17 + j runs from 0 to 288 without repeats, so each cell has its own
        // value. The sine gives both signs, and the factor gives up to four digits before the
        // point.
        for (int j = 0; j < 17; ++j) rows[i].push_back(std::sin(i * 17.0 + j) * 1234.567);
    }
    const std::vector<CellIndex> path{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
    std::size_t bytes = 0;
    for (auto _ : state) {
        const HeatTable table = heat_table(rows, labels, labels, "rows", "columns", "A 17 x 17 table",
                                           CellIndex{8, 8}, path, 4);
        bytes = table.svg.size();
        benchmark::DoNotOptimize(table);
    }
    state.counters["body_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_HeatTable17x17)->Unit(benchmark::kMicrosecond);

void BM_PlotFrame300Points(benchmark::State& state) {
    std::vector<std::vector<Point>> curves(3);
    // Each curve has 100 points with x from 0 to 9.9, and y rises towards c + 1 without reaching
    // it. The highest point is about 2.98 on the third curve, so all of them fit the 0..9.9 by
    // 0..3 frame made below.
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 100; ++i) curves[c].push_back({i * 0.1, (c + 1) * (1 - std::exp(-i * 0.05))});
    std::size_t bytes = 0;
    for (auto _ : state) {
        // The frame gathers what is drawn on it until finish returns the body, so each iteration
        // needs a new one; reusing it would pile up curves.
        PlotFrame frame = plot_frame(0, 9.9, 0, 3, false, false, true, true, "time (h)", "biomass", "Growth");
        const char* classes[] = {"qop-c", "qop-c2", "qop-c3"};
        const char* names[] = {"first strain", "second strain", "third strain"};
        for (int c = 0; c < 3; ++c) {
            frame.curve(curves[c], classes[c], names[c], c == 2);
            frame.markers(curves[c], "qop-d4", 2.5);
        }
        frame.mark_answer(5, 2, "half-time = 5 h");
        const std::string body = frame.finish();
        bytes = body.size();
        benchmark::DoNotOptimize(body);
    }
    state.counters["body_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PlotFrame300Points)->Unit(benchmark::kMicrosecond);

void BM_BarChart27Bars(benchmark::State& state) {
    std::vector<std::string> labels;
    std::vector<double> values;
    std::vector<std::string> classes;
    for (int i = 0; i < 27; ++i) {
        labels.push_back("genotype " + std::to_string(i));
        // The cosine gives values of both signs between -0.5 and 0.5, so the chart has bars on
        // both sides of zero: 0.5 for bar 0 and about -0.49 for bar 3.
        values.push_back(std::cos(i) * 0.5);
        // Bars 0, 3, ..., 24 get the first class, 9 of the 27, and the other 18 get the second.
        classes.push_back(i % 3 == 0 ? "qop-b" : "qop-b2");
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::optional<std::string> plain = bar_chart(labels, values, {}, "share", "27 genotypes");
        const std::optional<std::string> classed = classed_bar_chart(labels, values, classes, "share", "27 genotypes");
        // The counter is the sum of both charts' sizes, and the reported time likewise covers both
        // calls.
        bytes = plain->size() + classed->size();
        benchmark::DoNotOptimize(plain);
        benchmark::DoNotOptimize(classed);
    }
    state.counters["body_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BarChart27Bars)->Unit(benchmark::kMicrosecond);

}  // namespace
