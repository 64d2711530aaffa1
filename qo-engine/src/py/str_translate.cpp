// str.translate: each character looked up by its code point among the keys of
// a Dict, and kept, dropped or replaced by what the entry holds.
#include <array>
#include <optional>
#include <unordered_map>

#include "qo/py/compare.h"
#include "py/str_handlers.h"

namespace qo {

namespace {

// What the table does with one character: keep it, or put `text` (possibly
// empty) in its place.
struct Action {
    bool keep = true;
    std::string text;
};

bool is_code_point(int64_t v) { return v >= 0 && v <= 0x10ffff && !(v >= 0xd800 && v <= 0xdfff); }

PyError not_a_code_point() { return PyError::value("chr() arg not in range"); }

Result<Action> action_of(const PyValue& value) {
    switch (value.kind()) {
        case Kind::None: return Action{false, {}};
        case Kind::Str: return Action{false, std::string(value.str())};
        case Kind::Int: {
            if (!is_code_point(value.as_int())) return fail(not_a_code_point());
            Action action{false, {}};
            utf8::append(action.text, static_cast<char32_t>(value.as_int()));
            return action;
        }
        // An integer beyond 64 bits is no code point either.
        case Kind::BigInt: return fail(not_a_code_point());
        default: return fail(PyError::type("character mapping must return integer, None or str"));
    }
}

// The first entry whose key equals the Int code point decides; keys are
// compared with ==, so a Float 65.0 or a Bool key matches too.
Result<Action> look_up(DictObj& table, char32_t c) {
    const PyValue key = PyValue::from_i64(c);
    ReadGuard guard(table);
    for (const auto& [k, v] : table.entries)
        if (eq(k, key)) return action_of(v);
    return Action{};
}

// Remembers each character's action: nothing can change the table during the
// call (no entry is ever called), so a character needs one scan of it.
class ActionCache {
public:
    explicit ActionCache(DictObj& table) : table_(table) {}

    // The action of a character already looked up, else nullptr.
    const Action* known(char32_t c) const { return c < 0x80 && ascii_[c] ? &*ascii_[c] : nullptr; }

    Result<const Action*> get(char32_t c) {
        std::optional<Action>& slot = c < 0x80 ? ascii_[c] : others_[c];
        if (!slot) {
            QO_TRY(Action action, look_up(table_, c));
            slot = std::move(action);
        }
        return &*slot;
    }

    // An ASCII text whose characters all map to one byte each (a nucleotide
    // complement, say), every action already known: a byte table does it.
    std::string map_bytes(std::string_view text) const {
        std::array<char, 0x80> to{};
        for (size_t b = 0; b < to.size(); ++b)
            if (ascii_[b]) to[b] = ascii_[b]->keep ? static_cast<char>(b) : ascii_[b]->text[0];
        std::string out(text.size(), '\0');
        char* dest = out.data();
        for (size_t i = 0; i < text.size(); ++i) dest[i] = to[static_cast<unsigned char>(text[i])];
        return out;
    }

private:
    DictObj& table_;
    std::array<std::optional<Action>, 0x80> ascii_;
    std::unordered_map<char32_t, std::optional<Action>> others_;
};

char32_t next_char(std::string_view text, size_t& i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
        ++i;
        return b;
    }
    return utf8::decode(text, i);
}

}  // namespace

Result<PyValue> str_translate(std::string_view text, const PyValue& table) {
    if (text.empty()) return PyValue::new_str("");
    if (!table.is(Kind::Dict)) return fail(PyError::type("unsupported operand for translate"));
    ActionCache actions(table.dict());
    // First every character's action and the result's size, so that a failure
    // or an oversized result is known before anything is built.
    uint64_t bytes = 0;
    bool byte_for_byte = true;  // every character is one byte and becomes one byte
    for (size_t i = 0; i < text.size();) {
        const size_t begin = i;
        const char32_t c = next_char(text, i);
        const Action* action = actions.known(c);
        if (action == nullptr) {
            QO_TRY(action, actions.get(c));
        }
        const size_t width = action->keep ? i - begin : action->text.size();
        bytes = detail::size_add(bytes, width);
        byte_for_byte = byte_for_byte && i - begin == 1 && width == 1;
    }
    QO_CHECK(detail::check_str_size(bytes));
    if (byte_for_byte) return PyValue::new_str(actions.map_bytes(text));
    std::string out;
    out.reserve(bytes);
    for (size_t i = 0; i < text.size();) {
        const size_t begin = i;
        const Action* action = *actions.get(next_char(text, i));  // known now: cannot fail
        if (action->keep)
            out.append(text.substr(begin, i - begin));
        else
            out.append(action->text);
    }
    return PyValue::new_str(std::move(out));
}

}  // namespace qo
