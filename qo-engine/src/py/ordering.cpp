// Ordering of values: the exact comparison of numbers, the three-way
// compare behind sorting, min and max, and the counted < and <= operators.
//
//   lt / le  -> count a work step -> sets | doubles | compare
//   compare  -> small ints | exact_compare | texts and sequences | doubles
#include <cmath>

#include "qo/py/compare.h"
#include "qo/py/nesting_depth.h"
#include "qo/py/work_limit.h"

namespace qo {

namespace {

bool is_small_numeric(Kind k) { return k == Kind::Bool || k == Kind::Int || k == Kind::BigInt || k == Kind::Float; }

Ordering order_of(const auto& x, const auto& y) {
    if (x < y) return Ordering::Less;
    if (y < x) return Ordering::Greater;
    return Ordering::Equal;
}

PyError not_supported_error() { return PyError::type("'<' not supported"); }
PyError nan_error() { return PyError::unsupported("nan"); }

// The exact value of a number, or nullopt for a NaN.
Result<std::optional<BigRational>> exact_value(const PyValue& v) {
    if (v.is(Kind::Float)) {
        if (std::isnan(v.as_float())) return std::optional<BigRational>();
        QO_TRY(BigRational q, float_to_ratio(v.as_float()));
        return std::optional<BigRational>(std::move(q));
    }
    auto q = v.to_rational();
    if (!q) return fail(PyError::type("unsupported operand for <"));
    return std::optional<BigRational>(std::move(*q));
}

// Where a Float infinity lies against every other number.
std::optional<Ordering> infinity_side(const PyValue& v) {
    if (!v.is(Kind::Float) || !std::isinf(v.as_float())) return std::nullopt;
    return v.as_float() > 0 ? Ordering::Greater : Ordering::Less;
}

Ordering reversed(Ordering o) { return static_cast<Ordering>(-static_cast<int>(o)); }

Ordering text_order(std::string_view a, std::string_view b) {
    // Byte order of UTF-8 is code-point order.
    int c = a.compare(b);
    return c < 0 ? Ordering::Less : (c > 0 ? Ordering::Greater : Ordering::Equal);
}

ValueVec snapshot(const PyValue& v) {
    if (v.is(Kind::Tuple)) return v.tuple().items;
    ReadGuard g(v.list());
    return v.list().items;
}

Result<Ordering> sequence_order(const PyValue& a, const PyValue& b) {
    detail::NestingGuard guard;
    if (!guard.within_bound())
        return fail(PyError::other("RecursionError: maximum recursion depth exceeded in comparison"));
    ValueVec x = snapshot(a);
    ValueVec y = snapshot(b);
    size_t common = std::min(x.size(), y.size());
    for (size_t i = 0; i < common; ++i)
        if (!eq(x[i], y[i])) return compare(x[i], y[i]);
    return order_of(x.size(), y.size());
}

// Texts and sequences of one kind; every other pair has no order.
Result<Ordering> structural_order(const PyValue& a, const PyValue& b) {
    if (a.is(Kind::Str) && b.is(Kind::Str)) return text_order(a.str(), b.str());
    bool lists = a.is(Kind::List) && b.is(Kind::List);
    bool tuples = a.is(Kind::Tuple) && b.is(Kind::Tuple);
    if (lists || tuples) return sequence_order(a, b);
    return fail(not_supported_error());
}

Result<Ordering> double_order(const PyValue& a, const PyValue& b) {
    QO_TRY(double x, a.to_f64());
    QO_TRY(double y, b.to_f64());
    if (std::isnan(x) || std::isnan(y)) return fail(nan_error());
    return order_of(x, y);
}

// The pairs that lt and le compare as doubles: a Float with a Bool, Int or
// Float. Integer pairs stay exact, and a BigInt goes through the exact
// comparison, since a double could not hold it.
bool takes_double_path(const PyValue& a, const PyValue& b) {
    if (!a.is(Kind::Float) && !b.is(Kind::Float)) return false;
    return is_small_numeric(a.kind()) && is_small_numeric(b.kind()) && !a.is(Kind::BigInt) && !b.is(Kind::BigInt);
}

std::pair<double, double> as_doubles(const PyValue& a, const PyValue& b) {
    // Bool, Int and Float always convert.
    return {a.to_f64().value_or(0.0), b.to_f64().value_or(0.0)};
}

}  // namespace

Result<std::optional<Ordering>> exact_compare(const PyValue& a, const PyValue& b) {
    // Infinities are decided before any conversion: they have no exact value.
    if (auto side = infinity_side(b)) return std::optional<Ordering>(reversed(*side));
    if (auto side = infinity_side(a)) return std::optional<Ordering>(*side);
    QO_TRY(auto x, exact_value(a));
    QO_TRY(auto y, exact_value(b));
    if (!x || !y) return std::optional<Ordering>();
    return std::optional<Ordering>(compare(*x, *y));
}

Result<Ordering> compare(const PyValue& a, const PyValue& b) {
    if (auto pair = small_int_pair(a, b)) return order_of(pair->first, pair->second);
    if (!a.is(Kind::Expr) && !b.is(Kind::Expr)) {
        auto exact = [](const PyValue& v) { return v.is(Kind::BigInt) || v.is(Kind::Fraction); };
        if (exact(a) || exact(b)) {
            QO_TRY(auto order, exact_compare(a, b));
            if (!order) return fail(nan_error());
            return *order;
        }
        if (!is_small_numeric(a.kind()) || !is_small_numeric(b.kind())) return structural_order(a, b);
    }
    return double_order(a, b);
}

Result<bool> detail::lt_counted(const PyValue& a, const PyValue& b) {
    if (a.is(Kind::Set) || b.is(Kind::Set)) {
        if (!a.is(Kind::Set) || !b.is(Kind::Set)) return fail(PyError::type("unsupported operand for <"));
        return set_is_subset(a, b) && !set_is_subset(b, a);
    }
    if (takes_double_path(a, b)) {
        auto [x, y] = as_doubles(a, b);
        return x < y;  // false when either is NaN
    }
    QO_TRY(Ordering order, compare(a, b));
    return order == Ordering::Less;
}

Result<bool> detail::le_counted(const PyValue& a, const PyValue& b) {
    if (a.is(Kind::Set) || b.is(Kind::Set)) {
        if (!a.is(Kind::Set) || !b.is(Kind::Set)) return fail(PyError::type("unsupported operand for <="));
        return set_is_subset(a, b);
    }
    if (takes_double_path(a, b)) {
        auto [x, y] = as_doubles(a, b);
        return x <= y;
    }
    QO_TRY(Ordering order, compare(a, b));
    return order != Ordering::Greater;
}

}  // namespace qo
