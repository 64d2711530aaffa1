// The complex-plane figure: complex outputs marked in the plane and, with a
// varied input, traced as it runs over its sweep range.
#include <algorithm>
#include <cmath>

#include "figures/complex_chart.h"
#include "figures/live_kinds.h"
#include "figures/plane_scales.h"
#include "figures/sweep_points.h"
#include "qo/core/number_format.h"
#include "qo/figures/curve_plot.h"
#include "qo/figures/svg_document.h"
#include "qo/figures/svg_number.h"

namespace qo {

std::string complex_plane_chart(std::span<const RootTrack> tracks, std::span<const ComplexMarker> markers,
                                bool unit_circle, std::string_view note) {
    // Starting both lists with 0 brings the origin into the range, and also leaves the scales
    // something to work on when there are no tracks or markers.
    std::vector<double> xs{0};
    std::vector<double> ys{0};
    for (const RootTrack& t : tracks)
        for (const Complex& z : t.points) {
            xs.push_back(z.re);
            ys.push_back(z.im);
        }
    for (const ComplexMarker& m : markers) {
        xs.push_back(m.z.re);
        ys.push_back(m.z.im);
    }
    if (unit_circle) {
        // The corners of the square around the unit circle, so that the whole circle counts
        // towards the scales.
        xs.insert(xs.end(), {-1, 1});
        ys.insert(ys.end(), {-1, 1});
    }
    const auto [sx, sy] = plane_scales(xs, ys);
    std::string svg;
    draw_plot_axes(svg, sx, sy, "Real part", "Imaginary part", note);
    // The circle and the tracks are drawn inside this clipped group. The markers follow after it
    // closes, so their texts may run past the plot edge without being cut.
    svg += "<clipPath id=\"CLIPID\"><rect x=\"96\" y=\"44\" width=\"408\" height=\"234\"/></clipPath>"
           "<g clip-path=\"url(#CLIPID)\">";
    if (unit_circle) {
        const double cx = axis_position(sx, 0);
        // The radius is the pixel distance from 0 to 1 along the real axis. It fits the imaginary
        // axis as well only because plane_scales gives both axes the same scale.
        svg += "<circle class=\"qop-c4\" stroke-dasharray=\"5 4\" cx=\"" + svg_fixed1(cx) + "\" cy=\"" +
               svg_fixed1(axis_position(sy, 0)) + "\" r=\"" + svg_fixed1(std::fabs(axis_position(sx, 1) - cx)) +
               "\"/>";
    }
    static constexpr const char* classes[] = {"qop-c", "qop-c2", "qop-c3", "qop-c4"};
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        std::vector<PlotPoint> points;
        for (const Complex& z : tracks[i].points) points.push_back({true, z.re, z.im});
        // Shares the path rules of the curve plot: a point without a finite position breaks the
        // line, and so does a jump of more than 140.4 pixels between imaginary parts of opposite
        // sign.
        const std::string data = curve_path_data(points, sx, sy);
        if (!data.empty()) svg += std::string("<path class=\"") + classes[i % 4] + "\" d=\"" + data + "\"/>";
    }
    svg += "</g>";
    for (std::size_t j = 0; j < markers.size(); ++j) {
        const double px = axis_position(sx, markers[j].z.re);
        const double py = axis_position(sy, markers[j].z.im);
        // Each further label sits 16 lower than the one before relative to its marker, at py - 8,
        // py + 8 and so on, so two equal roots still have readable texts.
        svg += "<circle class=\"qop-m\" cx=\"" + svg_fixed1(px) + "\" cy=\"" + svg_fixed1(py) +
               "\" r=\"6\"/><text class=\"qop-mt\" x=\"" + svg_fixed1(px + 9) + "\" y=\"" +
               svg_fixed1(py + 16 * static_cast<double>(j) - 8) + "\">" +
               svg_escape(markers[j].label + " = " + complex_text(markers[j].z)) + "</text>";
    }
    return svg;
}

