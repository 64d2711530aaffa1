// number_text and its list forms.
#include "figkit/number_text.h"

#include <cmath>

#include "qo/figures/figure_api.h"

namespace orvane::figkit {

// Whole numbers lose their decimal point here and other values are rounded, so 3.0 reads "3" while
// 2.5 goes through format_sig.
std::string number_text(double x, unsigned digits) {
    // The magnitude test keeps the cast to long long in range. NaN and infinities fail it, so they
    // also reach format_sig.
    if (std::fabs(x) < 1e9 && x == std::trunc(x)) {
        const auto whole = static_cast<long long>(x);
        return std::to_string(whole);  // -0 becomes "0"
    }
    return qo::format_sig(x, digits);
}

namespace {
std::vector<std::string> texts(std::span<const double> values, unsigned digits) {
    std::vector<std::string> out;
    out.reserve(values.size());
    for (double v : values) out.push_back(number_text(v, digits));
    return out;
}
}  // namespace

std::vector<std::string> number_texts(std::span<const double> values) { return texts(values, 6); }
std::vector<std::string> number_texts_short(std::span<const double> values) { return texts(values, 4); }

}  // namespace orvane::figkit
