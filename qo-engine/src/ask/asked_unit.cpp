// A result asked for in a unit it is not given in ("Molecular mass ... in
// kDa" of a mass in Da, "Tm ... in kelvin" of one in °C, "as a percentage"
// of a fraction): the number shown would be in another unit, so the reading
// is asked back about. A unit the result is given in, in any of its declared
// spellings ("in daltons", "in g/mol"), asks nothing more. Units after
// numbers are the inputs'.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "ask/input_reader_state.h"
#include "ask/unit_words.h"

namespace qo::input_reader {

namespace {

// What may follow an asked unit: the question's end, a closing mark, or a
// little word that goes on to another phrase ("in kelvin for ACGT", "in
// hours to convert 90%").
bool ends_asked_unit(std::span<const Token> t, std::size_t k) {
    if (k >= t.size()) return true;
    static constexpr std::array<std::string_view, 7> marks = {"?", ".", ",", ";", ":", ")", "!"};
    static constexpr std::array<std::string_view, 9> words = {"of", "for", "from", "with", "please", "and", "using", "by", "to"};
    const std::string_view w = t[k].kind == TokenKind::Word ? std::string_view(t[k].lower) : std::string_view(t[k].text);
    const auto holds = [&](const auto& list) { return std::find(list.begin(), list.end(), w) != list.end(); };
    if (t[k].kind == TokenKind::Symbol) return holds(marks);
    return t[k].kind == TokenKind::Word && holds(words);
}

// "in kDa", "into hours", "in units of kelvin".
bool asks_in_a_unit(std::span<const Token> t, std::size_t k) {
    const std::string& w = t[k].lower;
    if (w == "in" || w == "into") return true;
    return w == "of" && k > 0 && (t[k - 1].lower == "units" || t[k - 1].lower == "unit");
}

// "as a percentage", "as kDa": after "as" only a unit the table of
// spellings holds, never a word the unit table reads ("as g").
std::optional<WrittenUnit> unit_as(std::span<const Token> t, std::size_t k) {
    if (t[k].lower != "as") return std::nullopt;
    const std::size_t u = k + 1 < t.size() && (t[k + 1].lower == "a" || t[k + 1].lower == "an") ? k + 2 : k + 1;
    std::optional<WrittenUnit> unit = unit_written_at(t, u);
    if (!unit || !unit->spelled) return std::nullopt;
    unit->count += u - k - 1;
    return unit;
}

std::optional<WrittenUnit> asked_unit(const State& s) {
    const std::span<const Token> t = s.tokens;
    for (std::size_t k = 0; k + 1 < t.size(); ++k) {
        if (t[k].kind != TokenKind::Word || s.used[k + 1]) continue;
        const std::optional<WrittenUnit> unit = asks_in_a_unit(t, k) ? unit_written_at(t, k + 1) : unit_as(t, k);
        if (unit && ends_asked_unit(t, k + 1 + unit->count)) return unit;
    }
    return std::nullopt;
}

}  // namespace

void check_asked_unit(State& s, const std::string& target) {
    const OutputSpec* out = s.procedure.find_output(target);
    if (!out) return;
    const std::optional<WrittenUnit> asked = asked_unit(s);
    if (!asked) return;
    const std::vector<std::string>& own = out->reading.given_in;
    const bool given = std::any_of(own.begin(), own.end(), [&](const std::string& text) {
        const std::optional<WrittenUnit> unit = unit_named(text);
        return unit && same_unit(*unit, *asked);
    });
    if (given) return;
    const std::string in = own.empty() ? "without a unit" : "in " + own.front();
    s.add_doubt({DoubtKind::AskedUnitForeign,
                 "the question asks for the result in '" + asked->text + "', but it is given " + in, asked->text, {}});
}

}  // namespace qo::input_reader
