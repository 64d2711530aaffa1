// The navigation's topic list: the overview entry, then one collapsible
// header per topic of the model with its capabilities under it. A page
// opened elsewhere (nav_reveal) opens its topic once and scrolls its entry
// to the middle.
#include <optional>
#include <string>

#include <fmt/format.h>

#include "app/layout/card.h"
#include "app/layout/model_display.h"
#include "app/panels/navigation_parts.h"
#include "orvane/model_id.h"
#include "theme/list_row.h"
#include "ui/widget_sizes.h"

namespace qorvel {

namespace {

// Carries one frame's state through the topic list: what to reveal, which page is open, and the
// click to act on. The list function fills it, draws the overview entry and then each topic, and
// queues the pending action at the end. Each drawn entry also leaves a NavItem with its place and
// visibility in the frame's bookkeeping.
struct TopicList {
    App& app;
    UiContext& context;
    const Palette& palette;
    Rect clip;  // the scroll area's visible part, points
    // Taken out of `app.nav_reveal`, so it lasts for this frame only.
    std::optional<PageRef> reveal;
    std::optional<std::string> open_key;  // the open capability page's key, when of this model
    // Set by a click while drawing; a later click in the same frame would replace it, so at most
    // one action is queued.
    std::optional<Action> pending;

    // Takes its rectangle from ImGui's last item, so call it right after drawing the entry it
    // describes.
    void record(std::string kind, std::string label, std::string target, std::optional<bool> expanded,
                bool selected) {
        NavItem item;
        item.kind = std::move(kind);
        item.label = std::move(label);
        item.target = std::move(target);
        item.expanded = expanded;
        item.selected = selected;
        item.rect = to_points(context, ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        item.visible = touches(item.rect, clip);
        app.frame_bookkeeping.current.nav_items.push_back(std::move(item));
    }
};

bool reveals_topic(const std::optional<PageRef>& reveal, const IndexTopic& topic) {
    // A reveal without a capability, or for another model, opens no topic.
    if (!reveal || reveal->model != orvane::kModelId || !reveal->capability) return false;
    for (const CapabilityTriple& cap : topic.caps) {
        if (cap.key == *reveal->capability) return true;
    }
    return false;
}

void draw_topic(TopicList& list, const IndexTopic& topic, std::size_t index) {
    const std::string model = orvane::kModelId;
    // The index keeps the open state of two topics with equal names apart.
    ImGui::PushID(static_cast<int>(index));
    // Forces the header open only in the frame that holds the reveal, so the user can close the
    // topic afterwards.
    if (reveals_topic(list.reveal, topic)) ImGui::SetNextItemOpen(true);
    ImGui::PushFont(list.context.fonts().font(FontFamily::proportional, 13.5f));
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_vec(list.palette.muted));
    ImGui::PushStyleColor(ImGuiCol_HeaderHovered, to_imgui_vec(list.palette.hover));
    ImGui::PushStyleColor(ImGuiCol_HeaderActive, to_imgui_vec(list.palette.hover));
    push_interactive_padding(list.context.pixels_per_point());
    const bool open =
        ImGui::TreeNodeEx(topic.name.c_str(), ImGuiTreeNodeFlags_SpanAvailWidth | ImGuiTreeNodeFlags_FramePadding);
    // Popped before the rows are drawn, so that the header's font, colours and padding do not
    // reach them.
    ImGui::PopStyleVar();
    ImGui::PopStyleColor(3);
    ImGui::PopFont();
    // Saved now, because each row drawn below becomes the last item in the header's place.
    const ImVec2 header_min = ImGui::GetItemRectMin();
    const ImVec2 header_max = ImGui::GetItemRectMax();
    if (open) {
        for (const CapabilityTriple& cap : topic.caps) {
            const bool selected = list.open_key == cap.key;
            ImGui::PushID(cap.key.c_str());
            const ButtonResult row = list_row(list.context, list.palette, cap.name, selected, false);
            ImGui::PopID();
            list.record("capability", cap.name, model + "/" + cap.key, std::nullopt, selected);
            // Both tests matter: `selected` finds the open page's row, and `reveal` limits the
            // scrolling to one frame. The 0.5 puts the row in the middle of the view.
            if (selected && list.reveal) ImGui::SetScrollHereY(0.5f);
            if (row.clicked) list.pending = OpenAction{model, cap.key};
        }
        // TreeNodeEx pushes a level only when it returns true, so the pop belongs inside this
        // branch.
        ImGui::TreePop();
    }
    // The topic's record follows its capabilities', with the header's place.
    NavItem item;
    // Filled by hand from the saved corners, since `record` would take the place of the last row
    // when the topic is open.
    item.kind = "topic";
    item.label = topic.name;
    item.expanded = open;
    item.rect = to_points(list.context, header_min, header_max);
    item.visible = touches(item.rect, list.clip);
    list.app.frame_bookkeeping.current.nav_items.push_back(std::move(item));
    ImGui::PopID();
}

}  // namespace

void draw_topic_list(App& app, UiContext& context, const Palette& palette) {
    TopicList list{app, context, palette, clip_rect_points(context), std::move(app.nav_reveal), {}, {}};
    // Moving from an optional leaves it engaged, so without the reset the reveal would come back
    // in the next frame.
    app.nav_reveal.reset();
    if (const CapabilityPage* page = capability_page(app.view); page && app.current_model == orvane::kModelId) {
        list.open_key = page->key;
    }
    const IndexModel* row = model_row();
    // Without the model's row nothing is drawn or recorded, but the reveal has already been used
    // up.
    if (row == nullptr) return;

    // Topics holding 4, 0 and 7 capabilities give "Overview · 11 capabilities".
    std::size_t caps = 0;
    for (const IndexTopic& topic : row->topics) caps += topic.caps.size();
    const std::string overview = fmt::format("Overview \xC2\xB7 {} capabilities", caps);
    const ButtonResult entry = list_row(context, palette, overview, false, true);
    list.record("overview", overview, orvane::kModelId, std::nullopt, false);
    if (entry.clicked) list.pending = OpenAction{orvane::kModelId, std::nullopt};

    for (std::size_t i = 0; i < row->topics.size(); ++i) draw_topic(list, row->topics[i], i);
    if (list.pending) app.queued_actions.push_back(std::move(*list.pending));
}

}  // namespace qorvel
