// The pair phase: values written right after an input's name and "=" or
// ":" ("counts = [1, 2, 3]", "seq: ATGC", "Km = 2 mM", "taxa = A C"). The only phase that
// gives text inputs a value, and the only one where a written name decides
// which input a value belongs to.
#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "ask/clause_words.h"
#include "ask/input_reader_state.h"
#include "ask/mass_concentrations.h"
#include "ask/molar_units.h"
#include "ask/number_list.h"
#include "ask/question_units.h"
#include "ask/question_words.h"
#include "ask/reader_words.h"
#include "ask/time_units.h"
#include "qo/core/number_format.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qo::input_reader {

std::optional<UnitMatch> unit_after(const State& s, std::size_t number) {
    if (mass_ratio_after(s.tokens, number)) return std::nullopt;
    std::optional<UnitMatch> unit = read_unit_after(s.tokens, number);
    const std::size_t next = number + 1;
    if (!unit || unit->count != 1 || next + 1 >= s.tokens.size()) return unit;
    // "s 0.1 t 10", "s=-0.02 t=40": the next input's name, not a unit.
    const Token& after = s.tokens[next + 1];
    if ((s.procedure.find_input(s.tokens[next].text) && after.kind == TokenKind::Number) || after.text == "=")
        return std::nullopt;
    return unit;
}

bool leaves_number_pure(const State& s, const std::optional<UnitMatch>& unit) {
    if (!unit || unit->unit.exponents == Dimension{}) return true;
    if (is_time_or_rate(unit->unit)) return written_time_units(s.tokens).size() <= 1;
    return is_mass_concentration(unit->unit) && written_concentrations(s.tokens).size() <= 1;
}

double pure_unit_factor(const UnitMatch& unit) {
    return is_time_or_rate(unit.unit) || is_mass_concentration(unit.unit) ? 1.0 : unit.unit.factor;
}

// An operator and a term after the number at v ("1 - F1/N", "2 * Ne"), or
// a product or power written tight ("2N", "x = 2y", "2^k"): the value is an
// expression, not the number. A term is a number or a symbol (a
// word of at most two letters, or with a digit); a dash before a word is
// the sentence's ("h 0.5 - mutation selection balance"), and "/" before a
// unit is a rate's ("0.8 /h").
bool written_product(std::span<const Token> t, std::size_t v) {
    static constexpr std::array<std::string_view, 8> symbols = {"y", "N", "n", "p", "q", "Ne", "Nm", "Nf"};
    if (v + 1 >= t.size() || t[v + 1].space_before) return false;
    const Token& next = t[v + 1];
    if (next.text == "^") return v + 2 < t.size() && t[v + 2].kind == TokenKind::Word && !t[v + 2].space_before;
    // "s = 1/(2N)": a quotient by a bracketed term, the number standing
    // alone before it (not "F1^2/(2 F2)").
    if (next.text == "/")
        return v + 2 < t.size() && !t[v + 2].space_before && t[v + 2].text == "(" &&
               (v == 0 || t[v].space_before || t[v - 1].text == "=" || t[v - 1].text == ":");
    return next.kind == TokenKind::Word && std::find(symbols.begin(), symbols.end(), next.text) != symbols.end();
}

bool operator_after(std::span<const Token> t, std::size_t v) {
    static constexpr std::array<std::string_view, 6> operators = {"-", "+", "*", "×", "·", "−"};
    if (written_product(t, v)) return true;
    if (v + 2 >= t.size() || t[v + 1].kind != TokenKind::Symbol || !t[v + 1].space_before) return false;
    if (std::find(operators.begin(), operators.end(), t[v + 1].text) == operators.end()) return false;
    const Token& term = t[v + 2];
    if (term.kind == TokenKind::Number) return true;
    const bool digit = std::any_of(term.text.begin(), term.text.end(), [](char c) { return c >= '0' && c <= '9'; });
    return term.kind == TokenKind::Word && (digit || term.text.size() <= 2) && !is_stop_word(term.lower);
}

