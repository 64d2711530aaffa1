// The sentences for the formula solver's refusals. Each names the quantity
// (its description, or its kind in words) with its symbol, so the user can
// find the input or the answer concerned.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>

#include "core/checks.h"
#include "qo/core/number_format.h"
#include "qo/pack/pack.h"

namespace qo {

namespace {

// Ends the AllRejected, NoForm and OutOfRangeWrongSign sentences, where the inputs clash as a set;
// InputOutsideSign can point at one input and closes with its own advice.
constexpr std::string_view cannot_all_hold = "These inputs cannot all hold at once: check each value and its unit.";

// What a message says about one symbol.
struct SymbolWords {
    std::string display;    // description, or the kind with spaces
    std::string name;
    std::string unit;       // empty when the kind's unit is none or "1"
    // Views a string literal chosen in words_for, so it stays valid however long this struct
    // lives.
    std::string_view requirement;
};

// Gathers the wording once per refusal, so that the overloads of Sentence only place it. Display,
// unit and requirement each have a fallback, so a symbol without a description or a known sign
// still gives a readable sentence.
SymbolWords words_for(const FormulaSymbol& symbol, const Pack& pack) {
    SymbolWords w;
    w.display = symbol.desc;
    if (w.display.empty()) {
        w.display = symbol.kind;
        // Only the borrowed kind is respaced, for example "flow_rate" to "flow rate"; a
        // description is shown as written.
        std::replace(w.display.begin(), w.display.end(), '_', ' ');
    }
    w.name = symbol.name;
    w.unit = kind_unit(pack, symbol.kind);
    // A unit of "1" marks a pure number; left in, 0.5 would be shown as "0.5 1".
    if (w.unit == "1") w.unit.clear();
    // A sign text other than these two ends up as "valid", which keeps "must be ..." grammatical.
    w.requirement = symbol.sign == "nonnegative" ? "zero or more"
                    : symbol.sign == "positive"  ? "greater than zero"
                                                 : "valid";
    return w;
}

// The leading space belongs to the result, so callers append it straight after a number and get no
// trailing blank when there is no unit.
std::string unit_part(const SymbolWords& w) { return w.unit.empty() ? std::string() : " " + w.unit; }

std::string quantity(const SymbolWords& w) { return w.display + " (" + w.name + ")"; }

// The decimal exponent rounded down, without a fraction: 400.3 -> "400",
// -320.2 -> "-321". Written from the double so that no exponent, however
// large, needs an integer type.
std::string exponent_text(double exponent) {
    // Rounding down gives the true leading power for negative exponents too: 10^-320.2 is about
    // 6.3e-321, so -321 is right where truncation would give -320.
    const double e = std::floor(exponent) + 0.0;  // + 0.0 turns -0 into 0
    // The largest double has 309 digits before the point, so with a sign it fits, and the error
    // code of to_chars needs no test.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, e, std::chars_format::fixed, 0);
    return std::string(buf, res.ptr);
}

std::string join(const std::vector<std::string>& items, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += separator;
        out += items[i];
    }
    return out;
}

// Found is branched off at compile time; every other alternative must have a `name` that converts
// to a view, or this stops compiling. The view may point into `result`, so use it only while that
// lives.
std::string_view result_name(const UnknownResult& result) {
    return std::visit(
        [](const auto& r) -> std::string_view {
            if constexpr (std::is_same_v<std::decay_t<decltype(r)>, UnknownResult::Found>)
                return {};
            else
                return r.name;
        },
        result.data);
}

// Visitor with one overload per kind of refusal and no catch-all, so a new alternative in
// UnknownResult has to be given its sentence here. It holds references and is meant to be used up
// within the visit.
struct Sentence {
    const SymbolWords& w;
    const InputTexts& texts;

    std::string operator()(const UnknownResult::Found&) const { return {}; }

