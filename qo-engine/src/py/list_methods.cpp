// Methods of Lists (Python's list, with the deque ends appendleft/popleft and
// the set-like add, update and discard) and of Tuples (index and count).
//
// Every handler runs its checks (arguments, index conversion, iterability)
// before it changes the list, and it reads under read access and writes under
// write access, never both at once. Items taken out of the list are released
// only after the write access has ended.
#include <algorithm>

#include "qo/py/call.h"
#include "qo/py/compare.h"
#include "qo/py/iter.h"
#include "py/method_handlers.h"
#include "py/method_names.h"
#include "qo/py/repr.h"

namespace qo {

namespace {

enum class ListMethod {
    Append, AppendLeft, Extend, Insert, Pop, PopLeft, Remove, Reverse, Copy, Clear, Index, Count, Add,
    Update, Discard,
};

constexpr auto kListMethods = name_table<ListMethod>({
    {"append", ListMethod::Append},
    {"appendleft", ListMethod::AppendLeft},
    {"extend", ListMethod::Extend},
    {"insert", ListMethod::Insert},
    {"pop", ListMethod::Pop},
    {"popleft", ListMethod::PopLeft},
    {"remove", ListMethod::Remove},
    {"reverse", ListMethod::Reverse},
    {"copy", ListMethod::Copy},
    {"clear", ListMethod::Clear},
    {"index", ListMethod::Index},
    {"count", ListMethod::Count},
    {"add", ListMethod::Add},
    {"update", ListMethod::Update},
    {"discard", ListMethod::Discard},
});

// ---------------------------------------------------------------------------
// Reading and writing the list

ValueVec snapshot(ListObj& list) {
    // The copy is complete before the guard ends, so callers can compare or hand on the items
    // while holding no access to the list.
    ReadGuard guard(list);
    return list.items;
}

// Read access ends on return, so a handler may ask for write access straight afterwards. The
// number holds only while nothing else changes the list in between.
size_t length(ListObj& list) {
    ReadGuard guard(list);
    return list.items.size();
}

// Gives the first match, stopping there, or nothing for an empty span.
std::optional<size_t> find_equal(std::span<const PyValue> items, const PyValue& x) {
    for (size_t i = 0; i < items.size(); ++i)
        if (eq(items[i], x)) return i;
    return std::nullopt;
}

std::optional<size_t> find_equal(ListObj& list, const PyValue& x) {
    ReadGuard guard(list);
    // `list.items` converts to a span, so this calls the overload above and does not recurse. Read
    // access lasts through every comparison and ends before the caller acts on the position.
    return find_equal(list.items, x);
}

// `pos` may equal the size, which appends. Anything larger is outside what vector insertion
// allows, so callers bound it first.
void insert_at(ListObj& list, size_t pos, PyValue x) {
    WriteGuard guard(list);
    list.items.insert(list.items.begin() + static_cast<std::ptrdiff_t>(pos), std::move(x));
}

// `more` is the function's own vector, so its items can be moved in and it can never be the list's
// storage. An empty one changes nothing.
void append_all(ListObj& list, ValueVec more) {
    WriteGuard guard(list);
    list.items.insert(list.items.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

// Takes the item at `pos` out of the list; the caller releases it.
PyValue take_at(ListObj& list, size_t pos) {
    WriteGuard guard(list);
    // `pos` must be below the size. The item is moved out first because erase would otherwise
    // destroy or overwrite it. Returning it carries it past the end of the guard, so even a caller
    // that ignores the result releases it after write access has ended.
    PyValue item = std::move(list.items[pos]);
    list.items.erase(list.items.begin() + static_cast<std::ptrdiff_t>(pos));
    return item;
}

// ---------------------------------------------------------------------------
// Handlers

Result<PyValue> list_append(ListObj& list, Args args, std::string_view name, bool at_front) {
    // A missing argument returns here, before the list is touched.
    QO_TRY(PyValue x, method_arg(args, 0, name));
    // length() has already given up its read access when insert_at() asks for write access,
    // because arguments are evaluated before the call.
    insert_at(list, at_front ? 0 : length(list), std::move(x));
    return PyValue::none();
}

Result<PyValue> list_extend(ListObj& list, Args args) {
    QO_TRY(PyValue source, method_arg(args, 0, "extend"));
    // Collected first: extending a list with itself reads it, then writes it.
    QO_TRY(ValueVec more, collect_items(source));
    // The items are already separate from the source, so [1, 2] extended with itself ends as [1,
    // 2, 1, 2] and does not chase its own growth.
    append_all(list, std::move(more));
    return PyValue::none();
}

Result<PyValue> list_insert(ListObj& list, Args args) {
    auto n = static_cast<int64_t>(length(list));
    QO_TRY(PyValue index, method_arg(args, 0, "insert"));
    QO_TRY(int64_t i, index.to_i64());
    // A negative index counts from the end and stops at 0. With three items, -1 gives 2, which is
    // before the last item, and -10 gives 0.
    int64_t pos = i >= 0 ? i : std::max<int64_t>(i + n, 0);
    // An index past the end appends: 10 on three items becomes 3. Together with the line above
    // this keeps `pos` within 0 to n, as insert_at() needs.
    pos = std::min(pos, n);
    QO_TRY(PyValue x, method_arg(args, 1, "insert"));
    insert_at(list, static_cast<size_t>(pos), std::move(x));
    return PyValue::none();
}

Result<PyValue> list_pop(ListObj& list, Args args) {
    auto n = static_cast<int64_t>(length(list));
    // Emptiness is checked before the argument, so an empty list reports an index error whatever
    // was passed.
    if (n == 0) return fail(PyError::index());
    int64_t pos = n - 1;
    if (!args.empty()) {
        QO_TRY(int64_t i, args[0].to_i64());
        pos = i < 0 ? i + n : i;
    }
    // Unlike insert, pop does not clamp. With three items, -1 becomes 2 and is taken, while -4
    // becomes -1 and fails, as does 3.
    if (pos < 0 || pos >= n) return fail(PyError::index());
    return take_at(list, static_cast<size_t>(pos));
}

Result<PyValue> list_popleft(ListObj& list) {
    // take_at() needs an existing item, so the empty list has to be turned away first. Taking from
    // the front shifts all remaining items, so the cost grows with the length.
    if (length(list) == 0) return fail(PyError::index());
    return take_at(list, 0);
}

Result<PyValue> list_remove(ListObj& list, Args args) {
    QO_TRY(PyValue x, method_arg(args, 0, "remove"));
    auto at = find_equal(list, x);
    if (!at) return fail(PyError::value("list.remove(x): x not in list"));
    // Only the first equal item goes, and later duplicates stay. The returned item is dropped
    // here, once take_at() has ended its write access.
    take_at(list, *at);
    return PyValue::none();
}

Result<PyValue> list_discard(ListObj& list, Args args) {
    QO_TRY(PyValue x, method_arg(args, 0, "discard"));
    // The same search as remove, but an absent item is not an error.
    if (auto at = find_equal(list, x)) take_at(list, *at);
    return PyValue::none();
}

PyValue list_reverse(ListObj& list) {
    WriteGuard guard(list);
    // Works in place under write access. No item leaves the list, so nothing has to be released
    // afterwards.
    std::reverse(list.items.begin(), list.items.end());
    return PyValue::none();
}

PyValue list_clear(ListObj& list) {
    // Declared outside the inner block so that it outlives the guard. The swap empties the list at
    // once, and the old items are released when the function returns, with no access held.
    ValueVec old;
    {
        WriteGuard guard(list);
        old.swap(list.items);
    }
    return PyValue::none();
}

Result<PyValue> list_add(ListObj& list, Args args) {
    QO_TRY(PyValue x, method_arg(args, 0, "add"));
    // The search finishes its read access before append_all() takes write access. `x` is moved
    // only when no equal item was found.
    if (!find_equal(list, x)) append_all(list, ValueVec{std::move(x)});
    return PyValue::none();
}

// Each new item is kept unless it equals an item of the list or one kept
// before it in the same call.
Result<PyValue> list_update(ListObj& list, Args args) {
    QO_TRY(PyValue source, method_arg(args, 0, "update"));
    QO_TRY(ValueVec candidates, collect_items(source));
    // The snapshot serves as the set of items already seen. Accepted candidates are pushed onto
    // it, so one search covers both the list and the earlier candidates, and the list is not held
    // during the comparisons.
    ValueVec present = snapshot(list);
    const size_t existing = present.size();
    for (PyValue& x : candidates)
        if (!find_equal(present, x)) present.push_back(std::move(x));
    // Drops the copied part and leaves only the new items. For [1, 2] updated with [2, 3, 3],
    // `present` grows to [1, 2, 3], `existing` is 2, and [3] is what gets appended.
    present.erase(present.begin(), present.begin() + static_cast<std::ptrdiff_t>(existing));
    append_all(list, std::move(present));
    return PyValue::none();
}

// index and count, shared with Tuples; `items` is a snapshot.
Result<PyValue> sequence_index(std::span<const PyValue> items, Args args) {
    QO_TRY(PyValue x, method_arg(args, 0, "index"));
    // Positions count from 0, and the first of several equal items wins.
    if (auto at = find_equal(items, x)) return PyValue::from_i64(static_cast<int64_t>(*at));
    return fail(PyError::value(repr(x) + " is not in list"));
}

Result<PyValue> sequence_count(std::span<const PyValue> items, Args args) {
    QO_TRY(PyValue x, method_arg(args, 0, "count"));
    // Looks at every item, where index stops at the first match. An empty sequence gives 0.
    auto n = std::count_if(items.begin(), items.end(), [&](const PyValue& item) { return eq(item, x); });
    return PyValue::from_i64(static_cast<int64_t>(n));
}

}  // namespace

Result<PyValue> list_call_method(const PyValue& receiver, std::string_view name, Args args) {
    auto method = kListMethods.find(name);
    // An unknown name fails before the receiver is used as a list.
    if (!method) return fail(unknown_method_error(name));
    ListObj& list = receiver.list();
    switch (*method) {
        case ListMethod::Append: return list_append(list, args, "append", false);
        case ListMethod::AppendLeft: return list_append(list, args, "appendleft", true);
        case ListMethod::Extend: return list_extend(list, args);
        case ListMethod::Insert: return list_insert(list, args);
        case ListMethod::Pop: return list_pop(list, args);
        case ListMethod::PopLeft: return list_popleft(list);
        case ListMethod::Remove: return list_remove(list, args);
        case ListMethod::Reverse: return list_reverse(list);
        case ListMethod::Copy: return PyValue::new_list(snapshot(list));
        case ListMethod::Clear: return list_clear(list);
        // The snapshot is a temporary that lives until the call returns, so the span the handler
        // receives stays valid throughout. Count relies on the same rule.
        case ListMethod::Index: return sequence_index(snapshot(list), args);
        case ListMethod::Count: return sequence_count(snapshot(list), args);
        case ListMethod::Add: return list_add(list, args);
        case ListMethod::Update: return list_update(list, args);
        case ListMethod::Discard: return list_discard(list, args);
    }
    // Each enumerator returns from the switch, so this only gives the function a result on the
    // remaining path. A new method needs an entry in the enum, the table and the switch.
    return fail(unknown_method_error(name));
}

Result<PyValue> tuple_call_method(const PyValue& receiver, std::string_view name, Args args) {
    // Tuple items are read in place, with neither guard nor snapshot, and go to the same helpers
    // as those of lists.
    const ValueVec& items = receiver.tuple().items;
    if (name == "index") return sequence_index(items, args);
    if (name == "count") return sequence_count(items, args);
    return fail(unknown_method_error(name));
}

}  // namespace qo
