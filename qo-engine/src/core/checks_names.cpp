// Naming a symbol of a formula from what the caller wrote. The rules run from
// the most to the least literal; each either names one symbol, refuses, or
// hands over to the next:
//   exact name -> "kind/role" -> kind -> pack label -> description
#include <algorithm>

#include "core/checks.h"
#include "qo/pack/pack.h"
#include "qo/text/unicode.h"

namespace qo {

namespace {

std::string replace_char(std::string text, char from, char to) {
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

// Trimmed, lower-cased, "_" read as a space.
std::string normalised(std::string_view text) {
    return replace_char(unicode::to_lower(unicode::trim_white_space(text)), '_', ' ');
}

// The name of the only symbol that passes, or none when none or several do.
template <class Pred>
std::optional<std::string> only_symbol(std::span<const FormulaSymbol> symbols, Pred pred) {
    const FormulaSymbol* found = nullptr;
    for (const FormulaSymbol& s : symbols) {
        if (!pred(s)) continue;
        if (found != nullptr) return std::nullopt;
        found = &s;
    }
    if (found == nullptr) return std::nullopt;
    return found->name;
}

bool any_symbol(std::span<const FormulaSymbol> symbols, std::string_view kind, std::string_view role) {
    return std::any_of(symbols.begin(), symbols.end(),
                       [&](const FormulaSymbol& s) { return s.kind == kind && s.role == role; });
}

// A label names a kind and a role. The role narrows the kind only when some
// symbol has it; otherwise the kind alone must single one out.
std::optional<std::string> by_label(std::span<const FormulaSymbol> symbols, const Label& label) {
    if (any_symbol(symbols, label.first, label.second))
        return only_symbol(symbols, [&](const FormulaSymbol& s) { return s.kind == label.first && s.role == label.second; });
    return only_symbol(symbols, [&](const FormulaSymbol& s) { return s.kind == label.first; });
}

}  // namespace

std::optional<std::string> resolve_symbol(std::span<const FormulaSymbol> symbols, const Pack& pack,
                                          std::string_view text) {
    if (const FormulaSymbol* exact = find_symbol(symbols, text)) return exact->name;
    const std::string norm = normalised(text);

    if (const size_t slash = text.find('/'); slash != std::string_view::npos) {
        const std::string_view kind = text.substr(0, slash);
        std::string_view role = text.substr(slash + 1);
        if (role.empty()) role = "plain";
        return only_symbol(symbols, [&](const FormulaSymbol& s) { return s.kind == kind && s.role == role; });
    }

    const std::string as_kind = replace_char(norm, ' ', '_');
    if (auto by_kind = only_symbol(symbols, [&](const FormulaSymbol& s) { return s.kind == as_kind; })) return by_kind;

    if (const auto label = pack.labels.find(norm); label != pack.labels.end()) return by_label(symbols, label->second);

    return only_symbol(symbols, [&](const FormulaSymbol& s) { return !s.desc.empty() && unicode::to_lower(s.desc) == norm; });
}

const FormulaSymbol* find_symbol(std::span<const FormulaSymbol> symbols, std::string_view name) {
    for (const FormulaSymbol& s : symbols) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

std::string kind_unit(const Pack& pack, std::string_view kind) {
    const QuantityKind* found = pack.find_kind(kind);
    return found != nullptr ? found->unit : std::string();
}

std::vector<std::string> names_except(std::span<const std::string> names, std::optional<std::string_view> other) {
    std::vector<std::string> kept;
    for (const std::string& name : names) {
        if (!other || name != *other) kept.push_back(name);
    }
    return kept;
}

std::string spaced_name(std::string_view text) { return replace_char(std::string(text), '_', ' '); }

std::vector<std::string> spaced_names(std::span<const std::string> texts) {
    std::vector<std::string> spaced;
    spaced.reserve(texts.size());
    for (const std::string& text : texts) spaced.push_back(replace_char(text, '_', ' '));
    return spaced;
}

}  // namespace qo
