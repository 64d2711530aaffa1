// Bar charts of one number per named thing on a linear value axis that holds
// zero, and the small pieces builders put around them.
//
//   bar_chart           chosen bars highlighted, value labels up to 12 bars
//   classed_bar_chart   a class per bar, a value label on every bar,
//                       category labels of several lines
//   Both turn category labels too wide to lie flat; when turned labels would
//   overlap, only every k-th bar (and the first and highlighted ones) writes one.
//   value_labels        "name value" texts for captions
//   box_legend_row      class boxes right-aligned above the plot
//   growth_rate_note    the Leslie figure's caption tail
//   pair_of_taxa_label  the diversity-per-pair figure's x label
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/figkit/text_blocks.h"

namespace orvane::figkit {

// None without labels, for a count of values unlike the count of labels,
// or for a value that is not finite. Bars listed in `highlighted` (every bar
// when it is empty) are "qop-b", the others "qop-b4".
std::optional<std::string> bar_chart(std::span<const std::string> labels, std::span<const double> values,
                                     std::span<const std::size_t> highlighted, std::string_view axis_title,
                                     std::string_view chart_title);

// Bar i takes classes[i] ("qop-b" past the end of the list); labels may hold
// line feeds.
std::optional<std::string> classed_bar_chart(std::span<const std::string> labels, std::span<const double> values,
                                             std::span<const std::string> classes, std::string_view axis_title,
                                             std::string_view chart_title);
inline std::optional<std::string> grouped_bar_chart(std::span<const std::string> labels,
                                                    std::span<const double> values,
                                                    std::span<const std::string> classes,
                                                    std::string_view axis_title, std::string_view chart_title) {
    return classed_bar_chart(labels, values, classes, axis_title, chart_title);
}

// "{name} {value to 4 digits}" for each pair, as far as the shorter list goes.
std::vector<std::string> value_labels(std::span<const std::string> names, std::span<const double> values);

std::string box_legend_row(std::span<const LegendEntry> entries);
std::string growth_rate_note(double rate);
std::string pair_of_taxa_label();

// A classed bar's value text: 3 significant digits, or "1.23e5" / "5.00e-4"
// from 1e5 on and below 1e-3 in magnitude.
std::string classed_value_text(double v);

}  // namespace orvane::figkit
