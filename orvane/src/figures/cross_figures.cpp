// The cross figures: every offspring genotype's probability (one re-run
// each), the Punnett square with the asked genotype shaded, and the square
// shaded by phenotype class; each square drawn only when it agrees with the
// model's answer.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "figkit/number_text.h"
#include "figkit/svg_text.h"
#include "figures/inheritance_builders.h"
#include "figures/input_text.h"
#include "orvane/figkit/bar_charts.h"
#include "orvane/figkit/punnett.h"
#include "orvane/figkit/text_blocks.h"
#include "qo/text/unicode.h"

namespace orvane::figures {

namespace {

using qo::format_sig;
using qo::svg_fixed1;

// Each distinct genotype costs a run of the model and takes a bar, so larger crosses give no bar
// chart.
constexpr std::size_t max_offspring_genotypes = 27;
// Compared with the number of rows of the square, that is the gametes along one edge.
constexpr std::size_t max_phenotype_gametes = 8;

// The square and its legend both take their shades from this list by the position of a phenotype
// in the counts, so the two agree only while they are given the same counts in the same order.
const std::vector<std::string> phenotype_classes{"qop-b", "qop-b2", "qop-b3", "qop-b4",
                                                 "qop-s", "qop-s2", "qop-s3", "qop-s4"};

// A missing input and a text that cannot be read as a genotype give the same empty result, and the
// callers then draw nothing.
std::optional<figkit::FigureGenotype> genotype_input(const qo::FigureRequest& request, std::string_view name) {
    std::optional<std::string> text = text_input(request, name);
    return text ? figkit::read_figure_genotype(*text) : std::nullopt;
}

// The two parents with the square built from them. The texts are written out again from the parsed
// loci, so titles and captions need not repeat the spelling of the input.
struct Cross {
    std::string first;   // genotype texts of the parents
    std::string second;
    figkit::PunnettGrid grid;
};

std::optional<Cross> read_cross(const qo::FigureRequest& request) {
    std::optional<figkit::FigureGenotype> first = genotype_input(request, "parent1");
    std::optional<figkit::FigureGenotype> second = genotype_input(request, "parent2");
    if (!first || !second) return std::nullopt;
    // The grid can fail even when both genotypes were read, so it has its own check.
    std::optional<figkit::PunnettGrid> grid = figkit::punnett_grid(*first, *second);
    if (!grid) return std::nullopt;
    return Cross{figkit::genotype_text(first->loci), figkit::genotype_text(second->loci), std::move(*grid)};
}

// Collects each cell text once and sorts the result, so the order of the bars depends on the
// genotype texts and not on where they lie in the square.
std::vector<std::string> distinct_offspring(const figkit::PunnettGrid& grid) {
    std::vector<std::string> distinct;
    for (const auto& row : grid.cells)
        for (const std::string& cell : row)
            if (std::ranges::find(distinct, cell) == distinct.end()) distinct.push_back(cell);
    std::ranges::sort(distinct);
    return distinct;
}

// Phenotype classes of the square's cells, larger first.
std::vector<figkit::PhenotypeCount> phenotype_counts(const figkit::PunnettGrid& grid) {
    std::vector<figkit::PhenotypeCount> counts;
    for (const auto& row : grid.cells)
        for (const std::string& cell : row) {
            const std::string phenotype = figkit::phenotype_text(cell);
            // The search compares the phenotype member of each entry, so cells of different
            // genotypes with one phenotype add to the same count.
            auto it = std::ranges::find(counts, phenotype, &figkit::PhenotypeCount::phenotype);
            if (it == counts.end())
                counts.push_back({phenotype, 1});
            else
                ++it->count;
        }
    // The order set here is used three times: for the ratio text, the shades of the cells and the
    // rows of the legend.
    figkit::sort_counted_names(counts);
    return counts;
}

std::string ratio_text(const std::vector<figkit::PhenotypeCount>& counts) {
    // Zero is the neutral start because gcd(0, c) is c. Counts of 12 and 4 give a divisor of 4 and
    // the ratio 3:1; counts of 9, 3, 3 and 1 give 1 and stay as they are.
    std::size_t divisor = 0;
    for (const figkit::PhenotypeCount& c : counts) divisor = std::gcd(divisor, c.count);
    std::string ratio;
    for (const figkit::PhenotypeCount& c : counts) {
        if (!ratio.empty()) ratio += ":";
        // The test for zero guards the division; an entry made by phenotype_counts holds at least
        // 1, so its divisor is at least 1 too.
        ratio += std::to_string(divisor == 0 ? c.count : c.count / divisor);
    }
    return ratio;
}

// The legend rows; bottom grows by 18 for each further row.
std::string phenotype_legend(const std::vector<figkit::PhenotypeCount>& counts, double& bottom) {
    std::string svg;
    double x = 16;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const std::string& phenotype = counts[i].phenotype;
        // An entry that would run past the right edge starts a second row.
        const double entry_end =
            x + 16 + 7.4 * static_cast<double>(figkit::char_count(phenotype) + 3 + std::to_string(counts[i].count).size());
        // An entry already at the left edge stays there even if it is too wide, as a new row would
        // give it no more room and would leave an empty one behind. For "A_B_" with count 9 at x =
        // 16 the estimated end is 16 + 16 + 7.4 * 8 = 91.2.
        if (x > 16 && entry_end > 516) {
            x = 16;
            bottom += 18;
        }
        // With more phenotypes than shades the list starts again from its first class.
        svg += "<rect class=\"" + phenotype_classes[i % phenotype_classes.size()] + "\" x=\"" + svg_fixed1(x) +
               "\" y=\"" + svg_fixed1(bottom + 2) + "\" width=\"12\" height=\"12\"/><text class=\"qop-lt\" x=\"" +
               svg_fixed1(x + 16) + "\" y=\"" + svg_fixed1(bottom + 12) + "\">" + figkit::xml_escape(phenotype) +
               " (" + std::to_string(counts[i].count) + ")</text>";
        // Moves past the swatch and the estimated text width, at 7.4 pixels a character, plus a
        // gap: four characters advance x by 9 * 7.4 + 24 = 90.6.
        x += (static_cast<double>(figkit::char_count(phenotype)) + 5) * 7.4 + 24;
    }
    return svg;
}

}  // namespace

