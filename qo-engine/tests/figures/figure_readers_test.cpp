// Tests of the figure side's small readers.
#include "figures/figure_readers.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

// Checks, mostly by tables of cases, the readers that turn typed text into assignments, formulas
// and quantities, and two helpers that judge a sweep candidate and fetch a number from result
// rows. In the assignment and formula tables an empty name list means the whole text must be
// refused, not read in part. The spans checked after those tables are offsets into the text, with
// the end one past the last character.
TEST(ReadAssignments, ListsAndRefusals) {
    struct Case {
        std::string text;
        std::vector<std::string> names;  // empty: absent
    };
    // Commas, semicolons or plain spaces may part the entries. In "a=1_b=0" the value ends after
    // the digit, so the next name is "_b". A repeated name, a value other than a truth word or 0
    // and 1, a missing value and a seventh entry each refuse the text. The last case is a good
    // assignment padded to 404 characters, so its length alone refuses it.
    const Case cases[] = {
        {"a=1, b=0", {"a", "b"}},
        {"a: TRUE; b : f", {"a", "b"}},
        {"a = 1 b = 0", {"a", "b"}},
        {"a=1_b=0", {"a", "_b"}},
        {"a=1, a=0", {}},
        {"a=2", {}},
        {"a = yes", {}},
        {"a =", {}},
        {"a", {}},
        {"", {}},
        {"a=1,b=1,c=1,d=1,e=1,f=1,g=1", {}},
        {"a=1," + std::string(400, ' '), {}},
    };
    for (const Case& c : cases) {
        auto got = read_assignments(c.text);
        if (c.names.empty()) {
            EXPECT_FALSE(got.has_value()) << c.text;
            continue;
        }
        ASSERT_TRUE(got.has_value()) << c.text;
        std::vector<std::string> names;
        for (const LogicAssignment& a : *got) names.push_back(a.name);
        EXPECT_EQ(names, c.names) << c.text;
    }
    auto spans = read_assignments("a: TRUE");
    ASSERT_TRUE(spans);
    // In "a: TRUE" the word starts at offset 3 and its last letter is at 6, so the end is 7.
    EXPECT_EQ((*spans)[0].value_start, 3u);
    EXPECT_EQ((*spans)[0].value_end, 7u);
}

TEST(ReadFormula, VariablesUsesAndRefusals) {
    struct Case {
        std::string text;
        std::vector<std::string> variables;  // empty: absent
        std::size_t uses;
    };
    // Uses counts every occurrence and variables lists each name once, sorted by character code,
    // hence "B" before "a". A lone 1 is a constant and adds neither. Six variables pass and seven
    // are refused; so are a lone name, a formula without variables, and numbers such as 10 or 1.5.
    // The last text is 4 + 397 = 401 characters long.
    const Case cases[] = {
        {"x1 and not x2", {"x1", "x2"}, 2},
        {"(A -> B) <-> (B -> A)", {"A", "B"}, 4},
        {"p \u2227 q", {"p", "q"}, 2},
        {"p && q", {"p", "q"}, 2},
        {"a & b & c & d & e & f", {"a", "b", "c", "d", "e", "f"}, 6},
        {"1 & a", {"a"}, 1},
        {"b | a | B", {"B", "a", "b"}, 3},
        {"p > q", {}, 0},
        {"p - q", {}, 0},
        {"p = q", {}, 0},
        {"a & b & c & d & e & f & g", {}, 0},
        {"10 & a", {}, 0},
        {"1.5 & a", {}, 0},
        {"x", {}, 0},
        {"true or false", {}, 0},
        {"p & " + std::string(397, 'q'), {}, 0},
    };
    for (const Case& c : cases) {
        auto got = read_formula(c.text);
        if (c.variables.empty()) {
            EXPECT_FALSE(got.has_value()) << c.text;
            continue;
        }
        ASSERT_TRUE(got.has_value()) << c.text;
        EXPECT_EQ(got->variables, c.variables) << c.text;
        EXPECT_EQ(got->uses.size(), c.uses) << c.text;
    }
    auto reading = read_formula("(A -> B)");
    ASSERT_TRUE(reading);
    // In "(A -> B)" the second use, B, is the character at offset 6, before the closing bracket at
    // 7.
    EXPECT_EQ(reading->uses[1].start, 6u);
    EXPECT_EQ(reading->uses[1].end, 7u);
}

