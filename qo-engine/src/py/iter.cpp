// Iteration over values: the item iterator, item collection and characters.
#include "qo/py/iter.h"

#include "qo/text/utf8.h"

namespace qo {

// ---------------------------------------------------------------------------
// ValueIter

ValueIter ValueIter::over_list(PyValue list) {
    // Keeps the list value itself and not its items, which is what lets next() see later changes.
    ValueIter it;
    it.list_ = std::move(list);
    return it;
}

ValueIter ValueIter::over_items(ValueVec items) {
    ValueIter it;
    it.items_ = std::move(items);
    return it;
}

std::optional<PyValue> ValueIter::next() {
    if (list_.is(Kind::List)) {
        // The length is read at every step, so items appended by the loop
        // body are visited and a list that shrinks ends the loop.
        ListObj& list = list_.list();
        ReadGuard guard(list);
        size_t i = pos_++;
        // The item is copied, since the list still owns it, and the read guard is held until that
        // copy is made.
        if (i < list.items.size()) return list.items[i];
        return std::nullopt;
    }
    // Collected items belong to the iterator alone, so each is moved out and can be handed over
    // only once.
    if (pos_ < items_.size()) return std::move(items_[pos_++]);
    return std::nullopt;
}

Result<ValueIter> iter(const PyValue& v) {
    // A list is walked live. Every other kind is collected up front, so changes made to a set or
    // dict during the loop do not affect it.
    if (v.is(Kind::List)) return ValueIter::over_list(v);
    QO_TRY(auto items, collect_items(v));
    return ValueIter::over_items(std::move(items));
}

// ---------------------------------------------------------------------------
// Collecting items

namespace {

ValueVec str_chars(std::string_view text) {
    ValueVec out;
    // The byte count is an upper bound on the number of characters, so the vector does not have to
    // grow.
    out.reserve(text.size());
    CharIter chars(text);
    while (auto c = next_char_value(chars)) out.push_back(std::move(*c));
    return out;
}

template <class C>
ValueVec copy_items_read(C& container) {
    // The result is copied before the guard is released, so the caller gets items it can use
    // without access to the container.
    ReadGuard guard(container);
    return container.items;
}

ValueVec dict_keys(DictObj& dict) {
    ReadGuard guard(dict);
    ValueVec keys;
    keys.reserve(dict.entries.size());
    // Iterating a dict yields its keys alone, in the order the entries are stored.
    for (const auto& entry : dict.entries) keys.push_back(entry.first);
    return keys;
}

}  // namespace

Result<ValueVec> collect_items(const PyValue& v) {
    switch (v.kind()) {
        case Kind::Str: return str_chars(v.str());
        case Kind::List: return copy_items_read(v.list());
        case Kind::Set: return copy_items_read(v.set());
        // Tuple items are copied without a guard, unlike those of the three containers that can be
        // changed in place.
        case Kind::Tuple: return v.tuple().items;
        case Kind::Dict: return dict_keys(v.dict());
        default: return fail(PyError::type("object is not iterable"));
    }
}

// ---------------------------------------------------------------------------
// Characters

std::optional<PyValue> next_char_value(CharIter& it) {
    if (it.pos_ >= it.text_.size()) return std::nullopt;
    size_t width = utf8::char_width(static_cast<unsigned char>(it.text_[it.pos_]));
    std::string_view ch = it.text_.substr(it.pos_, width);
    // Advances by the size of the piece taken, not by `width`. substr stops at the end of the
    // text, so if the lead byte announces 3 bytes and 2 remain, the position moves by 2 and lands
    // exactly on the end.
    it.pos_ += ch.size();
    return PyValue::new_str(ch);
}

}  // namespace qo
