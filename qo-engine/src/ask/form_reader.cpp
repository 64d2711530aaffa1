// read_documented_form, step by step:
//
//   read_documented_form -> scan_candidates   every place a recorded value is written
//                        -> choose_direct     the places that are unambiguous
//                        -> apply_checks      keep those the form's checks confirm
//                        -> build_slots       readings, else the recorded values fixed
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string_view>

#include "qo/ask/documented_form.h"
#include "ask/form_match.h"
#include "ask/number_words.h"
#include "ask/number_list.h"
#include "ask/question_units.h"
#include "ask/tokenizer.h"
#include "ask/value_tolerance.h"
#include "qo/core/number_format.h"
#include "qo/expr/json_number.h"
#include "qo/text/unicode.h"

namespace qo {

namespace {

// Only the first checks of a form are read.
constexpr std::size_t max_form_checks = 32;

// One place where one input may be written. whole_token is false only for an item of a list, so
// that several inputs can share a group token as long as they read different items.
struct SlotCandidate {
    std::string name;
    SlotReading reading;  // its position, and for a list item its element
    bool whole_token = true;
};

// What every stage of the reader consults.
struct FormContext {
    const Pack& pack;
    // When null, inputs are compared as recorded; otherwise their "si" numbers are compared, and
    // written numbers are read through the kinds of the formula's symbols.
    const Formula* formula = nullptr;  // when the key names one of the pack's formulas
    std::string key;
    const json::Value& inputs;
};

// Goes by the recorded spelling, not the value: "5" is an integer, "5.0" and "5e0" are not,
// because the whole text must be consumed.
bool reads_as_integer(const json::Value& number) {
    const std::string& text = number.number_text();
    const char* end = text.data() + text.size();
    int64_t signed_value = 0;
    auto [p, ec] = std::from_chars(text.data(), end, signed_value);
    if (ec == std::errc() && p == end) return true;
    // A second try for values above the int64_t maximum, 9223372036854775807, that still fit
    // uint64_t.
    uint64_t unsigned_value = 0;
    auto [q, ec2] = std::from_chars(text.data(), end, unsigned_value);
    return ec2 == std::errc() && q == end;
}

bool close(double a, double b) { return within_tolerance(a, b, read_tolerance); }

bool after_caret(std::span<const Token> tokens, std::size_t i) { return i > 0 && tokens[i - 1].text == "^"; }

// The kind of a formula's symbol, when both are found.
const QuantityKind* symbol_kind(const FormContext& ctx, std::string_view name) {
    // A name the formula lacks gives null as well; the callers then read nothing for that input.
    if (ctx.formula == nullptr) return nullptr;
    for (const FormulaSymbol& symbol : ctx.formula->symbols)
        if (symbol.name == name) return ctx.pack.find_kind(symbol.kind);
    return nullptr;
}

// A difference takes the factor alone: with factor 1 and offset 273.15, a written 10 stays 10 as a
// difference and becomes 283.15 otherwise.
double to_si(double value, const Unit& unit, const QuantityKind& kind) {
    return value * unit.factor + (kind.difference ? 0.0 : unit.offset);
}

SlotReading reading_at(std::size_t position, SlotKind kind) {
    SlotReading r;
    r.position = position;
    r.kind = kind;
    return r;
}

// ---- Candidate scan ---------------------------------------------------------

class CandidateScan {
public:
    CandidateScan(const FormContext& ctx, std::span<const Token> tokens) : ctx_(ctx), tokens_(tokens) {}

    // Tries the inputs on each number or group token in order, without choosing: one place may
    // serve several inputs, and one input may have several places. The found list is moved out at
    // the end, so a scan is run once.
    std::vector<SlotCandidate> run() {
        for (std::size_t i = 0; i < tokens_.size(); ++i) {
            // A number in an exponent never carries an input.
            if (after_caret(tokens_, i)) continue;
            const Token& t = tokens_[i];
            if (t.kind != TokenKind::Number && t.kind != TokenKind::Group) continue;
            std::optional<json::Value> list;
            // Parsed once for the token and shared by all inputs; it stays empty when the group is
            // no list of numbers.
            if (t.kind == TokenKind::Group) list = read_number_list(t.text);
            for (const json::Member& input : ctx_.inputs.as_object()) {
                if (ctx_.formula != nullptr) {
                    if (t.kind == TokenKind::Number) formula_candidate(i, input);
                } else if (t.kind == TokenKind::Number) {
                    number_candidate(i, input);
                } else {
                    group_candidates(i, input, list);
                }
            }
        }
        return std::move(found_);
    }

private:
    const FormContext& ctx_;
    std::span<const Token> tokens_;
    std::vector<SlotCandidate> found_;

