// A procedure call's outcome as one text the tests compare: the repr of its
// result, "refused: <message>" for a refusal (a Value error), and
// "error: <kind>(<message>)" for any other failure.
#pragma once

#include <string>

#include "qo/py/repr.h"
#include "qo/py/value.h"

namespace orvane_test {

inline std::string procedure_outcome(const qo::PyResult& r) {
    if (r) return qo::repr(*r);
    if (r.error().kind == qo::ErrorKind::Value) return "refused: " + r.error().message;
    return "error: " + r.error().debug_text();
}

}  // namespace orvane_test
