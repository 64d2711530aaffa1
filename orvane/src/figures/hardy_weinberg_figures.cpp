// The Hardy-Weinberg test figures: observed against expected genotype
// counts as bars, and the De Finetti triangle with the Hardy-Weinberg curve
// traced by runs of the model.
#include <array>
#include <string>
#include <vector>

#include "figkit/number_text.h"
#include "figkit/svg_text.h"
#include "figures/popgen_builders.h"
#include "figures/request_numbers.h"
#include "orvane/figkit/point_helpers.h"

namespace orvane::figures {

namespace {

using figkit::number_text;
using figkit::Point;
using qo::format_sig;
using qo::svg_fixed1;

// Turns genotype counts into two figures: a bar chart made from the solved request alone, and a
// triangle diagram that also runs the model again for each point of its curve. Both read the
// model's expected counts through one helper, which keeps the order AA, Aa, aa that all later
// indexing relies on. For the triangle, counts are first divided by their sum and then projected
// onto the three corners below. A missing count or test result ends either builder with no figure,
// while a failed run for the curve only costs that one point.
constexpr Point corner_aa_big{90, 360};
constexpr Point corner_aa{430, 360};
constexpr Point corner_het{260, 65.56};

struct Counts {
    double aa_big = 0, het = 0, aa = 0;
};

// One missing count voids the whole result, so callers that hold a value can index all three
// entries without further checks.
std::optional<std::array<double, 3>> expected_counts(const qo::SolveResult& result) {
    std::array<double, 3> out{};
    constexpr const char* names[] = {"exp_AA", "exp_Aa", "exp_aa"};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::optional<double> v = qo::result_number(result, names[i]);
        if (!v) return std::nullopt;
        out[i] = *v;
    }
    return out;
}

// Corners and shares are handed over in the same order, AA, Aa, aa, which ties each share to its
// own corner. Callers pass shares that have been divided by their sum, not raw counts.
Point triangle_point(double f_aa_big, double f_het, double f_aa) {
    return figkit::ternary_point(corner_aa_big, corner_het, corner_aa, f_aa_big, f_het, f_aa);
}

// The expected genotype shares of one run, projected; none when the run is
// refused or lacks an expected count.
std::optional<Point> curve_point(qo::FigureRequest& request, int k) {
    // Each run is a population of 1000 without heterozygotes, so the frequency of A is k/50. For k
    // = 10 the counts are 200, 0 and 800, the frequency is 0.2, and Hardy-Weinberg proportions are
    // 0.04, 0.32 and 0.64.
    const qo::ExtraInput extras[] = {whole_extra("n_AA", 20.0 * k), whole_extra("n_Aa", 0),
                                     whole_extra("n_aa", 1000.0 - 20.0 * k)};
    const std::optional<qo::SolveResult> run = qo::solve_varied(request, extras);
    if (!run) return std::nullopt;
    const std::optional<std::array<double, 3>> e = expected_counts(*run);
    if (!e) return std::nullopt;
    // Dividing by the sum of the expected counts themselves, not by 1000, makes the shares add up
    // to one even if the returned counts are rounded.
    const double sum = (*e)[0] + (*e)[1] + (*e)[2];
    return triangle_point((*e)[0] / sum, (*e)[1] / sum, (*e)[2] / sum);
}

std::string circle(std::string_view cls, Point p, std::string_view r) {
    return "<circle class=\"" + std::string(cls) + "\" cx=\"" + svg_fixed1(p.x) + "\" cy=\"" + svg_fixed1(p.y) +
           "\" r=\"" + std::string(r) + "\"/>";
}

std::string test_note(double chi2, double p_value) {
    return "chi2 = " + format_sig(chi2, 4) + ", p-value " + format_sig(p_value, 4);
}

}  // namespace

std::optional<qo::Figure> hardy_weinberg_figure(qo::FigureRequest& request) {
    // The solved result is asked for n_AA first and the input only when that has no value; the
    // other two counts come from the input alone.
    std::optional<double> n_aa_big = si_value(request.solved, "n_AA");
    if (!n_aa_big) n_aa_big = input_number(request, "n_AA");
    const std::optional<double> n_het = input_number(request, "n_Aa");
    const std::optional<double> n_aa = input_number(request, "n_aa");
    if (!n_aa_big || !n_het || !n_aa) return std::nullopt;
    const std::optional<std::array<double, 3>> e = expected_counts(request.solved);
    const std::optional<double> chi2 = qo::result_number(request.solved, "chi2");
    const std::optional<double> p_value = qo::result_number(request.solved, "p_value");
    if (!e || !chi2 || !p_value) return std::nullopt;

    const std::string categories[] = {"AA", "Aa", "aa"};
    // The values of each series stand in the order of categories, because bars and labels are
    // matched by position.
    const qo::BarSeries series[] = {{"observed", {*n_aa_big, *n_het, *n_aa}},
                                    {"expected", {(*e)[0], (*e)[1], (*e)[2]}}};
    const std::string body =
        qo::category_bar_chart(categories, series, {}, "genotype", "count", test_note(*chi2, *p_value));

    // The caption picks these by index: 0 and 1 are p and q, 2 and 3 the heterozygosities Ho and
    // He, 4 is F. All five are required although only the caption uses them.
    std::array<std::optional<double>, 5> more{};
    constexpr const char* more_names[] = {"p", "q", "Ho", "He", "F"};
    for (std::size_t i = 0; i < more.size(); ++i) {
        more[i] = qo::result_number(request.solved, more_names[i]);
        if (!more[i]) return std::nullopt;
    }
    const auto sig = [](double v) { return format_sig(v, 4); };
    const std::string caption =
        "Observed genotype counts AA = " + number_text(*n_aa_big, 6) + ", Aa = " + number_text(*n_het, 6) +
        ", aa = " + number_text(*n_aa, 6) +
        " beside the counts expected under Hardy-Weinberg equilibrium, computed by the model from the allele "
        "frequencies p = " +
        sig(*more[0]) + ", q = " + sig(*more[1]) + ": " + sig((*e)[0]) + ", " + sig((*e)[1]) + ", " + sig((*e)[2]) +
        ". chi2 = " + sig(*chi2) + ", p-value " + sig(*p_value) + "; observed heterozygosity " + sig(*more[2]) +
        " against expected " + sig(*more[3]) + " (F = " + sig(*more[4]) + ").";
    return qo::make_figure(request, "bars", "Hardy-Weinberg: observed against expected genotypes", caption, body,
                           340);
}

