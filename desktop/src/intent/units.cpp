// Unit words: the written forms of each unit symbol, the scale of the
// symbols that convert, and checking a value's unit against an input.
#include "intent/units.h"

#include <algorithm>
#include <array>

namespace qorvel::intent {
namespace {

// Reads unit words into unit symbols, relates symbols to a base unit, and checks a value's unit
// against the input it is meant for. read_unit_at works on the sentence's words and also reports
// how many it used, so that a caller can step past them. unit_scale maps a symbol to its base and
// factor, and set_value_and_unit compares bases to tell whether two units measure the same
// quantity. No value is converted here: the number's text travels on with its unit. The tables are
// constant and the functions keep no other state.
struct UnitForms {
    std::string_view symbol;
    std::vector<std::string_view> forms;
};

// Forms that need no look at the typed text or the next word.
const std::vector<UnitForms>& plain_units() {
    // The forms are lower case because read_unit_at searches with the word's lower form, which is
    // why the ohm sign stands here as ω. The table is built on the first call and reused after
    // that.
    static const std::vector<UnitForms> table = {
        {"ohm", {"ohm", "ohms", "ω"}},
        {"kohm", {"kohm", "kohms", "kilohm", "kilohms", "kiloohm", "kiloohms", "kω"}},
        {"Mohm", {"meg", "megohm", "megohms", "megaohm", "megaohms"}},
        {"mohm", {"milliohm", "milliohms"}},
        {"V", {"v", "volt", "volts"}},
        {"mV", {"mv", "millivolt", "millivolts"}},
        {"uV", {"uv", "µv", "microvolt", "microvolts"}},
        {"kV", {"kv", "kilovolt", "kilovolts"}},
        {"A", {"amp", "amps", "ampere", "amperes"}},
        {"mA", {"ma", "milliamp", "milliamps", "milliampere", "milliamperes"}},
        {"uA", {"ua", "µa", "microamp", "microamps", "microampere", "microamperes"}},
        {"F", {"farad", "farads"}},
        {"uF", {"uf", "µf", "microfarad", "microfarads"}},
        {"nF", {"nf", "nanofarad", "nanofarads"}},
        {"pF", {"pf", "picofarad", "picofarads"}},
        {"H", {"henry", "henries", "henrys"}},
        {"mH", {"mh", "millihenry", "millihenries", "millihenrys"}},
        {"uH", {"uh", "µh", "microhenry", "microhenries"}},
        {"Hz", {"hz", "hertz"}},
        {"kHz", {"khz", "kilohertz"}},
        {"MHz", {"mhz", "megahertz"}},
        {"GHz", {"ghz", "gigahertz"}},
        {"s", {"s", "sec", "secs", "second", "seconds"}},
        {"ms", {"ms", "msec", "millisecond", "milliseconds"}},
        {"us", {"us", "µs", "microsecond", "microseconds"}},
        {"ns", {"ns", "nanosecond", "nanoseconds"}},
        {"min", {"min"}},
        {"W", {"w", "watt", "watts"}},
        {"mW", {"milliwatt", "milliwatts"}},
        {"kW", {"kw", "kilowatt", "kilowatts"}},
        {"deg", {"deg", "degree", "degrees", "°"}},
        {"rad", {"rad", "radian", "radians"}},
        {"rad/s", {"rad/s"}},
        {"%", {"%", "percent"}},
    };
    return table;
}

// Forms that are a unit only when typed exactly so.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kExactTyped = {{
    {"A", "A"}, {"nA", "nA"}, {"F", "F"}, {"mF", "mF"}, {"H", "H"}, {"mW", "mW"}, {"m", "m"}, {"M", "M"}}};

// Forms that stand for themselves, as typed.
constexpr std::array<std::string_view, 36> kPassThrough = {
    "g", "j", "l", "n", "kg", "mg", "km", "cm", "mm", "kn", "kj", "mj", "pa", "ml",
    "ev", "nm", "lb", "ft", "m/s", "mph", "kpa", "mpa", "bar", "atm", "°c", "°f", "mol", "kev",
    "mev", "rpm", "cal", "kwh", "m/s2", "km/h", "kcal", "m/s^2"};

// Expects a lower-case word. It lets a separate "k" or "M" join the ohm word after it.
bool is_ohm_word(std::string_view lower) { return lower == "ohm" || lower == "ohms" || lower == "ω"; }

}  // namespace

