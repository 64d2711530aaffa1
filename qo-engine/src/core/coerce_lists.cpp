// The readings of "vector" and "matrix" inputs: numbers written as a list
// text ("1, 2; 3", "[1 2 3]"), as rows ("1 2; 3 4", "[[1, 2], [3, 4]]") or
// as JSON arrays.
#include <fmt/format.h>

#include "core/coerce_readers.h"
#include "core/input_texts.h"
#include "qo/pack/pack.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qo::coerce_detail {

namespace {

// The items of a vector value, or a refusal.
std::expected<InputList, CoerceFailure> vector_items(const InputSpec& spec, const InputValue& value) {
    if (const auto* text = value.get_if<InputValue::Text>()) {
        if (auto message = list_text_cap_message(spec, text->value)) return refuse(std::move(*message));
        return texts_to_inputs(split_number_text(text->value));
    }
    if (auto message = entries_cap_message(spec, list_length(value))) return refuse(std::move(*message));
    auto items = input_as_list(value);
    if (!items) return refuse_form();
    return std::move(*items);
}

// The row texts of a matrix text, each split into its items.
std::expected<InputRows, CoerceFailure> matrix_text_rows(const InputSpec& spec, std::string_view text) {
    if (auto message = list_text_cap_message(spec, text)) return refuse(std::move(*message));
    text = unicode::trim_white_space(text);
    const std::vector<std::string> row_texts =
        text.starts_with("[[") ? split_bracket_rows(strip_brackets(text)) : split_semicolon_rows(text);
    InputRows rows;
    rows.reserve(row_texts.size());
    for (const std::string& row : row_texts) rows.push_back(texts_to_inputs(split_number_text(row)));
    return rows;
}

// How many items a row value gives, before it is made.
size_t row_length(const InputValue& value) {
    if (const auto* text = value.get_if<InputValue::Text>()) return utf8::length(text->value);
    if (const auto* json = value.get_if<InputValue::Json>(); json && json->value.is_string())
        return utf8::length(json->value.as_string());
    return list_length(value);
}

// The rows of a matrix given as a list: each element a list, or a text read
// one character per item ("101" is the row 1, 0, 1).
std::expected<InputRows, CoerceFailure> matrix_list_rows(const InputSpec& spec, const InputValue& value) {
    if (auto message = entries_cap_message(spec, list_length(value))) return refuse(std::move(*message));
    auto outer = input_as_list(value);
    if (!outer) return refuse_form();
    size_t cells = 0;
    for (const InputValue& row : *outer) cells += row_length(row);
    if (auto message = entries_cap_message(spec, cells)) return refuse(std::move(*message));
    InputRows rows;
    rows.reserve(outer->size());
    for (const InputValue& row : *outer) {
        auto items = row_as_list(row);
        if (!items) return refuse_form();
        rows.push_back(std::move(*items));
    }
    return rows;
}

}  // namespace

CoerceResult coerce_vector(const InputSpec& spec, const InputValue& value) {
    auto items = vector_items(spec, value);
    if (!items) return std::unexpected(std::move(items.error()));
    std::vector<double> numbers;
    numbers.reserve(items->size());
    for (const InputValue& item : *items) {
        auto x = input_to_number(item, spec.symbol);
        if (!x) return refuse(std::move(x.error()));
        numbers.push_back(*x);
    }
    if (auto message = count_message(spec, numbers.size())) return refuse(std::move(*message));
    return CoercedInput::Vector{std::move(numbers)};
}

CoerceResult coerce_matrix(const InputSpec& spec, const InputValue& value) {
    const auto* text = value.get_if<InputValue::Text>();
    auto rows = text ? matrix_text_rows(spec, text->value) : matrix_list_rows(spec, value);
    if (!rows) return std::unexpected(std::move(rows.error()));
    auto numbers = read_number_rows(*rows, spec.symbol);
    if (!numbers) return refuse(std::move(numbers.error()));
    if (numbers->empty() || numbers->front().empty() || rows_ragged(*numbers))
        return refuse(fmt::format("{}: expected a rectangular matrix (rows of equal length)", spec.symbol));
    return CoercedInput::Matrix{std::move(*numbers)};
}

}  // namespace qo::coerce_detail