namespace {

bool one_char(const Token& t, std::string_view chars) {
    return t.text.size() == 1 && chars.find(t.text[0]) != std::string_view::npos;
}

void mark(State& s, std::size_t from, std::size_t count) {
    for (std::size_t k = from; k < from + count && k < s.tokens.size(); ++k) s.used[k] = true;
}

// A genotype's letters come in pairs of one gene ("aabbcc", "AaBb").
bool genotype_letters(std::string_view text) {
    if (text.empty() || text.size() % 2 != 0) return false;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const auto a = static_cast<unsigned char>(text[i]), b = static_cast<unsigned char>(text[i + 1]);
        if (!std::isalpha(a) || std::tolower(a) != std::tolower(b)) return false;
    }
    return true;
}

// "seq = ATGGCC with ...", "seq = ATGGCC encode?", "seq = MKRKDEHHYC at pH
// 7.4": a word written in lower case after a value with capitals is the
// sentence going on, unless it could be more bases ("seq = ATG gcc" stays in
// doubt); "a", "an" and "at" are words, never bases.
// A little word of the sentence ends a value in lower case too ("parent2 =
// aabb with complete dominance"), and so does any word after a genotype.
bool case_changes(const Token& value, const Token& next) {
    const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    const auto not_a_base = [](char c) { return std::string_view("acgtun").find(c) == std::string_view::npos; };
    if (next.kind != TokenKind::Word || next.text != next.lower) return false;
    const bool word = std::any_of(next.text.begin(), next.text.end(), not_a_base) || next.text == "a" ||
                      next.text == "an" || next.text == "at";
    // "offspring = aabbcc plant": a word that is no genotype after one.
    if (genotype_letters(value.text) && !genotype_letters(next.text)) return word;
    return word && (std::any_of(value.text.begin(), value.text.end(), upper) || is_stop_word(next.lower));
}

// "parent1 = AaBb × parent2 = aabb": a cross sign before the next pair.
bool crosses(std::span<const Token> t, std::size_t k) {
    // The tokenizer writes "×" as "*".
    if (k + 2 >= t.size() || (t[k].text != "*" && t[k].lower != "x")) return false;
    return t[k + 1].kind == TokenKind::Word && (t[k + 2].text == "=" || t[k + 2].text == ":");
}

std::optional<InputValue> word_value(State& s, const InputSpec& input, std::size_t v) {
    if (input.type != "choice" && input.type != "text") return std::nullopt;
    const bool dash = v + 1 < s.tokens.size() && s.tokens[v + 1].text == "-" && s.tokens[v + 1].space_before;
    const bool ends = v + 1 == s.tokens.size() || one_char(s.tokens[v + 1], "!,.;?:()\"'") || dash ||
                      s.tokens[v + 1].lower == "and" || s.tokens[v + 1].text == "I" ||
                      case_changes(s.tokens[v], s.tokens[v + 1]) || crosses(s.tokens, v + 1);
    if (ends) return InputValue::Text{s.tokens[v].text};
    s.add_doubt({DoubtKind::UnreadExpression, input.symbol + " is written as an expression this reader does not read",
                 {}, input.symbol});
    return std::nullopt;
}

// "yes", "no", "true", "false": an answer, no value of a choice.
bool is_yes_or_no(std::string_view w) { return w == "yes" || w == "no" || w == "true" || w == "false"; }

// Whether the token writes one of the choice input's choices.
bool writes_its_choice(const InputSpec& input, const Token& t) {
    return std::any_of(input.choices.begin(), input.choices.end(),
                       [&](const std::string& c) { return unicode::to_lower(c) == t.lower; });
}

// A choice declared as a number ("base = 2" of the bases e, 2 and 10).
std::optional<InputValue> numbered_choice(const State& s, const InputSpec& input, std::size_t v) {
    if (input.type != "choice") return std::nullopt;
    for (const std::string& choice : input.choices)
        if (choice == s.tokens[v].text) return InputValue::Text{choice};
    return std::nullopt;
}

// "Ne = 1,00,000", "Ne = 12,50": numbers joined by tight commas, a list
// and no single value; its first number alone would be a value never stated.
bool tight_list_after(std::span<const Token> t, std::size_t v) {
    return v + 2 < t.size() && t[v + 1].text == "," && !t[v + 1].space_before && !t[v + 2].space_before &&
           t[v + 2].kind == TokenKind::Number;
}

