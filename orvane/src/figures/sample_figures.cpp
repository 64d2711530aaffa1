// The aligned-sample figures of nucleotide diversity, Watterson's theta and
// Tajima's D, and Tajima's D of the given sample beside three built-in ones.
#include <array>
#include <string>
#include <vector>

#include "figkit/number_text.h"
#include "figures/input_text.h"
#include "figures/sample_builders.h"
#include "orvane/figkit/aligned_sample.h"
#include "orvane/figkit/bar_charts.h"

namespace orvane::figures {

namespace {

using qo::format_sig;

// One bar of the built-in comparison, a label with the sequences to run, separated by spaces
// within a single text.
struct BuiltInSample {
    std::string_view label;
    std::string_view seqs;  // empty: the request's own sample
};

// The order here is the order of the bars and of the list in the description. Each built-in sample
// has six sequences of eight letters, so these three differ only in how the variants are spread:
// five sites each changed in one sequence, or four sites splitting the sample three to three. The
// label "given" is also matched as text in tajima_samples_figure, so rename it there too.
constexpr std::array<BuiltInSample, 4> tajima_samples{{
    {"rare variants", "AAAAAAAA TAAAAAAA ATAAAAAA AATAAAAA AAATAAAA AAAATAAA"},
    {"given", ""},
    {"mixed", "AAAAAAAA AAAAAAAT AAAAAATT TAAAAAAA AAAAAATT TTAAAAAA"},
    {"intermediate", "AAAAAAAA AAAAAAAA AAAAAAAA TTTTAAAA TTTTAAAA TTTTAAAA"},
}};

// Reads from the result already solved for this request; it starts no new run.
std::optional<double> solved(const qo::FigureRequest& request, std::string_view name) {
    return qo::result_number(request.solved, name);
}

}  // namespace

std::optional<qo::Figure> diversity_sample_figure(qo::FigureRequest& request) {
    std::optional<double> k = solved(request, "k");
    std::optional<double> pi = solved(request, "pi");
    if (!k || !pi) return std::nullopt;
    const std::string k_text = format_sig(*k, 4), pi_text = format_sig(*pi, 4);
    // A named local because the call below takes a pointer to it as a list of one row; it has to
    // live until that call returns.
    const figkit::LabelRow row{"returned:", "k = " + k_text + ", pi = " + pi_text};
    return figkit::aligned_sample_figure(request, "Nucleotide diversity of a sample of sequences", {&row, 1},
                                         "The model returns the mean number of differences between two sequences "
                                         "k = " +
                                             k_text + " and the nucleotide diversity pi = " + pi_text + ".");
}

std::optional<qo::Figure> watterson_sample_figure(qo::FigureRequest& request) {
    std::optional<double> s = solved(request, "S");
    std::optional<double> theta = solved(request, "theta");
    std::optional<double> per_site = solved(request, "theta_site");
    // All three numbers appear in the row or the description, so a single missing one withholds
    // the figure instead of leaving a gap in the text.
    if (!s || !theta || !per_site) return std::nullopt;
    const std::string s_text = figkit::number_text(*s, 4);
    const std::string theta_text = format_sig(*theta, 4), site_text = format_sig(*per_site, 4);
    const figkit::LabelRow row{"returned:",
                               "S = " + s_text + ", theta = " + theta_text + ", theta per site = " + site_text};
    return figkit::aligned_sample_figure(request, "Watterson's theta from the segregating sites of a sample",
                                         {&row, 1},
                                         "The model counts S = " + s_text +
                                             " segregating sites and returns Watterson's theta = " + theta_text +
                                             " (" + site_text + " per site).");
}

// D and k come from the solved request, but theta isn't read from there: the Watterson capability
// is run on the same seqs text to get it. The figure therefore depends on a second capability, and
// is withheld when that run or its theta is missing.
std::optional<qo::Figure> tajima_alignment_figure(qo::FigureRequest& request) {
    std::optional<double> d = solved(request, "D");
    std::optional<double> k = solved(request, "k");
    std::optional<std::string> seqs = text_input(request, "seqs");
    if (!d || !k || !seqs) return std::nullopt;
    const qo::ExtraInput extra{"seqs", qo::InputValue(qo::InputValue::Text{*seqs})};
    std::optional<qo::SolveResult> watterson = qo::solve_capability(request, "bio_watterson_theta", {&extra, 1});
    // Folds two failures into one empty value, a run that gave no result and a result without
    // theta, so one test below covers both.
    std::optional<double> theta = watterson ? qo::result_number(*watterson, "theta") : std::nullopt;
    if (!theta) return std::nullopt;
    const std::string d_text = format_sig(*d, 4), k_text = format_sig(*k, 4), theta_text = format_sig(*theta, 4);
    const figkit::LabelRow rows[] = {{"returned:", "D = " + d_text + ", k = " + k_text},
                                     {"Watterson's theta:", theta_text}};
    return figkit::aligned_sample_figure(
        request, "Tajima's D: pairwise differences against segregating sites", rows,
        "Tajima's D compares the mean pairwise difference k = " + k_text +
            " (returned with D) with Watterson's theta = " + theta_text +
            " (the model's Watterson capability on the same sample); the model returns D = " + d_text + ".");
}

// Runs the capability once for each entry of tajima_samples with seqs replaced, then draws the D
// values as bars. The given sample is run again along with the others, while the D in the chart's
// note is the one already solved.
std::optional<qo::Figure> tajima_samples_figure(qo::FigureRequest& request) {
    std::optional<std::string> seqs = text_input(request, "seqs");
    if (!seqs) return std::nullopt;
    std::vector<std::string> labels;
    std::vector<double> values;
    std::vector<std::string> classes;
    std::string listed;
    for (const BuiltInSample& sample : tajima_samples) {
        // An empty entry stands for the request's own sequences, so the given sample goes through
        // the same steps as the built-in ones.
        const std::string text = sample.seqs.empty() ? *seqs : std::string(sample.seqs);
        const qo::ExtraInput extra{"seqs", qo::InputValue(qo::InputValue::Text{text})};
        std::optional<qo::SolveResult> result = qo::solve_varied(request, {&extra, 1});
        std::optional<double> d = result ? qo::result_number(*result, "D") : std::nullopt;
        // A sample without a D is left out before anything is stored. labels, values and classes
        // are filled together below this test, which keeps them the same length and in step by
        // index.
        if (!d) continue;
        const bool given = sample.label == "given";
        labels.emplace_back(sample.label);
        values.push_back(*d);
        // The given sample gets its own class so that it stands out from the built-in ones.
        classes.emplace_back(given ? "qop-b" : "qop-b4");
        listed += (listed.empty() ? "" : ", ") + std::string(sample.label) + " " + format_sig(*d, 4);
    }
    std::optional<double> d = solved(request, "D");
    // A built-in sample may drop out, but without the bar of the given one the comparison has no
    // subject, so no figure is made.
    if (std::ranges::find(labels, "given") == labels.end() || !d) return std::nullopt;
    std::optional<std::string> body =
        figkit::grouped_bar_chart(labels, values, classes, "Tajima's D", "given sample: D = " + format_sig(*d, 4));
    if (!body) return std::nullopt;
    return qo::make_figure(request, "bars", "Tajima's D for rare and intermediate-frequency variants",
                           "Tajima's D the model returns for four samples: variants each carried by one sequence (an "
                           "excess of rare variants gives D below 0), the given sample, a mixed sample, and two "
                           "groups differing at four sites (variants at intermediate frequency give D above 0): " +
                               listed + ".",
                           *body, 340);
}

}  // namespace orvane::figures
