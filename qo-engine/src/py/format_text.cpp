// Placing formatted numbers in a field: fill and alignment, and the digit
// grouping of decimal and other bases. Widths count characters, not bytes.
#include "qo/py/format.h"
#include "qo/text/utf8.h"

namespace qo {

namespace {

void append_fill(std::string& out, const std::string& fill, size_t count) {
    // A one-byte fill can be appended in a single call. A longer UTF-8 fill is repeated whole, so
    // `count` is in characters either way.
    if (fill.size() == 1) {
        out.append(count, fill[0]);
        return;
    }
    for (size_t i = 0; i < count; ++i) out += fill;
}

}  // namespace

std::string pad_formatted(const FormatSpec& spec, std::string_view sign, std::string_view prefix,
                          std::string_view body, char default_align) {
    // A sign that is not empty counts as one column, whatever its byte length.
    const size_t used = utf8::length(body) + utf8::length(prefix) + (sign.empty() ? 0 : 1);
    std::string out;
    // Text as wide as the field or wider is returned whole, never cut.
    if (spec.width <= used) {
        out.reserve(sign.size() + prefix.size() + body.size());
        out.append(sign).append(prefix).append(body);
        return out;
    }
    const size_t pad = spec.width - used;
    std::string fill;
    utf8::append(fill, spec.fill);
    out.reserve(sign.size() + prefix.size() + body.size() + pad * fill.size());
    switch (spec.align != 0 ? spec.align : default_align) {
        case '<':
            out.append(sign).append(prefix).append(body);
            append_fill(out, fill, pad);
            break;
        // The fill goes between the prefix and the body: sign "-", prefix "0x" and body "ff" in
        // width 8 with fill '0' give -0x000ff.
        case '=':
            out.append(sign).append(prefix);
            append_fill(out, fill, pad);
            out.append(body);
            break;
        case '^':
            append_fill(out, fill, pad / 2);
            out.append(sign).append(prefix).append(body);
            // The right side takes the odd character: a pad of 3 puts 1 on the left and 2 on the
            // right.
            append_fill(out, fill, pad - pad / 2);
            break;
        // Covers '>' and any other code, so right alignment is the fallback.
        default:
            append_fill(out, fill, pad);
            out.append(sign).append(prefix).append(body);
            break;
    }
    return out;
}

std::string group_thousands(std::string_view text) {
    std::string out;
    if (text.starts_with('-')) {
        out += '-';
        text.remove_prefix(1);
    }
    // Only the leading digits are grouped, and the rest is copied as it stands: "-1234.5678"
    // becomes "-1,234.5678". Text without leading digits, such as "inf", passes through unchanged.
    size_t run = 0;
    while (run < text.size() && text[run] >= '0' && text[run] <= '9') ++run;
    out += detail::group_digits(text.substr(0, run), ',', 3);
    out.append(text.substr(run));
    return out;
}

namespace detail {

std::string group_digits(std::string_view digits, char separator, size_t group) {
    if (digits.size() <= group) return std::string(digits);
    std::string out;
    out.reserve(digits.size() + digits.size() / group);
    // The first group takes the remainder: 7 digits in threes start with 1, giving 1,234,567. A
    // remainder of 0 must become a full group, or 6 digits would start with a separator. `group`
    // must not be 0.
    size_t lead = digits.size() % group;
    if (lead == 0) lead = group;
    out.append(digits.substr(0, lead));
    for (size_t i = lead; i < digits.size(); i += group) {
        out += separator;
        out.append(digits.substr(i, group));
    }
    return out;
}

}  // namespace detail

}  // namespace qo
