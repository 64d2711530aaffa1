// The answer header row: a status dot and text, "worked example" until an
// input is edited, and at the right end the spinner or the elapsed time.
#include "app/answer_parts.h"

#include "app/answer_format.h"
#include "app/pane_frame.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

namespace qorvel {

namespace {

// A ring three quarters round that turns once a second while a computation
// runs; still when animations are off, so automation screenshots repeat.
void paint_spinner(UiContext& context, ImVec2 centre, float radius, Rgba colour) {
    constexpr float kTurn = 2 * std::numbers::pi_v<float>;
    const float start =
        context.animations_off() ? 0.0f : static_cast<float>(std::fmod(ImGui::GetTime(), 1.0)) * kTurn;
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->PathArcTo(centre, radius, start, start + 0.75f * kTurn, 24);
    draw->PathStroke(to_imgui(colour), 0, std::max(1.0f, radius * 0.25f));
    if (!context.animations_off()) context.request_repaint_after(std::chrono::milliseconds(16));
}

}  // namespace

void answer_header_row(UiContext& context, const CapabilityPage& page, const Palette& palette, bool automation_mode) {
    const float ppp = context.pixels_per_point();
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;
    const float height = ImGui::GetFrameHeight();
    const float middle = at.y + height * 0.5f;
    const float spacing = ImGui::GetStyle().ItemSpacing.x;

    const AnswerStatus status = answer_status(page.answer);
    const Rgba colour = status_colour(palette, status.tone);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    float x = at.x;
    draw->AddCircleFilled({x + 5 * ppp, middle}, 4.5f * ppp, to_imgui(colour), 16);
    x += 10 * ppp + spacing;

    // The right end first, so the labels on the left stop short of it.
    float right = at.x + width;
    if (page.computing) {
        const float radius = height * 0.35f;
        paint_spinner(context, {right - radius, middle}, radius, palette.muted);
        right -= 2 * radius + spacing;
    } else if (page.answer && page.answer->solved && !automation_mode) {
        const std::string elapsed = elapsed_text(page.answer->elapsed_ms);
        const float w = label_width(context, FontFamily::proportional, 12, elapsed);
        paint_label(context, {right - w, middle - 6 * ppp}, FontFamily::proportional, 12, palette.faint_text,
                    elapsed, w + 1);
        right -= w + spacing;
    }

    x += paint_label(context, {x, middle - 7.5f * ppp}, FontFamily::bold, 15, colour, status.text,
                     std::max(right - x, 0.0f));
    if (!page.edited) {
        x += spacing;
        paint_label(context, {x, middle - 6 * ppp}, FontFamily::proportional, 12, palette.faint_text,
                    "worked example", std::max(right - x, 0.0f));
    }
    ImGui::Dummy({width, height});
}

}  // namespace qorvel
