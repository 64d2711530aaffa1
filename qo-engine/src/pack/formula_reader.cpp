// Formulas: the symbols they relate (with defaults), the closed forms that
// compute each symbol, and the residual terms that check a solution.
//
//   read_formula -> read_symbols -> read_symbol -> read_default
//                -> read_forms   -> read_variant
#include "qo/core/parse_float.h"
#include "qo/expr/json_number.h"
#include "pack/pack_readers.h"
#include "qo/text/unicode.h"

namespace qo::detail {

namespace {

// A default written as text is read as a plain float literal: digits with an
// optional point and exponent, or inf, infinity, nan in any case, with a sign
// and white space around. Unlike Python's float(), no "_" between digits.
LoadResult<double> read_default_text(std::string_view text) {
    text = unicode::trim_white_space(text);
    // Tested after trimming, so a text of white space alone gets this message too.
    if (text.empty()) return load_failure("cannot parse float from empty string");
    // The underscore is ruled out before parse_float is asked, so "1_000" is refused whatever that
    // function accepts.
    const std::optional<double> x = text.find('_') == std::string_view::npos ? parse_float(text) : std::nullopt;
    if (!x) return load_failure("invalid float literal");
    return *x;
}

// A number or a text can be a default; any other kind fails, null included. As a missing "value"
// reads as null, a "default" object without one stops the load.
LoadResult<double> read_default_value(const std::string& formula_key, const json::Value& value) {
    // A number for which finite_json_number gives nothing becomes 0.0 and loading goes on.
    if (value.is_number()) return finite_json_number(value).value_or(0.0);
    if (value.is_string()) return read_default_text(value.as_string());
    return load_failure(formula_key + ": bad default");
}

// None unless "default" is an object.
LoadResult<std::optional<SymbolDefault>> read_default(const std::string& formula_key, const json::Value& value) {
    if (!value.is_object()) return std::optional<SymbolDefault>();
    SymbolDefault fallback;
    auto number = read_default_value(formula_key, field(value, "value"));
    if (!number) return load_failure(std::move(number).error());
    fallback.value = *number;
    fallback.unit = text_field(value, "unit");
    // Assigned only from a JSON string, so in all other cases the member keeps the state
    // SymbolDefault gave it.
    if (const json::Value& assumption = field(value, "assumption"); assumption.is_string())
        fallback.assumption = assumption.as_string();
    fallback.unless = text_list_field(value, "unless");
    return std::optional<SymbolDefault>(std::move(fallback));
}

// The name comes from the caller's "order" list; the entry itself is not asked for one.
LoadResult<FormulaSymbol> read_symbol(const std::string& formula_key, const std::string& name, const json::Value& value) {
    FormulaSymbol symbol;
    symbol.name = name;
    auto fallback = read_default(formula_key, field(value, "default"));
    if (!fallback) return load_failure(std::move(fallback).error());
    // Two layers are at work: the expected has been checked for failure, and the optional inside
    // may still be empty, which means a symbol without a default and is no error.
    symbol.default_ = std::move(*fallback);
    // Role and sign are replaced only by a non-empty text, so FormulaSymbol's initial values stand
    // when the member is missing, empty or not a string. The kind and desc below are assigned in
    // any case and become empty then.
    if (std::string role = text_field(value, "role"); !role.empty()) symbol.role = std::move(role);
    if (std::string sign = text_field(value, "sign"); !sign.empty()) symbol.sign = std::move(sign);
    symbol.kind = text_field(value, "kind");
    symbol.desc = text_field(value, "desc");
    return symbol;
}

// One symbol per name of "order", in its order, from the "symbols" object.
// A name the object lacks is a fault of the document: the formula would
// otherwise relate a symbol nothing describes.
LoadResult<std::vector<FormulaSymbol>> read_symbols(const std::string& formula_key, const json::Value& value) {
    const json::Value& entries = field(value, "symbols");
    // Required even when "order" is empty or missing, in which case an object here leads to an
    // empty list of symbols.
    if (!entries.is_object()) return load_failure("no symbols");
    std::vector<FormulaSymbol> symbols;
    // "order" decides what is read: an entry it does not name is ignored, and a name listed twice
    // gives two symbols.
    for (const std::string& name : text_list_field(value, "order")) {
        // Uses find rather than field, because field reads a missing key as null and the unknown
        // name would pass unnoticed. A key that is present with a null value does pass, as a
        // symbol with little more than its name.
        const json::Value* entry = entries.find(name);
        if (entry == nullptr) return load_failure(formula_key + ": unknown symbol " + name);
        auto symbol = read_symbol(formula_key, name, *entry);
        if (!symbol) return load_failure(std::move(symbol).error());
        symbols.push_back(std::move(*symbol));
    }
    return symbols;
}

// "alt" and "variants" are optional, and a value of the wrong kind counts as missing. "terms" and
// "bounded_terms" must be arrays, and "form" goes to from_json whatever its kind, as null when
// missing. The first failure ends the variant.
LoadResult<FormVariant> read_variant(const json::Value& value) {
    FormVariant variant;
    if (const json::Value& alt = field(value, "alt"); alt.is_object()) {
        auto tree = ExprNode::from_json(alt);
        if (!tree) return load_failure(std::move(tree).error());
        variant.alt = std::move(*tree);
    }
    if (const json::Value& variants = field(value, "variants"); variants.is_array()) {
        auto trees = read_expr_list(variants);
        if (!trees) return load_failure(std::move(trees).error());
        variant.variants = std::move(*trees);
    }
    auto form = ExprNode::from_json(field(value, "form"));
    if (!form) return load_failure(std::move(form).error());
    variant.form = std::move(*form);
    auto terms = required_expr_list(value, "terms");
    if (!terms) return load_failure(std::move(terms).error());
    variant.terms = std::move(*terms);
    auto bounded = required_expr_list(value, "bounded_terms");
    if (!bounded) return load_failure(std::move(bounded).error());
    variant.bounded_terms = std::move(*bounded);
    return variant;
}

// Maps each key of "forms" to its list of variants, in document order. One variant that cannot be
// read fails the whole formula, and the keys are not compared with the formula's symbols.
LoadResult<TextMap<std::vector<FormVariant>>> read_forms(const json::Value& value) {
    const json::Value& entries = field(value, "forms");
    if (!entries.is_object()) return load_failure("no forms");
    TextMap<std::vector<FormVariant>> forms;
    for (const json::Member& entry : entries.as_object()) {
        // An empty array passes and leaves its key with no variants; a single object not wrapped
        // in an array does not.
        if (!entry.value.is_array()) return load_failure("bad forms");
        std::vector<FormVariant> variants;
        for (const json::Value& element : entry.value.as_array()) {
            auto variant = read_variant(element);
            if (!variant) return load_failure(std::move(variant).error());
            variants.push_back(std::move(*variant));
        }
        // Should a key occur twice, the later list replaces the earlier one, whereas a lookup
        // through field would take the first.
        forms.insert_or_assign(entry.key, std::move(variants));
    }
    return forms;
}

}  // namespace

// The order of the steps decides which message a document with several faults gets: symbols, then
// forms, then "residual_terms", then "residual_bounded". The text, list and flag fields between
// them cannot fail; they fall back to empty or false.
LoadResult<Formula> read_formula(const json::Value& value) {
    Formula formula;
    // The key names the formula in the messages of its symbols' defaults.
    const std::string key = text_field(value, "key");
    auto symbols = read_symbols(key, value);
    if (!symbols) return load_failure(std::move(symbols).error());
    formula.symbols = std::move(*symbols);
    auto forms = read_forms(value);
    if (!forms) return load_failure(std::move(forms).error());
    formula.forms = std::move(*forms);

    formula.key = key;
    formula.name = text_field(value, "name");
    formula.equation = text_field(value, "equation");
    formula.lhs = text_field(value, "lhs");
    formula.assumptions = text_list_field(value, "assumptions");
    formula.requires_ = text_list_field(value, "requires");
    formula.excludes = text_list_field(value, "excludes");
    formula.dimensions_consistent = flag_field(value, "dimensions_consistent", false);
    auto residual_terms = required_expr_list(value, "residual_terms");
    if (!residual_terms) return load_failure(std::move(residual_terms).error());
    formula.residual_terms = std::move(*residual_terms);
    auto residual_bounded = required_expr_list(value, "residual_bounded");
    if (!residual_bounded) return load_failure(std::move(residual_bounded).error());
    formula.residual_bounded = std::move(*residual_bounded);
    formula.family = text_field(value, "family");
    formula.examples = text_list_field(value, "examples");
    return formula;
}

}  // namespace qo::detail
