// Numbers a builder reads of its request: the first "si" entry of a name,
// an input read by its declared type as one number, and the number and
// whole-number inputs it hands to a re-run.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "qo/figures/figure_api.h"

namespace orvane::figures {

// The first "si" entry of the name, when it is finite.
inline std::optional<double> si_value(const qo::SolveResult& result, std::string_view name) {
    for (const qo::SiValue& entry : result.si)
        if (entry.symbol == name) return std::isfinite(entry.value) ? std::optional(entry.value) : std::nullopt;
    return std::nullopt;
}

// A number as read, an integer converted, a boolean as 1 or 0, any other
// kind NaN; none when the input cannot be read.
inline std::optional<double> input_number(const qo::FigureRequest& request, std::string_view name) {
    std::optional<qo::CoercedInput> input = qo::read_input(request, name);
    if (!input) return std::nullopt;
    if (const auto* number = input->get_if<qo::CoercedInput::Number>()) return number->value;
    if (const auto* integer = input->get_if<qo::CoercedInput::Integer>()) return static_cast<double>(integer->value);
    if (const auto* flag = input->get_if<qo::CoercedInput::Boolean>()) return flag->value ? 1.0 : 0.0;
    return std::nan("");
}

inline qo::ExtraInput number_extra(std::string name, double value) {
    return {std::move(name), qo::InputValue::Float{value}};
}

// Cut toward zero, saturated at the 64-bit range, NaN as 0.
inline qo::ExtraInput whole_extra(std::string name, double value) {
    return {std::move(name), qo::InputValue::Integer{qo::saturating_int64(value)}};
}

}  // namespace orvane::figures
