// The central panel's contents: the notice of an unread question, then the
// model page or the page of the open capability.
#include <algorithm>

#include "app/layout/capability_page.h"
#include "app/layout/card.h"
#include "app/layout/content_frame.h"
#include "app/layout/model_page.h"
#include "app/panel_contents.h"
#include "app/layout/reading_banners.h"
#include "app/layout/reading_text.h"
#include "orvane/model_id.h"

namespace qorvel {

namespace {

void question_notice(App& app, UiContext& context, const Palette& palette, float width) {
    const float ppp = context.pixels_per_point();
    FrameLook look;
    look.left = 16;
    look.right = 16;
    look.top = 12;
    look.bottom = 12;
    look.radius = 12;
    look.fill = palette.bad_soft;
    look.stroke = at_percent(palette.bad, 35);
    look.stroke_width = 1;
    const Rect clip = clip_rect_points(context);
    NoticeResponse response;
    Rect outer;
    {
        ContentFrame frame(context, look, width);
        response = unread_notice_body(context, palette, app.last_question, *app.question_notice, app.view,
                                      app.frame_bookkeeping.current);
        // The outer rectangle is known only once the body has been drawn.
        outer = frame.close();
    }
    app.frame_bookkeeping.current.record_region("not_read", outer, clip);
    ImGui::SetCursorScreenPos({ImGui::GetCursorScreenPos().x, ImGui::GetCursorScreenPos().y + 10 * ppp});
    // The two answers are tested separately; if both were set, closing would be queued first.
    if (response.close) app.queued_actions.emplace_back(std::in_place_type<CloseReadingAction>);
    if (response.chosen) {
        app.queued_actions.push_back(reading_action(*response.chosen));
    }
}

}  // namespace

void draw_central_contents(App& app, UiContext& context, const Palette& palette) {
    const float ppp = context.pixels_per_point();
    // Measured before the notice, so y1 stays the panel's bottom. At 1 pixel per point, an origin
    // of 40 with 600 available gives 640; if the notice and its gap end at 150, the page gets 490.
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const ImVec2 available = ImGui::GetContentRegionAvail();
    const float x0 = origin.x / ppp;
    const float x1 = (origin.x + std::max(available.x, 0.0f)) / ppp;
    const float y1 = (origin.y + std::max(available.y, 0.0f)) / ppp;

    if (app.question_notice) question_notice(app, context, palette, x1 - x0);
    const float page_top = ImGui::GetCursorScreenPos().y / ppp;
    // A notice taller than the panel leaves the page a height of zero, not a negative one.
    const Rect page_area{x0, page_top, x1, std::max(y1, page_top)};

    // The page is passed by reference into app.view, so the view must not be replaced while it is
    // drawn.
    if (auto* shown = std::get_if<CapabilityView>(&app.view)) {
        draw_capability_page(app, context, palette, shown->page, page_area);
    } else if (const auto* model = std::get_if<ModelView>(&app.view)) {
        const std::string id = model->model;  // the page may queue actions that replace the view
        show_model_page(app, context, palette, id, page_area);
    } else {
        // The start screen is the carried model's page: its topics are where
        // a first visit begins.
        show_model_page(app, context, palette, orvane::kModelId, page_area);
    }
}

}  // namespace qorvel
