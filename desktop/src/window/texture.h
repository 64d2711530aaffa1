// A picture uploaded to the renderer for drawing with ImGui::Image. The
// handle owns the texture: the last copy to go frees it (on the window
// thread, where handles live).
#pragma once

#include <imgui.h>

#include <cstdint>
#include <memory>
#include <string>

namespace qorvel {

class Texture {
public:
    virtual ~Texture() = default;
    virtual ImTextureID id() const = 0;
    virtual std::uint32_t width() const = 0;
    virtual std::uint32_t height() const = 0;
};

using TextureHandle = std::shared_ptr<Texture>;

}  // namespace qorvel
