// The formula solver's answer for one unknown: a value with its uncertainty,
// or one of seven refusals. Each refusal names a symbol of the formula, which
// failure_message (core/checks.h) turns into a sentence for the user.
#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace qo {

struct UnknownResult {
    struct Found {
        double value = 0;
        double uncertainty = 0;
    };
    // A given input lies outside its symbol's sign.
    struct InputOutsideSign {
        double value = 0;
        std::string name;
    };
    // Every value found lies outside the unknown's sign.
    struct AllRejected {
        std::string name;
        std::vector<double> values;
    };
    // No closed form gives a real value.
    struct NoForm {
        std::string name;
    };
    struct SeveralValues {
        std::string name;
        std::vector<double> values;
    };
    // The value lies beyond the double range: about 10^exponent.
    struct OutOfRange {
        double exponent = 0;
        std::string name;
    };
    // Cancellation left no digit of the value.
    struct Unreliable {
        std::string name;
    };
    // Beyond the double range and of the wrong sign (sign < 0: negative).
    struct OutOfRangeWrongSign {
        int sign = 1;
        double exponent = 0;
        std::string name;
    };
    using Variant =
        std::variant<Found, InputOutsideSign, AllRejected, NoForm, SeveralValues, OutOfRange, Unreliable, OutOfRangeWrongSign>;

    Variant data;

    UnknownResult() : data(Found{}) {}  // written out: clang deletes a defaulted one while Found is incomplete
    template <class T>
        requires std::is_constructible_v<Variant, T&&> && (!std::is_same_v<std::remove_cvref_t<T>, UnknownResult>)
    UnknownResult(T&& alternative) : data(std::forward<T>(alternative)) {}

    template <class T>
    const T* get_if() const { return std::get_if<T>(&data); }
};

}  // namespace qo
