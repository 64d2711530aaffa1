// Numbers out of input values, the texts that show a value in a message, and
// values read as lists.
#include "core/input_texts.h"

#include <cmath>
#include <string>

#include "qo/core/number_format.h"
#include "qo/core/parse_float.h"
#include "qo/core/power_of_ten.h"
#include "qo/py/repr.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qo {

namespace {

// Three bytes in UTF-8, so the code that skips it advances by its size and not by one.
constexpr std::string_view minus_sign = "\u2212";

// U+2212 as "-" and every "," dropped: "1,234.5" is a thousands-grouped
// number, never a decimal comma.
std::string normalise_number_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // substr shortens its count near the end of the text, so the comparison cannot read past
        // it.
        if (text.substr(i, minus_sign.size()) == minus_sign) {
            out += '-';
            i += minus_sign.size();
        } else {
            // Working byte by byte is sound here, because in UTF-8 the byte of "," does not occur
            // inside a longer character.
            if (text[i] != ',') out += text[i];
            ++i;
        }
    }
    return out;
}

// A typed number, one written with a power of ten ("2 x 10^3") included.
std::optional<double> parse_number_text(std::string_view text) {
    // Normalised before the power of ten is looked for, so that an exponent typed with U+2212, as
    // in "2 x 10^−3", already has an ASCII "-".
    const std::string number = normalise_number_text(text);
    if (const std::optional<std::string> decimal = power_of_ten_decimal(number)) return parse_float(*decimal);
    return parse_float(number);
}

// Name, middle, repr, tail: each `middle` brings its own colon and spaces, as nothing is inserted
// between the parts.
std::string message_with_repr(std::string_view name, std::string_view middle, const InputValue& value,
                              std::string_view tail = {}) {
    std::string out(name);
    out += middle;
    out += input_repr(value);
    out += tail;
    return out;
}

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// ---- Reading numbers -------------------------------------------------------

std::expected<double, std::string> input_to_number(const InputValue& value, std::string_view name) {
    // Stays empty while no number could be read. The branches below only fill it or leave it, and
    // the two checks at the end turn empty and non-finite into different messages.
    std::optional<double> x;
    if (const auto* text = value.get_if<InputValue::Text>()) {
        x = parse_number_text(text->value);
    } else if (const auto* i = value.get_if<InputValue::Integer>()) {
        x = static_cast<double>(i->value);
    } else if (const auto* f = value.get_if<InputValue::Float>()) {
        x = f->value;
    } else {
        // Relies on Json being the one alternative left after the three tests above, so the
        // pointer is not checked. A new alternative in InputValue needs its own branch before this
        // one.
        const json::Value& json = value.get_if<InputValue::Json>()->value;
        // A boolean gets its own message here. Null, arrays and objects match no branch and come
        // out as "is not a number".
        if (json.is_bool()) return std::unexpected(message_with_repr(name, ": expected a number, got ", value));
        if (json.is_string()) {
            // A quoted number gets the same forgiving reading as typed text, so "1,234.5" in JSON
            // is 1234.5 too.
            x = parse_number_text(json.as_string());
        } else if (json.is_number()) {
            // Read as written, without the separators a typed text may hold.
            // An overflowing number has no double at all: "not a number", as
            // its repr ("nan") says, rather than "not finite".
            const std::string& digits = json.number_text();
            if (digits.find('_') == std::string::npos) x = parse_float(digits);
            if (x && std::isinf(*x)) x.reset();
        }
    }
    if (!x) return std::unexpected(not_a_number_error(value, name));
    // Catches infinities and NaN from typed texts and Floats; an infinite JSON number was already
    // emptied above. The emptiness test must come first, as this line reads *x.
    if (!std::isfinite(*x)) return std::unexpected(message_with_repr(name, ": ", value, " is not a finite number"));
    return *x;
}

std::string not_a_number_error(const InputValue& value, std::string_view name) {
    return message_with_repr(name, ": ", value, " is not a number");
}

std::string whole_number_error(const InputValue& value, std::string_view name) {
    return message_with_repr(name, ": expected a whole number written exactly, got ", value);
}

bool is_digit_group_text(std::string_view text) {
    text = unicode::trim_white_space(text);
    // Only one sign is removed, so "+-5" fails at the digit test that follows.
    if (text.starts_with('+') || text.starts_with('-')) text.remove_prefix(1);
    else if (text.starts_with(minus_sign)) text.remove_prefix(minus_sign.size());
    // Checks for empty before front() is read, which covers blank text and a lone sign. Needing a
    // digit here also turns away ",5".
    if (text.empty() || !is_ascii_digit(text.front())) return false;
    // Where the separators stand is not checked: "1,,2_" passes, while "1.5" and "1e3" fail.
    for (char c : text)
        if (!is_ascii_digit(c) && c != ',' && c != '_') return false;
    return true;
}