// The last number of a run of at least three written from v with commas or
// "and" ("n = 1, 2, 3 and 4"), or none.
std::optional<std::size_t> spaced_list_end(std::span<const Token> t, std::size_t v) {
    std::size_t end = v, count = 1;
    while (end + 2 < t.size() && (t[end + 1].text == "," || t[end + 1].lower == "and") &&
           t[end + 2].kind == TokenKind::Number)
        end += 2, ++count;
    if (count < 3) return std::nullopt;
    return end;
}

// A number for a number input. A dimensionless unit other than "%" keeps its
// factor ("5 mg/kg" is 5e-6): dropping it would silently change the value a
// millionfold.
std::optional<InputValue> number_value(State& s, const InputSpec& input, std::size_t v) {
    if (auto choice = numbered_choice(s, input, v)) return choice;
    if (!is_number_type(input.type)) return std::nullopt;
    if (operator_after(s.tokens, v)) {  // "C = 1 - F1/N"
        s.add_doubt({DoubtKind::UnreadExpression, input.symbol + " is written as an expression this reader does not read",
                     {}, input.symbol});
        s.used[v] = true;
        return std::nullopt;
    }
    if (tight_list_after(s.tokens, v)) {
        s.add_doubt({DoubtKind::UnreadExpression, input.symbol + " is written as an expression this reader does not read",
                     {}, input.symbol});
        for (std::size_t k = v; k < s.tokens.size(); k += 2) {  // no number of it is another value
            s.used[k] = true;
            if (!tight_list_after(s.tokens, k)) break;
            s.used[k + 1] = true;
        }
        return std::nullopt;
    }
    // "D = 0.8 mu_max": a multiple of another input, no value of its own.
    if (v + 1 < s.tokens.size() && s.tokens[v + 1].kind == TokenKind::Word && s.tokens[v + 1].text.size() >= 2 &&
        s.procedure.find_input(s.tokens[v + 1].text) && s.procedure.find_input(s.tokens[v + 1].text) != &input &&
        !(v + 2 < s.tokens.size() && (s.tokens[v + 2].kind == TokenKind::Number || s.tokens[v + 2].text == "="))) {
        s.add_doubt({DoubtKind::UnreadExpression, input.symbol + " is written as an expression this reader does not read",
                     {}, input.symbol});
        s.used[v] = true;
        return std::nullopt;
    }
    // "n = 1, 2, 3 and 4": several values for one, none of them its value.
    if (const std::optional<std::size_t> end = spaced_list_end(s.tokens, v)) {
        s.add_doubt({DoubtKind::GivenTwice, input.symbol + " is given several values", {}, input.symbol});
        mark(s, v, *end + 1 - v);
        return std::nullopt;
    }
    const Token& number = s.tokens[v];
    const std::optional<UnitMatch> unit = unit_after(s, v);
    if (dimensioned(s.pack, input)) {
        const QuantityKind* kind = kind_of(s.pack, input);
        if (unit && same_dimension(unit->unit, *kind)) {
            mark(s, v + 1, unit->count);
            return InputValue::Text{number.text + " " + unit->text};
        }
        s.add_doubt({DoubtKind::MissingUnit, input.symbol + " needs a unit of its kind", {}, input.symbol});
        return std::nullopt;
    }
    if (const std::optional<double> million = million_after(s.tokens, v, s.procedure)) {
        s.used[v + 1] = true;  // "Ne = 1.5M": a million
        return InputValue::Float{*million};
    }
    if (!leaves_number_pure(s, unit)) {
        s.add_doubt({DoubtKind::UnitOnPureNumber, input.symbol + " is a pure number, but a unit is written after it",
                     {}, input.symbol});
        return std::nullopt;
    }
    if (v + 1 < s.tokens.size() && s.tokens[v + 1].text == "%") {
        s.used[v + 1] = true;
        return InputValue::Float{number.value / 100};
    }
    if (unit && pure_unit_factor(*unit) != 1.0) {
        mark(s, v + 1, unit->count);
        return InputValue::Float{number.value * pure_unit_factor(*unit)};
    }
    return InputValue::Float{number.value};
}