    void add(const std::string& name, SlotReading reading, bool whole_token = true) {
        found_.push_back({name, std::move(reading), whole_token});
    }

    // A formula records its inputs in SI: the written number, converted
    // through the unit after it, must equal the recorded "si" value (or its
    // negation, for a value written without its sign).
    void formula_candidate(std::size_t i, const json::Member& input) {
        const QuantityKind* kind = symbol_kind(ctx_, input.key);
        if (kind == nullptr) return;
        const json::Value* si = input.value.find("si");
        if (si == nullptr) return;
        const auto s = finite_json_number(*si);
        if (!s) return;
        const double value = tokens_[i].value;
        double v = value;
        std::string unit_text;
        // A unit of the kind's dimension converts the number. With another unit, or none, a
        // dimensionless input takes the bare number and an input with a dimension gives up.
        if (auto unit = read_unit_after(tokens_, i)) {
            if (same_dimension(unit->unit, *kind)) {
                v = to_si(value, unit->unit, *kind);
                unit_text = unit->text;
            } else if (!is_dimensionless(*kind)) {
                return;
            }
        } else if (!is_dimensionless(*kind)) {
            return;
        }
        SlotReading r = reading_at(i, SlotKind::QuantityText);
        r.unit = std::move(unit_text);
        // "5 km" with factor 1000 gives 5000, which fits a recorded 5000 here. A recorded -5000
        // fits the second branch, and quantity_text later writes "-5 km" for it.
        if (close(v, *s)) {
            add(input.key, std::move(r));
        } else if (close(-v, *s)) {
            r.negated = true;
            add(input.key, std::move(r));
        }
    }

    void number_candidate(std::size_t i, const json::Member& input) {
        const Token& t = tokens_[i];
        const json::Value& r = input.value;
        // The first reading that fits wins, so a place gives an input at most one candidate here.
        // For a recorded 0.05, a written 5 fails as it stands, but a "%" after it makes 5 / 100
        // fit.
        if (r.is_number()) {
            const auto recorded = finite_json_number(r);
            if (!recorded) return;
            if (close(t.value, *recorded)) {
                SlotReading reading = reading_at(i, SlotKind::Number);
                reading.integer = reads_as_integer(r);
                add(input.key, std::move(reading));
            } else if (i + 1 < tokens_.size() && tokens_[i + 1].text == "%" && close(t.value / 100, *recorded)) {
                add(input.key, reading_at(i, SlotKind::Percent));
            } else if (auto unit = read_unit_after(tokens_, i);
                       unit && close(t.value * unit->unit.factor + unit->unit.offset, *recorded)) {
                SlotReading reading = reading_at(i, SlotKind::NumberWithUnit);
                reading.unit = unit->text;
                add(input.key, std::move(reading));
            }
        } else if (r.is_string()) {
            // "7 mM": the same number, then exactly the unit written after it.
            const std::vector<Token> recorded = tokenize(r.as_string());
            // The numbers are compared by value, so a written "7.0" can still stand for the
            // recorded "7 mM".
            if (recorded.empty() || recorded[0].kind != TokenKind::Number || !close(recorded[0].value, t.value))
                return;
            std::string_view rest = unicode::trim_white_space(r.as_string());
            // Cuts the number off the recorded text to leave its unit, "mM" from "7 mM"; the min
            // keeps the cut within the text.
            rest.remove_prefix(std::min(rest.size(), recorded[0].text.size()));
            rest = unicode::trim_white_space(rest);
            // A recorded string without a unit gives no candidate, so its input ends as a fixed
            // slot.
            if (rest.empty()) return;
            const auto unit = read_unit_after(tokens_, i);
            if (!unit || unit->text != rest) return;
            SlotReading reading = reading_at(i, SlotKind::QuantityText);
            reading.unit = unit->text;
            add(input.key, std::move(reading));
        }
    }

