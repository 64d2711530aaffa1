// Reading expression trees from their JSON form.
//
// Depth: from_json recurses once per node, and every level of a tree is at
// least one level of JSON objects. The JSON reader refuses documents nested
// deeper than json::max_json_depth (128), so a tree read from parsed text
// cannot run the stack out, however hostile the pack.
#include "qo/expr/expr_node.h"

#include <array>
#include <charconv>
#include <optional>

#include "qo/core/parse_float.h"
#include "qo/expr/json_number.h"

namespace qo {

namespace {

constexpr std::array<std::string_view, expr_function_count> function_names = {
    "sin", "cos",   "tan",  "asin", "acos", "atan", "exp",      "expm1",
    "log", "log1p", "Abs",  "sinh", "cosh", "tanh", "LambertW", "LambertW",
};

constexpr double e_value = 2.718281828459045;
constexpr double pi_value = 3.141592653589793;

std::unexpected<std::string> fail(std::string text) { return std::unexpected(std::move(text)); }

// Matched exactly, case included; "LambertW" gives the principal branch.
std::optional<ExprFunction> function_named(std::string_view name) {
    for (std::size_t i = 0; i + 1 < function_names.size(); ++i)
        if (function_names[i] == name) return static_cast<ExprFunction>(i);
    return std::nullopt;
}

// Element i of an array as a finite number, else the fallback (also past the
// end of a short array).
double finite_element(const json::Array& items, std::size_t i, double fallback) {
    if (i >= items.size()) return fallback;
    return finite_json_number(items[i]).value_or(fallback);
}

// Shortest decimal text that reads back to x: 2 -> "2", 0.5 -> "0.5".
std::string shortest_text(double x) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, res.ptr);
}

// The branch node of a two-argument LambertW: {"n": 0} or {"n": -1}.
ExprResult<ExprFunction> lambert_branch(const json::Value& node) {
    const json::Value* n = node.find("n");
    if (n == nullptr || !n->is_number()) return fail("bad LambertW branch");
    // A text that does not read names no branch and is shown as written.
    const std::string& text = n->number_text();
    const std::optional<double> branch = parse_float(text);
    if (branch == 0.0) return ExprFunction::LambertW;
    if (branch == -1.0) return ExprFunction::LambertWLower;
    return fail("unsupported LambertW branch " + (branch ? shortest_text(*branch) : text));
}

ExprResult<ExprNode> read_call(const json::Value& f, const json::Value& a) {
    const std::string name = f.is_string() ? f.as_string() : std::string();
    std::optional<ExprFunction> function = function_named(name);
    if (!function) return fail("unsupported function " + name);
    if (*function == ExprFunction::LambertW) {
        if (!a.is_array() || a.size() < 1 || a.size() > 2) return fail("bad LambertW arguments");
        if (a.size() == 2) {
            auto branch = lambert_branch(a.as_array()[1]);
            if (!branch) return fail(std::move(branch).error());
            function = *branch;
        }
    }
    auto args = read_expr_list(a);
    if (!args) return fail(std::move(args).error());
    // The evaluator reads the first argument of every call, so a call
    // without one is refused here rather than met there.
    if (args->empty()) return fail("bad list");
    return ExprNode(ExprNode::Call{*function, std::move(*args)});
}

}  // namespace

std::string_view expr_function_name(ExprFunction f) { return function_names[static_cast<std::size_t>(f)]; }

ExprNode ExprNode::power(ExprNode base, ExprNode exponent) {
    return ExprNode(Power{std::make_shared<const ExprNode>(std::move(base)),
                          std::make_shared<const ExprNode>(std::move(exponent))});
}

