// Methods of Sets. A set is a vector of distinct items in insertion order;
// membership is a scan with eq (no hashing), so results keep the receiver's
// order first and then the arguments' order.
//
// Every method starts from a snapshot of the receiver's items taken under
// read access. Apart from add, discard and remove, the items of every
// argument are collected next (the first argument that is not iterable fails
// the call, unknown names included); only then is the name examined. A method
// that changes the set writes its result back once, at the end.
#include <algorithm>

#include "qo/py/call.h"
#include "qo/py/compare.h"
#include "qo/py/iter.h"
#include "py/method_handlers.h"
#include "py/method_names.h"
#include "py/operand_rules.h"
#include "qo/py/repr.h"

namespace qo {

namespace {

enum class SetMethod {
    Add, Pop, Discard, Remove, Clear, Copy, Union, Update, Intersection, IntersectionUpdate, Difference,
    DifferenceUpdate, SymmetricDifference, IsSubset, IsSuperset, IsDisjoint,
};

constexpr auto kSetMethods = name_table<SetMethod>({
    {"add", SetMethod::Add},
    {"pop", SetMethod::Pop},
    {"discard", SetMethod::Discard},
    {"remove", SetMethod::Remove},
    {"clear", SetMethod::Clear},
    {"copy", SetMethod::Copy},
    {"union", SetMethod::Union},
    {"update", SetMethod::Update},
    {"intersection", SetMethod::Intersection},
    {"intersection_update", SetMethod::IntersectionUpdate},
    {"difference", SetMethod::Difference},
    {"difference_update", SetMethod::DifferenceUpdate},
    {"symmetric_difference", SetMethod::SymmetricDifference},
    {"issubset", SetMethod::IsSubset},
    {"issuperset", SetMethod::IsSuperset},
    {"isdisjoint", SetMethod::IsDisjoint},
});

using Operands = std::vector<ValueVec>;

// ---------------------------------------------------------------------------
// Reading and writing the set

ValueVec snapshot(SetObj& set) {
    ReadGuard guard(set);
    return set.items;
}

// Replaces the items; the old ones are released after the write access.
void write_back(SetObj& set, ValueVec items) {
    WriteGuard guard(set);
    set.items.swap(items);
}

void erase_at(SetObj& set, size_t pos) {
    PyValue old;
    WriteGuard guard(set);
    old = std::move(set.items[pos]);
    set.items.erase(set.items.begin() + static_cast<std::ptrdiff_t>(pos));
}

std::optional<size_t> find_equal(const ValueVec& items, const PyValue& x) {
    for (size_t i = 0; i < items.size(); ++i)
        if (eq(items[i], x)) return i;
    return std::nullopt;
}

bool has_equal(const ValueVec& items, const PyValue& x) { return find_equal(items, x).has_value(); }

PyValue set_of(ValueVec distinct) { return PyValue::new_set(std::move(distinct)); }

// ---------------------------------------------------------------------------
// add, discard, remove: the one argument is read as it is

Result<PyValue> set_add(SetObj& set, const ValueVec& items, Args args) {
    QO_TRY(PyValue x, method_arg(args, 0, "add"));
    if (!has_equal(items, x)) {
        WriteGuard guard(set);
        set.items.push_back(std::move(x));
    }
    return PyValue::none();
}

Result<PyValue> set_discard(SetObj& set, const ValueVec& items, Args args, std::string_view name) {
    QO_TRY(PyValue x, method_arg(args, 0, name));
    auto at = find_equal(items, x);
    if (at) {
        erase_at(set, *at);
    } else if (name == "remove") {
        return fail(PyError::key(repr(x)));
    }
    return PyValue::none();
}

// ---------------------------------------------------------------------------
// The gathering methods; `operands` holds the items of each argument

ValueVec gather_union(ValueVec items, const Operands& operands) {
    for (const ValueVec& operand : operands)
        for (const PyValue& x : operand)
            if (!has_equal(items, x)) items.push_back(x);
    return items;
}

ValueVec keep_intersection(const ValueVec& items, const Operands& operands) {
    ValueVec kept;
    for (const PyValue& x : items)
        if (std::all_of(operands.begin(), operands.end(), [&](const ValueVec& o) { return has_equal(o, x); }))
            kept.push_back(x);
    return kept;
}

ValueVec keep_difference(const ValueVec& items, const Operands& operands) {
    ValueVec kept;
    for (const PyValue& x : items)
        if (std::none_of(operands.begin(), operands.end(), [&](const ValueVec& o) { return has_equal(o, x); }))
            kept.push_back(x);
    return kept;
}

// The one operand of symmetric_difference, issubset, issuperset and
// isdisjoint, or the missing-argument failure naming the method.
Result<const ValueVec*> first_operand(const Operands& operands, Args args, std::string_view name) {
    QO_CHECK(method_arg(args, 0, name));
    return &operands.front();
}

ValueVec symmetric_difference(const ValueVec& items, const ValueVec& operand) {
    ValueVec other = distinct_values(operand);
    ValueVec out;
    for (const PyValue& x : items)
        if (!has_equal(other, x)) out.push_back(x);
    for (const PyValue& y : other)
        if (!has_equal(items, y)) out.push_back(y);
    return out;
}

// Every item of `a` equals some item of `b`.
bool all_within(const ValueVec& a, const ValueVec& b) {
    return std::all_of(a.begin(), a.end(), [&](const PyValue& x) { return has_equal(b, x); });
}

bool disjoint(const ValueVec& a, const ValueVec& b) {
    return std::none_of(a.begin(), a.end(), [&](const PyValue& x) { return has_equal(b, x); });
}

Result<PyValue> set_pop(SetObj& set, const ValueVec& items) {
    if (items.empty()) return fail(PyError::key("'pop from an empty set'"));
    erase_at(set, 0);
    return items.front();
}

Result<PyValue> set_with_operands(SetObj& set, ValueVec items, SetMethod method, const Operands& operands,
                                  Args args, std::string_view name) {
    switch (method) {
        case SetMethod::Pop: return set_pop(set, items);
        case SetMethod::Clear: write_back(set, {}); return PyValue::none();
        case SetMethod::Copy: return set_of(std::move(items));
        case SetMethod::Union: return set_of(gather_union(std::move(items), operands));
        case SetMethod::Update: write_back(set, gather_union(std::move(items), operands)); return PyValue::none();
        case SetMethod::Intersection: return set_of(keep_intersection(items, operands));
        case SetMethod::IntersectionUpdate: write_back(set, keep_intersection(items, operands)); return PyValue::none();
        case SetMethod::Difference: return set_of(keep_difference(items, operands));
        case SetMethod::DifferenceUpdate: write_back(set, keep_difference(items, operands)); return PyValue::none();
        case SetMethod::SymmetricDifference: {
            QO_TRY(const ValueVec* other, first_operand(operands, args, name));
            return set_of(symmetric_difference(items, *other));
        }
        case SetMethod::IsSubset: {
            QO_TRY(const ValueVec* other, first_operand(operands, args, name));
            return PyValue::from_bool(all_within(items, *other));
        }
        case SetMethod::IsSuperset: {
            QO_TRY(const ValueVec* other, first_operand(operands, args, name));
            return PyValue::from_bool(all_within(*other, items));
        }
        case SetMethod::IsDisjoint: {
            QO_TRY(const ValueVec* other, first_operand(operands, args, name));
            return PyValue::from_bool(disjoint(items, *other));
        }
        case SetMethod::Add:
        case SetMethod::Discard:
        case SetMethod::Remove: break;  // answered before the operands are collected
    }
    return fail(unknown_method_error(name));
}

}  // namespace

Result<PyValue> set_call_method(const PyValue& receiver, std::string_view name, Args args) {
    SetObj& set = receiver.set();
    ValueVec items = snapshot(set);
    auto method = kSetMethods.find(name);
    if (method == SetMethod::Add) return set_add(set, items, args);
    if (method == SetMethod::Discard || method == SetMethod::Remove) return set_discard(set, items, args, name);

    Operands operands;
    operands.reserve(args.size());
    for (const PyValue& arg : args) {
        QO_TRY(ValueVec operand, collect_items(arg));
        operands.push_back(std::move(operand));
    }
    if (!method) return fail(PyError::unsupported("method set." + std::string(name)));
    return set_with_operands(set, std::move(items), *method, operands, args, name);
}

}  // namespace qo
