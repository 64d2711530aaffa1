// Mass concentrations and mass ratios after numbers in a question.
#include "ask/mass_concentrations.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "ask/molar_units.h"
#include "ask/question_units.h"

namespace qo {

namespace {

// Whether a unit is kg^mass m^length, with no other dimension.
bool mass_and_length(const Unit& unit, int64_t mass, int64_t length) {
    for (std::size_t q = 0; q < base_quantity_count; ++q) {
        DimExponent want{};
        if (q == static_cast<std::size_t>(BaseQuantity::kg)) want = DimExponent{mass, 1};
        if (q == static_cast<std::size_t>(BaseQuantity::m)) want = DimExponent{length, 1};
        if (unit.exponents[q] != want) return false;
    }
    return true;
}

}  // namespace

bool is_mass_concentration(const Unit& unit) { return mass_and_length(unit, 1, -3); }

std::vector<std::string> written_concentrations(std::span<const Token> tokens) {
    std::vector<std::string> molar;
    std::vector<std::pair<double, std::string>> mass;
    for (std::size_t n = 0; n + 1 < tokens.size(); ++n) {
        if (tokens[n].kind != TokenKind::Number && tokens[n].kind != TokenKind::Group) continue;
        if (const std::optional<MolarUnit> molar_unit = read_molar_after(tokens, n)) {
            const std::string text = molar_spelling(molar_unit->text);
            if (std::find(molar.begin(), molar.end(), text) == molar.end()) molar.push_back(text);
        } else if (const std::optional<UnitMatch> unit = read_unit_after(tokens, n);
                   unit && is_mass_concentration(unit->unit) &&
                   std::none_of(mass.begin(), mass.end(), [&](const auto& m) { return m.first == unit->unit.factor; })) {
            mass.emplace_back(unit->unit.factor, unit->text);
        }
    }
    for (auto& [factor, text] : mass) molar.push_back(std::move(text));
    return molar;
}

// "0.45 g cells per g glucose", "0.5 g biomass/g substrate": the same mass
// unit on both sides of "per" or "/", with one noun after each.
bool mass_ratio_after(std::span<const Token> tokens, std::size_t number) {
    if (number + 4 >= tokens.size()) return false;
    const Token& unit = tokens[number + 1];
    const Token& noun = tokens[number + 2];
    const Token& per = tokens[number + 3];
    if (unit.kind != TokenKind::Word || noun.kind != TokenKind::Word) return false;
    if (per.lower != "per" && per.text != "/") return false;
    if (tokens[number + 4].text != unit.text) return false;
    const auto parsed = parse_unit(unit.text);
    return parsed && mass_and_length(*parsed, 1, 0) && !parse_unit(noun.text);
}

}  // namespace qo