    void group_candidates(std::size_t i, const json::Member& input, const std::optional<json::Value>& list) {
        const json::Value& r = input.value;
        if (r.is_array()) {
            if (list && values_close(*list, r)) return add(input.key, reading_at(i, SlotKind::List));
        } else if (r.is_string()) {
            const std::string_view text = unicode::trim_white_space(r.as_string());
            const bool bracketed = text.starts_with('[');
            // Supplies the brackets to "1, 2, 3" so that one reader serves both spellings;
            // bracketed remembers which it was, for read_slot to give back the same form.
            const auto recorded = bracketed ? read_number_list(text) : read_number_list("[" + std::string(text) + "]");
            if (list && recorded && values_close(*list, *recorded)) {
                SlotReading reading = reading_at(i, SlotKind::ListText);
                reading.bracketed = bracketed;
                return add(input.key, std::move(reading));
            }
        }
        // From here a recorded single number is looked for among the written list's items; a
        // recorded array or string that did not fit stops here.
        if (!r.is_number() || !list) return;
        const auto recorded = finite_json_number(r);
        if (!recorded) return;
        const json::Array& items = list->as_array();
        // Each fitting item becomes a candidate of its own: a recorded 2 in "[2, 5, 2]" gives
        // elements 0 and 2, and choose_direct then drops the input as ambiguous.
        for (std::size_t j = 0; j < items.size(); ++j) {
            const auto item = finite_json_number(items[j]);
            if (!item || !close(*item, *recorded)) continue;
            SlotReading reading = reading_at(i, SlotKind::ListElement);
            reading.element = j;
            reading.integer = reads_as_integer(r);
            add(input.key, std::move(reading), false);
        }
    }
};

// ---- Direct choice ----------------------------------------------------------

bool overlaps(const SlotCandidate& a, const SlotCandidate& b) {
    // Both candidates must come from the same position, which is not compared here. Two list items
    // clash only on the same element, while a whole-token reading clashes with whatever shares its
    // token. A candidate overlaps itself.
    return a.whole_token || b.whole_token || a.reading.element == b.reading.element;
}

// A token whose kind and lower text occur again elsewhere (a position right
// after "^" does not count) could be either place: no choice is made there.
std::vector<bool> repeated_tokens(std::span<const Token> tokens) {
    // The keys view the tokens' own text, so the tokens must stay unchanged while the map lives.
    std::map<std::pair<TokenKind, std::string_view>, std::size_t> counts;
    for (std::size_t p = 0; p < tokens.size(); ++p)
        if (!after_caret(tokens, p)) ++counts[{tokens[p].kind, tokens[p].lower}];
    std::vector<bool> repeated(tokens.size());
    // In "5 mM or 5 uM" both 5s are repeated. In "10^2 with 2 tubes" the exponent adds nothing to
    // the count, so the 2 before "tubes" stays usable.
    for (std::size_t p = 0; p < tokens.size(); ++p) repeated[p] = counts[{tokens[p].kind, tokens[p].lower}] > 1;
    return repeated;
}

// Chosen candidates by input name.
std::map<std::string, SlotCandidate> choose_direct(const std::vector<SlotCandidate>& found,
                                                   std::span<const Token> tokens) {
    std::map<std::string_view, std::size_t> per_name;
    // Holds pointers into found, which must not grow or move while they are used.
    std::map<std::size_t, std::vector<const SlotCandidate*>> per_position;
    for (const SlotCandidate& c : found) {
        ++per_name[c.name];
        per_position[c.reading.position].push_back(&c);
    }
    const std::vector<bool> repeated = repeated_tokens(tokens);
    std::map<std::string, SlotCandidate> chosen;
    for (const SlotCandidate& c : found) {
        // An input with two possible places, or one in a token that occurs twice, is left out;
        // build_slots then fixes it at its recorded value.
        if (per_name[c.name] != 1 || repeated[c.reading.position]) continue;
        std::size_t overlapping = 0;
        for (const SlotCandidate* d : per_position[c.reading.position]) overlapping += overlaps(*d, c);
        // The one overlap is the candidate itself; a second means that another input could be read
        // from the same spot, and then neither is chosen.
        if (overlapping == 1) chosen.emplace(c.name, c);
    }
    return chosen;
}

// ---- Checks -----------------------------------------------------------------

// Counts in words read as the question reader reads them ("ten billion").
std::vector<Token> span_tokens(const std::string& question) {
    // Number words are read before the span is cut, and a form and its checks both pass through
    // here, so their positions can be compared. Positions count from the start of the span, not of
    // the question.
    std::vector<Token> tokens = read_number_words(tokenize(question));
    const auto [start, end] = question_span(tokens);
    return {std::make_move_iterator(tokens.begin() + static_cast<std::ptrdiff_t>(start)),
            std::make_move_iterator(tokens.begin() + static_cast<std::ptrdiff_t>(end))};
}

// The names whose recorded values differ between the form and a check.
std::set<std::string> changed_names(const FormContext& ctx, const json::Value& check_inputs) {
    const bool by_si = ctx.formula != nullptr;
    std::set<std::string> changed;
    for (const json::Member& m : ctx.inputs.as_object()) {
        const json::Value* other = check_inputs.find(m.key);
        // A name missing from the check counts as changed; the loop below adds the names that only
        // the check has.
        if (other == nullptr || !form_values_match(m.value, *other, by_si)) changed.insert(m.key);
    }
    for (const json::Member& m : check_inputs.as_object())
        if (ctx.inputs.find(m.key) == nullptr) changed.insert(m.key);
    return changed;
}

// The value a formula reads from a quantity text, as its recorded {"si": v}.
std::optional<json::Value> formula_input_json(const FormContext& ctx, const std::string& name, const InputValue& value) {
    const auto* text = value.get_if<InputValue::Text>();
    const QuantityKind* kind = symbol_kind(ctx, name);
    if (text == nullptr || kind == nullptr) return std::nullopt;
    const std::vector<Token> tokens = tokenize(text->value);
    if (tokens.empty() || tokens[0].kind != TokenKind::Number) return std::nullopt;
    // A number without a unit stands as it is; otherwise the conversion is the one
    // formula_candidate uses, so that the read and recorded values meet in SI.
    double v = tokens[0].value;
    if (auto unit = read_unit_after(tokens, 0)) v = to_si(v, unit->unit, *kind);
    if (!std::isfinite(v)) return std::nullopt;
    json::Value object = json::Value::object();
    object.set("si", json::Value::number_text(json_double_text(v)));
    return object;
}

// Whether the chosen place, read from the check's question, gives the
// check's recorded value.
bool reads_back(const FormContext& ctx, const SlotCandidate& c, const std::vector<Token>& check_tokens,
                const json::Value& check_inputs) {
    // The probe takes the check's own tokens as its wording, so the wording is compared with
    // itself and the test falls on the reading of this one slot.
    DocumentedForm probe;
    probe.tokens = check_tokens;
    probe.outcome = Outcome::Solved;
    probe.key = ctx.key;
    probe.slots.push_back({c.name, c.reading});
    const auto read = match_form(probe, check_tokens);
    if (!read || read->size() != 1) return false;
    std::optional<json::Value> got;
    if (ctx.formula != nullptr) {
        got = formula_input_json(ctx, c.name, (*read)[0].value);
    } else {
        got = input_to_json((*read)[0].value);
    }
    const json::Value* recorded = check_inputs.find(c.name);
    return got && recorded != nullptr && form_values_match(*recorded, *got, ctx.formula != nullptr);
}

void apply_checks(const FormContext& ctx, const json::Value& checks, std::span<const Token> tokens,
                  std::map<std::string, SlotCandidate>& chosen) {
    // Kept apart because different checks can both confirm and reject a candidate; one rejection
    // outweighs the confirmations, in whatever order they come.
    std::set<std::string> confirmed;
    std::set<std::string> rejected;
    const json::Array& entries = checks.as_array();
    for (std::size_t k = 0; k < entries.size() && k < max_form_checks; ++k) {
        const json::Value* q = entries[k].find("q");
        const json::Value* check_inputs = entries[k].find("inputs");
        if (q == nullptr || !q->is_string() || check_inputs == nullptr || !check_inputs->is_object()) continue;
        const std::vector<Token> check_tokens = span_tokens(q->as_string());
        // Only a check with as many tokens, exactly one of them different, shows which place
        // caused the change; others neither confirm nor reject.
        if (check_tokens.size() != tokens.size()) continue;
        std::size_t differing = 0;
        std::size_t d = 0;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            if (tokens[i].text != check_tokens[i].text) {
                ++differing;
                d = i;
            }
        }
        if (differing != 1) continue;
        std::vector<const SlotCandidate*> at_d;
        for (const auto& [name, c] : chosen)
            if (c.reading.position == d) at_d.push_back(&c);
        if (at_d.empty()) continue;
        const std::set<std::string> changed = changed_names(ctx, *check_inputs);
        // Equal counts here, and each name found in changed below, make the two sets the same. If
        // the differing token carries only K but the check's inputs change both K and T, 1 against
        // 2 fails and K is rejected.
        bool all_pass = at_d.size() == changed.size();
        for (const SlotCandidate* c : at_d) {
            if (!all_pass) break;
            all_pass = changed.contains(c->name) && reads_back(ctx, *c, check_tokens, *check_inputs);
        }
        for (const SlotCandidate* c : at_d) (all_pass ? confirmed : rejected).insert(c->name);
    }
    // A candidate that no usable check touched is dropped too, not just the rejected ones.
    std::erase_if(chosen, [&](const auto& entry) {
        return !confirmed.contains(entry.first) || rejected.contains(entry.first);
    });
}

// ---- Slots ------------------------------------------------------------------

bool build_slots(const FormContext& ctx, const std::map<std::string, SlotCandidate>& chosen, DocumentedForm& form) {
    // Each recorded input gets one slot, in recorded order: its reading if one was chosen, else
    // its value fixed. match_form returns the inputs in this same order.
    for (const json::Member& input : ctx.inputs.as_object()) {
        const auto it = chosen.find(input.key);
        if (it != chosen.end()) {
            const SlotReading& r = it->second.reading;
            const bool has_unit = r.kind == SlotKind::QuantityText || r.kind == SlotKind::NumberWithUnit;
            // same_token compares marked unit tokens in their exact case, so "7 mM" does not match
            // "7 MM". An empty unit means the number was taken bare, and what follows it is left
            // unmarked.
            if (has_unit && !r.unit.empty()) {
                if (auto unit = read_unit_after(form.tokens, r.position))
                    for (std::size_t k = 1; k <= unit->count && r.position + k < form.tokens.size(); ++k)
                        form.unit_marks[r.position + k] = 1;
            }
            form.slots.push_back({input.key, r});
        } else if (ctx.formula != nullptr) {
            const json::Value* si = input.value.find("si");
            // The fixed slot holds the bare number out of {"si": 5000}, not the object; without a
            // finite one the whole form is refused.
            if (si == nullptr || !finite_json_number(*si)) return false;
            form.slots.push_back({input.key, *si});
        } else {
            form.slots.push_back({input.key, input.value});
        }
    }
    return true;
}

}  // namespace

