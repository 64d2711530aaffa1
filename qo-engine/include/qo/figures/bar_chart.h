// The bar chart of the engine's figures and the model's builders: series of
// values over named categories, side by side, on a value axis that turns
// logarithmic when all values are positive and span more than four decades.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qo {

struct BarSeries {
    std::string name;
    std::vector<std::optional<double>> values;  // one per category
};

// Empty when there are no categories or no present value.
std::string category_bar_chart(std::span<const std::string> categories, std::span<const BarSeries> series,
                               std::span<const std::size_t> highlighted, std::string_view x_label,
                               std::string_view y_label, std::string_view note);

}  // namespace qo
