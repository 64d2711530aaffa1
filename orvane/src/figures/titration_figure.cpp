// titration_figure: net charge against pH of the given peptide and of an
// acidic and a basic reference, each point a run of the net-charge
// capability, with the isoelectric points on the zero line.
#include <array>
#include <vector>

#include "figkit/svg_text.h"
#include "figkit/walk_steps.h"
#include "figures/protein_builders.h"
#include "figures/sequence_input.h"
#include "orvane/figkit/plot_frame.h"

namespace orvane::figures {

namespace {

using qo::format_sig;

// The reference at position i is drawn as curve i + 1, since curve 0 is the given peptide. The
// description spells out both sequences, so it has to change with them.
constexpr std::array<std::string_view, 2> titration_references{"DDEEK", "KKRHA"};

// One curve to draw. index is its slot in the class arrays, not its place in the list of curves,
// so a skipped reference doesn't shift the colours of the others. pi is empty when no isoelectric
// point was returned.
struct TitrationCurve {
    std::string peptide;
    std::vector<figkit::Point> points;
    std::size_t index = 0;
    std::optional<double> pi;
};

// Both arrays are read by TitrationCurve::index and need one entry for the given peptide plus one
// for each reference.
constexpr const char* curve_classes[] = {"qop-c", "qop-c2", "qop-c3"};
constexpr const char* dot_classes[] = {"qop-d", "qop-d2", "qop-d3"};

// 57 values from 0 to 14 in steps of 0.25, so 28 lands on pH 7. The description states the count
// of 57, so change both together.
std::vector<double> ph_grid() {
    std::vector<double> grid;
    for (int i = 0; i <= 56; ++i) grid.push_back(14 * (i / 56.0));
    return grid;
}

std::vector<figkit::Point> charge_points(qo::FigureRequest& request, std::string_view peptide,
                                         const std::vector<double>& grid) {
    std::vector<figkit::Point> points;
    std::size_t position = 0;
    // position is carried from call to call and marks how far along the grid the helper has got;
    // the loop ends when it returns no further point.
    while (auto point = figkit::solve_net_charge(request, peptide, grid, position))
        points.push_back({point->first, point->second});
    return points;
}

// Needs a run of its own because the request was solved for the given peptide only. A failed run
// costs just the dot of that reference, not its curve.
std::optional<double> reference_pi(qo::FigureRequest& request, std::string_view peptide) {
    const qo::ExtraInput extra{"seq", qo::InputValue(qo::InputValue::Text{std::string(peptide)})};
    std::optional<qo::SolveResult> result = qo::solve_capability(request, "bio_isoelectric_point", {&extra, 1});
    return result ? qo::result_number(*result, "pI") : std::nullopt;
}

}  // namespace

std::optional<qo::Figure> titration_figure(qo::FigureRequest& request) {
    std::optional<std::u32string> seq = read_sequence(request, "seq", 2000);
    if (!seq) return std::nullopt;
    const std::string given = sequence_text(*seq);
    std::optional<double> pi = qo::result_number(request.solved, "pI");
    std::optional<double> charge_at_7 = qo::result_number(request.solved, "charge_at_7");
    if (!pi || !charge_at_7) return std::nullopt;

    const std::vector<double> grid = ph_grid();
    std::vector<TitrationCurve> curves;
    for (std::size_t index = 0; index < 3; ++index) {
        const std::string peptide = index == 0 ? given : std::string(titration_references[index - 1]);
        // A reference identical to the given peptide would draw the same curve twice, so it is
        // left out.
        if (index > 0 && peptide == given) continue;
        std::vector<figkit::Point> points = charge_points(request, peptide, grid);
        // A line needs two points. Without them the given peptide ends the figure, while a
        // reference is merely skipped.
        if (points.size() < 2) {
            if (index == 0) return std::nullopt;
            continue;
        }
        // The given peptide's pI is already in the solved result, so only the references are run
        // for theirs.
        curves.push_back({peptide, std::move(points), index, index == 0 ? pi : reference_pi(request, peptide)});
    }

    std::vector<double> charges;
    for (const TitrationCurve& curve : curves)
        for (const figkit::Point& p : curve.points) charges.push_back(p.y);
    // Brings zero into the range, so the zero line and the dots on it stay within the plot even
    // when all the charges have the same sign.
    charges.push_back(0);
    const auto [lo, hi] = figkit::finite_range(charges);
    figkit::PlotFrame frame = figkit::plot_frame(0, 14, lo, hi, false, false, false, true, "pH", "net charge",
                                                 figkit::truncate_text(given, 12) + ": pI = " + format_sig(*pi, 4));
    frame.hline(0, "");
    std::string entries;
    for (const TitrationCurve& curve : curves) {
        frame.curve(curve.points, curve_classes[curve.index], figkit::truncate_text(curve.peptide, 10), false);
        if (curve.pi) {
            const figkit::Point dot{*curve.pi, 0};
            frame.markers({&dot, 1}, dot_classes[curve.index], 4.5);
        }
        entries += (entries.empty() ? "" : ", ") + curve.peptide + " pI = " + (curve.pi ? format_sig(*curve.pi, 4) : "");
    }
    const std::string charge_text = format_sig(*charge_at_7, 4);
    // The marked value is the solver's own charge_at_7, not a point read off the curve.
    frame.mark_answer(7, *charge_at_7, charge_text + " at pH 7");
    return qo::make_figure(request, "titration", "Isoelectric points: net charge against pH",
                           "Net charge against pH for the given peptide and two references (an acidic DDEEK, a basic "
                           "KKRHA), each curve 57 runs of the model's net-charge capability; the dot on the zero "
                           "line is the isoelectric point the model returns: " +
                               entries + ". Marked: the given peptide carries " + charge_text +
                               " at pH 7 (charge_at_7).",
                           frame.finish(), 340);
}

}  // namespace orvane::figures
