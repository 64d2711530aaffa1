// PyError's kind names and debug text.
#include "qo/py/errors.h"

#include <fmt/format.h>

#include "qo/text/utf8.h"

namespace qo {

const char* error_kind_name(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::Value: return "Value";
        case ErrorKind::ZeroDivision: return "ZeroDivision";
        case ErrorKind::Overflow: return "Overflow";
        case ErrorKind::Type: return "Type";
        case ErrorKind::Key: return "Key";
        case ErrorKind::Index: return "Index";
        case ErrorKind::Unsupported: return "Unsupported";
        case ErrorKind::Other: return "Other";
    }
    return "Other";
}

namespace {

bool printable(char32_t c) {
    // Control characters, surrogates, and the line and paragraph separators
    // print as escapes; everything else as it is.
    if (c < 0x20 || (c >= 0x7f && c < 0xa0)) return false;
    if (c == 0xad || c == 0x2028 || c == 0x2029) return false;
    return true;
}

// The message between double quotes, with backslash escapes.
std::string quoted(std::string_view message) {
    std::string out = "\"";
    for (char32_t c : utf8::code_points(message)) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case 0: out += "\\0"; break;
            default:
                if (printable(c)) utf8::append(out, c);
                else out += fmt::format("\\u{{{:x}}}", static_cast<uint32_t>(c));
        }
    }
    out += '"';
    return out;
}

}  // namespace

std::string PyError::debug_text(bool alternate) const {
    std::string name = error_kind_name(kind);
    if (!has_message()) return name;
    if (alternate) return name + "(\n    " + quoted(message) + ",\n)";
    return name + "(" + quoted(message) + ")";
}

}  // namespace qo
