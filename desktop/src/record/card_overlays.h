// The card overlays of a frame: a title card fading out into the window and
// a caption box that steps up out of the pointer's way. Their states move
// with each frame; drawing blends the card pictures over RGBA frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "automation/runner_pictures.h"

namespace qorvel {

// Draws a straight-RGBA picture over an opaque RGBA frame at (x, y),
// clipped to the frame, with an overall opacity from 0 to 1.
void blend_picture(std::vector<std::uint8_t>& frame, std::uint32_t width, std::uint32_t height,
                   const RgbaPicture& picture, std::int64_t x, std::int64_t y, float opacity);

// 1 - (f - start + 1) / (r + 1) while f < start + r, r = frames(0.5) at least 1.
float card_fade_strength(std::uint64_t start, std::uint64_t frame, std::uint32_t fps);
bool card_fade_over(std::uint64_t start, std::uint64_t frame, std::uint32_t fps);

// A caption's opacity at a frame inside [start, end): fades over frames(0.25).
float caption_strength(std::uint64_t start, std::uint64_t end, std::uint64_t frame, std::uint32_t fps);

// One frame's step of the move factor toward its target (0 or 1).
float step_move_factor(float factor, bool target_up, std::uint32_t fps);

// The caption's top at a move factor: normal to moved along a smoothstep.
std::int64_t caption_top(float normal_y, float moved_y, float factor);

}  // namespace qorvel
