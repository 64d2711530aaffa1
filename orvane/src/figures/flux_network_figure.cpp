// flux_network_figure: the metabolic network of a stoichiometric matrix, the
// metabolites in a row, each reaction an arc between what it consumes and
// what it makes (or an arrow to or from the border), labelled with its flux
// bounds, the objective's reactions starred.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "figkit/arrow.h"
#include "figkit/number_text.h"
#include "figkit/svg_text.h"
#include "figures/model_fit_builders.h"

namespace orvane::figures {

namespace {

using qo::svg_fixed1;

// Draws a small stoichiometric matrix as a network: metabolites in a row of circles, reactions as
// arcs above them or border arrows below. read_network checks the sizes once, so the drawing code
// can index by row and reaction without further tests. Each reaction's column is reduced to one
// consumed and one made metabolite, which decides the kind of arrow. NetworkLayout remembers what
// it has drawn, so the order of its calls matters: later arcs rise higher, and later labels give
// way to earlier ones.
constexpr std::size_t max_metabolites = 6;
constexpr std::size_t max_reactions = 8;

// Rows of s are metabolites and columns are reactions; lb, ub and c hold one entry per reaction,
// in column order.
struct FluxNetwork {
    std::vector<std::vector<double>> s;
    std::vector<double> lb, ub, c;
    double objective = 0;
};

std::optional<FluxNetwork> read_network(const qo::FigureRequest& request) {
    auto s = qo::read_matrix_input(request, "S");
    auto lb = qo::read_number_list_input(request, "lb");
    auto ub = qo::read_number_list_input(request, "ub");
    auto c = qo::read_number_list_input(request, "c");
    const auto objective = qo::result_number(request.solved, "objective");
    if (!s || !lb || !ub || !c || !objective) return std::nullopt;
    // The emptiness test must precede the call of front() below, which needs at least one row.
    if (s->empty() || s->size() > max_metabolites) return std::nullopt;
    const std::size_t n = s->front().size();
    if (n > max_reactions || lb->size() != n || ub->size() != n || c->size() != n) return std::nullopt;
    return FluxNetwork{std::move(*s), std::move(*lb), std::move(*ub), std::move(*c), *objective};
}

// Used both to keep labels inside and as the height given to the finished figure, so the two can't
// drift apart.
constexpr double figure_height = 262;

// A reaction label's box: centre x, baseline y, half its width (11-unit
// monospace letters are about 6.7 units wide).
struct LabelBox {
    double x = 0, y = 0, half = 0;

    // Both distances must be small for an overlap: boxes of half width 30 and 40 collide when
    // their centres are under 72 apart and their baselines under 12.
    bool overlaps(const LabelBox& other) const {
        return std::abs(x - other.x) < half + other.half + 2 && std::abs(y - other.y) < 12;
    }
};

// Places the reactions' arcs and arrows: how many arcs already join a pair of
// metabolites, and how many uptakes and outputs each metabolite has.
class NetworkLayout {
public:
    // The counters have one entry per metabolite, so every row index passed in later must be below
    // m.
    explicit NetworkLayout(std::size_t m) : m_(m), uptakes_(m, 0), outputs_(m, 0) {}

    // Centres of m equal slots between 80 and 440: two metabolites stand at 170 and 350, a single
    // one at 260.
    double x(std::size_t row) const { return 80 + 360 * (static_cast<double>(row) + 0.5) / static_cast<double>(m_); }

    void conversion(std::string& svg, std::size_t a, std::size_t b, std::string_view cls, const std::string& label) {
        // Arcs in either direction count as the same pair, so a reaction and its reverse are drawn
        // at different heights instead of on top of each other.
        const auto k = std::ranges::count_if(arcs_, [&](const auto& pair) {
            return (pair.first == a && pair.second == b) || (pair.first == b && pair.second == a);
        });
        // The first arc has h = 40 and its control point at y = 38. A quadratic curve rises only
        // about halfway to that point, to roughly 69.5, so the label's baseline at 66 sits just
        // above the peak. A second arc has h = 70 and its label at 42.
        const double h = 40 + 30 * static_cast<double>(k);
        const double xa = x(a), xb = x(b), mid = (xa + xb) / 2;
        svg += "<path class=\"" + std::string(cls) + "\" fill=\"none\" d=\"M" + svg_fixed1(xa) + ",102.0 Q" +
               svg_fixed1(mid) + "," + svg_fixed1(102 - 1.6 * h) + " " + svg_fixed1(xb - 4) + ",100.0\"/>";
        figkit::draw_arrow(svg, xb - 10, 90, xb - 3, 101, cls);
        write_label(svg, mid, 98 - 0.8 * h, -13, label);
        // Recorded only after the count above, so an arc does not count itself.
        arcs_.emplace_back(a, b);
    }

    void output(std::string& svg, std::size_t r, std::string_view cls, const std::string& label) {
        // The old count is used before it is raised, so the first output has k = 0. Each further
        // one ends 70 units to the right and 14 lower: labels at xr + 20 and 216, then xr + 90 and
        // 230.
        const double k = outputs_[r]++;
        const double xr = x(r);
        figkit::draw_arrow(svg, xr + 8, 136, xr + 20 + 70 * k, 200 + 14 * k, cls);
        write_label(svg, xr + 20 + 70 * k, 216 + 14 * k, 13, label);
    }

