// A picture uploaded to the renderer, drawn with draw_picture. The handle
// owns the texture: the last copy to go frees it (on the window thread,
// where handles live).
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
    // Adds the picture stretched over [min, max] (pixels) to the list. A
    // renderer whose back end binds only its own font texture draws through
    // callbacks of its own here.
    virtual void add_to(ImDrawList& list, ImVec2 min, ImVec2 max) const { list.AddImage(id(), min, max); }
};

// The one way pictures are drawn, under every renderer: the whole texture
// over [min, max] (pixels), untinted.
inline void draw_picture(ImDrawList& list, const Texture& texture, ImVec2 min, ImVec2 max) {
    texture.add_to(list, min, max);
}

using TextureHandle = std::shared_ptr<Texture>;

}  // namespace qorvel
