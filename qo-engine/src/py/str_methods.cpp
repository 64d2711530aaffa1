// Dispatch of Str methods by name, and the argument readers the handlers share.
// The handlers live by concern: str_search.cpp, str_case.cpp,
// str_strip_pad.cpp, str_split_join.cpp, str_predicates.cpp, str_translate.cpp.
#include "qo/py/str_methods.h"

#include <cstring>
#include <span>

#include "py/str_handlers.h"

namespace qo {

namespace {

// Routes a Str method call to its handler through constant tables, and supplies the text, argument
// and size helpers used around that call. str_call_method looks the name up with find_handler,
// then passes text and arguments on unchecked, so each handler validates its own arguments. The
// StrText handed over pairs the bytes with an ASCII flag, which handlers rely on to treat byte
// positions as character positions.
struct NamedHandler {
    std::string_view name;
    detail::StrHandler handler;
};

using namespace detail;

// Grouped by name length so a call compares its name's bytes only with the
// few names of the same length.
constexpr NamedHandler kLength4[] = {{"join", str_join}, {"find", str_find}};
constexpr NamedHandler kLength5[] = {
    {"split", str_split}, {"strip", str_strip}, {"upper", str_upper}, {"lower", str_lower},
    {"count", str_count}, {"index", str_index}, {"title", str_title}, {"ljust", str_ljust},
    {"rjust", str_rjust}, {"zfill", str_zfill},
};
constexpr NamedHandler kLength6[] = {{"lstrip", str_lstrip}, {"rstrip", str_rstrip}, {"center", str_center}};
constexpr NamedHandler kLength7[] = {
    {"replace", str_replace}, {"isdigit", str_isdigit}, {"isalpha", str_isalpha}, {"isspace", str_isspace},
    {"isupper", str_isupper}, {"islower", str_islower}, {"isascii", str_isascii},
};
constexpr NamedHandler kLength8[] = {{"endswith", str_endswith}};
constexpr NamedHandler kLength10[] = {
    {"startswith", str_startswith}, {"splitlines", str_splitlines}, {"capitalize", str_capitalize},
};

// An entry must sit in the table of its exact name length, and a new length needs a case here. A
// length without one, such as 9, gives an empty span, so the lookup finds nothing.
std::span<const NamedHandler> handlers_of_length(size_t length) {
    switch (length) {
        case 4: return kLength4;
        case 5: return kLength5;
        case 6: return kLength6;
        case 7: return kLength7;
        case 8: return kLength8;
        case 10: return kLength10;
        default: return {};
    }
}

StrHandler find_handler(std::string_view name) {
    // The memcmp reads name.size() bytes from both sides, which stays in bounds only because every
    // entry in the chosen table has that length. For "find", it compares "join", then "find".
    for (const NamedHandler& h : handlers_of_length(name.size()))
        if (std::memcmp(h.name.data(), name.data(), name.size()) == 0) return h.handler;
    return nullptr;
}

}  // namespace

namespace detail {

Status check_str_size(uint64_t bytes) {
    // A result of exactly kMaxStrBytes passes.
    if (bytes > kMaxStrBytes)
        return fail(PyError::unsupported("a str beyond " + std::to_string(kMaxStrBytes) + " bytes"));
    return {};
}

}  // namespace detail

// Scans the text for the flag and borrows the bytes, so they must outlive the result.
StrText str_text(std::string_view text) { return {text, utf8::is_ascii(text)}; }

// The cast is unchecked, so the value must be a Str; its stored flag saves a rescan.
StrText str_text(const PyValue& str) {
    const auto* obj = static_cast<const StrObj*>(str.object());
    return {obj->text, obj->ascii};
}

Result<PyValue> str_call_method(const StrText& text, std::string_view name, Args args) {
    if (detail::StrHandler handler = find_handler(name)) return handler(text, args);
    return fail(PyError::unsupported("str." + std::string(name)));
}

Result<std::string_view> str_method_arg(Args args, size_t i) {
    // The bounds test must precede the kind test, which reads args[i].
    if (i >= args.size()) return fail(PyError::type("missing argument"));
    if (!args[i].is(Kind::Str)) return fail(PyError::type("a str is required"));
    return args[i].str();
}

// A value of another kind and an empty Str both give an empty string.
std::string str_text_or_empty(const PyValue& v) { return v.is(Kind::Str) ? std::string(v.str()) : std::string(); }

size_t str_char_count(std::string_view text) { return utf8::length(text); }

}  // namespace qo
