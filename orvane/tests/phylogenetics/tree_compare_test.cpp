// Tests of Robinson-Foulds distances and Fitch parsimony.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "phylo_test_support.h"
#include "procedures/phylogenetics/newick.h"
#include "orvane/procedures/phylogenetics/phylogenetics_procedures.h"

namespace orvane {
namespace {

using test::procedure_outcome;
using test::str;

// ---------------------------------------------------------------------------
// Robinson-Foulds

struct TreePairCase {
    const char* tree1;
    // The Fitch table reuses this struct and puts its name:SEQUENCE text here instead of a second
    // tree.
    const char* tree2;
    const char* expected;
};

std::string rf(const std::string& a, const std::string& b) {
    return procedure_outcome(bio_robinson_foulds(str(a), str(b), qo::PyValue::from_bool(false)));
}

TEST(PhyloRobinsonFoulds, ExamplesAndRefusals) {
    // In the first row both trees have three splits and share only the one that parts E,F from the
    // rest, so rf = 3 + 3 - 2 x 1 = 4 and the quotient is 4 / 6. A star against a resolved tree of
    // four taxa gives 1 / 1. Rerooting, child order, branch lengths, inner labels and one-child
    // nodes must leave the distance at 0.
    const TreePairCase cases[] = {
        {"((A,B),(C,D),(E,F));", "((A,C),(B,D),(E,F));", "{'rf': 4, 'rf_normalized': 0.6666666666666666}"},
        {"(((A,B),C),(D,E));", "((A,B),(C,(D,E)));", "{'rf': 0, 'rf_normalized': 0.0}"},
        {"((A,B),(C,D));", "(A,B,(C,D));", "{'rf': 0, 'rf_normalized': 0.0}"},
        {"((A:1,B:2)x:3,(C,D)y);", "((D,C)0.9,(B,A));", "{'rf': 0, 'rf_normalized': 0.0}"},
        {"(A,B,C,D);", "((A,B),(C,D));", "{'rf': 1, 'rf_normalized': 1.0}"},
        {"((A),B,(C,D));", "(A,B,(C,D));", "{'rf': 0, 'rf_normalized': 0.0}"},
        {"(A,B,C,D);", "(D,C,B,A);", "refused: both trees are unresolved stars"},
        {"((A,B),C);", "(A,(B,C));", "refused: at least 4 taxa are needed"},
        {"(A,B,C);", "(A,B,D);", "refused: both trees must have the same taxa"},
        {"(A,B,(c,D));", "(A,B,(C,D));", "refused: both trees must have the same taxa"},
        {"((A,B),(C,D));", "((A,B),(C,D),E);", "refused: both trees must have the same taxa"},
        {"(A,B", "(C", "refused: unbalanced parentheses in the tree"},
        {"(A,B,C,D)", "(A,A)", "refused: leaf names must be unique"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rf(c.tree1, c.tree2), c.expected) << c.tree1 << " " << c.tree2;
        // The second call must give the same text, so nothing the first one leaves behind may
        // change the answer.
        EXPECT_EQ(rf(c.tree1, c.tree2), c.expected) << c.tree1 << " " << c.tree2 << " (replay)";
    }
    EXPECT_EQ(procedure_outcome(bio_robinson_foulds(qo::PyValue::from_i64(1), str("(A,B)"), qo::PyValue::from_bool(false))),
              "refused: the tree must be a Newick string");
}

// A random tree over the names: each inner node takes 2 (or, when not
// bifurcating, up to 4) of the pending subtrees, and now and then a
// subtree is wrapped in a node of one child.
std::string random_tree(std::mt19937& rng, std::vector<std::string> parts, bool bifurcating) {
    // A round removes at least two subtrees and adds one, so the list shrinks until a single tree
    // is left. The caller must pass at least one name, because parts[0] is read after the loop.
    while (parts.size() > 1) {
        std::shuffle(parts.begin(), parts.end(), rng);
        // A one-child node adds no split, so it tests that the walk ignores it. It is kept out of
        // bifurcating trees because Fitch parsimony refuses such nodes.
        if (!bifurcating && rng() % 6 == 0) parts.back() = "(" + parts.back() + ")";
        // The draw gives 2 to 4 children, cut to the number of subtrees still pending.
        size_t take = bifurcating ? 2 : std::min<size_t>(parts.size(), 2 + rng() % 3);
        std::string joined = "(";
        for (size_t k = 0; k < take; ++k) {
            joined += (k ? "," : "") + parts.back();
            parts.pop_back();
        }
        parts.push_back(joined + ")");
    }
    return parts[0] + ";";
}

std::vector<std::string> taxa(size_t n) {
    std::vector<std::string> names;
    // Names use only letters and digits, which is all that read_tree accepts in a label.
    for (size_t k = 0; k < n; ++k) names.push_back("t" + std::to_string(k));
    return names;
}

// The splits of a tree as Sets of names, and the steps that walk counts.
struct Node {
    std::string label;
    std::vector<Node> children;
};

Node read_tree(const std::string& text, size_t& pos) {
    Node node;
    // Reads one subtree from pos and leaves pos just after it, so the recursive calls share one
    // cursor. There is no error handling: the text must be balanced and free of spaces and branch
    // lengths, as random_tree writes it.
    if (text[pos] == '(') {
        do {
            // Steps over the opening parenthesis on the first pass and over a comma on later ones.
            // The increment after the loop then passes the closing parenthesis.
            ++pos;
            node.children.push_back(read_tree(text, pos));
        } while (text[pos] == ',');
        ++pos;
    }
    while (pos < text.size() && std::isalnum(static_cast<unsigned char>(text[pos]))) node.label += text[pos++];
    return node;
}

using Split = std::set<std::string>;

std::set<Split> reference_splits(const std::string& text, uint64_t& steps) {
    size_t pos = 0;
    const Node root = read_tree(text, pos);
    std::set<std::string> all;
    // All names must be known before the splits are walked, since the walk needs complements and
    // the reference name.
    std::function<void(const Node&)> leaves = [&](const Node& v) {
        if (v.children.empty()) all.insert(v.label);
        for (const Node& c : v.children) leaves(c);
    };
    leaves(root);
    // Adds to the caller's counter instead of resetting it, so two trees can be summed. Finding
    // the smallest of n names takes n - 1 comparisons.
    steps += all.size() - 1;
    // The smallest name fixes which side of a split is stored: the side without it. In
    // ((A,B),(C,D)) the node (A,B) holds A and is stored as {C,D}, the same set the node (C,D)
    // gives, so one split is not counted twice and the place of the root does not matter.
    const std::string ref = *all.begin();
    std::set<Split> splits;
    std::function<Split(const Node&)> walk = [&](const Node& v) -> Split {
        if (v.children.empty()) return {v.label};
        Split below;
        for (const Node& c : v.children) {
            Split part = walk(c);
            below.insert(part.begin(), part.end());
        }
        Split side;
        if (below.count(ref)) {
            for (const std::string& name : all)
                if (!below.count(name)) side.insert(name);
        } else {
            side = below;
        }
        steps += 1;
        // The side never holds the reference name, so its size runs from 0 at the root to n - 1.
        // Sizes below 2 are trivial, and n - 1 means the reference leaf stands alone. The two
        // extra steps are counted before the upper bound is tested, so a side of n - 1 names costs
        // them too.
        if (side.size() >= 2) {
            steps += 2;
            if (side.size() <= all.size() - 2) splits.insert(side);
        }
        // The parent needs the names really below this node, not the side that was stored, or its
        // union would be wrong.
        return below;
    };
    walk(root);
    return splits;
}

// The bit-set walk answers as the walk over name Sets does, with the same
// work count.
TEST(PhyloRobinsonFoulds, MatchesTheSetWalkOnRandomTrees) {
    // The fixed seed makes a failing round repeatable with the same standard library.
    std::mt19937 rng(20240611);
    for (int round = 0; round < 200; ++round) {
        // Gives 4 to 43 taxa; fewer than 4 would be refused before any split is compared.
        const size_t n = 4 + rng() % 40;
        // Half the pairs share their shape and differ by two swapped leaves.
        std::mt19937 same_shape = rng;
        // The generator was copied before this call draws from it, so same_shape can replay the
        // same draws. The draws depend on the number of subtrees and not on their names, which is
        // why the replay gives the same shape with other labels.
        const std::string t1 = random_tree(rng, taxa(n), round % 3 == 0);
        std::vector<std::string> swapped = taxa(n);
        // Both draws may pick the same index, and then the two trees of an odd round are equal and
        // the distance is 0. The order in which the two arguments are evaluated does not matter,
        // since a swap is symmetric.
        std::swap(swapped[rng() % n], swapped[rng() % n]);
        const std::string t2 =
            round % 2 ? random_tree(same_shape, swapped, round % 3 == 0) : random_tree(rng, taxa(n), round % 4 == 0);
        uint64_t steps = 0;
        const auto s1 = reference_splits(t1, steps);
        const auto s2 = reference_splits(t2, steps);
        size_t shared = 0;
        for (const Split& s : s1) shared += s2.count(s);
        // Splits found in just one of the trees: with 3 and 3 splits and 1 shared, 6 - 2 = 4.
        const int64_t distance = static_cast<int64_t>(s1.size() + s2.size() - 2 * shared);
        // Without any split the quotient would be 0 / 0. The conditional below evaluates only the
        // chosen branch, so that division is not reached for two stars.
        const bool stars = s1.empty() && s2.empty();
        const std::string expected =
            stars ? "refused: both trees are unresolved stars"
                  : "{'rf': " + std::to_string(distance) + ", 'rf_normalized': " +
                        qo::repr(qo::PyValue::from_f64(static_cast<double>(distance) /
                                                       static_cast<double>(s1.size() + s2.size()))) +
                        "}";
        std::string got;
        const uint64_t counted = test::steps_of([&] { got = rf(t1, t2); });
        EXPECT_EQ(got, expected) << t1 << "\n" << t2;
        // The two reads, the taxa count test, both walks, rf and its quotient.
        const uint64_t reading =
            test::steps_of([&] { (void)parse_newick(str(t1)); }) + test::steps_of([&] { (void)parse_newick(str(t2)); });
        // Two stars are refused after the walks, so the last three steps, for rf and its quotient,
        // are not spent.
        EXPECT_EQ(counted, reading + 1 + steps + (stars ? 0 : 3));
    }
}

// ---------------------------------------------------------------------------
// Fitch parsimony

std::string fitch(const qo::PyValue& tree, const qo::PyValue& states) {
    // Takes values instead of text so that a test can also pass states that are not a string.
    return procedure_outcome(bio_fitch_parsimony(tree, states, qo::PyValue::from_bool(false)));
}

TEST(PhyloFitch, ExamplesAndRefusals) {
    // In the first row each of the four sites needs one change, at the root for sites 1 and 4 and
    // inside the pair C,D or A,B for sites 2 and 3, which gives 4. Sequence letters match in
    // either case, while leaf names do not: a is not A.
    const TreePairCase cases[] = {
        {"((A,B),(C,D));", "A:AACG B:AATG C:GACT D:GGCT", "{'score': 4}"},
        {"((A,C),(B,D));", "A:A B:A C:G D:G", "{'score': 2}"},
        {"A;", "A:ACGT", "{'score': 0}"},
        {"((A,B),(C,D));", "A:ACGT B:ACGT C:ACGT D:ACGT", "{'score': 0}"},
        {"((A,B),(C,D));", " A:acgt\tB:ACGT\nC:AcGt  D:ACGA ", "{'score': 1}"},
        {"(((A,B),C),(D,E));", "A:A B:C C:G D:T E:A", "{'score': 3}"},  // five letters, four distinct
        {"(A,B,C);", "A:A B:A C:A",
         "refused: the tree must be rooted and strictly bifurcating (two children per internal node)"},
        {"((A),B);", "A:A B:A",
         "refused: the tree must be rooted and strictly bifurcating (two children per internal node)"},
        {"(A,B", "A:A B:A", "refused: unbalanced parentheses in the tree"},
        {"(a,B);", "A:AC B:AC", "refused: give one sequence for every leaf of the tree, and no others"},
        {"(A,B);", "A:AC B:AC C:AC", "refused: give one sequence for every leaf of the tree, and no others"},
        {"(A,B);", "   ", "refused: give one sequence for every leaf of the tree, and no others"},
        {"(A,B);", "A:AC1 B:AC", "refused: cannot read 'A:AC1': write name:SEQUENCE"},
        {"(A,B);", "A:A-C B:AC", "refused: cannot read 'A:A-C': write name:SEQUENCE"},
        {"(A,B);", "A:AC B:A?", "refused: cannot read 'B:A?': write name:SEQUENCE"},
        {"(A,B);", "AAC B:AC", "refused: cannot read 'AAC': write name:SEQUENCE"},
        {"(A,B);", "A:AC,B:AC", "refused: cannot read 'A:AC,B:AC': write name:SEQUENCE"},
        {"(A,B);", "1A:AC B:AC", "refused: cannot read '1A:AC': write name:SEQUENCE"},
        {"(A,B);", "A: B:AC", "refused: cannot read 'A:': write name:SEQUENCE"},
        {"(A,B);", "A:AC A:GT", "refused: A is given twice"},
        {"(A,B);", "A:ACGT B:ACGTA", "refused: all sequences must have the same length (aligned)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fitch(str(c.tree1), str(c.tree2)), c.expected) << c.tree1 << " " << c.tree2;
    }
    EXPECT_EQ(fitch(str("(A,B);"), qo::PyValue::from_i64(3)), "refused: states must be written as name:SEQUENCE pairs");
    // Both arguments are bad here, and the answer must name the tree: its shape is checked before
    // the states are looked at.
    EXPECT_EQ(fitch(str("(A,B,C);"), qo::PyValue::from_i64(3)),
              "refused: the tree must be rooted and strictly bifurcating (two children per internal node)");
}

// The cost-table recursion written out on values, with its work
// count: per letter and child, k additions, a minimum over k and one
// addition to the total; then the root's minimum and the score's addition.
int64_t sankoff_score(const std::string& tree, const std::map<std::string, std::string>& seqs, uint64_t& steps) {
    size_t pos = 0;
    const Node root = read_tree(tree, pos);
    // The first sequence sets the length for all, so the caller must pass at least one and keep
    // them equally long.
    const size_t length = seqs.begin()->second.size();
    // Large enough to lose against any real score of these trees, which have at most 31 leaves,
    // yet small enough that adding to it cannot overflow.
    const int64_t inf = 1 << 20;
    int64_t score = 0;
    for (size_t site = 0; site < length; ++site) {
        // Only letters seen at this site enter the table, so k changes from site to site and so
        // does the work. A letter that no leaf has could not lower the score.
        std::set<char> letters;
        for (const auto& [name, seq] : seqs) letters.insert(seq[site]);
        const std::vector<char> alphabet(letters.begin(), letters.end());
        const size_t k = alphabet.size();
        std::function<std::vector<int64_t>(const Node&)> costs = [&](const Node& v) {
            std::vector<int64_t> table(k);
            if (v.children.empty()) {
                // A leaf costs nothing for its own letter and is ruled out for the others.
                for (size_t a = 0; a < k; ++a) table[a] = alphabet[a] == seqs.at(v.label)[site] ? 0 : inf;
                return table;
            }
            std::vector<std::vector<int64_t>> child;
            for (const Node& c : v.children) child.push_back(costs(c));
            for (size_t a = 0; a < k; ++a) {
                int64_t total = 0;
                for (const auto& cw : child) {
                    int64_t best = inf * 2;
                    // Staying on the same letter is free and a change costs 1. A leaf child
                    // therefore never gives more than 1, and the large leaf cost does not travel
                    // up the tree.
                    for (size_t b = 0; b < k; ++b) best = std::min(best, cw[b] + (a == b ? 0 : 1));
                    // For k = 2 this is 2 + 1 + 1 = 4 steps. A tree of two leaves then spends 4 x
                    // 2 letters x 2 children = 16 steps, and 2 more at the root.
                    steps += k + (k - 1) + 1;
                    total += best;
                }
                table[a] = total;
            }
            return table;
        };
        const auto top = costs(root);
        steps += (k - 1) + 1;
        // The root may take whichever letter is cheapest.
        score += *std::min_element(top.begin(), top.end());
    }
    return score;
}

TEST(PhyloFitch, MatchesTheCostTablesOnRandomTrees) {
    std::mt19937 rng(7);
    for (int round = 0; round < 40; ++round) {
        const size_t n = 2 + rng() % 30;
        const size_t length = 1 + rng() % 12;
        // Always bifurcating, since other trees are refused.
        const std::string tree = random_tree(rng, taxa(n), true);
        // With one letter all sequences are equal and the score must be 0; with up to 26 the
        // tables grow well beyond the four DNA letters.
        const int letters = 1 + static_cast<int>(rng() % 26);
        std::map<std::string, std::string> seqs;
        std::string states;
        for (const std::string& name : taxa(n)) {
            std::string seq;
            for (size_t i = 0; i < length; ++i) seq += static_cast<char>('A' + rng() % letters);
            states += name + ":" + seq + " ";
            seqs[name] = seq;
        }
        uint64_t steps = 0;
        const int64_t expected = sankoff_score(tree, seqs, steps);
        std::string got;
        const uint64_t counted = test::steps_of([&] { got = fitch(str(tree), str(states)); });
        EXPECT_EQ(got, "{'score': " + std::to_string(expected) + "}") << tree << "\n" << states;
        // Reading the tree and filling the tables must account for all the work, so parsing the
        // states text may not count any steps.
        EXPECT_EQ(counted, test::steps_of([&] { (void)parse_newick(str(tree)); }) + steps);
    }
}

// ---------------------------------------------------------------------------
// The largest inputs: deep and wide trees

// ((((t0,t1),t2),t3),...): each leaf one level deeper than the next.
std::string caterpillar(const std::vector<std::string>& names) {
    // Needs at least one name, or the unsigned count would wrap round. Three names give "((" then
    // t0, ",t1)" and ",t2)", that is ((t0,t1),t2);.
    std::string text(names.size() - 1, '(');
    text += names[0];
    for (size_t k = 1; k < names.size(); ++k) text += "," + names[k] + ")";
    return text + ";";
}

TEST(PhyloLargeTrees, RobinsonFouldsOnFiveThousandLeafCaterpillars) {
    std::vector<std::string> names = taxa(5000);
    const std::string t1 = caterpillar(names);
    // Turns the split {t0,t1,t2} into {t0,t1,t3} and leaves the others alone, so each tree has one
    // split the other lacks and rf is 2.
    std::swap(names[2], names[3]);
    const std::string t2 = caterpillar(names);
    EXPECT_EQ(rf(t1, t1), "{'rf': 0, 'rf_normalized': 0.0}");
    // A fully resolved tree of n leaves has n - 3 nontrivial splits, here 4997 on either side.
    EXPECT_EQ(rf(t1, t2), "{'rf': 2, 'rf_normalized': " + qo::repr(qo::PyValue::from_f64(2.0 / (2 * 4997))) + "}");
}

TEST(PhyloLargeTrees, WalksSurviveTenThousandLevels) {
    // The innermost pair of parentheses holds A and B, and the other 9999 are one-child nodes
    // around it. They add no split, so the tree must equal ((A,B),C,D), and a walk that used the
    // call stack for depth could run out of it.
    const std::string deep = std::string(10000, '(') + "A,B" + std::string(10000, ')') + ",C,D);";
    EXPECT_EQ(rf("(" + deep, "((A,B),C,D);"), "{'rf': 0, 'rf_normalized': 0.0}");
    EXPECT_EQ(fitch(str("(" + deep), str("A:A B:A C:A D:A")),
              "refused: the tree must be rooted and strictly bifurcating (two children per internal node)");

    const std::vector<std::string> names = taxa(5000);
    std::string states;
    // The second site is C in all leaves and costs nothing. At the first site G and A alternate up
    // the caterpillar: t1 forces a change, t2 agrees with the G still possible, t3 forces the
    // next, so the 2500 odd leaves cost one change apiece.
    for (size_t k = 0; k < names.size(); ++k) states += names[k] + ":" + (k % 2 ? "AC" : "GC") + " ";
    EXPECT_EQ(fitch(str(caterpillar(names)), str(states)), "{'score': 2500}");
}

// Work counted in bulk stops at the same step as counting one by one: a
// limit one step short fails with the work limit, the exact limit passes.
TEST(PhyloWorkLimit, BulkCountsStopAtTheLimit) {
    // Stored as functions because a call is made three times: once to measure it and twice under a
    // limit.
    const std::vector<std::function<qo::PyResult()>> calls = {
        [] {
            return bio_robinson_foulds(str("((A,B),(C,D),(E,F));"), str("((A,C),(B,D),(E,F));"),
                                       qo::PyValue::from_bool(false));
        },
        [] {
            return bio_fitch_parsimony(str("((A,B),(C,D));"), str("A:AACG B:AATG C:GACT D:GGCT"),
                                       qo::PyValue::from_bool(false));
        },
        [] {
            return bio_upgma(test::matrix({{0, 2, 4, 6}, {2, 0, 4, 6}, {4, 4, 0, 6}, {6, 6, 6, 0}}), str("average"));
        },
        [] {
            return bio_neighbor_joining(
                test::matrix({{0, 5, 9, 9, 8}, {5, 0, 10, 10, 9}, {9, 10, 0, 8, 7}, {9, 10, 8, 0, 3}, {8, 9, 7, 3, 0}}),
                qo::PyValue::from_bool(true));
        },
    };
    for (const auto& call : calls) {
        const uint64_t needed = test::steps_of([&] { (void)call(); });
        // The limit is set relative to the steps already counted, so earlier tests on the thread
        // do not disturb it. The helper lifts the limit and clears the hit flag afterwards, which
        // the exact run below depends on.
        const qo::PyResult short_one = test::with_work_limit(needed - 1, call);
        // Must stop the test on failure, because error() is read next.
        ASSERT_FALSE(short_one);
        EXPECT_EQ(short_one.error().kind, qo::ErrorKind::Unsupported);
        EXPECT_EQ(short_one.error().message, "work limit");
        EXPECT_TRUE(test::with_work_limit(needed, call));
    }
}

}  // namespace
}  // namespace orvane
