// The model's procedure runner: the entry point through which the engine has
// the model compute a native capability. The solve entry calls it with the
// capability key and every accepted input read by its declared type (number
// inputs in SI units), on the calling thread, and reads back one outcome.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "qo/core/coerced_input.h"
#include "qo/core/text_hash.h"
#include "qo/json/json_value.h"

namespace qo {

// Input symbol -> its value; the runner looks inputs up by exact name.
using NativeArguments = TextMap<CoercedInput>;

// One named output of a solved procedure.
struct NativeOutput {
    std::string symbol;
    json::Value value;
    friend bool operator==(const NativeOutput&, const NativeOutput&) = default;
};

struct NativeOutcome {
    // The outputs in the order the procedure produced them, and the replay
    // residual (NaN or +infinity when the replay could not be compared).
    struct Solved {
        std::vector<NativeOutput> outputs;
        double residual = 0;
        friend bool operator==(const Solved&, const Solved&) = default;
    };
    // The procedure rejected its input: a lower-case message for the user,
    // without a full stop.
    struct Refused {
        std::string message;
        friend bool operator==(const Refused&, const Refused&) = default;
    };
    // An unknown key, a missing input or a defect of the model.
    struct NoResult {
        friend bool operator==(const NoResult&, const NoResult&) = default;
    };
    using Variant = std::variant<Solved, Refused, NoResult>;

    Variant data = NoResult{};

    NativeOutcome() = default;
    template <class T>
        requires std::is_constructible_v<Variant, T&&> && (!std::is_same_v<std::remove_cvref_t<T>, NativeOutcome>)
    NativeOutcome(T&& alternative) : data(std::forward<T>(alternative)) {}

    template <class T>
    const T* get_if() const { return std::get_if<T>(&data); }

    friend bool operator==(const NativeOutcome&, const NativeOutcome&) = default;
};

// The runner itself: (capability key, arguments) -> outcome. An empty
// function means the model registers none.
using NativeFn = std::function<NativeOutcome(std::string_view key, const NativeArguments& arguments)>;

}  // namespace qo