// A sign survives: "-1_000" becomes "-1000". U+2212 is also kept as typed, so a caller that needs
// ASCII has to replace it.
std::string strip_digit_separators(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ',' && c != '_') out += c;
    return out;
}

// ---- Showing values in messages --------------------------------------------

std::string input_repr(const InputValue& value) {
    if (const auto* text = value.get_if<InputValue::Text>()) return str_repr(text->value);
    if (const auto* i = value.get_if<InputValue::Integer>()) return int_repr(i->value);
    if (const auto* f = value.get_if<InputValue::Float>()) return float_repr(f->value);
    // As in input_to_number, Json is taken to be what remains, without a null check.
    return json_repr(value.get_if<InputValue::Json>()->value);
}

// Only a Text loses its quotes; a JSON string still goes through input_repr.
std::string input_text(const InputValue& value) {
    if (const auto* text = value.get_if<InputValue::Text>()) return text->value;
    return input_repr(value);
}

std::string input_list_repr(std::span<const InputValue> values) {
    std::string out = "[";
    for (size_t k = 0; k < values.size(); ++k) {
        if (k > 0) out += ", ";
        out += input_repr(values[k]);
    }
    out += ']';
    return out;
}

// ---- Values as lists -------------------------------------------------------

std::optional<InputList> input_as_list(const InputValue& value) {
    // No list and an empty list are different answers: a number or a string gives nullopt, while
    // [] gives a list without items.
    const auto* json = value.get_if<InputValue::Json>();
    if (!json) return std::nullopt;
    InputList items;
    if (json->value.is_array()) {
        items.reserve(json->value.as_array().size());
        for (const json::Value& item : json->value.as_array()) items.push_back(input_from_json(item));
        return items;
    }
    if (json->value.is_object()) {
        items.reserve(json->value.as_object().size());
        // Only the keys are kept: {"a": 1, "b": 2} becomes "a", "b", and the values are dropped.
        for (const json::Member& member : json->value.as_object()) items.push_back(InputValue::Text{member.key});
        return items;
    }
    return std::nullopt;
}

// Differs from input_as_list only for strings, which that function refuses: here "12" becomes the
// two items "1" and "2".
std::optional<InputList> row_as_list(const InputValue& value) {
    if (const auto* text = value.get_if<InputValue::Text>()) return characters_of(text->value);
    if (const auto* json = value.get_if<InputValue::Json>(); json && json->value.is_string())
        return characters_of(json->value.as_string());
    return input_as_list(value);
}

InputList characters_of(std::string_view text) {
    InputList out;
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        // Called just to move `i` past one character; the decoded value is not used, and the slice
        // keeps the original bytes. The loop ends only because each call advances.
        utf8::decode(text, i);
        out.push_back(InputValue::Text{std::string(text.substr(start, i - start))});
    }
    return out;
}

InputList texts_to_inputs(std::span<const std::string> texts) {
    InputList out;
    out.reserve(texts.size());
    for (const std::string& text : texts) out.push_back(InputValue::Text{text});
    return out;
}

// The result can be shorter than `items`, so positions in the two do not correspond.
InputList string_items_to_inputs(std::span<const PyValue> items) {
    InputList out;
    for (const PyValue& item : items)
        if (item.is(Kind::Str)) out.push_back(InputValue::Text{std::string(item.str())});
    return out;
}

// ---- Rows of numbers -------------------------------------------------------

std::expected<NumberRows, std::string> read_number_rows(const InputRows& rows, std::string_view name) {
    NumberRows out;
    out.reserve(rows.size());
    for (const InputList& row : rows) {
        // The reference stays valid while the row is filled, because `out` grows only at the start
        // of the next row. An empty row is kept as an empty row, so row numbers match the input.
        std::vector<double>& numbers = out.emplace_back();
        numbers.reserve(row.size());
        for (const InputValue& item : row) {
            auto x = input_to_number(item, name);
            // The first unreadable item ends the whole read, and the rows gathered so far are
            // discarded.
            if (!x) return std::unexpected(std::move(x.error()));
            numbers.push_back(*x);
        }
    }
    return out;
}

// front() is reached only inside the loop, so having no rows is harmless and counts as not ragged.
// {{1, 2}, {3}} is ragged; a single row cannot be.
bool rows_ragged(const NumberRows& rows) {
    for (const std::vector<double>& row : rows)
        if (row.size() != rows.front().size()) return true;
    return false;
}

}  // namespace qo