std::optional<qo::Figure> cross_genotype_figure(qo::FigureRequest& request) {
    std::optional<figkit::FigureGenotype> offspring = genotype_input(request, "offspring");
    std::optional<Cross> cross = read_cross(request);
    if (!offspring || !cross) return std::nullopt;
    // The square supplies just the list of genotypes to ask about; the heights of the bars come
    // from the model, one run for each.
    const std::vector<std::string> distinct = distinct_offspring(cross->grid);
    if (distinct.size() > max_offspring_genotypes) return std::nullopt;
    const std::string asked = figkit::genotype_text(offspring->loci);

    std::vector<std::string> labels;
    std::vector<double> values;
    for (const std::string& genotype : distinct) {
        const qo::ExtraInput extra{"offspring", qo::InputValue(qo::InputValue::Text{genotype})};
        std::optional<qo::SolveResult> result = qo::solve_varied(request, {&extra, 1});
        std::optional<double> p = result ? qo::result_number(*result, "probability") : std::nullopt;
        // A failed run leaves out both the label and the value, so the two lists stay parallel for
        // the chart and the caption.
        if (!p) continue;
        labels.push_back(genotype);
        values.push_back(*p);
    }
    // The asked genotype is found by its text, so genotype_text has to write it in the same form
    // as the cells of the grid.
    const std::vector<std::size_t> highlighted = figkit::indices_of(labels, asked);
    // Adds up the bars that were obtained, so a genotype left out above lowers the sum printed on
    // the chart and in the caption.
    double sum = 0;
    for (double v : values) sum += v;
    const std::string sum_text = format_sig(sum, 4);
    std::optional<std::string> body = figkit::bar_chart(labels, values, highlighted, "probability", "sum = " + sum_text);
    if (!body) return std::nullopt;
    const std::string parents = cross->first + " x " + cross->second;
    return qo::make_figure(request, "bars", "Offspring genotype probabilities of " + parents,
                           "Probability of every offspring genotype of the cross " + parents +
                               ", each bar a run of the model: " + figkit::join(figkit::value_labels(labels, values), ", ") +
                               "; together they sum to " + sum_text + ". Highlighted: the asked genotype, " + asked +
                               ".",
                           *body, 340);
}

