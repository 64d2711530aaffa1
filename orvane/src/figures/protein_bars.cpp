// The protein bar figures: masses of ten-residue chains, the amino-acid
// composition, and secondary-structure propensities beside references.
#include <algorithm>
#include <array>
#include <vector>

#include "figkit/number_text.h"
#include "figkit/svg_text.h"
#include "figures/protein_builders.h"
#include "figures/sequence_input.h"
#include "orvane/figkit/bar_charts.h"

namespace orvane::figures {

namespace {

using figkit::number_text;
using qo::format_sig;

// Builds three bar charts for a protein request. The mass and propensity figures run the model
// again with only the sequence replaced, through solve_with_seq, while the composition figure
// reads nothing but the solved result. Each plots the numbers the model returns without rescaling
// them, and gives no figure when a value its caption quotes is absent. Failed re-runs are treated
// differently: the mass chart drops the bar, the propensity chart gives up.
constexpr std::string_view chain_letters = "ACDEFGHIKLMNPQRSTVWY";
// The caption of propensity_figure names these three and describes each, so the two have to change
// together.
constexpr std::array<std::string_view, 3> propensity_references{"VIVYTFWE", "AELKKLLEEA", "NPGDGSPN"};
// These are both the legend names and the result symbols looked up in each re-run, so they must
// match what the model returns.
constexpr std::array<std::string_view, 3> propensity_series{"helix", "turn", "sheet"};

std::optional<qo::SolveResult> solve_with_seq(qo::FigureRequest& request, std::string seq) {
    const qo::ExtraInput extra{"seq", qo::InputValue(qo::InputValue::Text{std::move(seq)})};
    return qo::solve_varied(request, {&extra, 1});
}

// Holds label and value together so that sorting moves them as one; they are split into parallel
// lists only afterwards.
struct Bar {
    std::string label;
    double value = 0;
};

}  // namespace

std::optional<qo::Figure> protein_mass_figure(qo::FigureRequest& request) {
    std::optional<double> mass = qo::result_number(request.solved, "mass");
    if (!mass) return std::nullopt;
    std::vector<Bar> bars;
    for (char letter : chain_letters) {
        // Ten copies of one letter: 'G' runs as "GGGGGGGGGG" and is labelled "G10".
        std::optional<qo::SolveResult> result = solve_with_seq(request, std::string(10, letter));
        std::optional<double> chain = result ? qo::result_number(*result, "mass") : std::nullopt;
        if (chain) bars.push_back({std::string(1, letter) + "10", *chain});
    }
    // The chart marks a lightest and a heaviest chain, which takes two bars; the check also keeps
    // the last index and front() and back() valid.
    if (bars.size() < 2) return std::nullopt;
    // Sorts upward by mass. Being stable, it leaves chains of equal mass in the order of
    // chain_letters, so isoleucine stays before leucine, its isomer, if the model gives both the
    // same mass.
    std::ranges::stable_sort(bars, {}, &Bar::value);
    std::vector<std::string> labels;
    std::vector<double> values;
    for (const Bar& bar : bars) {
        labels.push_back(bar.label);
        values.push_back(bar.value);
    }
    const std::string given = number_text(*mass, 7);
    // After the sort the first and last positions are the lightest and heaviest: 0 and 19 when all
    // twenty chains solved.
    const std::size_t ends[] = {0, bars.size() - 1};
    std::optional<std::string> body =
        figkit::bar_chart(labels, values, ends, "mass of the chain (Da)", "given protein: " + given + " Da");
    if (!body) return std::nullopt;
    return qo::make_figure(request, "bars", "Protein mass: ten-residue chains of each amino acid",
                           "Mass of a ten-residue chain of each amino acid, each a run of the model, sorted. "
                           "Marked: the lightest, " +
                               bars.front().label + " (" + number_text(bars.front().value, 6) +
                               " Da), and the heaviest, " + bars.back().label + " (" +
                               number_text(bars.back().value, 6) + " Da). The given protein weighs " + given + " Da.",
                           *body, 340);
}

std::optional<qo::Figure> composition_figure(qo::FigureRequest& request) {
    const auto percent = std::ranges::find(request.solved.values, std::string_view("percent"), &qo::OutputValue::symbol);
    // The percentages are expected as one object from residue to number; any other shape gives no
    // figure.
    if (percent == request.solved.values.end() || !percent->value.is_object()) return std::nullopt;
    std::vector<std::string> labels;
    std::vector<double> values;
    for (const qo::json::Member& member : percent->value.as_object()) {
        std::optional<double> number = qo::json_finite_number(member.value);
        // One unreadable percentage drops the whole figure, since a chart without that residue
        // would pass for a complete composition.
        if (!number) return std::nullopt;
        labels.push_back(member.key);
        values.push_back(*number);
    }
    if (labels.empty()) return std::nullopt;
    std::optional<std::string> most_common = qo::result_text(request.solved.values, "most_common");
    if (!most_common) return std::nullopt;
    std::vector<std::size_t> highlighted;
    // Matched by label, so a residue tied for first place but not named by the model stays plain.
    // If no label matches, the chart is still drawn, without a highlight.
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i] == *most_common) highlighted.push_back(i);
    std::optional<std::string> body =
        figkit::bar_chart(labels, values, highlighted, "percent of residues", "most common: " + *most_common);
    if (!body) return std::nullopt;
    std::optional<double> length = qo::result_number(request.solved, "length");
    if (!length) return std::nullopt;
    return qo::make_figure(request, "bars", "Amino-acid composition of a protein",
                           "Amino-acid composition of the " + number_text(*length, 6) +
                               "-residue protein: one bar per amino acid, the percentage the model returns. "
                               "Highlighted: the most common residue, " +
                               *most_common + ".",
                           *body, 340);
}

