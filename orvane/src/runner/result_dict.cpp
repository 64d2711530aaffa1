// make_result and normalize_number: a procedure's outputs rounded to 12
// significant digits, integers, texts and truth values kept exactly.
#include "runner/result_dict.h"

#include <string>
#include <utility>
#include <vector>

#include "qo/py/builtins.h"
#include "qo/py/compare.h"
#include "qo/py/format.h"
#include "qo/py/iter.h"
#include "qo/py/math_module.h"
#include "qo/py/methods.h"
#include "qo/py/nesting_depth.h"

namespace orvane {

namespace {

// A value nested deeper than the runtime's container bound (a container
// that holds itself) cannot be normalised; it fails as Python's recursion
// limit would instead of exhausting the stack.
PyResult too_deep() { return std::unexpected(qo::PyError::other("RecursionError")); }

PyResult normalize_dict(const PyValue& d) {
    std::vector<std::pair<PyValue, PyValue>> entries;
    {
        qo::ReadGuard<qo::DictObj> guard(d.dict());
        entries = d.dict().entries;
    }
    for (auto& entry : entries) {
        QO_TRY(entry.second, normalize_number(entry.second));
    }
    return PyValue::new_dict(std::move(entries));
}

PyResult normalize_items(const PyValue& seq) {
    QO_TRY(qo::ValueVec items, qo::collect_items(seq));
    for (PyValue& item : items) {
        QO_TRY(item, normalize_number(item));
    }
    return PyValue::new_list(std::move(items));
}

// 12 significant digits by the ".12g" rule, read back as float() reads it:
// the double nearest to the 12-digit decimal rounding of x.
PyResult round_12_digits(const PyValue& x) {
    QO_TRY(std::string text, qo::format(x, ".12g"));
    return qo::builtin_float(PyValue::new_str(std::move(text)));
}

}  // namespace

PyResult make_result(const PyValue& values) {
    // Only a Dict has items(): any other value gets the runtime's refusal.
    if (!values.is(qo::Kind::Dict)) return qo::call_method(values, "items", {});
    return normalize_dict(values);
}

PyResult normalize_number(const PyValue& x) {
    switch (x.kind()) {
        case qo::Kind::Bool:
        case qo::Kind::Str:
        case qo::Kind::None:
        case qo::Kind::Int:
        case qo::Kind::BigInt: return x;
        default: break;
    }
    if (x.is(qo::Kind::Dict) || x.is(qo::Kind::List) || x.is(qo::Kind::Tuple)) {
        qo::detail::NestingGuard depth;
        if (!depth.within_bound()) return too_deep();
        return x.is(qo::Kind::Dict) ? normalize_dict(x) : normalize_items(x);
    }
    if (qo::eq(x, PyValue::from_i64(0))) return PyValue::from_f64(0.0);
    QO_TRY(PyValue finite, qo::math_call("isfinite", x));
    if (!finite.truthy()) return x;
    return round_12_digits(x);
}

std::vector<PyValue> range_values(int64_t start, int64_t stop, int64_t step) {
    std::vector<PyValue> out;
    if (step > 0) {
        for (int64_t i = start; i < stop; ) {
            out.push_back(PyValue::from_i64(i));
            if (__builtin_add_overflow(i, step, &i)) break;
        }
    } else if (step < 0) {
        for (int64_t i = start; i > stop; ) {
            out.push_back(PyValue::from_i64(i));
            if (__builtin_add_overflow(i, step, &i)) break;
        }
    }
    return out;
}

}  // namespace orvane
