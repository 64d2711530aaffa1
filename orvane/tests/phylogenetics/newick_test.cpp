// Tests of the Newick reader.
#include "procedures/phylogenetics/newick.h"

#include <gtest/gtest.h>

#include <string>

#include "qo/py/repr.h"
#include "qo/py/work_limit.h"

namespace orvane {
namespace {

using qo::ErrorKind;

// Tests the reader that turns Newick text into nested (label, length, children) tuples with a list
// of leaf names, and the walk that flattens such a tree into an array. The tables go through
// read(), which reduces a parse to one string, either the repr or the error message. The later
// tests call the parser directly and look at node positions, deep nesting and the work counter,
// which is shared state that the last test has to put back.
std::string read(const std::string& text) {
    auto r = parse_newick(PyValue::new_str(text));
    if (!r) return "error: " + r.error().message;
    return qo::repr(*r);
}

struct ReadCase {
    const char* text;
    const char* expected;  // repr of (root, names), or "error: message"
};

TEST(PhyloNewick, ReadsTrees) {
    // A missing length reads as None, while ":0" reads as 0.0. Blanks are dropped even inside a
    // name, so "A B" becomes "AB", and repeated semicolons at the end are accepted. An inner label
    // may be a number such as 0.95, which a leaf name may not.
    const ReadCase cases[] = {
        {"((A,B),(C,D));",
         "(('', None, [('', None, [('A', None, []), ('B', None, [])]), ('', None, [('C', None, []), ('D', None, "
         "[])])]), ['A', 'B', 'C', 'D'])"},
        {"(A:0.1,B:0.2)root:0;", "(('root', 0.0, [('A', 0.1, []), ('B', 0.2, [])]), ['A', 'B'])"},
        {"A;", "(('A', None, []), ['A'])"},
        {" ( A , B ) ; ; ", "(('', None, [('A', None, []), ('B', None, [])]), ['A', 'B'])"},
        {"(A B,C)", "(('', None, [('AB', None, []), ('C', None, [])]), ['AB', 'C'])"},
        {"(A:-1,B:+.5e2)", "(('', None, [('A', -1.0, []), ('B', 50.0, [])]), ['A', 'B'])"},
        {"(A:1.,B:.5)", "(('', None, [('A', 1.0, []), ('B', 0.5, [])]), ['A', 'B'])"},
        {"(A,B)0.95:0.1", "(('0.95', 0.1, [('A', None, []), ('B', None, [])]), ['A', 'B'])"},
        {"(A,a)", "(('', None, [('A', None, []), ('a', None, [])]), ['A', 'a'])"},
        {"((A),B)", "(('', None, [('', None, [('A', None, [])]), ('B', None, [])]), ['A', 'B'])"},
        {"(x_1:1e-3,(y,z)in.1:2E+1)",
         "(('', None, [('x_1', 0.001, []), ('in.1', 20.0, [('y', None, []), ('z', None, [])])]), ['x_1', 'y', 'z'])"},
    };
    for (const auto& c : cases) EXPECT_EQ(read(c.text), c.expected) << c.text;
}

TEST(PhyloNewick, RefusesBadText) {
    // Many messages follow from where reading stops: in "(A-B,C)" the name ends at "-", where a
    // comma or a closing parenthesis is due, so the parentheses are reported. The same happens at
    // the "e" of "1e", which has no exponent digits.
    const ReadCase cases[] = {
        {"(A,B);(C,D);", "error: unreadable text after the tree"},
        {"(A,B))", "error: unreadable text after the tree"},
        {"A,B", "error: unreadable text after the tree"},
        {"(A,B", "error: unbalanced parentheses in the tree"},
        {"(A-B,C)", "error: unbalanced parentheses in the tree"},
        {"(A:1e,B)", "error: unbalanced parentheses in the tree"},
        {"(A,B;C)", "error: unbalanced parentheses in the tree"},
        {"()", "error: every leaf needs a name"},
        {"(A,)", "error: every leaf needs a name"},
        {"(1,B)", "error: every leaf needs a name"},
        {"(A.1,B)", "error: every leaf needs a name"},
        {"(_A,B)", "error: every leaf needs a name"},
        {"", "error: every leaf needs a name"},
        {" ;; ", "error: every leaf needs a name"},
        {"(\xC3\x84,B)", "error: every leaf needs a name"},
        {"(A:,B)", "error: a branch length must be a number"},
        {"(1x:?,B)", "error: a branch length must be a number"},  // the length is read before the leaf rule
        {"(A,A)", "error: leaf names must be unique"},
        {"((A,B),(C,A))", "error: leaf names must be unique"},
    };
    for (const auto& c : cases) EXPECT_EQ(read(c.text), c.expected) << c.text;

    auto r = parse_newick(PyValue::from_i64(3));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, ErrorKind::Value);
    EXPECT_EQ(r.error().message, "the tree must be a Newick string");
}

// 10,000 levels of nesting: the reader and the flat walk keep to the heap.
TEST(PhyloNewick, DeepNestingIsReadWithoutRecursion) {
    const int depth = 10000;
    std::string text(depth, '(');
    text += "A";
    // The first round closes the innermost group with a second leaf; the others close groups that
    // have a single child.
    for (int i = 0; i < depth; ++i) text += i == 0 ? ",B)" : ")";
    auto r = parse_newick(PyValue::new_str(text));
    ASSERT_TRUE(r) << r.error().message;
    EXPECT_EQ(qo::repr(r->tuple().items[1]), "['A', 'B']");
    auto flat = flatten_newick(r->tuple().items[0]);
    ASSERT_TRUE(flat);
    // One node per level plus the two leaves. In pre-order the innermost group is at depth - 1,
    // followed by A and then B, whose parent is that group.
    ASSERT_EQ(flat->nodes.size(), static_cast<size_t>(depth + 2));
    EXPECT_EQ(flat->nodes[depth - 1].child_count, 2u);
    EXPECT_EQ(flat->nodes[depth].label, "A");
    EXPECT_EQ(flat->nodes[depth + 1].parent, depth - 1);
}

TEST(PhyloNewick, FlattenListsNodesInPreOrder) {
    auto r = parse_newick(PyValue::new_str("((A:1,B:2)x:3,C:4)r;"));
    ASSERT_TRUE(r);
    auto flat = flatten_newick(r->tuple().items[0]);
    ASSERT_TRUE(flat);
    std::string walk;
    for (const auto& node : flat->nodes) {
        // Writes label/parent/length for each node, with -1 as the root's parent and "-" for no
        // length.
        walk += std::string(node.label) + "/" + std::to_string(node.parent) + "/" +
                (node.length ? std::to_string(static_cast<int>(*node.length)) : "-") + " ";
    }
    EXPECT_EQ(walk, "r/-1/- x/0/3 A/1/1 B/1/2 C/0/4 ");
    const auto& root = flat->nodes[0];
    ASSERT_EQ(root.child_count, 2u);
    // The children of a node lie side by side in the shared children array, starting at
    // first_child. The root's are nodes 1 and 4, as A and B at 2 and 3 belong to x.
    EXPECT_EQ(flat->children[root.first_child], 1u);
    EXPECT_EQ(flat->children[root.first_child + 1], 4u);

    // A plain string is not a tree node, so flattening it fails.
    EXPECT_FALSE(flatten_newick(PyValue::new_str("A")));
}

// Each position test and each advance counts one step, as in the descent.
TEST(PhyloNewick, CountsTheDescentsWorkSteps) {
    // The counter keeps running across calls, so the parse is measured as a difference.
    const uint64_t before = qo::work_steps();
    ASSERT_TRUE(parse_newick(PyValue::new_str("(A:1,B)")));
    // "(": test + advance; A: "(" test, label advance, ":" test, advance,
    // number advance; ",": test + advance; B: "(" test, label advance, ":"
    // test; ")": while test, close test, advance; root: label advance, ":" test.
    EXPECT_EQ(qo::work_steps() - before, 2u + 5u + 2u + 3u + 3u + 2u);

    // The full parse takes 17 steps, so a limit 5 steps ahead stops it midway.
    qo::set_work_limit(qo::work_steps() + 5);
    auto r = parse_newick(PyValue::new_str("(A:1,B)"));
    // Limit and flag are put back before the assertions, since a failed ASSERT leaves the test at
    // once and the low limit would carry over to later tests.
    qo::set_work_limit(std::numeric_limits<uint64_t>::max());
    qo::set_work_limit_hit(false);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, ErrorKind::Unsupported);
}

}  // namespace
}  // namespace orvane
