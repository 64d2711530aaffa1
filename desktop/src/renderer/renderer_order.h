// Which renderers the window launcher tries, in which order.
//
// Default order: dx12, vulkan, glow (OpenGL ES only on request). Avoided
// defaults move to the end, never out; a request goes first even when it is
// avoided. When every default is avoided the memory is reset and the
// defaults keep their order.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "renderer/renderer_code.h"

namespace qorvel {

// The request: the `renderer` launch option when present (even empty),
// else QORVEL_RENDERER when set; read with parse_renderer, a name that is no
// renderer meaning no request.
std::optional<RendererCode> requested_renderer(const std::optional<std::string>& option,
                                               const char* environment_value);

struct RendererOrder {
    std::vector<RendererCode> candidates;
    bool reset_memory = false;  // every default was avoided: rewrite "avoid="
};

RendererOrder renderer_order(std::optional<RendererCode> request, std::span<const RendererCode> avoided);

// Short names joined by ", ", as the launcher's start line lists them.
std::string renderer_names(std::span<const RendererCode> codes);

}  // namespace qorvel
