// bio_fitch_parsimony: the small-parsimony score of a rooted bifurcating
// tree for aligned leaf sequences, unit cost per change.
//
// The score per site is the minimum of the root's cost table of the
// Sankoff recursion (cost_v(a) = sum over children of min_b cost_w(b) +
// [a != b]). On a strictly bifurcating tree with unit costs that minimum is
// exactly the number of union steps of Fitch's set algorithm, which runs
// here on letter bit masks over the flattened tree: linear per site, no
// recursion however deep the tree.
//
// Work is counted as the cost tables count it: per site with k distinct
// letters, each inner node costs 4k^2 steps (for each letter and each of
// its two children, k additions, a minimum over k, and one addition to the
// total), the root's minimum k - 1 and the score's addition 1.
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "procedures/phylogenetics/newick.h"
#include "orvane/procedures/phylogenetics/phylogenetics_procedures.h"
#include "qo/py/methods.h"
#include "runner/argument_checks.h"
#include "runner/work_steps.h"

namespace orvane {

namespace {

using qo::Kind;

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_name_char(char c) { return is_ascii_letter(c) || (c >= '0' && c <= '9') || c == '_'; }
char to_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

struct Token {
    std::string_view name;
    std::string_view sequence;
};

// A token matching ([A-Za-z][A-Za-z0-9_]*):([A-Za-z]+) as a whole.
std::optional<Token> read_token(std::string_view token) {
    const size_t colon = token.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    const std::string_view name = token.substr(0, colon);
    const std::string_view sequence = token.substr(colon + 1);
    if (!is_ascii_letter(name.front()) || sequence.empty()) return std::nullopt;
    for (char c : name)
        if (!is_name_char(c)) return std::nullopt;
    for (char c : sequence)
        if (!is_ascii_letter(c)) return std::nullopt;
    return Token{name, sequence};
}

// The sequences by name in token order, upper-cased. The names are views
// into the token Strs, which `tokens` keeps alive.
struct Sequences {
    PyValue tokens;
    std::unordered_map<std::string_view, size_t> index;
    std::vector<std::string> upper;
};

qo::Result<Sequences> read_states(const PyValue& states) {
    QO_CHECK(require(states.is(Kind::Str), "states must be written as name:SEQUENCE pairs"));
    Sequences seqs;
    QO_TRY(seqs.tokens, qo::call_method(states, "split", {}));
    for (const PyValue& token : seqs.tokens.list().items) {
        const auto read = read_token(token.str());
        QO_CHECK(require(read.has_value(), "cannot read '" + std::string(token.str()) + "': write name:SEQUENCE"));
        QO_CHECK(require(!seqs.index.count(read->name), std::string(read->name) + " is given twice"));
        std::string upper(read->sequence);
        for (char& c : upper) c = to_upper(c);
        seqs.index.emplace(read->name, seqs.upper.size());
        seqs.upper.push_back(std::move(upper));
    }
    return seqs;
}

// Equal name Sets: both the tokens' names and the leaves are distinct.
bool same_names(const Sequences& seqs, const PyValue& leaves) {
    const auto& list = leaves.list().items;
    if (list.size() != seqs.index.size()) return false;
    for (const PyValue& name : list)
        if (!seqs.index.count(name.str())) return false;
    return true;
}

}  // namespace

PyResult bio_fitch_parsimony(PyValue tree, PyValue states, PyValue /*lower_bound: always False*/) {
    QO_TRY(const PyValue read, parse_newick(tree));
    QO_TRY(const FlatTree flat, flatten_newick(read.tuple().items[0]));
    for (const FlatNode& node : flat.nodes)
        QO_CHECK(require(node.is_leaf() || node.child_count == 2,
                         "the tree must be rooted and strictly bifurcating (two children per internal node)"));

    QO_TRY(const Sequences seqs, read_states(states));
    const PyValue& leaves = read.tuple().items[1];
    QO_CHECK(require(same_names(seqs, leaves), "give one sequence for every leaf of the tree, and no others"));
    const size_t length = seqs.upper.front().size();
    bool aligned = true;
    for (const std::string& s : seqs.upper) aligned = aligned && s.size() == length;
    QO_CHECK(require(aligned, "all sequences must have the same length (aligned)"));

    // Each leaf's sequence; inner nodes in reverse pre-order (children first).
    const size_t node_count = flat.nodes.size();
    std::vector<const std::string*> leaf_sequence(node_count, nullptr);
    std::vector<uint32_t> inner_nodes;
    for (size_t v = node_count; v-- > 0;) {
        const FlatNode& node = flat.nodes[v];
        if (node.is_leaf())
            leaf_sequence[v] = &seqs.upper[seqs.index.at(node.label)];
        else
            inner_nodes.push_back(static_cast<uint32_t>(v));
    }
    const uint64_t inner_count = inner_nodes.size();

    std::vector<uint32_t> letters(node_count, 0);
    int64_t score = 0;
    for (size_t site = 0; site < length; ++site) {
        uint32_t alphabet = 0;
        for (const std::string& s : seqs.upper) alphabet |= uint32_t{1} << (s[site] - 'A');
        for (size_t v = 0; v < node_count; ++v)
            if (leaf_sequence[v]) letters[v] = uint32_t{1} << ((*leaf_sequence[v])[site] - 'A');
        for (uint32_t v : inner_nodes) {
            const FlatNode& node = flat.nodes[v];
            const uint32_t left = letters[flat.children[node.first_child]];
            const uint32_t right = letters[flat.children[node.first_child + 1]];
            const uint32_t both = left & right;
            letters[v] = both ? both : left | right;
            if (!both) ++score;
        }
        const uint64_t k = static_cast<uint64_t>(std::popcount(alphabet));
        QO_CHECK(count_work_steps(inner_count * 4 * k * k + (k - 1) + 1));
    }
    return PyValue::new_dict({{PyValue::new_str("score"), PyValue::from_i64(score)}});
}

}  // namespace orvane
