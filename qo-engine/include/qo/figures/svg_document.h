// The SVG document of every figure and the small texts all figure code uses.
//
//   figure_stylesheet  the embedded stylesheet with its "qop-" classes
//   svg_document       the one-line document frame, 520 wide
//   make_figure        a builder's body, title and caption -> a Figure
//   svg_escape         & < > " escaped for character data and attributes
//   shorten_text       cut to a count of characters, ending in "..."
//   input_value_text   the display text of one input value, or none
//   inputs_summary     " Your inputs: a = 1, b = x." (first 8 inputs)
//   key_slug           the capability key with "_" turned into "-"
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "qo/core/input_value.h"
#include "qo/figures/figure.h"

namespace qo {

std::string_view figure_stylesheet();

std::string svg_document(std::string_view id, std::string_view title, std::string_view desc, std::string_view body,
                         double height);

// The body may hold the placeholder "CLIPID"; the mark of a non-finite
// number written while the builder drew is taken into the Figure.
Figure make_figure(const FigureRequest& request, std::string_view kind, std::string_view title,
                   std::string_view caption, std::string_view body, double height);

std::string svg_escape(std::string_view text);
// limit is at least 3.
std::string shorten_text(std::string_view text, std::size_t limit);
std::optional<std::string> input_value_text(const InputValue& value);
std::string inputs_summary(std::span<const NamedInput> inputs);
std::string key_slug(std::string_view key);

}  // namespace qo
