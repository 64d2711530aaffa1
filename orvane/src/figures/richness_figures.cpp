// The richness-estimator and beta-diversity bars: an ACE sample on a
// logarithmic axis with its rare threshold, a Chao1 rank-abundance chart
// with the singletons and doubletons shaded, and two samples side by side.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "figkit/number_text.h"
#include "figkit/point_lists.h"
#include "figures/abundance_builders.h"
#include "figures/request_numbers.h"
#include "orvane/figkit/axis.h"
#include "orvane/figkit/bar_charts.h"
#include "orvane/figkit/plot_frame.h"
#include "orvane/figkit/text_blocks.h"

namespace orvane::figures {

namespace {

using figkit::number_text;
using qo::format_sig;

// Builds three bar figures from lists of species counts. Each builder reads its inputs and the
// model's estimates first and returns nothing when one is missing, so drawing starts only with all
// of them at hand. The ACE and Chao1 charts order the species through ranked and shade the rare
// ones, while the beta-diversity chart keeps the input order, because its two lists are paired by
// position. The estimates are only quoted, never computed here.
constexpr std::size_t most_species = 60;
// Lower than most_species because each species takes two bars here: 24 species already make 48.
constexpr std::size_t most_beta_species = 24;

// Takes the list by value, so a caller that passes a copy keeps the input order, which the
// captions quote.
std::vector<double> ranked(std::vector<double> counts) {
    std::ranges::sort(counts, std::greater<>());
    return counts;
}

}  // namespace

std::optional<qo::Figure> ace_figure(qo::FigureRequest& request) {
    const std::optional<std::vector<double>> counts = qo::read_number_list_input(request, "counts");
    if (!counts) return std::nullopt;
    const std::optional<double> threshold = input_number(request, "rare_threshold");
    if (!threshold) return std::nullopt;
    const std::optional<double> ace = qo::result_number(request.solved, "ace");
    if (!ace) return std::nullopt;
    const std::size_t n = counts->size();
    // A logarithmic axis has no place for zero, so one such count refuses the whole sample instead
    // of being dropped as in chao1_figure. Written as !(c > 0), the test also catches NaN.
    if (n < 1 || n > most_species || std::ranges::any_of(*counts, [](double c) { return !(c > 0); }))
        return std::nullopt;

    const std::vector<double> ranks = ranked(*counts);
    const auto [lo, hi] = figkit::positive_range(ranks);
    const std::string ace_text = format_sig(*ace, 4);
    // The margin of 1.5 at the bottom gives the smallest count a visible bar, which would
    // otherwise have no height: counts from 1 to 60 give an axis from 0.667 to 90.
    figkit::PlotFrame frame = figkit::log_bar_frame(n, lo / 1.5, hi * 1.5, "individuals counted (logarithmic)",
                                                    "ACE = " + ace_text + " species");
    // Each bar takes 70% of 416 / n, up to 50: 20 species give 14.56, while 5 would give 58.24 and
    // are held at 50.
    const double width = std::min(0.7 * 416 / static_cast<double>(n), 50.0);
    // Bar i is centred on i + 0.5 and starts at lo / 1.5, the bottom of the axis; both must agree
    // with the frame above. A count equal to the threshold is shaded, as the line's label "at or
    // below" says.
    for (std::size_t i = 0; i < n; ++i)
        frame.bar(static_cast<double>(i) + 0.5, lo / 1.5, ranks[i], width,
                  ranks[i] <= *threshold ? "qop-b" : "qop-b4");
    const std::string threshold_text = number_text(*threshold, 6);
    frame.hline(*threshold, "rare at or below " + threshold_text);
    std::vector<std::pair<double, std::string>> labels;
    // Up to 20 species are all numbered; beyond that only every fifth from the first is, giving 1,
    // 6, 11 and so on, at the same centres as the bars.
    for (std::size_t i = 0; i < n; ++i)
        if (n <= 20 || i % 5 == 0) labels.emplace_back(static_cast<double>(i) + 0.5, std::to_string(i + 1));
    figkit::log_bars(frame, labels);
    frame.label(292, 326, "middle", "qop-l", "species, most abundant first");

    const std::string caption = "The sample counts = " + figkit::number_list_text(*counts) +
                                " (logarithmic), with the rare-species threshold " + threshold_text +
                                ": ACE estimates the richness from the species at or below it (shaded). " +
                                std::to_string(n) + " species are observed; the model returns ace = " + ace_text + ".";
    return qo::make_figure(request, "bars", "ACE richness from the rare species of a sample", caption, frame.finish(),
                           340);
}

std::optional<qo::Figure> chao1_figure(qo::FigureRequest& request) {
    const std::optional<std::vector<double>> counts = qo::read_number_list_input(request, "counts");
    if (!counts) return std::nullopt;
    const std::optional<double> chao1 = qo::result_number(request.solved, "chao1");
    const std::optional<double> singletons = qo::result_number(request.solved, "singletons");
    const std::optional<double> doubletons = qo::result_number(request.solved, "doubletons");
    if (!chao1 || !singletons || !doubletons) return std::nullopt;
    std::vector<double> present;
    // Zeros stand for species not found and are left out before the size check, so a long list
    // with many zeros can still be drawn.
    std::ranges::copy_if(*counts, std::back_inserter(present), [](double c) { return c > 0; });
    if (present.empty() || present.size() > most_species) return std::nullopt;

    // The filtered list is handed over and not used again; from here the size of ranks is the
    // number of observed species.
    const std::vector<double> ranks = ranked(std::move(present));
    std::vector<std::string> labels;
    std::vector<std::size_t> rare;
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        labels.push_back(std::to_string(i + 1));
        // Marks the species seen once or twice, the rare counts Chao1 builds on. Counts 5, 0, 1, 2
        // become ranks 5, 2, 1, and positions 1 and 2 are marked. With the largest first, the
        // marked bars are always the rightmost.
        if (ranks[i] <= 2) rare.push_back(i);
    }
    const std::string chao1_text = format_sig(*chao1, 4);
    const std::optional<std::string> chart =
        figkit::bar_chart(labels, ranks, rare, "individuals counted", "Chao1 = " + chao1_text);
    if (!chart) return std::nullopt;

