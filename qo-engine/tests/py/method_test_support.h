// Helpers of the method-call tests: a call with a braced argument list, and
// the outcome of a call as one text (the repr of the result, or the error's
// debug text) so that tables can state results and failures alike.
#pragma once

#include <string>
#include <vector>

#include "qo/py/methods.h"
#include "qo/py/repr.h"
#include "sample_values.h"

namespace qo::test {

inline Result<PyValue> call_m(const PyValue& receiver, std::string_view name, std::vector<PyValue> args = {}) {
    return call_method(receiver, name, Args(args));
}

inline std::string outcome(const Result<PyValue>& r) {
    return r ? repr(*r) : "error " + r.error().debug_text();
}

}  // namespace qo::test
