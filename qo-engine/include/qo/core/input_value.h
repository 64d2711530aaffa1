// Input values as the engine takes them, and the named inputs of a request.
//
//   InputValue               a JSON value, a text, an integer or a float
//   NamedInput               (name as the caller spells it, value)
//   input_from_json          a JSON value -> InputValue (never fails)
//   named_inputs_from_json   a request's "inputs" object -> its named inputs
//   request_cache_key        the compact JSON text of [key, inputs, target]
//   json_repr                a JSON value in Python literal notation
#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "qo/core/json_value_text.h"
#include "qo/json/json_value.h"

namespace qo {

struct InputValue {
    struct Json {  // kept as given: null, booleans, arrays, objects
        json::Value value;
        friend bool operator==(const Json&, const Json&) = default;
    };
    struct Text {
        std::string value;
        friend bool operator==(const Text&, const Text&) = default;
    };
    struct Integer {
        int64_t value = 0;
        friend bool operator==(const Integer&, const Integer&) = default;
    };
    struct Float {
        double value = 0;
        friend bool operator==(const Float&, const Float&) = default;
    };
    using Variant = std::variant<Json, Text, Integer, Float>;

    Variant data;

    InputValue() = default;
    template <class T>
        requires std::is_constructible_v<Variant, T&&> && (!std::is_same_v<std::remove_cvref_t<T>, InputValue>)
    InputValue(T&& alternative) : data(std::forward<T>(alternative)) {}

    template <class T>
    const T* get_if() const { return std::get_if<T>(&data); }

    friend bool operator==(const InputValue&, const InputValue&) = default;
};

struct NamedInput {
    std::string name;
    InputValue value;
    friend bool operator==(const NamedInput&, const NamedInput&) = default;
};

// A number whose text is an integer in the signed 64-bit range (optional sign,
// digits only) gives Integer; any other number Float, NaN when its text does
// not read or its value is infinite (the reading of the input's declared type
// refuses it). A string gives Text; null, booleans, arrays and objects stay
// JSON, copied whole.
InputValue input_from_json(const json::Value& value);

// The members of an inputs object, in order, each value through
// input_from_json; a name repeated in the object stays repeated (the later
// one wins when the solve reads them). Null gives no inputs; any other
// non-object fails with "the inputs must be an object of names and values".
std::expected<std::vector<NamedInput>, std::string> named_inputs_from_json(const json::Value& inputs);

// The compact JSON text of [key, inputs, target] taken from the request
// object (null for a missing member, or for all three when the request is
// not an object). Member order inside the inputs is part of the key.
std::string request_cache_key(const json::Value& request);

// None, True, False, 3, 2.5, nan, 'a', [1, 2], {'k': None}.
inline std::string json_repr(const json::Value& value) { return json_value_text(value); }

}  // namespace qo
