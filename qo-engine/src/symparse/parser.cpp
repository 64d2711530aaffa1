// The expression grammar of Python 3 over maths-text tokens, by recursive
// descent. Levels, loosest first:
//
//   input -> star_item -> expression (lambda, a if b else c)
//         -> keyword_chain (or, and) -> inversion (not, comparisons)
//         -> operator_level (| ^ & << >> + - * / // % @) -> factor (signs, **)
//         -> primary (calls, attributes) -> atom
//
// Only numbers, names, + - * / **, signs and calls of a plain name keep
// their structure; everything else becomes an Opaque node of a fixed size.
#include <algorithm>
#include <array>

#include "symparse/parse_node.h"

namespace qo {

namespace {

// Turns a list of tokens into one ParseNode tree, or into nothing as soon as a rule fails.
// parse_expression_tokens starts a Parser at input, which must reach the End token for the parse
// to count. The level methods call one another down to atom and share one cursor, pos_, that moves
// only forward, since looking one token ahead settles each choice. A method that succeeds leaves
// the cursor on the first token it did not use. Making an Opaque node measures its parts with
// parse_node_size and then drops them.
constexpr std::array<std::string_view, 35> kPythonKeywords = {
    "False", "None",     "True",  "and",    "as",     "assert", "async",  "await", "break",
    "class", "continue", "def",   "del",    "elif",   "else",   "except", "finally", "for",
    "from",  "global",   "if",    "import", "in",     "is",     "lambda", "nonlocal", "not",
    "or",    "pass",     "raise", "return", "try",    "while",  "with",   "yield",
};

// The match is exact and case-sensitive. "True", "False" and "None" are in the list too, so atom
// must test for them before it asks this.
bool is_keyword(std::string_view name) {
    return std::find(kPythonKeywords.begin(), kPythonKeywords.end(), name) != kPythonKeywords.end();
}

using Node = std::optional<ParseNode>;
using K = ParseNode::Kind;

// Takes both operands by value so that callers can move whole subtrees in; children[0] is the left
// side, on which parse_node_size and the order of "-" and "/" depend.
ParseNode binop(ParseNode a, ParseNode b, char op) {
    ParseNode n;
    n.kind = K::BinOp;
    n.op = op;
    n.children.push_back(std::move(a));
    n.children.push_back(std::move(b));
    return n;
}

// The operator levels from the loosest; the last one sits on the factor.
constexpr size_t kOperatorLevels = 6;
// Row 0 binds loosest. Shorter rows are filled up with empty views, which level_operator skips.
constexpr std::array<std::array<std::string_view, 5>, kOperatorLevels> kLevelOps = {{
    {"|"}, {"^"}, {"&"}, {"<<", ">>"}, {"+", "-"}, {"*", "/", "//", "%", "@"},
}};
constexpr std::array<std::string_view, 6> kComparisonOps = {"==", "!=", "<", ">", "<=", ">="};

class Parser {
public:
    // Keeps a reference, so the tokens must outlive the parser. They must not be empty and must
    // finish with End, because peek answers with the last token once the cursor runs past it.
    explicit Parser(const std::vector<ParseToken>& tokens) : t_(tokens) {}

    // One item without a comma is returned with its structure; a comma makes a tuple, even after a
    // single item. "x, y" is Opaque of size 2 + 2 + 2 = 6, and "x," is Opaque of size 4.
    Node input() {
        if (at_end()) return std::nullopt;
        uint64_t total = 0;
        size_t items = 0;
        bool comma = false;
        Node first;
        do {
            Node item = star_item();
            if (!item) return std::nullopt;
            total += parse_node_size(*item);
            if (items++ == 0) first = std::move(item);
            if (!is_op(",")) break;
            ++pos_;
            // Remembered because a trailing comma ends the loop with items still at 1, and only
            // this flag then tells "x," from "x".
            comma = true;
        } while (!at_end());
        // Tokens left over after a complete item, as in "x y", fail the whole text.
        if (!at_end()) return std::nullopt;
        if (items == 1 && !comma) return first;
        return ParseNode::opaque(total + 2);
    }

private:
    // ---- token tests --------------------------------------------------------
    const ParseToken& peek(size_t ahead = 0) const { return t_[std::min(pos_ + ahead, t_.size() - 1)]; }
    bool at_end() const { return peek().kind == ParseTokenKind::End; }
    // Compares the whole token, so "*" does not match a "**" token and the order in which
    // operators are tried does not matter.
    bool is_op(std::string_view s, size_t ahead = 0) const {
        return peek(ahead).kind == ParseTokenKind::Op && peek(ahead).text == s;
    }
    bool is_name(std::string_view s, size_t ahead = 0) const {
        return peek(ahead).kind == ParseTokenKind::Name && peek(ahead).text == s;
    }
    bool eat_op(std::string_view s) {
        if (!is_op(s)) return false;
        ++pos_;
        return true;
    }
    bool eat_name(std::string_view s) {
        if (!is_name(s)) return false;
        ++pos_;
        return true;
    }