// Marks up to four complex outputs at their entered-input values. With a varied input it also
// solves the formula over the sweep and hands the chart one track per output. Returns none when no
// row holds an object with both re and im.
std::optional<FigureDraft> roots_figure(SampleBudget& budget, const FigureContext& context,
                                        const VariedInput* varied) {
    std::vector<std::string> names;
    for (const ResultRow& row : context.rows) {
        if (names.size() >= 4) break;
        if (row.value.is_object() && row.value.find("re") != nullptr && row.value.find("im") != nullptr)
            names.push_back(row.name);
    }
    if (names.empty()) return std::nullopt;
    std::vector<ComplexMarker> markers;
    // The names were taken from these same rows, so find_row finds each of them. A value that
    // cannot be read as a complex number gets no marker.
    for (const std::string& name : names)
        if (auto z = complex_of_json(find_row(context.rows, name)->value)) markers.push_back({name, *z});

    std::vector<RootTrack> tracks;
    if (varied != nullptr) {
        const uint64_t n = samples_left(budget);
        // Spends about three tenths of the remaining samples, but at least 9 when that many are
        // left, and at most 31. With 20 left m is 9, with 100 it is 30, with 200 it is 31.
        uint64_t m = std::max<uint64_t>(std::min<uint64_t>(n, 9), n * 3 / 10);
        if (m < 3) m = 2;
        m = std::min<uint64_t>(m, 31);
        const std::vector<double> values = sweep_values(*varied, m);
        struct Sample {
            double x;
            std::vector<std::optional<Complex>> roots;
        };
        std::vector<Sample> samples;
        // The points are visited in the order sample_order gives, and the loop ends when the
        // budget runs out, so samples may cover only part of the values.
        for (std::size_t index : sample_order(values.size())) {
            if (!can_sample(budget)) break;
            auto solved = solve_sample(budget, inputs_with_number(context.inputs, *varied, values[index]));
            if (!solved) continue;
            const std::vector<ResultRow> rows = result_rows(budget.pack, budget.key, *solved);
            Sample s{values[index], {}};
            for (const std::string& name : names) {
                const ResultRow* row = find_row(rows, name);
                // One entry per name even when the row is missing, so that roots[k] belongs to
                // names[k] below.
                s.roots.push_back(row != nullptr ? complex_of_json(row->value) : std::nullopt);
            }
            samples.push_back(std::move(s));
        }
        if (samples.size() >= 2) {
            // The samples were gathered in visiting order. Without sorting by x the path would
            // jump back and forth.
            std::stable_sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.x < b.x; });
            for (std::size_t k = 0; k < names.size(); ++k) {
                RootTrack track{names[k], {}};
                // A missing root is left out rather than marked absent, so the line joins its
                // neighbours directly.
                for (const Sample& s : samples)
                    if (s.roots[k]) track.points.push_back(*s.roots[k]);
                tracks.push_back(std::move(track));
            }
        }
    }
    bool circle = false;
    for (const ResultRow& row : context.rows)
        circle = circle || row.name == "radius" || row.meaning.find("radius") != std::string::npos;

    FigureDraft draft;
    draft.body = complex_plane_chart(tracks, markers, circle, context.note);
    draft.title = varied != nullptr ? "The roots in the complex plane as " + varied_input_name(*varied) + " varies"
                                    : "The roots in the complex plane";
    std::string given;
    for (std::size_t i = 0; i < markers.size(); ++i)
        given += (i > 0 ? ", " : "") + markers[i].label + " = " + complex_text(markers[i].z);
    draft.caption = "Your inputs give " + given + ".";
    if (varied != nullptr) {
        const auto [lo, hi] = sweep_range(*varied);
        draft.caption += " The lines trace each root as " + varied_input_name(*varied) + " runs from " +
                         format_sig(lo, 4) + " to " + format_sig(hi, 4) + " (the other inputs as entered).";
    }
    if (circle) draft.caption += " Dashed: the unit circle.";
    return draft;
}

}  // namespace qo
