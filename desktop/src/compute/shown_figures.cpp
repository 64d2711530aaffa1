#include "compute/computed_answer.h"
#include "compute/figure_reply.h"
#include "json/json_reader.h"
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
        figure.title = text_or_empty(item, "title");
        figure.caption = text_or_empty(item, "caption");
        if (rasterise) figure.picture = rasterise(figure.svg);
        figures.push_back(std::move(figure));
    }
    return figures;
}

// The engine has no figure entry yet, so there is no reply to read and no
// figures: once it has, its reply to `request` goes through
// figures_from_reply with the figure rasteriser at this theme and scale.
std::vector<ShownFigure> build_shown_figures(const orvane::DomainEntry& domain, const std::string& /*request*/,
                                             bool /*dark*/, float /*scale*/) {
    domain.pack();
    return {};
}

}  // namespace qorvel
