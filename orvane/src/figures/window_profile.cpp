// window_profile_figure and the profile table of the three keys.
#include "figures/window_profile.h"

#include <algorithm>
#include <vector>

#include "figures/sequence_input.h"
#include "orvane/figkit/plot_frame.h"

namespace orvane::figures {

namespace {

using qo::format_sig;

constexpr std::size_t profile_letters = 100000;
// Upper bound on the windows sampled for one profile; longer sequences are sampled with a wider
// step.
constexpr std::size_t most_windows = 300;
// Another window is run only while at least this many solves remain, so a profile does not use up
// the request's whole allowance.
constexpr std::uint32_t solves_kept = 5;

std::uint32_t solves_left(const qo::FigureRequest& request) {
    // The comparison guards the unsigned subtraction, which would wrap to a huge number if more
    // solves were used than the limit.
    return request.solves_used >= request.solve_limit ? 0 : request.solve_limit - request.solves_used;
}

}  // namespace

std::optional<ProfileSpec> profile_spec(std::string_view key, std::size_t n) {
    // The window is a third of the sequence, at least 3 and at most 100 letters, and no longer
    // than the sequence itself: 60 letters give 20, 6 give 3, 900 give 100.
    if (key == "bio_gc_content")
        return ProfileSpec{"gc_fraction", std::min<std::size_t>(100, std::min(n, std::max<std::size_t>(3, n / 3))),
                           "GC fraction in a sliding window along a sequence", "GC fraction", std::nullopt,
                           "GC fraction"};
    if (key == "bio_gravy")
        return ProfileSpec{"gravy", n >= 30 ? 9 : std::min<std::size_t>(n, 3), "Hydropathy plot: GRAVY along a protein",
                           "GRAVY (hydropathy)", ReferenceLine{0, "0"}, "Mean hydropathy (GRAVY)"};
    // The window jumps at 30 letters: 29 letters give half, 14, while 30 give the full 20.
    if (key == "bio_instability_index")
        return ProfileSpec{"index", n >= 30 ? 20 : std::min(n, std::max<std::size_t>(3, n / 2)),
                           "Instability index along a protein", "instability index",
                           ReferenceLine{40, "40: unstable above"}, "Instability index"};
    return std::nullopt;
}

std::optional<qo::Figure> profile_figure(qo::FigureRequest& request) {
    // This read only supplies the length that picks the window; window_profile_figure reads the
    // sequence again for itself.
    std::optional<std::u32string> seq = read_sequence(request, "seq", profile_letters);
    if (!seq) return std::nullopt;
    std::optional<ProfileSpec> spec = profile_spec(request.key, seq->size());
    if (!spec) return std::nullopt;
    return window_profile_figure(request, *spec);
}

std::optional<qo::Figure> window_profile_figure(qo::FigureRequest& request, const ProfileSpec& spec) {
    std::optional<std::u32string> seq = read_sequence(request, "seq", profile_letters);
    if (!seq) return std::nullopt;
    std::optional<double> whole = qo::result_number(request.solved, spec.output);
    if (!whole) return std::nullopt;
    const std::size_t n = seq->size();
    const std::size_t w = spec.window;
    // Also keeps the unsigned n - w + 1 below from wrapping, and refuses an empty sequence, whose
    // window would be 0.
    if (w == 0 || w > n) return std::nullopt;
    const std::size_t windows = n - w + 1;
    // Division rounded up, so the number of starts stays within most_windows: 300 windows give
    // step 1, 301 give step 2 and 151 starts, 1000 give step 4 and 250 starts.
    const std::size_t step = std::max<std::size_t>(1, (windows + most_windows - 1) / most_windows);
    std::vector<figkit::Point> points;
    for (std::size_t start = 0; start < windows; start += step) {
        // Running low ends the sweep early, and the points gathered so far are still drawn.
        if (solves_left(request) < solves_kept) break;
        const qo::ExtraInput extra{"seq", qo::InputValue(qo::InputValue::Text{sequence_text(seq->substr(start, w))})};
        std::optional<qo::SolveResult> result = qo::solve_varied(request, {&extra, 1});
        if (!result) continue;
        // The point stands at the window's centre, counting letters from 1: the first window of 9
        // is at 5, and the first of 20 at 10.5.
        if (std::optional<double> value = qo::result_number(*result, spec.output))
            points.push_back({static_cast<double>(start) + 1 + (static_cast<double>(w) - 1) / 2, *value});
    }
    // One point makes no curve. This happens when the window covers the whole sequence, as with 3
    // letters.
    if (points.size() < 2) return std::nullopt;

    figkit::Point highest = points.front();
    // The strict comparison keeps the leftmost of equally high windows.
    for (const figkit::Point& p : points)
        if (p.y > highest.y) highest = p;
    std::vector<double> values;
    for (const figkit::Point& p : points) values.push_back(p.y);
    // The whole-sequence value and the reference join the range so that both lines fall inside the
    // axis even when no window reaches them.
    values.push_back(*whole);
    if (spec.reference) values.push_back(spec.reference->value);
    const auto [lo, hi] = figkit::finite_range(values);
    const std::string whole_text = format_sig(*whole, 4);
    figkit::PlotFrame frame = figkit::plot_frame(1, static_cast<double>(n), lo, hi, false, false, false, true,
                                                 "position in the sequence (window centre)", spec.y_label,
                                                 "whole sequence: " + whole_text);
    if (spec.reference) frame.hline(spec.reference->value, spec.reference->label);
    frame.curve(points, "qop-c", "", false);
    if (points.size() <= 60) frame.markers(points, "qop-d", 3);
    const figkit::Point whole_line[] = {{1, *whole}, {static_cast<double>(n), *whole}};
    frame.curve(whole_line, "qop-c2", "whole sequence", true);
    const std::string xm = format_sig(highest.x, 4), ym = format_sig(highest.y, 4);
    frame.mark_answer(highest.x, highest.y, ym + " at " + xm);
    return qo::make_figure(request, "profile", spec.title,
                           std::string(spec.quantity) + " along the " + std::to_string(n) +
                               "-residue sequence: each point is the model's value for one " + std::to_string(w) +
                               "-letter window (" + std::to_string(points.size()) +
                               " windows); line: the whole sequence, " + whole_text +
                               ". Marked: the highest window, centred at " + xm + ", " + ym + ".",
                           frame.finish(), 340);
}

}  // namespace orvane::figures