std::optional<InputValue> group_value(const State& s, const InputSpec& input, std::size_t v) {
    if (is_number_type(input.type)) return std::nullopt;
    if (auto list = read_number_list(s.tokens[v].text)) return InputValue::Json{std::move(*list)};
    return std::nullopt;
}

// A later value replaces an earlier one, with a doubt.
void store_value(State& s, const InputSpec& input, InputValue value) {
    if (s.assigned(input)) s.add_doubt({DoubtKind::GivenTwice, input.symbol + " is given twice", {}, input.symbol});
    s.values.insert_or_assign(input.symbol, std::move(value));
}

// A symbol without case, "_" or a Greek mu: "μmax" and "mumax" are mu_max.
std::string squashed(std::string_view lower) {
    std::string out;
    for (std::size_t i = 0; i < lower.size(); ++i) {
        if (lower[i] == '_') continue;
        if (lower.substr(i).starts_with("μ") || lower.substr(i).starts_with("µ")) {
            out += "mu";
            i += 1;  // both are two bytes
            continue;
        }
        out += lower[i];
    }
    return out;
}

// "Nm" names N_m: a symbol written without its "_" but with its own case is
// that input, however short, never a unit ("Nm", a newton metre).
const InputSpec* input_without_underscores(const Procedure& procedure, std::string_view text) {
    if (text.size() < 2) return nullptr;
    const InputSpec* found = nullptr;
    for (const InputSpec& input : procedure.inputs) {
        if (input.symbol.find('_') == std::string::npos) continue;
        std::string joined = input.symbol;
        std::erase(joined, '_');
        if (joined != text) continue;
        if (found) return nullptr;
        found = &input;
    }
    return found;
}

const InputSpec* input_squashed(const Procedure& procedure, std::string_view lower) {
    const std::string name = squashed(lower);
    if (name.size() < 3) return nullptr;
    const InputSpec* found = nullptr;
    for (const InputSpec& input : procedure.inputs) {
        if (squashed(unicode::to_lower(input.symbol)) != name) continue;
        if (found) return nullptr;
        found = &input;
    }
    return found;
}

// "μ" names mu, "θ" theta: a lone Greek letter names the input its name spells.
const InputSpec* input_spelled_out(const Procedure& procedure, std::string_view lower) {
    if (lower.empty() || static_cast<unsigned char>(lower[0]) < 0x80 || utf8::length(lower) != 1) return nullptr;
    const std::string name = normalize_word(lower);
    if (name == lower) return nullptr;
    const InputSpec* found = nullptr;
    for (const InputSpec& input : procedure.inputs) {
        if (unicode::to_lower(input.symbol) != name) continue;
        if (found) return nullptr;
        found = &input;
    }
    return found;
}

// "d = 12.5 cM" names d_cM: the symbol's head before its "_", with the
// rest written as the value's unit.
const InputSpec* input_with_unit_after(const Procedure& procedure, std::span<const Token> t, std::size_t i) {
    if (i + 3 >= t.size() || t[i + 2].kind != TokenKind::Number || t[i + 3].kind != TokenKind::Word) return nullptr;
    const InputSpec* found = nullptr;
    for (const InputSpec& input : procedure.inputs) {
        const std::size_t cut = input.symbol.find('_');
        if (cut == std::string::npos || unicode::to_lower(input.symbol.substr(0, cut)) != t[i].lower ||
            input.symbol.substr(cut + 1) != t[i + 3].text)
            continue;
        if (found) return nullptr;
        found = &input;
    }
    return found;
}

// "S/v = 0.25, 0.35, ...": the values written after a ratio of two of the
// capability's inputs are the ratio's, neither input's; they are stated
// values left unread.
void set_aside_ratio_values(State& s, std::size_t name) {
    const std::span<const Token> t = s.tokens;
    if (!input_named(s.procedure, t[name - 2]) || !input_named(s.procedure, t[name])) return;
    // "match/mismatch/gap = 1/-1/-2" names a tuple, read as one.
    if (name >= 3 && t[name - 3].text == "/") return;
    std::size_t k = name + 2;
    if (k >= t.size() || (t[k].kind != TokenKind::Number && t[k].kind != TokenKind::Group)) return;
    if (k + 1 < t.size() && t[k + 1].text == "/") return;
    std::size_t end = k + 1;
    if (t[k].kind == TokenKind::Number)
        while (end + 1 < t.size() && (t[end].text == "," || t[end].lower == "and") && t[end + 1].kind == TokenKind::Number)
            end += 2;
    mark(s, k, end - k);
    ++s.unread;
}

}  // namespace

