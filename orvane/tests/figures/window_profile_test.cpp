// The sliding-window profiles: window lengths per key, sampling and limits.
#include <gtest/gtest.h>

#include "figures/figure_test_support.h"
#include "figures/window_profile.h"

namespace orvane::figures {
namespace {

using test::contains;
using test::count_of;
using test::ModelRequest;

// Checks how a sequence is cut into overlapping windows, and the profile figure drawn from one
// model run per window. profile_spec picks the window length from the model key and the sequence
// length, and has no answer for a key without a profile. profile_figure then samples the windows,
// spends the runs and marks the highest one, and the later tests follow it through the request's
// run counter and the SVG.
TEST(WindowProfile, WindowLengthPerKey) {
    struct WindowCase {
        const char* key;
        std::size_t n, window;
    };
    // GC windows are a third of the length, so 30 gives 10, but 600 gives 100 and not 200. The two
    // protein keys change at 30 residues: 29 gives 3 or 14, and 30 gives 9 or 20. Very short
    // sequences have their own floor, as 5 gives 3 for the instability index and 2 gives 2 for the
    // others.
    const WindowCase cases[] = {
        {"bio_gc_content", 9, 3},         {"bio_gc_content", 600, 100},  {"bio_gc_content", 30, 10},
        {"bio_gc_content", 2, 2},         {"bio_gravy", 29, 3},          {"bio_gravy", 30, 9},
        {"bio_gravy", 2, 2},              {"bio_instability_index", 29, 14}, {"bio_instability_index", 30, 20},
        {"bio_instability_index", 5, 3},
    };
    for (const WindowCase& c : cases) {
        std::optional<ProfileSpec> spec = profile_spec(c.key, c.n);
        ASSERT_TRUE(spec) << c.key;
        EXPECT_EQ(spec->window, c.window) << c.key << " " << c.n;
    }
    EXPECT_FALSE(profile_spec("bio_aromaticity", 10));
}

struct ProfileCase {
    const char* name;
    const char* key;
    std::string seq;
    std::uint32_t used_before;
    bool drawn;
    // Runs expected, and circles drawn. Forty letters hold 40 - 9 + 1 = 32 windows of 9, each with
    // a circle. A thousand bases hold 901 windows of 100; taking every fourth, from 0 to 900,
    // leaves 226, and these get no circles.
    std::size_t points, markers;
    std::vector<std::string> parts;
};

TEST(WindowProfile, SamplesWindowsWithinTheRequestLimit) {
    std::string thousand;
    for (int i = 0; i < 250; ++i) thousand += i % 3 ? "ACGT" : "GGCA";
    const ProfileCase cases[] = {
        {"40-letter protein", "bio_gravy", "MKTLLILAVVAAALARSSAQEAKLLILAVVAAALAGGGHK", 0, true, 32, 32,
         {"one 9-letter window (32 windows)", "Hydropathy plot: GRAVY along a protein", "whole sequence"}},
        {"1000 bases", "bio_gc_content", thousand, 0, true, 226, 0, {"one 100-letter window (226 windows)"}},
        {"one letter", "bio_gc_content", "G", 0, false, 0, 0, {}},
        {"four solves left", "bio_gravy", "MKTLLILAVVAAALARSSAQEAKLLILAVVAAALAGGGHK", 396, false, 0, 0, {}},
        {"too long", "bio_gc_content", std::string(100001, 'A'), 0, false, 0, 0, {}},
    };
    for (const ProfileCase& c : cases) {
        ModelRequest model(c.key, R"({"seq": ")" + c.seq + "\"}");
        // Starting at 396 leaves four runs, far short of 32 windows, so nothing is drawn. Drawn
        // rows start at 0, which lets the final counter be compared directly with the number of
        // points.
        model.request.solves_used = c.used_before;
        std::optional<qo::Figure> figure = profile_figure(model.request);
        ASSERT_EQ(figure.has_value(), c.drawn) << c.name;
        if (!figure) continue;
        EXPECT_EQ(model.request.solves_used, c.points) << c.name;
        EXPECT_EQ(count_of(figure->svg, "<circle class=\"qop-d\""), c.markers) << c.name;
        EXPECT_EQ(figure->kind, "profile");
        for (const std::string& part : c.parts)
            EXPECT_TRUE(contains(figure->svg, part) || contains(figure->title, part) || contains(figure->caption, part))
                << c.name << ": " << part;
    }
}

TEST(WindowProfile, MarksTheFirstOfEqualHighestWindows) {
    // Windows of 3: GGG at 1..3 and again at 7..9 give the highest fraction 1.
    ModelRequest model("bio_gc_content", R"({"seq": "GGGAAAGGG"})");
    std::optional<qo::Figure> figure = profile_figure(model.request);
    ASSERT_TRUE(figure);
    // The window at 1 to 3 is centred at 2 and the equal one at 7 to 9 at 8, so a tie that went to
    // the later window would print 8 here.
    EXPECT_TRUE(contains(figure->caption, "Marked: the highest window, centred at 2, 1.")) << figure->caption;
}

}  // namespace
}  // namespace orvane::figures
