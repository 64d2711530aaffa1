// The restriction map and gel on the solved model.
#include <gtest/gtest.h>

#include "figures/digest_builders.h"
#include "figures/figure_test_support.h"

namespace orvane::figures {
namespace {

using test::contains;
using test::count_of;
using test::ModelRequest;

// Checks the restriction map of one enzyme and the gel that compares several, both drawn from a
// sequence that the model digests. The map uses the cuts and fragment lengths already returned,
// while the gel runs the model again for other enzymes and so depends on the solves left. Cases
// solve the model, build the figure and count its marks, with expected texts allowed in either the
// SVG or the caption. This helper repeats a short site to reach an exact number of cuts.
std::string repeat(std::string_view unit, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += unit;
    return text;
}

std::string digest_inputs(const std::string& seq, const char* enzyme) {
    return R"({"seq": ")" + seq + R"(", "enzyme": ")" + enzyme + "\"}";
}

TEST(DigestFigures, MapShowsFragmentsAndCuts) {
    struct MapCase {
        const char* name;
        std::string seq;
        const char* enzyme;
        bool drawn;
        std::size_t cuts;
        std::vector<std::string> parts;
    };
    // EcoRI cuts GAATTC after its G. The sites begin at bases 3 and 11, so the fragments begin at
    // 4 and 12, and the 22 bases split into 3 + 8 + 11. AluI cuts AGCT in the middle, once in each
    // repeat, which puts the last two cases on either side of the limit of 100 cuts. A sequence
    // without a site is still drawn, as one whole fragment.
    const MapCase cases[] = {
        {"two sites", "AAGAATTCTTGAATTCGGATCC", "EcoRI", true, 2,
         {"EcoRI cuts: 2", ">3 bp<", ">8 bp<", ">11 bp<", "the model returns 2 cut positions (4, 12, the first base",
          "fragment lengths 3, 8, 11 bp"}},
        {"no site", "AAAA", "EcoRI", true, 0, {"EcoRI cuts: 0", ">4 bp<"}},
        {"100 cuts", repeat("AGCT", 100), "AluI", true, 100, {"AluI cuts: 100"}},
        {"101 cuts", repeat("AGCT", 101), "AluI", false, 0, {}},
    };
    for (const MapCase& c : cases) {
        ModelRequest model("bio_restriction_sites", digest_inputs(c.seq, c.enzyme));
        ASSERT_EQ(model.solved.outcome, qo::Outcome::Solved) << c.name;
        std::optional<qo::Figure> figure = digest_map_figure(model.request);
        ASSERT_EQ(figure.has_value(), c.drawn) << c.name;
        if (!figure) continue;
        EXPECT_EQ(figure->slug, "bio-restriction-sites-digest");
        EXPECT_EQ(count_of(figure->svg, "<path class=\"qop-k\""), c.cuts) << c.name;
        for (const std::string& part : c.parts)
            EXPECT_TRUE(contains(figure->svg, part) || contains(figure->caption, part)) << c.name << ": " << part;
    }
}

TEST(DigestFigures, MapRefusesFragmentsThatMissTheLength) {
    ModelRequest model("bio_restriction_sites", digest_inputs("AAGAATTCTTGAATTCGGATCC", "EcoRI"));
    // The changed fragments sum to 3 + 8 + 12 = 23, one more than the 22 bases given. Drawn to
    // scale they would run past the end of the sequence, so the map is refused.
    for (qo::OutputValue& value : model.solved.values)
        if (value.symbol == "fragments") value.value = qo::json::parse_json("[3, 8, 12]").value();
    EXPECT_FALSE(digest_map_figure(model.request));
}

TEST(DigestFigures, GelLanesStartWithTheGivenEnzyme) {
    struct GelCase {
        const char* name;
        std::string seq;
        const char* enzyme;
        std::size_t given_bands;
        std::vector<std::string> parts;
    };
    // Bands are counted by length, not by fragment: AGCTAGCT is cut into 2, 4 and 2 bases, and the
    // two equal pieces share a band. An uncut sequence gives one band of its full length. An
    // enzyme typed as ecori still gets its lane, labelled EcoRI.
    const GelCase cases[] = {
        {"one site", "AAGAATTCAA", "EcoRI", 2, {">1 cut<", "Number of sites: EcoRI 1, "}},
        {"typed in lower case", "AAGAATTCAA", "ecori", 2, {"Number of sites: EcoRI 1"}},
        {"equal fragments", "AGCTAGCT", "AluI", 2, {">2 cuts<", "Number of sites: AluI 2"}},
        {"no site", "AAAA", "EcoRI", 1, {">0 cuts<", "Fragments of the 4-base sequence cut by 8 enzymes"}},
    };
    for (const GelCase& c : cases) {
        ModelRequest model("bio_restriction_sites", digest_inputs(c.seq, c.enzyme));
        ASSERT_EQ(model.solved.outcome, qo::Outcome::Solved) << c.name;
        std::optional<qo::Figure> figure = gel_figure(model.request);
        ASSERT_TRUE(figure) << c.name;
        // The gel spends 27 solves in each of these cases but draws eight lanes, so the solves
        // used exceed the lanes shown.
        EXPECT_EQ(model.request.solves_used, 27u);
        EXPECT_EQ(figure->slug, "bio-restriction-sites-gel");
        EXPECT_EQ(count_of(figure->svg, "<rect class=\"qop-ka\""), 8u) << c.name;
        EXPECT_EQ(count_of(figure->svg, "<rect class=\"qop-b\""), c.given_bands) << c.name;
        for (const std::string& part : c.parts)
            EXPECT_TRUE(contains(figure->svg, part) || contains(figure->caption, part)) << c.name << ": " << part;
    }
}

TEST(DigestFigures, GelDrawsTheLanesWhoseSolvesSucceed) {
    ModelRequest model("bio_restriction_sites", digest_inputs("AAGAATTCAA", "ApaI"));
    // Enzymes are run in order of name, so a small budget decides which can have a lane. ApaI, the
    // given enzyme, is the second and is just reached.
    model.request.solves_used = model.request.solve_limit - 2;  // AluI and ApaI only
    std::optional<qo::Figure> figure = gel_figure(model.request);
    ASSERT_TRUE(figure);
    EXPECT_EQ(count_of(figure->svg, "<rect class=\"qop-ka\""), 2u);
    EXPECT_TRUE(contains(figure->svg, "width=\"207.0\" height=\"248\"")) << "lane pitch 215";
    ModelRequest late("bio_restriction_sites", digest_inputs("AAGAATTCAA", "XhoI"));
    // XhoI comes late in that order and two solves end before it. Without a lane for the given
    // enzyme there is no gel, even though other enzymes were solved.
    late.request.solves_used = late.request.solve_limit - 2;
    EXPECT_FALSE(gel_figure(late.request));
}

}  // namespace
}  // namespace orvane::figures
