// Tests of values as biologists type them: names, trees, states and
// parent-child pairs written over several words, numbers beside their
// input's label, and the short names that tell siblings apart.
#include <gtest/gtest.h>

#include "ask/form_match.h"
#include "ask/input_value_reader.h"
#include "ask/tokenizer.h"
#include "reader_test_support.h"

namespace qo {
namespace {

// Reads each question for one named capability and checks which inputs receive a value and which
// doubts are raised. The question goes through the tokenizer and the input value reader only; no
// capability is chosen and no procedure runs. Values are compared as one JSON text in declared
// order, so an expected string also shows which inputs stayed unset.
class AskReaderTypedValues : public ::testing::Test {
protected:
    ask_test::ReaderFixture fx{"typed_pack.json"};

    // An unknown key adds a test failure and yields an empty reading, so the remaining cases still
    // run.
    CandidateReading read(std::string_view key, std::string_view question) const { return fx.read(key, question); }
    static std::string inputs_of(const CandidateReading& r) { return ask_test::inputs_of(r); }

    // Matches only the start of a doubt's text, so the wording after it may change freely. A
    // reading without doubts gives false.
    static bool doubts_with(const CandidateReading& r, std::string_view start) {
        for (const Doubt& d : r.doubts)
            if (d.text.starts_with(start)) return true;
        return false;
    }
};

// The third field is usually the expected JSON, but ValueOfAnotherFormIsADoubt stores an input's
// name there.
struct TypedCase {
    std::string_view key, question, inputs;
};

TEST_F(AskReaderTypedValues, ValuesOverSeveralWordsReadAsTheirForm) {
    // A value ends where the next input or sentence begins: "taxa = A, C and tree = ..." gives
    // taxa "A C". Commas between taxa or states become spaces, while pedigree pairs keep theirs
    // and lose the enclosing brackets. The word "tree" in "Which tree?" sets nothing.
    const TypedCase cases[] = {
        {"t_faith", "tree = ((A:1,B:2):3,C:4);, taxa = A C", R"({"tree":"((A:1,B:2):3,C:4);","taxa":"A C"})"},
        {"t_faith", "taxa = A, C and tree = ((A:1,B:2):3,C:4);", R"({"tree":"((A:1,B:2):3,C:4);","taxa":"A C"})"},
        {"t_faith", "taxa = Homo Pan. Which tree?", R"({"taxa":"Homo Pan"})"},
        {"t_fitch", "tree = ((A,B),(C,D)); states = A:AC B:AG, C:TC D:TG",
         R"({"tree":"((A,B),(C,D));","states":"A:AC B:AG C:TC D:TG"})"},
        {"t_fitch", "Parsimony score of a tree: tree = ((A,B),(C,D));, states = A:AC B:AG C:TC D:TG",
         R"({"tree":"((A,B),(C,D));","states":"A:AC B:AG C:TC D:TG"})"},
        {"t_pedigree", "pedigree = [P-S, Q-S], individual = S", R"({"pedigree":"P-S, Q-S","individual":"S"})"},
        {"t_pedigree", "individual: S, pedigree: P-S, Q-S", R"({"pedigree":"P-S, Q-S","individual":"S"})"},
    };
    for (const TypedCase& c : cases) {
        const CandidateReading r = read(c.key, c.question);
        EXPECT_EQ(inputs_of(r), c.inputs) << c.question;
        EXPECT_EQ(r.unread, 0u) << c.question;  // a tree's lengths are not stated values
        // This is the start of the doubt raised when a tree's text cannot be read as a tree.
        EXPECT_FALSE(doubts_with(r, "tree is written")) << c.question;
    }
}

// A value that is not its input's form is a doubt, never a shorter value.
TEST_F(AskReaderTypedValues, ValueOfAnotherFormIsADoubt) {
    // Each value breaks its form in its own way: a number among names, an unclosed bracket, names
    // without a tree, states without colons.
    const TypedCase cases[] = {
        {"t_faith", "taxa = A 3 C", "taxa"},
        {"t_faith", "tree = ((A,B),C", "tree"},
        {"t_faith", "tree = A B", "tree"},
        {"t_fitch", "states = A B", "states"},
    };
    for (const TypedCase& c : cases) {
        const CandidateReading r = read(c.key, c.question);
        EXPECT_TRUE(doubts_with(r, std::string(c.inputs) + " is written as an expression")) << c.question;
        // No part may be kept: "A 3 C" must not leave taxa as "A".
        EXPECT_EQ(inputs_of(r), "{}") << c.question;
    }
    EXPECT_EQ(inputs_of(read("t_pedigree", "pedigree = P S Q")), "{}");
}

TEST_F(AskReaderTypedValues, NumbersBesideTheirLabels) {
    // The number may stand before its label ("40 AB") or after it, with "=", "of" or nothing
    // between. The four haplotype labels differ only in capitals, so matching must respect case.
    // Whole numbers come out as 40.0, and "unusual" between number and label breaks the link,
    // leaving n_AB unset.
    const TypedCase cases[] = {
        {"t_haplotypes", "40 AB, 12 Ab, 9 aB and 39 ab", R"({"n_AB":40.0,"n_Ab":12.0,"n_aB":9.0,"n_ab":39.0})"},
        {"t_haplotypes", "ab = 39, aB = 9, Ab = 12, AB = 40", R"({"n_AB":40.0,"n_Ab":12.0,"n_aB":9.0,"n_ab":39.0})"},
        {"t_haplotypes", "AB 40, ab 39", R"({"n_AB":40.0,"n_ab":39.0})"},
        {"t_enzyme", "Km 2, Vmax 8", R"({"Km":2.0,"Vmax":8.0})"},
        {"t_enzyme", "a Km of 2 and a Vmax of 8", R"({"Km":2.0,"Vmax":8.0})"},
        // A word of the label's meaning may stand between ("homozygous AA").
        {"t_haplotypes", "40 haplotypic AB and 12 Ab", R"({"n_AB":40.0,"n_Ab":12.0})"},
        {"t_haplotypes", "40 unusual AB and 12 Ab", R"({"n_Ab":12.0})"},
    };
    for (const TypedCase& c : cases) EXPECT_EQ(inputs_of(read(c.key, c.question)), c.inputs) << c.question;
    // A label in other capitals names nothing: "AB" is never n_ab.
    EXPECT_EQ(inputs_of(read("t_haplotypes", "40 Ba")), "{}");
}

TEST_F(AskReaderTypedValues, ShortNamesTellSiblingsApart) {
    // doubt tells whether this capability, given this question, should report that the question
    // does not say which sibling is meant.
    struct Sibling {
        std::string_view key, question;
        bool doubt;
    };
    // Both sequences are given in each case, so the wording alone decides. "Semi-global" contains
    // "global", yet t_global must still doubt it, and "Levenshtein" must point to t_edit although
    // the word "edit" is absent.
    const Sibling cases[] = {
        {"t_global", "Global alignment score: seq1 = AC, seq2 = AG", false},
        {"t_global", "Semi-global alignment score: seq1 = AC, seq2 = AG", true},
        {"t_semiglobal", "Semi-global alignment score: seq1 = AC, seq2 = AG", false},
        {"t_semiglobal", "Global alignment score: seq1 = AC, seq2 = AG", true},
        {"t_pdist", "p-distance: a = AC, b = AG", false},
        {"t_edit", "p-distance: a = AC, b = AG", true},
        {"t_pdist", "Edit distance: a = AC, b = AG", true},
        {"t_edit", "Levenshtein distance: a = AC, b = AG", false},
    };
    // Comparing with the flag checks both directions: a missing doubt fails, and so does a
    // needless one.
    for (const Sibling& c : cases)
        EXPECT_EQ(doubts_with(read(c.key, c.question), "the question does not say"), c.doubt) << c.key << ": " << c.question;
}

}  // namespace
}  // namespace qo
