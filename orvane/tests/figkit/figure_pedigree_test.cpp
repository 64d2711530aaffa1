// The figure side's pedigree reader and ancestry lookups.
#include "figkit/figure_pedigree.h"

#include <gtest/gtest.h>

#include "kit_request.h"

namespace orvane::figkit {
namespace {

using test::KitRequest;
using test::text_input;

// Pins down how pedigree text becomes parent-child pairs, how a request's input is turned into
// such pairs or refused, and how parents and ancestors are looked up in them. The shared sample
// makes S and T full siblings, children of P and Q, and X the child of both. X therefore reaches P
// and Q along two paths, which lets the ancestor test show that each is listed once.
const Pedigree cousins = {{"P", "S"}, {"Q", "S"}, {"P", "T"}, {"Q", "T"}, {"S", "X"}, {"T", "X"}};

TEST(FigurePedigree, ReadsTextPieces) {
    struct Case {
        const char* text;
        Pedigree edges;
    };
    // Commas part the pieces and the first dash splits each one, so A-B-C gives A and B-C. A piece
    // with no dash is dropped, an empty side is kept, and outer spaces go, Unicode ones included.
    const Case cases[] = {
        {"P-S, Q-S, P-T, Q-T, S-X, T-X", cousins},
        {" A - B ,,C,D-E ", {{"A", "B"}, {"D", "E"}}},
        {"A-B-C", {{"A", "B-C"}}},
        {"-B,C-", {{"", "B"}, {"C", ""}}},
        {"\u00a0M\u2003-\u3000N", {{"M", "N"}}},
        {"no relation here", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(pedigree_from_text(c.text), c.edges) << c.text;
}

TEST(FigurePedigree, ReadsTheInputAsTextOrEdgesAndRefusesOtherTypes) {
    const qo::Pack text_pack = test::probe_pack({{"pedigree", "text"}});
    KitRequest as_text(text_pack, "figkit_probe", {text_input("pedigree", "P-S, Q-S")});
    EXPECT_EQ(read_figure_pedigree(as_text.request()), (Pedigree{{"P", "S"}, {"Q", "S"}}));

    KitRequest as_edges(orvane::pack(), "bio_pedigree_inbreeding",
                        {text_input("pedigree", "P-S, Q-S, P-T, Q-T, S-X, T-X"), text_input("individual", "X")});
    EXPECT_EQ(read_figure_pedigree(as_edges.request()), cousins);

    const qo::Pack number_pack = test::probe_pack({{"pedigree", "number"}});
    KitRequest as_number(number_pack, "figkit_probe", {{"pedigree", qo::InputValue::Float{2.0}}});
    EXPECT_FALSE(read_figure_pedigree(as_number.request()));
    KitRequest missing(text_pack, "figkit_probe", {});
    EXPECT_FALSE(read_figure_pedigree(missing.request()));
}

TEST(FigurePedigree, ParentsAncestorsAndLabels) {
    EXPECT_EQ(pedigree_parents(cousins, "X"), (std::vector<std::string>{"S", "T"}));
    EXPECT_TRUE(pedigree_parents(cousins, "P").empty());
    // Repeated edges are not merged, so A counts twice as a parent.
    EXPECT_EQ(pedigree_parents({{"A", "B"}, {"A", "B"}}, "B"), (std::vector<std::string>{"A", "A"}));
    EXPECT_EQ(pedigree_ancestors(cousins, "X"), (std::vector<std::string>{"S", "T", "P", "Q"}));
    // A cycle has to end the walk; A comes back through B and is listed as its own ancestor.
    EXPECT_EQ(pedigree_ancestors({{"A", "B"}, {"B", "A"}}, "A"), (std::vector<std::string>{"B", "A"}));
    EXPECT_TRUE(pedigree_ancestors(cousins, "P").empty());
    EXPECT_EQ(edge_labels({{"P", "S"}, {"", "B"}}), (std::vector<std::string>{"P-S", "-B"}));
}

TEST(FigurePedigree, ListHelpers) {
    std::vector<std::string> names{"S", "T", "P", "Q"};
    retain_listed(names, {"P", "Q", "R"});
    EXPECT_EQ(names, (std::vector<std::string>{"P", "Q"}));
    EXPECT_EQ(position_of({"a", "b", "b"}, "b"), 1u);
    EXPECT_FALSE(position_of({"a"}, "A"));
}

}  // namespace
}  // namespace orvane::figkit
