// Trimming and padding of Str: strip, lstrip, rstrip, center, ljust, rjust,
// zfill. Widths count characters; a result beyond kMaxStrBytes is refused.
#include <algorithm>
#include <array>
#include <vector>

#include "py/str_handlers.h"
#include "qo/text/unicode.h"

namespace qo::detail {

namespace {

// ---------------------------------------------------------------------------
// Trimming

// The characters of a strip argument.
class CharSet {
public:
    explicit CharSet(std::string_view chars) {
        for (char32_t c : utf8::code_points(chars)) {
            if (c < 0x80)
                ascii_[c] = true;
            else
                others_.push_back(c);
        }
    }
    bool contains(char32_t c) const {
        if (c < 0x80) return ascii_[c];
        return std::find(others_.begin(), others_.end(), c) != others_.end();
    }

private:
    std::array<bool, 0x80> ascii_{};
    std::vector<char32_t> others_;
};

enum Ends { kStart = 1, kEnd = 2, kBoth = 3 };

size_t last_char_start(std::string_view s, size_t end) {
    size_t i = end - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xc0) == 0x80) --i;
    return i;
}

template <class Removable>
std::string_view trimmed(std::string_view s, int ends, Removable removable) {
    size_t begin = 0;
    size_t end = s.size();
    if (ends & kStart) {
        while (begin < end) {
            size_t next = begin;
            if (!removable(utf8::decode(s, next))) break;
            begin = next;
        }
    }
    if (ends & kEnd) {
        while (end > begin) {
            const size_t start = last_char_start(s, end);
            size_t next = start;
            if (!removable(utf8::decode(s, next))) break;
            end = start;
        }
    }
    return s.substr(begin, end - begin);
}

// No argument: White_Space characters; otherwise the argument's characters
// (None is refused like any other non-Str).
Result<PyValue> strip_ends(const StrText& text, Args args, int ends) {
    if (args.empty()) return PyValue::new_str(trimmed(text.bytes, ends, unicode::is_white_space));
    QO_TRY(std::string_view chars, str_method_arg(args, 0));
    const CharSet set(chars);
    return PyValue::new_str(trimmed(text.bytes, ends, [&set](char32_t c) { return set.contains(c); }));
}

// ---------------------------------------------------------------------------
// Padding

enum class Align { Left, Right, Center };

// Builds left copies of fill, the text, right copies of fill.
Result<PyValue> padded(std::string_view text, std::string_view fill, int64_t left, int64_t right) {
    const auto copies = static_cast<uint64_t>(left) + static_cast<uint64_t>(right);
    QO_CHECK(check_str_size(size_add(text.size(), size_mul(copies, fill.size()))));
    std::string out;
    out.reserve(text.size() + copies * fill.size());
    for (int64_t i = 0; i < left; ++i) out.append(fill);
    out.append(text);
    for (int64_t i = 0; i < right; ++i) out.append(fill);
    return PyValue::new_str(std::move(out));
}

// The fill is the first character of the second argument, a space when that
// text is empty or absent.
Result<std::string_view> fill_arg(Args args) {
    if (args.size() < 2) return std::string_view(" ");
    QO_TRY(std::string_view fill, str_method_arg(args, 1));
    if (fill.empty()) return std::string_view(" ");
    return fill.substr(0, std::min(utf8::char_width(static_cast<unsigned char>(fill[0])), fill.size()));
}

Result<PyValue> justify(const StrText& text, Args args, Align align) {
    if (args.empty()) return fail(PyError::type("width"));
    QO_TRY(int64_t width, args[0].to_i64());
    QO_TRY(std::string_view fill, fill_arg(args));
    const auto n = static_cast<int64_t>(char_count(text));
    if (width <= n) return PyValue::new_str(text.bytes);
    const int64_t pad = width - n;
    switch (align) {
        case Align::Left: return padded(text.bytes, fill, 0, pad);
        case Align::Right: return padded(text.bytes, fill, pad, 0);
        case Align::Center: {
            // Python's rule: the odd fill character goes left only when both
            // the padding and the width are odd.
            const int64_t left = pad / 2 + (pad & width & 1);
            return padded(text.bytes, fill, left, pad - left);
        }
    }
    return PyValue::new_str(text.bytes);
}

}  // namespace

Result<PyValue> str_strip(const StrText& text, Args args) { return strip_ends(text, args, kBoth); }

Result<PyValue> str_lstrip(const StrText& text, Args args) { return strip_ends(text, args, kStart); }

Result<PyValue> str_rstrip(const StrText& text, Args args) { return strip_ends(text, args, kEnd); }

Result<PyValue> str_center(const StrText& text, Args args) { return justify(text, args, Align::Center); }

Result<PyValue> str_ljust(const StrText& text, Args args) { return justify(text, args, Align::Left); }

Result<PyValue> str_rjust(const StrText& text, Args args) { return justify(text, args, Align::Right); }

// Zeros go after a leading sign, which is looked for in the first character only.
Result<PyValue> str_zfill(const StrText& text, Args args) {
    if (args.empty()) return fail(PyError::type("zfill"));
    QO_TRY(int64_t width, args[0].to_i64());
    const auto n = static_cast<int64_t>(char_count(text));
    if (width <= n) return PyValue::new_str(text.bytes);
    const auto zeros = static_cast<uint64_t>(width - n);
    QO_CHECK(check_str_size(size_add(text.bytes.size(), zeros)));
    const std::string_view s = text.bytes;
    const size_t sign = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
    std::string out;
    out.reserve(s.size() + zeros);
    out.append(s.substr(0, sign));
    out.append(zeros, '0');
    out.append(s.substr(sign));
    return PyValue::new_str(std::move(out));
}

}  // namespace qo::detail
