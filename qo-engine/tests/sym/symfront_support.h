// Helpers of the symbolic front-end tests: expressions read from maths text,
// their printed form, and the outcome of a sym call or method as one text
// (the repr of the result, or "error " and the error's debug text).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "qo/py/methods.h"
#include "qo/py/repr.h"
#include "qo/pysym/sym_module.h"
#include "qo/sym/expr.h"
#include "qo/symparse/maths_text.h"

namespace qo::symfront_test {

inline Expr ex(std::string_view text) {
    auto e = parse_maths_text(text);
    if (!e) {
        ADD_FAILURE() << "cannot read " << text << ": " << e.error();
        return Expr::nan();
    }
    return *e;
}

inline std::string printed(const Expr& e) { return Expr::to_string(e); }

inline PyValue xv(std::string_view text) { return PyValue::from_expr(ex(text)); }

inline std::string outcome(const Result<PyValue>& r) {
    return r ? repr(*r) : "error " + r.error().debug_text();
}

inline std::string sym(std::string_view name, std::vector<PyValue> args) {
    return outcome(call_sym_function(name, args));
}

inline std::string method(const PyValue& receiver, std::string_view name, std::vector<PyValue> args = {}) {
    return outcome(call_method(receiver, name, Args(args)));
}

}  // namespace qo::symfront_test
