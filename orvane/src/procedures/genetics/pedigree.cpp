// Reading pedigrees given as parent-child pairs into a parent table.
#include "procedures/genetics/pedigree.h"

#include <unordered_set>
#include <utility>

#include "procedures/genetics/genetics_checks.h"
#include "qo/py/compare.h"
#include "runner/argument_checks.h"

namespace orvane::genetics {

using qo::Kind;
using qo::PyValue;

namespace {

// Shared by the check on the whole list and the check on each pair, so both kinds of malformed
// input are reported in the same words.
constexpr std::string_view pair_message = "pedigree edges are parent-child pairs without weights";

// The items of a List or Tuple, or nothing.
const std::vector<PyValue>* sequence_items(const PyValue& v) {
    // The pointer borrows the items held by v, so it must not outlive v.
    if (v.is(Kind::List)) return &v.list().items;
    if (v.is(Kind::Tuple)) return &v.tuple().items;
    return nullptr;
}

int32_t individual_of(Pedigree& ped, std::string_view name) {
    // The new number is the size of names before the name is appended, so index[name] is also its
    // position in names. The two must grow together.
    auto [it, added] = ped.index.try_emplace(std::string(name), static_cast<int32_t>(ped.names.size()));
    if (added) ped.names.emplace_back(name);
    return it->second;
}

// Depth-first walk from every child towards its ancestors, on an explicit
// stack so a long line of descent cannot exhaust the call stack. An
// individual met again while its own ancestry is being walked closes a
// cycle. Individuals are ranked as they finish, so parents rank first.
qo::PyResult rank_ancestors(Pedigree& ped, const std::vector<std::vector<int32_t>>& listed) {
    enum : uint8_t { unseen, started, finished };
    std::vector<uint8_t> state(ped.names.size(), unseen);
    ped.rank.assign(ped.names.size(), 0);
    int32_t next_rank = 0;
    std::vector<std::pair<int32_t, size_t>> stack;
    for (int32_t key : ped.children) {
        // Already ranked as an ancestor of an earlier child. Starting from children alone still
        // reaches everyone, since an individual enters names only as a child or as a parent of
        // one.
        if (state[static_cast<size_t>(key)] == finished) continue;
        state[static_cast<size_t>(key)] = started;
        stack.emplace_back(key, 0);
        while (!stack.empty()) {
            // x and next refer into the top entry of the stack. A push may reallocate the vector
            // and leave them dangling, so next is advanced before emplace_back and neither is used
            // after it.
            auto& [x, next] = stack.back();
            const std::vector<int32_t>& ps = listed[static_cast<size_t>(x)];
            if (next < ps.size()) {
                const int32_t p = ps[next++];
                if (state[static_cast<size_t>(p)] == finished) continue;
                // A started individual is still on the stack, which makes it a descendant of x or
                // x itself; listing it as a parent of x closes a loop.
                QO_CHECK(require(state[static_cast<size_t>(p)] != started, "the pedigree has a cycle"));
                state[static_cast<size_t>(p)] = started;
                stack.emplace_back(p, 0);
            } else {
                state[static_cast<size_t>(x)] = finished;
                // Reached only when all parents of x are finished, so they hold lower ranks. For C
                // with founders A and B, listed in that order, A gets 0, B 1 and C 2.
                ped.rank[static_cast<size_t>(x)] = next_rank++;
                stack.pop_back();
            }
        }
    }
    return PyValue::none();
}

}  // namespace

std::optional<int32_t> Pedigree::find(std::string_view name) const {
    auto it = index.find(std::string(name));
    if (it == index.end()) return std::nullopt;
    return it->second;
}

qo::Result<Pedigree> parse_pedigree(const PyValue& edges) {
    const std::vector<PyValue>* pairs = sequence_items(edges);
    QO_CHECK(require(pairs != nullptr, pair_message));
    // Checked before any pair is read, so an oversized list costs no work.
    QO_CHECK(require(pairs->size() <= max_pedigree_pairs,
                     joined({"pedigree: at most ", std::to_string(max_pedigree_pairs), " parent-child pairs"})));

    Pedigree ped;
    std::vector<std::vector<int32_t>> listed;  // by individual: its parents as listed
    std::unordered_set<uint64_t> listed_pairs;
    for (const PyValue& pair : *pairs) {
        const std::vector<PyValue>* items = sequence_items(pair);
        QO_CHECK(require(items != nullptr && items->size() == 2 && (*items)[0].is(Kind::Str) &&
                             (*items)[1].is(Kind::Str),
                         pair_message));
        const std::string_view parent_name = (*items)[0].str();
        const std::string_view child_name = (*items)[1].str();
        QO_CHECK(require(parent_name != child_name, "an individual cannot be its own parent"));
        // The child is numbered before the parent: a first pair (P, S) makes S individual 0 and P
        // individual 1.
        const int32_t child = individual_of(ped, child_name);
        const int32_t parent = individual_of(ped, parent_name);
        // Both individuals need a slot before the reference below is taken, because growing listed
        // later would invalidate it.
        listed.resize(ped.names.size());
        std::vector<int32_t>& child_parents = listed[static_cast<size_t>(child)];
        // An empty parent list marks the first appearance as a child. The test must come before
        // the push_back below, or the child would never be recorded.
        if (child_parents.empty()) ped.children.push_back(child);
        // Child in the high 32 bits, parent in the low 32, so each ordered pair has its own key.
        // Individual numbers are never negative, so the halves cannot overlap.
        const uint64_t key = (static_cast<uint64_t>(child) << 32) | static_cast<uint32_t>(parent);
        if (!listed_pairs.insert(key).second)
            QO_CHECK(require(false, joined({parent_name, " is listed twice as a parent of ", child_name})));
        child_parents.push_back(parent);
    }
    // Possible only once the whole list is read, since a child's two pairs may stand far apart.
    // One parent and three parents are both refused.
    for (int32_t child : ped.children) {
        if (listed[static_cast<size_t>(child)].size() != 2)
            QO_CHECK(require(false, joined({ped.names[static_cast<size_t>(child)],
                                            " must have exactly two parents listed (founders have none)"})));
    }
    QO_CHECK(rank_ancestors(ped, listed));
    // Everyone starts as a founder and only listed children are overwritten. is_founder looks at
    // the first slot alone, so both slots are set together.
    ped.parents.assign(ped.names.size(), {Pedigree::founder, Pedigree::founder});
    for (int32_t child : ped.children) {
        const auto& ps = listed[static_cast<size_t>(child)];
        ped.parents[static_cast<size_t>(child)] = {ps[0], ps[1]};
    }
    return ped;
}

}  // namespace orvane::genetics
