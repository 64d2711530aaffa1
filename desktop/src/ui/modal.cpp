// Modal views: a backdrop catching clicks and a framed card above every panel.
#include "ui/modal.h"

#include <imgui_internal.h>

#include <algorithm>
#include <string>

#include "ui/toolkit_memory.h"

namespace qorvel {

// Draws a modal view as two ImGui windows, a backdrop and a card, and works out the stacking from
// lists of ids in the toolkit memory. begin_modal finishes the backdrop and leaves the card open
// for the caller's contents; end_modal closes it. Each view adds its id to the current list in
// drawing order, while questions about order are answered from the previous list: with A, B in it,
// A is not topmost, but B is, and so is a newcomer C.
bool is_topmost_modal(ImGuiID id) {
    const auto& previous = toolkit_memory().modals_previous;
    const auto found = std::find(previous.begin(), previous.end(), id);
    return found == previous.end() || found + 1 == previous.end();
}

bool any_popup_open() { return ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel); }

ModalState begin_modal(UiContext& context, const char* id, const Rect& screen, const ModalStyle& style) {
    const float ppp = context.pixels_per_point();
    ModalState state;
    // Hashed from the name alone, without the current window's id as seed, so the result is the
    // same wherever the call is made; ids passed to is_topmost_modal must be made the same way.
    state.id = ImHashStr(id);
    state.topmost = is_topmost_modal(state.id);
    {
        auto& memory = toolkit_memory();
        const auto& previous = memory.modals_previous;
        // A view left out for one frame counts as appearing again when it returns.
        state.appearing = std::find(previous.begin(), previous.end(), state.id) == previous.end();
        memory.modals_current.push_back(state.id);
    }

    // The backdrop: a window over the screen that takes the clicks outside
    // the card.
    const ImVec2 min{screen.left * ppp, screen.top * ppp};
    // ImGui reads a window size of 0 as "fit the contents" and asserts on an invisible button
    // without size, hence at least one pixel.
    const ImVec2 size{std::max(screen.width() * ppp, 1.0f), std::max(screen.height() * ppp, 1.0f)};
    const std::string backdrop_name = std::string(id) + "##backdrop";
    ImGui::SetNextWindowPos(min);
    ImGui::SetNextWindowSize(size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImGui::ColorConvertU32ToFloat4(style.backdrop));
    ImGui::Begin(backdrop_name.c_str(), nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNav);
    // Raised every frame, before the card is, so the card ends above its own backdrop and both lie
    // above views drawn earlier.
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    ImGui::SetCursorScreenPos(min);
    state.backdrop_clicked = ImGui::InvisibleButton("##backdrop", size);
    ImGui::End();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(3);

    // The card, in the middle of the screen.
    const float inner = style.inner_margin * ppp;
    ImGui::SetNextWindowPos({min.x + size.x * 0.5f, min.y + size.y * 0.5f}, ImGuiCond_Always, {0.5f, 0.5f});
    if (style.card_width) {
        // On a screen 400 points wide with an outer margin of 16, a card asked to be 420 wide gets
        // 368. The height of 0 leaves that axis to fit the contents.
        const float most = std::max(size.x - 2 * style.outer_margin * ppp, 1.0f);
        ImGui::SetNextWindowSize({std::min(*style.card_width * ppp, most), 0});
    }
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {inner, inner});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, style.rounding * ppp);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, ppp);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, to_imgui_vec(style.fill));
    ImGui::PushStyleColor(ImGuiCol_Border, to_imgui_vec(style.border));
    ImGui::Begin(id, nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_AlwaysAutoResize);
    // Begin has already used these values; popping them here keeps them from windows opened inside
    // the card.
    ImGui::PopStyleColor(2);
    ImGui::PopStyleVar(3);
    ImGuiWindow* card = ImGui::GetCurrentWindow();
    ImGui::BringWindowToDisplayFront(card);
    // A view that appears takes the keyboard from the widgets under it.
    if (state.appearing && !any_popup_open()) ImGui::FocusWindow(card);
    // Still drawn while the contents settle their size: ask for that frame.
    if (state.appearing) context.request_repaint();
    return state;
}

Rect end_modal(UiContext& context) {
    // Read before End, which makes another window current.
    const ImGuiWindow* card = ImGui::GetCurrentWindow();
    const float ppp = context.pixels_per_point();
    const Rect rect{card->Pos.x / ppp, card->Pos.y / ppp, (card->Pos.x + card->Size.x) / ppp,
                    (card->Pos.y + card->Size.y) / ppp};
    ImGui::End();
    return rect;
}

}  // namespace qorvel
