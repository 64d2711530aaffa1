// The text-level readers that input coercion is built from: one number in
// the forgiving forms people type, a value as a list of values, list and
// matrix texts split into pieces, digit-grouped whole numbers, and the texts
// that show an offending value inside a message. Every function is pure;
// failures are returned (a message that starts with the input's name and
// ": ", or none), never raised.
//
// The number text itself is read by parse_float (core/parse_float.h).
#pragma once

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qo/core/input_value.h"
#include "qo/py/value.h"

namespace qo {

using InputList = std::vector<InputValue>;
using InputRows = std::vector<InputList>;
using NumberRows = std::vector<std::vector<double>>;

// ---- Reading numbers -------------------------------------------------------

// One value as a finite double. Texts (and JSON strings) read with U+2212
// taken as "-" and every "," dropped, so "1,234.5" is 1234.5, and one written
// with a power of ten ("2 x 10^3") as its decimal with an exponent ("2e3"); a
// JSON number by its own text. Messages: "{name}: expected a number, got
// True", "{name}: {repr} is not a number", "{name}: {repr} is not a finite
// number".
std::expected<double, std::string> input_to_number(const InputValue& value, std::string_view name);

// "{name}: {repr} is not a number".
std::string not_a_number_error(const InputValue& value, std::string_view name);

// "{name}: expected a whole number written exactly, got {repr}".
std::string whole_number_error(const InputValue& value, std::string_view name);

// The trimmed text is an optional "+", "-" or U+2212, a digit, then only
// digits, "," and "_": "12,500", "-1_000", "+7".
bool is_digit_group_text(std::string_view text);

// The text without its "," and "_".
std::string strip_digit_separators(std::string_view text);

// ---- Showing values in messages --------------------------------------------

// The value in the interpreter's repr style: 'text', 3, 2.5, nan, None,
// True, [1, 'a'], {'k': 2}.
std::string input_repr(const InputValue& value);

// A Text as it stands; any other value as input_repr.
std::string input_text(const InputValue& value);

// "[" + the items' reprs joined with ", " + "]".
std::string input_list_repr(std::span<const InputValue> values);

// ---- Values as lists -------------------------------------------------------

// A JSON array's items (strings become Texts, numbers Integers or Floats as
// input_from_json makes them, other items stay JSON); a JSON object's keys
// as Texts, in order; none for anything else.
std::optional<InputList> input_as_list(const InputValue& value);

// One element of an outer list read as a row: a Text or JSON string gives
// its characters, anything else input_as_list.
std::optional<InputList> row_as_list(const InputValue& value);

// One Text per character (Unicode scalar value).
InputList characters_of(std::string_view text);

InputList texts_to_inputs(std::span<const std::string> texts);

// The Str items as Texts, in order; items of other kinds (the groups of a
// match that took no part) are skipped.
InputList string_items_to_inputs(std::span<const PyValue> items);

// ---- Splitting list and matrix texts ---------------------------------------

// Trimmed, one enclosing "[...]" pair dropped, then split at every ",", ";"
// and white-space character; empty pieces are dropped.
std::vector<std::string> split_number_text(std::string_view text);

// The pieces between ";" as written; blank pieces are dropped.
std::vector<std::string> split_semicolon_rows(std::string_view text);

// Every "[" and "]" at the start and at the end removed.
std::string_view strip_brackets(std::string_view text);

// Cut at each row boundary "]", blanks, at most one ",", blanks, "[" (the
// brackets of a boundary belong to no row); blank rows are dropped.
std::vector<std::string> split_bracket_rows(std::string_view text);

// Every element through input_to_number, rows in order; the first message.
std::expected<NumberRows, std::string> read_number_rows(const InputRows& rows, std::string_view name);

// Some row's length differs from the first row's.
bool rows_ragged(const NumberRows& rows);

}  // namespace qo
