// The engine's bar kinds of plain answers: an output of named numbers
// (object bars) and the single-number outputs of one unit side by side.
#include <algorithm>

#include "figures/live_kinds.h"
#include "qo/core/number_format.h"
#include "qo/figures/bar_chart.h"
#include "qo/figures/figure_inputs.h"
#include "qo/figures/figure_text.h"
#include "qo/figures/svg_document.h"

namespace qo {

// Turns already computed result rows into bar charts without solving anything anew. One path draws
// the first object-valued row with enough finite members; the other gathers single-number rows,
// keeps the largest group sharing a unit and draws those side by side. Both build shortened
// category names, one series and a caption with the full names, and both return no figure when too
// few numbers are found.
std::optional<FigureDraft> object_bars_figure(const FigureContext& context, std::size_t min_members) {
    for (const ResultRow& row : context.rows) {
        if (!row.value.is_object()) continue;
        // A value with both re and im members is passed over here, so its two parts do not become
        // bars.
        if (row.value.find("re") != nullptr && row.value.find("im") != nullptr) continue;
        const json::Object& members = row.value.as_object();
        if (members.size() < min_members || members.size() > 30) continue;
        std::vector<std::string> categories;
        BarSeries series{row.name, {}};
        std::string pairs;
        for (const json::Member& m : members) {
            auto v = json_finite_number(m.value);
            if (!v) continue;
            categories.push_back(shorten_text(m.key, 10));
            series.values.emplace_back(*v);
            pairs += (pairs.empty() ? "" : ", ") + m.key + " " + format_sig(*v, 4);
        }
        // Counted again because members without a finite number were dropped: five members of
        // which one is numeric fail a minimum of two. The empty check still holds when the minimum
        // is zero.
        if (categories.size() < min_members || categories.empty()) continue;
        const std::string y_label = series_label(context.rows, {row.name, std::nullopt});
        const std::string base = strip_paren_suffix(y_label);
        FigureDraft draft;
        draft.body = category_bar_chart(categories, std::span(&series, 1), {}, "", y_label, context.note);
        draft.title = computed_phrase(base);
        draft.caption = capitalize_first(base) + " for your inputs: " + pairs + ".";
        return draft;
    }
    return std::nullopt;
}

std::optional<FigureDraft> side_by_side_figure(const FigureContext& context, std::size_t least_group) {
    std::vector<const ResultRow*> candidates;
    for (const ResultRow& row : context.rows)
        if (json_finite_number(row.value)) candidates.push_back(&row);
    if (candidates.empty()) return std::nullopt;
    std::vector<const ResultRow*> group;
    for (const ResultRow* first : candidates) {
        std::vector<const ResultRow*> same;
        for (const ResultRow* row : candidates)
            if (row->unit == first->unit) same.push_back(row);
        // The strict comparison lets the earliest unit win a tie: with units m, s, s, m the group
        // is the two m rows.
        if (same.size() > group.size()) group = std::move(same);
    }
    if (group.size() < least_group) return std::nullopt;
    const std::size_t shown = std::min<std::size_t>(group.size(), 12);
    std::vector<std::string> categories;
    BarSeries series;
    std::string items;
    for (std::size_t i = 0; i < shown; ++i) {
        const ResultRow& row = *group[i];
        // The dereference relies on the candidates having passed this same check above.
        const double v = *json_finite_number(row.value);
        categories.push_back(shorten_text(row.name, 12));
        series.values.emplace_back(v);
        items += (i > 0 ? "; " : "") + row.name + " (" + (row.meaning.empty() ? row.name : row.meaning) +
                 ") = " + format_sig(v, 4);
    }
    const std::string& unit = group[0]->unit;
    // Unit "1" marks a pure number, so it is left off the axis just like an empty unit.
    const std::string y_label = unit.empty() || unit == "1" ? "Value" : "Value (" + unit + ")";
    FigureDraft draft;
    draft.body = category_bar_chart(categories, std::span(&series, 1), {}, "", y_label, context.note);
    const bool alone = group.size() == 1;
    draft.title = alone ? computed_phrase(strip_paren_suffix(series_label(context.rows, {group[0]->name, {}})))
                        : "The computed values side by side";
    draft.caption = std::string(alone ? "The answer" : "Every answer of one unit") + " for your inputs: " + items + ".";
    return draft;
}

}  // namespace qo
