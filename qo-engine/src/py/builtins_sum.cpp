// sum() and math.fsum().
//
// sum() keeps integers exact through add (one work step per addition), adds
// a run of plain numbers as doubles with Neumaier's compensated summation,
// and otherwise adds item by item, which also concatenates Lists and Strs.
// fsum() is exactly rounded: Shewchuk's partials, as CPython's math.fsum.
#include "qo/py/builtins.h"

#include <algorithm>
#include <cmath>

#include "qo/py/arith.h"
#include "qo/py/iter.h"

namespace qo {

namespace {

bool is_exact_integer_item(const PyValue& v) {
    return v.is(Kind::Bool) || v.is(Kind::Int) || v.is(Kind::BigInt);
}

bool is_real_number(const PyValue& v) { return is_exact_integer_item(v) || v.is(Kind::Float); }

// Neumaier's variant of Kahan summation: the compensation also catches the
// low bits of the running sum when an item is larger than it, so [0.1] * 10
// sums to exactly 1.0.
Result<PyValue> compensated_sum(const PyValue& total, std::span<const PyValue> items) {
    QO_TRY(double s, total.to_f64());
    double c = 0.0;
    for (const PyValue& item : items) {
        QO_TRY(const double v, item.to_f64());
        const double t = s + v;
        c += std::fabs(s) >= std::fabs(v) ? (s - t) + v : (v - t) + s;
        s = t;
    }
    return PyValue::from_f64(std::isfinite(c) && c != 0.0 ? s + c : s);
}

// Adds x to the partials, non-overlapping doubles of increasing magnitude
// whose exact sum is the exact sum of the items so far. Returns the new
// top partial (not yet stored; it may be non-finite).
double add_to_partials(std::vector<double>& partials, double x) {
    size_t kept = 0;
    for (double y : partials) {
        if (std::fabs(x) < std::fabs(y)) std::swap(x, y);
        const double hi = x + y;
        const double lo = y - (hi - x);
        if (lo != 0.0) partials[kept++] = lo;
        x = hi;
    }
    partials.resize(kept);
    return x;
}

// The correctly rounded value of the partials' exact sum.
double round_partials(const std::vector<double>& partials) {
    if (partials.empty()) return 0.0;
    size_t n = partials.size();
    double hi = partials[--n];
    double lo = 0.0;
    // Add from the top while the sum stays exact.
    while (n > 0) {
        const double x = hi;
        const double y = partials[--n];
        hi = x + y;
        lo = y - (hi - x);
        if (lo != 0.0) break;
    }
    // hi was rounded to even on a tie, but the partials below may break
    // the tie: when lo and the next partial share a sign the true sum lies
    // beyond the halfway point, so round away once more.
    if (n > 0 && ((lo < 0.0 && partials[n - 1] < 0.0) || (lo > 0.0 && partials[n - 1] > 0.0))) {
        const double y = lo * 2.0;
        const double x = hi + y;
        if (y == x - hi) hi = x;
    }
    return hi;
}

}  // namespace

Result<PyValue> builtin_sum(const PyValue& x, const std::optional<PyValue>& start) {
    PyValue total = start ? start->clone() : PyValue::from_i64(0);
    QO_TRY(const ValueVec items, collect_items(x));
    size_t i = 0;
    while (i < items.size() && (total.is(Kind::Int) || total.is(Kind::BigInt)) &&
           is_exact_integer_item(items[i])) {
        QO_TRY(total, add(total, items[i]));
        ++i;
    }
    if (i == items.size()) return total;
    const std::span<const PyValue> rest(items.begin() + static_cast<std::ptrdiff_t>(i), items.end());
    if (is_real_number(total) && std::all_of(rest.begin(), rest.end(), is_real_number))
        return compensated_sum(total, rest);
    for (const PyValue& item : rest) {
        QO_TRY(total, add(total, item));
    }
    return total;
}

// Infinities and NaNs are summed apart from the finite items (whose
// partials they would turn to NaN): +inf and -inf together fail, a NaN
// gives NaN. A finite sum that overflows fails rather than turning to NaN.
Status FsumAccumulator::add(double v) {
    const double top = add_to_partials(partials_, v);
    if (std::isfinite(top)) {
        if (top != 0.0) partials_.push_back(top);
        return {};
    }
    if (std::isfinite(v)) return fail(PyError::overflow());
    if (std::isinf(v)) inf_sum_ += v;
    special_sum_ += v;
    partials_.clear();
    return {};
}

Result<double> FsumAccumulator::total() const {
    if (special_sum_ != 0.0) {  // true for a NaN too
        if (std::isnan(inf_sum_)) return fail(PyError::value("-inf + inf in fsum"));
        return special_sum_;
    }
    return round_partials(partials_);
}

Result<double> fsum_doubles(std::span<const double> items) {
    FsumAccumulator sum;
    for (const double v : items) QO_CHECK(sum.add(v));
    return sum.total();
}

// Each item is converted just before it is added, so an overflow of the
// sum is reported before a later item that is not a number.
Result<PyValue> math_fsum(const PyValue& x) {
    QO_TRY(const ValueVec items, collect_items(x));
    FsumAccumulator sum;
    for (const PyValue& item : items) {
        QO_TRY(const double v, item.to_f64());
        QO_CHECK(sum.add(v));
    }
    QO_TRY(const double total, sum.total());
    return PyValue::from_f64(total);
}

}  // namespace qo
