// The truth-table figure: the answer for every assignment of true and false,
// either to the names of an assignment list ("a = 1, b = 0") or to the
// variables of logic formulas, each cell a real extra solve.
#include <algorithm>
#include <cmath>

#include "figures/figure_readers.h"
#include "figures/live_kinds.h"
#include "figures/truth_charts.h"
#include "qo/core/number_format.h"
#include "qo/figures/figure_inputs.h"
#include "qo/figures/figure_text.h"
#include "qo/figures/svg_document.h"

namespace qo {
namespace {

// Builds a truth table by solving the problem again with text inputs rewritten for each assignment
// of true and false. The first text that reads as a list of assignments has its written values
// swapped; failing that, texts that read as logic formulas have their variables replaced by
// constants. Both ways draw solves from the shared budget, checking up front that enough remain,
// and give up with an empty result when too few answers come back. The finished columns go to a
// table for up to four variables and to a Karnaugh map above that, together with a title and
// caption.
struct TextInput {
    std::string name;
    std::string text;
};

// A formula text with the places where its variables occur. `start` and `end` of a use are offsets
// into this `text`, so the two must be kept together and unchanged.
struct FormulaInput {
    std::string name;
    std::string text;
    std::vector<VariableUse> uses;
};

// A JSON boolean (1 or 0) or a finite number.
std::optional<double> readable(const json::Value& value) {
    if (value.is_bool()) return value.as_bool() ? 1.0 : 0.0;
    return json_finite_number(value);
}

// Empty both when the row is missing and when its value is neither a boolean nor a finite number.
std::optional<double> row_value(std::span<const ResultRow> rows, std::string_view name) {
    const ResultRow* row = find_row(rows, name);
    return row != nullptr ? readable(row->value) : std::nullopt;
}

// One extra solve, the named output read from it.
std::optional<double> solve_for(SampleBudget& budget, std::span<const NamedInput> inputs, std::string_view name) {
    auto solved = solve_sample(budget, inputs);
    if (!solved) return std::nullopt;
    return row_value(result_rows(budget.pack, budget.key, *solved), name);
}

std::vector<TextInput> text_inputs(const FigureContext& context) {
    std::vector<TextInput> out;
    for (const NamedInput& input : context.inputs) {
        const DeclaredInput* d = find_declared(context.declared, input.name);
        // Inputs without a declaration, or declared as another type, are left out even if their
        // value could be shown as text.
        if (d == nullptr || d->type != "text") continue;
        if (auto text = input_value_text(input.value)) out.push_back({input.name, *text});
    }
    return out;
}

std::string joined(std::span<const std::string> items, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) out += (i > 0 ? std::string(separator) : "") + items[i];
    return out;
}

bool all_upper_letters(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The spelling of a bit styled after the value written in its place.
std::string spelled_like(std::string_view written, bool bit) {
    std::string word;
    if (written == "0" || written == "1") return bit ? "1" : "0";
    const bool letter = written.size() == 1 && std::string_view("tTfF").find(written[0]) != std::string_view::npos;
    word = letter ? (bit ? "t" : "f") : (bit ? "true" : "false");
    // A lone "T" counts as all upper case and is handled here, giving "T" or "F". Subtracting 32
    // turns an ASCII lower-case letter into its capital.
    if (all_upper_letters(written))
        std::transform(word.begin(), word.end(), word.begin(), [](char c) { return static_cast<char>(c - 32); });
    else if (!written.empty() && written[0] >= 'A' && written[0] <= 'Z')
        word[0] = static_cast<char>(word[0] - 32);
    return word;
}

// Ignores case; any spelling other than "true", "t" or "1" counts as false.
bool written_true(std::string_view value) {
    std::string lower(value);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
    return lower == "true" || lower == "t" || lower == "1";
}

// Tabulates the shown output over every combination of the listed names, changing one text input
// and keeping the others as entered.
std::optional<FigureDraft> assignment_table(const FigureContext& context, SampleBudget& budget, const TextInput& input,
                                            const std::vector<LogicAssignment>& assignments, const ResultRow& shown) {
    const std::size_t k = assignments.size();
    const std::size_t rows = std::size_t{1} << k;
    // The user's own assignment needs no solve, so three names, with 8 rows, need 7 samples left.
    if (samples_left(budget) + 1 < rows) return std::nullopt;
    std::vector<std::string> names;
    std::size_t yours = 0;
    for (const LogicAssignment& a : assignments) {
        names.push_back(a.name);
        // Builds the row number with the first name as the highest bit, matching
        // `assignment_bits`. For "a = 1, b = 0" it goes 0, 1, 2, so row 2 is ringed.
        yours = yours * 2 + (written_true(std::string_view(input.text).substr(a.value_start, a.value_end - a.value_start)) ? 1 : 0);
    }
    TruthColumn column{shown.name, std::vector<std::optional<double>>(rows)};
    for (std::size_t i = 0; i < rows; ++i) {
        // Reuses the value already on display, which also keeps the ringed entry equal to the
        // answer the user sees.
        if (i == yours) {
            column.values[i] = readable(shown.value);
            continue;
        }
        std::string text;
        std::size_t from = 0;
        const std::vector<int> bits = assignment_bits(k, i);
        // Copies the stretches between values untouched and replaces just the values, so names and
        // separators survive. The assignments must be in text order without overlap, or
        // `value_start - from` would wrap. Row 1 of "a = 1, b = 0" becomes "a = 0, b = 1".
        for (std::size_t j = 0; j < k; ++j) {
            const LogicAssignment& a = assignments[j];
            text += input.text.substr(from, a.value_start - from);
            text += spelled_like(std::string_view(input.text).substr(a.value_start, a.value_end - a.value_start), bits[j] != 0);
            from = a.value_end;
        }
        text += input.text.substr(from);
        column.values[i] = solve_for(budget, inputs_with_text(context.inputs, input.name, text), shown.name);
    }
    std::size_t answered = 0;
    std::size_t nonzero = 0;
    for (const auto& v : column.values) {
        answered += v ? 1 : 0;
        nonzero += v && *v != 0 ? 1 : 0;
    }
    // A single answer, possibly just the user's own, makes no comparison, so no figure is drawn.
    if (answered < 2) return std::nullopt;
    FigureDraft draft;
    draft.body = k <= 4 ? truth_table_chart(names, std::span(&column, 1), yours, context.note)
                        : karnaugh_map_chart(names, column.values, yours, context.note);
    const std::string all = joined(names, ", ");
    draft.title = "Truth table: " + shown.name + " for every value of " + shorten_text(all, 40);
    const auto value = readable(shown.value);
    draft.caption = capitalize_first(strip_paren_suffix(value_label(context.rows, shown.name))) + " for each of the " +
                    std::to_string(rows) + " assignments of 0 and 1 to " + all +
                    (k >= 5 ? " (cells ordered as a Karnaugh map)" : "") + ", each computed with that assignment as " +
                    input.name + " and your other inputs as entered; " + std::to_string(nonzero) + " of " +
                    std::to_string(rows) + " give a nonzero value. " + (k <= 4 ? "Ringed row" : "Ringed cell") +
                    ": your " + input.name + " (" + shorten_text(input.text, 40) + ") gives " + shown.name + " = " +
                    (value ? format_sig(*value, 4) : std::string()) + ".";
    return draft;
}

// Gives every formula input the same text, leaving the other inputs as they were. It works on a
// clone, so the context's inputs are not altered.
std::vector<NamedInput> with_formulas(std::span<const NamedInput> inputs, std::span<const FormulaInput> formulas,
                                      std::string_view text) {
    std::vector<NamedInput> out = clone_inputs(inputs);
    for (const FormulaInput& f : formulas) out = inputs_with_text(out, f.name, text);
    return out;
}

// Replaces each variable use by the constant for its bit. With variables a, b and bits 1, 0, "a
// and b" becomes "1 and 0". The uses must be in text order, and `bits` must be in the order of
// `variables`.
std::string substitute(const FormulaInput& f, std::span<const std::string> variables, std::span<const int> bits,
                       std::string_view true_text, std::string_view false_text) {
    std::string out;
    std::size_t from = 0;
    for (const VariableUse& use : f.uses) {
        out += f.text.substr(from, use.start - from);
        auto at = std::find(variables.begin(), variables.end(), use.name);
        // A name not found in `variables` is written as false.
        const bool bit = at != variables.end() && bits[static_cast<std::size_t>(at - variables.begin())] != 0;
        out += bit ? true_text : false_text;
        from = use.end;
    }
    return out + f.text.substr(from);
}

// The first result row that maps some of the variables to truth values.
std::optional<std::pair<std::string, std::size_t>> ringed_row(std::span<const ResultRow> rows,
                                                              std::span<const std::string> variables) {
    for (const ResultRow& row : rows) {
        if (!row.value.is_object()) continue;
        const json::Object& members = row.value.as_object();
        // An empty object would pass the member check below without testing anything and ring row
        // 0.
        if (members.empty() || members.size() > variables.size()) continue;
        bool fits = true;
        for (const json::Member& m : members)
            fits = fits && std::find(variables.begin(), variables.end(), m.key) != variables.end() &&
                   (m.value.is_bool() || json_finite_number(m.value));
        if (!fits) continue;
        std::size_t ring = 0;
        for (const std::string& v : variables) {
            // A variable the row doesn't mention counts as false. With variables a, b, c and a row
            // holding a = true, c = true, the number is binary 101, row 5.
            const json::Value* e = row.value.find(v);
            const bool on = e != nullptr && (e->is_bool() ? e->as_bool() : json_finite_number(*e).value_or(0) != 0);
            ring = ring * 2 + (on ? 1 : 0);
        }
        return std::pair{row.name, ring};
    }
    return std::nullopt;
}

// Finds truth values through a boolean answer of the problem rather than evaluating formulas here.
// It first learns which constant spelling solves, then which formulas sway the answer, then fills
// a column for each of those and, where needed, one for the answer itself.
std::optional<FigureDraft> formula_table(const FigureContext& context, SampleBudget& budget,
                                         std::span<const TextInput> texts) {
    const ResultRow* answer = find_row(context.rows, context.primary);
    // Prefers the primary output, but falls back to the first boolean row, since the comparisons
    // below need an answer with two values.
    if (answer == nullptr || !answer->value.is_bool()) {
        answer = nullptr;
        for (const ResultRow& row : context.rows)
            if (row.value.is_bool()) {
                answer = &row;
                break;
            }
    }
    if (answer == nullptr) return std::nullopt;
    std::vector<FormulaInput> formulas;
    std::vector<std::string> variables;
    for (const TextInput& t : texts)
        if (auto reading = read_formula(t.text)) {
            formulas.push_back({t.name, t.text, reading->uses});
            for (const VariableUse& use : reading->uses) variables.push_back(use.name);
        }
    if (formulas.empty()) return std::nullopt;
    // Formulas may share variables, so the names are merged. The sorted order fixes the meaning of
    // the bits from here on, and `unique` needs it to bring duplicates together.
    std::sort(variables.begin(), variables.end());
    variables.erase(std::unique(variables.begin(), variables.end()), variables.end());
    if (variables.size() > 6) return std::nullopt;
    const std::size_t n = variables.size();
    const std::size_t rows = std::size_t{1} << n;
    // The least that can be useful is one baseline solve and one full column: three variables need
    // 9 samples.
    if (samples_left(budget) < rows + 1) return std::nullopt;
    std::string true_text = "1";
    std::string false_text = "0";
    // The baseline is the answer with every formula replaced by true. If "1" gives no answer,
    // "true" is tried, and the spelling that works is used in all later solves.
    auto baseline = solve_for(budget, with_formulas(context.inputs, formulas, "1"), answer->name);
    if (!baseline) {
        baseline = solve_for(budget, with_formulas(context.inputs, formulas, "true"), answer->name);
        if (!baseline) return std::nullopt;
        true_text = "true";
        false_text = "false";
    }
    const std::vector<NamedInput> base = with_formulas(context.inputs, formulas, true_text);
    std::vector<const FormulaInput*> matter;
    for (const FormulaInput& f : formulas) {
        const uint64_t left = samples_left(budget);
        // Reserves a full column for each formula already chosen, one for this formula and one for
        // the answer, with one sample more for the probe below. With 4 rows and one formula
        // chosen, 3 * 4 = 12 must fit, so at least 13 must be left. A formula that doesn't fit
        // gets no column but is still substituted in the answer column. The test for 0 stops the
        // unsigned subtraction from wrapping.
        if ((matter.size() + 2) * rows > (left == 0 ? 0 : left - 1)) continue;
        auto v = solve_for(budget, inputs_with_text(base, f.name, false_text), answer->name);
        // Making this formula alone false must change the answer; otherwise the answer carries no
        // information about its value.
        if (v && *v != *baseline) matter.push_back(&f);
    }
    std::vector<TruthColumn> columns;
    for (const FormulaInput* f : matter) {
        TruthColumn column{f->name, std::vector<std::optional<double>>(rows)};
        for (std::size_t i = 0; i < rows; ++i) {
            const std::vector<int> bits = assignment_bits(n, i);
            auto v = solve_for(budget, inputs_with_text(base, f->name, substitute(*f, variables, bits, true_text, false_text)),
                               answer->name);
            // The other formulas are held true, so an answer equal to the baseline means this
            // formula was true in the row. That works whether the baseline is 1 or 0: with a
            // baseline of 0, an answer of 1 is recorded as false.
            if (v) column.values[i] = *v == *baseline ? 1.0 : 0.0;
        }
        columns.push_back(std::move(column));
    }
    // A lone formula that sways the answer is fully described by its own column, so the answer
    // column and its solves are dropped.
    const bool single = formulas.size() == 1 && matter.size() == 1;
    if (!single) {
        TruthColumn column{answer->name, std::vector<std::optional<double>>(rows)};
        // Here the same row is applied to every formula at once and the answer is stored as it
        // comes, without comparing it to the baseline.
        for (std::size_t i = 0; i < rows; ++i) {
            const std::vector<int> bits = assignment_bits(n, i);
            std::vector<NamedInput> inputs = clone_inputs(context.inputs);
            for (const FormulaInput& f : formulas)
                inputs = inputs_with_text(inputs, f.name, substitute(f, variables, bits, true_text, false_text));
            column.values[i] = solve_for(budget, inputs, answer->name);
        }
        // Must stay last: the map, the count of true rows and the single-formula caption all read
        // `columns.back()`.
        columns.push_back(std::move(column));
    }
    // One column with two values is enough. Formulas without variables give a single row, so they
    // end here without a figure.
    const bool answered = std::any_of(columns.begin(), columns.end(), [](const TruthColumn& c) {
        return std::count_if(c.values.begin(), c.values.end(), [](const auto& v) { return v.has_value(); }) >= 2;
    });
    if (!answered) return std::nullopt;
    const auto ring = ringed_row(context.rows, variables);
    std::optional<std::size_t> ring_row;
    if (ring) ring_row = ring->second;
    std::size_t true_rows = 0;
    for (const auto& v : columns.back().values) true_rows += v && *v != 0 ? 1 : 0;

    std::vector<std::string> formula_names;
    for (const FormulaInput& f : formulas) formula_names.push_back(f.name);
    FigureDraft draft;
    // The table shows every column, while the map has room for one value per cell and takes the
    // last column.
    draft.body = n <= 4 ? truth_table_chart(variables, columns, ring_row, context.note)
                        : karnaugh_map_chart(variables, columns.back().values, ring_row, context.note);
    const std::string v_list = joined(variables, ", ");
    const std::string f_list = joined(formula_names, " and ");
    draft.title = "Truth table of " + shorten_text(f_list, 30) + " over " + shorten_text(v_list, 30);
    const std::string count = std::to_string(true_rows) + " of " + std::to_string(rows);
    draft.caption = "Every assignment of true (1) and false (0) to " + v_list + " (" + std::to_string(rows) + " " +
                    (n >= 5 ? "cells, ordered as a Karnaugh map" : "rows") +
                    "), each computed with the variables of " + f_list + " replaced by those values. ";
    if (single) {
        draft.caption += "Column " + columns.back().name + ": the formula's value in that row; " + count +
                         " rows make it true.";
    } else {
        std::vector<std::string> formula_columns;
        for (const TruthColumn& c : columns)
            if (c.name != answer->name) formula_columns.push_back(c.name);
        // The formula columns are described only where they are drawn, which the map doesn't do.
        if (n <= 4 && !matter.empty())
            draft.caption += "Columns " + joined(formula_columns, ", ") + ": each formula's value in that row; ";
        draft.caption += "column " + answer->name + " (" +
                         lowercase_leading_word(value_label(context.rows, answer->name)) +
                         "): the answer for that row's values alone; " + count + " rows give true.";
    }
    if (ring) {
        std::string items;
        // Decodes the ringed number with the same bit order that built it, so the caption names
        // the assignment the ring marks.
        const std::vector<int> bits = assignment_bits(n, ring->second);
        for (std::size_t i = 0; i < n; ++i)
            items += (i > 0 ? ", " : "") + variables[i] + " = " + (bits[i] != 0 ? "1" : "0");
        draft.caption += " Ringed: " + ring->first + " (" + items + ").";
    }
    return draft;
}

}  // namespace

// Chooses the output to show and which of the two readings applies. The primary output is used if
// it reads as a number or boolean, otherwise the first row that does; with none there is no
// figure.
std::optional<FigureDraft> truth_table_figure(const FigureContext& context, SampleBudget& budget) {
    const std::vector<TextInput> texts = text_inputs(context);
    const ResultRow* shown = find_row(context.rows, context.primary);
    if (shown == nullptr || !readable(shown->value)) {
        shown = nullptr;
        for (const ResultRow& row : context.rows)
            if (readable(row.value)) {
                shown = &row;
                break;
            }
    }
    if (shown == nullptr) return std::nullopt;
    // The first text that reads as assignments settles the matter: if its table comes back empty,
    // the formula reading isn't tried.
    for (const TextInput& t : texts)
        if (auto assignments = read_assignments(t.text)) return assignment_table(context, budget, t, *assignments, *shown);
    return formula_table(context, budget, texts);
}

}  // namespace qo
