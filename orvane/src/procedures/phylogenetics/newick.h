// The procedures' Newick reader. A node is the Tuple (name, length or None,
// children List); leaves have no children.
//
// Trees may nest as deep as their text allows (a 20000-character text nests
// about 10000 levels), so neither the reader nor any walk over its trees
// recurses: walks use flatten_newick, which lists the nodes in pre-order
// with their parents and children. Visiting the list backwards reaches every
// child before its parent.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "qo/py/value.h"

namespace orvane {

using qo::PyResult;
using qo::PyValue;

// The Tuple (root, leaves): the root node and the leaf names in text order.
PyResult parse_newick(const PyValue& tree);

// One node of a flattened tree.
struct FlatNode {
    std::string_view label;        // borrowed from the node's Str
    std::optional<double> length;  // the branch above the node, if given
    int32_t parent = -1;           // -1 for the root
    uint32_t first_child = 0;      // its children are
    uint32_t child_count = 0;      //   FlatTree::children[first_child, first_child + child_count)

    bool is_leaf() const { return child_count == 0; }
};

// A tree read by parse_newick as flat lists. Holds a reference to the root,
// so the labels stay valid while the tree's Lists are left unchanged.
struct FlatTree {
    PyValue root;
    std::vector<FlatNode> nodes;     // pre-order: nodes[0] is the root, a parent precedes its children
    std::vector<uint32_t> children;  // node indices, each node's children in text order
};

// The nodes of a tree read by parse_newick, without recursion. A value that
// is not such a tree fails with kind Type.
qo::Result<FlatTree> flatten_newick(const PyValue& root);

}  // namespace orvane