// The keys are tried in a fixed order and the first that applies decides the
// node; other keys of the object are ignored.
ExprResult<ExprNode> ExprNode::from_json(const json::Value& value) {
    if (!value.is_object()) return fail("an expression node must be an object");

    if (const json::Value* n = value.find("n")) {
        const std::optional<double> x = finite_json_number(*n);
        if (!x) return fail("bad number");
        return ExprNode(Num{*x});
    }
    if (const json::Value* k = value.find("k"); k != nullptr && k->is_string()) {
        if (k->as_string() == "e") return ExprNode(Num{e_value});
        if (k->as_string() == "pi") return ExprNode(Num{pi_value});
        return fail("unknown constant " + k->as_string());
    }
    if (const json::Value* q = value.find("q"); q != nullptr && q->is_array()) {
        return ExprNode(Ratio{finite_element(q->as_array(), 0, 0.0), finite_element(q->as_array(), 1, 1.0)});
    }
    if (const json::Value* c = value.find("c")) {
        if (!c->is_array()) return fail("bad complex");
        return ExprNode(Complex{finite_element(c->as_array(), 0, 0.0), finite_element(c->as_array(), 1, 0.0)});
    }
    if (const json::Value* s = value.find("s")) {
        if (!s->is_string()) return fail("bad symbol");
        return ExprNode(Sym{s->as_string()});
    }
    if (const json::Value* terms = value.find("+")) {
        auto list = read_expr_list(*terms);
        if (!list) return fail(std::move(list).error());
        return ExprNode(Sum{std::move(*list)});
    }
    if (const json::Value* factors = value.find("*")) {
        auto list = read_expr_list(*factors);
        if (!list) return fail(std::move(list).error());
        return ExprNode(Product{std::move(*list)});
    }
    if (const json::Value* operands = value.find("^")) {
        auto list = read_expr_list(*operands);
        if (!list) return fail(std::move(list).error());
        if (list->size() < 2) return fail("bad power");
        // The last two nodes are base and exponent; any before them are dropped.
        ExprNode exponent = std::move(list->back());
        list->pop_back();
        return power(std::move(list->back()), std::move(exponent));
    }
    const json::Value* f = value.find("f");
    const json::Value* a = value.find("a");
    if (f == nullptr || a == nullptr) return fail("unknown expression node");
    return read_call(*f, *a);
}

ExprResult<ExprList> read_expr_list(const json::Value& value) {
    if (!value.is_array()) return fail("bad list");
    ExprList nodes;
    nodes.reserve(value.size());
    for (const json::Value& item : value.as_array()) {
        auto node = ExprNode::from_json(item);
        if (!node) return fail(std::move(node).error());
        nodes.push_back(std::move(*node));
    }
    return nodes;
}

namespace {

bool same_lists(const ExprList& a, const ExprList& b) { return a == b; }

struct SameNode {
    bool operator()(const ExprNode::Num& a, const ExprNode::Num& b) const { return a.value == b.value; }
    bool operator()(const ExprNode::Ratio& a, const ExprNode::Ratio& b) const {
        return a.numerator == b.numerator && a.denominator == b.denominator;
    }
    bool operator()(const ExprNode::Complex& a, const ExprNode::Complex& b) const {
        return a.re == b.re && a.im == b.im;
    }
    bool operator()(const ExprNode::Sym& a, const ExprNode::Sym& b) const { return a.name == b.name; }
    bool operator()(const ExprNode::Sum& a, const ExprNode::Sum& b) const { return same_lists(a.terms, b.terms); }
    bool operator()(const ExprNode::Product& a, const ExprNode::Product& b) const {
        return same_lists(a.factors, b.factors);
    }
    bool operator()(const ExprNode::Power& a, const ExprNode::Power& b) const {
        return a.base() == b.base() && a.exponent() == b.exponent();
    }
    bool operator()(const ExprNode::Call& a, const ExprNode::Call& b) const {
        return a.function == b.function && same_lists(a.args, b.args);
    }
    template <class A, class B>
    bool operator()(const A&, const B&) const {
        return false;
    }
};

}  // namespace

bool operator==(const ExprNode& a, const ExprNode& b) { return std::visit(SameNode{}, a.data(), b.data()); }

}  // namespace qo
