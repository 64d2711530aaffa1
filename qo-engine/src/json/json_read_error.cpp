// Saying where and why a JSON reading stopped.
#include "json/json_read_error.h"

#include <string>
#include "qo/text/ascii.h"

namespace qo::json::detail {

namespace {

// Turns a byte offset where reading stopped into a message with line and column. Reasons that
// explain themselves are worded directly; otherwise the text before the offset is scanned to learn
// whether the stop lies inside a string, and the wording follows from the nearby bytes and the
// open container. Offsets beyond the text are clamped to its end, which the wording treats as
// input that ended early. The scans rely on the text before the offset having been accepted by the
// parser.
constexpr std::size_t none = std::string_view::npos;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
using ascii::is_digit;
bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_token_char(char c) { return is_digit(c) || is_alpha(c) || c == '.' || c == '+' || c == '-'; }

// Gives 0 to 15, or -1 for a character that is not a hex digit.
int hex_value(char c) {
    if (is_digit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool is_json_number(std::string_view s) {
    std::size_t i = 0;
    // Consumes a run of digits and reports whether there was at least one, so "1." and "1e" fail.
    auto digits = [&] {
        std::size_t start = i;
        while (i < s.size() && is_digit(s[i])) ++i;
        return i > start;
    };
    if (i < s.size() && s[i] == '-') ++i;
    // After a leading zero no further digits are taken, so "01" stops at index 1 and fails the
    // final length check.
    if (i < s.size() && s[i] == '0')
        ++i;
    else if (!digits())
        return false;
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == s.size();
}

bool is_complete_token(std::string_view s) {
    return s == "true" || s == "false" || s == "null" || is_json_number(s);
}

// "0" or "-0" directly followed by a digit: a leading zero, which JSON forbids.
bool leading_zero(std::string_view token, std::string_view rest) {
    return (token == "0" || token == "-0") && !rest.empty() && is_digit(rest.front());
}

// The run of literal or number characters that ends right at `offset`.
std::string_view token_before(std::string_view text, std::size_t offset) {
    std::size_t start = offset;
    while (start > 0 && is_token_char(text[start - 1])) --start;
    return text.substr(start, offset - start);
}

// The last byte before `offset` that is not white space, or '\0'.
char previous_mark(std::string_view text, std::size_t offset) {
    while (offset > 0 && is_space(text[offset - 1])) --offset;
    return offset > 0 ? text[offset - 1] : '\0';
}

// Where the prefix stands with respect to strings. The prefix is JSON the
// parser accepted, so quotes and escapes can be followed without checking.
struct StringScan {
    bool inside = false;
    std::size_t last_escape = none;  // offset of the last backslash of the open string
};

// Walks the prefix once, tracking open strings and escapes. The escaped flag makes the byte after
// a backslash plain content, so \" does not close the string and the second backslash of a pair
// does not start an escape.
StringScan scan_strings(std::string_view prefix) {
    StringScan scan;
    bool escaped = false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = prefix[i];
        if (!scan.inside) {
            if (c == '"') {
                scan.inside = true;
                scan.last_escape = none;
            }
        } else if (escaped) {
            escaped = false;
        } else if (c == '\\') {
            escaped = true;
            scan.last_escape = i;
        } else if (c == '"') {
            scan.inside = false;
        }
    }
    return scan;
}

// The prefix ends with a \uD800-\uDBFF escape, so the low half must follow.
bool ends_with_high_surrogate(std::string_view prefix, std::size_t escape) {
    if (escape == none || escape + 6 != prefix.size() || prefix[escape + 1] != 'u') return false;
    int value = 0;
    for (std::size_t i = escape + 2; i < prefix.size(); ++i) {
        int h = hex_value(prefix[i]);
        if (h < 0) return false;
        value = value * 16 + h;
    }
    return value >= 0xD800 && value <= 0xDBFF;
}

// Tests run from the most specific to the most general. The end of the text must come first, since
// the byte at the offset is read further down.
std::string in_string_message(std::string_view text, std::size_t offset, StopReason reason,
                              const StringScan& scan) {
    if (offset >= text.size()) return "EOF while parsing a string";
    if (reason == StopReason::BadHexEscape) return "invalid escape";
    if (reason == StopReason::BadSurrogate) return "lone surrogate in hex escape";
    std::string_view prefix = text.substr(0, offset);
    if (ends_with_high_surrogate(prefix, scan.last_escape)) return "lone surrogate in hex escape";
    // The stop is directly after a backslash, so the byte there is no known escape letter, as in
    // "\q".
    if (scan.last_escape != none && scan.last_escape + 1 == offset) return "invalid escape";
    auto byte = static_cast<unsigned char>(text[offset]);
    if (byte < 0x20) return "control character (\\u0000-\\u001F) found while parsing a string";
    if (byte >= 0x80) return "invalid unicode code point";
    return "invalid escape";
}

std::string at_value_message(char c, char mark) {
    if (c == 't' || c == 'f' || c == 'n') return "expected ident";  // a misspelt literal
    if (c == ']' && mark == ',') return "trailing comma";
    return "expected value";
}

// Mirrors the value case for objects: a closing brace right after a comma is the comma's fault,
// while other bytes mean that a key was due.
std::string at_key_message(char c, char mark) {
    if (c == '}' && mark == ',') return "trailing comma";
    return "key must be a string";
}

std::string outside_string_message(std::string_view text, std::size_t offset, ReadContext context) {
    const bool at_end = offset >= text.size();
    std::string_view token = token_before(text, offset);
    std::string_view rest = text.substr(offset);
    // An unfinished word or number just before the offset explains the stop better than the byte
    // at it. In [1.] with the stop at the bracket, the token "1." gives "invalid number"; "tru"
    // gives "expected ident".
    if (!token.empty() && (!is_complete_token(token) || leading_zero(token, rest))) {
        if (at_end) return "EOF while parsing a value";
        return is_digit(token.front()) || token.front() == '-' ? "invalid number" : "expected ident";
    }
    const char mark = previous_mark(text, offset);
    if (at_end) {
        // After a comma or colon a value is still owed, so "[1," lacks a value while "[1" lacks
        // the rest of the list.
        if (context.open == OpenContainer::None || mark == ',' || mark == ':') return "EOF while parsing a value";
        return context.open == OpenContainer::Array ? "EOF while parsing a list" : "EOF while parsing an object";
    }
    const char c = text[offset];
    // With the key read but no colon seen yet, as in {"a" 1}, the colon is what is missing
    // whatever the byte is.
    if (context.after_key && mark != ':') return "expected `:`";
    switch (mark) {
    case ':':
    case '[':
    case '\0':
        return at_value_message(c, mark);
    case '{':
        return at_key_message(c, mark);
    case ',':
        // A comma alone does not tell what follows: a key in an object, a value elsewhere.
        return context.open == OpenContainer::Object ? at_key_message(c, mark) : at_value_message(c, mark);
    default:
        break;
    }
    // Here a complete value precedes the offset, so a separator or the closing mark was due: [1 2]
    // stopped at the 2 gives "expected `,` or `]`".
    switch (context.open) {
    case OpenContainer::Array: return "expected `,` or `]`";
    case OpenContainer::Object: return "expected `,` or `}`";
    case OpenContainer::None: break;
    }
    return at_value_message(c, mark);
}

}  // namespace

JsonError failure_at(std::string_view text, std::size_t offset, std::string message) {
    if (offset > text.size()) offset = text.size();
    JsonError error{std::move(message), 1, 1};
    for (std::size_t i = 0; i < offset; ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            ++error.line;
            error.column = 1;
        } else if ((byte & 0xC0) != 0x80) {  // columns count characters, not UTF-8 bytes
            ++error.column;
        }
    }
    return error;
}

// Depth and number size are decided by the reason alone. For the rest, the string scan comes
// first, because brackets and commas inside a string have no structural meaning.
JsonError stop_failure(std::string_view text, std::size_t offset, StopReason reason, ReadContext context) {
    if (offset > text.size()) offset = text.size();
    std::string message;
    if (reason == StopReason::TooDeep) {
        message = "recursion limit exceeded";
    } else if (reason == StopReason::NumberTooLarge) {
        message = "number out of range";
    } else if (StringScan scan = scan_strings(text.substr(0, offset)); scan.inside) {
        message = in_string_message(text, offset, reason, scan);
    } else {
        message = outside_string_message(text, offset, context);
    }
    return failure_at(text, offset, std::move(message));
}

JsonError trailing_failure(std::string_view text, std::size_t offset) {
    if (offset > text.size()) offset = text.size();
    // In 012 the lone 0 already counts as a complete value, so the stop at the 1 is reported as a
    // bad number and not as extra text.
    const bool zero = leading_zero(token_before(text, offset), text.substr(offset));
    return failure_at(text, offset, zero ? "invalid number" : "trailing characters");
}

}  // namespace qo::json::detail
