// The JSON value's storage, accessors and object members.
#include "qo/json/json_value.h"

#include <charconv>

namespace qo::json {

namespace {

// Keeps one variant, data_, and gives typed access to it. The const accessors do not fail on a
// kind mismatch: they return false, an empty text or a shared empty container, so readers can
// chain them unchecked. The mutable as_array and as_object instead replace a value of another kind
// with an empty container, and set and push_back build on that. Destruction goes through a work
// list rather than through nested destructors.
const std::string& empty_text() {
    static const std::string text;
    return text;
}

}  // namespace

Value::Value() = default;
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
namespace {

// Moves the items of an array, or the member values of an object, onto
// `pending` and leaves the container empty.
void take_children(Value& v, std::vector<Value>& pending) {
    // The kind is tested first because the mutable as_array would turn any other value into an
    // empty array.
    if (v.is_array()) {
        for (Value& item : v.as_array()) pending.push_back(std::move(item));
        // The moved-from items still sit in the array; clearing runs their destructors, which find
        // nothing nested and end at once.
        v.as_array().clear();
    } else if (v.is_object()) {
        for (Member& m : v.as_object()) pending.push_back(std::move(m.value));
        v.as_object().clear();
    }
}

}  // namespace

// Nested arrays and objects are taken apart one level at a time, so a deeply
// nested value is released without deep recursion.
Value::~Value() {
    // Scalars own no children, so they skip the work list.
    if (!is_array() && !is_object()) return;
    std::vector<Value> pending;
    take_children(*this, pending);
    while (!pending.empty()) {
        // Moved out before the pop, so `next` is no longer tied to `pending`, which take_children
        // may grow. For [[1],[2]] the list holds [1] and [2]; [2] is popped and leaves 2, and so
        // on. Each `next` dies already emptied, so its destructor goes no deeper.
        Value next = std::move(pending.back());
        pending.pop_back();
        take_children(next, pending);
    }
}

Value Value::null() { return Value(); }

Value Value::boolean(bool b) {
    Value v;
    v.data_ = b;
    return v;
}

// The text is stored unchecked and the writer copies it out as it is, so the caller must pass a
// valid JSON number.
Value Value::number_text(std::string text) {
    Value v;
    v.data_ = NumberText{std::move(text)};
    return v;
}

Value Value::integer(int64_t i) {
    // The longest int64_t, -9223372036854775808, takes 20 characters, so to_chars cannot run out
    // of room. It writes no terminator; the end comes from res.ptr.
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, i);
    return number_text(std::string(buf, res.ptr));
}

Value Value::string(std::string s) {
    Value v;
    v.data_ = std::move(s);
    return v;
}

Value Value::array() { return array(Array{}); }

Value Value::object() { return object(Object{}); }

Value Value::array(Array items) {
    Value v;
    v.data_ = std::move(items);
    return v;
}

Value Value::object(Object members) {
    Value v;
    v.data_ = std::move(members);
    return v;
}

// Relies on Kind listing its values in the same order as the alternatives of data_.
Kind Value::kind() const { return static_cast<Kind>(data_.index()); }

bool Value::as_bool() const {
    const bool* b = std::get_if<bool>(&data_);
    return b != nullptr && *b;
}

const std::string& Value::number_text() const {
    const NumberText* n = std::get_if<NumberText>(&data_);
    return n != nullptr ? n->text : empty_text();
}

const std::string& Value::as_string() const {
    const std::string* s = std::get_if<std::string>(&data_);
    return s != nullptr ? *s : empty_text();
}

const Array& Value::as_array() const {
    static const Array empty;
    const Array* a = std::get_if<Array>(&data_);
    return a != nullptr ? *a : empty;
}

const Object& Value::as_object() const {
    static const Object empty;
    const Object* o = std::get_if<Object>(&data_);
    return o != nullptr ? *o : empty;
}

Array& Value::as_array() {
    // Whatever the value held before is dropped, members of an object included.
    if (!is_array()) data_ = Array{};
    return *std::get_if<Array>(&data_);
}

Object& Value::as_object() {
    if (!is_object()) data_ = Object{};
    return *std::get_if<Object>(&data_);
}

const Value* Value::find(std::string_view key) const {
    const Object* o = std::get_if<Object>(&data_);
    if (o == nullptr) return nullptr;
    for (const Member& m : *o)
        if (m.key == key) return &m.value;
    return nullptr;
}

Value* Value::find(std::string_view key) {
    // as_const selects the const overload; without it this would call itself forever. Casting
    // const away is sound because *this is not const here.
    return const_cast<Value*>(std::as_const(*this).find(key));
}

void Value::set(std::string key, Value value) {
    // An existing member keeps its position. On a value that is not an object find gives null, and
    // as_object below then replaces that value with an object of one member.
    if (Value* existing = find(key)) {
        *existing = std::move(value);
        return;
    }
    as_object().push_back(Member{std::move(key), std::move(value)});
}

bool Value::remove(std::string_view key) {
    Object* o = std::get_if<Object>(&data_);
    if (o == nullptr) return false;
    for (std::size_t i = 0; i < o->size(); ++i) {
        if ((*o)[i].key != key) continue;
        // The last member fills the gap, so nothing is shifted but the order changes: removing a
        // from a, b, c leaves c, b. The test avoids moving the last member onto itself.
        if (i + 1 != o->size()) (*o)[i] = std::move(o->back());
        o->pop_back();
        return true;
    }
    return false;
}

void Value::push_back(Value item) { as_array().push_back(std::move(item)); }

std::size_t Value::size() const {
    if (const Array* a = std::get_if<Array>(&data_)) return a->size();
    if (const Object* o = std::get_if<Object>(&data_)) return o->size();
    // A string counts as 0 too, whatever its length.
    return 0;
}

bool operator==(const Value& a, const Value& b) { return a.data_ == b.data_; }

Value json_array_value(Array items) { return Value::array(std::move(items)); }

}  // namespace qo::json
