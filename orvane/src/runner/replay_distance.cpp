// Rules, the first that applies decides:
//   1. dicts      same key list (order included), then the largest distance
//   2. sequences  List and Tuple alike; same length, then the largest distance
//   3. Str, Bool, None on either side: equal or +inf
//   4. numbers    float() of both; relative difference of finite doubles
#include "runner/replay_distance.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/compare.h"
#include "qo/py/containers.h"
#include "qo/py/math_module.h"
#include "qo/py/methods.h"
#include "qo/py/nesting_depth.h"

namespace orvane {

namespace {

using qo::Kind;
using qo::PyResult;
using qo::PyValue;

PyValue infinite() { return PyValue::from_f64(std::numeric_limits<double>::infinity()); }
PyValue zero_distance() { return PyValue::from_f64(0.0); }

bool is_sequence(const PyValue& v) { return v.is(Kind::List) || v.is(Kind::Tuple); }

// The largest of the distances with 0.0 appended as the floor: the append is
// a list concatenation and the maximum compares with lt, all counted steps.
PyResult largest_with_floor(std::vector<PyValue> distances) {
    const PyValue floor = PyValue::new_list({zero_distance()});
    QO_TRY(PyValue all, qo::add(PyValue::new_list(std::move(distances)), floor));
    const std::array<PyValue, 1> args{all};
    return qo::builtin_minmax(args, true);
}

PyResult dict_distance(const PyValue& a, const PyValue& b) {
    if (!a.is(Kind::Dict) || !b.is(Kind::Dict)) return infinite();
    QO_TRY(PyValue keys_a, qo::call_method(a, "keys", {}));
    QO_TRY(PyValue keys_b, qo::call_method(b, "keys", {}));
    if (!qo::eq(keys_a, keys_b)) return infinite();
    std::vector<PyValue> distances;
    distances.reserve(keys_a.list().items.size() + 1);
    for (const PyValue& key : keys_a.list().items) {
        QO_TRY(PyValue va, qo::get_item(a, key));
        QO_TRY(PyValue vb, qo::get_item(b, key));
        QO_TRY(PyValue d, replay_distance(va, vb));
        distances.push_back(std::move(d));
    }
    return largest_with_floor(std::move(distances));
}

PyResult sequence_distance(const PyValue& a, const PyValue& b) {
    if (!is_sequence(a) || !is_sequence(b)) return infinite();
    QO_TRY(PyValue len_a, qo::len(a));
    QO_TRY(PyValue len_b, qo::len(b));
    if (!qo::eq(len_a, len_b)) return infinite();
    const std::array<PyValue, 2> both{a, b};
    QO_TRY(PyValue pairs, qo::builtin_zip(both));
    std::vector<PyValue> distances;
    distances.reserve(pairs.list().items.size() + 1);
    for (const PyValue& pair : pairs.list().items) {
        const auto& items = pair.tuple().items;
        QO_TRY(PyValue d, replay_distance(items[0], items[1]));
        distances.push_back(std::move(d));
    }
    return largest_with_floor(std::move(distances));
}

// float(x), or nothing for a value that can never be compared as a number
// (a Complex, a Set, a Function, ...); other failures are passed on.
qo::Result<std::optional<PyValue>> as_float(const PyValue& x) {
    PyResult f = qo::builtin_float(x);
    if (f) return std::optional<PyValue>(std::move(*f));
    const qo::PyError& e = f.error();
    if (e.kind == qo::ErrorKind::Value || e.kind == qo::ErrorKind::Type ||
        (e.kind == qo::ErrorKind::Other && e.message == "TypeError"))
        return std::optional<PyValue>();
    return std::unexpected(e);
}

PyResult number_distance(const PyValue& a, const PyValue& b) {
    QO_TRY(std::optional<PyValue> fa, as_float(a));
    if (!fa) return infinite();
    QO_TRY(std::optional<PyValue> fb, as_float(b));
    if (!fb) return infinite();
    const double x = fa->as_float();
    const double y = fb->as_float();
    if (!std::isfinite(x) || !std::isfinite(y)) return x == y ? zero_distance() : infinite();
    QO_TRY(PyValue difference, qo::sub(*fa, *fb));
    QO_TRY(PyValue diff, qo::abs(difference));
    if (diff.as_float() == 0) return zero_distance();
    QO_TRY(PyValue abs_a, qo::abs(*fa));
    QO_TRY(PyValue abs_b, qo::abs(*fb));
    // Two values both below 1e-15 are the same zero, whatever their ratio.
    const PyValue tiny = PyValue::from_f64(1e-15);
    QO_TRY(bool a_tiny, qo::lt(abs_a, tiny));
    if (a_tiny) {
        QO_TRY(bool b_tiny, qo::lt(abs_b, tiny));
        if (b_tiny) return zero_distance();
    }
    const std::array<PyValue, 2> magnitudes{abs_a, abs_b};
    QO_TRY(PyValue larger, qo::builtin_minmax(magnitudes, true));
    return qo::truediv(diff, larger);
}

bool is_plain(const PyValue& v) { return v.is(Kind::Str) || v.is(Kind::Bool) || v.is_none(); }

}  // namespace

PyResult replay_distance(const PyValue& first, const PyValue& replayed) {
    const bool container = first.is(Kind::Dict) || replayed.is(Kind::Dict) || is_sequence(first) ||
                           is_sequence(replayed);
    if (container) {
        // A container that holds itself would recurse without end.
        qo::detail::NestingGuard depth;
        if (!depth.within_bound()) return infinite();
        if (first.is(Kind::Dict) || replayed.is(Kind::Dict)) return dict_distance(first, replayed);
        return sequence_distance(first, replayed);
    }
    if (is_plain(first) || is_plain(replayed)) return qo::eq(first, replayed) ? zero_distance() : infinite();
    return number_distance(first, replayed);
}

}  // namespace orvane
