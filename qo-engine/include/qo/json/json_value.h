// The engine's JSON value: null, bool, number, string, array or object.
// Numbers keep their exact decimal text ("1e+16", "-9223372036854775808"), so
// a document reads back and writes out without any rounding; objects keep
// their members in insertion order and are searched linearly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace qo::json {

enum class Kind : uint8_t { Null, Bool, Number, String, Array, Object };

class Value;
struct Member;

using Array = std::vector<Value>;
using Object = std::vector<Member>;

class Value {
public:
    Value();  // null
    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();

    static Value null();
    static Value boolean(bool b);
    // The text is kept as given; the reader and the number writers make sure
    // it is a valid JSON number.
    static Value number_text(std::string text);
    static Value integer(int64_t v);
    static Value string(std::string s);
    static Value array();
    static Value array(Array items);
    static Value object();
    static Value object(Object members);

    Kind kind() const;
    bool is_null() const { return kind() == Kind::Null; }
    bool is_bool() const { return kind() == Kind::Bool; }
    bool is_number() const { return kind() == Kind::Number; }
    bool is_string() const { return kind() == Kind::String; }
    bool is_array() const { return kind() == Kind::Array; }
    bool is_object() const { return kind() == Kind::Object; }

    // Read accessors. Asked of a value of another kind they give false, an
    // empty text, an empty array or an empty object.
    bool as_bool() const;
    const std::string& number_text() const;
    const std::string& as_string() const;
    const Array& as_array() const;
    const Object& as_object() const;

    // Write accessors. A value of another kind is first replaced by an empty
    // array or object, so building a document from null just works.
    Array& as_array();
    Object& as_object();

    // Object members: the value under key, or nullptr (also when this is not
    // an object). `set` replaces an existing member's value in its place, or
    // appends a new member.
    const Value* find(std::string_view key) const;
    Value* find(std::string_view key);
    void set(std::string key, Value value);
    // Removes the member under key, moving the last member into its place
    // (so removal is O(1) after the search); false when there is none.
    bool remove(std::string_view key);

    // Array items (a non-array becomes an empty array first).
    void push_back(Value item);

    // Items of an array or members of an object; 0 for any other kind.
    std::size_t size() const;

    // Structural equality; numbers compare by their text ("1.0" != "1").
    friend bool operator==(const Value& a, const Value& b);

private:
    struct NumberText {
        std::string text;
        friend bool operator==(const NumberText&, const NumberText&) = default;
    };
    using Data = std::variant<std::monostate, bool, NumberText, std::string, Array, Object>;
    Data data_;
};

// One member of an object.
struct Member {
    std::string key;
    Value value;
    friend bool operator==(const Member&, const Member&) = default;
};

// One array value holding the given items in order.
Value json_array_value(Array items);

}  // namespace qo::json
