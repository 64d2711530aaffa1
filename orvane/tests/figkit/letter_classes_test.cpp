// The fixed letter colourings of the sequence figures.
#include "figkit/letter_classes.h"

#include <gtest/gtest.h>

namespace orvane::figkit {
namespace {

// Checks the functions that pick a class name for a letter from its position and code point. An
// empty string means the letter gets no class. The first test calls plain functions through one
// table, while the others first build a chooser from a reading frame or a list of marks and then
// ask it position by position.
TEST(LetterClasses, FixedRulesByLetterAndPosition) {
    struct Case {
        std::function<std::string(std::size_t, char32_t)> chooser;
        std::size_t position;
        char32_t letter;
        const char* expected;
    };
    // The codon rows turn on position / 3: 0 and 2 fall in group 0, 3 and 5 in group 1, and 6 in
    // group 2, which has the class of group 0 again. The lower-case rows expect no class, so
    // matching is case-sensitive.
    const Case cases[] = {
        {codon_class, 0, U'A', "qop-b"},       {codon_class, 2, U'A', "qop-b"},
        {codon_class, 3, U'A', "qop-b4"},      {codon_class, 5, U'A', "qop-b4"},
        {codon_class, 6, U'A', "qop-b"},       {uracil_class, 4, U'U', "qop-b"},
        {uracil_class, 4, U'u', ""},           {uracil_class, 4, U'T', ""},
        {thymine_class, 0, U'T', "qop-b4"},    {thymine_class, 0, U'U', ""},
        {base_pair_class, 0, U'A', "qop-b"},   {base_pair_class, 0, U'T', "qop-b"},
        {base_pair_class, 0, U'U', "qop-b"},   {base_pair_class, 0, U'C', "qop-b2"},
        {base_pair_class, 0, U'G', "qop-b2"},  {base_pair_class, 0, U'N', ""},
        {base_pair_class, 0, U'-', ""},        {base_pair_class, 0, U'a', ""},
        {aromatic_mark_class, 0, U'F', "qop-b"}, {aromatic_mark_class, 0, U'W', "qop-b"},
        {aromatic_mark_class, 0, U'Y', "qop-b"}, {aromatic_mark_class, 0, U'f', ""},
        {aromatic_mark_class, 0, U'H', ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.chooser(c.position, c.letter), c.expected) << c.position << " " << static_cast<int>(c.letter);
}

TEST(LetterClasses, ReadingFrameCodons) {
    // The arguments are the start and the length: 2 and 12 cover positions 2 to 13, so 14 gets no
    // class.
    const auto orf = orf_class(2, 12);
    // The codons between keep the phase counted from the start: the second
    // codon of the frame is odd.
    const std::vector<std::string> expected{"",      "",      "qop-b2", "qop-b2", "qop-b2", "qop-b4", "qop-b4", "qop-b4",
                                            "qop-b", "qop-b", "qop-b",  "qop-b3", "qop-b3", "qop-b3", ""};
    for (std::size_t p = 0; p < expected.size(); ++p) EXPECT_EQ(orf(p, U'A'), expected[p]) << p;
    // A frame shorter than two codons: the first codon wins where they overlap.
    const auto short_orf = orf_class(0, 4);
    EXPECT_EQ(short_orf(2, U'A'), "qop-b2");
    // Position 3 is the last of the four letters and lies outside the first codon, 0 to 2, so it
    // takes the last codon's class.
    EXPECT_EQ(short_orf(3, U'A'), "qop-b3");
    EXPECT_EQ(short_orf(4, U'A'), "");
}

TEST(LetterClasses, MarkedPositions) {
    const auto marked = marked_letter_class({false, true, true});
    EXPECT_EQ(marked(0, U'A'), "");
    EXPECT_EQ(marked(1, U'A'), "qop-b");
    // Position 7 is past the end of the three marks and counts as unmarked.
    EXPECT_EQ(marked(7, U'A'), "");
}

}  // namespace
}  // namespace orvane::figkit
