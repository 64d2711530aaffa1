// The duplex and transcription figures on the solved model.
#include <gtest/gtest.h>

#include "figures/figure_test_support.h"
#include "figures/sequence_builders.h"

namespace orvane::figures {
namespace {

using test::contains;
using test::count_of;
using test::ModelRequest;

// Checks the duplex and transcription figures against solved requests, including requests whose
// inputs or outputs are changed after solving. Changing the model's stored values this way puts
// states before the builders that a plain solve would not give, such as an N in the strand or a
// partner that does not match. The builders read those changed values, so the order matters:
// construct the ModelRequest, edit it, then build the figure.
TEST(StrandFigures, DuplexPairsTheGivenStrand) {
    struct DuplexCase {
        const char* seq;
        bool drawn;
        std::vector<std::string> parts;
    };
    // The reverse complement of ACGT is ACGT itself, so the same word is expected for the given
    // strand and for revcomp. The lower-case input also shows that the caption prints capitals.
    const DuplexCase cases[] = {
        {"acgt", true,
         {"revcomp = ACGT", "The given strand ACGT (top, 5' to 3')", ">T</text>", "A-T pair"}},
        {"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", false, {}},
    };
    for (const DuplexCase& c : cases) {
        ModelRequest model("bio_reverse_complement", std::string(R"({"seq": ")") + c.seq + "\"}");
        std::optional<qo::Figure> figure = duplex_figure(model.request);
        ASSERT_EQ(figure.has_value(), c.drawn) << c.seq;
        if (!figure) continue;
        EXPECT_EQ(figure->slug, "bio-reverse-complement-duplex");
        for (const std::string& part : c.parts)
            EXPECT_TRUE(contains(figure->svg, part) || contains(figure->caption, part)) << c.seq << ": " << part;
    }
    // The model takes A, C, G and T only; the figure also pairs N with N.
    ModelRequest with_n("bio_reverse_complement", R"({"seq": "ACG"})");
    // Input and output must change together. ANG complements to TNC, which reads CNT in reverse,
    // so the edited pair is consistent and only the N is new to the figure.
    for (qo::NamedInput& input : with_n.inputs)
        if (input.name == "seq") input.value = qo::InputValue(qo::InputValue::Text{"ANG"});
    for (qo::OutputValue& value : with_n.solved.values)
        if (value.symbol == "revcomp") value.value = qo::json::Value::string("CNT");
    std::optional<qo::Figure> figure = duplex_figure(with_n.request);
    ASSERT_TRUE(figure);
    EXPECT_EQ(count_of(figure->svg, "<rect class=\"qop-f\""), 2u);  // N over N, unpaired
    for (qo::NamedInput& input : with_n.inputs)
        if (input.name == "seq") input.value = qo::InputValue(qo::InputValue::Text{"AXG"});
    EXPECT_FALSE(duplex_figure(with_n.request));  // X has no partner
}

TEST(StrandFigures, DuplexRefusesAPartnerThatDisagreesWithTheModel) {
    ModelRequest model("bio_reverse_complement", R"({"seq": "ACGT"})");
    // The correct answer for ACGT is ACGT. With ACGA the last letter, A, faces the first given
    // base, also A, so the pairing fails.
    for (qo::OutputValue& value : model.solved.values)
        if (value.symbol == "revcomp") value.value = qo::json::Value::string("ACGA");
    EXPECT_FALSE(duplex_figure(model.request));
}

TEST(StrandFigures, TranscriptionMarksTheGivenStrand) {
    struct StrandCase {
        const char* strand;  // as the request gives it
        bool coding_marked;
    };
    // The model is solved with the lower-case word, and the input is then overwritten with the
    // spelling in the row. Coding with a capital thus reaches only the figure, which must still
    // mark the coding strand.
    for (const StrandCase& c : {StrandCase{"coding", true}, StrandCase{"Coding", true}, StrandCase{"template", false}}) {
        ModelRequest model("bio_transcription", std::string(R"({"seq": "ATGGCTTAA", "strand": ")") +
                                                    (c.coding_marked ? "coding" : "template") + "\"}");
        for (qo::NamedInput& input : model.inputs)
            if (input.name == "strand") input.value = qo::InputValue(qo::InputValue::Text{c.strand});
        std::optional<qo::Figure> figure = transcription_figure(model.request);
        ASSERT_TRUE(figure) << c.strand;
        // Two runs are used whichever strand is given, and the caption reports a result for both
        // readings. As the coding strand, ATGGCTTAA gives AUGGCUUAA by turning T into U.
        EXPECT_EQ(model.request.solves_used, 2u);
        // Taken together, these two checks require exactly one of the labels, so a figure marking
        // both strands or neither would fail.
        EXPECT_EQ(contains(figure->svg, "coding strand given (the input)"), c.coding_marked) << c.strand;
        EXPECT_EQ(contains(figure->svg, "template strand given (the input)"), !c.coding_marked) << c.strand;
        EXPECT_TRUE(contains(figure->caption, "coding: AUGGCUUAA; template: ")) << figure->caption;
        EXPECT_EQ(figure->title, "Transcription from the coding or the template strand");
    }
    // At 41 letters both builders decline, and the counter still at 0 shows that the length is
    // checked before any run is spent.
    ModelRequest too_long("bio_transcription", R"({"seq": ")" + std::string(41, 'A') + R"(", "strand": "coding"})");
    EXPECT_FALSE(transcription_figure(too_long.request));
    EXPECT_FALSE(duplex_figure(too_long.request));
    EXPECT_EQ(too_long.request.solves_used, 0u);
}

}  // namespace
}  // namespace orvane::figures
