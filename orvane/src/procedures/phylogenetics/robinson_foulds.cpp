// bio_robinson_foulds: the symmetric difference of two trees' non-trivial
// splits, the trees taken as unrooted.
//
// A split is the side of an edge that does not hold the reference leaf (the
// smallest name). Comparing splits as Sets of names costs splits x leaves;
// instead, as in Day's algorithm, the leaves are numbered in a tree's text
// order turned round so that the reference leaf is 0. A node's leaves are
// then a run of consecutive numbers, and so is every side: the run itself,
// or, when it holds the reference, the run that is left. A split of one tree
// is thus one pair (first, last), exact and distinct; a split of the second
// tree is also a split of the first exactly when its leaves, numbered by the
// first tree, form a run (last - first + 1 = size) that the first tree has.
// Everything is linear in the nodes, and no walk recurses.
//
// Work is counted as the walk on Sets counts it: min over the leaf list
// (leaves - 1), then per inner node the test 2 <= size (1) and, when it
// holds, size <= n - 2 (2); finally rf's additions and division (3).
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "procedures/phylogenetics/newick.h"
#include "orvane/procedures/phylogenetics/phylogenetics_procedures.h"
#include "qo/py/arith.h"
#include "runner/argument_checks.h"
#include "runner/work_steps.h"

namespace orvane {

namespace {

// Min, max and count of a set of leaf numbers.
struct Span {
    uint32_t min = std::numeric_limits<uint32_t>::max();
    uint32_t max = 0;
    uint32_t size = 0;

