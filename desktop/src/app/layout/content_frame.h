// A frame around contents whose height is known only once they are drawn:
// the ask card, the reading banners and the topic cards. The contents are
// laid out top-down inside the frame's inner margins, with the available
// width and the wrap width narrowed to the frame; the fill, stroke and
// shadow are painted behind them when the frame closes.
//
//   ContentFrame frame(context, look, width);   // cursor at the frame's top-left
//   ... contents ...
//   Rect outer = frame.close();                  // cursor right under the frame
#pragma once

#include <imgui.h>

#include "app/frame_records.h"
#include "theme/palette.h"
#include "window/ui_context.h"

namespace qorvel {

struct FrameShadow {
    float offset_y = 0;
    float blur = 0;
    Rgba colour;
};

struct FrameLook {
    float left = 0, right = 0, top = 0, bottom = 0;  // inner margins, points
    float radius = 0;
    Rgba fill;
    Rgba stroke{0, 0, 0, 0};
    float stroke_width = 0;
    bool shadow = false;
    FrameShadow shadow_look;
};

class ContentFrame {
public:
    ContentFrame(UiContext& context, const FrameLook& look, float width_points);
    ContentFrame(const ContentFrame&) = delete;
    ContentFrame& operator=(const ContentFrame&) = delete;
    ~ContentFrame();

    // Paints the frame behind the contents; returns its rectangle (points).
    Rect close();

private:
    UiContext& context_;
    FrameLook look_;
    ImVec2 origin_;
    float width_;  // pixels
    ImDrawListSplitter splitter_;
    float saved_work_right_ = 0;
    float saved_content_right_ = 0;
    bool open_ = true;
};

}  // namespace qorvel
