// The figures of letter texts: how far each letter moved between a text
// input and a text answer, and the answer over growing prefixes of one text
// (a curve) or of two texts (a heat grid).
#include <algorithm>
#include <cmath>

#include "figures/figure_readers.h"
#include "figures/heat_grid.h"
#include "figures/live_kinds.h"
#include "figures/prefix_sampling.h"
#include "qo/core/number_format.h"
#include "qo/figures/bar_chart.h"
#include "qo/figures/curve_plot.h"
#include "qo/figures/figure_text.h"
#include "qo/figures/svg_document.h"
#include "qo/text/utf8.h"

namespace qo {
namespace {

// Draws figures from texts, either by comparing letters or by solving again with shortened inputs.
// letter_shift_figure needs no solving: it pairs a text input with a text answer of equal letter
// count. prefix_figure spends samples from the shared budget, through answer_in, and picks a curve
// for one text or a heat grid for two. In both, the full input's value comes from the existing
// rows instead of a new solve. Too few answers give no draft.
std::string ascii_letters(std::string_view text) {
    std::string out;
    for (char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) out += c;
    return out;
}

// Relies on ASCII small letters lying 32 above the capitals; other characters pass through.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// k counts characters. Turning it into a byte offset keeps a multi-byte character from being
// split.
std::string prefix(std::string_view text, std::size_t k) { return std::string(text.substr(0, utf8::byte_offset(text, k))); }

// A sample that cannot be solved and an answer that is not a usable number both come back as none,
// so callers treat them alike as a gap.
std::optional<double> answer_in(SampleBudget& budget, std::span<const NamedInput> inputs, const OutputRef& answer) {
    auto solved = solve_sample(budget, inputs);
    if (!solved) return std::nullopt;
    return output_ref_number(result_rows(budget.pack, budget.key, *solved), answer);
}

// The caller must make sure that context.plotted is not empty, since the first entry is read at
// once.
std::optional<FigureDraft> prefix_series(SampleBudget& budget, const FigureContext& context, const std::string& name,
                                         const std::string& text) {
    const OutputRef& answer = context.plotted[0];
    const std::string y_label = series_label(context.rows, answer);
    const auto own = output_ref_number(context.rows, answer);
    const std::size_t length = utf8::length(text);
    // At most 40 lengths are asked for, fewer when the budget has fewer samples left.
    const std::size_t k = static_cast<std::size_t>(std::min<uint64_t>(samples_left(budget), 40));
    std::vector<PlotPoint> points;
    std::vector<double> present;
    for (std::size_t l : prefix_lengths(length, k)) {
        // The full length takes the value already in the rows, which saves a sample and makes the
        // last point agree with the shown answer.
        const auto v = l == length ? own : answer_in(budget, inputs_with_text(context.inputs, name, prefix(text, l)), answer);
        // A failed length stays in the list marked absent, with 0 as a filler; the filler does not
        // enter the range test below.
        points.push_back({v.has_value(), static_cast<double>(l), v.value_or(0)});
        if (v) present.push_back(*v);
    }
    // Three answers are the least for a curve, and the full input's own value is needed for the
    // marked point and the caption.
    if (present.size() < 3 || !own) return std::nullopt;
    const auto [lo, hi] = std::minmax_element(present.begin(), present.end());
    // A flat curve is dropped. The tolerance is relative to the larger end, so tiny and huge
    // answers are judged alike; when both ends are 0 the test is 0 > 0 and also fails.
    if (!(*hi - *lo > 1e-12 * std::max(std::fabs(*lo), std::fabs(*hi)))) return std::nullopt;
    const Curve curve{"", points};
    FigureDraft draft;
    draft.body = curve_plot(std::span(&curve, 1), {}, 1, static_cast<double>(length), "Length of the prefix of " + name,
                            y_label, MarkPoint{static_cast<double>(length), *own}, "your full input", context.note,
                            true, false);
    draft.title = shorten_text(strip_paren_suffix(y_label), 50) + " for growing prefixes of " + name;
    draft.caption = capitalize_first(strip_paren_suffix(y_label)) + " for the first 1, 2, ... letters of " + name +
                    "; the last point is your full input (" + output_ref_name(answer) + " = " + format_sig(*own, 4) +
                    ").";
    return draft;
}

std::optional<FigureDraft> prefix_table(SampleBudget& budget, const FigureContext& context,
                                        const std::pair<std::string, std::string>& first,
                                        const std::pair<std::string, std::string>& second) {
    // The square root gives the largest side whose square fits the remaining samples: 8 left gives
    // 2 and no figure, 9 gives 3, and from 100 on the side is held at 10.
    const auto n = static_cast<std::size_t>(std::floor(std::sqrt(static_cast<double>(samples_left(budget)))));
    if (n <= 2) return std::nullopt;
    const std::size_t k = std::min<std::size_t>(n, 10);
    const OutputRef& answer = context.plotted[0];
    const std::size_t l1 = utf8::length(first.second);
    const std::size_t l2 = utf8::length(second.second);
    const std::vector<std::size_t> rows = prefix_lengths(l1, k);
    const std::vector<std::size_t> columns = prefix_lengths(l2, k);
    const auto own = output_ref_number(context.rows, answer);
    std::vector<std::vector<double>> cells;
    std::size_t finite = 0;
    for (std::size_t a : rows) {
        std::vector<double> row;
        for (std::size_t b : columns) {
            std::optional<double> v;
            // The pair of full texts is the solved input itself, so its cell costs no sample.
            if (a == l1 && b == l2) {
                v = own;
            } else {
                auto inputs = inputs_with_text(context.inputs, first.first, prefix(first.second, a));
                // The second replacement starts from the result of the first, so both shortened
                // texts are in place together.
                v = answer_in(budget, inputs_with_text(inputs, second.first, prefix(second.second, b)), answer);
            }
            finite += v ? 1 : 0;
            // NaN is how heat_grid recognises a missing cell.
            row.push_back(v.value_or(NAN));
        }
        cells.push_back(std::move(row));
    }
    // With three answers or fewer the grid would be mostly gaps or too small to show a pattern.
    if (finite <= 3) return std::nullopt;
    const std::string y_label = strip_paren_suffix(series_label(context.rows, answer));
    FigureDraft draft;
    draft.body = heat_grid(cells, prefix_labels(rows, first.second), prefix_labels(columns, second.second), context.note);
    draft.title = shorten_text(y_label, 50) + " for the prefixes of " + first.first + " and " + second.first;
    draft.caption = "Each cell: " + lowercase_leading_word(y_label) + " for the first letters of " + first.first +
                    " (row, its last letters shown) and of " + second.first +
                    " (column); the bottom-right cell is your full input.";
    return draft;
}

}  // namespace

// Takes the first declared text input and text row that fit together, in list order, and returns
// at once.
std::optional<FigureDraft> letter_shift_figure(const FigureContext& context) {
    for (const NamedInput& input : context.inputs) {
        const DeclaredInput* d = find_declared(context.declared, input.name);
        if (d == nullptr || d->type != "text") continue;
        const std::string a = ascii_letters(input_value_text(input.value).value_or(""));
        // The count is of letters after spaces, digits and punctuation are dropped: "Hi, Bob"
        // counts as 5.
        if (a.size() < 2 || a.size() > 400) continue;
        for (const ResultRow& row : context.rows) {
            if (!row.value.is_string()) continue;
            const std::string b = ascii_letters(row.value.as_string());
            // Letters are paired by position, so both texts must have the same number of them.
            if (b.size() != a.size()) continue;
            bool differs = false;
            // Case is ignored, so an answer that merely changes case counts as unmoved and is
            // passed over.
            for (std::size_t i = 0; i < a.size(); ++i) differs = differs || upper(a[i]) != upper(b[i]);
            if (!differs) continue;
            std::vector<std::string> labels;
            BarSeries shifts;
            for (std::size_t i = 0; i < a.size() && i < 40; ++i) {
                labels.push_back(std::string{a[i], b[i]});
                // The remainder of a negative number is negative in C++, so 26 is added and the
                // remainder taken again. X to A is 65 - 88 = -23, which becomes 3, the forward
                // distance with wrapping.
                shifts.values.emplace_back(static_cast<double>(((upper(b[i]) - upper(a[i])) % 26 + 26) % 26));
            }
            // Up to 400 letters are accepted but 40 bars drawn, so title and caption both say when
            // the chart is partial.
            const std::string first40 = a.size() > 40 ? " (first 40 letters)" : "";
            FigureDraft draft;
            draft.body = category_bar_chart(labels, std::span(&shifts, 1), {}, "Letter (in, out)",
                                            "Shift in the alphabet", context.note);
            draft.title = "How far each letter of " + input.name + " moves" + first40;
            draft.caption = "For each letter of " + input.name + " and the same position of " + row.name +
                            ": how many places along the alphabet (A to Z, wrapping round) it moved" + first40 + ".";
            return draft;
        }
    }
    return std::nullopt;
}

std::optional<FigureDraft> prefix_figure(SampleBudget& budget, const FigureContext& context) {
    // Both builders read the first plotted output without checking, so the empty case has to end
    // here.
    if (context.plotted.empty()) return std::nullopt;
    const auto texts = letter_text_inputs(context, 2);
    // Two texts go to the grid, and if that gives nothing the curve is not tried instead.
    if (texts.size() == 2) return prefix_table(budget, context, texts[0], texts[1]);
    if (texts.size() == 1) return prefix_series(budget, context, texts[0].first, texts[0].second);
    return std::nullopt;
}

}  // namespace qo