// Inputs differing only by case (w_AA, w_Aa, w_aa) each keep their own value.
const InputSpec* input_named(const Procedure& procedure, const Token& name) {
    if (const InputSpec* exact = procedure.find_input(name.text)) return exact;
    const InputSpec* found = nullptr;
    for (const InputSpec& input : procedure.inputs) {
        if (unicode::to_lower(input.symbol) != name.lower) continue;
        if (found) return nullptr;
        found = &input;
    }
    if (found) return found;
    if (const InputSpec* greek = input_spelled_out(procedure, name.lower)) return greek;
    if (const InputSpec* labelled = input_labelled(procedure, name.text)) return labelled;
    if (const InputSpec* joined = input_without_underscores(procedure, name.text)) return joined;
    return input_squashed(procedure, name.lower);
}

// "AB" names n_AB: the only input whose symbol ends in "_" and the label as
// written, case and all ("Ab" is n_Ab, never n_AB).
const InputSpec* input_labelled(const Procedure& procedure, std::string_view label) {
    if (label.size() < 2) return nullptr;
    const InputSpec* found = nullptr;
    for (const InputSpec& input : procedure.inputs) {
        const std::string_view symbol = input.symbol;
        if (symbol.size() <= label.size() || !symbol.ends_with(label) ||
            symbol[symbol.size() - label.size() - 1] != '_')
            continue;
        if (found) return nullptr;
        found = &input;
    }
    return found;
}

// Whether a word shares its stem, its first seven letters, with a word of
// the input's meaning: "homozygous" with "homozygotes".
bool describes(const InputSpec& input, std::string_view word) {
    constexpr std::size_t stem = 7;
    if (word.size() < stem) return false;
    for (const std::string& w : meaning_words(input.symbol, input.read_as()))
        if (w.size() >= stem && w.compare(0, stem, word.substr(0, stem)) == 0) return true;
    return false;
}

// Whether a word is one of the words of an output's meaning or symbol.
bool names_a_result(const State& s, const Token& word) {
    if (word.kind != TokenKind::Word) return false;
    const std::string w = normalize_word(word.lower);
    return std::any_of(s.words->outputs.begin(), s.words->outputs.end(),
                       [&](const TextSet& out) { return out.contains(w); });
}

