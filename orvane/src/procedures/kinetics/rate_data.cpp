// check_rate_data: shape first, then every value of S and then of v.
#include "procedures/kinetics/rate_data.h"

#include <string>
#include <utility>

#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/compare.h"
#include "qo/py/containers.h"
#include "qo/py/format.h"
#include "qo/py/iter.h"
#include "runner/argument_checks.h"

namespace orvane {

namespace {

using qo::Kind;
using qo::ValueVec;

// S and v are Lists of the same length with at least min_points items; the
// parts are evaluated from the left and the first false one decides.
qo::Result<bool> has_rate_data_shape(const PyValue& S, const PyValue& v, const PyValue& min_points) {
    if (!S.is(Kind::List) || !v.is(Kind::List)) return false;
    QO_TRY(const PyValue n_s, qo::len(S));
    QO_TRY(const PyValue n_v, qo::len(v));
    if (!qo::eq(n_s, n_v)) return false;
    return qo::le(min_points, n_s);
}

PyResult float_list(const PyValue& values) {
    QO_TRY(const ValueVec items, qo::collect_items(values));
    ValueVec floats;
    floats.reserve(items.size());
    for (const PyValue& item : items) {
        QO_TRY(PyValue f, qo::builtin_float(item));
        floats.push_back(std::move(f));
    }
    return PyValue::new_list(std::move(floats));
}

}  // namespace

PyResult check_rate_data(PyValue S, PyValue v, PyValue min_points) {
    QO_TRY(const bool shaped, has_rate_data_shape(S, v, min_points));
    QO_TRY(const std::string count, qo::format(min_points, ""));
    const std::string message = "S and v must be lists of equal length (at least " + count + " points)";
    QO_CHECK(require(shaped, message));

    QO_TRY(const PyValue all_values, qo::add(S, v));
    QO_TRY(const ValueVec items, qo::collect_items(all_values));
    const PyValue name = PyValue::new_str("every concentration and rate");
    for (const PyValue& item : items) {
        QO_CHECK(check_positive(name, PyValue::new_tuple({item})));
    }

    QO_TRY(PyValue s_floats, float_list(S));
    QO_TRY(PyValue v_floats, float_list(v));
    return PyValue::new_tuple({std::move(s_floats), std::move(v_floats)});
}

}  // namespace orvane
