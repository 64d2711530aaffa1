// Rows of a solved result and the short texts made from them.
#include "figures/figure_rows.h"

#include <cmath>

#include "qo/core/number_format.h"
#include "qo/figures/figure_inputs.h"
#include "qo/figures/figure_text.h"
#include "qo/figures/svg_document.h"
#include "qo/pack/pack.h"
#include "qo/text/utf8.h"

namespace qo {
namespace {

// Turns a solved result into named rows and those rows into short labels and lines for figures.
// result_rows builds the rows, and find_row is the lookup that value_label and series_label share.
// The json_ and complex_ readers are strict: one unusable part gives no value instead of a partial
// one, which lets value_line try one reading after another. Numbers in texts have four significant
// digits, and an empty unit or "1" is left out.
std::string unit_part(std::string_view unit) {
    if (unit.empty() || unit == "1") return {};
    return " " + std::string(unit);
}

std::string output_meaning(const Procedure& procedure, std::string_view symbol) {
    const OutputSpec* output = procedure.find_output(symbol);
    return output ? output->meaning : std::string();
}

// An unknown formula key or symbol name gives an empty text, which value_label and series_label
// later replace with the row's name.
std::string formula_desc(const Pack& pack, std::string_view key, std::string_view name) {
    const Formula* formula = pack.find_formula(key);
    if (formula == nullptr) return {};
    for (const FormulaSymbol& symbol : formula->symbols)
        if (symbol.name == name) return symbol.desc;
    return {};
}

}  // namespace

// The pointer refers into the caller's rows, so it is valid only as long as they are neither
// destroyed nor reallocated.
const ResultRow* find_row(std::span<const ResultRow> rows, std::string_view name) {
    for (const ResultRow& row : rows)
        if (row.name == name) return &row;
    return nullptr;
}

// A key that names a procedure gives one row per output value, in the result's order. Another key
// is taken as a formula and gives at most one row, for the solved target.
std::vector<ResultRow> result_rows(const Pack& pack, std::string_view key, const SolveResult& result) {
    std::vector<ResultRow> rows;
    if (const Procedure* procedure = pack.find_procedure(key)) {
        for (const OutputValue& v : result.values)
            rows.push_back({v.symbol, v.unit, output_meaning(*procedure, v.symbol), v.value});
        // Returns even when there are no values, so a procedure does not fall through to the
        // single-value formula branch.
        return rows;
    }
    if (!result.value) return rows;
    const std::string name = result.target.value_or("");
    // JSON has no number for infinity or NaN. The row is kept with a null value, so its name and
    // meaning can still be looked up.
    const json::Value value = std::isfinite(*result.value) ? json::Value::number_text(float_repr(*result.value))
                                                           : json::Value::null();
    rows.push_back({name, result.unit.value_or(""), formula_desc(pack, key, name), value});
    return rows;
}

// One item that is not a finite number rejects the whole list. An empty list is accepted and gives
// an empty vector, so callers that need entries must check for that.
std::optional<std::vector<double>> json_number_list(std::span<const json::Value> items) {
    std::vector<double> numbers;
    numbers.reserve(items.size());
    for (const json::Value& item : items) {
        auto x = json_finite_number(item);
        if (!x) return std::nullopt;
        numbers.push_back(*x);
    }
    return numbers;
}

std::optional<std::vector<std::vector<double>>> json_matrix(const json::Value& value) {
    if (!value.is_array()) return std::nullopt;
    const json::Array& items = value.as_array();
    if (items.empty() || items.size() > 40) return std::nullopt;
    std::vector<std::vector<double>> rows;
    for (const json::Value& item : items) {
        if (!item.is_array()) return std::nullopt;
        auto row = json_number_list(item.as_array());
        if (!row || row->empty() || row->size() > 40) return std::nullopt;
        // The first row sets the width and the others must match it: [[1,2],[3,4]] passes,
        // [[1,2],[3]] gives none.
        if (!rows.empty() && row->size() != rows[0].size()) return std::nullopt;
        rows.push_back(std::move(*row));
    }
    return rows;
}

std::optional<std::string> short_value_text(const json::Value& value) {
    if (value.is_bool()) return std::string(value.as_bool() ? "yes" : "no");
    // The limit counts characters, not bytes, so accented text is not cut off earlier than plain
    // ASCII.
    if (value.is_string() && utf8::length(value.as_string()) <= 48) return value.as_string();
    return std::nullopt;
}

// A plain finite number is read as a complex value with a zero imaginary part. An object needs
// both "re" and "im" as finite numbers.
std::optional<Complex> complex_of_json(const json::Value& value) {
    if (auto x = json_finite_number(value)) return Complex{*x, 0};
    if (!value.is_object()) return std::nullopt;
    const json::Value* re = value.find("re");
    const json::Value* im = value.find("im");
    if (re == nullptr || im == nullptr) return std::nullopt;
    auto r = json_finite_number(*re);
    auto i = json_finite_number(*im);
    if (!r || !i) return std::nullopt;
    return Complex{*r, *i};
}

std::string complex_text(Complex z) {
    if (z.im == 0) return format_sig(z.re, 4);
    // The sign is written as a separate word and the size through fabs, so re 3 and im -2 do not
    // come out as "3 + -2i".
    return format_sig(z.re, 4) + (z.im < 0 ? " - " : " + ") + format_sig(std::fabs(z.im), 4) + "i";
}

std::optional<std::string> value_line(const ResultRow& row) {
    // Plain numbers must be tried before complex ones. complex_of_json accepts them too, and its
    // line carries no unit.
    if (auto x = json_finite_number(row.value)) return row.name + " = " + format_sig(*x, 4) + unit_part(row.unit);
    if (auto z = complex_of_json(row.value)) return row.name + " = " + complex_text(*z);
    if (row.value.is_array()) {
        const json::Array& items = row.value.as_array();
        // An empty list, one over 400 entries or one with a non-number falls through to the end
        // and gives no line.
        if (!items.empty() && items.size() <= 400) {
            if (auto numbers = json_number_list(items)) {
                std::string joined;
                for (std::size_t i = 0; i < numbers->size() && i < 4; ++i) {
                    if (i > 0) joined += ", ";
                    joined += format_sig((*numbers)[i], 4);
                }
                // Four entries are written, and a fifth or later one shows as dots: 1 to 5 becomes
                // "[1, 2, 3, 4, ...]".
                if (numbers->size() >= 5) joined += ", ...";
                return row.name + " = [" + joined + "]" + unit_part(row.unit);
            }
        }
    }
    if (auto text = short_value_text(row.value)) return row.name + " = " + *text;
    return std::nullopt;
}

std::string value_label(std::span<const ResultRow> rows, std::string_view name) {
    const ResultRow* row = find_row(rows, name);
    if (row == nullptr) return std::string(name);
    return row->meaning.empty() ? row->name : row->meaning;
}

std::string output_ref_name(const OutputRef& output) {
    if (!output.entry) return output.name;
    // Entries are stored from zero but shown from one, so entry 0 of x reads "x[1]".
    return output.name + "[" + std::to_string(*output.entry + 1) + "]";
}

std::string series_label(std::span<const ResultRow> rows, const OutputRef& output) {
    const std::string entry_part = output.entry ? ", entry " + std::to_string(*output.entry + 1) : std::string();
    const ResultRow* row = find_row(rows, output.name);
    const std::string label = row != nullptr && !row->meaning.empty() ? row->meaning : output.name;
    std::string unit;
    if (row != nullptr && !row->unit.empty() && row->unit != "1") unit = " (" + row->unit + ")";
    // The label alone is shortened, before the entry and unit are added, so these survive a long
    // meaning. A meaning "flow rate" with entry 2 and unit m/s gives "Flow rate, entry 3 (m/s)".
    // The unit stands last in parentheses, where strip_paren_suffix can remove it.
    return shorten_text(capitalize_first(label), 48) + entry_part + unit;
}

// Works on a clone, so the caller's inputs stay as they were. If no input has the name, the result
// is a plain copy.
std::vector<NamedInput> inputs_with_text(std::span<const NamedInput> inputs, std::string_view name,
                                         std::string_view text) {
    std::vector<NamedInput> out = clone_inputs(inputs);
    for (NamedInput& input : out)
        if (input.name == name) input.value = InputValue::Text{std::string(text)};
    return out;
}

std::vector<std::string> sample_lines(std::span<const std::string> names,
                                      std::span<const std::optional<double>> values) {
    std::vector<std::string> lines;
    // Stops at the shorter of the two lists, so a name without a value slot gets no line. A slot
    // that is present but empty reads "no answer".
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
        lines.push_back(names[i] + ": " + (values[i] ? format_sig(*values[i], 4) : std::string("no answer")));
    return lines;
}

}  // namespace qo
