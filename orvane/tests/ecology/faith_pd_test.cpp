// Faith's phylogenetic diversity.
#include <string>

#include <gtest/gtest.h>

#include "ecology/ecology_test_values.h"
#include "orvane/procedures/ecology/ecology_procedures.h"

namespace {

using namespace ecology_test;
using namespace orvane;

// Sums the branch lengths that connect a set of observed leaves to the root of a tree written in
// Newick form. The wrapper takes the tree and the space-separated names as plain strings. The
// table covers sums and refusals, and a separate test builds a very deep tree.
PyResult faith(const char* tree, const char* taxa) { return bio_faith_pd(text(tree), text(taxa), no()); }

TEST(EcologyFaithPd, Cases) {
    const char* worked = "((A:1,B:2):3,(C:4,D:5):6);";
    // In the worked tree A and B give 1 + 2 + 3 = 6, with their shared branch counted once, and A
    // and C give 1 + 3 + 4 + 6 = 14. The 0.3 case needs exact decimals, as 0.1 + 0.2 in doubles
    // prints 0.30000000000000004. A missing length matters only on a branch that is used.
    expect_cases({
        {"worked example", [&] { return faith(worked, "A B"); }, "{'pd': 6.0}"},
        {"second template", [&] { return faith(worked, "A C"); }, "{'pd': 14.0}"},
        {"every leaf", [&] { return faith(worked, " D C\tB A "); }, "{'pd': 21.0}"},
        {"exact decimals", [] { return faith("((A:0.1,B:0.2):0,C:1);", "A B"); }, "{'pd': 0.3}"},
        {"root length never counts", [] { return faith("(A:1,B:2):5;", "A B"); }, "{'pd': 3.0}"},
        {"a single leaf", [] { return faith("A;", "A"); }, "{'pd': 0.0}"},
        {"unobserved branch without a length", [] { return faith("((A:1,B:2):3,(C,D:5):6);", "A B"); },
         "{'pd': 6.0}"},
        {"observed branch without a length", [] { return faith("((A:1,B:2):3,(C,D:5):6);", "D C"); },
         "refused: every branch needs a length"},
        {"a name twice", [&] { return faith(worked, "A B A"); },
         "refused: give the observed taxa as distinct names separated by spaces"},
        {"only spaces", [&] { return faith(worked, "   "); },
         "refused: give the observed taxa as distinct names separated by spaces"},
        {"taxa not a text", [&] { return bio_faith_pd(text(worked), number(1), no()); },
         "refused: give the observed taxa as distinct names separated by spaces"},
        {"inner node", [] { return faith("((A:1,B:2)X:3,C:4);", "A X"); }, "refused: X is not a leaf of the tree"},
        {"absent name", [&] { return faith(worked, "A E F"); }, "refused: E is not a leaf of the tree"},
        {"unreadable tree", [] { return faith("((A:1,B:2);", "A"); },
         "refused: unbalanced parentheses in the tree"},
        {"infinite length", [] { return faith("(A:1e999,B:2);", "A"); },
         "refused: every branch length must be a finite number"},
    });
}

// A tree nested thousands of levels deep is walked without recursion.
TEST(EcologyFaithPd, DeepTree) {
    const int depth = 9000;
    std::string tree(depth, '(');
    tree += "A:1";
    // Each round closes one level. Depth 2 gives ((A:1,B0:1):1,B1:1):1; where A adds 1, the inner
    // group adds 1 and the root's own length is left out, so the sum equals the depth.
    for (int i = 0; i < depth; ++i) tree += ",B" + std::to_string(i) + ":1):1";
    tree += ";";
    auto r = bio_faith_pd(text(tree.c_str()), text("A"), no());
    EXPECT_EQ(procedure_outcome(r), "{'pd': " + std::to_string(depth) + ".0}");
}

}  // namespace
