// Evaluation of parsed maths text. Each refusal is a message that ends the
// evaluation at once; the left operand is evaluated before the right one,
// so the first refusal in reading order wins.
#include "symparse/evaluate.h"

#include <cmath>

#include "qo/core/number_format.h"
#include "qo/py/repr.h"
#include "sym/decimal_fraction.h"

namespace qo {

namespace {

using Value = std::expected<Expr, std::string>;
using K = ParseNode::Kind;

// Walks a parse tree recursively and builds an exact expression from the leaves up. Each step
// returns either an expression or a refusal message, and a refusal from a child is handed up
// unchanged, so nothing is built on top of it. Names and functions are looked up in fixed lists,
// and divisors and exponents are checked after both operands are evaluated but before the
// operation is built.
constexpr std::array<std::string_view, 4> kVariables = {"x", "y", "z", "t"};
constexpr double kMaxExponent = 64.0;

std::unexpected<std::string> refuse(std::string message) { return std::unexpected(std::move(message)); }

class Evaluator {
public:
    explicit Evaluator(std::string_view typed) : typed_(typed) {}

    Value eval(const ParseNode& n) {
        switch (n.kind) {
            case K::Int: return Expr::rational(BigRational(n.integer));
            case K::Float: return float_value(n.number);
            case K::OtherLiteral:
            case K::Opaque: return unsupported();
            case K::Name: return name(n.text);
            case K::Unary: {
                Value a = eval(n.children[0]);
                // Returns both a refusal and the operand of a unary plus as they are; any other
                // unary operator negates.
                if (!a || n.op == '+') return a;
                return Expr::neg(std::move(*a));
            }
            case K::BinOp: return binop(n);
            case K::Call: return call(n);
        }
        return unsupported();
    }

private:
    std::unexpected<std::string> unsupported() const { return refuse("unsupported syntax in " + str_repr(typed_)); }

    // Through the shortest repr, so 0.1 is exactly 1/10.
    Value float_value(double d) const {
        // Infinity and NaN have no rational value, so they are refused before their text is read
        // as a decimal.
        if (!std::isfinite(d)) return unsupported();
        auto q = parse_decimal_fraction(float_repr(d));
        if (!q) return unsupported();
        return Expr::rational(std::move(*q));
    }

    static Value name(const std::string& text) {
        if (text == "pi") return Expr::pi();
        if (text == "e") return Expr::e();
        for (std::string_view v : kVariables)
            if (text == v) return Expr::symbol(text);
        std::string names;
        // The list in the message is built from kVariables, so it follows any change to that
        // array.
        for (std::string_view v : kVariables) names += (names.empty() ? "" : ", ") + std::string(v);
        return refuse("unknown name " + str_repr(text) + " (this capability uses " + names + ")");
    }

    Value binop(const ParseNode& n) {
        Value a = eval(n.children[0]);
        if (!a) return a;
        Value b = eval(n.children[1]);
        if (!b) return b;
        switch (n.op) {
            case '+': return Expr::add(std::move(*a), std::move(*b));
            case '-': return Expr::sub(std::move(*a), std::move(*b));
            case '*': return Expr::mul(std::move(*a), std::move(*b));
            case '/':
                if (b->is_zero()) return refuse("division by zero in the expression");
                return Expr::div(std::move(*a), std::move(*b));
            // Any operator not handled above falls through to the power code below.
            default: break;
        }
        // The size is tested without its sign, so 2**64 passes while 2**65 and 2**-65 are refused.
        // In 2**(3**4) the inner power passes with exponent 4, but its value 81 stops the outer
        // one. An exponent with a symbol, as in x**y, yields no magnitude and is not limited here.
        if (auto m = exponent_magnitude(*b); m && *m > kMaxExponent) return refuse("exponents are limited to 64 in size");
        return Expr::pow(std::move(*a), std::move(*b));
    }

    Value call(const ParseNode& n) {
        const MathsFunction* f = nullptr;
        for (const MathsFunction& row : maths_function_table)
            if (row.name == n.text) f = &row;
        if (f == nullptr || n.children.size() != 1 || n.stored_size != 0) return unsupported();
        Value a = eval(n.children[0]);
        if (!a) return a;
        // This must come before the cast below, because the square root's code matches no
        // FunctionKind.
        if (f->code == kSquareRootCode) return Expr::sqrt(std::move(*a));
        return Expr::apply(static_cast<FunctionKind>(f->code), std::move(*a));
    }

    // A view, not a copy: the caller's text must outlive the evaluator, which here lasts for one
    // call.
    std::string_view typed_;
};

}  // namespace

std::optional<double> exponent_magnitude(const Expr& exponent) {
    // Symbols are ruled out first because evalf is called here without values for them.
    if (!Expr::is_symbol_free(exponent)) return std::nullopt;
    auto v = Expr::evalf(exponent);
    if (!v) return std::nullopt;
    return std::fabs(*v);
}

std::expected<Expr, std::string> evaluate_parse_node(const ParseNode& node, std::string_view typed) {
    return Evaluator(typed).eval(node);
}

}  // namespace qo
