// Documented question forms: the pack's example questions turned into
// matching templates. A form keeps the tokens of its question and, for a
// solvable one, one slot per input: either where in the question the value
// is written and how to read it, or the recorded value, fixed.
//
//   question_span         drops polite lead-ins and the closing mark
//   read_documented_form  one pack "forms" entry -> a DocumentedForm, or none
//   form_values_match     recorded input values compared (checks of a form)
//
// Reading a form: find every place where a recorded value is written
// (candidates), keep the places that are unambiguous (direct choice), and
// keep of those only the ones that the form's "checks" confirm: a variant of
// the question that differs at exactly that token and reads back as the
// variant's recorded value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "qo/ask/token.h"
#include "qo/core/outcome.h"
#include "qo/json/json_value.h"
#include "qo/pack/pack.h"

namespace qo {

// How a slot's value is read from the question token at its position.
enum class SlotKind : uint8_t {
    Number,          // the number; an Int when `integer`
    Percent,         // "37 %": the number / 100
    QuantityText,    // the number as written, then " " and `unit` when there is one
    NumberWithUnit,  // the number converted to SI through `unit`
    ListElement,     // item `element` of a written list
    List,            // the written list as a JSON array
    ListText,        // the written list as a text, with its brackets when `bracketed`
};

struct SlotReading {
    std::size_t position = 0;  // index in the form's tokens
    SlotKind kind = SlotKind::Number;
    bool integer = false;      // Number, ListElement
    std::string unit;          // QuantityText, NumberWithUnit
    bool negated = false;      // QuantityText
    std::size_t element = 0;   // ListElement
    bool bracketed = false;    // ListText
};

struct FormSlot {
    std::string name;
    std::variant<json::Value, SlotReading> value;  // fixed value, or a reading

    const json::Value* fixed() const { return std::get_if<json::Value>(&value); }
    const SlotReading* reading() const { return std::get_if<SlotReading>(&value); }
};

struct DocumentedForm {
    std::vector<Token> tokens;          // the question's span tokens
    std::vector<uint8_t> unit_marks;    // 1 for a token of a slot's unit (compared exactly)
    std::optional<Outcome> outcome;     // none when absent or not a known code
    std::string key;                    // empty unless the outcome is Solved
    std::vector<FormSlot> slots;        // in the order of "inputs"
    std::optional<std::string> target;  // only for Solved
};

// [start, end) of the question's core.
std::pair<std::size_t, std::size_t> question_span(std::span<const Token> tokens);

// The pack is consulted for its formulas and kinds (a form of a formula
// records its inputs in SI).
std::optional<DocumentedForm> read_documented_form(const Pack& pack, const json::Value& entry);

// Whether two recorded values agree: numbers within 1e-6 relative, number
// lists item by item, texts token by token, by their "si" members when
// `by_si`; otherwise plain JSON equality.
bool form_values_match(const json::Value& a, const json::Value& b, bool by_si);

}  // namespace qo
