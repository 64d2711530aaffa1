// Reading a JSON number text as a finite double.
#include "qo/expr/json_number.h"

#include <cmath>

#include "qo/core/parse_float.h"

namespace qo {

std::optional<double> finite_json_number(const json::Value& value) {
    if (!value.is_number()) return std::nullopt;
    // A JSON number's grammar is a subset of the float reader's, which also
    // settles overflow (infinity) and underflow (zero) as a double would.
    const std::optional<double> x = parse_float(value.number_text());
    if (!x || !std::isfinite(*x)) return std::nullopt;
    return x;
}

}  // namespace qo
