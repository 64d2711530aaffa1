// Ordinary least-squares line of y on x. Every sum is math_fsum over a list
// built first in data order, so the result does not depend on the order in
// which partial sums happen to round.
#include "procedures/kinetics/fit_line.h"

#include <utility>

#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/compare.h"
#include "qo/py/containers.h"
#include "qo/py/iter.h"
#include "qo/py/power.h"
#include "runner/argument_checks.h"

namespace orvane {

namespace {

using qo::ValueVec;

// fsum of (item - mean) ** 2 over the items of values.
PyResult sum_of_squared_deviations(const PyValue& values, const PyValue& mean) {
    QO_TRY(const ValueVec items, qo::collect_items(values));
    ValueVec squares;
    squares.reserve(items.size());
    const PyValue two = PyValue::from_i64(2);
    for (const PyValue& item : items) {
        QO_TRY(PyValue deviation, qo::sub(item, mean));
        QO_TRY(PyValue square, qo::pow(deviation, two));
        squares.push_back(std::move(square));
    }
    return qo::math_fsum(PyValue::new_list(std::move(squares)));
}

// fsum of (xi - mx) * (yi - my) over the pairs of zip(x, y).
PyResult sum_of_cross_deviations(const PyValue& x, const PyValue& y, const PyValue& mx, const PyValue& my) {
    const PyValue columns[] = {x, y};
    QO_TRY(const PyValue pairs, qo::builtin_zip(columns));
    QO_TRY(const ValueVec items, qo::collect_items(pairs));
    ValueVec products;
    products.reserve(items.size());
    for (const PyValue& pair : items) {
        const ValueVec& xy = pair.tuple().items;
        QO_TRY(PyValue dx, qo::sub(xy[0], mx));
        QO_TRY(PyValue dy, qo::sub(xy[1], my));
        QO_TRY(PyValue product, qo::mul(dx, dy));
        products.push_back(std::move(product));
    }
    return qo::math_fsum(PyValue::new_list(std::move(products)));
}

}  // namespace

PyResult fit_line(const PyValue& x, const PyValue& y) {
    QO_TRY(const PyValue n, qo::len(x));
    QO_TRY(const PyValue sum_x, qo::math_fsum(x));
    QO_TRY(const PyValue mx, qo::truediv(sum_x, n));
    QO_TRY(const PyValue sum_y, qo::math_fsum(y));
    QO_TRY(const PyValue my, qo::truediv(sum_y, n));
    QO_TRY(const PyValue sxx, sum_of_squared_deviations(x, mx));
    QO_TRY(const PyValue syy, sum_of_squared_deviations(y, my));
    QO_TRY(const PyValue sxy, sum_of_cross_deviations(x, y, mx, my));

    const PyValue zero = PyValue::from_i64(0);
    QO_TRY(const bool x_spread, qo::lt(zero, sxx));
    QO_CHECK(require(x_spread, "the x values must not all be equal"));

    QO_TRY(PyValue slope, qo::truediv(sxy, sxx));
    // No spread in y: the line through them is exact, whatever its slope.
    PyValue r2 = PyValue::from_f64(1.0);
    QO_TRY(const bool y_spread, qo::lt(zero, syy));
    if (y_spread) {
        QO_TRY(const PyValue explained, qo::mul(sxy, sxy));
        QO_TRY(const PyValue total, qo::mul(sxx, syy));
        QO_TRY(r2, qo::truediv(explained, total));
    }
    QO_TRY(const PyValue rise, qo::mul(slope, mx));
    QO_TRY(PyValue intercept, qo::sub(my, rise));
    return PyValue::new_tuple({std::move(slope), std::move(intercept), std::move(r2)});
}

}  // namespace orvane