// A number written beside its input's symbol or label, without "=": "Km 2",
// "40 AB", "0.8 for AA". Names are matched as written, case and all, and a
// number whose two sides name different inputs is left to the number phase.
void read_labelled_numbers(State& s) {
    const std::span<const Token> t = s.tokens;
    const auto named = [&](std::size_t k) -> const InputSpec* {
        if (k >= t.size() || s.used[k] || t[k].kind != TokenKind::Word) return nullptr;
        // "km 0.5 vmax 3": a symbol in any case, when it names one input
        // only; "s 0.5 h 0.2": a one-letter symbol as written, before its number.
        if (t[k].text.size() < 2) {
            const InputSpec* letter = s.procedure.find_input(t[k].text);
            const bool before_number = k + 1 < t.size() && t[k + 1].kind == TokenKind::Number;
            return letter && before_number && is_number_type(letter->type) ? letter : nullptr;
        }
        const InputSpec* input = input_named(s.procedure, t[k]);
        // Only a name that takes a number labels one: "2 for counts" is no label.
        return input && (is_number_type(input->type) || input->type == "choice") ? input : nullptr;
    };
    for (std::size_t v = 0; v < t.size(); ++v) {
        if (t[v].kind != TokenKind::Number || s.used[v]) continue;
        // "a gap open of -6": an "of" may stand between a name and its number,
        // unless a result's word qualifies the name ("a scaled dose of 0.5").
        const std::size_t before_at =
            v > 1 && t[v - 1].lower == "of" && !(v > 2 && names_a_result(s, t[v - 3])) ? v - 2 : v - 1;
        const InputSpec* before = v > 0 ? named(before_at) : nullptr;
        std::size_t after_at = v + 1;
        // "50 mM Na+": a molar unit may stand between a number and its name.
        if (const std::optional<MolarUnit> molar = read_molar_after(t, v)) after_at += molar->count;
        // "+3 for a match", "-1 per mismatch", "-5 to open a gap".
        if (after_at < t.size() && (t[after_at].lower == "for" || t[after_at].lower == "per" || t[after_at].lower == "to"))
            ++after_at;
        if (after_at < t.size() && (t[after_at].lower == "a" || t[after_at].lower == "an" || t[after_at].lower == "each"))
            ++after_at;
        // "0.7 (AA), 1 (Aa)": the label in brackets after its number.
        const bool bracketed = after_at + 2 < t.size() && t[after_at].text == "(" && t[after_at + 2].text == ")";
        if (bracketed) ++after_at;
        const InputSpec* after = named(after_at);
        // "21 homozygous AA": a word of the label's meaning ("homozygotes")
        // may stand between.
        if (!after && after_at + 1 < t.size() && t[after_at].kind == TokenKind::Word && !s.used[after_at])
            if (const InputSpec* next = named(after_at + 1); next && describes(*next, t[after_at].lower))
                after = next, ++after_at;
        if (before && after && before != after) {
            // "match 2 mismatch -1": names each with the number after them,
            // or "40 AB 12 Ab" each with the number before them; a number
            // already read is out of the race.
            const bool next_numbered = s.free_number(after_at + 1);
            const bool last_numbered = before_at > 0 && s.free_number(before_at - 1);
            if (next_numbered == last_numbered) continue;
            if (next_numbered) after = nullptr;
            else before = nullptr;
        }
        const InputSpec* input = before ? before : after;
        if (!input || s.assigned(*input)) continue;
        // "without base 2", "not base 2": a choice turned down with its number.
        if (input == before && input->type == "choice" && before_at > 0 &&
            (t[before_at - 1].lower == "without" || is_negation_word(t[before_at - 1].lower))) {
            s.used[v] = s.used[before_at] = true;
            continue;
        }
        std::optional<InputValue> value = number_value(s, *input, v);
        if (!value) continue;
        s.values.insert_or_assign(input->symbol, std::move(*value));
        s.pairs.emplace_back(v, static_cast<std::size_t>(input - s.procedure.inputs.data()));
        s.used[v] = true;
        s.used[before ? before_at : after_at] = true;
    }
}

// "start at p = 0.1", "currently at q = 0.2": the letter of a starting
// value's symbol (p0, q0), a start word just before it, names that value.
const InputSpec* starting_value_of(const State& s, std::size_t i) {
    static constexpr std::array<std::string_view, 8> start = {"start",     "starts",   "starting", "initially",
                                                              "initial",   "currently", "begins",  "from"};
    const std::span<const Token> t = s.tokens;
    if (t[i + 1].text != "=" || t[i + 2].kind != TokenKind::Number || t[i].text.size() != 1) return nullptr;
    const InputSpec* input = s.procedure.find_input(t[i].text + "0");
    if (!input || s.assigned(*input)) return nullptr;
    for (std::size_t k = i, seen = 0; k-- > 0 && seen < 3; ++seen)
        if (std::find(start.begin(), start.end(), t[k].lower) != start.end()) return input;
    return nullptr;
}

// seq = "GGCC...": the closing quote of a value that opens with a quote at
// `q`, in the same sentence.
std::optional<std::size_t> closing_quote(std::span<const Token> t, std::size_t q) {
    if (q >= t.size() || t[q].kind != TokenKind::Symbol || (t[q].text != "\"" && t[q].text != "'")) return std::nullopt;
    for (std::size_t k = q + 2; k < t.size() && !is_terminator(t[k]); ++k)
        if (t[k].kind == TokenKind::Symbol && t[k].text == t[q].text) return k;
    return std::nullopt;
}

