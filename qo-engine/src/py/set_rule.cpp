// The set rule of the operators: "-", "|", "&" and "^" on Lists and Sets
// (a List acts as a set; the result is always a Set), and "|" on two Dicts.
// Membership is tested with eq: there is no hashing, so any value can be an
// item, at a quadratic cost.
#include "py/operand_rules.h"

#include <algorithm>

#include "qo/py/compare.h"
#include "qo/py/containers.h"

namespace qo {

namespace {

bool is_list_or_set(const PyValue& v) { return v.is(Kind::List) || v.is(Kind::Set); }

ValueVec copy_items(const PyValue& v) {
    if (v.is(Kind::List)) {
        ReadGuard g(v.list());
        return v.list().items;
    }
    ReadGuard g(v.set());
    return v.set().items;
}

bool contains_equal(const ValueVec& items, const PyValue& x) {
    return std::any_of(items.begin(), items.end(), [&](const PyValue& y) { return eq(x, y); });
}

// The items of `from` whose membership in `other` is `wanted`, appended to out.
void append_by_membership(ValueVec& out, const ValueVec& from, const ValueVec& other, bool wanted) {
    for (const PyValue& x : from)
        if (contains_equal(other, x) == wanted) out.push_back(x);
}

ValueVec set_items_by_op(const ValueVec& left, const ValueVec& right, char op) {
    ValueVec out;
    switch (op) {
        case '-': append_by_membership(out, left, right, false); break;
        case '&': append_by_membership(out, left, right, true); break;
        case '|':
            out = left;
            append_by_membership(out, right, left, false);
            break;
        case '^':
            append_by_membership(out, left, right, false);
            append_by_membership(out, right, left, false);
            break;
        default: break;
    }
    return out;
}

Result<PyValue> dict_merge(const PyValue& a, const PyValue& b) {
    PyValue merged = PyValue::new_dict({});
    QO_CHECK(dict_update(merged, a));
    QO_CHECK(dict_update(merged, b));
    return merged;
}

}  // namespace

std::optional<Result<PyValue>> set_binary_op(const PyValue& a, const PyValue& b, char op) {
    if (is_list_or_set(a) && is_list_or_set(b)) {
        const ValueVec left = copy_items(a);
        const ValueVec right = copy_items(b);
        return PyValue::new_set(distinct_values(set_items_by_op(left, right, op)));
    }
    if (a.is(Kind::Dict) && b.is(Kind::Dict) && op == '|') return dict_merge(a, b);
    return std::nullopt;
}

ValueVec distinct_values(ValueVec values) {
    ValueVec kept;
    kept.reserve(values.size());
    for (PyValue& v : values)
        if (!contains_equal(kept, v)) kept.push_back(std::move(v));
    return kept;
}

}  // namespace qo
