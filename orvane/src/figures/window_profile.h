// The sliding-window profile of a sequence capability: the model re-run on
// windows of the sequence, plotted along it against the whole-sequence
// value; and the per-key arguments the provider passes it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "qo/figures/figure_api.h"

namespace orvane::figures {

struct ReferenceLine {
    double value = 0;
    std::string_view label;
};

struct ProfileSpec {
    std::string_view output;
    std::size_t window = 0;
    std::string_view title;
    std::string_view y_label;
    std::optional<ReferenceLine> reference;
    std::string_view quantity;
};

// The profile of key for a sequence of n letters; none for a key without one.
std::optional<ProfileSpec> profile_spec(std::string_view key, std::size_t n);

std::optional<qo::Figure> window_profile_figure(qo::FigureRequest& request, const ProfileSpec& spec);

// The provider's slot: the request's sequence sized, then its profile.
std::optional<qo::Figure> profile_figure(qo::FigureRequest& request);

}  // namespace orvane::figures
