// A text as a quoted, escaped literal for diagnostics.
#include "runner/quoted_text.h"

#include <fmt/format.h>

#include "qo/text/utf8.h"

namespace orvane {

namespace {

bool printable(char32_t c) {
    if (c < 0x20 || (c >= 0x7f && c < 0xa0)) return false;
    return c != 0xad && c != 0x2028 && c != 0x2029;
}

void append_escaped(std::string& out, char32_t c) {
    switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case 0: out += "\\0"; break;
        default:
            if (printable(c)) qo::utf8::append(out, c);
            else out += fmt::format("\\u{{{:x}}}", static_cast<uint32_t>(c));
    }
}

}  // namespace

std::string quoted_text(std::string_view text) {
    std::string out = "\"";
    if (qo::utf8::valid(text)) {
        for (char32_t c : qo::utf8::code_points(text)) append_escaped(out, c);
    } else {
        // Not expected of our own texts; each byte then stands for itself.
        for (unsigned char b : text) {
            if (b < 0x80) append_escaped(out, b);
            else out += fmt::format("\\u{{{:x}}}", b);
        }
    }
    out += '"';
    return out;
}

}  // namespace orvane
