// hw_exact_figure: for every heterozygote count possible with the given
// numbers of individuals and of allele copies, the model's probability of
// that configuration as a bar and its exact two-sided p-value as a dot.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "figkit/number_text.h"
#include "figures/popgen_builders.h"
#include "figures/request_numbers.h"
#include "orvane/figkit/plot_frame.h"

namespace orvane::figures {

namespace {

using figkit::number_text;
using figkit::Point;
using qo::format_sig;

// Walks through all genotype configurations that share the sample size and the number of A copies
// with the given counts, and runs the model once for each. The given counts are turned into
// integers first, since the walk depends on exact parity and halving. The number of configurations
// is worked out before the first run, so this limit bounds the runs as well as the bars. Results
// are kept as two lists that grow together, one for the bars and one for the dots, and the p-value
// quoted in the texts comes from the original solve.
constexpr std::size_t most_counts = 60;

struct GivenCounts {
    int64_t aa_big = 0, het = 0, aa = 0;
};

std::optional<GivenCounts> given_counts(const qo::FigureRequest& request) {
    GivenCounts counts;
    // fields and names are paired by index, so both must keep the order AA, Aa, aa.
    int64_t* fields[] = {&counts.aa_big, &counts.het, &counts.aa};
    constexpr const char* names[] = {"n_AA", "n_Aa", "n_aa"};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::optional<double> v = input_number(request, names[i]);
        if (!v) return std::nullopt;
        *fields[i] = qo::saturating_int64(*v);
    }
    return counts;
}

}  // namespace

std::optional<qo::Figure> hw_exact_figure(qo::FigureRequest& request) {
    const std::optional<GivenCounts> given = given_counts(request);
    if (!given) return std::nullopt;
    // Sums that overflow belong to samples far beyond the figure's 60 counts.
    int64_t n = 0, copies_a = 0, twice_n = 0;
    if (__builtin_add_overflow(given->aa_big, given->het, &n) || __builtin_add_overflow(n, given->aa, &n) ||
        __builtin_add_overflow(given->aa_big, given->aa_big, &copies_a) ||
        __builtin_add_overflow(copies_a, given->het, &copies_a) || __builtin_add_overflow(n, n, &twice_n))
        return std::nullopt;
    // A negative n or count of copies leaves a negative m.
    if (n <= 0 || copies_a < 0) return std::nullopt;
    // A heterozygote carries one copy of each allele, so the rarer allele's copies cap their
    // number. Counts 1, 3, 6 give n = 10, 5 copies of A, 15 of the other, and m = 5.
    const int64_t m = std::min(copies_a, twice_n - copies_a);
    if (m < 0) return std::nullopt;
    // Each AA individual uses two copies of A, so the heterozygote count is odd exactly when
    // copies_a is odd. That is also why the loop steps by two.
    const int64_t first = copies_a % 2 == 0 ? 0 : 1;
    // For 5 copies, first is 1 and m is 5, which gives (5 - 1)/2 + 1 = 3 configurations: 1, 3 and
    // 5 heterozygotes.
    const int64_t possible = m < first ? 0 : (m - first) / 2 + 1;
    if (possible < 2 || possible > static_cast<int64_t>(most_counts)) return std::nullopt;

    std::vector<Point> bars;
    std::vector<Point> dots;
    for (int64_t h = first; h <= m; h += 2) {
        // h has the parity of copies_a, so the halving is exact. With n = 10, 5 copies and h = 1,
        // this gives 2 AA and 7 aa, which keeps both totals.
        const int64_t aa_big = (copies_a - h) / 2;
        const qo::ExtraInput extras[] = {whole_extra("n_AA", static_cast<double>(aa_big)),
                                         whole_extra("n_Aa", static_cast<double>(h)),
                                         whole_extra("n_aa", static_cast<double>(n - aa_big - h))};
        const std::optional<qo::SolveResult> run = qo::solve_varied(request, extras);
        // A configuration without both results is left out of bars and dots alike, so the two
        // lists always describe the same heterozygote counts.
        if (!run) continue;
        const std::optional<double> p_observed = qo::result_number(*run, "p_observed");
        const std::optional<double> p_value = qo::result_number(*run, "p_value");
        if (!p_observed || !p_value) continue;
        bars.push_back({static_cast<double>(h), *p_observed});
        dots.push_back({static_cast<double>(h), *p_value});
    }
    if (bars.size() < 2) return std::nullopt;
    // On a tie max_element returns the first maximum, here the smaller heterozygote count. The
    // size check above ensures there is an element to point at.
    const Point most = *std::ranges::max_element(bars, [](Point a, Point b) { return a.y < b.y; });
    const std::optional<double> p_value = qo::result_number(request.solved, "p_value");
    if (!p_value) return std::nullopt;

    const std::string given_het = std::to_string(given->het);
    figkit::PlotFrame frame =
        figkit::plot_frame(bars.front().x - 1, bars.back().x + 1, 0, 1, false, false, false, false,
                           "number of heterozygotes", "probability",
                           "given Aa = " + given_het + ": p-value " + format_sig(*p_value, 4));
    // Bars share 60 percent of a 380 wide span and are capped at 36: six bars would get 38 and are
    // cut to 36, while 60 bars get 3.8 each.
    const double width = std::min(0.6 * 380 / static_cast<double>(bars.size()), 36.0);
    // The limit on configurations keeps h at 119 or less, so its trip through double is exact and
    // the comparison with the given count is reliable.
    for (const Point& bar : bars)
        frame.bar(bar.x, 0, bar.y, width, static_cast<int64_t>(bar.x) == given->het ? "qop-b" : "qop-b4");
    frame.curve(dots, "qop-c2", "two-sided p-value", false);
    frame.markers(dots, "qop-d2", 3.5);
    frame.legend.push_back({"qop-c4", "probability (bars)"});
    frame.mark_answer(most.x, most.y, number_text(most.x, 6) + ": " + format_sig(most.y, 4));

    const std::string caption =
        "Exact Hardy-Weinberg test for " + std::to_string(n) + " individuals carrying " +
        std::to_string(copies_a) +
        " copies of allele A: for every possible number of heterozygotes, the model's probability of that "
        "configuration (bars) and its two-sided exact p-value (dots). Too few or too many heterozygotes are both "
        "improbable. Marked: the most probable count, " +
        number_text(most.x, 6) + ", " + format_sig(most.y, 4) + ". The given counts (AA " +
        std::to_string(given->aa_big) + ", Aa " + given_het + ", aa " + std::to_string(given->aa) + ") give p-value " +
        format_sig(*p_value, 4) + " (highlighted bar).";
    return qo::make_figure(request, "bars", "Exact Hardy-Weinberg test: every heterozygote count", caption,
                           frame.finish(), 340);
}

}  // namespace orvane::figures