    void add(const Span& o) {
        min = std::min(min, o.min);
        max = std::max(max, o.max);
        size += o.size;
    }
    bool is_run() const { return size > 0 && max - min + 1 == size; }
};

uint64_t key(uint32_t first, uint32_t last) { return (uint64_t{first} << 32) | last; }

// One tree's nodes with the leaves below each, numbered two ways: `own` in
// the tree's own leaf order (a run for every node) and `by_first` in the
// first tree's numbering.
struct Numbered {
    const FlatTree* tree;
    uint32_t n;
    uint32_t reference;               // own text position of the reference leaf
    std::vector<uint32_t> own_first;  // text position of each node's first leaf
    std::vector<uint32_t> leaf_count;
    std::vector<Span> by_first;  // the side of each node, in first-tree numbers
};

// The smallest name of the leaf list, as min() over it finds it.
qo::Result<uint32_t> reference_position(const PyValue& names) {
    const auto& list = names.list().items;
    uint32_t best = 0;
    for (uint32_t k = 1; k < list.size(); ++k)
        if (list[k].str() < list[best].str()) best = k;
    QO_CHECK(count_work_steps(list.size() - 1));
    return best;
}

// `first_number` gives each leaf's number in the first tree (rotated so the
// reference is 0), by the leaf's own text position.
Numbered number_tree(const FlatTree& tree, uint32_t n, uint32_t reference, const std::vector<uint32_t>& first_number) {
    const size_t count = tree.nodes.size();
    Numbered t{&tree,
               n,
               reference,
               std::vector<uint32_t>(count, 0),
               std::vector<uint32_t>(count, 0),
               std::vector<Span>(count)};
    std::vector<Span> below(count);
    uint32_t next_leaf = 0;
    for (size_t v = 0; v < count; ++v) {  // pre-order: leaves in text order
        t.own_first[v] = next_leaf;
        if (tree.nodes[v].is_leaf()) {
            const uint32_t number = first_number[next_leaf++];
            below[v] = {number, number, 1};
        }
    }
    for (size_t v = count; v-- > 0;) {  // children before parents
        const FlatNode& node = tree.nodes[v];
        if (node.is_leaf()) t.leaf_count[v] = 1;
        if (node.parent >= 0) {
            const auto p = static_cast<size_t>(node.parent);
            t.leaf_count[p] += t.leaf_count[v];
            below[p].add(below[v]);
        }
    }
    // A node that holds the reference has for its side everything outside
    // it: its parent's outside plus its siblings, passed down the one path.
    std::vector<Span> outside(count);
    for (size_t v = 0; v < count; ++v) {
        const bool holds = t.own_first[v] <= reference && reference < t.own_first[v] + t.leaf_count[v];
        t.by_first[v] = holds ? outside[v] : below[v];
        if (!holds) continue;
        const FlatNode& node = tree.nodes[v];
        for (uint32_t c = 0; c < node.child_count; ++c) {
            const uint32_t child = tree.children[node.first_child + c];
            if (t.own_first[child] <= reference && reference < t.own_first[child] + t.leaf_count[child]) {
                outside[child] = outside[v];
                for (uint32_t s = 0; s < node.child_count; ++s)
                    if (s != c) outside[child].add(below[tree.children[node.first_child + s]]);
            }
        }
    }
    return t;
}

// A node's side as a run of own numbers (reference at 0): its own run, or
// the run that remains around it.
struct OwnSide {
    uint32_t first;
    uint32_t size;
};

OwnSide own_side(const Numbered& t, size_t v) {
    const uint32_t lo = t.own_first[v];
    const uint32_t size = t.leaf_count[v];
    const uint32_t r = t.reference;
    if (r < lo) return {lo - r, size};
    if (r >= lo + size) return {lo + t.n - r, size};
    return {lo + size - r, t.n - size};  // the leaves after it, then those before it
}

// The split set's keys in own numbers, and the work of the walk.
qo::Result<std::unordered_set<uint64_t>> own_splits(const Numbered& t, std::vector<size_t>* firsts) {
    std::unordered_set<uint64_t> splits;
    uint64_t steps = 0;
    for (size_t v = t.tree->nodes.size(); v-- > 0;) {
        if (t.tree->nodes[v].is_leaf()) continue;
        const OwnSide side = own_side(t, v);
        steps += side.size >= 2 ? 3 : 1;
        if (side.size < 2 || side.size + 2 > t.n) continue;
        if (splits.insert(key(side.first, side.first + side.size - 1)).second && firsts) firsts->push_back(v);
    }
    QO_CHECK(count_work_steps(steps));
    return splits;
}

// The same taxa: equal name Sets (each list's names are distinct).
bool same_taxa(const std::unordered_map<std::string_view, uint32_t>& index, const PyValue& names2) {
    const auto& list = names2.list().items;
    if (list.size() != index.size()) return false;
    for (const PyValue& name : list)
        if (!index.count(name.str())) return false;
    return true;
}

}  // namespace

PyResult bio_robinson_foulds(PyValue tree1, PyValue tree2, PyValue /*one_way: always False*/) {
    QO_TRY(const PyValue read1, parse_newick(tree1));
    QO_TRY(const PyValue read2, parse_newick(tree2));
    const PyValue& names1 = read1.tuple().items[1];
    const PyValue& names2 = read2.tuple().items[1];

    std::unordered_map<std::string_view, uint32_t> position1;  // text position in tree 1
    for (const PyValue& name : names1.list().items)
        position1.emplace(name.str(), static_cast<uint32_t>(position1.size()));
    QO_CHECK(require(same_taxa(position1, names2), "both trees must have the same taxa"));
    const auto n = static_cast<uint32_t>(position1.size());
    QO_CHECK(count_work_steps(1));  // 4 <= the number of leaves
    QO_CHECK(require(n >= 4, "at least 4 taxa are needed"));

    QO_TRY(const FlatTree flat1, flatten_newick(read1.tuple().items[0]));
    QO_TRY(const FlatTree flat2, flatten_newick(read2.tuple().items[0]));

    // Tree 1's numbers, reference at 0, by each tree's own text positions.
    QO_TRY(const uint32_t reference1, reference_position(names1));
    std::vector<uint32_t> number1(n);
    for (uint32_t k = 0; k < n; ++k) number1[k] = (k + n - reference1) % n;
    const Numbered t1 = number_tree(flat1, n, reference1, number1);
    QO_TRY(const auto splits1, own_splits(t1, nullptr));

    QO_TRY(const uint32_t reference2, reference_position(names2));
    std::vector<uint32_t> number2(n);
    const auto& list2 = names2.list().items;
    for (uint32_t k = 0; k < n; ++k) number2[k] = number1[position1.at(list2[k].str())];
    const Numbered t2 = number_tree(flat2, n, reference2, number2);
    std::vector<size_t> distinct2;  // one node per distinct split of tree 2
    QO_TRY(const auto splits2, own_splits(t2, &distinct2));
    QO_CHECK(require(!splits1.empty() || !splits2.empty(), "both trees are unresolved stars"));

    size_t shared = 0;
    for (size_t v : distinct2) {
        const Span& side = t2.by_first[v];
        if (side.is_run() && splits1.count(key(side.min, side.max))) ++shared;
    }
    const auto count1 = static_cast<int64_t>(splits1.size());
    const auto count2 = static_cast<int64_t>(splits2.size());
    const auto shared_count = static_cast<int64_t>(shared);
    QO_TRY(const PyValue rf,
           qo::add(PyValue::from_i64(count1 - shared_count), PyValue::from_i64(count2 - shared_count)));
    QO_TRY(const PyValue total, qo::add(PyValue::from_i64(count1), PyValue::from_i64(count2)));
    QO_TRY(const PyValue rf_normalized, qo::truediv(rf, total));
    return PyValue::new_dict({{PyValue::new_str("rf"), rf}, {PyValue::new_str("rf_normalized"), rf_normalized}});
}

}  // namespace orvane
