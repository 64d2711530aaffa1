// The fifteen functions of one argument that an expression can hold, with
// the names under which they are printed and read back.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qo {

// The code order is part of the total order of expressions: keep it.
enum class FunctionKind : uint8_t {
    Sin, Cos, Tan, Sec, Csc, Cot,
    Asin, Acos, Atan,
    Sinh, Cosh, Tanh,
    Exp, Log, Abs,
};

inline constexpr size_t kFunctionKindCount = 15;

inline constexpr std::array<std::string_view, kFunctionKindCount> kFunctionNames = {
    "sin", "cos", "tan", "sec", "csc", "cot", "asin", "acos",
    "atan", "sinh", "cosh", "tanh", "exp", "log", "Abs",
};

constexpr std::string_view function_name(FunctionKind k) { return kFunctionNames[static_cast<size_t>(k)]; }

// The kind printed as `name` (exact, case-sensitive), or nothing.
constexpr std::optional<FunctionKind> function_from_name(std::string_view name) {
    for (size_t i = 0; i < kFunctionKindCount; ++i)
        if (kFunctionNames[i] == name) return static_cast<FunctionKind>(i);
    return std::nullopt;
}

}  // namespace qo
