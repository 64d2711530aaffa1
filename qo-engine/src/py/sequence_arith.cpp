// `+` and `*` on Strs, Lists and Tuples, bounded in size.
#include "py/sequence_arith.h"

#include <string>

#include "qo/py/iter.h"

namespace qo {

namespace {

PyError str_too_long() {
    return PyError::unsupported("a str beyond " + std::to_string(kMaxStrBytes) + " bytes");
}

// The default suits the list operations; the tuple join passes its own word.
PyError too_many_items(const char* kind = "list") {
    return PyError::unsupported(std::string("a ") + kind + " beyond " + std::to_string(kMaxListItems) + " items");
}

// Copies both inputs into a fresh vector, so x and y may be the same one. The callers check the
// combined size first.
ValueVec joined(const ValueVec& x, const ValueVec& y) {
    ValueVec out;
    out.reserve(x.size() + y.size());
    out.insert(out.end(), x.begin(), x.end());
    out.insert(out.end(), y.begin(), y.end());
    return out;
}

Result<PyValue> repeat_str(std::string_view text, int64_t count) {
    // A zero or negative count gives an empty Str. Returning here for an empty text also keeps the
    // division below from dividing by zero.
    if (count < 1 || text.empty()) return PyValue::new_str(std::string());
    // Dividing the bound avoids a product that could overflow. For a text of 3 bytes the bound of
    // 268435456 allows 89478485 repeats, which make 268435455 bytes; one more is refused. The cast
    // is sound because count is at least 1 here.
    if (static_cast<uint64_t>(count) > kMaxStrBytes / text.size()) return fail(str_too_long());
    std::string out;
    out.reserve(text.size() * static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) out.append(text);
    return PyValue::new_str(std::move(out));
}

Result<PyValue> repeat_list(const PyValue& list, int64_t count) {
    // Taken before the items are referenced and held through the copying loop.
    ReadGuard g(list.list());
    const ValueVec& items = list.list().items;
    // Answers with a new empty list, never the operand itself, and keeps the divisor below above
    // zero.
    if (count < 1 || items.empty()) return PyValue::new_list({});
    if (static_cast<uint64_t>(count) > kMaxListItems / items.size()) return fail(too_many_items());
    ValueVec out;
    out.reserve(items.size() * static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) out.insert(out.end(), items.begin(), items.end());
    return PyValue::new_list(std::move(out));
}

}  // namespace

std::optional<Result<PyValue>> concat_sequences(const PyValue& a, const PyValue& b) {
    // An empty optional means the pair is not handled here, while a failed Result means it is
    // handled but went wrong. A List with a Tuple falls in the first group.
    if (a.kind() != b.kind()) return std::nullopt;
    switch (a.kind()) {
        case Kind::Str: {
            if (a.str().size() + b.str().size() > kMaxStrBytes) return fail(str_too_long());
            std::string out;
            out.reserve(a.str().size() + b.str().size());
            out.append(a.str()).append(b.str());
            return PyValue::new_str(std::move(out));
        }
        case Kind::List: {
            // Shared borrows nest, so a list joined with itself reads fine.
            ReadGuard ga(a.list());
            ReadGuard gb(b.list());
            const ValueVec& x = a.list().items;
            const ValueVec& y = b.list().items;
            // Tested while both guards are held, so the sizes checked are those that joined
            // copies. A result of exactly the bound is allowed.
            if (x.size() + y.size() > kMaxListItems) return fail(too_many_items());
            return PyValue::new_list(joined(x, y));
        }
        case Kind::Tuple: {
            const ValueVec& x = a.tuple().items;
            const ValueVec& y = b.tuple().items;
            if (x.size() + y.size() > kMaxListItems) return fail(too_many_items("tuple"));
            return PyValue::new_tuple(joined(x, y));
        }
        default: return std::nullopt;
    }
}

std::optional<Result<PyValue>> repeat_sequence(const PyValue& a, const PyValue& b) {
    // The count must be an Int: a Bool or a BigInt count does not match.
    const PyValue* seq = &a;
    const PyValue* count = &b;
    // Only the pointers change places, so 3 * "ab" reads as "ab" * 3. For 2 * 3 the swap leaves an
    // Int as the sequence, which matches neither kind below and ends in nullopt.
    if (a.is(Kind::Int)) std::swap(seq, count);
    if (!count->is(Kind::Int)) return std::nullopt;
    if (seq->is(Kind::Str)) return repeat_str(seq->str(), count->as_int());
    if (seq->is(Kind::List)) return repeat_list(*seq, count->as_int());
    return std::nullopt;
}

std::optional<Result<PyValue>> extend_list_in_place(const PyValue& target, const PyValue& operand) {
    if (!target.is(Kind::List) || !(operand.is(Kind::List) || operand.is(Kind::Tuple))) return std::nullopt;
    // Collected first, so a list added to itself doubles.
    auto items = collect_items(operand);
    // A failure while collecting is passed on before the target is touched.
    if (!items) return fail(std::move(items).error());
    ListObj& list = target.list();
    WriteGuard g(list);
    // Checked before the insert, so a refused extension leaves the target as it was.
    if (list.items.size() + items->size() > kMaxListItems) return fail(too_many_items());
    // The collected vector is local and not used again, so its values can be moved out.
    list.items.insert(list.items.end(), std::make_move_iterator(items->begin()),
                      std::make_move_iterator(items->end()));
    // Hands back the extended target rather than a new list, as an in-place operation must.
    return target;
}

}  // namespace qo