    // The numbers of species seen once and twice are quoted from the model, not counted from the
    // shaded bars. The counts appear in input order, zeros included.
    const std::string caption = "The sample counts = " + figkit::number_list_text(*counts) +
                                " as a rank-abundance bar chart: " + std::to_string(ranks.size()) +
                                " species observed, " + number_text(*singletons, 6) + " of them once and " +
                                number_text(*doubletons, 6) +
                                " twice (highlighted). From these rare counts the model's Chao1 (" +
                                qo::read_text_input(request, "form").value_or("") +
                                ") estimates the species present, seen or not: chao1 = " + chao1_text + ".";
    return qo::make_figure(request, "bars", "Chao1: unseen species estimated from the rarest counts", caption, *chart,
                           340);
}

std::optional<qo::Figure> beta_diversity_figure(qo::FigureRequest& request) {
    const std::optional<std::vector<double>> x = qo::read_number_list_input(request, "x");
    if (!x) return std::nullopt;
    const std::optional<std::vector<double>> y = qo::read_number_list_input(request, "y");
    // Entry i of both lists has to mean the same species, so lists of different length cannot be
    // paired and give no figure.
    if (!y || y->size() != x->size() || x->size() > most_beta_species) return std::nullopt;
    const std::optional<double> bray_curtis = qo::result_number(request.solved, "bray_curtis");
    const std::optional<double> jaccard = qo::result_number(request.solved, "jaccard");
    const std::optional<double> sorensen = qo::result_number(request.solved, "sorensen");
    if (!bray_curtis || !jaccard || !sorensen) return std::nullopt;

    std::vector<std::string> categories;
    qo::BarSeries series[] = {{"sample x", {}}, {"sample y", {}}};
    // No sorting here: ranking either list on its own would break the pairing. The label is the
    // position in the input, counted from 1, and a species absent from one sample keeps its place
    // with a zero.
    for (std::size_t i = 0; i < x->size(); ++i) {
        categories.push_back("sp " + std::to_string(i + 1));
        series[0].values.push_back((*x)[i]);
        series[1].values.push_back((*y)[i]);
    }
    std::string body = qo::category_bar_chart(categories, series, {}, "species", "individuals",
                                              "two samples of the same species");
    const figkit::LabelRow returned{"returned:", "Bray-Curtis " + format_sig(*bray_curtis, 4) + ", Jaccard " +
                                                     format_sig(*jaccard, 4) + ", Sorensen " +
                                                     format_sig(*sorensen, 4)};
    // The row is placed at 360, under the chart, which is why this figure is made 374 high instead
    // of the 340 used by the other two.
    body += figkit::label_value_rows({&returned, 1}, 360).svg;

    const std::string caption =
        "Two community samples, x = " + figkit::number_list_text(*x) + " and y = " + figkit::number_list_text(*y) +
        " (individuals of the same species), and the dissimilarities the model returns: Bray-Curtis " +
        format_sig(*bray_curtis, 4) + " (from the abundances), Jaccard " + format_sig(*jaccard, 4) +
        " and Sorensen " + format_sig(*sorensen, 4) + " (from presence and absence only).";
    return qo::make_figure(request, "bars", "Beta diversity of two samples", caption, body, 374);
}

}  // namespace orvane::figures
