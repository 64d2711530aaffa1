// Building the figure context of a solved answer, and writing a varied
// value back into the request's inputs.
#include "figures/figure_context.h"

#include <algorithm>
#include <cmath>

#include "qo/core/coerce.h"
#include "qo/core/number_format.h"
#include "qo/figures/figure_inputs.h"
#include "qo/figures/svg_document.h"
#include "qo/figures/svg_number.h"
#include "qo/pack/pack.h"
#include "qo/text/utf8.h"

namespace qo {
namespace {

// Turns a solved answer into the FigureContext that figures read, and writes a varied number back
// into the request's inputs as text. build_figure_context fetches the result rows first and stops
// if there are none; the primary name then steers the choice of plotted outputs, and both steer
// the note, so that order matters. A row counts as numeric here when its value reads as one finite
// JSON number. The context holds only a view of the inputs, and its declared inputs point into the
// pack, so both must outlive it.
bool numeric_row(const ResultRow& row) { return json_finite_number(row.value).has_value(); }

// Anchors on the primary row if it is numeric, else on the first numeric row, and adds rows that
// can share its axis. Only when no row is numeric does it look for a short number list, whose
// entries are then referenced by index.
std::vector<OutputRef> answer_group(std::span<const ResultRow> rows, std::string_view primary) {
    std::vector<OutputRef> plotted;
    const ResultRow* anchor = nullptr;
    for (const ResultRow& row : rows)
        if (numeric_row(row) && row.name == primary) {
            anchor = &row;
            break;
        }
    if (anchor == nullptr)
        for (const ResultRow& row : rows)
            if (numeric_row(row)) {
                anchor = &row;
                break;
            }
    if (anchor != nullptr) {
        plotted.push_back({anchor->name, std::nullopt});
        // Without a real unit nothing shows that other rows are comparable, so the anchor stands
        // alone.
        if (anchor->unit.empty() || anchor->unit == "1") return plotted;
        const double a = *json_finite_number(anchor->value);
        for (const ResultRow& row : rows) {
            if (plotted.size() >= 3) break;
            if (&row == anchor || !numeric_row(row) || row.name == anchor->name || row.unit != anchor->unit) continue;
            const double b = *json_finite_number(row.value);
            // Zero has no usable ratio and would divide by zero below.
            if (a == 0 || b == 0) continue;
            // Signs are ignored and the larger size is divided by the smaller: 2 and -50 give 25
            // and share the plot, 2 and 70 give 35 and do not.
            const double ratio = std::max(std::fabs(a) / std::fabs(b), std::fabs(b) / std::fabs(a));
            if (ratio <= 30) plotted.push_back({row.name, std::nullopt});
        }
        return plotted;
    }
    std::vector<const ResultRow*> ordered;
    for (const ResultRow& row : rows)
        if (row.name == primary) ordered.push_back(&row);
    for (const ResultRow& row : rows)
        if (row.name != primary) ordered.push_back(&row);
    for (const ResultRow* row : ordered) {
        if (!row->value.is_array()) continue;
        const json::Array& items = row->value.as_array();
        if (items.empty() || items.size() > 400) continue;
        auto numbers = json_number_list(items);
        // A list of five or six numbers is accepted, but only its first four entries are plotted.
        if (!numbers || numbers->size() > 6) continue;
        for (std::size_t i = 0; i < std::min<std::size_t>(numbers->size(), 4); ++i)
            plotted.push_back({row->name, i});
        return plotted;
    }
    return plotted;
}

std::optional<std::string> first_text_output(std::span<const ResultRow> rows) {
    for (const ResultRow& row : rows) {
        if (!short_value_text(row.value)) continue;
        // The second test matches anywhere in the name, so "closed_form" and "formula" are both
        // passed over.
        if (row.name.ends_with("_exact") || row.name.find("form") != std::string::npos) continue;
        return row.name;
    }
    return std::nullopt;
}

// Needs at least one row, because the last fallback takes rows[0]. The lead is the primary row if
// it has a value line, else the first plotted output when that is a whole row rather than a list
// entry.
std::string note_line(std::span<const ResultRow> rows, std::string_view primary,
                      std::span<const OutputRef> plotted) {
    const ResultRow* chosen = nullptr;
    for (const ResultRow& row : rows)
        if (row.name == primary && value_line(row)) {
            chosen = &row;
            break;
        }
    if (chosen == nullptr && !plotted.empty() && !plotted[0].entry) chosen = find_row(rows, plotted[0].name);
    if (chosen == nullptr) chosen = &rows[0];
    std::string note = value_line(*chosen).value_or("");
    if (numeric_row(*chosen)) {
        for (const ResultRow& row : rows) {
            if (utf8::length(note) > 34) break;
            if (row.name == chosen->name) continue;
            auto line = value_line(row);
            if (!line) continue;
            // Lengths are in characters, not bytes. A note of 30 takes a line of 25 but not one of
            // 26; with the three-character separator the result stays within the final 64. The
            // loop ends here either way, so at most one line is added.
            if (utf8::length(note) + utf8::length(*line) <= 55) note += ";  " + *line;
            break;
        }
    } else {
        for (const ResultRow& row : rows) {
            if (row.name == chosen->name || !numeric_row(row)) continue;
            auto line = value_line(row);
            if (line) {
                // When the pair would be too long, the number goes ahead of the text so that it
                // leads the note before shortening.
                if (utf8::length(note) + utf8::length(*line) > 60)
                    note = *line + ";  " + note;
                else
                    note += ";  " + *line;
            }
            break;
        }
    }
    return shorten_text(note, 64);
}

}  // namespace

// A procedure takes precedence over a formula with the same key, and an unknown key gives an empty
// list.
std::vector<DeclaredInput> declared_inputs(const Pack& pack, std::string_view key) {
    std::vector<DeclaredInput> declared;
    if (const Procedure* procedure = pack.find_procedure(key)) {
        for (const InputSpec& spec : procedure->inputs) {
            DeclaredInput d;
            d.name = spec.symbol;
            d.label = spec.meaning;
            d.type = spec.type.empty() ? "number" : spec.type;
            if (const QuantityKind* kind = pack.find_kind(spec.kind)) d.unit = kind->unit == "1" ? "" : kind->unit;
            if (d.type == "boolean") d.choices = {"true", "false"};
            if (d.type == "choice") d.choices = spec.choices;
            if (spec.min) d.lower = spec.min->value;
            if (spec.max) d.upper = spec.max->value;
            // Raises the lower bound to 0 but never loosens it: a declared minimum of -5 becomes
            // 0, while 2 stays.
            if (spec.kind == "nonnegative" && (!d.lower || *d.lower < 0)) d.lower = 0.0;
            d.spec = &spec;
            declared.push_back(std::move(d));
        }
        return declared;
    }
    if (const Formula* formula = pack.find_formula(key)) {
        for (const FormulaSymbol& symbol : formula->symbols) {
            DeclaredInput d;
            d.name = symbol.name;
            d.label = symbol.desc;
            d.type = "number";
            declared.push_back(std::move(d));
        }
    }
    return declared;
}

const DeclaredInput* find_declared(std::span<const DeclaredInput> declared, std::string_view name) {
    for (const DeclaredInput& d : declared)
        if (d.name == name) return &d;
    return nullptr;
}

std::optional<CoercedInput> coerce_declared(std::span<const DeclaredInput> declared, const NamedInput& input) {
    const DeclaredInput* d = find_declared(declared, input.name);
    if (d == nullptr || d->spec == nullptr) return std::nullopt;
    CoerceResult coerced = coerce_input(*d->spec, input.value);
    if (!coerced) return std::nullopt;
    return std::move(*coerced);
}

std::optional<FigureContext> build_figure_context(const Pack& pack, std::string_view key,
                                                  std::span<const NamedInput> inputs, const SolveResult& solved) {
    FigureContext context;
    context.rows = result_rows(pack, key, solved);
    // note_line relies on this check, as it reads the first row without testing.
    if (context.rows.empty()) return std::nullopt;
    if (const Procedure* procedure = pack.find_procedure(key))
        context.primary = procedure->primary;
    else if (solved.target)
        context.primary = *solved.target;
    context.plotted = answer_group(context.rows, context.primary);
    context.text_output = first_text_output(context.rows);
    context.note = note_line(context.rows, context.primary, context.plotted);
    context.declared = declared_inputs(pack, key);
    context.inputs = inputs;
    return context;
}

// The first form that applies wins: a number inside a text, a list or matrix element, an integer,
// then a plain number. Only the plain number gets its unit appended.
std::vector<NamedInput> inputs_with_number(std::span<const NamedInput> inputs, const VariedInput& varied, double x) {
    std::string text;
    if (varied.number_template) {
        const NumberTemplate& t = *varied.number_template;
        // Replaces the characters from start up to, not including, end: "n=12 k" with start 2, end
        // 4 and x 7 becomes "n=7 k". Both offsets must lie within the text, or substr throws.
        text = t.text.substr(0, t.start) + std::to_string(rounded_int64(x)) + t.text.substr(t.end);
    } else if (varied.element) {
        std::vector<double> values = varied.element->base;
        if (varied.element->index < values.size()) values[varied.element->index] = x;
        if (!varied.element->matrix) {
            for (std::size_t i = 0; i < values.size(); ++i) text += (i > 0 ? ", " : "") + float_repr(values[i]);
        } else {
            // A row length of 0 is read as 1 to keep the remainder below defined. With length 2,
            // values a, b, c, d are written "a b; c d".
            const std::size_t row = varied.element->row_length == 0 ? 1 : varied.element->row_length;
            for (std::size_t i = 0; i < values.size(); ++i) {
                if (i > 0) text += i % row == 0 ? "; " : " ";
                text += float_repr(values[i]);
            }
        }
    } else if (varied.integer) {
        text = std::to_string(rounded_int64(x));
    } else {
        text = float_repr(x);
        if (!varied.unit.empty()) text += " " + varied.unit;
    }
    return inputs_with_text(inputs, varied.name, text);
}

}  // namespace qo
