// The texts and lists the formula road builds from a formula's symbols: the
// hints for missing inputs, the descriptions of inputs, the inputs used and
// the given values in SI.
#include "core/checks.h"

#include "qo/pack/pack.h"

namespace qo {

// A symbol m whose kind has the unit kg gives "m='... kg'". A kind the pack lacks still gets a
// hint, with nothing after the dots, because kind_unit returns an empty text.
std::vector<std::string> missing_input_hints(std::span<const FormulaSymbol> symbols, const Pack& pack,
                                             std::string_view leave_out) {
    std::vector<std::string> hints;
    for (const FormulaSymbol& s : symbols) {
        if (s.name == leave_out) continue;
        hints.push_back(s.name + "='... " + kind_unit(pack, s.kind) + "'");
    }
    return hints;
}

std::optional<std::vector<std::string>> input_descriptions(std::span<const std::string> names,
                                                           const Formula& formula, const Pack& pack) {
    std::vector<std::string> described;
    described.reserve(names.size());
    for (const std::string& name : names) {
        const FormulaSymbol* s = find_symbol(formula.symbols, name);
        // One unknown name discards the whole list, so a caller never gets descriptions that no
        // longer line up with its names.
        if (s == nullptr) return std::nullopt;
        // With an empty description, a symbol m of kind mass in kg reads "m (mass, kg)".
        described.push_back(name + " (" + (s->desc.empty() ? s->kind : s->desc) + ", " + kind_unit(pack, s->kind) +
                            ")");
    }
    return described;
}

// Only the binding is required here. A name that is no symbol gets an empty unit, and one without
// a typed text gets an empty text, so the record is kept in both cases.
std::optional<std::vector<InputEcho>> inputs_echo(std::span<const std::string> names, const Formula& formula,
                                                  const Pack& pack, const Bindings& bindings,
                                                  const InputTexts& texts) {
    std::vector<InputEcho> echo;
    echo.reserve(names.size());
    for (const std::string& name : names) {
        const auto bound = bindings.find(name);
        if (bound == bindings.end()) return std::nullopt;
        const FormulaSymbol* s = find_symbol(formula.symbols, name);
        const auto typed = texts.find(name);
        echo.push_back({name, s != nullptr ? kind_unit(pack, s->kind) : std::string(), bound->second,
                        typed != texts.end() ? typed->second : std::string()});
    }
    return echo;
}

// The bound numbers are copied as they stand, with no conversion, so the bindings must already be
// in SI. The result follows the order of names, and a name listed twice appears twice.
std::optional<std::vector<SiValue>> si_pairs(std::span<const std::string> names, const Bindings& bindings) {
    std::vector<SiValue> pairs;
    pairs.reserve(names.size());
    for (const std::string& name : names) {
        const auto bound = bindings.find(name);
        if (bound == bindings.end()) return std::nullopt;
        pairs.push_back({name, bound->second});
    }
    return pairs;
}

}  // namespace qo
