// Faith's phylogenetic diversity: the total length of the branches that lie
// on a path from an observed taxon to the root, each counted once. Lengths
// are summed exactly as the decimals they were written as, so 0.1 + 0.2
// gives the double nearest 0.3.
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "orvane/procedures/ecology/ecology_procedures.h"
#include "procedures/ecology/ecology_values.h"
#include "procedures/phylogenetics/newick.h"
#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/containers.h"
#include "qo/py/methods.h"
#include "qo/py/repr.h"
#include "runner/argument_checks.h"

namespace orvane {

using namespace ecology;

namespace {

// A node is the Tuple (name, length or None, children List).
const PyValue& node_name(const PyValue& node) { return node.tuple().items[0]; }
const PyValue& node_length(const PyValue& node) { return node.tuple().items[1]; }
const qo::ValueVec& node_children(const PyValue& node) { return node.tuple().items[2].list().items; }

// The exact rational of a length's shortest decimal text.
PyResult decimal_length(const PyValue& length) {
    if (length.is(qo::Kind::Float) && !std::isfinite(length.as_float()))
        return require(false, "every branch length must be a finite number");
    const PyValue text = PyValue::new_str(qo::repr(length));
    return qo::builtin_fraction(std::span<const PyValue>(&text, 1));
}

struct WalkFrame {
    const PyValue* node;
    bool is_root;
    size_t next_child = 0;
    bool hit = false;
};

// Walks the tree children first (without recursion, so deep trees cannot
// exhaust the stack) and adds each branch whose subtree holds an observed
// taxon; the root's own branch never counts. Returns the exact total.
PyResult faith_walk(const PyValue& root, const std::unordered_set<std::string_view>& observed) {
    PyValue total = PyValue::from_ratio(qo::BigRational());
    std::vector<WalkFrame> stack{{&root, true}};
    while (!stack.empty()) {
        WalkFrame& frame = stack.back();
        const qo::ValueVec& children = node_children(*frame.node);
        if (frame.next_child < children.size()) {
            const PyValue* child = &children[frame.next_child++];
            stack.push_back({child, false});
            continue;
        }
        if (children.empty()) frame.hit = observed.contains(node_name(*frame.node).str());
        if (frame.hit && !frame.is_root) {
            const PyValue& length = node_length(*frame.node);
            QO_CHECK(require(!length.is_none(), "every branch needs a length"));
            QO_TRY(PyValue exact, decimal_length(length));
            QO_TRY(total, qo::add(total, exact));
        }
        const bool hit = frame.hit;
        stack.pop_back();
        if (!stack.empty()) stack.back().hit = stack.back().hit || hit;
    }
    return total;
}

}  // namespace

PyResult bio_faith_pd(PyValue tree, PyValue taxa, PyValue /*unrooted*/) {
    QO_TRY(PyValue parsed, parse_newick(tree));
    const PyValue root = parsed.tuple().items[0];
    const PyValue leaves = parsed.tuple().items[1];

    PyValue names = PyValue::new_list({});
    if (taxa.is(qo::Kind::Str)) {
        QO_TRY(names, qo::call_method(taxa, "split", {}));
    }
    std::unordered_set<std::string_view> observed;
    bool distinct = true;
    for (const PyValue& name : list_items(names)) distinct = observed.insert(name.str()).second && distinct;
    QO_CHECK(require(distinct && !observed.empty(), "give the observed taxa as distinct names separated by spaces"));

    std::unordered_set<std::string_view> leaf_names;
    for (const PyValue& leaf : list_items(leaves)) leaf_names.insert(leaf.str());
    for (const PyValue& name : list_items(names))
        QO_CHECK(require(leaf_names.contains(name.str()), qo::to_string(name) + " is not a leaf of the tree"));

    QO_TRY(PyValue total, faith_walk(root, observed));
    QO_TRY(PyValue pd, qo::builtin_float(total));
    return dict_of({{"pd", pd}});
}

}  // namespace orvane
