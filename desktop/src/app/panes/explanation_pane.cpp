// The explanation pane: what the answer means, the formula, the purpose and
// the conditions under which the formula holds, in the "explanation" scroll
// area (keyed "details" in the toolkit).
#include <algorithm>

#include "app/panes/pane_frame.h"
#include "app/panes/panes.h"
#include "app/panes/text_runs.h"
#include "qo/json/json_writer.h"
#include "math/formula_body.h"
#include "model/math_node_check.h"
#include "theme/buttons.h"

namespace qorvel {

namespace {

// The drawing helpers below share these values. It holds references, so it must not outlive the
// explanation_body call that builds it, and width is already reduced by the right-hand margin.
struct Body {
    UiContext& context;
    const Palette& palette;
    float ppp;
    float width;  // pixels
};

void heading(const Body& body, std::string_view text) {
    draw_runs({make_run(body.context, FontFamily::bold, 15, body.palette.text, text)}, body.width);
}

void wrapped(const Body& body, float size, Rgba colour, std::string_view text) {
    draw_runs({make_run(body.context, FontFamily::proportional, size, colour, text)}, body.width);
}

// The formula's plain-text runs, scripts smaller against the line's top or
// bottom: shown when the manifest has no valid tree.
std::vector<TextRun> formula_runs(const Body& body, const std::vector<EqPart>& parts) {
    std::vector<TextRun> runs;
    for (const EqPart& part : parts) {
        // Style 1 raises a small run to the line's top and style 2 lowers one to its bottom. Any
        // other value falls through to the full 20-point size, so an unknown style still shows its
        // text.
        switch (part.style) {
            case 1:
                runs.push_back(make_run(body.context, FontFamily::proportional, 13.2f, body.palette.text, part.text,
                                        RunAlign::top));
                break;
            case 2:
                runs.push_back(make_run(body.context, FontFamily::proportional, 13.2f, body.palette.text, part.text,
                                        RunAlign::bottom));
                break;
            default:
                runs.push_back(make_run(body.context, FontFamily::proportional, 20, body.palette.text, part.text,
                                        RunAlign::centre));
        }
    }
    return runs;
}

// The formula card: fill `field`, radius 10, inset 14 by 10; the typeset
// tree, else the plain runs.
void formula_card(const Body& body, const CapData& data) {
    const float ppp = body.ppp;
    // 14 points come off each side: a body 600 pixels wide at 2 pixels per point leaves 600 - 56 =
    // 544 for the formula, while the card itself keeps the full 600.
    const float room = body.width - 28 * ppp;
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const auto lines =
        typeset_formula(body.context, data.math ? &*data.math : nullptr, body.palette.text, room);
    // A null tree is passed on when the manifest has none, and an empty result sends the card to
    // the plain runs further down.
    if (lines) {
        const ImVec2 size{body.width, formula_lines_height(body.context, *lines) + 20 * ppp};
        // A draw list paints in the order things are added, so the fill has to go in before the
        // formula. That is why the height is worked out first, with 10 points added above and 10
        // below.
        ImGui::GetWindowDrawList()->AddRectFilled(at, {at.x + size.x, at.y + size.y}, to_imgui(body.palette.field),
                                                  10 * ppp);
        ImGui::SetCursorScreenPos({at.x + 14 * ppp, at.y + 10 * ppp});
        ImGui::BeginGroup();
        draw_formula_lines(body.context, *lines, room, body.palette.text);
        ImGui::EndGroup();
        // Drawing the formula moved the cursor to the inset position. Going back to the corner and
        // claiming the full size there makes the next item start below the card, not below the
        // text.
        ImGui::SetCursorScreenPos(at);
        ImGui::Dummy(size);
        return;
    }
    const std::vector<TextRun> runs = formula_runs(body, data.eq);
    const RunsLayout layout = layout_runs(runs, room);
    const ImVec2 size{body.width, layout.size.y + 20 * ppp};
    ImGui::GetWindowDrawList()->AddRectFilled(at, {at.x + size.x, at.y + size.y}, to_imgui(body.palette.field),
                                              10 * ppp);
    // The runs are painted at an explicit position inside the inset, and the Dummy then reserves
    // the card's whole area for the layout.
    paint_layout(layout, runs, {at.x + 14 * ppp, at.y + 10 * ppp});
    ImGui::Dummy(size);
}

// A condition that is not a string is written out as JSON text, so a number or an object still
// gives a readable row.
std::string condition_text(const qo::json::Value& condition) {
    return condition.is_string() ? condition.as_string() : qo::json::to_text(condition);
}

// A condition's tree when its entry of `cond_math` is a valid tree.
const qo::json::Value* condition_tree(const CapData& data, std::size_t i) {
    // The bounds test must come first, because cond_math may be shorter than conditions; the entry
    // is looked into only once it is known to exist. The pointer returned points into data, so it
    // is valid only as long as data is.
    if (i >= data.cond_math.size() || !data.cond_math[i] || data.cond_math[i]->is_null()) return nullptr;
    return check_math_node(*data.cond_math[i]) ? &*data.cond_math[i] : nullptr;
}

// A bullet in the accent colour and the condition typeset beside it, or its
// text wrapped beside it.
void condition_row(const Body& body, const qo::json::Value* tree, const qo::json::Value& condition) {
    if (tree) {
        condition_row_formula(body.context, body.palette.text, body.palette.accent, *tree, body.width);
        return;
    }
    const TextRun bullet = make_run(body.context, FontFamily::proportional, 14.5f, body.palette.accent, "\xE2\x80\xA2");
    const std::vector<TextRun> bullet_runs{bullet};
    const RunsLayout bullet_layout = layout_runs(bullet_runs, body.width);
    // The bullet is measured by itself so that wrapped lines of the condition all start at the
    // same indent instead of running back under the bullet.
    const float indent = bullet_layout.size.x + ImGui::GetStyle().ItemSpacing.x;
    const std::vector<TextRun> runs{
        make_run(body.context, FontFamily::proportional, 14.5f, body.palette.text, condition_text(condition))};
    const RunsLayout layout = layout_runs(runs, body.width - indent);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float first_line = ImGui::GetFrameHeight();
    const float line = 14.5f * body.ppp;
    // Centres a 14.5-point line in a row of frame height: with a height of 20 at 1 pixel per
    // point, the text starts (20 - 14.5) / 2 = 2.75 down. The floor of 0 keeps larger text from
    // rising above the row.
    const float top = at.y + std::max((first_line - line) * 0.5f, 0.0f);
    paint_layout(bullet_layout, bullet_runs, {at.x, top});
    paint_layout(layout, runs, {at.x + indent, top});
    // A single line still takes a full frame height. With the 2.75 offset, text 40 high claims
    // 42.75, so the next row cannot overlap it.
    ImGui::Dummy({body.width, std::max(first_line, top - at.y + layout.size.y)});
}

void explanation_body(UiContext& context, const CapabilityPage& page, const Palette& palette) {
    const float ppp = context.pixels_per_point();
    // The floor of 1 pixel keeps the wrap width positive when the pane is narrower than the
    // margin.
    const Body body{context, palette, ppp, std::max(ImGui::GetContentRegionAvail().x - 6 * ppp, 1.0f)};

    // The explanation needs a solved answer, while everything after it comes from the manifest
    // entry and so shows before any answer exists.
    if (page.answer && page.answer->solved && page.answer->explanation) {
        heading(body, "What this means");
        gap_after_item(context, 2);
        wrapped(body, 14.5f, palette.text, *page.answer->explanation);
        gap_after_item(context, 12);
    }
    const CapData* data = page.manifest_entry;
    if (!data) return;
    if (!data->eq.empty() || data->math) {
        heading(body, "Formula");
        gap_after_item(context, 2);
        formula_card(body, *data);
        gap_after_item(context, 8);
    }
    if (!data->purpose.empty()) {
        wrapped(body, 14.5f, palette.muted, data->purpose);
        gap_after_item(context, 8);
    }
    if (!data->conditions.empty()) {
        caption_label(context, palette.faint_text, "HOLDS WHEN");
        // Conditions and their trees are paired by index, so both lists must keep the same order.
        for (std::size_t i = 0; i < data->conditions.size(); ++i) {
            condition_row(body, condition_tree(*data, i), data->conditions[i]);
        }
    }
}

}  // namespace

void explanation_pane(UiContext& context, const Palette& palette, const Rect& rect, const CapabilityPage& page,
                      FrameBookkeeping& bookkeeping) {
    begin_pane(context, palette, "explanation", rect, bookkeeping.current);
    begin_scroll_area(context, bookkeeping, "details", "explanation");
    // The early return inside explanation_body leaves only that function, so the scroll area and
    // the pane are still closed here.
    explanation_body(context, page, palette);
    end_scroll_area(context, bookkeeping, "explanation");
    end_pane();
}

}  // namespace qorvel
