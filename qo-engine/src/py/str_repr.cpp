// Python's repr of a text.
#include "qo/py/repr.h"

namespace qo {

namespace {

char choose_quote(std::string_view text) {
    bool apostrophe = text.find('\'') != std::string_view::npos;
    bool double_quote = text.find('"') != std::string_view::npos;
    return apostrophe && !double_quote ? '"' : '\'';
}

void append_hex_escape(std::string& out, unsigned char c) {
    static constexpr char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[c >> 4];
    out += digits[c & 0xf];
}

}  // namespace

std::string str_repr(std::string_view text) {
    char quote = choose_quote(text);
    std::string out;
    out.reserve(text.size() + 2);
    out += quote;
    // Bytes of multi-byte characters are all >= 0x80 and pass through, so
    // walking bytes handles every character: nothing above U+007F is escaped.
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\\': out += "\\\\"; break;
            default:
                if (ch == quote) {
                    out += '\\';
                    out += ch;
                } else if (c < 0x20 || c == 0x7f) {
                    append_hex_escape(out, c);
                } else {
                    out += ch;
                }
        }
    }
    out += quote;
    return out;
}

}  // namespace qo
