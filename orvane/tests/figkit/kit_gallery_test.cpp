// The kit gallery's plots and charts, each wrapped as a builder wraps it and
// checked like the worked examples' figures: a frame with curves, markers,
// reference lines, an answer ring and its legend; a log frame of bars; and
// the two bar charts with turned and several-line labels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gallery_check.h"
#include "orvane/figkit/bar_charts.h"
#include "orvane/figkit/plot_frame.h"

namespace orvane::figkit {
namespace {

// Builds whole plots and bar charts from small data sets and puts each through the gallery check
// at a height of 340. The plot cases create a frame, add curves, markers, lines or bars to it, and
// call finish() last to get the SVG body; the bar charts return a body directly. The data are
// chosen to strain the layout with crowded corners, long labels, negative bars and values far
// apart in size.
TEST(FigkitGallery, PlotFrameWithMarksAndLegend) {
    EXPECT_TRUE(test::gallery_drawing(
        "plot-frame",
        [] {
            PlotFrame frame = plot_frame(0, 20, 0, 10, false, false, true, true, "substrate S (mM)",
                                         "rate v (mM/s)", "Michaelis-Menten fit & <data>");
            std::vector<Point> fit, data;
            // The curve is v = 10 * s / (2 + s) for s from 0 to 20. At s = 2 it gives 5, where the
            // reference line and the answer ring meet it. The markers lie 2% above it, at most
            // about 9.07, so they stay inside the frame.
            for (int i = 0; i <= 40; ++i) fit.push_back({i * 0.5, 10 * i * 0.5 / (2 + i * 0.5)});
            for (double s : {0.5, 1.0, 2.0, 4.0, 8.0, 16.0}) data.push_back({s, 10 * s / (2 + s) * 1.02});
            frame.curve(fit, "qop-c", "fitted curve", false);
            frame.markers(data, "qop-d2", 5);
            frame.hline(10, "Vmax = 10");
            frame.vline(2, "Km = 2");
            frame.mark_answer(2, 5, "v = Vmax / 2");
            return frame.finish();
        },
        340));
}

TEST(FigkitGallery, CrowdedLegendGoesAboveThePlot) {
    EXPECT_TRUE(test::gallery_drawing(
        "plot-frame-row-legend",
        [] {
            PlotFrame frame = plot_frame(1, 1000, 0.01, 100, true, true, false, false, "time", "size", "");
            const char* classes[] = {"qop-c", "qop-c2", "qop-c3"};
            for (int c = 0; c < 3; ++c) {
                std::vector<Point> line;
                for (int i = 0; i <= 60; ++i) {
                    // Sixty steps of 0.05 in the exponent run from 1 to 1000, evenly spaced on the
                    // log axis. The third curve climbs from 0.01 to 100, the full height of the
                    // plot.
                    const double t = std::pow(10.0, i * 0.05);
                    line.push_back({t, 0.01 * std::pow(10.0, (c + 1) * 4.0 / 3 * i / 60.0)});
                }
                // Fills every corner of the plot.
                line.push_back({1, 90});
                line.push_back({1000, 0.011});
                frame.curve(line, classes[c], "curve " + std::to_string(c + 1), c == 1);
            }
            const std::string body = frame.finish();
            // Requires the first legend entry at y = 38, in the row above the plot. A failed
            // expectation does not leave the lambda, so the body is still returned and checked.
            EXPECT_NE(body.find("y=\"38\">curve 1</text>"), std::string::npos);
            return body;
        },
        340));
}

TEST(FigkitGallery, LogBars) {
    EXPECT_TRUE(test::gallery_drawing(
        "log-bars",
        [] {
            const std::vector<double> sizes{12, 450, 3100, 87000};
            PlotFrame frame = log_bar_frame(sizes.size(), 12, 87000, "fragment length (bp)", "Fragments");
            std::vector<std::pair<double, std::string>> labels;
            for (std::size_t i = 0; i < sizes.size(); ++i) {
                // A log axis has no zero, so the bars start from the frame's lower bound. Bar i is
                // centred at i + 0.5, and its label must use the same position.
                frame.bar(i + 0.5, frame.y.lo, sizes[i], 50, "qop-b");
                labels.push_back({i + 0.5, "fragment number " + std::to_string(i + 1)});
            }
            log_bar_labels(frame, labels);
            return frame.finish();
        },
        340));
}

TEST(FigkitGallery, BarCharts) {
    const std::vector<std::string> residues{"Ala", "Gly", "Trp", "Tyr", "Phe", "Ser", "Lys"};
    const std::vector<double> masses{711.8, 570.5, 1862.0, 1631.7, 1471.7, 870.8, 1281.7};
    // Indexes into residues: the highlighted bars are Trp, Tyr and Phe.
    const std::vector<std::size_t> lit{2, 3, 4};
    EXPECT_TRUE(test::gallery_drawing(
        "bar-chart", [&] { return *bar_chart(residues, masses, lit, "mass (Da)", "Ten-residue chains"); }, 340));

    std::vector<std::string> long_names;
    std::vector<double> d_values;
    for (int i = 0; i < 9; ++i) {
        long_names.push_back("sample number " + std::to_string(i + 1));
        // The sine starts at zero and turns negative for i = 4, 5 and 6, so the chart has to place
        // bars on both sides of its baseline while fitting nine long names.
        d_values.push_back(std::sin(i) * 2);
    }
    EXPECT_TRUE(test::gallery_drawing(
        "bar-chart-turned", [&] { return *bar_chart(long_names, d_values, {}, "Tajima's D", "Nine samples"); },
        340));

    const std::vector<std::string> pairs{"A-B", "A-C", "B-C", "A-D", "B-D", "C-D"};
    // Values from 0.00042 to 123456 and a plain zero share one linear list, so some bars are far
    // too short to see. There are six bars but only four classes.
    const std::vector<double> diversity{0.00042, 12.5, 123456, 7, 3.25, 0};
    const std::vector<std::string> classes{"qop-b", "qop-b2", "qop-b3", "qop-b4"};
    const std::vector<LegendEntry> legend{{"qop-b", "first"}, {"qop-b2", "second"}};
    EXPECT_TRUE(test::gallery_drawing(
        "classed-bar-chart",
        [&] {
            return *classed_bar_chart(pairs, diversity, classes, "phylogenetic diversity", "") +
                   box_legend_row(legend) + pair_of_taxa_label();
        },
        340));

    // A line break inside a label starts a second line under the bar.
    const std::vector<std::string> offspring{"AA\n1/4", "Aa\n1/2", "aa\n1/4"};
    // The negative share is no real probability; it is there to draw a bar below zero beneath
    // two-line labels.
    const std::vector<double> shares{0.25, 0.5, -0.25};
    EXPECT_TRUE(test::gallery_drawing(
        "classed-bar-chart-lines",
        [&] { return *classed_bar_chart(offspring, shares, classes, "probability", "Offspring of Aa x Aa"); },
        340));
}

}  // namespace
}  // namespace orvane::figkit
