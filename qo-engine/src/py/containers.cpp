// Indexing, slicing, length and membership of containers; dict update.
#include "qo/py/containers.h"

#include "qo/py/compare.h"
#include "qo/py/iter.h"
#include "qo/py/regex.h"
#include "qo/py/repr.h"
#include "qo/text/utf8.h"

namespace qo {

namespace {

// The index rule of Str, List and Tuple keys: a Bool or Int, negative
// counting from the end, within 0..n-1.
Result<size_t> resolve_index(const PyValue& key, size_t n) {
    // Example for n = 5: key -2 becomes 3, key -6 becomes -1 and is refused, and True counts as 1.
    int64_t i = 0;
    if (key.is(Kind::Int)) {
        i = key.as_int();
    } else if (key.is(Kind::Bool)) {
        i = key.as_bool() ? 1 : 0;
    } else if (key.is(Kind::BigInt)) {
        // A BigInt gets an error of its own here, before the range test, because i holds only 64
        // bits.
        return fail(beyond_64_bits_error());
    } else {
        return fail(PyError::type("an integer is required"));
    }
    // The count is made signed so that adding it to a negative i, and comparing i with it, stay
    // signed arithmetic.
    auto count = static_cast<int64_t>(n);
    if (i < 0) i += count;
    // The length is added at most once, so a key below -n is still negative here. With n = 0 this
    // refuses every key.
    if (i < 0 || i >= count) return fail(PyError::index());
    return static_cast<size_t>(i);
}

// Keys count characters, not bytes. In ASCII text the two agree, so the key indexes the bytes
// directly; other text is measured in code points first and the index then turned into a byte
// offset.
Result<PyValue> str_get_item(const PyValue& str, const PyValue& key) {
    std::string_view text = str.str();
    if (str.str_is_ascii()) {
        QO_TRY(size_t i, resolve_index(key, text.size()));
        return PyValue::new_str(text.substr(i, 1));
    }
    QO_TRY(size_t i, resolve_index(key, utf8::length(text)));
    size_t at = utf8::byte_offset(text, i);
    // The lead byte tells how many bytes to take. For "aé" and key -1, i is 1, the byte offset is
    // 1 and the width is 2.
    return PyValue::new_str(text.substr(at, utf8::char_width(static_cast<unsigned char>(text[at]))));
}

Result<PyValue> dict_get_item(DictObj& dict, const PyValue& key) {
    ReadGuard guard(dict);
    for (const auto& [k, v] : dict.entries)
        if (eq(k, key)) return v;
    return fail(PyError::key(repr(key)));
}

Status list_set_item(ListObj& list, const PyValue& key, PyValue value) {
    size_t n = 0;
    {
        ReadGuard guard(list);
        n = list.items.size();
    }
    // The key is resolved before write access is taken, so a refused key leaves the list
    // untouched.
    QO_TRY(size_t i, resolve_index(key, n));
    // The old item is released after the write access ends.
    PyValue old = std::move(value);
    {
        WriteGuard guard(list);
        list.items[i].swap(old);
    }
    return {};
}

Status dict_set_item(DictObj& dict, const PyValue& key, PyValue value) {
    // Declared before the guard because locals are destroyed in reverse order: write access ends
    // first, and only then is a replaced value released.
    PyValue old = std::move(value);
    WriteGuard guard(dict);
    for (auto& [k, v] : dict.entries) {
        if (eq(k, key)) {
            // Only the value changes hands; the entry keeps its place and its first key. Storing
            // under True where 1 is present leaves the key 1.
            v.swap(old);
            return {};
        }
    }
    // A new key goes to the end, which keeps the entries in insertion order.
    dict.entries.emplace_back(key, std::move(old));
    return {};
}

// Stops at the first match, and gives false for no items. The caller must hold read access when
// the items belong to a List or Set.
bool any_equal(const std::vector<PyValue>& items, const PyValue& item) {
    for (const PyValue& x : items)
        if (eq(x, item)) return true;
    return false;
}

}  // namespace

Result<PyValue> get_item(const PyValue& container, const PyValue& key) {
    switch (container.kind()) {
        case Kind::Str: return str_get_item(container, key);
        case Kind::List: {
            ListObj& list = container.list();
            // One read access covers both the length and the copy of the item, so the resolved
            // index still fits when it is used.
            ReadGuard guard(list);
            QO_TRY(size_t i, resolve_index(key, list.items.size()));
            return list.items[i];
        }
        case Kind::Tuple: {
            // No guard is taken for a Tuple, whose items set_item refuses to replace.
            const auto& items = container.tuple().items;
            QO_TRY(size_t i, resolve_index(key, items.size()));
            return items[i];
        }
        case Kind::Dict: return dict_get_item(container.dict(), key);
        case Kind::Match: return match_get_item(container, key);
        default: return fail(PyError::type("object is not subscriptable"));
    }
}

Status set_item(const PyValue& container, const PyValue& key, PyValue value) {
    switch (container.kind()) {
        case Kind::List: return list_set_item(container.list(), key, std::move(value));
        case Kind::Dict: return dict_set_item(container.dict(), key, std::move(value));
        default: return fail(PyError::type("object does not support item assignment"));
    }
}

Result<PyValue> len(const PyValue& v) {
    auto count = [](size_t n) { return PyValue::from_i64(static_cast<int64_t>(n)); };
    switch (v.kind()) {
        // The length of a Str is in code points, matching the range of keys get_item accepts: "é"
        // is two bytes but has length 1.
        case Kind::Str: return count(v.str_is_ascii() ? v.str().size() : utf8::length(v.str()));
        case Kind::List: {
            ReadGuard guard(v.list());
            return count(v.list().items.size());
        }
        case Kind::Set: {
            ReadGuard guard(v.set());
            return count(v.set().items.size());
        }
        case Kind::Dict: {
            ReadGuard guard(v.dict());
            return count(v.dict().entries.size());
        }
        case Kind::Tuple: return count(v.tuple().items.size());
        default: return fail(PyError::type("object has no len()"));
    }
}

Result<bool> contains(const PyValue& container, const PyValue& item) {
    switch (container.kind()) {
        case Kind::Str:
            if (!item.is(Kind::Str)) return fail(PyError::type("a str is required"));
            // A byte search is enough, since in UTF-8 one character's encoding never starts inside
            // another's.
            return container.str().find(item.str()) != std::string_view::npos;
        case Kind::Dict: {
            DictObj& dict = container.dict();
            ReadGuard guard(dict);
            for (const auto& entry : dict.entries)
                if (eq(entry.first, item)) return true;
            return false;
        }
        // Scanned in place rather than collected: the same answer without
        // copying the items.
        case Kind::List: {
            ReadGuard guard(container.list());
            return any_equal(container.list().items, item);
        }
        case Kind::Set: {
            ReadGuard guard(container.set());
            return any_equal(container.set().items, item);
        }
        case Kind::Tuple: return any_equal(container.tuple().items, item);
        default: {
            // Other kinds are collected into a vector first; if that fails, the error is returned
            // instead of false.
            QO_TRY(auto items, collect_items(container));
            return any_equal(items, item);
        }
    }
}

}  // namespace qo