std::optional<UnitRead> read_unit_at(const Words& words, std::size_t count, std::size_t index) {
    // Words at or past count are never looked at, so a caller can end the search early, for
    // instance at "for".
    count = std::min(count, words.size());
    if (index >= count) return std::nullopt;
    const Word& word = words[index];
    const std::string& lower = word.lower;
    // The longest forms, such as "microamperes", have 12 bytes. A longer form added to a table
    // would not be found until this limit grows.
    if (lower.empty() || lower.size() > 12) return std::nullopt;
    const bool ohm_next = index + 1 < count && is_ohm_word(words[index + 1].lower);
    // The pairs come before the lone "k" and "M" below; otherwise "4.7 k ohm" would use one word
    // and leave "ohm" behind as a stray.
    if ((lower == "k" || lower == "kilo") && ohm_next) return UnitRead{"kohm", 2};
    if (word.typed == "M" && ohm_next) return UnitRead{"Mohm", 2};
    if (lower == "per") {
        if (index + 1 < count && words[index + 1].lower == "cent") return UnitRead{"%", 2};
        return std::nullopt;
    }
    if (lower == "k" || lower == "kilo") return UnitRead{"k", 1};
    // The case of the first letter decides between a million ohms and a thousandth of one, so this
    // looks at the typed word: "MOhm" gives "Mohm", "mohm" stays "mohm".
    if (lower == "mohm" || lower == "mohms") return UnitRead{word.typed.starts_with('M') ? "Mohm" : "mohm", 1};
    if (lower == "mω") {
        if (word.typed == "mΩ") return std::nullopt;
        return UnitRead{"Mohm", 1};
    }
    for (const auto& [symbol, typed] : kExactTyped) {
        if (word.typed == typed) return UnitRead{std::string(symbol), 1};
    }
    // The same letters typed in another case are no unit: "MW" is not read as mW, nor the article
    // "a" as amperes.
    if (lower == "a" || lower == "f" || lower == "h" || lower == "m" || lower == "na" || lower == "mf" || lower == "mw") {
        return std::nullopt;
    }
    for (const UnitForms& unit : plain_units()) {
        if (std::ranges::find(unit.forms, lower) != unit.forms.end()) return UnitRead{std::string(unit.symbol), 1};
    }
    // The search ignores case but the typed form is returned, so "°C" is found by "°c" and keeps
    // its capital.
    if (std::ranges::find(kPassThrough, lower) != kPassThrough.end()) return UnitRead{word.typed, 1};
    return std::nullopt;
}

// The match is exact and case matters. Symbols that read_unit_at can return but this table lacks,
// such as "min" or "%", give nullopt. Degrees and radians each have their own base, so they count
// as different quantities.
std::optional<std::pair<std::string, double>> unit_scale(std::string_view symbol) {
    static const std::vector<std::tuple<std::string_view, std::string_view, double>> table = {
        {"A", "A", 1},       {"F", "F", 1},         {"H", "H", 1},       {"V", "V", 1},        {"W", "W", 1},
        {"s", "s", 1},       {"uV", "V", 1e-6},     {"mV", "V", 0.001},  {"kV", "V", 1000},    {"nA", "A", 1e-9},
        {"uA", "A", 1e-6},   {"mA", "A", 0.001},    {"pF", "F", 1e-12},  {"nF", "F", 1e-9},    {"uF", "F", 1e-6},
        {"mF", "F", 0.001},  {"uH", "H", 1e-6},     {"mH", "H", 0.001},  {"Hz", "Hz", 1},      {"kHz", "Hz", 1000},
        {"MHz", "Hz", 1e6},  {"GHz", "Hz", 1e9},    {"ns", "s", 1e-9},   {"us", "s", 1e-6},    {"ms", "s", 0.001},
        {"mW", "W", 0.001},  {"kW", "W", 1000},     {"ohm", "ohm", 1},   {"mohm", "ohm", 0.001}, {"kohm", "ohm", 1000},
        {"Mohm", "ohm", 1e6}, {"deg", "deg", 1},    {"rad", "rad", 1}};
    for (const auto& [s, base, factor] : table) {
        if (s == symbol) return std::pair{std::string(base), factor};
    }
    return std::nullopt;
}

std::variant<ValueAndUnit, std::string> set_value_and_unit(const InputField& input, const NumberRead& number) {
    const std::string& s = input.symbol;
    // A bare number is taken to be in the input's own unit: "120" for an input in ohm becomes 120
    // ohm.
    if (!number.unit) {
        return ValueAndUnit{number.text, input.takes_unit ? std::optional(input.unit) : std::nullopt};
    }
    std::string unit = *number.unit;
    if (unit == "%") return s + " takes a value, not a percentage (say \"increase " + s + " by 10%\")";
    // A lone prefix is put before the base unit, not the input's own symbol. For an input in kohm,
    // "4.7 k" finds the base "ohm" and gives "kohm" rather than a doubled prefix.
    if (unit == "k" || unit == "M") {
        const auto scale = unit_scale(input.unit);
        if (!scale) return s + " has no unit to put \"" + unit + "\" in front of";
        unit += scale->first;
        // The joined symbol must be in the table: "k" for an input in seconds makes "ks", which is
        // refused.
        if (!unit_scale(unit)) return unit + " is not a unit";
    }
    // An empty type is treated like a number. Inputs of other types do not stop here.
    if (!input.takes_unit && (input.type == "number" || input.type == "integer" || input.type.empty())) {
        return s + " is a pure number: it takes no unit (" + unit + ")";
    }
    const auto given = unit_scale(unit);
    const auto own = unit_scale(input.unit);
    // Units are compared by base, so "5 mV" fits an input in V while "5 mA" is refused. If either
    // symbol has no scale, no comparison is made.
    if (given && own && given->first != own->first) {
        return s + " (" + input.meaning + ") is in " + input.unit + "; " + number.text + " " + unit + " is another quantity";
    }
    // The unit is the one given, not the input's: "5 mV" for an input in V is passed on as "5" and
    // "mV".
    return ValueAndUnit{number.text, unit};
}

}  // namespace qorvel::intent
