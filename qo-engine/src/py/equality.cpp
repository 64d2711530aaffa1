// Equality and identity of values, and the subset test of sets.
//
// eq walks an ordered list of rules: same-kind containers and texts first,
// then the symbolic kinds, dicts, complex numbers, exact numbers and finally
// the small numeric kinds. It never fails: a conversion that fails counts as
// "not equal".
#include <cmath>

#include "qo/py/compare.h"
#include "qo/py/nesting_depth.h"
#include "qo/sym/expr.h"
#include "sym/poly.h"

namespace qo {

namespace {

bool is_small_numeric(Kind k) { return k == Kind::Bool || k == Kind::Int || k == Kind::BigInt || k == Kind::Float; }

bool items_equal(const ValueVec& a, const ValueVec& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!eq(a[i], b[i])) return false;
    return true;
}

bool list_eq(const PyValue& a, const PyValue& b) {
    ReadGuard ga(a.list());
    ReadGuard gb(b.list());
    return items_equal(a.list().items, b.list().items);
}

// Every item of `a` equals some item of `b`; the caller holds read access.
bool items_within(const ValueVec& a, const ValueVec& b) {
    for (const PyValue& x : a) {
        bool found = false;
        for (const PyValue& y : b) {
            if (eq(x, y)) {
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    return true;
}

bool set_eq(const PyValue& a, const PyValue& b) {
    ReadGuard ga(a.set());
    ReadGuard gb(b.set());
    const ValueVec& x = a.set().items;
    const ValueVec& y = b.set().items;
    return x.size() == y.size() && items_within(x, y);
}

bool dict_eq(const PyValue& a, const PyValue& b) {
    ReadGuard ga(a.dict());
    ReadGuard gb(b.dict());
    const auto& x = a.dict().entries;
    const auto& y = b.dict().entries;
    if (x.size() != y.size()) return false;
    for (const auto& [k, v] : x) {
        bool found = false;
        for (const auto& [k2, v2] : y) {
            if (eq(k, k2) && eq(v, v2)) {
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    return true;
}

// Rule 1: pairs of the same kind with a rule of their own; nullopt sends the
// pair on to the mixed-kind rules.
std::optional<bool> same_kind_eq(const PyValue& a, const PyValue& b) {
    switch (a.kind()) {
        case Kind::None: return b.is_none();
        case Kind::Str:
            if (!b.is(Kind::Str)) return std::nullopt;
            return a.str() == b.str();
        case Kind::List:
            if (!b.is(Kind::List)) return std::nullopt;
            return list_eq(a, b);
        case Kind::Tuple:
            if (!b.is(Kind::Tuple)) return std::nullopt;
            return items_equal(a.tuple().items, b.tuple().items);
        case Kind::Set:
            if (!b.is(Kind::Set)) return std::nullopt;
            return set_eq(a, b);
        case Kind::Poly:
            if (!b.is(Kind::Poly)) return std::nullopt;
            return Poly::eq(a.poly(), b.poly());
        default: return std::nullopt;
    }
}

bool expr_eq(const PyValue& a, const PyValue& b) {
    auto x = a.to_expr();
    if (!x) return false;
    auto y = b.to_expr();
    return y && Expr::eq(*x, *y);
}

bool complex_eq(const PyValue& a, const PyValue& b) {
    auto x = a.as_complex();
    if (!x) return false;
    auto y = b.as_complex();
    return y && x->first == y->first && x->second == y->second;
}

bool exact_eq(const PyValue& a, const PyValue& b) {
    auto order = exact_compare(a, b);
    return order && *order == Ordering::Equal;
}

// Both among Bool, Int and Float. Mixed integer and float pairs meet as
// doubles, so Int 2^53 + 1 equals Float 2^53.
bool small_numeric_eq(const PyValue& a, const PyValue& b) {
    if (auto pair = small_int_pair(a, b)) return pair->first == pair->second;
    double x = a.to_f64().value_or(std::nan(""));
    double y = b.to_f64().value_or(std::nan(""));
    return x == y;
}

bool is_container(Kind k) { return k == Kind::List || k == Kind::Tuple || k == Kind::Set || k == Kind::Dict; }

bool eq_unguarded(const PyValue& a, const PyValue& b) {
    if (auto same = same_kind_eq(a, b)) return *same;
    if (a.is(Kind::Poly) || b.is(Kind::Poly)) return false;
    if (a.is(Kind::Expr) || b.is(Kind::Expr)) return expr_eq(a, b);
    if (a.is(Kind::Dict) && b.is(Kind::Dict)) return dict_eq(a, b);
    if (a.is(Kind::Complex) || b.is(Kind::Complex)) return complex_eq(a, b);
    auto exact = [](const PyValue& v) { return v.is(Kind::BigInt) || v.is(Kind::Fraction); };
    if (exact(a) || exact(b)) return exact_eq(a, b);
    if (is_small_numeric(a.kind()) && is_small_numeric(b.kind())) return small_numeric_eq(a, b);
    return false;
}

}  // namespace

bool eq(const PyValue& a, const PyValue& b) {
    if (!is_container(a.kind())) return eq_unguarded(a, b);
    // Past the nesting bound (a container that holds itself) the pair counts
    // as unequal, the answer equality gives for every failure.
    detail::NestingGuard guard;
    return guard.within_bound() && eq_unguarded(a, b);
}

bool is(const PyValue& a, const PyValue& b) {
    switch (a.kind()) {
        case Kind::None: return b.is_none();
        case Kind::Bool: return b.is(Kind::Bool) && a.as_bool() == b.as_bool();
        // Python keeps one object for each of the small integers -5..256.
        case Kind::Int: return b.is(Kind::Int) && a.as_int() == b.as_int() && a.as_int() >= -5 && a.as_int() <= 256;
        case Kind::Str:
        case Kind::List:
        case Kind::Tuple:
        case Kind::Dict:
        case Kind::Set: return b.is(a.kind()) && a.object() == b.object();
        default: return false;
    }
}

bool set_is_subset(const PyValue& a, const PyValue& b) {
    if (!a.is(Kind::Set) || !b.is(Kind::Set)) return false;
    ReadGuard ga(a.set());
    ReadGuard gb(b.set());
    return items_within(a.set().items, b.set().items);
}

}  // namespace qo
