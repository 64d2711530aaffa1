// Replacement templates of sub: "\1", "\12", "\g<2>", "\g<+2>", "\g<name>",
// the control escapes "\n" and friends, and "\\".
#include <charconv>

#include "qo/py/regex.h"
#include "qo/text/ascii.h"

namespace qo {

namespace {

using ascii::is_digit;
bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

PyError template_error(const std::string& what) { return PyError::other("re.error: " + what); }

Status append_group(std::string& out, const ReMatch& m, uint64_t number) {
    if (number >= m.spans.size()) return fail(template_error("invalid group reference " + std::to_string(number)));
    out += m.group_text(static_cast<size_t>(number));
    return {};
}

// A group number written as ASCII digits with an optional leading "+".
std::optional<uint64_t> group_number(std::string_view name) {
    if (!name.empty() && name.front() == '+') name.remove_prefix(1);
    if (name.empty()) return std::nullopt;
    for (char c : name)
        if (!is_digit(c)) return std::nullopt;
    uint64_t n = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    if (ec != std::errc() || end != name.data() + name.size()) return std::nullopt;  // beyond 64 bits
    return n;
}

// "\g<...>" starting at the backslash `at`; returns the position after ">".
Result<size_t> append_named_group(std::string& out, std::string_view t, size_t at, const ReMatch& m) {
    size_t close = t.find('>', at);
    if (close == std::string_view::npos) return fail(template_error("missing >"));
    // The character after "g" is taken to be "<"; "\g>" has no name at all.
    if (close < at + 3) return fail(template_error("missing group name"));
    std::string_view name = t.substr(at + 3, close - (at + 3));
    if (auto number = group_number(name)) {
        QO_CHECK(append_group(out, m, *number));
        return close + 1;
    }
    for (const GroupName& g : m.group_names) {
        if (g.name == name) {
            out += m.group_text(g.number);
            return close + 1;
        }
    }
    return fail(template_error("unknown group name '" + std::string(name) + "'"));
}

char control_char(char c) {
    switch (c) {
        case 'a': return '\a';
        case 'f': return '\f';
        case 'n': return '\n';
        case 'r': return '\r';
        case 't': return '\t';
        case 'v': return '\v';
        default: return 0;
    }
}

}  // namespace

Result<std::string> expand_template(std::string_view t, const ReMatch& m) {
    std::string out;
    size_t i = 0;
    while (i < t.size()) {
        char c = t[i];
        if (c != '\\' || i + 1 == t.size()) {
            out += c;
            ++i;
            continue;
        }
        char next = t[i + 1];
        if (is_digit(next)) {
            uint64_t number = static_cast<uint64_t>(next - '0');
            i += 2;
            if (i < t.size() && is_digit(t[i])) number = number * 10 + static_cast<uint64_t>(t[i++] - '0');
            QO_CHECK(append_group(out, m, number));
        } else if (next == '\\') {
            out += '\\';
            i += 2;
        } else if (char control = control_char(next)) {
            out += control;
            i += 2;
        } else if (next == 'g') {
            QO_TRY(i, append_named_group(out, t, i, m));
        } else if (is_ascii_letter(next)) {
            return fail(template_error(std::string("bad escape \\") + next));
        } else {
            out += '\\';  // the character after it is copied as ordinary text
            ++i;
        }
    }
    return out;
}

}  // namespace qo
