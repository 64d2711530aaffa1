// The figure side's Newick reader, walks, depths, splits and name helpers.
#include "orvane/figkit/figure_tree.h"

#include <gtest/gtest.h>

#include <cmath>

#include "big_stack.h"

namespace orvane::figkit {
namespace {

// Checks the tree reader and what is computed from its result: leaves, depths, walks and splits,
// plus rooting a weighted tree and two name helpers. A tree is a set of parallel lists (names,
// lengths, children, parents) that share one node index, with the root at 0, so most checks
// compare whole lists or look up a node by its number. Leaves are compared by name through a small
// helper, which keeps the table of accepted and refused texts independent of node numbers.
std::vector<std::string> leaf_names(const FigureTree& tree) {
    std::vector<std::string> names;
    for (std::size_t leaf : tree.leaves()) names.push_back(tree.names[leaf]);
    return names;
}

TEST(FigureTree, ReadsNamesLengthsAndNumbering) {
    const auto tree = read_figure_tree("((A:0.1,B:0.2)AB:0.3,C:0.4);");
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->size(), 5u);
    // The reader numbers nodes as they open, a parent before its children: root 0, AB 1, A 2, B 3,
    // C 4. The lengths and links below rely on these numbers.
    EXPECT_EQ(tree->names, (std::vector<std::string>{"", "AB", "A", "B", "C"}));
    EXPECT_EQ(tree->lengths[1], 0.3);
    EXPECT_EQ(tree->lengths[2], 0.1);
    EXPECT_EQ(tree->lengths[4], 0.4);
    EXPECT_FALSE(tree->lengths[0]);
    EXPECT_EQ(tree->children[0], (std::vector<std::size_t>{1, 4}));
    EXPECT_EQ(tree->children[1], (std::vector<std::size_t>{2, 3}));
    EXPECT_EQ(tree->parents[3], 1u);
    EXPECT_FALSE(tree->parents[0]);
    EXPECT_EQ(tree->leaves(), (std::vector<std::size_t>{2, 3, 4}));
}

struct ReadCase {
    const char* text;
    std::vector<std::string> leaves;  // empty: refused
};

TEST(FigureTree, AcceptsAndRefusesTexts) {
    // Closing semicolons are taken off as one run, so a space inside that run leaves one behind
    // and the text is refused. Spaces inside names vanish, while quotes and brackets are ordinary
    // name characters. A missing closing bracket is tolerated but an extra one is not, and a text
    // with a single leaf is refused.
    const ReadCase cases[] = {
        {"(A,B);;;", {"A", "B"}},
        {"(A,B) ;", {"A", "B"}},
        {"\u3000(A,B);\u00a0", {"A", "B"}},
        {" (A,B) ; ;", {}},
        {"(A ,B C)", {"A", "BC"}},
        {"(Homo sapiens,B)", {"Homosapiens", "B"}},
        {"((A,B)", {"A", "B"}},
        {"(A,B))", {}},
        {"(A,B),C", {}},
        {"(A,B,)", {}},
        {"(,B)", {}},
        {"()", {}},
        {"(A:,B)", {}},
        {"(A:1x,B)", {}},
        {"(A:1_0,B)", {}},
        {"(A;B)", {}},
        {"(A:1:2,B)", {"A", "B"}},
        {"(A:+.5,B:5.,C:-1e-3)", {"A", "B", "C"}},
        {"(A:inf,B:NaN,C:-Infinity)", {"A", "B", "C"}},
        {"('a',[b]&<)", {"'a'", "[b]&<"}},
        {"A(B,C)", {"B", "C"}},
        {"A", {}},
        {"(A)", {}},
        {"", {}},
        {";", {}},
    };
    for (const auto& c : cases) {
        const auto tree = read_figure_tree(c.text);
        if (c.leaves.empty()) {
            EXPECT_FALSE(tree) << c.text;
        } else {
            ASSERT_TRUE(tree) << c.text;
            EXPECT_EQ(leaf_names(*tree), c.leaves) << c.text;
        }
    }
}

TEST(FigureTree, LastLengthWinsAndSpecialNumbersAreKept) {
    const auto repeated = read_figure_tree("(A:1:2,B)");
    ASSERT_TRUE(repeated);
    EXPECT_EQ(repeated->lengths[1], 2.0);
    const auto special = read_figure_tree("(A:inf,B:NaN,C:1e999)");
    ASSERT_TRUE(special);
    EXPECT_TRUE(std::isinf(*special->lengths[1]));
    EXPECT_TRUE(std::isnan(*special->lengths[2]));
    // 1e999 is beyond the range of a double and is kept as infinity instead of making the read
    // fail.
    EXPECT_TRUE(std::isinf(*special->lengths[3]));
    const auto named_root = read_figure_tree("A(B,C)");
    ASSERT_TRUE(named_root);
    EXPECT_EQ(named_root->names[0], "A");
    const auto unclosed = read_figure_tree("((A,B)");
    ASSERT_TRUE(unclosed);
    // The unclosed outer bracket still makes a node, so the tree is the root, its only child, A
    // and B.
    EXPECT_EQ(unclosed->size(), 4u);
}

TEST(FigureTree, DepthsCountMissingLengthsByTheFlag) {
    const auto tree = read_figure_tree("(A,(B:2,C)D:1)");
    ASSERT_TRUE(tree);
    // Nodes: 0 root, 1 A, 2 D, 3 B, 4 C.
    EXPECT_EQ(tree->depths(false), (std::vector<double>{0, 0, 1, 3, 1}));
    // With the flag a missing length counts as 1, so C lies at 1 + 1 = 2; without it the length
    // counts as 0 and C stays at D's depth of 1. B is at 1 + 2 = 3 either way.
    EXPECT_EQ(tree->depths(true), (std::vector<double>{0, 1, 1, 3, 2}));
    const auto rooted = read_figure_tree("(A:1,B:2):5");
    ASSERT_TRUE(rooted);
    // The root's own length of 5 is not added: depths start from 0 at the root.
    EXPECT_EQ(rooted->depths(false)[0], 0.0);
}

TEST(FigureTree, SplitsListEachBipartitionOnceWithoutTheFirstName) {
    struct Case {
        const char* text;
        std::vector<Split> splits;
    };
    // Each split names the side without the alphabetically first leaf, then the node it came from.
    // In the last case node 1 holds A, C and E, so its complement B, D, F is listed. In the first,
    // nodes 1 and 4 give the same side C, D and only node 1 is kept. Sides of a single leaf, as in
    // the third, are left out.
    const Case cases[] = {
        {"((A,B),(C,D));", {{{"C", "D"}, 1}}},
        {"(A,B,C);", {}},
        {"((A,B),C);", {}},
        {"((C,(A,E)),(B,D),F);", {{{"B", "D", "F"}, 1}, {{"B", "C", "D", "F"}, 3}, {{"B", "D"}, 6}}},
    };
    for (const auto& c : cases) {
        const auto tree = read_figure_tree(c.text);
        ASSERT_TRUE(tree) << c.text;
        EXPECT_EQ(tree_splits(*tree), c.splits) << c.text;
    }
    // The same bipartition from two rootings compares equal.
    const auto a = read_figure_tree("((A,B),(C,D),E)");
    const auto b = read_figure_tree("((E,D,C),(B,A))");
    ASSERT_TRUE(a && b);
    // Only the sides are compared, because a node number has meaning only within its own tree.
    EXPECT_EQ(tree_splits(*a).front().side, tree_splits(*b).front().side);
}

TEST(FigureTree, RootsAWeightedTree) {
    WeightedTree weighted;
    weighted.names = {"p", "q", "r", "root"};
    weighted.children = {{}, {}, {}, {{0, 0.5}, {1, 0.5}, {2, 1.0}}};
    const FigureTree tree = rooted_figure_tree(weighted, 3);
    EXPECT_EQ(tree.names, (std::vector<std::string>{"root", "p", "q", "r"}));
    EXPECT_EQ(tree.lengths[1], 0.5);
    EXPECT_EQ(tree.lengths[3], 1.0);
    EXPECT_FALSE(tree.lengths[0]);

    // Deeper: the last pushed child's subtree is numbered first.
    WeightedTree nested;
    nested.names = {"x", "y", "a", "b", "c"};
    nested.children = {{{1, 1.0}, {4, 2.0}}, {{2, 3.0}, {3, 4.0}}, {}, {}, {}};
    const FigureTree rooted = rooted_figure_tree(nested, 0);
    EXPECT_EQ(rooted.names, (std::vector<std::string>{"x", "y", "c", "a", "b"}));
    EXPECT_EQ(rooted.children[1], (std::vector<std::size_t>{3, 4}));
    // Index order is not walk order here: y and c get 1 and 2 together, before y's children get 3
    // and 4. Code that needs parents and subtrees in walk order must use preorder().
    EXPECT_EQ(rooted.preorder(), (std::vector<std::size_t>{0, 1, 3, 4, 2}));
}

TEST(FigureTree, WordsAndLetterNames) {
    EXPECT_EQ(split_words("A, B  C"), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(split_words(",, ,x,,"), (std::vector<std::string>{"x"}));
    EXPECT_EQ(split_words("a\u2003b\u00a0"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(split_words("").empty());
    EXPECT_EQ(letter_names(3), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(letter_names(12).back(), "L");
}

TEST(FigureTree, DeepTextReadsAndWalksOnAWorkerStack) {
    const std::size_t depth = 10000;
    // Each bracket pair adds one node, so the tree has depth + 2 nodes with A and B at the bottom.
    // Every inner node holds both leaves, which is why no split remains.
    std::string text(depth, '(');
    text += "A,B";
    text += std::string(depth, ')');
    ASSERT_GE(text.size(), 20000u);
    bool ran = test::run_on_big_stack([&] {
        const auto tree = read_figure_tree(text);
        ASSERT_TRUE(tree);
        EXPECT_EQ(tree->size(), depth + 2);
        EXPECT_EQ(leaf_names(*tree), (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(tree->depths(true).back(), static_cast<double>(depth));
        EXPECT_EQ(tree->preorder().size(), tree->size());
        EXPECT_TRUE(tree_splits(*tree).empty());
    });
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace orvane::figkit
