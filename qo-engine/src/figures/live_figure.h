// The engine's own figures: a kind's draft, and the one wrapper that turns a
// draft into the request's next live figure (at most four, numbered 1 to 4).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qo/figures/figure.h"

namespace qo {

struct FigureDraft {
    std::string title;
    std::string body;
    std::string caption;  // without the inputs summary
};

inline constexpr std::size_t max_live_figures = 4;

// The mark of a non-finite number written while the draft was drawn is taken
// and cleared: such a draft, an absent draft or a full list appends nothing.
void push_live_figure(std::string_view inputs_summary, std::string_view slug_key, std::vector<Figure>& live,
                      std::string_view kind, std::optional<FigureDraft> draft);

}  // namespace qo
