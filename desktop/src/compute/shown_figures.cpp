// The figures of a figure reply, each with its SVG rasterised for the window.
#include "compute/computed_answer.h"
#include "compute/figure_reply.h"
#include "qo/figures/figures_entry.h"
#include "qo/json/json_reader.h"
#include "model/json_members.h"

namespace qorvel {

std::vector<ShownFigure> figures_from_reply(std::string_view reply, const FigureRasteriser& rasterise) {
    std::vector<ShownFigure> figures;
    auto parsed = qo::json::parse_json(reply);
    if (!parsed || !parsed->is_array()) return figures;
    for (const qo::json::Value& item : parsed->as_array()) {
        ShownFigure figure;
        figure.svg = text_or_empty(item, "svg");
        figure.slug = text_or_empty(item, "slug");
        figure.kind = text_or_empty(item, "kind");
        figure.title = text_or_empty(item, "title");
        figure.caption = text_or_empty(item, "caption");
        if (rasterise) figure.picture = rasterise(figure.svg);
        figures.push_back(std::move(figure));
    }
    return figures;
}


// The engine's figures of `request`, which this thread has just solved (the
// engine reuses that solve), each rasterised at this theme and scale.
std::vector<ShownFigure> build_shown_figures(const orvane::DomainEntry& domain, const std::string& request, bool dark,
                                             float scale, const ThemedRasteriser& rasterise) {
    const std::string reply = qo::figures_json(domain.pack(), request);
    FigureRasteriser at_scale;
    if (rasterise) at_scale = [&](const std::string& svg) { return rasterise(svg, dark, scale); };
    return figures_from_reply(reply, at_scale);
}

}  // namespace qorvel
