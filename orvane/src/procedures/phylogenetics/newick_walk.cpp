// flatten_newick: the nodes of a read tree in pre-order, by an explicit
// stack, with each node's parent and children.
#include <string>
#include <unordered_set>
#include <utility>

#include "procedures/phylogenetics/newick.h"

namespace orvane {

namespace {

using qo::Kind;

qo::PyError not_a_tree() { return qo::PyError::type("not a tree read from Newick text"); }

bool is_node(const PyValue& v) {
    if (!v.is(Kind::Tuple)) return false;
    const auto& parts = v.tuple().items;
    return parts.size() == 3 && parts[0].is(Kind::Str) && (parts[1].is_none() || parts[1].is(Kind::Float)) &&
           parts[2].is(Kind::List);
}

}  // namespace

qo::Result<FlatTree> flatten_newick(const PyValue& root) {
    FlatTree tree;
    tree.root = root;
    struct Pending {
        const PyValue* node;
        int32_t parent;
        size_t slot;  // its place in the parent's block of `children`
    };
    std::vector<Pending> pending{{&root, -1, 0}};
    // A node met twice (a List made to hold its own ancestor) is no tree.
    std::unordered_set<const qo::Object*> seen;
    while (!pending.empty()) {
        const Pending next = pending.back();
        pending.pop_back();
        if (!is_node(*next.node) || !seen.insert(next.node->object()).second) return qo::fail(not_a_tree());
        const auto& parts = next.node->tuple().items;
        const auto& kids = parts[2].list().items;
        const auto index = static_cast<uint32_t>(tree.nodes.size());
        if (next.parent >= 0) tree.children[next.slot] = index;
        FlatNode flat;
        flat.label = parts[0].str();
        if (parts[1].is(Kind::Float)) flat.length = parts[1].as_float();
        flat.parent = next.parent;
        flat.first_child = static_cast<uint32_t>(tree.children.size());
        flat.child_count = static_cast<uint32_t>(kids.size());
        tree.nodes.push_back(flat);
        tree.children.resize(tree.children.size() + kids.size());
        for (size_t k = kids.size(); k-- > 0;)
            pending.push_back({&kids[k], static_cast<int32_t>(index), flat.first_child + k});
    }
    return tree;
}

}  // namespace orvane
