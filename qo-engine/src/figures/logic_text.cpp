// The logic-text readers: assignment lists and propositional formulas. They
// only recognise; the capability's own procedure evaluates.
#include <algorithm>
#include <utility>

#include "figures/figure_readers.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qo {
namespace {

// Turns short texts into structured readings, or into nothing as soon as one character does not
// fit, so callers get a complete reading or none. Both readers walk the bytes once with an index
// and share the same size limit, ASCII name rules and limit of six variables. They keep the byte
// ranges of values or variable uses, end exclusive, so that a caller can replace exactly those
// bytes in the original text.
constexpr std::size_t max_logic_bytes = 400;

bool ascii_space(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }
bool ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool ascii_digit(char c) { return c >= '0' && c <= '9'; }
bool name_char(char c) { return ascii_letter(c) || ascii_digit(c) || c == '_'; }

std::string ascii_lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Accepts the six spellings in either case. Anything else, such as "yes" or "01", makes
// read_assignments refuse the whole text.
bool truth_word(std::string_view value) {
    const std::string v = ascii_lower(value);
    return v == "true" || v == "false" || v == "t" || v == "f" || v == "1" || v == "0";
}

// Expects a word already in lower case; read_formula lowers it first, so "AND" counts as an
// operator too.
bool operator_word(std::string_view word) {
    static constexpr std::string_view words[] = {"and", "or", "not", "xor", "iff", "nor", "nand", "xnor", "implies"};
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

bool operator_symbol(char32_t c) {
    switch (c) {
    case '!': case '&': case '^': case '|': case '~':
    case 0x00AC: case 0x2192: case 0x2194: case 0x21D2: case 0x21D4: case 0x2227: case 0x2228: case 0x2295:
        return true;
    default: return false;
    }
}

}  // namespace

// Reads name, then "=" or ":", then a truth word, over and over. For "p=true, q: F" the value
// ranges are 2 to 6 and 11 to 12. The value itself is not stored, only its range.
std::optional<std::vector<LogicAssignment>> read_assignments(std::string_view text) {
    if (text.empty() || text.size() > max_logic_bytes) return std::nullopt;
    std::vector<LogicAssignment> list;
    std::size_t i = 0;
    while (true) {
        while (i < text.size() && (ascii_space(text[i]) || text[i] == ',' || text[i] == ';')) ++i;
        // Separators were skipped first, so trailing commas or spaces are accepted, while a text
        // of separators alone gives nothing.
        if (i == text.size()) {
            if (list.empty()) return std::nullopt;
            return list;
        }
        if (!ascii_letter(text[i]) && text[i] != '_') return std::nullopt;
        const std::size_t name_start = i;
        while (i < text.size() && name_char(text[i])) ++i;
        const std::string name(text.substr(name_start, i - name_start));
        while (i < text.size() && ascii_space(text[i])) ++i;
        if (i == text.size() || (text[i] != '=' && text[i] != ':')) return std::nullopt;
        ++i;
        while (i < text.size() && ascii_space(text[i])) ++i;
        const std::size_t value_start = i;
        while (i < text.size() && (ascii_letter(text[i]) || ascii_digit(text[i]))) ++i;
        if (i == value_start || !truth_word(text.substr(value_start, i - value_start))) return std::nullopt;
        // A repeated name would leave two values for one variable, so it refuses the text. The
        // comparison keeps case: "P" and "p" are two names.
        for (const LogicAssignment& a : list)
            if (a.name == name) return std::nullopt;
        // Tested before the push, so six assignments pass and a seventh refuses the text.
        if (list.size() == 6) return std::nullopt;
        LogicAssignment assignment;
        assignment.name = name;
        assignment.value_start = value_start;
        assignment.value_end = i;
        list.push_back(std::move(assignment));
        if (i == text.size()) return list;
        const char next = text[i];
        // An underscore may follow a value directly because the value scan stops at it and a name
        // may start with it: "a=1_b=0" reads as a and _b.
        if (!ascii_space(next) && next != ',' && next != ';' && next != '_') return std::nullopt;
    }
}

// Sorts each token into variable use, operator, constant or filler, without checking grammar or
// balanced brackets. For "p -> (q and p)" it records uses at 0, 6 and 12, counts two operators and
// lists the variables p and q.
std::optional<FormulaReading> read_formula(std::string_view text) {
    if (text.size() > max_logic_bytes) return std::nullopt;
    std::size_t operators = 0;
    FormulaReading reading;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        const char b = text[i];
        if (ascii_letter(b) || b == '_') {
            while (i < text.size() && name_char(text[i])) ++i;
            const std::string_view word = text.substr(start, i - start);
            const std::string lower = ascii_lower(word);
            // Operator words and the constants true and false must not become variables. The
            // one-letter "t" and "f" do, unlike in an assignment value.
            if (operator_word(lower))
                ++operators;
            else if (lower != "true" && lower != "false")
                reading.uses.push_back({start, i, std::string(word)});
            continue;
        }
        if (b == '0' || b == '1') {
            ++i;
            // Only a lone 0 or 1 is a constant; "10", "1.5" and "1a" refuse the text.
            if (i < text.size() && (text[i] == '.' || ascii_letter(text[i]) || ascii_digit(text[i])))
                return std::nullopt;
            continue;
        }
        // A minus or equals sign has a meaning only as the start of "->" or "=>".
        if (b == '-' || b == '=') {
            if (i + 1 >= text.size() || text[i + 1] != '>') return std::nullopt;
            i += 2;
            ++operators;
            continue;
        }
        if (b == '<') {
            const std::string_view rest = text.substr(i);
            if (!rest.starts_with("<->") && !rest.starts_with("<=>")) return std::nullopt;
            i += 3;
            ++operators;
            continue;
        }
        const char32_t c = utf8::decode(text, i);
        if (c == '(' || c == ')' || unicode::is_white_space(c)) continue;
        if (operator_symbol(c)) {
            ++operators;
            continue;
        }
        return std::nullopt;
    }
    for (const VariableUse& use : reading.uses) reading.variables.push_back(use.name);
    std::sort(reading.variables.begin(), reading.variables.end());
    reading.variables.erase(std::unique(reading.variables.begin(), reading.variables.end()), reading.variables.end());
    // At least one operator and one variable are required, so a bare word such as "rain" or a
    // constant formula such as "1 and 0" is not taken for a formula.
    if (operators < 1 || reading.variables.empty() || reading.variables.size() > 6) return std::nullopt;
    return reading;
}

}  // namespace qo