    // ---- levels -------------------------------------------------------------
    Node star_item() {
        // The starred operand starts below the comparisons, so in "*a < b" the "<" is left over
        // and the caller fails on it.
        if (eat_op("*")) {
            Node a = operator_level(0);
            if (!a) return std::nullopt;
            return ParseNode::opaque(parse_node_size(*a) + 2);
        }
        Node a = expression();
        if (!a || !eat_op(":=")) return a;
        Node b = expression();
        if (!b) return std::nullopt;
        return ParseNode::opaque(parse_node_size(*a) + parse_node_size(*b) + 1);
    }

    // The value and the condition are keyword chains, while the part after "else" is a full
    // expression, so conditionals nest to the right and may end in a lambda. "a if b else c" has
    // size 2 + 2 + 2 + 1 = 7.
    Node expression() {
        if (eat_name("lambda")) return lambda();
        Node value = keyword_chain(false);
        if (!value || !eat_name("if")) return value;
        Node condition = keyword_chain(false);
        if (!condition || !eat_name("else")) return std::nullopt;
        Node alternative = expression();
        if (!alternative) return std::nullopt;
        return ParseNode::opaque(parse_node_size(*value) + parse_node_size(*condition) + parse_node_size(*alternative) + 1);
    }

    // Entered after "lambda". The parameter list is only scanned up to ":", counting names:
    // "lambda x, y: x" has size 2 + 2 * 2 + 2 = 8. A default value such as the 1 in "x=1" is
    // neither a name nor a listed operator, so it fails; so does End, which keeps the loop finite.
    Node lambda() {
        uint64_t names = 0;
        while (!is_op(":")) {
            const ParseToken& tok = peek();
            if (tok.kind == ParseTokenKind::Name && !is_keyword(tok.text)) {
                ++names;
            } else if (!(is_op("*") || is_op("**") || is_op(",") || is_op("/") || is_op("="))) {
                return std::nullopt;
            }
            ++pos_;
        }
        ++pos_;
        Node body = expression();
        if (!body) return std::nullopt;
        return ParseNode::opaque(parse_node_size(*body) + 2 * names + 2);
    }

    // "or" of conjunctions, or (inner) "and" of inversions.
    Node keyword_chain(bool conjunction) {
        const std::string_view word = conjunction ? "and" : "or";
        // The "or" form calls this method again for its operands, which makes "and" bind tighter:
        // "a or b and c" is 2 + 6 + 2 = 10.
        auto operand = [&]() { return conjunction ? inversion() : keyword_chain(true); };
        Node first = operand();
        if (!first || !is_name(word)) return first;
        uint64_t total = parse_node_size(*first);
        while (eat_name(word)) {
            Node next = operand();
            if (!next) return std::nullopt;
            total += parse_node_size(*next);
        }
        // The 2 is added once for the whole chain, however many words it has: "a or b or c" is 6 +
        // 2 = 8.
        return ParseNode::opaque(total + 2);
    }

    // A comparison operator at the cursor is consumed; false when there is
    // none; nothing when a "not" is not followed by "in".
    std::optional<bool> comparison_operator() {
        for (std::string_view o : kComparisonOps)
            if (eat_op(o)) return true;
        if (eat_name("in")) return true;
        if (is_name("not")) {
            // After a complete operand "not" can only begin "not in", so "a not b" is an error and
            // not merely the end of the comparison.
            if (!is_name("in", 1)) return std::nullopt;
            pos_ += 2;
            return true;
        }
        if (eat_name("is")) {
            // The result is ignored because "not" is optional here; "is not" counts as one
            // operator.
            eat_name("not");
            return true;
        }
        return false;
    }

    // "not" takes another inversion as its operand, so "not a < b" negates the whole comparison. A
    // chain of comparisons becomes one flat node: "x < y < z" is 6 for the names, 2 for the
    // operators and 1 more, 9 in all.
    Node inversion() {
        if (eat_name("not")) {
            Node a = inversion();
            if (!a) return std::nullopt;
            return ParseNode::opaque(parse_node_size(*a) + 2);
        }
        Node first = operator_level(0);
        if (!first) return std::nullopt;
        uint64_t total = parse_node_size(*first);
        uint64_t operators = 0;
        for (;;) {
            auto op = comparison_operator();
            if (!op) return std::nullopt;
            if (!*op) break;
            Node next = operator_level(0);
            if (!next) return std::nullopt;
            total += parse_node_size(*next);
            ++operators;
        }
        if (operators == 0) return first;
        return ParseNode::opaque(total + operators + 1);
    }

