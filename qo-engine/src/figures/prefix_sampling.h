// The pieces of the prefix figures: the letter texts of a request, the
// prefix lengths to sample and the labels of sampled prefixes.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "figures/figure_context.h"

namespace qo {

// Inputs declared "text" holding 3 to 400 letters or spaces, in input order,
// at most `limit` of them.
std::vector<std::pair<std::string, std::string>> letter_text_inputs(const FigureContext& context, std::size_t limit);
// Up to c lengths spread evenly over 1 to n, both ends kept.
std::vector<std::size_t> prefix_lengths(std::size_t n, std::size_t c);
// Each prefix cut to its last letters: "ACG", "..GTAC".
std::vector<std::string> prefix_labels(const std::vector<std::size_t>& lengths, std::string_view text);

}  // namespace qo
