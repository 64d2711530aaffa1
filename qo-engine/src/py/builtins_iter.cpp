// zip(), enumerate(), min() and max(). zip and enumerate build their whole
// result as a new List; min and max compare with lt (one work step each) and
// keep the first of equal candidates.
#include "qo/py/builtins.h"

#include <algorithm>

#include "qo/py/call.h"
#include "qo/py/compare.h"
#include "qo/py/iter.h"

namespace qo {

namespace {

PyError empty_sequence_error(bool is_max) {
    return PyError::value(is_max ? "max() arg is an empty sequence" : "min() arg is an empty sequence");
}

// Whether candidate c replaces the best so far: strictly greater for max,
// strictly less for min, so equal candidates never do.
Result<bool> replaces_best(const PyValue& best, const PyValue& c, bool is_max) {
    // The operands swap so that both directions rest on lt alone; an lt error passes through to
    // best_of.
    return is_max ? lt(best, c) : lt(c, best);
}

// Scans once from the left, keeping the index of the best candidate rather than a copy. For max
// over 3, 7, 7 the index moves from 0 to 1 and stays there, since 7 < 7 is false. The first failed
// comparison ends the scan.
Result<PyValue> best_of(const ValueVec& candidates, bool is_max) {
    if (candidates.empty()) return fail(empty_sequence_error(is_max));
    size_t best = 0;
    for (size_t i = 1; i < candidates.size(); ++i) {
        QO_TRY(const bool better, replaces_best(candidates[best], candidates[i], is_max));
        if (better) best = i;
    }
    return candidates[best].clone();
}

}  // namespace

// Collects each argument in full before building any row, so a failure in a later argument is
// reported even when an earlier one is empty.
Result<PyValue> builtin_zip(std::span<const PyValue> args) {
    std::vector<ValueVec> columns;
    columns.reserve(args.size());
    for (const PyValue& arg : args) {
        QO_TRY(ValueVec items, collect_items(arg));
        columns.push_back(std::move(items));
    }
    size_t rows = 0;
    // With no columns min_element would return end(), which must not be dereferenced; zip()
    // therefore gives an empty List. Otherwise the shortest column sets the row count: lengths 3
    // and 2 give 2 rows, which keeps column[i] in range below.
    if (!columns.empty()) {
        rows = std::min_element(columns.begin(), columns.end(), [](const ValueVec& a, const ValueVec& b) {
                   return a.size() < b.size();
               })->size();
    }
    ValueVec result;
    result.reserve(rows);
    for (size_t i = 0; i < rows; ++i) {
        ValueVec row;
        row.reserve(columns.size());
        for (const ValueVec& column : columns) row.push_back(column[i].clone());
        result.push_back(PyValue::new_tuple(std::move(row)));
    }
    return PyValue::new_list(std::move(result));
}

Result<PyValue> builtin_enumerate(const PyValue& x) {
    QO_TRY(ValueVec items, collect_items(x));
    ValueVec result;
    result.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        ValueVec pair;
        pair.reserve(2);
        pair.push_back(PyValue::from_i64(static_cast<int64_t>(i)));
        // Moving is fine because items is local and each slot is read once.
        pair.push_back(std::move(items[i]));
        result.push_back(PyValue::new_tuple(std::move(pair)));
    }
    return PyValue::new_list(std::move(result));
}

Result<PyValue> builtin_minmax(std::span<const PyValue> args, bool is_max) {
    // A lone argument is the iterable to search; several are themselves the candidates. No
    // arguments reach best_of as an empty vector and fail there.
    if (args.size() == 1) {
        QO_TRY(const ValueVec items, collect_items(args[0]));
        return best_of(items, is_max);
    }
    return best_of(ValueVec(args.begin(), args.end()), is_max);
}

// Returns the first item with the largest key: keys 2, 1, 2 select item 0.
Result<PyValue> builtin_minmax_key(const PyValue& x, const PyValue& key) {
    QO_TRY(const ValueVec items, collect_items(x));
    // Tested before the key's kind, so empty input gives this error even with a key that is not
    // callable; it also makes items[0] valid below.
    if (items.empty()) return fail(empty_sequence_error(true));
    if (!key.is(Kind::Function)) return fail(PyError::type("object is not callable"));
    size_t best = 0;
    QO_TRY(PyValue best_key, call(key, std::span<const PyValue>(&items[0], 1)));
    for (size_t i = 1; i < items.size(); ++i) {
        QO_TRY(PyValue item_key, call(key, std::span<const PyValue>(&items[i], 1)));
        QO_TRY(const bool better, lt(best_key, item_key));
        if (better) {
            best = i;
            // The key must change together with the index, as later items are compared with this
            // stored key instead of calling the function again.
            best_key = std::move(item_key);
        }
    }
    return items[best].clone();
}

}  // namespace qo
