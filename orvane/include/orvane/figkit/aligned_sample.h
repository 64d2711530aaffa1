// The aligned-sample figure: the "seqs" input drawn as a grid of letters,
// segregating sites marked "s" above it and letters that differ from the
// first sequence shaded, with the caller's value rows below.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "qo/figures/figure_api.h"

namespace orvane::figkit {

// (label, value) rows written below the grid, as label_value_rows takes them.
using SampleRow = std::pair<std::string, std::string>;

// None unless "seqs" is a text of 2 to 12 sequences of one length of at
// most 40 letters.
std::optional<qo::Figure> aligned_sample_figure(const qo::FigureRequest& request, std::string_view title,
                                                std::span<const SampleRow> rows, std::string_view caption_tail);

}  // namespace orvane::figkit