TEST(ReadQuantityText, NumbersUnitsAndExpressions) {
    struct Case {
        std::string text;
        std::optional<std::pair<double, std::string>> want;
    };
    // The typographic minus U+2212 reads as a sign. An "e" without digits after it is not an
    // exponent, so "2e" is 2 with unit "e". Text that goes on as an expression is refused, as is
    // 1e999, which overflows a double.
    const Case cases[] = {
        {"\u22125 mV", std::pair{-5.0, std::string("mV")}},
        {"+2.5e3", std::pair{2500.0, std::string()}},
        {"2e", std::pair{2.0, std::string("e")}},
        {".5 s", std::pair{0.5, std::string("s")}},
        {"  12.5 mM ", std::pair{12.5, std::string("mM")}},
        {"3 * x", std::nullopt},
        {"4 (mM)", std::nullopt},
        {"x = 3", std::nullopt},
        {"abc", std::nullopt},
        {"1e999", std::nullopt},
        {"1.2.3", std::nullopt},
        {".", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(read_quantity_text(c.text), c.want) << c.text;
}

TEST(SweepCandidateAllowed, GraphNodesOnlyBlockNumbers) {
    const std::vector<std::string> nodes = {"1", "2", "3"};
    auto typed = [](std::string name, std::string type) {
        DeclaredInput d;
        d.name = std::move(name);
        d.type = std::move(type);
        return d;
    };
    // Sweeping start to 3 would name a node of the graph, so it is refused, as is the vector w at
    // 3. The values 2.5 and 4 match no node and pass. An input declared as integer passes even at
    // 3, and so does a name that is not declared.
    const std::vector<DeclaredInput> declared = {typed("start", "number"), typed("count", "integer"), typed("w", "vector")};
    auto varied = [](std::string name, double value) {
        VariedInput v;
        v.name = std::move(name);
        v.value = value;
        return v;
    };
    EXPECT_TRUE(sweep_candidate_allowed(nodes, declared, varied("start", 2.5)));
    EXPECT_FALSE(sweep_candidate_allowed(nodes, declared, varied("start", 3)));
    EXPECT_FALSE(sweep_candidate_allowed(nodes, declared, varied("w", 3)));
    EXPECT_TRUE(sweep_candidate_allowed(nodes, declared, varied("count", 3)));
    EXPECT_TRUE(sweep_candidate_allowed(nodes, declared, varied("start", 4)));
    EXPECT_TRUE(sweep_candidate_allowed(nodes, declared, varied("other", 3)));
}

TEST(OutputRefNumber, WholeAndEntries) {
    // Two rows named a show that the first one answers. Entry numbers count from zero, so entry 2
    // of l is 3 and entry 3 is past its end. A list without an entry number, a string that looks
    // like a number and an overflowing 1e999 all read as absent.
    std::vector<ResultRow> rows = {
        {"a", "", "", json::Value::number_text("1.5")},
        {"a", "", "", json::Value::number_text("9")},
        {"l", "", "", json::Value::array({json::Value::number_text("1"), json::Value::number_text("2"),
                                          json::Value::number_text("3")})},
        {"s", "", "", json::Value::string("1.5")},
        {"big", "", "", json::Value::number_text("1e999")},
    };
    EXPECT_EQ(output_ref_number(rows, {"a", std::nullopt}), 1.5);
    EXPECT_EQ(output_ref_number(rows, {"l", 2}), 3.0);
    EXPECT_EQ(output_ref_number(rows, {"l", 3}), std::nullopt);
    EXPECT_EQ(output_ref_number(rows, {"l", std::nullopt}), std::nullopt);
    EXPECT_EQ(output_ref_number(rows, {"s", std::nullopt}), std::nullopt);
    EXPECT_EQ(output_ref_number(rows, {"big", std::nullopt}), std::nullopt);
    EXPECT_EQ(output_ref_number(rows, {"none", std::nullopt}), std::nullopt);
}

}  // namespace
}  // namespace qo
