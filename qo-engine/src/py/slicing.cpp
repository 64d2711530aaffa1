// Slices x[start:stop:step] with Python 3's clamping of the bounds.
#include <algorithm>
#include <string>

#include "qo/py/containers.h"
#include "qo/py/iter.h"
#include "qo/text/utf8.h"

namespace qo {

namespace {

// The taken positions: first, first + step, ... (count of them).
struct SlicePlan {
    int64_t first = 0;
    int64_t step = 1;
    size_t count = 0;

    size_t at(size_t k) const { return static_cast<size_t>(first + static_cast<int64_t>(k) * step); }
};

int64_t resolve_bound(std::optional<int64_t> bound, int64_t absent, int64_t n, int64_t lo, int64_t hi) {
    if (!bound) return absent;
    int64_t b = *bound < 0 ? *bound + n : *bound;
    return std::clamp(b, lo, hi);
}

SlicePlan plan_slice(size_t size, std::optional<int64_t> start, std::optional<int64_t> stop, int64_t step) {
    auto n = static_cast<int64_t>(size);
    SlicePlan plan;
    plan.step = step;
    if (step > 0) {
        plan.first = resolve_bound(start, 0, n, 0, n);
        int64_t limit = resolve_bound(stop, n, n, 0, n);
        if (plan.first < limit)
            plan.count = static_cast<size_t>((limit - plan.first - 1) / step) + 1;
    } else {
        plan.first = resolve_bound(start, n - 1, n, -1, n - 1);
        int64_t limit = resolve_bound(stop, -1, n, -1, n - 1);
        // The magnitude of the step as unsigned: -INT64_MIN does not fit.
        uint64_t down = 0 - static_cast<uint64_t>(step);
        if (plan.first > limit)
            plan.count = static_cast<size_t>(static_cast<uint64_t>(plan.first - limit - 1) / down) + 1;
    }
    return plan;
}

// An ASCII text is cut by byte positions directly, so a slice costs its own
// length, not the text's.
PyValue slice_ascii(std::string_view text, std::optional<int64_t> start, std::optional<int64_t> stop,
                    int64_t step) {
    SlicePlan plan = plan_slice(text.size(), start, stop, step);
    if (step == 1) return PyValue::new_str(text.substr(plan.count ? plan.at(0) : 0, plan.count));
    std::string out;
    out.reserve(plan.count);
    for (size_t k = 0; k < plan.count; ++k) out += text[plan.at(k)];
    return PyValue::new_str(std::move(out));
}

PyValue slice_str(std::string_view text, std::optional<int64_t> start, std::optional<int64_t> stop,
                  int64_t step) {
    // Byte offset of every character, plus the end of the text.
    std::vector<size_t> starts;
    starts.reserve(text.size() + 1);
    auto chars = utf8::code_points(text);
    for (auto it = chars.begin(); it != chars.end(); ++it) starts.push_back(it.offset());
    size_t n = starts.size();
    starts.push_back(text.size());
    SlicePlan plan = plan_slice(n, start, stop, step);
    std::string out;
    for (size_t k = 0; k < plan.count; ++k) {
        size_t i = plan.at(k);
        out.append(text.substr(starts[i], starts[i + 1] - starts[i]));
    }
    return PyValue::new_str(std::move(out));
}

}  // namespace

Result<PyValue> get_slice(const PyValue& seq, std::optional<int64_t> start, std::optional<int64_t> stop,
                          std::optional<int64_t> step) {
    // A Str is sliced by character offsets, without a Str per character.
    // Elsewhere the items come first: a value that is not iterable fails
    // before the step is checked.
    if (seq.is(Kind::Str)) {
        if (step && *step == 0) return fail(PyError::value("slice step cannot be zero"));
        if (seq.str_is_ascii()) return slice_ascii(seq.str(), start, stop, step.value_or(1));
        return slice_str(seq.str(), start, stop, step.value_or(1));
    }
    QO_TRY(auto items, collect_items(seq));
    if (step && *step == 0) return fail(PyError::value("slice step cannot be zero"));
    SlicePlan plan = plan_slice(items.size(), start, stop, step.value_or(1));
    ValueVec taken;
    taken.reserve(plan.count);
    for (size_t k = 0; k < plan.count; ++k) taken.push_back(std::move(items[plan.at(k)]));
    if (seq.is(Kind::Tuple)) return PyValue::new_tuple(std::move(taken));
    return PyValue::new_list(std::move(taken));
}

}  // namespace qo
