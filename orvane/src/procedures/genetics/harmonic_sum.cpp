// The terms are positive doubles of a known range, so their exact sum is an
// integer multiple of the smallest term's last bit: accumulated in a 128-bit
// integer it is exact, and one conversion rounds it to nearest, ties to
// even, which is math.fsum's answer. This saves building a list of up to
// 100,000 Floats (and fsum's copy of it) on every call. Sums whose integer
// would pass 128 bits take math.fsum itself.
#include "procedures/genetics/harmonic_sum.h"

#include <bit>
#include <cmath>
#include <vector>

#include "qo/py/arith.h"
#include "qo/py/builtins.h"
#include "qo/py/work_limit.h"

namespace orvane::genetics {

using qo::PyValue;

namespace {

__extension__ typedef unsigned __int128 uint128;

double term(int64_t i, bool squared) {
    const double d = static_cast<double>(i);  // exact: i < 2^53
    return 1.0 / (squared ? d * d : d);       // i * i exact too while below 2^53
}

qo::PyResult listed_fsum(int64_t last, bool squared) {
    std::vector<PyValue> terms;
    const PyValue one = PyValue::from_f64(1.0);
    for (int64_t i = 1; i <= last; ++i) {
        PyValue divisor = PyValue::from_i64(i);
        if (squared) {
            QO_TRY(divisor, qo::mul(divisor, divisor));
        }
        QO_TRY(PyValue t, qo::truediv(one, divisor));
        terms.push_back(std::move(t));
    }
    return qo::math_fsum(PyValue::new_list(std::move(terms)));
}

}  // namespace

qo::PyResult harmonic_fsum(int64_t last, bool squared) {
    if (last < 1) return PyValue::from_f64(0.0);
    int top = 0;
    int bottom = 0;
    std::frexp(term(1, squared), &top);
    std::frexp(term(last, squared), &bottom);
    // Each term is m * 2^(e - 53) with a 53-bit m; in units of the smallest
    // term's last bit it takes 53 + (e - bottom) bits, and `last` of them
    // add at most bit_width(last) more.
    const int bits = 53 + (top - bottom) + static_cast<int>(std::bit_width(static_cast<uint64_t>(last)));
    if (bits > 127 || (squared && last > (int64_t{1} << 26))) return listed_fsum(last, squared);
    uint128 total = 0;
    for (int64_t i = 1; i <= last; ++i) {
        QO_CHECK(qo::count_work_step());
        if (squared) QO_CHECK(qo::count_work_step());
        int e = 0;
        const double m = std::frexp(term(i, squared), &e);
        total += static_cast<uint128>(static_cast<uint64_t>(std::ldexp(m, 53))) << (e - bottom);
    }
    // uint128 -> double rounds to nearest, ties to even; the power of two is exact.
    return PyValue::from_f64(std::ldexp(static_cast<double>(total), bottom - 53));
}

}  // namespace orvane::genetics
