// The expected coalescent genealogy of eight gene copies, from the model's
// expected times for samples of 2 to 8, and the census sizes of a
// fluctuating population against their harmonic mean.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "figkit/number_text.h"
#include "figkit/point_lists.h"
#include "figures/effective_size_builders.h"
#include "figures/request_numbers.h"
#include "orvane/figkit/plot_frame.h"
#include "orvane/figkit/text_blocks.h"

namespace orvane::figures {

namespace {

using qo::format_sig;
using qo::svg_fixed1;

// The tree layout divides the width by 7, and the texts say T(8) and 8 gene copies outright, so
// those places have to follow any change of this value.
constexpr std::size_t leaf_count = 8;
constexpr std::size_t max_census_sizes = 40;

// An open branch of the tree while it is being built: the horizontal position of its lower node
// and the time of that node before the present, 0 for a leaf. The vertical line drawn at the next
// merge starts from this time.
struct Lineage {
    double x = 0;
    double time = 0;
};

std::string vertical_path(std::string_view class_name, double x, double y_from, double y_to) {
    return "<path class=\"" + std::string(class_name) + "\" d=\"M" + svg_fixed1(x) + "," + svg_fixed1(y_from) + " L" +
           svg_fixed1(x) + "," + svg_fixed1(y_to) + "\"/>";
}

std::string horizontal_path(double x_from, double x_to, double y) {
    return "<path class=\"qop-k\" d=\"M" + svg_fixed1(x_from) + "," + svg_fixed1(y) + " L" + svg_fixed1(x_to) + "," +
           svg_fixed1(y) + "\"/>";
}

// The input "n" as a number: a yes/no value counts 1 or 0.
std::optional<double> sample_size(const qo::FigureRequest& request) {
    // The coerced input may hold one of several types, so each numeric form is tried in turn; any
    // other type, such as text, gives no sample size and so no figure.
    std::optional<qo::CoercedInput> input = qo::read_input(request, "n");
    if (!input) return std::nullopt;
    if (const auto* number = input->get_if<qo::CoercedInput::Number>()) return number->value;
    if (const auto* integer = input->get_if<qo::CoercedInput::Integer>()) return static_cast<double>(integer->value);
    if (const auto* flag = input->get_if<qo::CoercedInput::Boolean>()) return flag->value ? 1.0 : 0.0;
    return std::nullopt;
}

// The seven coalescences of the eight leaves, with their dashed levels and
// the time labels that keep 13 pixels apart; the root last.
std::string genealogy(const std::array<double, leaf_count + 1>& expected) {
    const double t8 = expected[leaf_count];
    // Time 0 lies at y = 290 and t8 at y = 50, so older nodes stand higher. The division relies on
    // t8 being positive, which coalescent_figure checks before calling.
    const auto level_y = [&](double t) { return 290 - 240 * t / t8; };
    std::vector<Lineage> lineages;
    // The leaves stand evenly from x = 110 to x = 450, all at time 0. The circles drawn at the end
    // of this function repeat the same formula and must move with it.
    for (std::size_t i = 0; i < leaf_count; ++i) lineages.push_back({110 + 340 * static_cast<double>(i) / 7, 0});
    std::string svg;
    std::optional<double> last_label;
    std::size_t s = 1;
    // At the start of a pass there are k + 1 open lineages, and k after it. The first pass, k = 7,
    // merges at T(8) - T(7); the last, k = 1, merges at T(8) - 0 and forms the root. The unsigned
    // k leaves the loop at 0, before it could wrap.
    for (std::size_t k = leaf_count - 1; k >= 1; --k, s += 2) {
        const double t = t8 - expected[k];
        const double y = level_y(t);
        svg += "<path class=\"qop-c4\" stroke-dasharray=\"5 4\" d=\"M90.0," + svg_fixed1(y) + " L470.0," +
               svg_fixed1(y) + "\"/>";
        // Levels can crowd together, so a time label is left out when it would lie within 13
        // pixels of the last one drawn. Its dashed line is still drawn.
        if (!last_label || std::abs(y - *last_label) >= 13) {
            svg += "<text class=\"qop-t\" x=\"86\" y=\"" + svg_fixed1(y + 4) +
                   "\" text-anchor=\"end\"" + qo::svg_font_size(11) + ">" + format_sig(t, 4) + "</text>";
            last_label = y;
        }
        // The remainder is at most k - 1, so i + 1 is still a valid index among the k + 1
        // lineages. With s = 1, 3, 5, 7, 9, 11, 13 the picks are i = 1, 3, 0, 3, 0, 1, 0.
        const std::size_t i = s % k;
        const Lineage left = lineages[i];
        const Lineage right = lineages[i + 1];
        svg += vertical_path("qop-k", left.x, level_y(left.time), y);
        svg += vertical_path("qop-k", right.x, level_y(right.time), y);
        svg += horizontal_path(left.x, right.x, y);
        // The merged lineage takes the left one's slot at the midpoint, and the right one is
        // removed. As only neighbours merge, the list stays ordered by x and the branches do not
        // cross.
        lineages[i] = {(left.x + right.x) / 2, t};
        lineages.erase(lineages.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
    // Seven merges have left a single lineage, whose time is t8, so its y is 50 and the short stem
    // above it ends at 40.
    const Lineage root = lineages.front();
    const double y = level_y(root.time);
    svg += vertical_path("qop-k", root.x, y, y - 10);
    svg += "<circle class=\"qop-m\" cx=\"" + svg_fixed1(root.x) + "\" cy=\"" + svg_fixed1(y) + "\" r=\"6\"/>";
    svg += "<text class=\"qop-mt\" x=\"" + svg_fixed1(root.x + 10) + "\" y=\"" + svg_fixed1(y - 4) + "\">MRCA</text>";
    for (std::size_t i = 0; i < leaf_count; ++i)
        svg += "<circle class=\"qop-kd\" cx=\"" + svg_fixed1(110 + 340 * static_cast<double>(i) / 7) +
               "\" cy=\"290.0\" r=\"3\"/>";
    return svg;
}

}  // namespace

std::optional<qo::Figure> coalescent_figure(qo::FigureRequest& request) {
    std::optional<double> ne = si_value(request.solved, "Ne");
    std::optional<double> t_given = qo::result_number(request.solved, "t_mrca");
    std::optional<double> n = sample_size(request);
    if (!ne || !t_given || !n) return std::nullopt;
    // The index is the sample size itself. Entries 0 and 1 stay at zero, and genealogy reads entry
    // 1 as T(1) = 0 for the root.
    std::array<double, leaf_count + 1> expected{};
    for (std::size_t k = 2; k <= leaf_count; ++k) {
        const qo::ExtraInput extra{"n", qo::InputValue(qo::InputValue::Integer{static_cast<int64_t>(k)})};
        std::optional<qo::SolveResult> result = qo::solve_varied(request, {&extra, 1});
        std::optional<double> t = result ? qo::result_number(*result, "t_mrca") : std::nullopt;
        // Each level is the difference between T(8) and another entry, so a single failed run
        // leaves the tree without a level and the whole figure is given up.
        if (!t) return std::nullopt;
        expected[k] = *t;
    }
    // Written as a negation so that NaN is refused as well as zero and negative values; T(8) is
    // the divisor of the vertical scale.
    if (!(expected[leaf_count] > 0)) return std::nullopt;

    const std::string ne_text = format_sig(*ne, 4);
    const std::string t_given_text = format_sig(*t_given, 4);
    std::string body = "<text class=\"qop-mt\" x=\"16\" y=\"22\">Ne = " + ne_text +
                       ": T(8) = " + format_sig(expected[leaf_count], 4) + " generations</text>";
    body += genealogy(expected);
    body += "<text class=\"qop-lt\" x=\"280\" y=\"312\" text-anchor=\"middle\">8 gene copies sampled now</text>"
            "<text class=\"qop-lt\" x=\"16\" y=\"40\">generations back</text>";
    // The tree has eight leaves whatever n the request gave, so the given n and its own time are
    // stated in a separate row.
    const figkit::LabelRow row{"given:", "n = " + figkit::number_text(*n, 6) + ", t_mrca = " + t_given_text +
                                             " generations"};
    body += figkit::label_value_rows({&row, 1}, 334).svg;
    return qo::make_figure(
        request, "genealogy", "Expected coalescent genealogy of eight gene copies",
        "Expected genealogy of 8 gene copies in a population of effective size Ne = " + ne_text +
            ": the dashed levels are the expected times of the successive coalescences, T(8) - T(j - 1), from the "
            "expected times to the most recent common ancestor T(k) the model returns for k = 2 to 8 (T(1) = 0). "
            "Which lineages join at each level is drawn arbitrarily. The given n has t_mrca = " +
            t_given_text + ".",
        body, 344);
}

std::optional<qo::Figure> ne_fluctuating_figure(qo::FigureRequest& request) {
    std::optional<std::vector<double>> sizes = qo::read_number_list_input(request, "sizes");
    std::optional<double> ne = qo::result_number(request.solved, "Ne");
    std::optional<double> retained = qo::result_number(request.solved, "retained");
    if (!sizes || !ne || !retained || sizes->empty() || sizes->size() > max_census_sizes) return std::nullopt;
    // Sizes must be positive for the logarithmic axis; the negated test turns away NaN too.
    if (std::ranges::any_of(*sizes, [](double size) { return !(size > 0); })) return std::nullopt;
    const std::size_t n = sizes->size();
    double sum = 0;
    for (double size : *sizes) sum += size;
    const double mean = sum / static_cast<double>(n);
    // Ne joins the sizes so that its line falls inside the axis. The arithmetic mean needs no such
    // step because it lies between the smallest and the largest size.
    std::vector<double> values = *sizes;
    values.push_back(*ne);
    const auto [lo, hi] = figkit::positive_range(values);

    const std::string ne_text = format_sig(*ne, 4);
    // The axis runs from half the lowest value to twice the highest. The bars below start from the
    // same lo / 2, which leaves even the smallest one a visible height.
    figkit::PlotFrame frame = figkit::log_bar_frame(n, lo / 2, 2 * hi, "census size (logarithmic)", "Ne = " + ne_text);
    // Bars take 60% of their share of 416 pixels, at most 60 wide: ten sizes give 24.96 each,
    // while four would give 62.4 and are held to 60.
    const double width = std::min(0.6 * 416 / static_cast<double>(n), 60.0);
    std::vector<std::pair<double, std::string>> labels;
    for (std::size_t i = 0; i < n; ++i) {
        // Bar i covers the axis from i to i + 1, so its middle is at i + 0.5 and the two mean
        // lines run from 0 to n.
        const double at = static_cast<double>(i) + 0.5;
        frame.bar(at, lo / 2, (*sizes)[i], width, "qop-b4");
        // Up to 20 generations are all numbered; beyond that every fifth is, beginning with the
        // first: 1, 6, 11 and so on.
        if (n < 21 || i % 5 == 0) labels.emplace_back(at, std::to_string(i + 1));
    }
    const double end = static_cast<double>(n);
    const figkit::Point mean_line[] = {{0, mean}, {end, mean}};
    const figkit::Point ne_line[] = {{0, *ne}, {end, *ne}};
    frame.curve(mean_line, "qop-c4", "arithmetic mean", true);
    frame.curve(ne_line, "qop-c", "Ne (harmonic mean)", false);
    figkit::log_bars(frame, labels);
    frame.label(292, 326, "middle", "qop-l", "generation");
    return qo::make_figure(request, "bars", "Effective size of a fluctuating population",
                           "Census sizes " + figkit::number_list_text(*sizes) +
                               " in successive generations (logarithmic axis): the model returns the effective size "
                               "Ne = " +
                               ne_text +
                               ", the harmonic mean, which a bottleneck drags below the arithmetic mean " +
                               format_sig(mean, 4) + " (computed from the sizes for comparison); heterozygosity "
                                                     "retained " +
                               format_sig(*retained, 4) + ".",
                           frame.finish(), 340);
}

}  // namespace orvane::figures
