// The figure dispatcher.
#include "figures/make_figures.h"

#include <algorithm>

#include "figures/figure_context.h"
#include "figures/live_figure.h"
#include "figures/sample_budget.h"
#include "qo/figures/svg_document.h"
#include "qo/figures/svg_number.h"
#include "figures/sweep_figure.h"
#include "figures/varied_inputs.h"
#include "qo/pack/pack.h"

namespace qo {
namespace {

std::vector<Figure> model_figures(const Pack& pack, std::string_view key, std::span<const NamedInput> inputs,
                                  const SolveResult& solved, std::optional<std::string_view> target) {
    std::vector<Figure> kept;
    if (!pack.figures) return kept;
    FigureRequest request{.pack = pack, .key = std::string(key), .inputs = inputs, .solved = solved,
                          .target = target ? std::optional<std::string>(*target) : std::nullopt};
    clear_svg_nonfinite_mark();
    std::vector<Figure> drawn = pack.figures(request);
    clear_svg_nonfinite_mark();
    for (Figure& figure : drawn) {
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

    void push(std::string_view kind, std::optional<FigureDraft> draft) {
        push_live_figure(summary, slug_key, figures, kind, std::move(draft));
    }
    std::size_t count() const { return figures.size(); }
};

std::optional<FigureDraft> sweep_draft(SampleBudget& budget, const FigureContext& context, const VariedInput& varied,
                                       std::size_t points) {
    clear_svg_nonfinite_mark();
    return sweep_figure(budget, context, varied, points);
}

// The further sweeps after the first (step "more sweeps").
void more_sweeps(SampleBudget& budget, const FigureContext& context, std::span<const VariedInput> varied,
                 bool first_drew, LiveFigures& live) {
    const std::size_t used = first_drew ? 1 : 0;
    if (varied.size() <= used || live.count() >= 4 || live.count() == 3) return;
    for (std::size_t next = used; next < varied.size(); ++next) {
        if (next > used && live.count() > 2) return;
        const uint64_t n = samples_left(budget);
        const uint64_t p = std::max<uint64_t>(std::min<uint64_t>(n, 9), n * 6 / 10);
        if (p < 5) return;
        auto draft = sweep_draft(budget, context, varied[next], std::min<uint64_t>(p, 29));
        const bool drew = draft.has_value();
        live.push(sweep_kind(varied[next]), std::move(draft));
        if (drew || next > used) return;
    }
}

}  // namespace

std::vector<Figure> make_figures(const Pack& pack, std::string_view key, std::span<const NamedInput> inputs,
                                 std::optional<std::string_view> target, std::optional<uint64_t> budget_points,
                                 std::optional<double> ms, std::optional<CachedSolve> cached, bool clock) {
    SampleBudget budget = make_sample_budget(pack, key, target, budget_points, ms, clock);
    std::optional<SolveResult> solved;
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

    restart_clock(budget);
    LiveFigures live{inputs_summary(inputs), key_slug(key), {}};
    std::vector<VariedInput> varied = choose_varied_inputs(*context, budget);

    bool first_drew = false;
    if (!varied.empty() && can_sample(budget)) {
        const uint64_t n = samples_left(budget);
        const uint64_t points = std::min<uint64_t>(std::max<uint64_t>(std::min<uint64_t>(n, 9), n * 4 / 10), 41);
        auto draft = sweep_draft(budget, *context, varied[0], points);
        first_drew = draft.has_value();
        live.push(sweep_kind(varied[0]), std::move(draft));
    } else {
        varied.clear();
    }
    more_sweeps(budget, *context, varied, first_drew, live);

    for (Figure& figure : live.figures) figures.push_back(std::move(figure));
    return figures;
}

}  // namespace qo
