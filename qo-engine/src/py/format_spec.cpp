// Readers of format specs: the strict mini-language parser shared by the
// integer formatter and the padded float path, and the float formatter's
// lenient core reader, which makes the best of any text.
#include <limits>

#include "qo/py/format.h"
#include "qo/text/utf8.h"
#include "qo/text/ascii.h"

namespace qo {

namespace {

bool is_align(char32_t c) { return c == U'<' || c == U'>' || c == U'^' || c == U'='; }
using ascii::is_digit;

// A cursor over the characters of a spec.
class SpecCursor {
public:
    explicit SpecCursor(std::string_view text) : text_(text) {}

    bool done() const { return pos_ >= text_.size(); }
    size_t pos() const { return pos_; }
    std::string_view rest() const { return text_.substr(pos_); }

    // Decodes forward from a local index, so looking ahead never moves the cursor. Past the end it
    // gives 0, and callers that must tell the end from a real character ask done() as well.
    char32_t peek(size_t ahead = 0) const {
        size_t i = pos_;
        char32_t c = 0;
        for (size_t k = 0; k <= ahead; ++k) {
            if (i >= text_.size()) return 0;
            c = utf8::decode(text_, i);
        }
        return c;
    }
    void advance() {
        if (!done()) utf8::decode(text_, pos_);
    }
    bool take(char32_t c) {
        if (done() || peek() != c) return false;
        advance();
        return true;
    }
    // `out` is written only on a match, so a caller can leave its own default in place when the
    // character is absent.
    bool take_one_of(std::u32string_view set, char32_t& out) {
        char32_t c = peek();
        if (done() || set.find(c) == std::u32string_view::npos) return false;
        out = c;
        advance();
        return true;
    }

    // A run of decimal digits as a number; nothing when the run is empty or
    // its value passes `limit`.
    std::optional<uint64_t> number(uint64_t limit, bool& empty) {
        size_t start = pos_;
        uint64_t value = 0;
        bool too_big = false;
        while (!done() && is_digit(text_[pos_])) {
            auto digit = static_cast<uint64_t>(text_[pos_] - '0');
            // The test runs before the multiplication, so `value` cannot wrap. With a limit of 25
            // and value 2, digit 5 gives (25 - 5) / 10 = 2 and passes, while digit 6 gives 1 and
            // is too big. `limit` must be at least 9, or the unsigned subtraction wraps. The loop
            // still consumes the remaining digits.
            if (value > (limit - digit) / 10) too_big = true;
            else value = value * 10 + digit;
            ++pos_;
        }
        // An empty run returns 0 with `empty` set, not nullopt. The width accepts that as "no
        // width", and the precision refuses it.
        empty = pos_ == start;
        if (too_big) return std::nullopt;
        return value;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace

std::optional<FormatSpec> parse_format_spec(std::string_view text) {
    FormatSpec spec;
    SpecCursor in(text);

    // The second character is tested first, so that an alignment character can itself be the fill:
    // "<>8" means fill '<' and align '>'. Testing the first character first would read '<' as the
    // alignment and then fail on '>'.
    if (is_align(in.peek(1))) {
        spec.fill = in.peek();
        spec.align = static_cast<char>(in.peek(1));
        in.advance();
        in.advance();
    } else if (is_align(in.peek())) {
        spec.align = static_cast<char>(in.peek());
        in.advance();
    }

    char32_t c = 0;
    if (in.take_one_of(U" +-", c)) spec.sign = static_cast<char>(c);
    in.take(U'z');  // accepted, without effect
    spec.alternate = in.take(U'#');
    // Takes one zero at most. Further zeros belong to the width, so "007" sets the flag and gives
    // width 7.
    spec.zero = in.take(U'0');

    bool empty = false;
    auto width = in.number(format_max_width, empty);
    if (!width) return std::nullopt;
    spec.width = static_cast<uint32_t>(*width);

    if (in.take_one_of(U",_", c)) spec.grouping = static_cast<char>(c);

    if (in.take(U'.')) {
        // Only a value beyond 64 bits is refused here, but a "." without digits after it fails the
        // whole spec.
        auto precision = in.number(std::numeric_limits<uint64_t>::max(), empty);
        if (!precision || empty) return std::nullopt;
        spec.precision = *precision;
    }

    // The type is one character of any kind, and its meaning is not checked here. Anything after
    // it rejects the spec, so "5dx" gives nothing.
    if (!in.done()) {
        spec.type = in.peek();
        in.advance();
        if (!in.done()) return std::nullopt;
    }

    // A zero flag without an alignment becomes fill '0' placed after the sign, so -42 under "05"
    // pads to -0042. An explicit alignment wins and keeps its own fill, though `zero` stays set.
    if (spec.zero && spec.align == 0) {
        spec.fill = U'0';
        spec.align = '=';
    }
    return spec;
}

namespace detail {

namespace {

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// "." then an optional "+" then at least one digit, and nothing else.
std::optional<uint64_t> read_precision_part(std::string_view part) {
    if (part.empty() || part[0] != '.') return std::nullopt;
    part.remove_prefix(1);
    if (!part.empty() && part[0] == '+') part.remove_prefix(1);
    if (part.empty()) return std::nullopt;
    uint64_t value = 0;
    constexpr uint64_t max = std::numeric_limits<uint64_t>::max();
    for (char c : part) {
        // One stray character drops the whole precision, not just the tail.
        if (!is_digit(c)) return std::nullopt;
        auto digit = static_cast<uint64_t>(c - '0');
        // Too large a value sticks at the maximum instead of failing, unlike in the strict parser.
        // Once there, each later digit finds it above the bound and leaves it unchanged.
        value = value > (max - digit) / 10 ? max : value * 10 + digit;
    }
    return value;
}

}  // namespace

CoreFloatSpec read_core_float_spec(std::string_view spec) {
    CoreFloatSpec core;
    if (spec.starts_with('+')) {
        core.plus = true;
        spec.remove_prefix(1);
    }
    if (spec.starts_with(',')) {
        core.grouped = true;
        spec.remove_prefix(1);
    }
    // Everything before the first letter or '%' is tried as the precision, and the rest is the
    // type in full, however long. After "+,", the text ".2f" splits into ".2" and "f". "10.2f"
    // keeps type "f" but has no precision, because "10.2" does not start with a point.
    size_t split = 0;
    while (split < spec.size() && spec[split] != '%' && !is_ascii_letter(spec[split])) ++split;
    core.precision = read_precision_part(spec.substr(0, split));
    core.type = spec.substr(split);
    return core;
}

}  // namespace detail

}  // namespace qo
