// The pedigree figures: the inbreeding coefficient of X for five kinds of
// related parents (one re-run each) beside the given pedigree, and the given
// pedigree drawn by generation with the parents' shared ancestors marked.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "figkit/figure_pedigree.h"
#include "figkit/svg_text.h"
#include "figures/inheritance_builders.h"
#include "figures/input_text.h"
#include "orvane/figkit/bar_charts.h"
#include "orvane/figkit/point_helpers.h"
#include "qo/text/unicode.h"

namespace orvane::figures {

namespace {

using qo::format_sig;
using qo::svg_fixed1;

// Builds two SVG figures from a request whose pedigree, individual and F can all be read; both
// start at read_given and return nothing when it fails. The bar figure solves the request again
// for each fixed pedigree, collects parallel label and value lists, and highlights the bar whose
// edges equal the given ones, or appends a bar for the given pedigree. The drawing indexes its
// data by position in one names list: generations set the rows, rows and ranks set the points, and
// edges and boxes are drawn from those points. F comes from the solved result and is not computed
// here.
struct RelativeKind {
    std::string_view name;
    std::string_view pedigree;
};

// X is the child in the last two edges of every entry, and the re-runs ask for individual "X", so
// a new entry has to keep that name. The same texts are quoted in the caption.
constexpr std::array<RelativeKind, 5> relative_kinds{{
    {"parent offspring", "P-S, Q-S, P-X, S-X"},
    {"full sibs", "P-S, Q-S, P-D, Q-D, S-X, D-X"},
    {"half sibs", "P-S, Q-S, P-D, R-D, S-X, D-X"},
    {"uncle niece", "P-A, Q-A, P-B, Q-B, B-C, M-C, A-X, C-X"},
    {"first cousins", "P-A, Q-A, P-B, Q-B, A-C, M-C, B-D, N-D, C-X, D-X"},
}};

// Tested before the generations are worked out, which also bounds the passes made there, one per
// name.
constexpr std::size_t max_pedigree_names = 18;
// Six rows share a height of 200, so they stand 40 apart, and boxes 24 high still leave 16 for the
// lines between them.
constexpr std::size_t max_generations = 6;

struct GivenPedigree {
    figkit::Pedigree edges;
    std::string individual;
    double f = 0;
};

// The three values stand or fall together. An empty edge list is not tested here, so
// pedigree_figure checks for it itself.
std::optional<GivenPedigree> read_given(const qo::FigureRequest& request) {
    std::optional<figkit::Pedigree> edges = figkit::read_figure_pedigree(request);
    std::optional<std::string> individual = text_input(request, "individual");
    std::optional<double> f = qo::result_number(request.solved, "F");
    if (!edges || !individual || !f) return std::nullopt;
    return GivenPedigree{std::move(*edges), std::move(*individual), *f};
}

// The kind's edges as sorted texts, every blank removed.
std::vector<std::string> sorted_kind_edges(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // The bound is inclusive so that the last piece, which has no comma after it, ends the loop:
    // "P-S, Q-S" has 8 characters, the second piece ends at 8, start becomes 9 and the loop stops.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        std::string piece(qo::unicode::trim_white_space(text.substr(start, end - start)));
        // Trimming handles only the ends; this also closes up "P - S" to "P-S", since the pieces
        // are compared as plain text with figkit::edge_labels.
        std::erase(piece, ' ');
        pieces.push_back(std::move(piece));
        start = end + 1;
    }
    // Sorting makes the comparison independent of the order in which edges are written. A repeated
    // edge stays repeated and so still counts as a difference.
    std::ranges::sort(pieces);
    return pieces;
}

std::string kinds_caption_list() {
    std::string list;
    for (const RelativeKind& kind : relative_kinds) {
        // A semicolon separates the kinds because the pedigrees themselves contain commas.
        if (!list.empty()) list += "; ";
        list += std::string(kind.name) + ": " + std::string(kind.pedigree);
    }
    return list;
}

// Every distinct name, the parent before the child of each edge.
std::vector<std::string> pedigree_names(const figkit::Pedigree& edges) {
    // A name's position here is its index in the generation and point lists as well, so the order
    // must not change once those are built. The edges P-S, Q-S give P, S, Q.
    std::vector<std::string> names;
    for (const figkit::PedigreeEdge& edge : edges)
        for (const std::string* name : {&edge.parent, &edge.child})
            if (!figkit::position_of(names, *name)) names.push_back(*name);
    return names;
}

// Each name's generation: one more than its deepest parent, founders 0.
std::vector<std::size_t> generations(const figkit::Pedigree& edges, const std::vector<std::string>& names) {
    std::vector<std::size_t> generation(names.size(), 0);
    // One pass is not enough when a child's edge precedes its parent's: for S-X, P-S the first
    // pass sets X to 1 and S to 1, and the second lifts X to 2. Without cycles a line of descent
    // has fewer edges than there are names, so this many passes settle every order, and the fixed
    // count ends the loop in any case.
    for (std::size_t pass = 0; pass < names.size(); ++pass)
        for (const figkit::PedigreeEdge& edge : edges) {
            // Both lookups find their name because names was collected from these same edges.
            const std::size_t parent = *figkit::position_of(names, edge.parent);
            const std::size_t child = *figkit::position_of(names, edge.child);
            // The maximum keeps the deepest parent: with P at 0 and S at 1, the edges P-X and S-X
            // leave X at 2 in either order.
            generation[child] = std::max(generation[child], generation[parent] + 1);
        }
    return generation;
}

std::vector<std::string> shared_ancestors(const figkit::Pedigree& edges, std::string_view individual) {
    const std::vector<std::string> parents = figkit::pedigree_parents(edges, individual);
    // Without exactly two recorded parents nothing can be shared; the empty list makes the caption
    // say "none".
    if (parents.size() != 2) return {};
    std::vector<std::string> shared = figkit::pedigree_ancestors(edges, parents[0]);
    figkit::retain_listed(shared, figkit::pedigree_ancestors(edges, parents[1]));
    return shared;
}

std::string pedigree_box(const figkit::Point& at, std::string_view class_name, std::string_view name) {
    // Width grows by 8 per character plus 16: one character would give 24 and is raised to 28,
    // five give 56.
    const double w = std::max(8.0 * static_cast<double>(figkit::char_count(name)) + 16.0, 28.0);
    // Starts with the quote that closes the class attribute, so the same text completes both
    // rectangles. The point is the centre of the box, whose edges lie 12 above and below it; the
    // lines in pedigree_figure rely on that 12.
    const std::string place = "\" x=\"" + svg_fixed1(at.x - w / 2) + "\" y=\"" + svg_fixed1(at.y - 12) +
                              "\" width=\"" + svg_fixed1(w) + "\" height=\"24\" rx=\"5\"/>";
    return "<rect class=\"" + std::string(class_name) + place + "<rect class=\"qop-k" + place +
           "<text class=\"qop-bt\" x=\"" + svg_fixed1(at.x) + "\" y=\"" + svg_fixed1(at.y + 5) +
           "\" text-anchor=\"middle\">" + figkit::xml_escape(name) + "</text>";
}

}  // namespace

