// Python 3 number literals as the maths-text parser reads them: decimal
// integers of any size, floats, and imaginary numbers (kept only as
// "another literal", which the evaluator refuses).
#include <algorithm>
#include <charconv>
#include <limits>

#include "symparse/parse_node.h"
#include "qo/text/ascii.h"

namespace qo {

namespace {

using ascii::is_digit;
bool is_hex_digit(char c) { return is_digit(c) || (c >= 'a' && c <= 'f'); }

// Every "_" must sit between two hexadecimal digits; then all are removed.
std::optional<std::string> strip_digit_underscores(std::string_view t) {
    if (!t.empty() && t.front() == '_') return std::nullopt;
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '_') {
            out += t[i];
            continue;
        }
        if (i == 0 || i + 1 >= t.size() || !is_hex_digit(t[i - 1]) || !is_hex_digit(t[i + 1])) return std::nullopt;
    }
    return out;
}

bool digits_only(std::string_view t) { return !t.empty() && ascii::all_digits(t); }

std::optional<ParseNode> integer_literal(const std::string& t) {
    if (t.size() > 1 && t.front() == '0' && t.find_first_not_of('0') != std::string::npos) return std::nullopt;
    ParseNode n;
    n.kind = ParseNode::Kind::Int;
    n.integer.set_str(t, 10);
    return n;
}

// The nearest double; a value beyond the range of doubles is an infinity
// or zero by the sign of its exponent (mantissas are short: the input is
// at most 300 characters).
std::optional<ParseNode> float_literal(const std::string& t, bool negative_exponent) {
    double d = 0.0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
    if (ec == std::errc::result_out_of_range)
        d = negative_exponent ? 0.0 : std::numeric_limits<double>::infinity();
    else if (ec != std::errc() || end != t.data() + t.size())
        return std::nullopt;
    ParseNode n;
    n.kind = ParseNode::Kind::Float;
    n.number = d;
    return n;
}

std::optional<ParseNode> real_literal(std::string_view text) {
    auto stripped = strip_digit_underscores(text);
    if (!stripped) return std::nullopt;
    const std::string& t = *stripped;
    if (digits_only(t)) return integer_literal(t);
    const size_t e = t.find('e');
    const std::string_view mantissa = std::string_view(t).substr(0, e);
    bool negative_exponent = false;
    if (e != std::string::npos) {
        std::string_view exponent = std::string_view(t).substr(e + 1);
        if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
            negative_exponent = exponent.front() == '-';
            exponent.remove_prefix(1);
        }
        if (!digits_only(exponent)) return std::nullopt;
    }
    const auto points = std::count(mantissa.begin(), mantissa.end(), '.');
    const bool mantissa_ok = points <= 1 && !mantissa.empty() && mantissa != "." &&
                             std::all_of(mantissa.begin(), mantissa.end(), [](char c) { return is_digit(c) || c == '.'; });
    if (!mantissa_ok) return std::nullopt;
    if (points == 0 && e == std::string::npos) return std::nullopt;
    return float_literal(t, negative_exponent);
}

}  // namespace

std::optional<ParseNode> read_number_literal(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (!lower.empty() && lower.back() == 'j') {
        if (!real_literal(std::string_view(lower).substr(0, lower.size() - 1))) return std::nullopt;
        return ParseNode{};  // OtherLiteral
    }
    return real_literal(lower);
}

}  // namespace qo