std::optional<qo::Figure> cross_punnett_figure(qo::FigureRequest& request) {
    std::optional<figkit::FigureGenotype> offspring = genotype_input(request, "offspring");
    std::optional<Cross> cross = read_cross(request);
    std::optional<double> p = qo::result_number(request.solved, "probability");
    if (!offspring || !cross || !p) return std::nullopt;
    const figkit::PunnettGrid& grid = cross->grid;
    const std::string asked = figkit::genotype_text(offspring->loci);
    const std::size_t k = figkit::count_equal_cells(grid.cells, asked);
    const std::size_t n = grid.rows.size() * grid.columns.size();
    // The share of matching cells must equal the model's probability, or the shading would
    // contradict the number printed above it. For Aa x Aa and aa that is 1 cell of 4 against 0.25;
    // the tolerance absorbs rounding only.
    if (std::abs(static_cast<double>(k) / static_cast<double>(n) - *p) > 1e-9) return std::nullopt;

    const std::string p_text = format_sig(*p, 4);
    const figkit::PunnettSquare square =
        figkit::punnett_square(grid.rows, grid.columns, grid.cells, figkit::matching_cell_class(asked));
    const std::string body = "<text class=\"qop-mt\" x=\"16\" y=\"22\">P(" + figkit::xml_escape(asked) + ") = " +
                             p_text + "</text>" + square.svg;
    // The fraction is an extra in the caption: its absence does not hold back the figure, unlike a
    // missing probability.
    const std::string fraction = qo::result_text(request.solved.values, "fraction").value_or("");
    return qo::make_figure(request, "punnett", "Punnett square: probability of " + asked,
                           "Punnett square of the cross " + cross->first + " x " + cross->second +
                               ": the gametes of each parent along the edges (one allele of each gene, equally "
                               "likely), the offspring genotype in each cell; cells of the asked genotype " +
                               asked + " are shaded (" + std::to_string(k) + " of " + std::to_string(n) +
                               "). The model returns probability = " + p_text + " (" + fraction + ").",
                           body, std::max(square.height, 150.0));
}

std::optional<qo::Figure> cross_phenotype_figure(qo::FigureRequest& request) {
    std::optional<Cross> cross = read_cross(request);
    std::optional<std::string> ratio = qo::result_text(request.solved.values, "ratio");
    if (!cross || !ratio || cross->grid.rows.size() > max_phenotype_gametes) return std::nullopt;
    const figkit::PunnettGrid& grid = cross->grid;
    const std::vector<figkit::PhenotypeCount> counts = phenotype_counts(grid);
    // The ratios are compared as text, so the order of the classes and the reduction by the common
    // divisor both matter: 3:1 does not match 1:3 or 12:4. White space around the model's text is
    // ignored.
    if (ratio_text(counts) != qo::unicode::trim_white_space(*ratio)) return std::nullopt;
    std::optional<double> genotypes = qo::result_number(request.solved, "n_genotypes");
    std::optional<double> phenotypes = qo::result_number(request.solved, "n_phenotypes");
    std::optional<double> dominant = qo::result_number(request.solved, "p_all_dominant");
    std::optional<double> recessive = qo::result_number(request.solved, "p_all_recessive");
    // These four numbers appear only in the texts, yet the figure is withheld if one is missing
    // rather than drawn with a gap.
    if (!genotypes || !phenotypes || !dominant || !recessive) return std::nullopt;

    const figkit::PunnettSquare square = figkit::punnett_square(
        grid.rows, grid.columns, grid.cells, figkit::phenotype_cell_class(counts, phenotype_classes));
    std::string body = "<text class=\"qop-mt\" x=\"16\" y=\"22\">phenotype ratio " + figkit::xml_escape(*ratio) +
                       "</text>" + square.svg;
    // Passed by reference to phenotype_legend, which moves it down for each further row. The
    // returned row is then placed 40 below the last legend row, or 58 below the square when the
    // legend needs two rows.
    double legend_bottom = square.height;
    body += phenotype_legend(counts, legend_bottom);
    const figkit::LabelRow row{"returned:", "ratio " + *ratio + ", " + figkit::number_text(*genotypes, 4) +
                                                " genotypes, " + figkit::number_text(*phenotypes, 4) + " phenotypes"};
    const figkit::TextBlock rows = figkit::label_value_rows({&row, 1}, legend_bottom + 40);
    body += rows.svg;
    const std::string parents = cross->first + " x " + cross->second;
    return qo::make_figure(request, "punnett", "Punnett square of " + parents + ": phenotype classes",
                           "Punnett square of " + parents +
                               ", each offspring cell shaded by its phenotype class (A_ means at least one dominant "
                               "A, aa recessive; classes and their cell counts read from the square). The model "
                               "returns ratio = " +
                               *ratio + ", p_all_dominant = " + format_sig(*dominant, 4) +
                               ", p_all_recessive = " + format_sig(*recessive, 4) + ".",
                           body, std::max(rows.y, 150.0));
}

}  // namespace orvane::figures