std::optional<qo::Figure> relatives_inbreeding_figure(qo::FigureRequest& request) {
    std::optional<GivenPedigree> given = read_given(request);
    if (!given) return std::nullopt;
    const std::vector<std::string> given_texts = figkit::edge_labels(given->edges);
    // A sorted copy serves the comparison, while given_texts keeps the written order for the
    // caption.
    std::vector<std::string> sorted_given = given_texts;
    std::ranges::sort(sorted_given);

    std::vector<std::string> labels;
    std::vector<double> values;
    std::vector<std::size_t> highlighted;
    for (const RelativeKind& kind : relative_kinds) {
        const qo::ExtraInput extras[] = {
            {"pedigree", qo::InputValue(qo::InputValue::Text{std::string(kind.pedigree)})},
            {"individual", qo::InputValue(qo::InputValue::Text{"X"})},
        };
        std::optional<qo::SolveResult> result = qo::solve_varied(request, extras);
        std::optional<double> f = result ? qo::result_number(*result, "F") : std::nullopt;
        // A kind that fails to solve is left out of both lists, which keeps labels and values in
        // step.
        if (!f) continue;
        // The individual has to match too, since the same edges asked about S give another
        // coefficient. Names count, so a full-sib pedigree with other letters gets its own bar.
        // The size before the push is the index of the bar about to be added.
        if (given->individual == "X" && sorted_kind_edges(kind.pedigree) == sorted_given)
            highlighted.push_back(labels.size());
        std::string label(kind.name);
        std::ranges::replace(label, ' ', '\n');
        labels.push_back(std::move(label));
        values.push_back(*f);
    }
    // No listed kind matched, or the matching one failed to solve, so the given pedigree gets its
    // own bar from the F already solved. From here on there is at least one bar and one highlight.
    if (highlighted.empty()) {
        highlighted.push_back(labels.size());
        labels.push_back("given");
        values.push_back(given->f);
    }
    // Sized only now, because the step above may have added a bar.
    std::vector<std::string> classes(labels.size(), "qop-b4");
    for (std::size_t index : highlighted) classes[index] = "qop-b";

    const std::string f_text = format_sig(given->f, 4);
    std::optional<std::string> body = figkit::grouped_bar_chart(labels, values, classes, "inbreeding coefficient F",
                                                                "given pedigree: F = " + f_text);
    if (!body) return std::nullopt;
    return qo::make_figure(request, "bars", "Inbreeding coefficient for kinds of related parents",
                           "Inbreeding coefficient of an individual X whose parents are related in five ways, each a "
                           "run of the model on the pedigree written: " +
                               kinds_caption_list() + ". Highlighted: the given pedigree (" + figkit::join(given_texts, ", ") +
                               ").",
                           *body, 340);
}