std::optional<DocumentedForm> read_documented_form(const Pack& pack, const json::Value& entry) {
    const json::Value* q = entry.find("q");
    if (q == nullptr || !q->is_string()) return std::nullopt;
    DocumentedForm form;
    form.tokens = span_tokens(q->as_string());
    form.unit_marks.assign(form.tokens.size(), 0);
    if (const json::Value* outcome = entry.find("outcome"); outcome != nullptr && outcome->is_string())
        form.outcome = outcome_from_code(outcome->as_string());
    // A form with another outcome has no inputs to read, so it returns with its tokens and no
    // slots, before a key is demanded.
    if (form.outcome != Outcome::Solved) return form;

    const json::Value* key = entry.find("key");
    const json::Value* inputs = entry.find("inputs");
    if (key == nullptr || !key->is_string() || key->as_string().empty()) return std::nullopt;
    if (inputs == nullptr || !inputs->is_object()) return std::nullopt;
    form.key = key->as_string();
    const FormContext ctx{pack, pack.find_formula(form.key), form.key, *inputs};

    const std::vector<SlotCandidate> found = CandidateScan(ctx, form.tokens).run();
    std::map<std::string, SlotCandidate> chosen = choose_direct(found, form.tokens);
    // Without a checks array the direct choices stand as they are; an empty array confirms none of
    // them, so the inputs all become fixed.
    if (const json::Value* checks = entry.find("checks"); checks != nullptr && checks->is_array())
        apply_checks(ctx, *checks, form.tokens, chosen);
    if (!build_slots(ctx, chosen, form)) return std::nullopt;
    if (const json::Value* target = entry.find("target"); target != nullptr && target->is_string())
        form.target = target->as_string();
    return form;
}

}  // namespace qo
