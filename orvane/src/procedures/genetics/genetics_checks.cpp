// The genetics procedures' shared argument checks and message joining.
#include "procedures/genetics/genetics_checks.h"

#include <array>

#include "qo/py/builtins.h"
#include "qo/py/compare.h"
#include "runner/argument_checks.h"
#include "runner/value_helpers.h"

namespace orvane::genetics {

using qo::Kind;

// Adapts the runner's general checks to single values and adds integer range tests for the
// genetics procedures. The range tests look at the kind first and compare only if it fits, then
// hand the outcome to require with the caller's message.
bool is_integer(const PyValue& v) { return v.is(Kind::Bool) || v.is(Kind::Int) || v.is(Kind::BigInt); }

std::string joined(std::initializer_list<std::string_view> parts) {
    return join_strings(std::span<const std::string_view>(parts.begin(), parts.size()));
}

PyResult check_finite_one(std::string_view name, const PyValue& value) {
    return check_finite(PyValue::new_str(name), PyValue::new_tuple({value}));
}

PyResult check_positive_one(std::string_view name, const PyValue& value) {
    return check_positive(PyValue::new_str(name), PyValue::new_tuple({value}));
}

PyResult check_fraction_one(std::string_view name, const PyValue& value, bool open_low, bool open_high) {
    return check_fraction(PyValue::new_str(name), value, open_low, open_high);
}

// The kind test rejects 5.0 even for bounds 1 to 100000, before any comparison is made.
PyResult require_integer_between(const PyValue& value, int64_t lo, int64_t hi, std::string_view message) {
    bool ok = is_integer(value);
    if (ok) {
        QO_TRY(ok, qo::le(PyValue::from_i64(lo), value));
    }
    if (ok) {
        QO_TRY(ok, qo::le(value, PyValue::from_i64(hi)));
    }
    return require(ok, message);
}

// There is no upper bound, so a BigInt passes; a caller that needs a machine integer must limit
// the size itself.
PyResult require_count(const PyValue& count, std::string_view message) {
    bool ok = is_integer(count);
    if (ok) {
        QO_TRY(ok, qo::le(PyValue::from_i64(0), count));
    }
    return require(ok, message);
}

// A zero d is not tested here, so callers establish a nonzero denominator beforehand.
PyResult fraction_of(const PyValue& n, const PyValue& d) {
    const std::array<PyValue, 2> args{n, d};
    return qo::builtin_fraction(args);
}

// The kind must be Bool, so an Int 1 does not pass for true.
PyResult require_option(const PyValue& option, bool expected, std::string_view name) {
    if (option.is(Kind::Bool) && option.as_bool() == expected) return PyValue::none();
    return qo::fail(qo::PyError::other(joined({"unsupported value of the option ", name})));
}

}  // namespace orvane::genetics
