// Python pattern notation -> PCRE2 notation.
//
// The two dialects agree on almost everything; the rewrites are where they
// part: Python's "$" never matches before an inner newline, "\Z" is the very
// end, "{" and "}" are literal unless they form a valid count, "{,n}" means
// "{0,n}", and "[" inside a class is an ordinary character. The special
// characters are all ASCII, so the text is walked byte by byte: a UTF-8
// continuation byte can never be mistaken for one of them.
#include <algorithm>

#include "qo/py/regex.h"

namespace qo {

namespace {

bool all_ascii_digits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The body of a "{...}" count: "m", "m,n", "m,", ",n"; not "" nor ",".
bool valid_count(std::string_view body) {
    if (body.empty()) return false;
    size_t comma = body.find(',');
    if (comma == std::string_view::npos) return all_ascii_digits(body);
    if (body.size() == 1) return false;
    std::string_view lo = body.substr(0, comma);
    std::string_view hi = body.substr(comma + 1);
    return all_ascii_digits(lo) && all_ascii_digits(hi);  // a second comma fails here
}

}  // namespace

Result<std::string> translate_pattern(std::string_view p) {
    std::string out;
    out.reserve(p.size() + 16);
    bool in_class = false;
    size_t i = 0;
    while (i < p.size()) {
        char c = p[i];
        if (c == '\\') {
            if (i + 1 == p.size()) return fail(PyError::other("re.error: bad escape (end of pattern)"));
            char next = p[i + 1];
            if (next == 'Z' && !in_class) {
                out += "\\z";
            } else {
                out += c;
                out += next;  // a multi-byte character's tail follows unchanged
            }
            i += 2;
            continue;
        }
        if (in_class) {
            if (c == '[') {
                out += "\\[";
            } else {
                out += c;
                if (c == ']') in_class = false;
            }
            ++i;
            continue;
        }
        switch (c) {
            case '$':
                out += "(?:\\z|(?=\\n\\z))";
                ++i;
                break;
            case '[':
                in_class = true;
                out += c;
                ++i;
                if (i < p.size() && p[i] == '^') out += p[i++];
                if (i < p.size() && p[i] == ']') {
                    out += "\\]";
                    ++i;
                }
                break;
            case '}':
                out += "\\}";
                ++i;
                break;
            case '{': {
                size_t close = p.find('}', i + 1);
                std::string_view body =
                    close == std::string_view::npos ? std::string_view{} : p.substr(i + 1, close - i - 1);
                if (close != std::string_view::npos && valid_count(body)) {
                    out += '{';
                    if (body.front() == ',') out += '0';
                    out += body;
                    out += '}';
                    i = close + 1;
                } else {
                    out += "\\{";
                    ++i;
                }
                break;
            }
            default:
                out += c;
                ++i;
        }
    }
    return out;
}

}  // namespace qo
