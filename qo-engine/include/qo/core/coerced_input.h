// CoercedInput: one input of a capability as the native procedure runner
// receives it, read by its declared type. The runtime turns it into a value
// with input_to_value (py/bridge.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace qo {

// One edge of an "edges" input: two trimmed, non-empty node names and, when
// the input gives weights, the edge's weight (all edges or none have one).
struct InputEdge {
    std::string node_a;
    std::string node_b;
    std::optional<double> weight;
    friend bool operator==(const InputEdge&, const InputEdge&) = default;
};

struct CoercedInput {
    struct Number {  // "number"
        double value = 0;
        friend bool operator==(const Number&, const Number&) = default;
    };
    struct Integer {  // "integer"
        int64_t value = 0;
        friend bool operator==(const Integer&, const Integer&) = default;
    };
    struct Text {  // "text" and "choice"
        std::string value;
        friend bool operator==(const Text&, const Text&) = default;
    };
    struct Boolean {  // "boolean"
        bool value = false;
        friend bool operator==(const Boolean&, const Boolean&) = default;
    };
    struct Vector {  // "vector"
        std::vector<double> values;
        friend bool operator==(const Vector&, const Vector&) = default;
    };
    struct Matrix {  // "matrix": at least one row, all of one non-zero length
        std::vector<std::vector<double>> rows;
        friend bool operator==(const Matrix&, const Matrix&) = default;
    };
    struct Edges {  // "edges"
        std::vector<InputEdge> edges;
        friend bool operator==(const Edges&, const Edges&) = default;
    };
    using Variant = std::variant<Number, Integer, Text, Boolean, Vector, Matrix, Edges>;

    Variant data;

    CoercedInput() : data(Number{}) {}  // written out: clang deletes a defaulted one while Number is incomplete
    template <class T>
        requires std::is_constructible_v<Variant, T&&> && (!std::is_same_v<std::remove_cvref_t<T>, CoercedInput>)
    CoercedInput(T&& alternative) : data(std::forward<T>(alternative)) {}

    template <class T>
    const T* get_if() const { return std::get_if<T>(&data); }

    friend bool operator==(const CoercedInput&, const CoercedInput&) = default;
};

}  // namespace qo
