// Comparing read numbers with recorded ones by a relative tolerance.
#include "ask/value_tolerance.h"

#include <algorithm>
#include <cmath>

#include "qo/expr/json_number.h"

namespace qo {

bool within_tolerance(double a, double b, double tol) {
    // Without this check an infinite value would match every finite one: the difference and the
    // scaled bound both become infinity, and infinity <= infinity holds.
    if (!std::isfinite(a) || !std::isfinite(b)) return false;
    return std::fabs(a - b) <= tol * std::max({std::fabs(a), std::fabs(b), 1e-300});
}

bool values_close(const json::Value& a, const json::Value& b) {
    // Nested arrays recurse, and two empty arrays are close. An array paired with a number falls
    // through to the number readings below.
    if (a.is_array() && b.is_array()) {
        const json::Array& x = a.as_array();
        const json::Array& y = b.as_array();
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (!values_close(x[i], y[i])) return false;
        return true;
    }
    const auto u = finite_json_number(a);
    const auto v = finite_json_number(b);
    return u && v && within_tolerance(*u, *v, read_tolerance);
}

}  // namespace qo
