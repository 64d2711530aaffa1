// Renderer codes: their short and display names, and reading a name back.
#include "renderer/renderer_code.h"

#include <array>

#include "qo/text/unicode.h"
#include "qo/text/ascii.h"

namespace qorvel {

// Gives each renderer code its two names and turns a name back into a code. Both name functions
// fall back to a default text for any byte that is not one of the four known codes. Reading goes
// through an alias table that holds all four short names, so a written short name reads back as
// the same code, while "none yet" reads back as kNoRenderer.
std::string_view renderer_short_name(RendererCode code) {
    switch (code) {
        case kRendererDx12: return "dx12";
        case kRendererVulkan: return "vulkan";
        case kRendererGles: return "gl";
        case kRendererOpenGl: return "glow";
        default: return "none yet";
    }
}

std::string_view renderer_display_name(RendererCode code) {
    switch (code) {
        case kRendererDx12: return "Direct3D 12";
        case kRendererVulkan: return "Vulkan";
        case kRendererGles: return "OpenGL ES";
        case kRendererOpenGl: return "OpenGL";
        default: return "none";
    }
}

namespace {

struct Alias {
    std::string_view name;
    RendererCode code;
};

// Names must be in lower case here. "gl" stands for OpenGL ES while "opengl" stands for desktop
// OpenGL.
constexpr std::array kAliases{
    Alias{"dx12", kRendererDx12},   Alias{"d3d12", kRendererDx12},     Alias{"directx", kRendererDx12},
    Alias{"vulkan", kRendererVulkan}, Alias{"vk", kRendererVulkan},    Alias{"gl", kRendererGles},
    Alias{"gles", kRendererGles},   Alias{"opengles", kRendererGles},  Alias{"opengl", kRendererOpenGl},
    Alias{"glow", kRendererOpenGl},
};

}  // namespace

RendererCode parse_renderer(std::string_view text) {
    // The whole trimmed name has to match: " VK " gives kRendererVulkan, "vulkan 1" gives
    // kNoRenderer.
    const std::string_view name = qo::unicode::trim_white_space(text);
    for (const Alias& alias : kAliases) {
        if (qo::ascii::equals_folded(name, alias.name)) return alias.code;
    }
    return kNoRenderer;
}

}  // namespace qorvel
