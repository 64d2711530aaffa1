// parse_newick: a recursive-descent reading of Newick text, run on an
// explicit stack so that nesting depth costs heap, never call stack.
//
//   parse_newick -> normalise (drop white space, trailing ";")
//                -> Reader::read_tree (begin_node / finish_node / close_list)
//                -> leaf_names (pre-order) -> uniqueness
//
// Positions advance and are compared as Ints would be in the descent: each
// "position below the text length" test counts one work step, and so does
// each advance of the position, so the work count is that of the descent.
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "procedures/phylogenetics/newick.h"
#include "qo/py/builtins.h"
#include "qo/py/methods.h"
#include "qo/py/regex.h"
#include "qo/py/work_limit.h"
#include "runner/argument_checks.h"

namespace orvane {

namespace {

using qo::Kind;
using qo::Status;
template <class T>
using Result = qo::Result<T>;

constexpr std::string_view kNumberPattern = R"([-+]?(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][-+]?\d+)?)";

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }
bool is_label_char(char c) { return is_ascii_letter(c) || is_ascii_digit(c) || c == '_' || c == '.'; }

// A leaf name matches [A-Za-z][A-Za-z0-9_]* as a whole.
bool is_leaf_name(std::string_view label) {
    if (label.empty() || !is_ascii_letter(label.front())) return false;
    for (char c : label)
        if (c == '.') return false;  // the label pattern admits nothing else outside the name pattern
    return true;
}

// White space removed everywhere, then every trailing ";".
PyResult normalise(const PyValue& tree) {
    const PyValue sub_args[] = {PyValue::new_str(""), tree, PyValue::from_i64(0)};
    QO_TRY(PyValue squeezed, qo::regex_arg("sub", PyValue::new_str(R"(\s+)"), sub_args));
    const PyValue strip_args[] = {PyValue::new_str(";")};
    return qo::call_method(squeezed, "rstrip", strip_args);
}

class Reader {
public:
    Reader(std::string_view text, const qo::RePattern& number) : text_(text), number_search_(number.match_form, text) {}

    PyResult read_tree();
    bool at_end() const { return pos_ == text_.size(); }

private:
    // The character at the position, or 0 past the end; counts the test.
    Result<char> peek() {
        QO_CHECK(qo::count_work_step());
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }
    Status advance(size_t by) {
        QO_CHECK(qo::count_work_step());
        pos_ += by;
        return {};
    }

    PyResult finish_node(std::vector<PyValue> children);
    PyResult read_length();

    std::string_view text_;  // bytes; every delimiter and label character is ASCII
    size_t pos_ = 0;
    qo::EngineSearch number_search_;
};

// Nodes begin with "(" (a child list, pushed as a frame) or with their
// label; a finished node goes into its parent's frame, then the parent's
// list goes on at "," or closes at ")".
PyResult Reader::read_tree() {
    std::vector<std::vector<PyValue>> open_lists;
    for (;;) {
        QO_TRY(const char c, peek());
        if (c == '(') {
            QO_CHECK(advance(1));
            open_lists.emplace_back();
            continue;
        }
        std::vector<PyValue> children;
        for (;;) {
            QO_TRY(PyValue node, finish_node(std::move(children)));
            if (open_lists.empty()) return node;
            open_lists.back().push_back(std::move(node));
            QO_TRY(const char next, peek());
            if (next == ',') {
                QO_CHECK(advance(1));
                break;
            }
            QO_TRY(const char close, peek());
            QO_CHECK(require(close == ')', "unbalanced parentheses in the tree"));
            QO_CHECK(advance(1));
            children = std::move(open_lists.back());
            open_lists.pop_back();
        }
    }
}

// The label, the optional ":" length and the leaf rule of one node.
PyResult Reader::finish_node(std::vector<PyValue> children) {
    const size_t start = pos_;
    size_t end = start;
    while (end < text_.size() && is_label_char(text_[end])) ++end;
    const std::string_view label = text_.substr(start, end - start);
    QO_CHECK(advance(end - start));
    PyValue length;
    QO_TRY(const char c, peek());
    if (c == ':') {
        QO_CHECK(advance(1));
        QO_TRY(length, read_length());
    }
    if (children.empty()) QO_CHECK(require(is_leaf_name(label), "every leaf needs a name"));
    return PyValue::new_tuple({PyValue::new_str(label), std::move(length), PyValue::new_list(std::move(children))});
}

PyResult Reader::read_length() {
    const auto found = number_search_.find(pos_, true);
    if (!found) return qo::fail(found.error());
    QO_CHECK(require(found->has_value(), "a branch length must be a number"));
    const qo::GroupSpan whole = (**found)[0];
    QO_CHECK(advance(whole.end - whole.start));
    return qo::builtin_float(PyValue::new_str(text_.substr(whole.start, whole.end - whole.start)));
}

// The leaf labels in pre-order, left to right: their order in the text.
PyValue leaf_names(const PyValue& root) {
    std::vector<PyValue> names;
    std::vector<const PyValue*> pending{&root};
    while (!pending.empty()) {
        const PyValue& node = *pending.back();
        pending.pop_back();
        const auto& parts = node.tuple().items;
        const auto& children = parts[2].list().items;
        if (children.empty()) names.push_back(parts[0]);
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(&*it);
    }
    return PyValue::new_list(std::move(names));
}

bool all_distinct(const PyValue& names) {
    const auto& items = names.list().items;
    std::unordered_set<std::string_view> seen;
    seen.reserve(items.size());
    for (const PyValue& name : items)
        if (!seen.insert(name.str()).second) return false;
    return true;
}

}  // namespace

PyResult parse_newick(const PyValue& tree) {
    QO_CHECK(require(tree.is(Kind::Str), "the tree must be a Newick string"));
    QO_TRY(const PyValue text, normalise(tree));
    QO_TRY(const auto number, qo::compile_regex(kNumberPattern));
    Reader reader(text.str(), *number);
    QO_TRY(PyValue root, reader.read_tree());
    QO_CHECK(require(reader.at_end(), "unreadable text after the tree"));
    PyValue names = leaf_names(root);
    QO_CHECK(require(all_distinct(names), "leaf names must be unique"));
    return PyValue::new_tuple({std::move(root), std::move(names)});
}

}  // namespace orvane