std::optional<qo::Figure> pedigree_figure(qo::FigureRequest& request) {
    std::optional<GivenPedigree> given = read_given(request);
    // At least one edge means at least one name, which the max_element below needs before it is
    // dereferenced.
    if (!given || given->edges.empty()) return std::nullopt;
    const figkit::Pedigree& edges = given->edges;
    const std::vector<std::string> names = pedigree_names(edges);
    if (names.size() > max_pedigree_names || !figkit::position_of(names, given->individual)) return std::nullopt;
    const std::vector<std::size_t> generation = generations(edges, names);
    const std::size_t count = *std::ranges::max_element(generation) + 1;
    if (count > max_generations) return std::nullopt;
    const std::vector<std::string> shared = shared_ancestors(edges, given->individual);

    std::vector<figkit::Point> at(names.size());
    // The rows spread from y = 60 to y = 260: three generations give a rise of 100 and rows at 60,
    // 160 and 260. The lower bound of 1 keeps the divisor from being zero.
    const double rise = 200.0 / static_cast<double>(std::max<std::size_t>(count - 1, 1));
    for (std::size_t g = 0; g < count; ++g) {
        // The k names of a row divide the width of 520 into k + 1 equal gaps: one name sits at
        // 260, two at 173.3 and 346.7. Within a row they keep the order of names.
        const auto k = static_cast<double>(std::ranges::count(generation, g));
        double j = 0;
        for (std::size_t i = 0; i < names.size(); ++i)
            if (generation[i] == g) at[i] = {(j++ + 1) * 520.0 / (k + 1), 60 + static_cast<double>(g) * rise};
    }

    const std::string f_text = format_sig(given->f, 4);
    std::string body = "<text class=\"qop-mt\" x=\"16\" y=\"22\">F(" + figkit::xml_escape(given->individual) +
                       ") = " + f_text + "</text>";
    // Lines are written before the boxes because later SVG elements paint over earlier ones. Each
    // runs from the bottom edge of the parent's box to the top edge of the child's.
    for (const figkit::PedigreeEdge& edge : edges) {
        const figkit::Point& from = at[*figkit::position_of(names, edge.parent)];
        const figkit::Point& to = at[*figkit::position_of(names, edge.child)];
        body += "<path class=\"qop-k\" d=\"M" + svg_fixed1(from.x) + "," + svg_fixed1(from.y + 12) + " L" +
                svg_fixed1(to.x) + "," + svg_fixed1(to.y - 12) + "\"/>";
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The individual is tested first, so its own class wins over the shared one.
        const std::string_view class_name = names[i] == given->individual              ? "qop-b"
                                            : figkit::position_of(shared, names[i]) ? "qop-b2"
                                                                                      : "qop-ka";
        body += pedigree_box(at[i], class_name, names[i]);
    }
    // The swatches repeat the classes chosen in the loop above and must change with them.
    body += "<rect class=\"qop-b\" x=\"16\" y=\"288\" width=\"12\" height=\"12\"/><text class=\"qop-lt\" x=\"32\" "
            "y=\"299\">the individual</text><rect class=\"qop-b2\" x=\"140\" y=\"288\" width=\"12\" "
            "height=\"12\"/><text class=\"qop-lt\" x=\"156\" y=\"299\">ancestors shared by its two parents</text>";

    return qo::make_figure(request, "pedigree", "Pedigree of " + given->individual + " with its inbreeding coefficient",
                           "The pedigree " + figkit::join(figkit::edge_labels(edges), ", ") +
                               " drawn by generation, each line joining a parent to its child; the individual " +
                               given->individual +
                               " is shaded, and the ancestors shared by its two parents (read from the pedigree: " +
                               (shared.empty() ? std::string("none") : figkit::join(shared, ", ")) +
                               ") in a second colour. The model returns the inbreeding coefficient F = " + f_text +
                               ".",
                           body, 310);
}

}  // namespace orvane::figures
