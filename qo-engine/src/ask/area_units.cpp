// Areas written after numbers ("4000 ha", "25 m2", "3 km²"): the unit each
// names, and the check that an area input's numbers keep to one of them.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "ask/input_reader_state.h"
#include "ask/question_words.h"

namespace qo::input_reader {

namespace {

bool is_area(const Unit& unit) {
    Dimension area{};
    exponent_of(area, BaseQuantity::m) = DimExponent{2, 1};
    return unit.exponents == area;
}

// The numbers written with an area unit each, when two or more are.
std::vector<double> numbers_with_areas(const State& s) {
    std::vector<double> areas;
    for (std::size_t i = 0; i < s.tokens.size(); ++i)
        if (s.tokens[i].kind == TokenKind::Number && area_unit_after(s.tokens, i)) areas.push_back(s.tokens[i].value);
    if (areas.size() < 2) areas.clear();
    return areas;
}

// Whether a list holds a number that is (or, for `among` false, is not) one
// of the areas.
bool holds_number(const InputValue& value, const std::vector<double>& areas, bool among) {
    const auto* json = value.get_if<InputValue::Json>();
    if (!json || !json->value.is_array()) return false;
    return std::any_of(json->value.as_array().begin(), json->value.as_array().end(), [&](const json::Value& item) {
        if (!item.is_number()) return !among;
        const double v = std::strtod(item.number_text().c_str(), nullptr);
        return (std::find(areas.begin(), areas.end(), v) != areas.end()) == among;
    });
}

void set_aside_list(State& s, const InputSpec& input, const std::string& text) {
    s.add_doubt({DoubtKind::MixedUnits, text, {}, input.symbol});
    s.values.erase(input.symbol);
}

// "0.5 ha has 10 spp, 2 ha has 17, 8 ha has 30": when two or more numbers
// carry an area unit each, the area list holds only those, and no other list
// holds one of them.
bool areas_apart(State& s, const InputSpec& area) {
    const std::vector<double> areas = numbers_with_areas(s);
    if (areas.empty()) return false;
    bool apart = false;
    for (const InputSpec& input : s.procedure.inputs) {
        const auto it = s.values.find(input.symbol);
        if (it == s.values.end()) continue;
        if (&input == &area && holds_number(it->second, areas, false)) {
            set_aside_list(s, input, input.symbol + " holds numbers written without an area unit");
            apart = true;
        } else if (&input != &area && is_list_type(input.type) && holds_number(it->second, areas, true)) {
            set_aside_list(s, input, input.symbol + " holds numbers written with an area unit");
            apart = true;
        }
    }
    return apart;
}

}  // namespace

std::optional<std::string> area_unit_after(std::span<const Token> t, std::size_t number) {
    if (const std::optional<UnitMatch> unit = read_unit_after(t, number); unit && is_area(unit->unit)) {
        if (unit->text == "m^2" || unit->text == "m²") return std::string("m2");
        if (unit->text == "km^2" || unit->text == "km²") return std::string("km2");
        return unit->text;
    }
    // Areas as people write them, which the unit table does not read.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> areas = {{
        {"ha", "ha"}, {"hectare", "ha"}, {"acre", "acre"}, {"m2", "m2"}, {"km2", "km2"}, {"cm2", "cm2"},
        {"m²", "m2"}, {"km²", "km2"}}};
    if (number + 1 >= t.size()) return std::nullopt;
    const std::string w = normalize_word(t[number + 1].lower);
    for (const auto& [written, name] : areas)
        if (w == written) return std::string(name);
    return std::nullopt;
}

void check_area_units(State& s) {
    const auto area = std::find_if(s.procedure.inputs.begin(), s.procedure.inputs.end(),
                                   [](const InputSpec& input) { return input.reading.area; });
    if (area == s.procedure.inputs.end()) return;
    if (areas_apart(s, *area)) return;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < s.tokens.size(); ++i) {
        if (s.tokens[i].kind != TokenKind::Number) continue;
        const std::optional<std::string> unit = area_unit_after(s.tokens, i);
        if (unit && std::find(names.begin(), names.end(), *unit) == names.end()) names.push_back(*unit);
    }
    if (names.size() < 2) return;
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
    s.add_doubt({DoubtKind::MixedUnits, "the areas are written in different units (" + list + ")", {}, area->symbol});
    s.values.erase(area->symbol);
}

}  // namespace qo::input_reader
