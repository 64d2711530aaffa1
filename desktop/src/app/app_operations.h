// The operations that change which page shows and that start worker jobs,
// called by the frame, the action performer and create_app (window thread
// only; the jobs themselves run on threads of their own and answer with one
// AppMessage each).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/app.h"

namespace qorvel {

// -- pages --------------------------------------------------------------
// Opens a capability of the carried model with its worked example; a model
// id or key it does not know changes nothing.
void open_capability(App& app, UiContext& context, std::string_view model, std::string_view key, bool compute);
// open_capability with compute, after dropping the question notice.
void open_capability_fresh(App& app, UiContext& context, std::string_view model, std::string_view key);
// Opens a capability and carries the current reading's values over to it.
void switch_capability(App& app, UiContext& context, std::string_view model, std::string_view key);
// The ask box's hint for the page shown.
std::string example_question_for_view(const App& app);

// -- worker jobs ----------------------------------------------------------
void start_compute(App& app, UiContext& context);
void start_question(App& app, UiContext& context);
void start_figure_picture(SlotPicture& picture, const std::string& svg, float svg_width, std::uint32_t pixel_width,
                          bool dark, std::uint64_t generation, std::size_t index, bool enlarged,
                          const Sender<AppMessage>& sender, UiContext& context);
// Body of the warm-up thread: the pack and the question index, built early.
void warm_up();

// Uploads a straight-alpha picture as a texture (premultiplied, linear
// filtering, clamped edges).
TextureHandle picture_to_texture(UiContext& context, const std::string& name, const FigureImage& image);

}  // namespace qorvel
