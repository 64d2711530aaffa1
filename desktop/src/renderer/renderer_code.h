// The renderer vocabulary shared by the launcher, the log, crash reports and
// the About box: one byte per renderer, its short name (log lines, crash
// reports, "renderer.txt", requests) and its display name.
//
//   0 "dx12"   Direct3D 12   (never available on this platform)
//   1 "vulkan" Vulkan
//   2 "gl"     OpenGL ES     (through EGL; tried only when requested)
//   3 "glow"   OpenGL        (desktop OpenGL 3.3)
//   255        no renderer tried yet
#pragma once

#include <cstdint>
#include <string_view>

namespace qorvel {

using RendererCode = std::uint8_t;

inline constexpr RendererCode kRendererDx12 = 0;
inline constexpr RendererCode kRendererVulkan = 1;
inline constexpr RendererCode kRendererGles = 2;
inline constexpr RendererCode kRendererOpenGl = 3;
inline constexpr RendererCode kNoRenderer = 255;

// "dx12", "vulkan", "gl", "glow"; "none yet" for any other code.
std::string_view renderer_short_name(RendererCode code);

// "Direct3D 12", "Vulkan", "OpenGL ES", "OpenGL"; "none" for any other code.
std::string_view renderer_display_name(RendererCode code);

// A requested renderer name: trimmed of white space, ASCII lower-cased, then
// one of dx12 d3d12 directx / vulkan vk / gl gles opengles / opengl glow.
// Anything else (the empty text too) gives kNoRenderer. Allocates nothing,
// so the crash handler may use it.
RendererCode parse_renderer(std::string_view text);

}  // namespace qorvel