    // The view returned points into kLevelOps and not into a token, so it stays valid while the
    // right operand is parsed.
    std::optional<std::string_view> level_operator(size_t level) {
        for (std::string_view o : kLevelOps[level])
            if (!o.empty() && eat_op(o)) return o;
        return std::nullopt;
    }

    // Each round folds the result so far into the left operand, which makes the operators
    // left-associative: "a - b - c" becomes (a - b) - c. An operator without structure, such as
    // "%", folds both sides into an Opaque node, and a later "+" can still have that node as a
    // child.
    Node operator_level(size_t level) {
        auto next_level = [&]() { return level + 1 < kOperatorLevels ? operator_level(level + 1) : factor(); };
        Node a = next_level();
        if (!a) return std::nullopt;
        while (auto op = level_operator(level)) {
            Node b = next_level();
            if (!b) return std::nullopt;
            if (*op == "+" || *op == "-" || *op == "*" || *op == "/")
                a = binop(std::move(*a), std::move(*b), (*op)[0]);
            else
                a = ParseNode::opaque(parse_node_size(*a) + parse_node_size(*b) + 2);
        }
        return a;
    }

    // A sign applies to a whole factor, and "**" is read below it, so "-2**2" is a Unary over the
    // power.
    Node factor() {
        if (is_op("+") || is_op("-")) {
            const char sign = peek().text[0];
            ++pos_;
            Node a = factor();
            if (!a) return std::nullopt;
            ParseNode n;
            n.kind = K::Unary;
            n.op = sign;
            n.children.push_back(std::move(*a));
            return n;
        }
        if (eat_op("~")) {
            Node a = factor();
            if (!a) return std::nullopt;
            return ParseNode::opaque(parse_node_size(*a) + 2);
        }
        if (is_name("await")) return std::nullopt;
        Node base = primary();
        if (!base || !eat_op("**")) return base;
        // The exponent is a factor again, which allows "2**-1" and makes powers right-associative:
        // "2**3**2" is 2**(3**2), of size 1 + 4 + 2 = 7.
        Node exponent = factor();
        if (!exponent) return std::nullopt;
        return binop(std::move(*base), std::move(*exponent), '^');
    }

    // Calls and attributes apply from left to right. In "x.y(z)" the attribute is already Opaque,
    // so the call on it is Opaque too, of size 4 + 1 + 2 = 7. A failed call empties a, which ends
    // the loop and returns nothing.
    Node primary() {
        Node a = atom();
        while (a) {
            if (eat_op("(")) {
                a = call(std::move(*a));
            } else if (eat_op(".")) {
                const ParseToken& tok = peek();
                if (tok.kind != ParseTokenKind::Name || is_keyword(tok.text)) return std::nullopt;
                ++pos_;
                a = ParseNode::opaque(parse_node_size(*a) + 2);
            } else {
                break;
            }
        }
        return a;
    }

    Node atom() {
        // The reference is into t_, so it stays good after pos_ moves on.
        const ParseToken& tok = peek();
        switch (tok.kind) {
            case ParseTokenKind::Name: {
                ++pos_;
                // A default ParseNode is an OtherLiteral, of size 1.
                if (tok.text == "True" || tok.text == "False" || tok.text == "None") return ParseNode{};
                if (is_keyword(tok.text)) return std::nullopt;
                ParseNode n;
                n.kind = K::Name;
                n.text = tok.text;
                return n;
            }
            // A Number token may still be malformed, such as "2x"; the literal reader then returns
            // nothing and the parse fails.
            case ParseTokenKind::Number: ++pos_; return read_number_literal(tok.text);
            case ParseTokenKind::String:
                while (peek().kind == ParseTokenKind::String) ++pos_;
                // Adjacent strings join into one literal, so a run of them has size 1.
                return ParseNode{};
            case ParseTokenKind::Op:
                if (eat_op("...")) return ParseNode{};
                if (eat_op("(")) return parenthesised();
                // Among operators only "..." and "(" can start an atom here, so "[" or a misplaced
                // ")" fails.
                return std::nullopt;
            case ParseTokenKind::End: return std::nullopt;
        }
        return std::nullopt;
    }

