// The Function forms of the native models and their feasibility tests, as
// levenberg_marquardt takes them from any caller.
#include <utility>

#include "procedures/kinetics/float_values.h"
#include "procedures/kinetics/kinetics_models.h"
#include "qo/py/compare.h"
#include "qo/py/containers.h"
#include "qo/py/iter.h"

namespace orvane {

namespace {

// Wraps native models and parameter limits as Function values that read their parameter vector
// from the first argument. model_function turns that vector into three doubles, evaluates the
// model and packs the outcome as the Tuple (f, J), while the two feasibility Functions compare the
// items as values and answer with a Bool. A failing step returns its error in place of a result.
PyValue int_value(int64_t i) { return PyValue::from_i64(i); }

// The three parameters of p as doubles; another count fails "unpack".
qo::Result<Vec3> unpack_parameters(const PyValue& p) {
    QO_TRY(const qo::ValueVec items, qo::collect_items(p));
    // The count is tested before any conversion, so four items give "unpack" even when one of them
    // is not a number.
    if (items.size() != 3) return qo::fail(qo::PyError::value("unpack"));
    Vec3 out{};
    for (size_t i = 0; i < 3; ++i) {
        QO_TRY(out[i], items[i].to_f64());
    }
    return out;
}

// 0 < p[i] for i below count, stopping at the first that fails.
qo::Result<bool> positive_items(const PyValue& p, int64_t count) {
    for (int64_t i = 0; i < count; ++i) {
        QO_TRY(const PyValue x, qo::get_item(p, int_value(i)));
        QO_TRY(const bool ok, qo::lt(int_value(0), x));
        if (!ok) return false;
    }
    return true;
}

}  // namespace

PyValue model_function(std::shared_ptr<const NativeModel> model) {
    // The moved pointer gives the Function a share in the model, which therefore lives as long as
    // the Function does.
    return PyValue::new_function([model = std::move(model)](std::span<const PyValue> args) -> PyResult {
        QO_TRY(const Vec3 p, unpack_parameters(args.empty() ? PyValue::none() : args[0]));
        ModelValues values;
        QO_CHECK(model->evaluate(p, values));
        qo::ValueVec rows;
        rows.reserve(values.J.size());
        for (const Vec3& row : values.J) rows.push_back(float_list(row));
        return PyValue::new_tuple({float_list(values.f), PyValue::new_list(std::move(rows))});
    });
}

PyValue hill_feasible() {
    return PyValue::new_function([](std::span<const PyValue> args) -> PyResult {
        const PyValue p = args.empty() ? PyValue::none() : args[0];
        QO_TRY(const bool positive, positive_items(p, 2));
        if (!positive) return PyValue::from_bool(false);
        QO_TRY(const PyValue n, qo::get_item(p, int_value(2)));
        // Both limits are exclusive, so n = 0.05 and n = 20 are refused; if the first test fails,
        // ok stays false and the second is skipped.
        QO_TRY(bool ok, qo::lt(PyValue::from_f64(0.05), n));
        if (ok) {
            QO_TRY(ok, qo::lt(n, int_value(20)));
        }
        return PyValue::from_bool(ok);
    });
}

PyValue competitive_feasible() {
    return PyValue::new_function([](std::span<const PyValue> args) -> PyResult {
        QO_TRY(const bool positive, positive_items(args.empty() ? PyValue::none() : args[0], 3));
        return PyValue::from_bool(positive);
    });
}

}  // namespace orvane