std::optional<qo::Figure> propensity_figure(qo::FigureRequest& request) {
    std::optional<std::u32string> seq = read_sequence(request, "seq", 100000);
    if (!seq) return std::nullopt;
    const std::string given = sequence_text(*seq);
    // The given peptide must stay first, because the loop below recognises it by index 0.
    std::vector<std::string> peptides{given};
    // A reference equal to the given peptide is left out, so it is not run and drawn twice.
    for (std::string_view reference : propensity_references)
        if (reference != given) peptides.emplace_back(reference);
    std::vector<std::string> categories;
    std::vector<qo::BarSeries> series;
    for (std::string_view name : propensity_series) series.push_back({std::string(name), {}});
    for (std::size_t i = 0; i < peptides.size(); ++i) {
        std::optional<qo::SolveResult> result = solve_with_seq(request, peptides[i]);
        if (!result) return std::nullopt;
        // Shortening affects only the label; the run above used the full sequence.
        categories.push_back(i == 0 ? figkit::truncate_text(given, 10) + " (given)" : peptides[i]);
        // The optional is stored as it is, so a value the model did not return still takes its
        // place and the series stay aligned with the categories.
        for (qo::BarSeries& s : series) s.values.push_back(qo::result_number(*result, s.name));
    }
    const std::string body = qo::category_bar_chart(categories, series, {}, "", "fraction of residues",
                                                    "secondary-structure propensities");
    // The caption quotes the given peptide from the result already solved, not from the re-run
    // that supplied its bars.
    std::optional<double> helix = qo::result_number(request.solved, "helix");
    std::optional<double> turn = qo::result_number(request.solved, "turn");
    std::optional<double> sheet = qo::result_number(request.solved, "sheet");
    if (!helix || !turn || !sheet) return std::nullopt;
    return qo::make_figure(request, "bars", "Secondary-structure propensities of four peptides",
                           "Fractions of helix-, turn- and sheet-forming residues the model returns for the given "
                           "peptide (helix " +
                               format_sig(*helix, 4) + ", turn " + format_sig(*turn, 4) + ", sheet " +
                               format_sig(*sheet, 4) +
                               ") and three references: a beta-branched VIVYTFWE, a helix-like AELKKLLEEA and a "
                               "turn-rich NPGDGSPN. The classes overlap, so the bars of a peptide need not sum to 1.",
                           body, 340);
}

}  // namespace orvane::figures
