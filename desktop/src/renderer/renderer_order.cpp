// The order in which the window launcher tries the renderers.
#include "renderer/renderer_order.h"

#include <algorithm>
#include <array>

namespace qorvel {

namespace {

// Builds the list of renderers to try from an optional request and the codes to avoid. The request
// is read from the launch option or the environment, and the default order is then split into
// entries to keep and entries to put off. The last pass goes over all the defaults, so the
// candidate list is never empty.
constexpr std::array<RendererCode, 3> kDefaultOrder{kRendererDx12, kRendererVulkan, kRendererOpenGl};

bool contains(std::span<const RendererCode> codes, RendererCode code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

std::optional<RendererCode> requested_renderer(const std::optional<std::string>& option,
                                               const char* environment_value) {
    RendererCode code = kNoRenderer;
    if (option) {
        code = parse_renderer(*option);
    } else if (environment_value) {
        code = parse_renderer(environment_value);
    }
    if (code == kNoRenderer) return std::nullopt;
    return code;
}

RendererOrder renderer_order(std::optional<RendererCode> request, std::span<const RendererCode> avoided) {
    RendererOrder order;
    std::vector<RendererCode> kept;
    for (RendererCode code : kDefaultOrder) {
        if (!contains(avoided, code)) kept.push_back(code);
    }
    if (kept.empty()) {
        order.reset_memory = true;
        kept.assign(kDefaultOrder.begin(), kDefaultOrder.end());
    }
    auto add = [&](RendererCode code) {
        // A code keeps the place of its first add, so the order of the three passes below decides
        // the rank.
        if (!contains(order.candidates, code)) order.candidates.push_back(code);
    };
    // With vulkan requested and dx12 avoided, kept is {vulkan, glow} and the result is vulkan,
    // glow, dx12.
    if (request) add(*request);
    for (RendererCode code : kept) add(code);
    for (RendererCode code : kDefaultOrder) add(code);
    return order;
}

std::string renderer_names(std::span<const RendererCode> codes) {
    std::string names;
    for (RendererCode code : codes) {
        if (!names.empty()) names += ", ";
        names += renderer_short_name(code);
    }
    return names;
}

}  // namespace qorvel
