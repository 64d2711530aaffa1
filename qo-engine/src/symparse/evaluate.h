// Evaluation of a maths-text parse tree over a fixed vocabulary: exact
// numbers, pi and e, the variables x, y, z and t, + - * / and powers (their
// exponents limited to 64 in size), and the 19 function names of
// maths_function_table. Everything else is refused with a message.
#pragma once

#include <array>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "qo/sym/expr.h"
#include "symparse/parse_node.h"

namespace qo {

// The square root's entry in the table: no FunctionKind has this code.
inline constexpr uint8_t kSquareRootCode = 255;

struct MathsFunction {
    std::string_view name;
    uint8_t code;  // a FunctionKind, or kSquareRootCode
};

inline constexpr std::array<MathsFunction, 19> maths_function_table = {{
    {"arcsin", static_cast<uint8_t>(FunctionKind::Asin)}, {"arccos", static_cast<uint8_t>(FunctionKind::Acos)},
    {"arctan", static_cast<uint8_t>(FunctionKind::Atan)}, {"sinh", static_cast<uint8_t>(FunctionKind::Sinh)},
    {"cosh", static_cast<uint8_t>(FunctionKind::Cosh)},   {"tanh", static_cast<uint8_t>(FunctionKind::Tanh)},
    {"asin", static_cast<uint8_t>(FunctionKind::Asin)},   {"acos", static_cast<uint8_t>(FunctionKind::Acos)},
    {"atan", static_cast<uint8_t>(FunctionKind::Atan)},   {"sqrt", kSquareRootCode},
    {"sin", static_cast<uint8_t>(FunctionKind::Sin)},     {"cos", static_cast<uint8_t>(FunctionKind::Cos)},
    {"tan", static_cast<uint8_t>(FunctionKind::Tan)},     {"sec", static_cast<uint8_t>(FunctionKind::Sec)},
    {"csc", static_cast<uint8_t>(FunctionKind::Csc)},     {"cot", static_cast<uint8_t>(FunctionKind::Cot)},
    {"exp", static_cast<uint8_t>(FunctionKind::Exp)},     {"log", static_cast<uint8_t>(FunctionKind::Log)},
    {"ln", static_cast<uint8_t>(FunctionKind::Log)},
}};

// The tree as an Expr, or the message for the user; `typed` is the text as
// the user typed it, quoted in messages.
std::expected<Expr, std::string> evaluate_parse_node(const ParseNode& node, std::string_view typed);

// |value| of a symbol-free exponent whose value can be computed; else nothing.
std::optional<double> exponent_magnitude(const Expr& exponent);

}  // namespace qo
