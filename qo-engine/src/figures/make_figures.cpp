// The figure dispatcher.
#include "figures/make_figures.h"

#include <algorithm>

#include "figures/figure_context.h"
#include "figures/live_figure.h"
#include "figures/live_kinds.h"
#include "figures/sample_budget.h"
#include "qo/figures/svg_document.h"
#include "qo/figures/svg_number.h"
#include "figures/sweep_figure.h"
#include "figures/varied_inputs.h"
#include "qo/pack/pack.h"

namespace qo {
namespace {

// Builds the figure list of one solved capability: it takes a cached or fresh solve, derives a
// context from it, collects the pack's own figures and then tries the live kinds in a fixed order.
// Those kinds share one sample budget, so an earlier kind leaves fewer samples for a later one.
// They also share the SVG writer's non-finite mark, which has to be cleared before each drawing
// whose result it judges. Later steps look at how many live figures exist already, which makes the
// order of the calls part of the result.
std::vector<Figure> model_figures(const Pack& pack, std::string_view key, std::span<const NamedInput> inputs,
                                  const SolveResult& solved, std::optional<std::string_view> target) {
    std::vector<Figure> kept;
    if (!pack.figures) return kept;
    FigureRequest request{.pack = pack, .key = std::string(key), .inputs = inputs, .solved = solved,
                          .target = target ? std::optional<std::string>(*target) : std::nullopt};
    clear_svg_nonfinite_mark();
    std::vector<Figure> drawn = pack.figures(request);
    // Cleared again so that a mark left by the pack's drawing cannot count against a live figure.
    clear_svg_nonfinite_mark();
    for (Figure& figure : drawn) {
        // The limit counts kept figures, so a dropped one does not use up a place.
        if (kept.size() >= max_model_figures) break;
        // A figure that wrote a non-finite number (marked by the SVG number
        // writer) is dropped; a NaN that is only a name stays.
        if (figure.nonfinite) continue;
        kept.push_back(std::move(figure));
    }
    return kept;
}

const char* sweep_kind(const VariedInput& varied) { return varied.element ? "sensitivity" : "curve"; }

struct LiveFigures {
    std::string summary;
    std::string slug_key;
    std::vector<Figure> figures;

