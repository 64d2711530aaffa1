// The choice bars: the answer for every choice of the first boolean or
// choice input whose choices change it, the user's choice highlighted.
#include <algorithm>
#include <cmath>

#include "figures/figure_readers.h"
#include "figures/live_kinds.h"
#include "qo/figures/bar_chart.h"
#include "qo/figures/figure_text.h"
#include "qo/figures/svg_document.h"
#include "qo/text/utf8.h"

namespace qo {
namespace {

std::string trimmed(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// At least two values, not all equal.
bool values_differ(std::span<const std::optional<double>> values) {
    std::vector<double> present;
    for (const auto& v : values)
        if (v) present.push_back(*v);
    // With one value or none there is nothing to compare, and minmax_element must not be
    // dereferenced on an empty vector.
    if (present.size() < 2) return false;
    const auto [lo, hi] = std::minmax_element(present.begin(), present.end());
    // The tolerance is relative to the larger magnitude, so 5 and 5 + 1e-13 count as equal. Two
    // zeros give 0 > 0 and are equal too.
    return *hi - *lo > 1e-12 * std::max(std::fabs(*lo), std::fabs(*hi));
}

}  // namespace

// Tries the inputs in order and returns the figure of the first one whose choices change the first
// plotted output. An input that fails a test is passed over, and none is returned when all of them
// fail.
std::optional<FigureDraft> choice_bars_figure(SampleBudget& budget, const FigureContext& context) {
    if (context.plotted.empty() || context.inputs.empty() || context.declared.empty()) return std::nullopt;
    const OutputRef& answer = context.plotted[0];
    for (const NamedInput& input : context.inputs) {
        const DeclaredInput* d = find_declared(context.declared, input.name);
        if (d == nullptr || (d->type != "boolean" && d->type != "choice")) continue;
        const std::size_t n = d->choices.size();
        // The user's own choice is read from the existing rows, so n choices need n - 1 solves.
        // Testing n < 2 first also keeps n - 1 from wrapping.
        if (n < 2 || n > 12 || samples_left(budget) < n - 1) continue;
        const std::string current = trimmed(input_value_text(input.value).value_or(""));
        std::vector<std::optional<double>> values;
        std::vector<std::size_t> highlighted;
        for (const std::string& choice : d->choices) {
            // Only the first match is highlighted. A repeated choice text is solved like the
            // others.
            if (choice == current && highlighted.empty()) {
                // Each choice adds exactly one value, so values.size() is the index of the current
                // choice and of its bar.
                highlighted.push_back(values.size());
                values.push_back(output_ref_number(context.rows, answer));
                continue;
            }
            std::optional<double> value;
            if (auto solved = solve_sample(budget, inputs_with_text(context.inputs, input.name, choice)))
                value = output_ref_number(result_rows(budget.pack, budget.key, *solved), answer);
            // A failed solve still stores an empty value, which keeps values aligned with
            // d->choices in the chart and the caption.
            values.push_back(value);
        }
        if (!values_differ(values)) continue;
        const std::string y_label = series_label(context.rows, answer);
        const std::string x_label = capitalize_first(shorten_text(d->label, 50));
        // The empty name is not shown, since category_bar_chart draws a legend only for two or
        // more series.
        BarSeries series{"", values};
        FigureDraft draft;
        draft.body = category_bar_chart(d->choices, std::span(&series, 1), highlighted, x_label, y_label, context.note);
        draft.title = shorten_text(strip_paren_suffix(y_label), 60) + " for each choice of " +
                      lowercase_leading_word(shorten_text(d->label, 50));
        std::string lines;
        for (const std::string& line : sample_lines(d->choices, values)) lines += (lines.empty() ? "" : "; ") + line;
        draft.caption = capitalize_first(strip_paren_suffix(y_label)) + " for every choice of " + input.name +
                        ", every other input as you entered it (highlighted: your choice). " + lines + ".";
        return draft;
    }
    return std::nullopt;
}

}  // namespace qo
