// Rasterising a 520 x 340 figure at scale 2.0, as a computation does once
// for every figure of its answer: a plot frame with grid, axis labels, a
// 200-point curve, points with markers and a legend.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "raster/render_figure.h"

namespace {

// Builds an SVG plot as text and times its rasterising, once with the dark flag off and once with
// it on. The grid, curve and markers share one mapping written out by hand: x = 60 + s * 8.8 and y
// = 290 - v * 27, for s from 0 to 50 and v from 0 to 10. A change to the frame must be repeated in
// each of them. The text is built before the timed loop.
std::string plot_figure() {
    std::string svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="520" height="340" viewBox="0 0 520 340">)svg"
                      R"svg(<style>.qop-axis{stroke:#85828f;stroke-width:1}.qop-grid{stroke:#e2ded5;stroke-width:0.6})svg"
                      R"svg(.qop-label{font:12px sans-serif;fill:#57545f}.qop-curve{fill:none;stroke:#c8155a;stroke-width:2}</style>)svg"
                      R"svg(<rect width="520" height="340" fill="#ffffff"/>)svg";
    for (int i = 0; i <= 10; ++i) {
        const double x = 60 + i * 44, y = 20 + i * 27;
        svg += fmt::format(R"svg(<line class="qop-grid" x1="{0}" y1="20" x2="{0}" y2="290"/>)svg", x);
        svg += fmt::format(R"svg(<line class="qop-grid" x1="60" y1="{0}" x2="500" y2="{0}"/>)svg", y);
        svg += fmt::format(R"svg(<text class="qop-label" x="{}" y="308" text-anchor="middle">{}</text>)svg", x, i * 5);
        // SVG y grows downwards, so the labels count down: 10.0 at y = 20 and 0.0 at y = 290. The
        // 4 added to y lowers the baseline to centre the text on its grid line.
        svg += fmt::format(R"svg(<text class="qop-label" x="52" y="{}" text-anchor="end">{:.1f}</text>)svg", y + 4,
                           10.0 - i);
    }
    svg += R"svg(<path class="qop-axis" d="M60,20 L60,290 L500,290"/><path class="qop-curve" d="M)svg";
    for (int i = 0; i < 200; ++i) {
        const double s = i * 0.25, v = 10 * s / (4 + s);
        // The path data was left open after "M", so the first point takes no "L". At i = 16, s is
        // 4 and v is 5, which gives "95.20,155.00".
        svg += fmt::format("{}{:.2f},{:.2f}", i ? " L" : "", 60 + s * 8.8, 290 - v * 27);
    }
    svg += R"svg("/>)svg";
    for (int i = 0; i < 12; ++i) {
        const double s = 1 + i * 4, v = 10 * s / (4 + s) + std::sin(i) * 0.3;
        svg += fmt::format(R"svg(<circle cx="{:.2f}" cy="{:.2f}" r="4" fill="#19171f"/>)svg", 60 + s * 8.8, 290 - v * 27);
    }
    // The axis titles are centred on the frame: 280 lies midway between 60 and 500, and 155
    // between 20 and 290.
    svg += R"svg(<text class="qop-label" x="280" y="330" text-anchor="middle">substrate concentration S</text>)svg"
           R"svg(<text class="qop-label" transform="rotate(-90 16 155)" x="16" y="155" text-anchor="middle">rate v</text>)svg"
           R"svg(<rect x="380" y="30" width="110" height="40" fill="#f7f5f1" stroke="#8a8794"/>)svg"
           R"svg(<text class="qop-label" x="390" y="54">fitted curve</text></svg>)svg";
    return svg;
}

void BM_FigureRasterisedAtScale2(benchmark::State& state) {
    const std::string svg = plot_figure();
    const bool dark = state.range(0) != 0;
    for (auto _ : state) {
        auto image = qorvel::render_figure(svg, dark, 2.0f);
        // A width of 520 at scale 2.0 must give 1040 pixels. The empty result is tested first,
        // before its width is read.
        if (!image || image->width != 1040) state.SkipWithError("the figure did not rasterise");
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_FigureRasterisedAtScale2)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