// "[S]0 = 200 µM": a bracketed name with its subscript written after it.
void read_bracketed_subscripts(State& s) {
    const std::span<const Token> t = s.tokens;
    for (std::size_t i = 0; i + 3 < t.size(); ++i) {
        if (t[i + 1].kind != TokenKind::Number || t[i + 1].space_before || t[i + 1].text != "0") continue;
        if (t[i + 2].text != "=" || t[i + 3].kind != TokenKind::Number) continue;
        const std::optional<Token> bracketed = bracketed_name(t[i]);
        if (!bracketed) continue;
        Token name = *bracketed;
        name.text += "0";
        name.lower += "0";
        const InputSpec* input = input_named(s.procedure, name);
        if (!input || s.assigned(*input)) continue;
        std::optional<InputValue> value = number_value(s, *input, i + 3);
        if (!value) continue;
        store_value(s, *input, std::move(*value));
        s.pairs.emplace_back(i + 3, static_cast<std::size_t>(input - s.procedure.inputs.data()));
        mark(s, i, 4);
    }
}

// "N = 20, n = 2 mutants": a name that stands for its input only ignoring
// case, while the question writes the input's own symbol with a value too,
// names no value of it.
bool outspelled(std::span<const Token> t, const Token& name, const InputSpec& input) {
    if (name.text == input.symbol) return false;
    for (std::size_t k = 0; k + 2 < t.size(); ++k)
        if (t[k].kind == TokenKind::Word && t[k].text == input.symbol && (t[k + 1].text == "=" || t[k + 1].text == ":"))
            return true;
    return false;
}

// A second value written under another spelling of the input's name
// replaces nothing: the input is left empty with a doubt.
bool spelled_twice(State& s, const InputSpec& input, const Token& name, TextMap<std::string>& spellings) {
    const auto it = spellings.find(input.symbol);
    if (it == spellings.end()) {
        spellings.emplace(input.symbol, name.text);
        return false;
    }
    if (it->second == name.text) return false;
    s.add_doubt({DoubtKind::GivenTwice, input.symbol + " is given twice", {}, input.symbol});
    s.values.erase(input.symbol);
    const std::size_t column = static_cast<std::size_t>(&input - s.procedure.inputs.data());
    std::erase_if(s.pairs, [&](const auto& pair) { return pair.second == column; });
    return true;
}

