// The loader's readers, one per part of the pack document, and the field
// conventions they share: a text field is the JSON string's text (else ""),
// a list of texts keeps the string elements of an array (else none), a flag
// is the JSON boolean (else its default), and a missing key reads as null.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qo/json/json_value.h"
#include "qo/pack/pack.h"

namespace qo::detail {

template <class T>
using LoadResult = std::expected<T, std::string>;

inline std::unexpected<std::string> load_failure(std::string text) { return std::unexpected(std::move(text)); }

// ---- Field conventions (pack_fields.cpp) -------------------------------------

// The member under key, or a null value when it is missing or `object` is
// not an object.
const json::Value& field(const json::Value& object, std::string_view key);
std::string text_field(const json::Value& object, std::string_view key);
std::vector<std::string> text_list(const json::Value& value);
std::vector<std::string> text_list_field(const json::Value& object, std::string_view key);
bool flag_field(const json::Value& object, std::string_view key, bool fallback);
// A list of expression nodes that must be an array ("expected a list").
LoadResult<std::vector<ExprNode>> required_expr_list(const json::Value& object, std::string_view key);

// ---- Readers of the document's parts -----------------------------------------

LoadResult<QuantityKind> read_kind(const std::string& name, const json::Value& value);  // kind_reader.cpp
std::optional<Label> read_label(const json::Value& value);                             // label_reader.cpp
InputSpec read_input(const json::Value& value);                                        // input_reader.cpp
LoadResult<Procedure> read_procedure(const json::Value& value);                        // procedure_reader.cpp
LoadResult<Formula> read_formula(const json::Value& value);                            // formula_reader.cpp

}  // namespace qo::detail
