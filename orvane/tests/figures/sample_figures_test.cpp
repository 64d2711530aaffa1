// The aligned-sample figures and Tajima's D of the built-in samples on the
// solved model.
#include <gtest/gtest.h>

#include "figures/figure_test_support.h"
#include "figures/sample_builders.h"

namespace orvane::figures {
namespace {

using test::contains;
using test::count_of;
using test::ModelRequest;

// Solves small alignments and checks the sample grids and the Tajima bars built from them, by
// searching the SVG and caption for text and class names. seqs_inputs turns space-separated
// sequences into the JSON input, and ModelRequest solves it and holds the request that the
// builders receive. The builders may run the model again, and the request's solves_used counts
// those runs against solve_limit. Several tests set that counter by hand before building, to see
// which parts of a figure survive when runs are refused.
std::string seqs_inputs(std::string_view seqs) { return R"({"seqs": ")" + std::string(seqs) + "\"}"; }

TEST(SampleFigures, SampleGridsWithTheReturnedValues) {
    struct SampleCase {
        const char* key;
        std::optional<qo::Figure> (*build)(qo::FigureRequest&);
        const char* seqs;
        std::vector<std::string> parts;  // in the svg or the caption
    };
    // The expected numbers follow by hand. AAAA, AAAT and AATT differ by 1, 2 and 1, so k = 4/3 =
    // 1.333, and over 4 columns pi = 0.3333. Watterson's theta divides S = 2 by 1 + 1/2, which is
    // also 1.333. For four sequences with S = 3 the divisor is 1 + 1/2 + 1/3 = 1.833, giving
    // 1.636.
    const SampleCase cases[] = {
        {"bio_nucleotide_diversity", diversity_sample_figure, "AAAA AAAT AATT",
         {"A sample of 3 aligned sequences; the 2 segregating sites", ">k = 1.333, pi = 0.3333<",
          "The model returns the mean number of differences between two sequences k = 1.333"}},
        {"bio_watterson_theta", watterson_sample_figure, "AAAA AAAT AATT",
         {"The model counts S = 2 segregating sites", ">S = 2, theta = 1.333, theta per site = 0.3333<"}},
        {"bio_tajima_d", tajima_alignment_figure, "AAAAAA AAAAAT AAAATT AAATTT",
         {"A sample of 4 aligned sequences; the 3 segregating sites", ">Watterson's theta:<",
          "with Watterson's theta = 1.636 (the model's Watterson capability on the same sample)"}},
    };
    for (const SampleCase& c : cases) {
        ModelRequest model(c.key, seqs_inputs(c.seqs));
        std::optional<qo::Figure> figure = c.build(model.request);
        ASSERT_TRUE(figure) << c.key;
        EXPECT_EQ(figure->kind, "sample");
        for (const std::string& part : c.parts)
            EXPECT_TRUE(contains(figure->svg, part) || contains(figure->caption, part)) << c.key << ": " << part;
    }
    // Two segregating sites of the worked example over the last two columns.
    ModelRequest worked("bio_nucleotide_diversity", seqs_inputs("AAAA AAAT AATT"));
    std::optional<qo::Figure> figure = diversity_sample_figure(worked.request);
    ASSERT_TRUE(figure);
    // One s label per segregating column: columns 3 and 4 vary, columns 1 and 2 are A throughout.
    EXPECT_EQ(count_of(figure->svg, ">s</text>"), 2u);
}

TEST(SampleFigures, SamplesBeyondTheGridGiveNoFigure) {
    // Thirteen short sequences are too many rows, while long_pair has only two rows but 41
    // columns. Each sample therefore crosses one limit and stays small in the other direction.
    std::string thirteen;
    for (int i = 0; i < 13; ++i) thirteen += i % 2 ? "AAAT " : "AAAA ";
    const std::string long_pair = std::string(41, 'A') + " " + std::string(40, 'A') + "T";
    for (const std::string& seqs : {thirteen, long_pair}) {
        for (const char* key : {"bio_nucleotide_diversity", "bio_watterson_theta"}) {
            ModelRequest model(key, seqs_inputs(seqs));
            // Both builders get each request whichever key it was solved for, and the check passes
            // only if neither of them draws.
            EXPECT_FALSE(diversity_sample_figure(model.request) || watterson_sample_figure(model.request)) << key;
        }
    }
    ModelRequest tajima("bio_tajima_d", seqs_inputs(thirteen));
    EXPECT_FALSE(tajima_alignment_figure(tajima.request));
    EXPECT_TRUE(tajima_samples_figure(tajima.request));  // the bars do not look at the sequences
}

TEST(SampleFigures, TajimaBarsOfTheBuiltInSamples) {
    ModelRequest model("bio_tajima_d", seqs_inputs("AAAAAA AAAAAT AAAATT AAATTT"));
    std::optional<qo::Figure> figure = tajima_samples_figure(model.request);
    ASSERT_TRUE(figure);
    // Four runs match the four bars counted below: one of class qop-b and three of class qop-b4.
    EXPECT_EQ(model.request.solves_used, 4u);
    EXPECT_EQ(figure->slug, "bio-tajima-d-bars");
    EXPECT_EQ(figure->title, "Tajima's D for rare and intermediate-frequency variants");
    EXPECT_EQ(count_of(figure->svg, "class=\"qop-b\""), 1u);
    EXPECT_EQ(count_of(figure->svg, "class=\"qop-b4\""), 3u);
    // Rare variants below 0, intermediate ones above 0, as the caption says.
    const std::string& caption = figure->caption;
    EXPECT_TRUE(contains(caption, ": rare variants -")) << caption;
    // The searched text is 15 characters long, so intermediate + 15 is the first character of the
    // printed value. Anything but a minus sign there means the value is not negative.
    const std::size_t intermediate = caption.find(", intermediate ");
    ASSERT_NE(intermediate, std::string::npos);
    EXPECT_NE(caption[intermediate + 15], '-') << caption;
    EXPECT_TRUE(contains(caption, ", given ")) << caption;

    // A given sample equal to a built-in one: both bars, equal values.
    ModelRequest same("bio_tajima_d", seqs_inputs("AAAAAAAA AAAAAAAA AAAAAAAA TTTTAAAA TTTTAAAA TTTTAAAA"));
    figure = tajima_samples_figure(same.request);
    ASSERT_TRUE(figure);
    // The searched text is 8 characters long, so given_at is where the number starts, and the
    // number runs up to the next comma. Comparing it as printed text avoids repeating the model's
    // arithmetic here.
    const std::size_t given_at = figure->caption.find(", given ") + 8;
    const std::size_t given_end = figure->caption.find(',', given_at);
    const std::string given_d = figure->caption.substr(given_at, given_end - given_at);
    EXPECT_TRUE(contains(figure->caption, ", intermediate " + given_d + ".")) << figure->caption;

    // Refusals: the last sample refused drops its bar only; the given one refused, the figure.
    ModelRequest three_left("bio_tajima_d", seqs_inputs("AAAAAA AAAAAT AAAATT AAATTT"));
    // Raising the counter leaves exactly three runs without touching the limit. The figure then
    // keeps two of its three qop-b4 bars, and the caption loses its intermediate value.
    three_left.request.solves_used = three_left.request.solve_limit - 3;
    figure = tajima_samples_figure(three_left.request);
    ASSERT_TRUE(figure);
    EXPECT_TRUE(contains(figure->caption, "rare variants -"));
    EXPECT_FALSE(contains(figure->caption, ", intermediate "));
    EXPECT_EQ(count_of(figure->svg, "class=\"qop-b4\""), 2u);
    ModelRequest one_left("bio_tajima_d", seqs_inputs("AAAAAA AAAAAT AAAATT AAATTT"));
    one_left.request.solves_used = one_left.request.solve_limit - 1;
    EXPECT_FALSE(tajima_samples_figure(one_left.request));
}

TEST(SampleFigures, TajimaAlignmentNeedsItsWattersonRun) {
    ModelRequest model("bio_tajima_d", seqs_inputs("AAAAAA AAAAAT AAAATT AAATTT"));
    // The request itself is already solved, but no further run is allowed. The alignment figure
    // also quotes Watterson's theta from a second capability, so it is not drawn without that
    // value.
    model.request.solves_used = model.request.solve_limit;
    EXPECT_FALSE(tajima_alignment_figure(model.request));
}

}  // namespace
}  // namespace orvane::figures
