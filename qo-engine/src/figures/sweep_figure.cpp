// The sweep and sensitivity figure: samples to curves, labels and caption.
#include "figures/sweep_figure.h"

#include <algorithm>
#include <cmath>

#include "qo/core/number_format.h"
#include "qo/figures/curve_plot.h"
#include "figures/figure_readers.h"
#include "qo/figures/figure_text.h"
#include "qo/figures/svg_document.h"
#include "figures/sweep_points.h"
#include "qo/text/utf8.h"

namespace qo {
namespace {

// Turns the solved points of a sweep into a draft with curves, shaded bands, a marked point, title
// and caption. sweep_figure first has the samples collected within the budget, then gives up
// unless enough points were answered and they show either a changing number or a few distinct
// texts. It next trims the samples to the answered range plus the user's own value, and builds
// curves and bands from that same trimmed list. The pointer lists refer into the collected
// samples, which must not be resized or reordered while they are in use.
std::string unit_suffix(std::string_view unit) {
    if (unit.empty() || unit == "1") return {};
    return " " + std::string(unit);
}

// With one output or one remaining curve the axis carries the full label if it fits in 34
// characters, else the short name with its unit. Several curves share "Value", with the first
// output's unit when that output is not a single entry of a list.
std::string y_axis_label(const FigureContext& context, const VariedInput& varied, std::size_t series_kept) {
    if (series_kept == 0 || varied.outputs.empty()) return {};
    const OutputRef& primary = varied.outputs[0];
    const ResultRow* row = find_row(context.rows, primary.name);
    if (varied.outputs.size() == 1 || series_kept == 1) {
        std::string label = series_label(context.rows, primary);
        if (utf8::length(label) <= 34) return label;
        label = output_ref_name(primary);
        if (row != nullptr && !row->unit.empty() && row->unit != "1") label += " (" + row->unit + ")";
        return label;
    }
    if (!primary.entry && row != nullptr && !row->unit.empty() && row->unit != "1") return "Value (" + row->unit + ")";
    return "Value";
}

// Keeps the order of first appearance, so "A", "B", "A" gives "A", "B" and the caption lists the
// texts in sample order.
std::vector<std::string> distinct_texts(std::span<const std::string> texts) {
    std::vector<std::string> distinct;
    for (const std::string& t : texts)
        if (std::find(distinct.begin(), distinct.end(), t) == distinct.end()) distinct.push_back(t);
    return distinct;
}

}  // namespace

std::optional<FigureDraft> sweep_figure(SampleBudget& budget, const FigureContext& context,
                                        const VariedInput& varied, std::size_t n) {
    if (varied.outputs.empty() && !varied.text_output) return std::nullopt;
    SweepSamples collected = collect_sweep_samples(budget, context, varied, n);
    std::vector<SweepSample>& samples = collected.samples;

    std::vector<const SweepSample*> answered;
    for (const SweepSample& s : samples)
        if (s.answered()) answered.push_back(&s);
    const bool discrete = varied.integer || varied.step.has_value();
    // Two points suffice for an integer or stepped input, where the points themselves are the
    // result; a continuous curve needs three.
    if (answered.size() < (discrete ? 2u : 3u)) return std::nullopt;

    std::vector<std::string> texts;
    for (const SweepSample* s : answered)
        if (s->text) texts.push_back(*s->text);
    const std::vector<std::string> distinct = distinct_texts(texts);
    // Shading needs two to four different texts. One text throughout says nothing about the input,
    // and more than four rule shading out.
    const bool shading = texts.size() >= 2 && distinct.size() <= 4 && distinct.size() > 1;

    bool have_values = false;
    double smallest = 0;
    double largest = 0;
    for (const SweepSample* s : answered)
        for (const auto& o : s->outputs) {
            if (!o) continue;
            // The first value seeds both bounds; starting from 0 would make a constant output of 5
            // look as if it varied.
            if (!have_values) smallest = largest = *o;
            smallest = std::min(smallest, *o);
            largest = std::max(largest, *o);
            have_values = true;
        }
    // Flatness is relative to the largest magnitude, so rounding noise does not become a curve: 5
    // and 5 + 1e-12 are flat, while 1e-15 and 2e-15 are not. All zeros are flat too, as 0 >= 0.
    const bool flat =
        have_values && std::max(std::fabs(smallest), std::fabs(largest)) * 1e-12 >= largest - smallest;
    if ((!have_values || flat) && !shading) return std::nullopt;

    const double v = varied.value;
    double lo = v;
    double hi = v;
    double first_x = answered.front()->x;
    double last_x = answered.front()->x;
    for (const SweepSample* s : answered) {
        first_x = std::min(first_x, s->x);
        last_x = std::max(last_x, s->x);
    }
    // The user's value stays on the axis even when it lies outside the answered points: answers
    // from 2 to 8 with an input of 10 give an axis from 2 to 10.
    lo = std::min(first_x, v);
    hi = std::max(last_x, v);
    std::vector<const SweepSample*> kept;
    // Unanswered samples inside the range are kept on purpose, so that they enter the curves as
    // absent points and can be counted in the caption.
    for (const SweepSample& s : samples)
        if (s.x >= lo && s.x <= hi) kept.push_back(&s);

    std::vector<Curve> curves;
    for (std::size_t i = 0; i < varied.outputs.size(); ++i) {
        Curve curve{output_ref_name(varied.outputs[i]), {}};
        std::size_t present = 0;
        for (const SweepSample* s : kept) {
            const std::optional<double>& y = s->outputs[i];
            // The first field says whether the point is present; the 0 is only a filler for an
            // absent one.
            curve.points.push_back({y.has_value(), s->x, y.value_or(0)});
            present += y ? 1 : 0;
        }
        // A curve with fewer than two present points is dropped, so curves can be shorter than
        // varied.outputs, and the axis label is chosen by the count that remains.
        if (present >= 2) curves.push_back(std::move(curve));
    }
    std::vector<BandMark> bands;
    if (shading)
        for (const SweepSample* s : kept) bands.push_back({s->x, s->text});

    std::optional<double> y_user;
    if (!varied.outputs.empty()) y_user = output_ref_number(context.rows, varied.outputs[0]);
    // The point is marked only if the first output has a number in the result rows and the curves
    // are not flat; otherwise the label names the input alone.
    const bool marker = y_user.has_value() && !flat;
    const std::string X = varied_input_name(varied);
    const std::string x_text = format_sig(v, 4);
    const std::string Y = varied.outputs.empty() ? std::string() : output_ref_name(varied.outputs[0]);
    const std::string y_text = y_user ? format_sig(*y_user, 4) : std::string();
    const std::string mark_label = marker ? Y + " = " + y_text + " at " + X + " = " + x_text : "your " + X + " = " + x_text;

    std::optional<MarkPoint> mark;
    if (marker) mark = MarkPoint{v, *y_user};
    FigureDraft draft;
    draft.body = curve_plot(curves, bands, lo, hi, sweep_x_label(varied), y_axis_label(context, varied, curves.size()),
                            mark, mark_label, context.note, discrete, varied.logarithmic);

    // A flat number is not what the figure shows, so title and caption then name the text output
    // behind the shading.
    const std::string L = !varied.outputs.empty() && !flat
                              ? series_label(context.rows, varied.outputs[0])
                              : (varied.text_output ? value_label(context.rows, *varied.text_output) : std::string());
    draft.title = capitalize_first(shorten_text(strip_paren_suffix(L), 60)) + " as " +
                  lowercase_leading_word(shorten_text(varied.label, 50)) + " varies";

    const std::string u = unit_suffix(varied.unit);
    // The caption quotes the span of answered points rather than lo and hi, which may have been
    // stretched to reach the user's value.
    std::string caption = capitalize_first(strip_paren_suffix(L)) + " as " + X + " runs from " +
                          format_sig(first_x, 4) + " to " + format_sig(last_x, 4) + u +
                          ", every other input as you entered it (" + std::to_string(answered.size()) + " solutions).";
    std::size_t no_answer = 0;
    for (const SweepSample* s : kept) no_answer += s->answered() ? 0 : 1;
    if (no_answer > 0)
        caption += " Values in this range where the inputs admit no answer (" + std::to_string(no_answer) + " of " +
                   std::to_string(kept.size()) + ") are left out.";
    std::size_t refused = 0;
    // Refused values come in a list of their own, apart from the samples without an answer, and
    // count only if they fall inside the drawn range.
    for (double x : collected.refused) refused += (x >= lo && x <= hi) ? 1 : 0;
    if (refused > 0)
        caption += " " + std::to_string(refused) + (refused == 1 ? " value" : " values") +
                   " that would take too long to compute here " + (refused == 1 ? "is" : "are") + " left out.";
    if (marker) caption += " Marked: your " + X + " = " + x_text + u + " gives " + Y + " = " + y_text + ".";
    if (shading) {
        std::string list;
        for (std::size_t i = 0; i < distinct.size() && i < 4; ++i) list += (i > 0 ? ", " : "") + distinct[i];
        caption += " Shaded by " + lowercase_leading_word(value_label(context.rows, varied.text_output.value_or(""))) +
                   ": " + list + ".";
    }
    draft.caption = std::move(caption);
    return draft;
}

}  // namespace qo
