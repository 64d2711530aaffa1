// match_form: (1) the same number of tokens; (2) every token outside a slot
// equal, case-sensitively for unit tokens and symbol-like words; (3) each
// slot's value read from the question token at its position.
#include "ask/form_match.h"

#include <cmath>

#include "ask/integer_values.h"
#include "ask/number_list.h"
#include "ask/question_chars.h"
#include "ask/question_words.h"
#include "ask/value_tolerance.h"
#include "qo/core/number_format.h"
#include "qo/expr/json_number.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qo {

namespace {

// NaN and infinity give none for either kind of slot; a finite value at an integer slot is left to
// integer_value.
std::optional<InputValue> integer_or_float(double v, bool integer) {
    if (!std::isfinite(v)) return std::nullopt;
    if (!integer) return InputValue(InputValue::Float{v});
    return integer_value(v);
}

// unit_marks may be shorter than the token list: the probe form that form_reader.cpp builds sets
// none, and a position past the end counts as unmarked.
bool marked(const DocumentedForm& form, std::size_t i) { return i < form.unit_marks.size() && form.unit_marks[i]; }

// Step 2 at a position no slot reads.
bool same_token(const DocumentedForm& form, std::size_t i, const Token& f, const Token& q) {
    // One symbol-like side is enough to demand the exact text, so "Km" does not pass for "km". A
    // failed comparison falls through to the group test below, which two words cannot pass.
    if (marked(form, i) || is_symbol_like(f) || is_symbol_like(q)) {
        if (f.text == q.text) return true;
    } else if (f.kind == q.kind && f.lower == q.lower) {
        return true;
    }
    // "[1,2]" and "[1, 2]" are the same list.
    return f.kind == TokenKind::Group && q.kind == TokenKind::Group &&
           remove_white_space(f.lower) == remove_white_space(q.lower);
}

// Step 2 at a position that list-element slots read: every item that no
// slot reads must stay as recorded, and every item must be a number.
bool same_list_apart_from(const Token& f, const Token& q, const std::vector<std::size_t>& elements) {
    const auto recorded = read_number_list(f.text);
    const auto written = read_number_list(q.text);
    // The lengths must agree before items are compared by index. With a slot on element 1, "[1, 2,
    // 3]" accepts "[1, 7, 3]" but neither "[1, 7, 4]" nor "[1, 7]".
    if (!recorded || !written || recorded->size() != written->size()) return false;
    const json::Array& r = recorded->as_array();
    const json::Array& w = written->as_array();
    for (std::size_t j = 0; j < w.size(); ++j) {
        if (!w[j].is_number()) return false;
        bool read_by_slot = false;
        for (std::size_t e : elements) read_by_slot = read_by_slot || e == j;
        if (!read_by_slot && !values_close(w[j], r[j])) return false;
    }
    return true;
}

// Expects as many question tokens as form tokens, which match_form checks first, since both are
// indexed by the same i.
bool same_wording(const DocumentedForm& form, std::span<const Token> question) {
    for (std::size_t i = 0; i < question.size(); ++i) {
        const Token& f = form.tokens[i];
        const Token& q = question[i];
        bool slot_here = false;
        std::vector<std::size_t> elements;
        bool element_slot = false;
        for (const FormSlot& slot : form.slots) {
            const SlotReading* r = slot.reading();
            // Fixed slots have no reading and claim no position, so words that state their values
            // must stay as recorded.
            if (r == nullptr || r->position != i) continue;
            slot_here = true;
            if (r->kind == SlotKind::ListElement) {
                element_slot = true;
                elements.push_back(r->element);
            }
        }
        if (!slot_here) {
            if (!same_token(form, i, f, q)) return false;
            continue;
        }
        // At a slot the kind of token must agree while its text may differ, apart from the list
        // items checked next.
        if (f.kind != q.kind) return false;
        if (element_slot && !same_list_apart_from(f, q, elements)) return false;
    }
    return true;
}

// Builds on the written digits rather than the parsed value, so no rounding enters. A negated slot
// turns "5" and "+5" into "-5", and "-5" into "--5", which the loop below reduces to "5".
std::string quantity_text(const Token& q, const SlotReading& r) {
    std::string number = q.text;
    if (r.negated) {
        std::size_t plus = 0;
        while (plus < number.size() && number[plus] == '+') ++plus;
        number = "-" + number.substr(plus);
    }
    std::string out;
    for (std::size_t i = 0; i < number.size(); ++i) {
        if (number[i] == '-' && i + 1 < number.size() && number[i + 1] == '-') {
            ++i;  // "--5" -> "5": a negative number negated loses its sign
            continue;
        }
        out += number[i];
    }
    if (!r.unit.empty()) out += " " + r.unit;
    return out;
}

// The question's list at a list slot, when the recorded one at the same
// place has the same depth.
std::optional<json::Value> list_like_recorded(const Token& f, const Token& q) {
    auto written = read_number_list(q.text);
    if (!written || f.kind != TokenKind::Group) return std::nullopt;
    const auto recorded = read_number_list(f.text);
    // The depth must agree but the length need not: "[4, 5, 6]" fits a recorded "[1, 2]", while
    // "[[4, 5]]" does not.
    if (!recorded || list_depth(*recorded) != list_depth(*written)) return std::nullopt;
    return written;
}

std::optional<InputValue> read_slot(const DocumentedForm& form, const SlotReading& r, const Token& q) {
    const Token& f = form.tokens[r.position];
    // A power of ten that is not whole ("3 x 10^2.5") fills no slot.
    if (q.kind == TokenKind::Number && std::isnan(q.value)) return std::nullopt;
    switch (r.kind) {
        case SlotKind::Number: return integer_or_float(q.value, r.integer);
        // The "%" lies outside the slot, so the wording check has already required it; a written 5
        // becomes 0.05.
        case SlotKind::Percent: return InputValue(InputValue::Float{q.value / 100});
        case SlotKind::QuantityText: return InputValue(InputValue::Text{quantity_text(q, r)});
        case SlotKind::NumberWithUnit: {
            const auto unit = parse_unit(r.unit);
            if (!unit) return std::nullopt;
            // Factor first, then offset: with factor 1 and offset 273.15, 25 becomes 298.15.
            // number_candidate in form_reader.cpp uses the same formula, so the two must change
            // together.
            return InputValue(InputValue::Float{q.value * unit->factor + unit->offset});
        }
        case SlotKind::ListElement: {
            const auto list = read_number_list(q.text);
            if (!list || r.element >= list->size()) return std::nullopt;
            const auto item = finite_json_number(list->as_array()[r.element]);
            if (!item) return std::nullopt;
            return integer_or_float(*item, r.integer);
        }
        case SlotKind::List: {
            auto list = list_like_recorded(f, q);
            if (!list) return std::nullopt;
            return InputValue(InputValue::Json{std::move(*list)});
        }
        case SlotKind::ListText: {
            if (!list_like_recorded(f, q)) return std::nullopt;
            const std::u32string chars = ask_text::decode_chars(unicode::trim_white_space(q.text), q.text.size());
            // With fewer than two characters the "size minus two" below would wrap around.
            if (chars.size() < 2) return std::nullopt;
            // Drops the group's first and last characters, whatever they are, and keeps the text
            // between them as written; square brackets return only if the recorded text had them.
            std::string inner = ask_text::encode_chars(std::u32string_view(chars).substr(1, chars.size() - 2));
            if (r.bracketed) inner = "[" + inner + "]";
            return InputValue(InputValue::Text{std::move(inner)});
        }
    }
    return std::nullopt;
}

}  // namespace

