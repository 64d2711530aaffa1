// Modal views: a backdrop over the whole window, on top of every panel,
// painted in its colour and catching clicks, and a framed card in the
// middle holding the view's contents.
//
//   begin_modal / end_modal   one view per frame while it is open
//   is_topmost_modal          no other modal view lay above it in the last
//                             frame (a view opened this frame is on top)
//   any_popup_open            a menu, combo list or other pop-up is open
//
// Views drawn later in a frame lie above the ones drawn before.
#pragma once

#include <imgui.h>

#include <optional>

#include "app/frame_records.h"
#include "theme/palette.h"
#include "window/ui_context.h"

namespace qorvel {

struct ModalStyle {
    ImU32 backdrop = IM_COL32(0, 0, 0, 120);  // straight alpha
    Rgba fill;
    Rgba border;  // a 1-point line around the card
    float inner_margin = 20;  // points
    float outer_margin = 16;
    float rounding = 0;
    std::optional<float> card_width;  // points; none: as wide as the contents
};

struct ModalState {
    ImGuiID id = 0;
    bool backdrop_clicked = false;
    bool topmost = false;
    bool appearing = false;
};

// Opens the view: after it, the current window is the card, its cursor at
// the top left inside the inner margin. Always pair with end_modal.
ModalState begin_modal(UiContext& context, const char* id, const Rect& screen, const ModalStyle& style);
// Closes the card; its rectangle in points (the painted frame).
Rect end_modal(UiContext& context);

bool is_topmost_modal(ImGuiID id);
bool any_popup_open();

}  // namespace qorvel