std::optional<qo::Figure> de_finetti_figure(qo::FigureRequest& request) {
    const std::optional<double> n_aa_big = input_number(request, "n_AA");
    const std::optional<double> n_het = input_number(request, "n_Aa");
    const std::optional<double> n_aa = input_number(request, "n_aa");
    if (!n_aa_big || !n_het || !n_aa) return std::nullopt;
    const std::optional<std::array<double, 3>> e = expected_counts(request.solved);
    if (!e) return std::nullopt;
    const double n = *n_aa_big + *n_het + *n_aa;
    // n divides the observed counts below. Written as a negation, the test also turns away a NaN
    // sum, which n <= 0 would let through.
    if (!(n > 0)) return std::nullopt;

    std::vector<Point> curve;
    // Both ends are included, which makes up to 51 runs from all aa to all AA. A run that fails is
    // skipped and the path joins its neighbours directly; the caption therefore reports
    // curve.size() and not a fixed 51.
    for (int k = 0; k <= 50; ++k)
        if (const std::optional<Point> p = curve_point(request, k)) curve.push_back(*p);
    if (curve.size() < 3) return std::nullopt;
    const std::optional<double> chi2 = qo::result_number(request.solved, "chi2");
    const std::optional<double> p_value = qo::result_number(request.solved, "p_value");
    if (!chi2 || !p_value) return std::nullopt;

    const Point observed = triangle_point(*n_aa_big / n, *n_het / n, *n_aa / n);
    const double e0 = (*e)[0] + (*e)[1] + (*e)[2];
    // The expected counts are scaled by their own sum, as in curve_point, so this point and the
    // curve are projected in the same way.
    const Point expected = triangle_point((*e)[0] / e0, (*e)[1] / e0, (*e)[2] / e0);
    // Trailing spaces are stripped in the loop that follows, before the text goes into the d
    // attribute.
    std::string curve_path = figkit::path_data(curve);
    while (!curve_path.empty() && curve_path.back() == ' ') curve_path.pop_back();
    const std::string observed_text =
        "observed (" + number_text(*n_aa_big, 6) + ", " + number_text(*n_het, 6) + ", " + number_text(*n_aa, 6) + ")";

    std::string body = "<text class=\"qop-mt\" x=\"16\" y=\"22\">" + test_note(*chi2, *p_value) + "</text>";
    body += "<path class=\"qop-k\" d=\"M90.0,360.0 L430.0,360.0 L260.0,65.6 Z\"/>";
    body += "<path class=\"qop-c\" d=\"" + curve_path + "\"/>";
    // SVG paints in document order, so the observed dot, drawn last, stays visible when it falls
    // on the expected one.
    body += circle("qop-d3", expected, "5") + circle("qop-m", observed, "6");
    body += "<text class=\"qop-bt\" x=\"84.0\" y=\"364.0\" text-anchor=\"end\">AA</text>"
            "<text class=\"qop-bt\" x=\"436.0\" y=\"364.0\">aa</text>"
            "<text class=\"qop-bt\" x=\"260.0\" y=\"57.6\" text-anchor=\"middle\">Aa</text>";
    // The legend row sits at y = 390, below the triangle's base at 360 and inside the figure
    // height of 410. Its radii and classes repeat those of the two marked points.
    body += "<circle class=\"qop-m\" cx=\"24\" cy=\"390\" r=\"6\"/><text class=\"qop-lt\" x=\"36\" y=\"395\">" +
            figkit::xml_escape(observed_text) +
            "</text><circle class=\"qop-d3\" cx=\"270\" cy=\"390\" r=\"5\"/>"
            "<text class=\"qop-lt\" x=\"282\" y=\"395\">expected under Hardy-Weinberg</text>";
    body += "<text class=\"qop-lt\" x=\"420\" y=\"60\" text-anchor=\"middle\">curve: Hardy-Weinberg</text>";

    const std::string caption =
        "De Finetti diagram: a population is a point of the triangle whose distances to the sides are its genotype "
        "frequencies (AA, Aa, aa at the corners). The curve joins the Hardy-Weinberg proportions the model returns "
        "as expected counts (populations of 1000 at " +
        std::to_string(curve.size()) + " allele frequencies). Marked: the given counts AA = " +
        number_text(*n_aa_big, 6) + ", Aa = " + number_text(*n_het, 6) + ", aa = " + number_text(*n_aa, 6) +
        " (observed frequencies) beside their expected point (" + format_sig((*e)[0], 4) + ", " +
        format_sig((*e)[1], 4) + ", " + format_sig((*e)[2], 4) + ").";
    return qo::make_figure(request, "triangle", "De Finetti diagram: genotypes against Hardy-Weinberg", caption, body,
                           410);
}

}  // namespace orvane::figures
