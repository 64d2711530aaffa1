// Blocks of text drawn into figure bodies: a one-row legend of swatches and
// a block of label / value lines whose long comma-separated values wrap.
#pragma once

#include <span>
#include <string>
#include <utility>

namespace orvane::figkit {

// One legend item: the class of its swatch and its label.
struct LegendEntry {
    std::string class_name;
    std::string label;
};

// SVG text and the y below (or after) what it drew, so blocks can stack.
struct TextBlock {
    std::string svg;
    double y = 0;
};

using LabelRow = std::pair<std::string, std::string>;  // label, value

// Swatches and labels in one row from x 60 on the baseline y; no wrapping.
std::string legend_row(std::span<const LegendEntry> entries, double y);

// One label at x 16 per row with its value lines beside it, 18 apart.
TextBlock label_value_rows(std::span<const LabelRow> rows, double y);

}  // namespace orvane::figkit
