// push_live_figure: a draft into a numbered live Figure.
#include "figures/live_figure.h"

#include "qo/figures/svg_document.h"
#include "qo/figures/svg_number.h"

namespace qo {

void push_live_figure(std::string_view inputs_summary, std::string_view slug_key, std::vector<Figure>& live,
                      std::string_view kind, std::optional<FigureDraft> draft) {
    const bool nonfinite = take_svg_nonfinite_mark();
    // A draft that wrote a non-finite number is not shown and takes no number.
    if (!draft || nonfinite) return;
    std::string caption = std::move(draft->caption);
    caption += inputs_summary;
    if (live.size() >= max_live_figures) return;
    const std::string n = std::to_string(live.size() + 1);
    const std::string id = "qor-" + std::string(slug_key) + "-" + n;
    Figure figure;
    figure.slug = std::string(slug_key) + "-live-" + n;
    figure.kind = std::string(kind);
    figure.title = draft->title;
    figure.svg = svg_document(id, draft->title, caption, draft->body, 340);
    figure.caption = std::move(caption);
    live.push_back(std::move(figure));
}

}  // namespace qo
