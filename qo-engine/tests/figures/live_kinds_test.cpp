// The live figure kinds through the dispatcher: one solved request per row,
// the kinds it gets in order, and the texts and SVG pieces each must show.
#include "figures/make_figures.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string_view>

#include "figure_fixture.h"
#include "qo/figures/figure_api.h"

namespace qo {
namespace {

// One row of the table: a capability key and its inputs as JSON text, then what the drawn figures
// must show. The kinds are compared as a whole list, so their number and order must match exactly.
// Titles go by position, while the texts, SVG pieces and absent strings are looked up across all
// the figures of the request. Key and inputs are bare pointers, so whoever builds a row must keep
// the characters alive while it is used.
struct KindCase {
    const char* key;
    const char* inputs;
    std::vector<std::string> kinds;
    std::vector<std::string> titles;   // of the live figures, in order ("" skips)
    std::vector<std::string> texts;    // each in some caption
    std::vector<std::string> svg;      // each in some SVG
    // The default lets a row end after its SVG pieces.
    std::vector<std::string> absent = {};  // in no caption or SVG
};

// Reads just the key and the inputs of the row. The expectation lists are ignored here, which is
// why the tests further down can pass them empty. The budget of 120 is the same one the dispatcher
// tests use as their default.
std::vector<Figure> draw(const KindCase& c) {
    // The pack is loaded with this counter, but no test in this file reads it.
    auto calls = std::make_shared<test::RunnerCalls>();
    Pack pack = test::load_figures_pack(calls);
    const std::vector<NamedInput> inputs = test::named(c.inputs);
    return make_figures(pack, c.key, inputs, std::nullopt, 120, std::nullopt, std::nullopt, false);
}

// Captions and SVG pieces are searched as substrings, so a row may quote just the fragment that
// matters. The counts follow from the inputs: "a and b" has two variables, so 2 x 2 = 4 rows with
// one of them true; adding "c and a" brings in c, so 8 rows, and both formulas hold only where a,
// b and c are all 1. The five variables of the Karnaugh row give 32 cells. Several rows share a
// key and differ in inputs, since the inputs alone can change which kinds are drawn.
const KindCase kind_cases[] = {
    {"fg_choice", R"({"x": 2, "mode": "fast"})", {"curve", "bars"},
     {"", "Growth rate for each choice of mode of growth"},
     {"Growth rate for every choice of mode, every other input as you entered it (highlighted: your choice). "
      "slow: 2; fast: 6; none: 0."},
     {"<rect class=\"qop-b4\"", "<rect class=\"qop-b\"", ">fast</text>"}},
    {"fg_choice", R"({"x": 2, "flag": true, "mode": "none"})", {"bars"},
     {"Growth rate for each choice of A switch"},
     {"for every choice of flag, every other input as you entered it (highlighted: your choice). true: 1; false: 0."},
     {">true</text>", ">false</text>"}},
    {"fg_logic", R"({"f": "a and b"})", {"truth"}, {"Truth table of f over a, b"},
     {"Every assignment of true (1) and false (0) to a, b (4 rows), each computed with the variables of f replaced "
      "by those values. Column f: the formula's value in that row; 1 of 4 rows make it true. Ringed: model (a = 1, "
      "b = 0)."},
     {"<rect class=\"qop-k\""}},
    {"fg_logic", R"({"f": "a and b", "g": "c and a"})", {"truth"}, {"Truth table of f and g over a, b, c"},
     {"(8 rows)", "Columns f, g: each formula's value in that row; column holds (whether the formulas hold): the "
                  "answer for that row's values alone; 1 of 8 rows give true."},
     {">holds</text>"}},
    {"fg_assign", R"({"s": "x = 1, y = false"})", {"truth"}, {"Truth table: y for every value of x, y"},
     {"Weighted count for each of the 4 assignments of 0 and 1 to x, y, each computed with that assignment as s and "
      "your other inputs as entered; 3 of 4 give a nonzero value. Ringed row: your s (x = 1, y = false) gives y = 2."},
     {">3</text>"}},
    {"fg_assign", R"({"s": "a = 1, b = 0, c = T, d = F, e = True"})", {"truth"}, {""},
     {" (cells ordered as a Karnaugh map)", "Ringed cell: your s", "31 of 32 give"},
     {">000</text>", ">010</text>", ">100</text>"}},
    {"fg_cross", R"({"p1": "AaBb", "p2": " AaBb "})", {"punnett", "punnett"},
     {"Dominant letters for each genotype of each gene of p2",
      "Dominant letters for every genotype of the first gene of p1 and p2"},
     {"Highlighted: your p2 = AaBb, which gives y = 4.", "(your p1 = AaBb, p2 = AaBb; y = 4)."},
     {">AA</text>", ">bb</text>", ">p1 aa</text>", "qop-hp"}},
    {"fg_graph", R"({"g": "A-B 4, B-C 2", "start": "A"})", {"graph", "series"},
     {"The network of g (3 nodes, 2 edges)"},
     {"The 2 edges as given (weights written on them), drawn with the nodes on a circle. Filled: nodes named by the "
      "answer (C). Ringed: nodes named in the inputs (A). Under each node: its distance."},
     {"<circle class=\"qop-d\" cx=\"182.0\" cy=\"219.5\" r=\"13\"/>", "<circle class=\"qop-k\" cx=\"300.0\" cy=\"56.0\" r=\"18.0\"/>",
      ">3.5</text>"}},
    {"fg_shapes", R"({"u": [1, 2], "k": 1})", {"points", "series"}, {"The vectors in the plane"},
     {"Each vector drawn from the origin: u = (1, 2), v = (3, 1) (answers drawn bold)."},
     {"<line class=\"qop-c4\"", "<line class=\"qop-c2\""}},
    {"fg_shapes", R"({"u": [2, 2], "k": 3})", {"points", "series"}, {""},
     {"Each vector drawn from the origin: u = (2, 2), v = (3, 1) (answers drawn bold). Zero (not drawn): z."}, {}},
    {"fg_shapes", R"({"u": [1, 0], "w": [0, 1], "c": [1, 1], "p": [2, 1], "q": [1, 2], "k": 1})", {"points", "series"}, {""},
     {"u = (1, 0), w = (0, 1), c = (1, 1), p = (2, 1), v = (3, 1) (answers drawn bold)."}, {}, {"q = (1, 2)"}},
    {"fg_shapes", R"({"X": [[0, 0], [1, 1], [2, 0], [3, 1], [4, 0]], "w": [1, -1], "b": "0.5", "c": [1, 2], "k": 2})",
     {"points"}, {"The points of X in the plane"},
     {"The 5 rows of X as points (first column across, second up), coloured by cluster. Star: c = (1, 2). Line: "
      "where w.x + b = 0."},
     {"stroke-dasharray=\"6 4\"", ">cluster c</text>", "<circle class=\"qop-d3\"", "<path class=\"qop-m\""}},
    {"fg_roots", R"({"c": 4})", {"complex"}, {""},
     {"Your inputs give r1 = -1 + 2i, r2 = -1 - 2i.", " Dashed: the unit circle."},
     {"stroke-dasharray=\"5 4\"", ">r2 = -1 - 2i</text>"}},
    {"fg_tables", R"({"k": 1})", {"matrix"}, {"The distance matrix, as computed (4 x 4)"},
     {"Each cell is one entry of m for your inputs (row by row; shade by size and sign)."},
     {"<rect class=\"qop-hp\"", "fill-opacity=\"0.12\""}},
    {"fg_tables", R"({"k": 2})", {"bars"}, {"The computed counts per base"},
     {"Counts per base for your inputs: A 3, C 5."}, {">A</text>", ">C</text>"}, {">G</text>"}},
    {"fg_tables", R"({"k": 3})", {"series"}, {"Extent against time"},
     {"The computed x plotted against t (4 points, from your inputs)."}, {"<circle class=\"qop-d\""}},
    {"fg_tables", R"({"k": 4})", {"graph"}, {"The computed edges as a graph"},
     {"The 2 edges as given, drawn with the nodes on a circle."}, {}, {"weights"}},
    {"fg_tables", R"({"k": 40})", {"graph"}, {"The computed edge_weights as a graph"},
     {"The 2 edges as given, drawn with the nodes on a circle."}, {">4</text>"}, {"<rect class=\"qop-hp\""}},
    {"fg_tables", R"({"k": 20})", {"series"}, {"The computed time"},
     {"Every entry of t as computed for your inputs (41 entries: 1, 2, 3, 4, 5, 6, 7, 8, ...)."},
     {"<path class=\"qop-c\""}, {"<rect class=\"qop-b\""}},
    {"fg_cipher", R"({"msg": "abz"})", {"series", "series"},
     {"How far each letter of msg moves", "Score of the message for growing prefixes of msg"},
     {"For each letter of msg and the same position of out: how many places along the alphabet (A to Z, wrapping "
      "round) it moved.",
      "Score of the message for the first 1, 2, ... letters of msg; the last point is your full input (score = 5)."},
     {">ab</text>", ">za</text>", "your full input"}},
    {"fg_cipher", R"({"msg": "abc", "key2": "xyzw"})", {"series", "series"},
     {"", "Score of the message for the prefixes of msg and key2"},
     {"Each cell: score of the message for the first letters of msg (row, its last letters shown) and of key2 "
      "(column); the bottom-right cell is your full input."},
     {">xyzw</text>"}},
    {"fg_values", R"({"k": 1})", {"bars"}, {"The computed values side by side"},
     {"Every answer of one unit for your inputs: a (First length) = 2; b (b) = 3."}, {">Value (m)</text>"}},
    {"fg_flat", R"({"x": 1})", {"bars"}, {"The computed A constant"}, {"The answer for your inputs: y (a constant) = 5."},
     {}},
    {"fg_decide", R"({"x": 1, "y": 1})", {"curve", "decision", "curve"}, {"", "The verdict over x and y"},
     {"around your inputs (the other inputs as entered); the ring marks your inputs, which give no. Blank cells admit "
      "no answer."},
     {">yes</text>", ">no</text>", "<circle class=\"qop-k\""}},
};

class LiveKindsTest : public ::testing::TestWithParam<KindCase> {};

// Checks run from coarse to fine: first the list of kinds, then slug, title and finiteness figure
// by figure, and last the strings that may sit in any of the figures.
TEST_P(LiveKindsTest, KindsOrderTitlesAndTexts) {
    const KindCase& c = GetParam();
    const std::vector<Figure> figures = draw(c);
    std::vector<std::string> kinds;
    for (const Figure& f : figures) kinds.push_back(f.kind);
    // A wrong list of kinds ends the test here, because titles are matched by position and would
    // then be compared with the wrong figures.
    ASSERT_EQ(kinds, c.kinds) << c.key << " " << c.inputs;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        // The number in the slug counts all live figures of the request from 1, not those of one
        // kind: the two Punnett squares of fg_cross end in -live-1 and -live-2.
        EXPECT_EQ(figures[i].slug, key_slug(c.key) + "-live-" + std::to_string(i + 1));
        // A row may list fewer titles than figures; those past the end go unchecked, just like
        // those given as "".
        if (i < c.titles.size() && !c.titles[i].empty()) {
            EXPECT_EQ(figures[i].title, c.titles[i]);
        }
        // A figure that carries this mark has had a NaN or an infinity written into it, so even a
        // matching title and caption would not make it acceptable.
        EXPECT_FALSE(figures[i].nonfinite);
    }
    // Looks in one field of every figure, the SVG or the caption. It does not tell which figure
    // matched, so a row cannot tie a text to a certain figure.
    auto anywhere = [&](const std::string& text, bool svg) {
        for (const Figure& f : figures)
            if ((svg ? f.svg : f.caption).find(text) != std::string::npos) return true;
        return false;
    };
    for (const std::string& t : c.texts) EXPECT_TRUE(anywhere(t, false)) << t;
    for (const std::string& t : c.svg) EXPECT_TRUE(anywhere(t, true)) << t;
    // An absent string must be missing from both fields of every figure, so a hit in either one
    // fails the row.
    for (const std::string& t : c.absent) EXPECT_FALSE(anywhere(t, false) || anywhere(t, true)) << t;
}

// Each row becomes a test of its own, so one failing row does not hide the others.
INSTANTIATE_TEST_SUITE_P(Requests, LiveKindsTest, ::testing::ValuesIn(kind_cases));

// The same key draws bars at k = 1 in the table above. At k = 100 the whole list must be empty:
// the bars go and no other kind steps in for them.
TEST(LiveKindsFaults, HugeValuesDropTheBarsInsteadOfWritingNaN) {
    // The four empty lists are the expectations, which the helper does not read.
    const std::vector<Figure> figures = draw({"fg_values", R"({"k": 100})", {}, {}, {}, {}});
    EXPECT_TRUE(figures.empty());
}

// With two weighted edges the table above expects "(weights written on them)" in the caption. Here
// the graph is too crowded for them, and caption and drawing have to agree: neither the phrase nor
// the weight texts may appear.
TEST(LiveKindsFaults, WeightsMentionedOnlyWhereWritten) {
    std::string edges;
    // Builds the chain "n0-n1 2, n1-n2 2, ..." up to n30-n31. Its 31 edges touch 32 nodes, the
    // largest node count still drawn in the limits test below.
    for (int i = 0; i < 31; ++i) edges += (i > 0 ? ", " : "") + std::string("n") + std::to_string(i) + "-n" + std::to_string(i + 1) + " 2";
    // The row keeps only the pointer from c_str(). The temporary string lives until the end of
    // this full expression, and the drawing is finished by then; storing the row in a variable
    // first would leave the pointer dangling.
    const std::vector<Figure> figures = draw({"fg_graph", ("{\"g\": \"" + edges + "\"}").c_str(), {}, {}, {}, {}});
    ASSERT_FALSE(figures.empty());
    EXPECT_EQ(figures[0].kind, "graph");
    EXPECT_TRUE(figures[0].caption.starts_with("The 31 edges as given, drawn with the nodes on a circle.")) << figures[0].caption;
    // Searches for the opening tag with its class, so other texts, such as node names, do not
    // count.
    EXPECT_EQ(figures[0].svg.find("<text class=\"qop-vt\""), std::string::npos);
}


// Returns a pointer into the caller's vector, or null when no figure has the kind. It stays valid
// only while that vector lives unchanged, so keep the figures in a named variable and test the
// pointer before use.
const Figure* first_of_kind(const std::vector<Figure>& figures, std::string_view kind) {
    for (const Figure& f : figures)
        if (f.kind == kind) return &f;
    return nullptr;
}

// The (x, y) points of the first path of a class in an SVG.
std::vector<std::pair<double, double>> path_points(const std::string& svg, const std::string& css) {
    // The closing quote right after the class matters: without it, a search for "qop-c" would also
    // stop at a path of class "qop-c2".
    const std::string open = "<path class=\"" + css + "\" d=\"";
    const std::size_t at = svg.find(open);
    // A missing path gives an empty list, which the callers' size checks then report.
    if (at == std::string::npos) return {};
    const std::size_t start = at + open.size();
    std::string data = svg.substr(start, svg.find('"', start) - start);
    // Turns "M96.0,278.0 L504.0,44.0" into four plain numbers for the stream to read in pairs. The
    // difference between M and L is lost, so a path with a gap comes back as one run of points.
    for (char& c : data)
        if (c == 'M' || c == 'L' || c == ',') c = ' ';
    std::istringstream in(data);
    std::vector<std::pair<double, double>> points;
    double x = 0, y = 0;
    while (in >> x >> y) points.emplace_back(x, y);
    return points;
}

// The order of the points is what counts here: if they were joined in any other order than that of
// c, the track would double back and one of the strict comparisons below would fail.
TEST(LiveKindsComplex, RootsMovingWithAnInputAreTracedInOrderOfTheInput) {
    const std::vector<Figure> figures = draw({"fg_orbit", R"({"c": 5})", {}, {}, {}, {}});
    const Figure* complex = first_of_kind(figures, "complex");
    ASSERT_NE(complex, nullptr);
    // Only the start and end of the title are fixed; the wording for the input in between is left
    // open.
    EXPECT_TRUE(complex->title.starts_with("The roots in the complex plane as ")) << complex->title;
    EXPECT_TRUE(complex->title.ends_with(" varies")) << complex->title;
    EXPECT_NE(complex->caption.find("Your inputs give r1 = -1 + 2i, r2 = -1 - 2i. The lines trace each root as "),
              std::string::npos) << complex->caption;
    // Both roots keep the real part -1, so each track is one vertical line;
    // r1 climbs and r2 falls as c grows, the points joined in order of c.
    const auto upper = path_points(complex->svg, "qop-c");
    const auto lower = path_points(complex->svg, "qop-c2");
    // The loop starts at the second point, so a short or empty track would pass it without proving
    // anything.
    ASSERT_GE(upper.size(), 3u);
    // The loop indexes both tracks with one counter, so their lengths must agree first.
    ASSERT_EQ(lower.size(), upper.size());
    for (std::size_t i = 1; i < upper.size(); ++i) {
        EXPECT_EQ(upper[i].first, upper[0].first);
        EXPECT_EQ(lower[i].first, upper[0].first);
        // SVG y grows downwards, so a root that climbs in the plane has falling y values, and the
        // other way round for the lower one.
        EXPECT_LT(upper[i].second, upper[i - 1].second);
        EXPECT_GT(lower[i].second, lower[i - 1].second);
    }
}

// Writes edges between nodes n0, n1, ... in rounds. The first round joins each node to its next
// neighbour, the second to the one after that, and so on. With 12 nodes, edge 0 is n0-n1, edge 11
// is n11-n0 and edge 12 is n0-n2, so 60 edges are five full rounds without a repeated pair. With
// one edge fewer than nodes it is an open chain that still reaches every node.
std::string chain_edges(int edges, int nodes) {
    std::string text;
    for (int i = 0; i < edges; ++i) {
        const int a = i % nodes;
        const int b = (i / nodes + 1 + a) % nodes;
        text += (i > 0 ? ", " : "") + std::string("n") + std::to_string(a) + "-n" + std::to_string(b);
    }
    return text;
}

TEST(LiveKindsLimits, NetworksBeyondSixtyEdgesOrThirtyTwoNodesAreNotDrawn) {
    struct Case {
        int edges, nodes;
        const char* radius;  // none: no graph
    };
    // The cases come in pairs, one on each side of a limit: 60 and 61 edges on the same 12 nodes,
    // 32 and 33 nodes with few edges, and 16 and 17 nodes, where the circles shrink from radius 13
    // to 9.
    const Case cases[] = {{60, 12, "r=\"13\""}, {61, 12, nullptr}, {31, 32, "r=\"9\""}, {32, 33, nullptr},
                          {16, 16, "r=\"13\""}, {17, 17, "r=\"9\""}};
    for (const Case& c : cases) {
        // Held in a named string because the row below keeps just a pointer to its characters.
        const std::string inputs = "{\"g\": \"" + chain_edges(c.edges, c.nodes) + "\"}";
        const std::vector<Figure> figures = draw({"fg_graph", inputs.c_str(), {}, {}, {}, {}});
        const Figure* graph = first_of_kind(figures, "graph");
        SCOPED_TRACE(std::to_string(c.edges) + " edges, " + std::to_string(c.nodes) + " nodes");
        if (c.radius == nullptr) {
            // Only the graph has to be gone; figures of other kinds may still be drawn for such a
            // network.
            EXPECT_EQ(graph, nullptr);
            continue;
        }
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(graph->title, "The network of g (" + std::to_string(c.nodes) + " nodes, " +
                                    std::to_string(c.edges) + " edges)");
        // One node sits at the top of the circle, at (300, 56), whatever the number of nodes, so a
        // single fixed string can check the radius in every case.
        EXPECT_NE(graph->svg.find(std::string("<circle class=\"qop-d4\" cx=\"300.0\" cy=\"56.0\" ") + c.radius),
                  std::string::npos);
    }
}

// The bars must pass over the input with too many choices and go on to the next one instead of
// giving up, so the title and caption have to speak of pick, not of wide.
TEST(LiveKindsLimits, AChoiceOfThirteenIsSkippedForTheNextInput) {
    const std::vector<Figure> figures = draw({"fg_many", R"({"wide": "c", "pick": "d"})", {}, {}, {}, {}});
    const Figure* bars = first_of_kind(figures, "bars");
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->title, "Position of the choices for each choice of one of twelve");
    EXPECT_NE(bars->caption.find("for every choice of pick,"), std::string::npos) << bars->caption;
    EXPECT_NE(bars->caption.find("a: 200; b: 201; c: 202; d: 203;"), std::string::npos) << bars->caption;
    // l is the twelfth letter and m the thirteenth, so this pair shows that all twelve choices of
    // pick are drawn and none of the other input's.
    EXPECT_NE(bars->svg.find(">l</text>"), std::string::npos);
    EXPECT_EQ(bars->svg.find(">m</text>"), std::string::npos);
}

}  // namespace
}  // namespace qo
