// read_sequence: which characters a sequence input keeps, and its limits.
#include <gtest/gtest.h>

#include "figures/figure_test_support.h"
#include "figures/sequence_input.h"

namespace orvane::figures {
namespace {

using test::ModelRequest;

// Feeds JSON inputs to read_sequence through a ModelRequest and compares the result with the
// expected letters, or with nullopt where nothing usable is read. Spaces, digits, hyphens, line
// breaks and asterisks are dropped, and a, c and g become capitals while é stays as it is.
struct ReadCase {
    const char* inputs;  // of bio_gc_content
    std::size_t limit;
    std::optional<std::u32string> letters;
};

TEST(SequenceInput, KeepsLettersUpperCasedWithinTheLimit) {
    const std::u32string forty(40, U'A');
    const ReadCase cases[] = {
        {R"({"seq": "acg Tnn-ACG\n12"})", 100, U"ACGTNNACG"},
        {R"({"seq": "12 34"})", 100, std::nullopt},
        {R"({"seq": ""})", 100, std::nullopt},
        {R"({"seq": "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA 7"})", 40, forty},
        {R"({"seq": "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAC"})", 40, std::nullopt},
        {R"({"seq": "a*c\u00e9\u00aa"})", 100, U"AC\u00e9\u00aa"},
        {R"({"seq": 42})", 100, std::nullopt},
        {R"({"other": "ACGT"})", 100, std::nullopt},
    };
    // The limit applies to the letters kept, not to the raw text: forty As followed by a space and
    // a digit pass at limit 40.
    for (const ReadCase& c : cases) {
        ModelRequest model("bio_gc_content", c.inputs);
        EXPECT_EQ(read_sequence(model.request, "seq", c.limit), c.letters) << c.inputs;
    }
}

}  // namespace
}  // namespace orvane::figures
