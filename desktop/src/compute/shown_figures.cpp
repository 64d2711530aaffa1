#include "compute/computed_answer.h"
#include "compute/figure_reply.h"
#include "json/json_reader.h"

namespace qorvel {
namespace {

std::string text_member(const qo::json::Value& figure, std::string_view key) {
    const qo::json::Value* member = figure.find(key);
    return member != nullptr && member->is_string() ? member->as_string() : std::string();
}

}  // namespace

std::vector<ShownFigure> figures_from_reply(std::string_view reply, const FigureRasteriser& rasterise) {
    std::vector<ShownFigure> figures;
    auto parsed = qo::json::parse_json(reply);
    if (!parsed || !parsed->is_array()) return figures;
    for (const qo::json::Value& item : parsed->as_array()) {
        ShownFigure figure;
        figure.svg = text_member(item, "svg");
        figure.slug = text_member(item, "slug");
        figure.title = text_member(item, "title");
        figure.caption = text_member(item, "caption");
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
