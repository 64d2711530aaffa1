// Sweep ranges, candidate values and their solving order.
#include "figures/sweep_points.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "qo/figures/figure_text.h"
#include "qo/figures/svg_document.h"
#include "qo/figures/svg_number.h"

namespace qo {

// Decides which values a varied input takes, in what order they are solved, and how the input is
// named in the figure. sweep_values spreads up to about n values over sweep_range, or takes the
// explicit ones, and makes sure the user's own value is among them, using this relative comparison
// to avoid a near duplicate. sample_order then gives an order of indices that covers the whole
// range early.
bool near_value(double a, double b) { return std::fabs(a - b) <= std::max(std::fabs(b), 1e-300) * 1e-12; }

// The first matching case wins, so a step overrides the logarithmic, symmetric and integer rules.
// A logarithmic input at or below zero falls through to the later cases.
std::pair<double, double> sweep_range(const VariedInput& input) {
    const double c = input.value;
    double low = 0;
    double high = 0;
    if (input.step) {
        low = c - 8 * *input.step;
        high = c + 8 * *input.step;
    } else if (input.logarithmic && c > 0) {
        low = c / 10;
        high = c * 10;
    } else if (input.symmetric) {
        const double a = c == 0 ? 3 : 2 * std::fabs(c);
        low = c - a;
        high = c + a;
    } else if (input.integer && c >= 10) {
        low = c - 20;
        high = c + 20;
    } else if (input.integer) {
        // Small integers get at least 4 on each side, and a non-negative one does not go below 0:
        // for 3 the range is 0 to 7, for -6 it is -11 to -1.
        const double a = std::max(std::ceil(0.75 * std::fabs(c)), 4.0);
        low = c < 0 ? c - a : std::max(c - a, 0.0);
        high = c + a;
    } else if (c != 0) {
        // min and max keep the ends in order for negative values: 8 gives 2 to 14, -4 gives -7 to
        // -1.
        low = std::min(0.25 * c, 1.75 * c);
        high = std::max(0.25 * c, 1.75 * c);
    } else {
        low = -1;
        high = 1;
    }
    if (input.lower) low = std::max(low, *input.lower);
    if (input.upper) high = std::min(high, *input.upper);
    // Limits can close the range; equal limits of 6 on an integer input give 6 to 10, so later
    // divisions by the width are not by zero.
    if (!(low < high)) high = low + (input.integer ? 4 : 1);
    return {low, high};
}

std::vector<double> sweep_values(const VariedInput& input, std::size_t n) {
    const auto [low, high] = sweep_range(input);
    const double c = input.value;
    std::vector<double> values;
    if (input.explicit_values) {
        for (double v : *input.explicit_values) {
            if (values.size() == 64) break;
            if (std::isfinite(v)) values.push_back(v);
        }
    } else if (input.step) {
        // The cap of 8 matches the eight steps on each side in sweep_range; n = 9 gives h = 4 and
        // up to nine values.
        const int64_t h = std::clamp<int64_t>(static_cast<int64_t>(n / 2), 1, 8);
        for (int64_t k = -h; k <= h; ++k) {
            const double v = c + static_cast<double>(k) * *input.step;
            if (low <= v && v <= high) values.push_back(v);
        }
    } else if (input.integer) {
        // Ranges are at most a few thousand wide here; the count is bounded
        // by n anyway through the step d.
        const double f = std::trunc(high - low) + 1;
        const double nn = static_cast<double>(std::max<std::size_t>(n, 1));
        // The stride is rounded up to stay within n: 0 to 20 holds 21 integers, so n = 8 gives a
        // stride of 3 and the seven values 0, 3, ... 18.
        const double d = std::max(std::ceil(f / nn), 1.0);
        for (double k = 0; k * d < f && values.size() < 4096; ++k) values.push_back(low + k * d);
    } else if (n >= 2) {
        const double last = static_cast<double>(n - 1);
        for (std::size_t i = 0; i < n; ++i) {
            const double f = static_cast<double>(i) / last;
            // Equal ratios instead of equal differences: 5 to 500 with n = 3 gives 5, 50, 500.
            if (input.logarithmic && low > 0)
                values.push_back(low * std::pow(high / low, f));
            else
                values.push_back(low + static_cast<double>(i) * (high - low) / last);
        }
    } else {
        values.push_back(low);
    }
    for (double v : values)
        if (near_value(v, c)) return values;
    // Adding the user's value can make the list one longer than n, and the sort puts it in place,
    // such as 10 between 9 and 12.
    values.push_back(c);
    std::sort(values.begin(), values.end());
    return values;
}

// Both ends come first, then midpoints breadth-first: n = 5 gives 0, 4, 2, 1, 3. Stopping early
// therefore still leaves points spread over the range, and each index occurs once.
std::vector<std::size_t> sample_order(std::size_t n) {
    std::vector<std::size_t> order;
    if (n == 0) return order;
    order.push_back(0);
    if (n == 1) return order;
    order.push_back(n - 1);
    std::deque<std::pair<std::size_t, std::size_t>> queue{{0, n - 1}};
    while (!queue.empty()) {
        const auto [a, b] = queue.front();
        queue.pop_front();
        const std::size_t m = (a + b) / 2;
        if (m != a && m != b) {
            order.push_back(m);
            queue.push_back({a, m});
            queue.push_back({m, b});
        }
    }
    return order;
}

std::string varied_input_name(const VariedInput& input) {
    if (input.number_template) return "the number in " + input.name;
    if (!input.element) return input.name;
    const std::size_t i = input.element->index;
    if (!input.element->matrix) return input.name + "[" + std::to_string(i + 1) + "]";
    // Positions are shown from 1, so index 4 with rows of 3 reads [2,2]. A row length of 0 is
    // taken as 1 to avoid dividing by zero.
    const std::size_t k = input.element->row_length == 0 ? 1 : input.element->row_length;
    return input.name + "[" + std::to_string(i / k + 1) + "," + std::to_string(i % k + 1) + "]";
}

std::string sweep_x_label(const VariedInput& input) {
    // The label is shortened before the unit is added, so the unit is never cut off.
    std::string label = shorten_text(strip_paren_suffix(input.label), 52);
    if (!input.unit.empty() && input.unit != "1") label += " (" + input.unit + ")";
    return label;
}

}  // namespace qo