    // After "(": (), (item), (item for ...), (item, ...).
    Node parenthesised() {
        if (eat_op(")")) return ParseNode::opaque(2);
        Node item = star_item();
        if (!item) return std::nullopt;
        if (is_name("for")) {
            auto size = comprehension(parse_node_size(*item));
            if (!size || !eat_op(")")) return std::nullopt;
            return ParseNode::opaque(*size);
        }
        // Plain brackets leave no trace in the tree, so "(f)(x)" is the same Call as "f(x)".
        if (eat_op(")")) return item;
        if (!eat_op(",")) return std::nullopt;
        uint64_t total = parse_node_size(*item);
        while (!eat_op(")")) {
            Node next = star_item();
            if (!next) return std::nullopt;
            total += parse_node_size(*next);
            // Accepts the end right after an item, while the loop condition accepts it after a
            // trailing comma.
            if (eat_op(")")) break;
            if (!eat_op(",")) return std::nullopt;
        }
        return ParseNode::opaque(total + 2);
    }

    // The clauses after an element of the given size; the total size.
    std::optional<uint64_t> comprehension(uint64_t element) {
        uint64_t size = element + 1;
        while (eat_name("for")) {
            // The target is read below the comparisons; a full expression would take "x in xs" as
            // a membership test and leave no "in" for the clause.
            Node target = operator_level(0);
            if (!target || !eat_name("in")) return std::nullopt;
            // A keyword chain, not an expression, because expression would take a following "if"
            // as the start of a conditional.
            Node iterable = keyword_chain(false);
            if (!iterable) return std::nullopt;
            size += parse_node_size(*target) + parse_node_size(*iterable) + 1;
            while (eat_name("if")) {
                Node condition = keyword_chain(false);
                if (!condition) return std::nullopt;
                size += parse_node_size(*condition);
            }
        }
        return size;
    }

    // After "(" of a call of `callee`.
    Node call(ParseNode callee) {
        std::vector<ParseNode> positional;
        uint64_t positional_size = 0;
        uint64_t keyword_size = 0;
        uint64_t star_size = 0;
        bool seen_keyword = false;
        bool seen_double_star = false;
        while (!eat_op(")")) {
            // The look ahead to "=" must come first, or the keyword would be read as a positional
            // name.
            if (peek().kind == ParseTokenKind::Name && is_op("=", 1)) {
                pos_ += 2;
                Node value = expression();
                if (!value) return std::nullopt;
                keyword_size += parse_node_size(*value) + 1;
                seen_keyword = true;
            } else if (eat_op("*")) {
                Node value = expression();
                if (!value) return std::nullopt;
                star_size += parse_node_size(*value) + 2;
            } else if (eat_op("**")) {
                Node value = expression();
                if (!value) return std::nullopt;
                star_size += parse_node_size(*value) + 1;
                seen_double_star = true;
            } else {
                Node value = expression();
                if (!value) return std::nullopt;
                if (is_name("for")) {
                    auto size = comprehension(parse_node_size(*value));
                    if (!size) return std::nullopt;
                    // A generator argument is counted with the starred ones, which forces the
                    // Opaque result below.
                    star_size += *size;
                } else {
                    // A positional argument may follow "*args" but not a keyword or "**".
                    if (seen_keyword || seen_double_star) return std::nullopt;
                    positional_size += parse_node_size(*value);
                    positional.push_back(std::move(*value));
                }
            }
            if (eat_op(")")) break;
            if (!eat_op(",")) return std::nullopt;
        }
        if (callee.kind == K::Name && star_size == 0) {
            ParseNode n;
            n.kind = K::Call;
            n.text = std::move(callee.text);
            n.children = std::move(positional);
            n.stored_size = keyword_size;
            return n;
        }
        // The callee plus 1 equals the 3 of a Call when the callee is a name, so both forms
        // measure alike: "f(*a)" is 2 + 1 + 4 = 7.
        return ParseNode::opaque(parse_node_size(callee) + 1 + positional_size + keyword_size + star_size);
    }

    const std::vector<ParseToken>& t_;
    size_t pos_ = 0;
};

}  // namespace

// Walks the subtree for structured nodes, while an Opaque node answers from its stored size. "x +
// 2*y" is 2 + (1 + 2 + 2) + 2 = 9. BinOp must have two children and Unary one, as they are indexed
// unchecked.
uint64_t parse_node_size(const ParseNode& node) {
    switch (node.kind) {
        case K::Int:
        case K::Float:
        case K::OtherLiteral: return 1;
        case K::Name: return 2;
        case K::BinOp: return parse_node_size(node.children[0]) + parse_node_size(node.children[1]) + 2;
        case K::Unary: return parse_node_size(node.children[0]) + 2;
        case K::Call: {
            uint64_t s = 3 + node.stored_size;
            for (const ParseNode& a : node.children) s += parse_node_size(a);
            return s;
        }
        case K::Opaque: return node.stored_size;
    }
    return 0;
}

std::optional<ParseNode> parse_expression_tokens(const std::vector<ParseToken>& tokens) {
    return Parser(tokens).input();
}

}  // namespace qo
