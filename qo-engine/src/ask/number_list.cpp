// read_number_list: JSON first, then the lenient reader, then the shape
// test that both readings must pass.
#include "ask/number_list.h"

#include <cmath>
#include <string>

#include "ask/decimal_text.h"
#include "ask/question_chars.h"
#include "qo/core/number_format.h"
#include "qo/core/power_of_ten.h"
#include "qo/json/json_reader.h"
#include "qo/text/unicode.h"

namespace qo {

namespace {

// The lenient reader over the characters of a trimmed text. Its depth is
// bounded, so the recursion is too.
class LenientList {
public:
    explicit LenientList(std::u32string chars) : s_(std::move(chars)) {}

    std::optional<json::Value> read_all() {
        std::optional<json::Value> list = read_list(0);
        if (!list || pos_ != s_.size()) return std::nullopt;
        return list;
    }

private:
    std::u32string s_;
    std::size_t pos_ = 0;

    bool at_end() const { return pos_ >= s_.size(); }

    // Skips white space; false when the text ends.
    bool skip_space() {
        while (!at_end() && unicode::is_white_space(s_[pos_])) ++pos_;
        return !at_end();
    }

    static bool number_char(char32_t c) {
        return (c >= U'0' && c <= U'9') || c == U'+' || c == U'-' || c == U'.' || c == U'e' || c == U'E';
    }

    // A decimal, or one with a power of ten ("3 x 10^-6", "10⁻⁶") read as
    // its decimal with an exponent.
    std::optional<json::Value> read_number() {
        std::string run;
        while (!at_end() && number_char(s_[pos_])) run += static_cast<char>(s_[pos_++]);
        // "[1,000, 2,500]": a digit after a leading zero ("000") is a
        // thousands group cut off by a comma, never an item of the list.
        const std::string_view digits = std::string_view(run).substr(!run.empty() && (run[0] == '+' || run[0] == '-'));
        if (digits.size() > 1 && digits[0] == '0' && digits[1] >= '0' && digits[1] <= '9') return std::nullopt;
        std::optional<double> value;
        if (const std::optional<PowerOfTenTail> tail = power_of_ten_tail(run, s_, pos_)) {
            pos_ += tail->length;
            if (const std::optional<std::string> decimal = power_of_ten_number(run, *tail))
                value = ask_text::read_decimal(*decimal);
        } else {
            value = ask_text::read_decimal(run);
        }
        if (!value || !std::isfinite(*value)) return std::nullopt;
        return json::Value::number_text(json_double_text(*value));
    }

    std::optional<json::Value> read_list(std::size_t depth) {
        if (depth > max_list_levels || at_end() || s_[pos_] != U'[') return std::nullopt;
        ++pos_;
        if (at_end()) return std::nullopt;
        json::Value list = json::Value::array();
        for (;;) {
            if (!skip_space()) return std::nullopt;
            if (s_[pos_] == U']') {
                ++pos_;
                return list;
            }
            std::optional<json::Value> item = s_[pos_] == U'[' ? read_list(depth + 1) : read_number();
            if (!item) return std::nullopt;
            list.push_back(std::move(*item));
            if (list.size() > max_list_items || !skip_space()) return std::nullopt;
            if (s_[pos_] == U',') {
                ++pos_;
            } else if (s_[pos_] != U']') {
                return std::nullopt;
            }
        }
    }
};

// An array of at most max_list_items items, each a number or (while levels
// remain) such an array.
bool list_shape(const json::Value& value, std::size_t levels) {
    if (!value.is_array() || value.size() > max_list_items) return false;
    for (const json::Value& item : value.as_array()) {
        if (item.is_number()) continue;
        if (levels <= 1 || !list_shape(item, levels - 1)) return false;
    }
    return true;
}

}  // namespace

std::optional<json::Value> read_number_list(std::string_view raw) {
    const std::string valid = ask_text::first_chars(raw, raw.size());
    std::string text(unicode::trim_white_space(valid));
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')')
        text = "[" + text.substr(1, text.size() - 2) + "]";
    std::optional<json::Value> list;
    if (auto json = json::parse_json(text)) {
        list = std::move(*json);
    } else {
        const std::string_view trimmed = unicode::trim_white_space(text);
        list = LenientList(ask_text::decode_chars(trimmed, trimmed.size())).read_all();
    }
    if (!list || !list_shape(*list, max_list_levels)) return std::nullopt;
    return list;
}

}  // namespace qo
