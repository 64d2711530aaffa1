// Python's repr of a text.
#include "qo/py/repr.h"

#include "qo/text/utf8.h"

namespace qo {

namespace {

// Builds the quoted, escaped form of a text in one pass over its bytes. The quote is chosen first,
// because the loop escapes only that one: it's becomes "it's", while a text holding both kinds
// keeps apostrophes as delimiters and escapes those inside. From 0x80 up, sequence_length decides
// whether bytes are copied as a character or escaped.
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

// The length of the well-formed UTF-8 sequence at `at`, or 0.
std::size_t sequence_length(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t width = 0;
    // Bytes 0x80 to 0xC1 and above 0xF4 cannot lead a sequence, so width stays 0.
    if (lead >= 0xC2 && lead <= 0xDF) width = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) width = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) width = 4;
    // The length test comes first because substr would silently shorten a truncated sequence.
    if (width == 0 || at + width > text.size() || !utf8::valid(text.substr(at, width))) return 0;
    return width;
}

}  // namespace

std::string str_repr(std::string_view text) {
    char quote = choose_quote(text);
    std::string out;
    out.reserve(text.size() + 2);
    out += quote;
    // Characters above U+007F pass through whole; a byte that starts no
    // well-formed UTF-8 sequence is escaped, so the repr is always UTF-8.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        // Plain char may be signed, which would make the comparison with 0x80 fail for high bytes.
        auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80) {
            const std::size_t width = sequence_length(text, i);
            if (width == 0) {
                // Only this byte is consumed, and the next is examined afresh: E2 82 before "a"
                // gives \xe2\x82a.
                append_hex_escape(out, c);
            } else {
                out.append(text.substr(i, width));
                // The loop's own increment adds the last step.
                i += width - 1;
            }
            continue;
        }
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
                    // Remaining control characters take two hex digits: 0x1b becomes \x1b.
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
