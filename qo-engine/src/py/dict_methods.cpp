// Methods of Dicts. Keys are found by a scan in entry order with eq (no
// hashing); keys, values and items give new Lists, not views. Every check
// runs before the dict changes; values taken out of it are released only
// after the write access has ended.
#include "qo/py/call.h"
#include "qo/py/compare.h"
#include "qo/py/containers.h"
#include "py/method_handlers.h"
#include "py/method_names.h"
#include "qo/py/repr.h"

namespace qo {

namespace {

enum class DictMethod { Get, Pop, SetDefault, Keys, Values, Items, Copy, Clear, Update };

constexpr auto kDictMethods = name_table<DictMethod>({
    {"get", DictMethod::Get},
    {"pop", DictMethod::Pop},
    {"setdefault", DictMethod::SetDefault},
    {"keys", DictMethod::Keys},
    {"values", DictMethod::Values},
    {"items", DictMethod::Items},
    {"copy", DictMethod::Copy},
    {"clear", DictMethod::Clear},
    {"update", DictMethod::Update},
});

using Entries = std::vector<std::pair<PyValue, PyValue>>;

Entries snapshot(DictObj& dict) {
    ReadGuard guard(dict);
    return dict.entries;
}

std::optional<size_t> find_key(DictObj& dict, const PyValue& key) {
    ReadGuard guard(dict);
    for (size_t i = 0; i < dict.entries.size(); ++i)
        if (eq(dict.entries[i].first, key)) return i;
    return std::nullopt;
}

// The optional argument i, or None.
PyValue arg_or_none(Args args, size_t i) { return i < args.size() ? args[i] : PyValue::none(); }

Result<PyValue> dict_get(DictObj& dict, Args args) {
    QO_TRY(PyValue key, method_arg(args, 0, "get"));
    {
        ReadGuard guard(dict);
        for (const auto& [k, v] : dict.entries)
            if (eq(k, key)) return v;
    }
    return arg_or_none(args, 1);
}

Result<PyValue> dict_pop(DictObj& dict, Args args) {
    QO_TRY(PyValue key, method_arg(args, 0, "pop"));
    auto at = find_key(dict, key);
    if (!at) {
        if (args.size() > 1) return args[1];
        return fail(PyError::key(repr(key)));
    }
    std::pair<PyValue, PyValue> entry;
    {
        WriteGuard guard(dict);
        entry = std::move(dict.entries[*at]);
        dict.entries.erase(dict.entries.begin() + static_cast<std::ptrdiff_t>(*at));
    }
    return std::move(entry.second);
}

// The default is read only when the key is missing, so setdefault(k) of a
// present key needs none.
Result<PyValue> dict_setdefault(const PyValue& receiver, Args args) {
    QO_TRY(PyValue key, method_arg(args, 0, "setdefault"));
    auto found = get_item(receiver, key);
    if (found || found.error().kind != ErrorKind::Key) return found;
    QO_TRY(PyValue fallback, method_arg(args, 1, "setdefault"));
    QO_CHECK(set_item(receiver, key, fallback));
    return fallback;
}

template <class Pick>
PyValue entry_list(DictObj& dict, Pick pick) {
    ReadGuard guard(dict);
    ValueVec out;
    out.reserve(dict.entries.size());
    for (const auto& entry : dict.entries) out.push_back(pick(entry));
    return PyValue::new_list(std::move(out));
}

PyValue dict_clear(DictObj& dict) {
    Entries old;
    {
        WriteGuard guard(dict);
        old.swap(dict.entries);
    }
    return PyValue::none();
}

// The entries of the argument are copied before any is stored, so a dict
// updated from itself is read, then written, and comes out unchanged.
Result<PyValue> dict_update_method(const PyValue& receiver, Args args) {
    QO_TRY(PyValue source, method_arg(args, 0, "update"));
    if (!source.is(Kind::Dict)) return fail(PyError::unsupported("dict.update with a non-dict"));
    for (auto& [k, v] : snapshot(source.dict())) QO_CHECK(set_item(receiver, k, std::move(v)));
    return PyValue::none();
}

}  // namespace

Result<PyValue> dict_call_method(const PyValue& receiver, std::string_view name, Args args) {
    auto method = kDictMethods.find(name);
    if (!method) return fail(unknown_method_error(name));
    DictObj& dict = receiver.dict();
    switch (*method) {
        case DictMethod::Get: return dict_get(dict, args);
        case DictMethod::Pop: return dict_pop(dict, args);
        case DictMethod::SetDefault: return dict_setdefault(receiver, args);
        case DictMethod::Keys: return entry_list(dict, [](const auto& e) { return e.first; });
        case DictMethod::Values: return entry_list(dict, [](const auto& e) { return e.second; });
        case DictMethod::Items:
            return entry_list(dict, [](const auto& e) { return PyValue::new_tuple({e.first, e.second}); });
        case DictMethod::Copy: return PyValue::new_dict(snapshot(dict));
        case DictMethod::Clear: return dict_clear(dict);
        case DictMethod::Update: return dict_update_method(receiver, args);
    }
    return fail(unknown_method_error(name));
}

}  // namespace qo