std::size_t list_depth(const json::Value& list) {
    std::size_t depth = 0;
    // Follows first items only, so [1, [2]] is 1 deep, and a value that is no array is 0.
    for (const json::Value* v = &list; v->is_array(); v = &v->as_array().front()) {
        ++depth;
        // Leaves before the loop's step would take front() of an empty array.
        if (v->size() == 0) break;
    }
    return depth;
}

std::optional<std::vector<NamedInput>> match_form(const DocumentedForm& form, std::span<const Token> question) {
    if (question.size() != form.tokens.size()) return std::nullopt;
    if (!same_wording(form, question)) return std::nullopt;
    std::vector<NamedInput> inputs;
    inputs.reserve(form.slots.size());
    for (const FormSlot& slot : form.slots) {
        if (const json::Value* fixed = slot.fixed()) {
            inputs.push_back({slot.name, input_from_json(*fixed)});
            continue;
        }
        const SlotReading& r = *slot.reading();
        // The wording check walks the question's positions only, so a reading placed past the end
        // is caught here.
        if (r.position >= question.size()) return std::nullopt;
        auto value = read_slot(form, r, question[r.position]);
        if (!value) return std::nullopt;
        inputs.push_back({slot.name, std::move(*value)});
    }
    return inputs;
}

json::Value input_to_json(const InputValue& value) {
    if (const auto* text = value.get_if<InputValue::Text>()) return json::Value::string(text->value);
    if (const auto* integer = value.get_if<InputValue::Integer>()) return json::Value::integer(integer->value);
    if (const auto* number = value.get_if<InputValue::Float>()) {
        if (!std::isfinite(number->value)) return json::Value::null();
        return json::Value::number_text(json_double_text(number->value));
    }
    // The three kinds above are ruled out, so the value must be Json; a new kind of input needs
    // its own branch before this dereference.
    return value.get_if<InputValue::Json>()->value;
}

bool is_symbol_like(const Token& token) {
    // Stop words are turned away first, because the length test below would otherwise take the
    // short ones for symbols.
    if (token.kind != TokenKind::Word || is_stop_word(token.lower)) return false;
    if (utf8::length(token.text) < 3) return true;
    // "Glucose" is no symbol, since its only capital is the one skipped, but "mRNA" and "DNA" are.
    std::size_t i = 0;
    utf8::decode(token.text, i);  // the first character may be a capital
    while (i < token.text.size())
        if (unicode::is_uppercase(utf8::decode(token.text, i))) return true;
    return false;
}

std::string remove_white_space(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        // decode moves i past the whole character, so one of several bytes is copied intact.
        if (!unicode::is_white_space(utf8::decode(text, i))) out.append(text.substr(start, i - start));
    }
    return out;
}

}  // namespace qo
