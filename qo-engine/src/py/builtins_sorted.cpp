// sorted(), with and without a key.
//
// Comparisons can fail (a Str against an Int, a NaN), so the sort must not be
// std::sort, whose behaviour is undefined for a comparison that is not a
// strict weak order. A merge sort of our own takes any answers: a failed
// comparison counts as "not less", the sort runs to its end, and the last
// error is reported afterwards. Merging keeps equal items in input order.
#include "qo/py/builtins.h"

#include <algorithm>
#include <optional>

#include "qo/py/call.h"
#include "qo/py/compare.h"
#include "qo/py/iter.h"

namespace qo {

namespace {

// Ordering of positions that remembers the last failure.
class FallibleLess {
public:
    FallibleLess(const ValueVec& keys, bool inverted) : keys_(keys), inverted_(inverted) {}

    bool operator()(size_t a, size_t b) {
        auto order = compare(keys_[a], keys_[b]);
        if (!order) {
            error_ = std::move(order).error();
            return false;
        }
        return *order == (inverted_ ? Ordering::Greater : Ordering::Less);
    }

    std::optional<PyError>& error() { return error_; }

private:
    const ValueVec& keys_;
    bool inverted_;
    std::optional<PyError> error_;
};

// Merges the sorted runs src[lo, mid) and src[mid, hi) into dst[lo, hi);
// an item of the right run goes first only when it is less than the left one.
void merge_runs(const std::vector<size_t>& src, std::vector<size_t>& dst, size_t lo, size_t mid, size_t hi,
                FallibleLess& less) {
    size_t i = lo;
    size_t j = mid;
    size_t out = lo;
    while (i < mid && j < hi) dst[out++] = less(src[j], src[i]) ? src[j++] : src[i++];
    while (i < mid) dst[out++] = src[i++];
    while (j < hi) dst[out++] = src[j++];
}

// A stable bottom-up merge sort of the positions 0..n-1.
std::vector<size_t> stable_order(size_t n, FallibleLess& less) {
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    std::vector<size_t> buffer(n);
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            const size_t mid = std::min(lo + width, n);
            const size_t hi = std::min(lo + 2 * width, n);
            merge_runs(order, buffer, lo, mid, hi, less);
        }
        order.swap(buffer);
    }
    return order;
}

// The items in sorted order of their keys, or the last comparison error.
// `keys` may be `items` itself: nothing is moved until the order is known.
Result<ValueVec> sort_by_keys(ValueVec& items, const ValueVec& keys, bool inverted) {
    FallibleLess less(keys, inverted);
    const std::vector<size_t> order = stable_order(items.size(), less);
    if (less.error()) return fail(std::move(*less.error()));
    ValueVec sorted;
    sorted.reserve(items.size());
    for (size_t i : order) sorted.push_back(std::move(items[i]));
    return sorted;
}

}  // namespace

Result<PyValue> builtin_sorted(const PyValue& x, bool reverse) {
    QO_TRY(ValueVec items, collect_items(x));
    // The items are their own keys; they are moved only after the sort.
    QO_TRY(ValueVec sorted, sort_by_keys(items, items, false));
    // Reversing afterwards puts equal items in the reverse of input order.
    if (reverse) std::reverse(sorted.begin(), sorted.end());
    return PyValue::new_list(std::move(sorted));
}

Result<PyValue> builtin_sorted_key(const PyValue& x, const PyValue& key, bool reverse) {
    QO_TRY(ValueVec items, collect_items(x));
    if (!items.empty() && !key.is(Kind::Function)) return fail(PyError::type("object is not callable"));
    // Each key is computed exactly once, in input order.
    ValueVec keys;
    keys.reserve(items.size());
    KeyPass pass{items, 0};
    for (;;) {
        QO_TRY(auto keyed, key_call_step(pass, key));
        if (!keyed) break;
        keys.push_back(std::move(keyed->key));
    }
    // Inverting each comparison (not reversing the result) keeps items with
    // equal keys in input order in both directions.
    QO_TRY(ValueVec sorted, sort_by_keys(items, keys, reverse));
    return PyValue::new_list(std::move(sorted));
}

}  // namespace qo