void read_name_value_pairs(State& s) {
    read_bracketed_subscripts(s);
    const std::span<const Token> t = s.tokens;
    TextMap<std::string> spellings;  // input symbol -> its name as written before a value
    for (std::size_t i = 0; i + 2 < t.size(); ++i) {
        // "[S] = 0.1, 0.2" names S.
        const std::optional<Token> bracketed = t[i + 1].text == "=" ? bracketed_name(t[i]) : std::nullopt;
        const Token& name = bracketed ? *bracketed : t[i];
        if (name.kind != TokenKind::Word || !(t[i + 1].text == "=" || t[i + 1].text == ":")) continue;
        if (!bracketed && ends_slashed_names(t, i)) {
            if (t[i + 1].text == "=" || t[i + 1].text == ":") set_aside_ratio_values(s, i);
            continue;
        }
        // "2N = 60": the value of a product, none of N's.
        if (!bracketed && i > 0 && t[i - 1].kind == TokenKind::Number && !t[i].space_before) {
            if (t[i + 2].kind == TokenKind::Number) {
                s.used[i + 2] = true;
                ++s.unread;
            }
            continue;
        }
        // "Parsimony score of a tree: tree = ...": a name before ":" that is
        // followed by a written pair is a heading, not a value.
        if (t[i + 1].text == ":" && i + 3 < t.size() && t[i + 2].kind == TokenKind::Word && t[i + 3].text == "=")
            continue;
        const InputSpec* input = input_named(s.procedure, name);
        if (input && outspelled(t, name, *input)) continue;
        if (!input && !bracketed) input = input_with_unit_after(s.procedure, t, i);
        if (!input) input = starting_value_of(s, i);
        if (!input) {
            // A value written for another capability's input is a stated
            // value this reading leaves unread.
            // So is one word ("offspring = aaBb" beside a cross's parents).
            // "r = ln(lambda)" writes a formula, not a value.
            const bool call = i + 3 < t.size() && t[i + 3].text == "(" && !t[i + 3].space_before;
            // "for five taxa: [[0, 4], [4, 0]]", "Site A: 6, 7, 4, 0": a list
            // after a colon may be this capability's own.
            const bool run_after = t[i + 2].kind == TokenKind::Number && i + 4 < t.size() && t[i + 3].text == "," &&
                                   t[i + 4].kind == TokenKind::Number;
            const bool own_list = t[i + 1].text == ":" && (t[i + 2].kind == TokenKind::Group || run_after) &&
                                  std::any_of(s.procedure.inputs.begin(), s.procedure.inputs.end(),
                                              [](const InputSpec& in) { return is_list_type(in.type); });
            if (s.index.input_symbols.contains(name.lower) && !own_list &&
                (t[i + 2].kind == TokenKind::Number || t[i + 2].kind == TokenKind::Group ||
                 (t[i + 1].text == "=" && t[i + 2].kind == TokenKind::Word && !call))) {
                // "N = 1200, 300, 75": the whole run is that input's value,
                // never a list shorter by its first number.
                std::size_t end = i + 3;
                if (t[i + 1].text == "=" && run_after)
                    while (end + 1 < t.size() && t[end].text == "," && t[end + 1].kind == TokenKind::Number) end += 2;
                mark(s, i + 2, end - (i + 2));
                ++s.unread;
            }
            continue;
        }
        // A text written in quotes reads without them.
        const std::optional<std::size_t> close = closing_quote(t, i + 2);
        if (close && (takes_spanned_value(*input) || input->type == "text" || input->type == "choice")) {
            std::optional<InputValue> value;
            if (!takes_spanned_value(*input)) {
                if (*close == i + 4 && t[i + 3].kind == TokenKind::Word) value = word_value(s, *input, i + 3);
            } else if (auto spanned = read_spanned_value(s, *input, i + 3); spanned && spanned->end == *close) {
                value = InputValue::Text{std::move(spanned->text)};
            }
            if (value) {
                store_value(s, *input, std::move(*value));
                mark(s, i, *close + 1 - i);
                i = *close;
                continue;
            }
        }
        if (takes_spanned_value(*input)) {
            // Names, trees and states run over several tokens; one that
            // does not read as its form is a doubt, never a shorter value.
            // An edges input may still take a list of numbers below.
            if (auto spanned = read_spanned_value(s, *input, i + 2)) {
                store_value(s, *input, InputValue::Text{std::move(spanned->text)});
                mark(s, i, spanned->end - i);
                i = spanned->end - 1;
                continue;
            }
            if (input->type != "edges") {
                s.add_doubt({DoubtKind::UnreadExpression,
                             input->symbol + " is written as an expression this reader does not read", {},
                             input->symbol});
                continue;
            }
        }
        // "on a Kosambi map: expected ...": a colon after a choice's name
        // ends a phrase unless one of its choices follows.
        if (t[i + 1].text == ":" && input->type == "choice" && t[i + 2].kind == TokenKind::Word &&
            !writes_its_choice(*input, t[i + 2]))
            continue;
        // "rooted = no", "rooted: yes": a choice answered yes or no is none
        // of its choices; the input is left to be asked for.
        if (input->type == "choice" && t[i + 2].kind == TokenKind::Word && is_yes_or_no(t[i + 2].lower) &&
            !writes_its_choice(*input, t[i + 2])) {
            mark(s, i, 3);
            continue;
        }
        std::optional<InputValue> value;
        switch (t[i + 2].kind) {
            case TokenKind::Word: value = word_value(s, *input, i + 2); break;
            // A number set aside already ("2 x 10 -3") is no value.
            case TokenKind::Number: value = s.used[i + 2] ? std::nullopt : number_value(s, *input, i + 2); break;
            case TokenKind::Group: value = group_value(s, *input, i + 2); break;
            case TokenKind::Symbol: break;
        }
        if (!value) continue;
        if (spelled_twice(s, *input, name, spellings)) {
            mark(s, i, 3);
            continue;
        }
        store_value(s, *input, std::move(*value));
        if (t[i + 2].kind == TokenKind::Number)
            s.pairs.emplace_back(i + 2, static_cast<std::size_t>(input - s.procedure.inputs.data()));
        mark(s, i, 3);
    }
}

}  // namespace qo::input_reader
