// build_figures: the named slots of the request key's row, in order.
#include "figures/figure_provider.h"

namespace orvane::figures {

std::vector<qo::Figure> build_figures(qo::FigureRequest& request) {
    std::vector<qo::Figure> figures;
    const FigureRow* row = find_figure_row(request.key);
    if (!row) return figures;
    for (const FigureSlot* slot : {&row->first, &row->second}) {
        if (slot->builder.empty()) continue;
        if (std::optional<qo::Figure> figure = slot->build(request)) figures.push_back(std::move(*figure));
    }
    return figures;
}

}  // namespace orvane::figures
