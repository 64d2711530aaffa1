// The aligned-sample figure: the "seqs" input drawn as a grid of letters,
// segregating sites marked "s" above it and letters that differ from the
// first sequence shaded, with the caller's value rows below.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "orvane/figkit/text_blocks.h"
#include "qo/figures/figure_api.h"

namespace orvane::figkit {

// None unless "seqs" is a text of 2 to 12 sequences of one length of at
// most 40 letters.
std::optional<qo::Figure> aligned_sample_figure(const qo::FigureRequest& request, std::string_view title,
                                                std::span<const LabelRow> rows, std::string_view caption_tail);

}  // namespace orvane::figkit
