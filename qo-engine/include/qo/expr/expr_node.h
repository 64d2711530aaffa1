// Formula expression trees. A pack writes each formula as nested JSON objects
// with one-letter keys ({"+": [{"s": "x"}, {"n": 1}]}, {"f": "log", "a": [...]});
// ExprNode is the immutable tree read from that form.
//
//   ExprNode::from_json   one node from its JSON object, or a failure text
//   read_expr_list        a JSON array of nodes, or the first failure text
//   ExprNode::eval        the complex value under bindings of the symbols
//                         (expr/formula_eval.h), or a failure text
//   expr_function_name    the name a function node is written with
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "qo/core/text_hash.h"
#include "qo/expr/complex_value.h"
#include "qo/json/json_value.h"

namespace qo {

// The functions a node may call, numbered as the evaluator knows them. Both
// branches of Lambert W are written "LambertW"; a second argument, the number
// node -1, selects the lower one.
enum class ExprFunction : uint8_t {
    sin,
    cos,
    tan,
    asin,
    acos,
    atan,
    exp,
    expm1,
    log,
    log1p,
    Abs,
    sinh,
    cosh,
    tanh,
    LambertW,       // principal branch, W >= -1
    LambertWLower,  // branch -1, W <= -1
};
inline constexpr std::size_t expr_function_count = 16;

std::string_view expr_function_name(ExprFunction f);

// Symbol name -> value.
using ExprBindings = TextMap<double>;

template <class T>
using ExprResult = std::expected<T, std::string>;

class ExprNode;
using ExprList = std::vector<ExprNode>;

class ExprNode {
public:
    struct Num {  // a number; the constants e and pi arrive as Nums too
        double value = 0;
    };
    struct Ratio {  // numerator / denominator, kept apart for exact exponents
        double numerator = 0;
        double denominator = 1;
    };
    struct Complex {
        double re = 0;
        double im = 0;
    };
    struct Sym {
        std::string name;
    };
    struct Sum {
        ExprList terms;
    };
    struct Product {
        ExprList factors;
    };
    struct Power {
        // Shared, never changed: a copy of a tree shares its subtrees.
        std::shared_ptr<const ExprNode> base_node;
        std::shared_ptr<const ExprNode> exponent_node;
        const ExprNode& base() const { return *base_node; }
        const ExprNode& exponent() const { return *exponent_node; }
    };
    struct Call {
        ExprFunction function = ExprFunction::sin;
        ExprList args;  // never empty when read from a document
    };
    using Variant = std::variant<Num, Ratio, Complex, Sym, Sum, Product, Power, Call>;

    explicit ExprNode(Variant data) : data_(std::move(data)) {}
    static ExprNode power(ExprNode base, ExprNode exponent);

    const Variant& data() const { return data_; }
    template <class T>
    const T* get_if() const { return std::get_if<T>(&data_); }

    // Reads one node. Failure texts: "an expression node must be an object",
    // "bad number", "unknown constant <text>", "bad complex", "bad symbol",
    // "bad list", "bad power", "unknown expression node", "unsupported
    // function <name>", "bad LambertW arguments", "bad LambertW branch",
    // "unsupported LambertW branch <number>". The innermost failure is the
    // failure of the whole tree, with nothing added.
    static ExprResult<ExprNode> from_json(const json::Value& value);

    // The value over complex doubles (eval_formula, expr/formula_eval.h): a
    // square root or logarithm of a negative intermediate is a complex value,
    // and callers decide whether a result is real. A Call uses its first
    // argument. Fails with "no value for <name>" for an unbound symbol, and
    // with the texts of the functions (atan and Lambert W off the real line).
    ExprResult<ComplexValue> eval(const ExprBindings& bindings) const;

    // Structural equality (a Power compares its subtrees, not their handles).
    friend bool operator==(const ExprNode& a, const ExprNode& b);

private:
    Variant data_;
};

// A JSON array read element by element with ExprNode::from_json; the first
// failure is the failure of the list, and any other JSON value fails with
// "bad list".
ExprResult<ExprList> read_expr_list(const json::Value& value);

}  // namespace qo
