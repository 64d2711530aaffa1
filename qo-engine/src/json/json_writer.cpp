// Writing a JSON value as compact or indented text.
#include "qo/json/json_writer.h"

namespace qo::json {

namespace {

// Turns a Value into JSON text by appending to one output string. The compact form recurses
// through append_value and adds no white space; the indented form recurses through append_pretty,
// which lays out containers itself and hands scalars to append_value. Strings and member keys both
// go through append_quoted, so escaping is the same in either form.
void append_hex4(std::string& out, unsigned code) {
    static constexpr char digits[] = "0123456789abcdef";
    out += "\\u";
    // Takes four bits at a time from the top: 0x1f gives the digits 0, 0, 1 and f.
    for (int shift = 12; shift >= 0; shift -= 4) out += digits[(code >> shift) & 0xFu];
}

void append_value(std::string& out, const Value& value) {
    switch (value.kind()) {
    case Kind::Null:
        out += "null";
        return;
    case Kind::Bool:
        out += value.as_bool() ? "true" : "false";
        return;
    case Kind::Number:
        // The stored digits go out unchanged, so 0.50 stays 0.50 and no precision is lost through
        // a double.
        out += value.number_text();
        return;
    case Kind::String:
        append_quoted(out, value.as_string());
        return;
    case Kind::Array: {
        out += '[';
        bool first = true;
        for (const Value& item : value.as_array()) {
            // The comma goes before each item but the first, so none trails and an empty array
            // gives [].
            if (!first) out += ',';
            first = false;
            append_value(out, item);
        }
        out += ']';
        return;
    }
    case Kind::Object: {
        out += '{';
        bool first = true;
        for (const Member& m : value.as_object()) {
            if (!first) out += ',';
            first = false;
            append_quoted(out, m.key);
            out += ':';
            append_value(out, m.value);
        }
        out += '}';
        return;
    }
    }
}

void append_indent(std::string& out, std::size_t depth) {
    out += '\n';
    out.append(2 * depth, ' ');
}

void append_pretty(std::string& out, const Value& value, std::size_t depth) {
    switch (value.kind()) {
    case Kind::Array: {
        const Array& items = value.as_array();
        // Handled apart, since the general path would put the closing bracket on a line of its own
        // even with nothing between.
        if (items.empty()) {
            out += "[]";
            return;
        }
        out += '[';
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0) out += ',';
            // Items sit one level deeper than the brackets. At depth 1 an item starts after four
            // spaces and the closing bracket after two; the opening bracket stays on the line the
            // caller began.
            append_indent(out, depth + 1);
            append_pretty(out, items[i], depth + 1);
        }
        append_indent(out, depth);
        out += ']';
        return;
    }
    case Kind::Object: {
        const Object& members = value.as_object();
        if (members.empty()) {
            out += "{}";
            return;
        }
        out += '{';
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (i > 0) out += ',';
            append_indent(out, depth + 1);
            append_quoted(out, members[i].key);
            out += ": ";
            append_pretty(out, members[i].value, depth + 1);
        }
        append_indent(out, depth);
        out += '}';
        return;
    }
    default:
        append_value(out, value);  // scalars look the same in both forms
        return;
    }
}

}  // namespace

void append_quoted(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass the test
        // below as a control character. As unsigned it is 195 and is copied unchanged.
        auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // Control characters without a short escape take the four-digit form; JSON does not
            // allow them bare inside a string.
            if (byte < 0x20)
                append_hex4(out, byte);
            else
                out += c;
        }
    }
    out += '"';
}

std::string to_text(const Value& value) {
    std::string out;
    append_value(out, value);
    return out;
}

std::string to_pretty_text(const Value& value) {
    std::string out;
    append_pretty(out, value, 0);
    return out;
}

std::string to_pretty_file_text(const Value& value) {
    std::string out = to_pretty_text(value);
    // Only this form ends with a line break; to_pretty_text stops at the last bracket or scalar.
    out += '\n';
    return out;
}

}  // namespace qo::json