    void uptake(std::string& svg, std::size_t p, std::string_view cls, const std::string& label) {
        // Mirrors output to the left, with its own counter because the two sides don't compete for
        // room.
        const double k = uptakes_[p]++;
        const double xp = x(p);
        figkit::draw_arrow(svg, xp - 20 - 70 * k, 200 + 14 * k, xp - 8, 136, cls);
        write_label(svg, xp - 20 - 70 * k, 216 + 14 * k, 13, label);
    }

private:
    // The label centred at (x, y), moved just enough to stay inside the
    // figure, then stepped by `step` (up for arcs, down for border arrows) at
    // most six times while it would cover a label already written.
    void write_label(std::string& svg, double x, double y, double step, const std::string& text) {
        LabelBox box{x, y, 6.7 * static_cast<double>(figkit::char_count(text)) / 2};
        // A label of half width 40 keeps its centre between 44 and 476. The inner max matters for
        // a very wide label, where the upper bound would fall below the lower one, which
        // std::clamp does not allow.
        box.x = std::clamp(box.x, 4 + box.half, std::max(516 - box.half, 4 + box.half));
        // The box is captured by reference, so each test sees the position after the latest step.
        const auto covered = [&] {
            return std::ranges::any_of(labels_, [&](const LabelBox& placed) { return placed.overlaps(box); });
        };
        // A step of 13 exceeds the 12 units that count as overlap, so one step clears a label on
        // the same baseline.
        for (int tries = 0; tries < 6 && covered(); ++tries) box.y += step;
        box.y = std::clamp(box.y, 14.0, figure_height - 4);
        // Stored after all moves, so later labels are tested against the place where this one is
        // really written.
        labels_.push_back(box);
        svg += "<text class=\"qop-vt\" x=\"" + svg_fixed1(box.x) + "\" y=\"" + svg_fixed1(box.y) +
               "\" text-anchor=\"middle\"" + qo::svg_font_size(11) + ">" + figkit::xml_escape(text) + "</text>";
    }

    std::size_t m_;
    std::vector<LabelBox> labels_;
    std::vector<int> uptakes_, outputs_;
    std::vector<std::pair<std::size_t, std::size_t>> arcs_;
};

// Any non-zero objective coefficient, negative included, adds the star; numbers start at 1, so j =
// 0 is R1.
std::string reaction_label(const FluxNetwork& net, std::size_t j) {
    return (net.c[j] != 0 ? "* R" : "R") + std::to_string(j + 1) + " [" + figkit::number_text(net.lb[j], 4) + ", " +
           figkit::number_text(net.ub[j], 4) + "]";
}

// The first row whose entry has the sign (negative: consumed), if any.
std::optional<std::size_t> first_row(const FluxNetwork& net, std::size_t j, bool consumed) {
    // Strict comparisons leave zero entries out of both searches: the column (-1, 0, 1) consumes
    // row 0 and makes row 2, giving an arc from M1 to M3.
    for (std::size_t i = 0; i < net.s.size(); ++i)
        if (consumed ? net.s[i][j] < 0 : net.s[i][j] > 0) return i;
    return std::nullopt;
}

}  // namespace

std::optional<qo::Figure> flux_network_figure(qo::FigureRequest& request) {
    const std::optional<FluxNetwork> net = read_network(request);
    if (!net) return std::nullopt;
    const std::size_t m = net->s.size(), n = net->lb.size();
    const std::string objective = qo::format_sig(net->objective, 4);

    std::string svg = "<text class=\"qop-mt\" x=\"16\" y=\"22\">optimal objective = " + objective + "</text>";
    NetworkLayout layout(m);
    for (std::size_t i = 0; i < m; ++i) {
        const std::string cx = svg_fixed1(layout.x(i));
        svg += "<circle class=\"qop-ka\" cx=\"" + cx + "\" cy=\"120\" r=\"18\"/><circle class=\"qop-k\" cx=\"" + cx +
               "\" cy=\"120\" r=\"18\"/><text class=\"qop-bt\" x=\"" + cx + "\" y=\"125\" text-anchor=\"middle\">M" +
               std::to_string(i + 1) + "</text>";
    }
    for (std::size_t j = 0; j < n; ++j) {
        const std::string_view cls = net->c[j] != 0 ? "qop-c" : "qop-k";
        const std::string label = reaction_label(*net, j);
        const auto consumed = first_row(*net, j, true);
        const auto made = first_row(*net, j, false);
        // A column with only negative entries becomes an output, one with only positive entries an
        // uptake, and a column of zeros draws nothing.
        if (consumed && made) layout.conversion(svg, *consumed, *made, cls, label);
        else if (consumed) layout.output(svg, *consumed, cls, label);
        else if (made) layout.uptake(svg, *made, cls, label);
    }
    svg += "<text class=\"qop-lt\" x=\"16\" y=\"250\">* the reaction the objective maximises; [lower, upper] flux "
           "bounds</text>";

    const std::string mt = std::to_string(m), nt = std::to_string(n);
    const std::string caption = "The metabolic network of the stoichiometric matrix S (" + mt + " metabolites M1 to M" +
                                mt + ", " + nt + " reactions R1 to R" + nt +
                                ", each arrow running from what a reaction consumes to what it makes; an arrow from or "
                                "to the border is an uptake or an output), with the flux bounds [lb, ub]. The starred "
                                "reaction is the one the objective c maximises; under steady state the model's flux "
                                "balance returns objective = " +
                                objective + ".";
    return qo::make_figure(request, "network", "Flux balance: a small network and its optimal flux", caption,
                           std::move(svg), figure_height);
}

}  // namespace orvane::figures
