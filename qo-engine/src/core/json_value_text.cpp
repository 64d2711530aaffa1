// A JSON value written in Python literal notation for messages.
#include "qo/core/json_value_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>

#include "qo/core/number_format.h"
#include "qo/py/repr.h"

namespace qo {

namespace {

std::string int_text(int64_t v) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// Whether a decimal text that from_chars found out of range is too small
// (it underflows to zero) rather than too large. from_chars reports both the
// same way, but a JSON number such as 1e-400 is a double all the same: zero.
// Decided on the decimal exponent of the first non-zero digit; any text out
// of range lies hundreds of decades away from 1, so the estimate is enough.
bool underflows(std::string_view text) {
    const size_t e = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, e);
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    const size_t lead = mantissa.find_first_of("123456789");
    if (lead == std::string_view::npos) return true;
    // Decimal exponent of the lead digit before the exponent part is applied.
    int64_t magnitude = lead < point ? static_cast<int64_t>(point - lead) - 1
                                     : -static_cast<int64_t>(lead - point);
    if (e != std::string_view::npos) {
        std::string_view exp = text.substr(e + 1);
        const bool negative = !exp.empty() && exp[0] == '-';
        if (!exp.empty() && (exp[0] == '-' || exp[0] == '+')) exp.remove_prefix(1);
        // Saturate: an exponent of any length only needs its side of zero
        // once it passes the text's own length.
        int64_t value = 0;
        constexpr int64_t cap = int64_t{1} << 40;
        for (char c : exp) value = std::min(cap, value * 10 + (c - '0'));
        magnitude += negative ? -value : value;
    }
    return magnitude < 0;
}

std::string number_text_value(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    int64_t i = 0;
    auto int_res = std::from_chars(first, last, i);
    if (int_res.ec == std::errc() && int_res.ptr == last) return int_text(i);

    double d = 0;
    auto res = std::from_chars(first, last, d);
    if (res.ptr != last || text.empty()) return "nan";
    if (res.ec == std::errc::result_out_of_range) {
        if (!underflows(text)) return "nan";
        return text[0] == '-' ? "-0.0" : "0.0";
    }
    if (res.ec != std::errc() || std::isinf(d)) return "nan";
    return float_repr(d);
}

void append_value_text(std::string& out, const json::Value& value);

void append_entry_text(std::string& out, const json::Member& entry) {
    out += str_repr(entry.key);
    out += ": ";
    append_value_text(out, entry.value);
}

void append_value_text(std::string& out, const json::Value& value) {
    switch (value.kind()) {
    case json::Kind::Null:
        out += "None";
        return;
    case json::Kind::Bool:
        out += value.as_bool() ? "True" : "False";
        return;
    case json::Kind::Number:
        out += number_text_value(value.number_text());
        return;
    case json::Kind::String:
        out += str_repr(value.as_string());
        return;
    case json::Kind::Array: {
        out += '[';
        bool first = true;
        for (const json::Value& item : value.as_array()) {
            if (!first) out += ", ";
            first = false;
            append_value_text(out, item);
        }
        out += ']';
        return;
    }
    case json::Kind::Object: {
        out += '{';
        bool first = true;
        for (const json::Member& entry : value.as_object()) {
            if (!first) out += ", ";
            first = false;
            append_entry_text(out, entry);
        }
        out += '}';
        return;
    }
    }
}

}  // namespace

std::string json_value_text(const json::Value& value) {
    std::string out;
    append_value_text(out, value);
    return out;
}

std::string json_entry_text(const json::Member& entry) {
    std::string out;
    append_entry_text(out, entry);
    return out;
}

}  // namespace qo
