// Units written in a question beyond the unit table, read as a quantity and
// a scale; the table's own units, time words and molar units read through
// their own readers.
#include "ask/unit_words.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "ask/molar_units.h"
#include "ask/time_units.h"
#include "ask/tokenizer.h"
#include "qo/core/units.h"

namespace qo {

namespace {

// One spelling: its tokens (compared as written when `exact`, else in lower
// case), what it measures and its size in the quantity's base unit.
struct UnitSpelling {
    std::array<std::string_view, 3> tokens;
    bool exact;
    std::string_view quantity;
    double scale;
    double offset;
    bool symbol;
};

constexpr double fahrenheit_scale = 5.0 / 9.0;
constexpr double fahrenheit_offset = -32.0 * 5.0 / 9.0;
constexpr double kelvin_offset = -273.15;

// Temperatures are in °C, masses in Da (one g/mol), lengths of sequence in
// bases (a codon is three), of a protein in residues, map distances in cM;
// everyday lengths in metres, weights in grams and sums of money, which no
// input takes ("lb" is no pound: it is a flux's lower bound).
constexpr std::array<UnitSpelling, 85> unit_spellings = {{
    {{"Da"}, true, "mass", 1, 0, true},
    {{"kDa"}, true, "mass", 1e3, 0, true},
    {{"MDa"}, true, "mass", 1e6, 0, true},
    {{"dalton"}, false, "mass", 1, 0, true},
    {{"daltons"}, false, "mass", 1, 0, true},
    {{"kilodalton"}, false, "mass", 1e3, 0, true},
    {{"kilodaltons"}, false, "mass", 1e3, 0, true},
    {{"g", "/", "mol"}, true, "mass", 1, 0, true},
    {{"kg", "/", "mol"}, true, "mass", 1e3, 0, true},
    {{"°", "C"}, true, "temperature", 1, 0, true},
    {{"degC"}, true, "temperature", 1, 0, true},
    {{"celsius"}, false, "temperature", 1, 0, true},
    {{"centigrade"}, false, "temperature", 1, 0, true},
    {{"degrees", "celsius"}, false, "temperature", 1, 0, true},
    {{"K"}, true, "temperature", 1, kelvin_offset, true},
    {{"kelvin"}, false, "temperature", 1, kelvin_offset, true},
    {{"kelvins"}, false, "temperature", 1, kelvin_offset, true},
    {{"°", "F"}, true, "temperature", fahrenheit_scale, fahrenheit_offset, true},
    {{"degF"}, true, "temperature", fahrenheit_scale, fahrenheit_offset, true},
    {{"fahrenheit"}, false, "temperature", fahrenheit_scale, fahrenheit_offset, true},
    {{"degrees", "fahrenheit"}, false, "temperature", fahrenheit_scale, fahrenheit_offset, true},
    {{"degrees", "f"}, false, "temperature", fahrenheit_scale, fahrenheit_offset, true},
    {{"degrees", "c"}, false, "temperature", 1, 0, true},
    {{"bp"}, true, "bases", 1, 0, true},
    {{"nt"}, true, "bases", 1, 0, true},
    {{"kb"}, true, "bases", 1e3, 0, true},
    {{"kbp"}, true, "bases", 1e3, 0, true},
    {{"Mb"}, true, "bases", 1e6, 0, true},
    {{"Mbp"}, true, "bases", 1e6, 0, true},
    {{"Gb"}, true, "bases", 1e9, 0, true},
    {{"Gbp"}, true, "bases", 1e9, 0, true},
    {{"kilobases"}, false, "bases", 1e3, 0, true},
    {{"megabases"}, false, "bases", 1e6, 0, true},
    {{"base", "pairs"}, false, "bases", 1, 0, false},
    {{"bases"}, false, "bases", 1, 0, false},
    {{"nucleotides"}, false, "bases", 1, 0, false},
    {{"codon"}, false, "bases", 3, 0, false},
    {{"codons"}, false, "bases", 3, 0, false},
    {{"amino", "acids"}, false, "residues", 1, 0, false},
    {{"residues"}, false, "residues", 1, 0, false},
    {{"cM"}, true, "map", 1, 0, true},
    {{"centimorgan"}, false, "map", 1, 0, true},
    {{"centimorgans"}, false, "map", 1, 0, true},
    {{"morgan"}, false, "map", 100, 0, true},
    {{"morgans"}, false, "map", 100, 0, true},
    {{"%"}, true, "percent", 1, 0, false},
    {{"percent"}, false, "percent", 1, 0, false},
    {{"per", "cent"}, false, "percent", 1, 0, false},
    {{"percentage"}, false, "percent", 1, 0, false},
    {{"generation"}, false, "generations", 1, 0, false},
    {{"generations"}, false, "generations", 1, 0, false},
    {{"week"}, false, "time", 604800, 0, false},
    {{"weeks"}, false, "time", 604800, 0, false},
    {{"km"}, true, "length", 1e3, 0, true},
    {{"kilometre"}, false, "length", 1e3, 0, true},
    {{"kilometres"}, false, "length", 1e3, 0, true},
    {{"kilometer"}, false, "length", 1e3, 0, true},
    {{"kilometers"}, false, "length", 1e3, 0, true},
    {{"metre"}, false, "length", 1, 0, true},
    {{"metres"}, false, "length", 1, 0, true},
    {{"meter"}, false, "length", 1, 0, true},
    {{"meters"}, false, "length", 1, 0, true},
    {{"mile"}, false, "length", 1609.344, 0, true},
    {{"miles"}, false, "length", 1609.344, 0, true},
    {{"foot"}, false, "length", 0.3048, 0, true},
    {{"feet"}, false, "length", 0.3048, 0, true},
    {{"inch"}, false, "length", 0.0254, 0, true},
    {{"inches"}, false, "length", 0.0254, 0, true},
    {{"gram"}, false, "weight", 1, 0, true},
    {{"grams"}, false, "weight", 1, 0, true},
    {{"kilogram"}, false, "weight", 1e3, 0, true},
    {{"kilograms"}, false, "weight", 1e3, 0, true},
    {{"milligram"}, false, "weight", 1e-3, 0, true},
    {{"milligrams"}, false, "weight", 1e-3, 0, true},
    {{"kg"}, true, "weight", 1e3, 0, true},
    {{"pound"}, false, "weight", 453.59237, 0, true},
    {{"pounds"}, false, "weight", 453.59237, 0, true},
    {{"lbs"}, true, "weight", 453.59237, 0, true},
    {{"ounce"}, false, "weight", 28.349523125, 0, true},
    {{"ounces"}, false, "weight", 28.349523125, 0, true},
    {{"dollar"}, false, "money", 1, 0, true},
    {{"dollars"}, false, "money", 1, 0, true},
    {{"euro"}, false, "money", 1, 0, true},
    {{"euros"}, false, "money", 1, 0, true},
    {{"cents"}, false, "money", 0.01, 0, true},
}};

// Every spelling spells something: an entry left empty by a size written
// too large would spell any word.
static_assert(std::none_of(unit_spellings.begin(), unit_spellings.end(),
                           [](const UnitSpelling& s) { return s.tokens[0].empty(); }));

std::size_t spelling_length(const UnitSpelling& s) {
    std::size_t n = 0;
    while (n < s.tokens.size() && !s.tokens[n].empty()) ++n;
    return n;
}

// Whether the tokens from i spell s; a unit's tokens after the first are
// written tight ("g/mol"), a phrase's words apart ("degrees Celsius").
bool spells_unit(std::span<const Token> t, std::size_t i, const UnitSpelling& s) {
    const std::size_t n = spelling_length(s);
    if (i + n > t.size()) return false;
    for (std::size_t k = 0; k < n; ++k) {
        const Token& token = t[i + k];
        if ((s.exact ? token.text : token.lower) != s.tokens[k]) return false;
        if (k > 0 && s.exact && token.space_before) return false;
    }
    return true;
}

std::optional<WrittenUnit> spelled_unit_at(std::span<const Token> t, std::size_t i) {
    std::optional<WrittenUnit> best;
    for (const UnitSpelling& s : unit_spellings) {
        if (!spells_unit(t, i, s) || (best && best->count >= spelling_length(s))) continue;
        std::string text;
        for (std::size_t k = 0; k < spelling_length(s); ++k) text += (k > 0 && t[i + k].space_before ? " " : "") + t[i + k].text;
        best = WrittenUnit{text, std::string(s.quantity), s.scale, s.offset, spelling_length(s), s.symbol, true};
    }
    return best;
}

std::string unit_dimension_text(const Unit& unit) {
    std::string text = "dimension";
    for (const DimExponent& e : unit.exponents) text += " " + std::to_string(e.num) + "/" + std::to_string(e.den);
    return text;
}

// A time word ("hours", "min") or a unit of the table written as one word
// of two letters or more ("mg", "nm"), or a molar unit ("mM", not "M").
std::optional<WrittenUnit> unit_word_at(const Token& token) {
    if (token.kind != TokenKind::Word) return std::nullopt;
    if (const std::optional<std::string_view> time = time_unit_symbol(token))
        if (const auto unit = parse_unit(*time)) return WrittenUnit{token.text, "time", unit->factor, 0, 1, false, false};
    if (token.text.size() < 2) return std::nullopt;
    if (const std::optional<int> power = molar_unit_power(token.text))
        return WrittenUnit{token.text, "molar", std::pow(10.0, *power), 0, 1, false, false};
    const auto unit = parse_unit(token.text);
    if (!unit || unit->offset != 0) return std::nullopt;
    return WrittenUnit{token.text, unit_dimension_text(*unit), unit->factor, 0, 1, false, false};
}

}  // namespace

std::optional<WrittenUnit> unit_written_at(std::span<const Token> tokens, std::size_t i) {
    if (i >= tokens.size()) return std::nullopt;
    if (std::optional<WrittenUnit> spelled = spelled_unit_at(tokens, i)) return spelled;
    return unit_word_at(tokens[i]);
}

std::optional<WrittenUnit> unit_named(std::string_view text) {
    const std::vector<Token> tokens = tokenize(text);
    std::optional<WrittenUnit> unit = unit_written_at(tokens, 0);
    if (!unit || unit->count != tokens.size()) return std::nullopt;
    return unit;
}

bool same_unit(const WrittenUnit& a, const WrittenUnit& b) {
    const auto close = [](double x, double y) { return std::abs(x - y) <= 1e-9 * std::max({std::abs(x), std::abs(y), 1e-300}); };
    return a.quantity == b.quantity && close(a.scale, b.scale) && std::abs(a.offset - b.offset) <= 1e-9;
}

}  // namespace qo