    std::string operator()(const UnknownResult::InputOutsideSign& r) const {
        // The text recorded for the input comes first, so the user recognises their own entry. It
        // is used as it stands; the unit is added only to the fallback built from the number.
        const auto typed = texts.find(r.name);
        const std::string given = typed != texts.end() ? typed->second : value_with_unit(r.value, w.unit);
        return quantity(w) + " must be " + std::string(w.requirement) + ", but it was given as " + given +
               ". Check this input.";
    }

    std::string operator()(const UnknownResult::AllRejected& r) const {
        // Guards front() below. The empty string makes formula_failure_result use its
        // PlainSentence instead.
        if (r.values.empty()) return {};
        return "with these inputs, " + quantity(w) + " would come out as " + value_with_unit(r.values.front(), w.unit) +
               ", which is impossible: it must be " + std::string(w.requirement) + ". " + std::string(cannot_all_hold);
    }

    std::string operator()(const UnknownResult::NoForm&) const {
        return "with these inputs, no real value of " + quantity(w) +
               " satisfies the formula (it would need, for example, the square root or logarithm of a negative "
               "number, or a division by zero). " +
               std::string(cannot_all_hold);
    }

    std::string operator()(const UnknownResult::SeveralValues& r) const {
        std::vector<std::string> listed;
        for (double v : r.values) listed.push_back(value_with_unit(v, w.unit));
        return "these inputs allow " + std::to_string(r.values.size()) + " values of " + quantity(w) + ": " +
               join(listed, ", ") +
               ". The formula alone cannot choose between them; use a capability or a condition that tells them "
               "apart.";
    }

    std::string operator()(const UnknownResult::OutOfRange& r) const {
        // The result has no usable double, only its decimal exponent, so just the power is shown:
        // exponent 400.3 with unit "m" reads "1e400 m".
        std::string text = "with these inputs, " + quantity(w) + " comes out at about 1e" + exponent_text(r.exponent) +
                           unit_part(w);
        if (r.exponent < 0)
            return text + ", smaller than the smallest number this program can represent (about 1e-308): it is "
                          "effectively zero.";
        return text + ", larger than the largest number this program can represent (about 1e308).";
    }

    std::string operator()(const UnknownResult::Unreliable&) const {
        return "with these inputs " + quantity(w) +
               " cannot be computed reliably: nearly equal quantities cancel in the formula and no digit of the "
               "result survives in double precision. Check each value and its unit.";
    }

    // The sign arrives apart from the exponent and has to be written by hand: sign -1 with
    // exponent 400.3 gives "-1e400".
    std::string operator()(const UnknownResult::OutOfRangeWrongSign& r) const {
        return "with these inputs, " + quantity(w) + " would come out at about " + (r.sign < 0 ? "-" : "") + "1e" +
               exponent_text(r.exponent) + unit_part(w) + ", which is impossible: it must be " +
               std::string(w.requirement) + ". " + std::string(cannot_all_hold);
    }
};

}  // namespace

// An empty return means that there is no sentence: the result was Found, its name is not among
// `symbols`, or AllRejected held no values. Callers must be ready to supply their own text.
std::string failure_message(std::span<const FormulaSymbol> symbols, const Pack& pack, const UnknownResult& result,
                            const InputTexts& texts) {
    if (result.get_if<UnknownResult::Found>() != nullptr) return {};
    const FormulaSymbol* symbol = find_symbol(symbols, result_name(result));
    if (symbol == nullptr) return {};
    // Needs to be a named local, because Sentence keeps a reference to it during the visit.
    const SymbolWords words = words_for(*symbol, pack);
    return std::visit(Sentence{words, texts}, result.data);
}

// Expects a unit already cleared of "1", as words_for does; whatever is passed is appended after
// the four-digit number.
std::string value_with_unit(double x, std::string_view unit) {
    std::string text = format_sig(x, 4);
    if (!unit.empty()) {
        text += ' ';
        text += unit;
    }
    return text;
}

// Gives six digits and no unit, unlike value_with_unit; PlainSentence uses it to list the
// competing values.
std::vector<std::string> values_text(std::span<const double> values) {
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (double v : values) texts.push_back(format_sig(v, 6));
    return texts;
}

}  // namespace qo