    // An empty draft may be passed too, so callers need not test it. They read count() afterwards
    // to learn what was really added.
    void push(std::string_view kind, std::optional<FigureDraft> draft) {
        push_live_figure(summary, slug_key, figures, kind, std::move(draft));
    }
    std::size_t count() const { return figures.size(); }
};

// A kind's draft, dropped when it wrote a non-finite number.
template <class Draw>
std::optional<FigureDraft> finite_draft(Draw&& draw) {
    // Without this clearing, a mark left by an earlier kind would drop this draft.
    clear_svg_nonfinite_mark();
    std::optional<FigureDraft> draft = draw();
    if (take_svg_nonfinite_mark()) return std::nullopt;
    return draft;
}

std::optional<FigureDraft> sweep_draft(SampleBudget& budget, const FigureContext& context, const VariedInput& varied,
                                       std::size_t points) {
    return finite_draft([&] { return sweep_figure(budget, context, varied, points); });
}

// The set-aside kinds, made in their order; at most two are pushed.
void set_aside_kinds(SampleBudget& budget, const FigureContext& context, const VariedInput* varied,
                     LiveFigures& live) {
    // The braced list is evaluated from left to right, so all seven drafts exist before any is
    // pushed. roots_figure therefore gets the budget even when two earlier drafts take both
    // places.
    std::pair<const char*, std::optional<FigureDraft>> drafts[] = {
        {"graph", finite_draft([&] { return network_figure(context); })},
        {"points", finite_draft([&] { return points_figure(context); })},
        {"complex", finite_draft([&] { return roots_figure(budget, context, varied); })},
        {"series", finite_draft([&] { return series_figure(context); })},
        {"matrix", finite_draft([&] { return matrix_figure(context); })},
        {"bars", finite_draft([&] { return object_bars_figure(context, 2); })},
        {"series", finite_draft([&] { return letter_shift_figure(context); })},
    };
    int pushed = 0;
    for (auto& [kind, draft] : drafts) {
        if (pushed >= 2 || !draft) continue;
        live.push(kind, std::move(draft));
        ++pushed;
    }
}

// Both leading inputs must vary as whole values, not as one element or as a number inside a text,
// and the first must carry a text output to serve as the category.
bool decision_applies(std::span<const VariedInput> varied) {
    if (varied.size() < 2) return false;
    const auto whole = [](const VariedInput& v) { return !v.element && !v.number_template; };
    return whole(varied[0]) && whole(varied[1]) && varied[0].text_output.has_value();
}

// The further sweeps after the first (step "more sweeps").
void more_sweeps(SampleBudget& budget, const FigureContext& context, std::span<const VariedInput> varied,
                 bool first_drew, LiveFigures& live) {
    // If the first sweep drew nothing, its input is tried again here, with a different number of
    // points.
    const std::size_t used = first_drew ? 1 : 0;
    if (varied.size() <= used || live.count() >= 4 || live.count() == 3) return;
    for (std::size_t next = used; next < varied.size(); ++next) {
        // The loop makes at most two attempts: the second comes only when the first drew nothing,
        // and only while there are at most two live figures.
        if (next > used && live.count() > 2) return;
        const uint64_t n = samples_left(budget);
        // Takes 60 percent of the remaining samples, but at least nine where that many are left:
        // 20 left give 12, 9 left give 9, and 60 left give 36, cut to 29 below. Fewer than five
        // are not worth a curve.
        const uint64_t p = std::max<uint64_t>(std::min<uint64_t>(n, 9), n * 6 / 10);
        if (p < 5) return;
        auto draft = sweep_draft(budget, context, varied[next], std::min<uint64_t>(p, 29));
        const bool drew = draft.has_value();
        live.push(sweep_kind(varied[next]), std::move(draft));
        if (drew || next > used) return;
    }
}

}  // namespace

// Returns an empty list when there is no solved result or no context. Otherwise the pack's figures
// come first and the live ones after them.
std::vector<Figure> make_figures(const Pack& pack, std::string_view key, std::span<const NamedInput> inputs,
                                 std::optional<std::string_view> target, std::optional<uint64_t> budget_points,
                                 std::optional<double> ms, std::optional<CachedSolve> cached, bool clock) {
    SampleBudget budget = make_sample_budget(pack, key, target, budget_points, ms, clock);
    std::optional<SolveResult> solved;
    // A cached result counts only if it was solved; any other outcome leads to a new solve through
    // the budget.
    if (cached && cached->result.outcome == Outcome::Solved) {
        seed_from_cache(budget, cached->work);
        solved = std::move(cached->result);
    } else {
        solved = solve_sample(budget, inputs);
    }
    if (!solved) return {};
    std::optional<FigureContext> context = build_figure_context(pack, key, inputs, *solved);
    if (!context) return {};

    std::vector<Figure> figures = model_figures(pack, key, inputs, *solved, target);

    // Restarted after the solve and the pack's figures, so that the live kinds are timed from
    // here.
    restart_clock(budget);
    LiveFigures live{inputs_summary(inputs), key_slug(key), {}};
    std::vector<VariedInput> varied = choose_varied_inputs(*context, budget);

    bool first_drew = false;
    if (!varied.empty() && can_sample(budget)) {
        const uint64_t n = samples_left(budget);
        // The first sweep takes 40 percent of the samples, with a floor of nine where possible and
        // a ceiling of 41: 20 left give 9, 100 give 40, 200 give 41.
        const uint64_t points = std::min<uint64_t>(std::max<uint64_t>(std::min<uint64_t>(n, 9), n * 4 / 10), 41);
        auto draft = sweep_draft(budget, *context, varied[0], points);
        first_drew = draft.has_value();
        live.push(sweep_kind(varied[0]), std::move(draft));
    } else {
        // Emptying the list also switches off the later steps that vary an input: the decision
        // figure, the further sweeps and the input handed to roots_figure.
        varied.clear();
    }
    if (!context->plotted.empty())
        live.push("bars", finite_draft([&] { return choice_bars_figure(budget, *context); }));
    live.push("truth", finite_draft([&] { return truth_table_figure(*context, budget); }));
    // These drafts come as a list and do not pass through finite_draft, so the mark is cleared by
    // hand.
    clear_svg_nonfinite_mark();
    for (std::optional<FigureDraft>& draft : punnett_figures(*context, budget)) {
        if (!draft) break;
        live.push("punnett", std::move(draft));
    }
    set_aside_kinds(budget, *context, varied.empty() ? nullptr : &varied[0], live);
    if (decision_applies(varied))
        live.push("decision", finite_draft([&] { return decision_figure(budget, *context, varied[0], varied[1]); }));
    more_sweeps(budget, *context, varied, first_drew, live);
    // Fallbacks for a thin result. The last two accept a single member or a single answer, and run
    // only when neither the pack nor the live kinds gave a figure; figures still holds only the
    // pack's at this point.
    if (live.count() < 2) {
        live.push("series", finite_draft([&] { return prefix_figure(budget, *context); }));
        if (live.count() < 2) live.push("bars", finite_draft([&] { return side_by_side_figure(*context, 2); }));
        if (live.count() == 0 && figures.empty())
            live.push("bars", finite_draft([&] { return object_bars_figure(*context, 1); }));
        if (live.count() == 0 && figures.empty())
            live.push("bars", finite_draft([&] { return side_by_side_figure(*context, 1); }));
    }

    for (Figure& figure : live.figures) figures.push_back(std::move(figure));
    return figures;
}

}  // namespace qo
