// Ring, ripple and pointer drawn with cairo; the frame is RGBA and is
// turned into cairo's native-order pixels and back here only.
#include "record/frame_overlays.h"

#include <cairo.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "record/frame_digest.h"

namespace qorvel {

namespace {

// Draws the highlight ring, click ripple and pointer over a frame, touching as few pixels as it
// can. draw_overlays asks overlay_region for the rectangle the shapes can reach, and
// draw_overlays_in converts that part for cairo, has draw_with_cairo paint it and copies it back.
// overlay_key condenses the same state into text, so frames can be compared without drawing. The
// shapes' sizes appear both in the drawing and in the region, and must be changed together or
// edges get cut off.
std::uint64_t at_least_one(std::uint64_t n) { return std::max<std::uint64_t>(n, 1); }

struct Accent {
    double r, g, b;
};
Accent accent(bool dark) { return dark ? Accent{240 / 255.0, 52 / 255.0, 122 / 255.0} : Accent{200 / 255.0, 21 / 255.0, 90 / 255.0}; }

// Opacity is cut down to a whole step of 255: 76.5 becomes 76/255.
double alpha_from(double v) { return std::trunc(std::clamp(v, 0.0, 255.0)) / 255.0; }

struct Mapped {
    double x, y;
};
// Maps a point in the view's units to frame pixels. With a view starting at 0.25 and 0.5 wide, x =
// 0.5 lands at 960 of 1920. A view of zero width or height gives non-finite results.
Mapped map_point(float x, float y, const OverlayFrame& at) {
    return {(x - at.view.x) / at.view.w * at.width, (y - at.view.y) / at.view.h * at.height};
}

// Without a click, or before it, age and span are left untouched, so callers set them beforehand.
// At 60 fps the span is 21 frames and the ripple shows for ages 0 to 20.
bool ripple_shown(const Recording& recording, const OverlayFrame& at, std::uint64_t& age, std::uint64_t& span) {
    if (!recording.click || at.frame < recording.click->frame) return false;
    span = at_least_one(frames_for_seconds(at.fps, 0.35));
    age = at.frame - recording.click->frame;
    return age < span;
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The constant places the control points so that each cubic curve approximates a quarter
    // circle; r = 10 puts them about 4.48 from the corner. The radius must not exceed half of
    // either side.
    const double c = r * (1 - 0.5522848);
    cairo_new_path(cr);
    cairo_move_to(cr, x + r, y);
    cairo_line_to(cr, x + w - r, y);
    cairo_curve_to(cr, x + w - c, y, x + w, y + c, x + w, y + r);
    cairo_line_to(cr, x + w, y + h - r);
    cairo_curve_to(cr, x + w, y + h - c, x + w - c, y + h, x + w - r, y + h);
    cairo_line_to(cr, x + r, y + h);
    cairo_curve_to(cr, x + c, y + h, x, y + h - c, x, y + h - r);
    cairo_line_to(cr, x, y + r);
    cairo_curve_to(cr, x, y + c, x + c, y, x + r, y);
    cairo_close_path(cr);
}

void arrow_path(cairo_t* cr, double k, Mapped tip, double dx, double dy) {
    static constexpr double kPoints[7][2] = {{0, 0},       {0, 25},   {6, 19.5}, {10.5, 29},
                                             {14.5, 27.2}, {10.2, 18}, {18, 18}};
    cairo_new_path(cr);
    // After cairo_new_path there is no current point, so the first line_to acts as a move to the
    // tip. The largest coordinates, 18 and 29, are repeated in overlay_region.
    for (const auto& p : kPoints) cairo_line_to(cr, tip.x + dx + p[0] * k, tip.y + dy + p[1] * k);
    cairo_close_path(cr);
}

void draw_with_cairo(cairo_t* cr, const Recording& recording, const OverlayFrame& at) {
    // Sizes are given for a frame 1080 high; at 720 a line of 3 becomes 2 pixels.
    const double s = at.height / 1080.0;
    const Accent a = accent(at.dark);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr, 4);
    if (recording.highlight) {
        const float t = highlight_strength(*recording.highlight, at);
        if (t > 0) {
            const FloatRect& h = recording.highlight->rect;
            const Mapped lt = map_point(h.x, h.y, at), rb = map_point(h.x + h.w, h.y + h.h, at);
            const double p = 6 * s, w = rb.x - lt.x + 2 * p, hh = rb.y - lt.y + 2 * p;
            // Limiting the radius to half the sides keeps the corners of a small ring from
            // overlapping.
            const double radius = std::max(0.0, std::min({10 * s, w / 2, hh / 2}));
            rounded_rect(cr, lt.x - p, lt.y - p, w, hh, radius);
            cairo_set_source_rgba(cr, a.r, a.g, a.b, alpha_from(70 * t));
            cairo_set_line_width(cr, 9 * s);
            // The path is kept, so the narrow strong line lands in the middle of this wide faint
            // one.
            cairo_stroke_preserve(cr);
            cairo_set_source_rgba(cr, a.r, a.g, a.b, alpha_from(255 * t));
            cairo_set_line_width(cr, 3 * s);
            cairo_stroke(cr);
        }
    }
    std::uint64_t age = 0, span = 1;
    if (ripple_shown(recording, at, age, span)) {
        const double t = static_cast<double>(age) / span;
        const Mapped c = map_point(recording.click->at.x, recording.click->at.y, at);
        // At half its span the ripple has a radius of 23 (before scaling) and half its opacity.
        const double radius = (10 + 26 * t) * s;
        if (std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(radius)) {
            cairo_new_path(cr);
            cairo_arc(cr, c.x, c.y, radius, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, a.r, a.g, a.b, alpha_from(220 * (1 - t)));
            cairo_set_line_width(cr, 3.5 * s);
            cairo_stroke(cr);
        }
    }
    if (recording.pointer && recording.pointer_at) {
        const Mapped tip = map_point(recording.pointer_at->x, recording.pointer_at->y, at);
        const double k = 1.25 * s;
        // The shadow is filled first, shifted right and down, so that the arrow covers it.
        arrow_path(cr, k, tip, 2 * s, 3 * s);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_set_source_rgba(cr, 0, 0, 0, 70 / 255.0);
        cairo_fill(cr);
        arrow_path(cr, k, tip, 0, 0);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 20 / 255.0, 20 / 255.0, 28 / 255.0);
        cairo_set_line_width(cr, 1.6 * s);
        // Changing the join needs no restoring, since the pointer is drawn last.
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
}

}  // namespace

float highlight_strength(const Recording::Highlight& highlight, const OverlayFrame& at) {
    if (at.frame < highlight.first || at.frame >= highlight.last) return 0;
    const auto ramp = static_cast<float>(at_least_one(frames_for_seconds(at.fps, 0.25)));
    // The first frame has strength 0 and draws no ring; at 20 fps the next ones get 0.2, 0.4 and
    // so on, up to 1. Frame last - 1 is at 0.2 again.
    const float in = std::min(static_cast<float>(at.frame - highlight.first), ramp) / ramp;
    const float out = std::min(static_cast<float>(highlight.last - at.frame), ramp) / ramp;
    return std::min(in, out);
}

// Equal keys mean equal overlays just while view, frame size, rate and theme stay the same,
// because none of these is in the key. With nothing to show the key is empty.
std::string overlay_key(const Recording& recording, const OverlayFrame& at) {
    std::string key;
    if (recording.highlight && at.frame >= recording.highlight->first && at.frame < recording.highlight->last) {
        const auto& h = *recording.highlight;
        // The strength is part of the key so that fading frames differ, while frames at full
        // strength share one key.
        key += fmt::format(":ring{},{},{},{},{},{},{:.3f}", h.rect.x, h.rect.y, h.rect.w, h.rect.h, h.first, h.last,
                           highlight_strength(h, at));
    }
    std::uint64_t age = 0, span = 1;
    if (ripple_shown(recording, at, age, span)) key += fmt::format(":click{}", age);
    if (recording.pointer && recording.pointer_at)
        key += fmt::format(":ptr{},{}", recording.pointer_at->x, recording.pointer_at->y);
    return key;
}

void draw_overlays_in(std::vector<std::uint8_t>& rgba, const Recording& recording, const OverlayFrame& at,
                      PixelRect region) {
    if (region.w == 0 || region.h == 0) return;
    // Only the region goes to cairo's native pixels and back; cairo draws
    // it shifted by whole pixels, which rasterises exactly as on the frame.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, static_cast<int>(region.w));
    // Cairo draws straight into this buffer without copying it, so it has to outlive the surface.
    std::vector<std::uint32_t> native(static_cast<std::size_t>(stride / 4) * region.h);
    const std::size_t words = static_cast<std::size_t>(stride / 4);
    for (std::uint32_t y = 0; y < region.h; ++y) {
        std::uint32_t* row = native.data() + y * words;
        // The region must lie inside the frame, as overlay_region's clamping ensures; no bounds
        // are checked here.
        const std::uint8_t* src = rgba.data() + ((static_cast<std::size_t>(region.y) + y) * at.width + region.x) * 4;
        for (std::uint32_t x = 0; x < region.w; ++x)
            row[x] = 0xff000000u | (std::uint32_t{src[4 * x]} << 16) | (std::uint32_t{src[4 * x + 1]} << 8) |
                     src[4 * x + 2];
    }
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(native.data()), CAIRO_FORMAT_RGB24,
                                            static_cast<int>(region.w), static_cast<int>(region.h), stride);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    // The shift lets draw_with_cairo keep using whole-frame coordinates.
    cairo_translate(cr, -static_cast<double>(region.x), -static_cast<double>(region.y));
    draw_with_cairo(cr, recording, at);
    cairo_destroy(cr);
    // Flushing completes pending drawing before the buffer is read below.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    for (std::uint32_t y = 0; y < region.h; ++y) {
        const std::uint32_t* row = native.data() + y * words;
        std::uint8_t* dst = rgba.data() + ((static_cast<std::size_t>(region.y) + y) * at.width + region.x) * 4;
        for (std::uint32_t x = 0; x < region.w; ++x) {
            dst[4 * x] = static_cast<std::uint8_t>(row[x] >> 16);
            dst[4 * x + 1] = static_cast<std::uint8_t>(row[x] >> 8);
            dst[4 * x + 2] = static_cast<std::uint8_t>(row[x]);
            // The fourth byte is unused in cairo's RGB24 format, so the alpha is set anew.
            dst[4 * x + 3] = 255;
        }
    }
}

// An empty rectangle means there is nothing to draw, while no value means the bounds are unknown
// and the whole frame must be used.
std::optional<PixelRect> overlay_region(const Recording& recording, const OverlayFrame& at) {
    const double s = at.height / 1080.0;
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    bool any = false;
    const auto add = [&](double left, double top, double right, double bottom) {
        x0 = std::min(x0, left), y0 = std::min(y0, top), x1 = std::max(x1, right), y1 = std::max(y1, bottom);
        any = true;
    };
    if (recording.highlight && highlight_strength(*recording.highlight, at) > 0) {
        const FloatRect& h = recording.highlight->rect;
        const Mapped lt = map_point(h.x, h.y, at), rb = map_point(h.x + h.w, h.y + h.h, at);
        // The ring's padding, half of its 9 wide stroke, and 2 pixels for soft edges: 12.5 at a
        // height of 1080.
        const double reach = 6 * s + 4.5 * s + 2;
        add(std::min(lt.x, rb.x) - reach, std::min(lt.y, rb.y) - reach, std::max(lt.x, rb.x) + reach,
            std::max(lt.y, rb.y) + reach);
    }
    std::uint64_t age = 0, span = 1;
    if (ripple_shown(recording, at, age, span)) {
        const Mapped c = map_point(recording.click->at.x, recording.click->at.y, at);
        const double reach = (10 + 26 * static_cast<double>(age) / span) * s + 1.75 * s + 2;
        add(c.x - reach, c.y - reach, c.x + reach, c.y + reach);
    }
    if (recording.pointer && recording.pointer_at) {
        const Mapped tip = map_point(recording.pointer_at->x, recording.pointer_at->y, at);
        const double k = 1.25 * s, reach = 0.8 * s + 2;
        // The right and bottom sides include the arrow's extent and the shadow's shift; at s = 1
        // the right side is 27.3 past the tip.
        add(tip.x - reach, tip.y - reach, tip.x + 18 * k + 2 * s + reach, tip.y + 29 * k + 3 * s + reach);
    }
    if (!any) return PixelRect{0, 0, 0, 0};
    // Anything not finite (a degenerate view) is drawn over the whole frame.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return std::nullopt;
    // Edges are rounded outwards and then held to the frame, so -3.2 to 40.1 becomes 0 to 41.
    // Shapes wholly outside end up with a zero width or height.
    const double left = std::clamp(std::floor(x0), 0.0, static_cast<double>(at.width));
    const double top = std::clamp(std::floor(y0), 0.0, static_cast<double>(at.height));
    const double right = std::clamp(std::ceil(x1), 0.0, static_cast<double>(at.width));
    const double bottom = std::clamp(std::ceil(y1), 0.0, static_cast<double>(at.height));
    return PixelRect{static_cast<std::uint32_t>(left), static_cast<std::uint32_t>(top),
                     static_cast<std::uint32_t>(std::max(right - left, 0.0)),
                     static_cast<std::uint32_t>(std::max(bottom - top, 0.0))};
}

void draw_overlays(std::vector<std::uint8_t>& rgba, const Recording& recording, const OverlayFrame& at) {
    const PixelRect whole{0, 0, at.width, at.height};
    draw_overlays_in(rgba, recording, at, overlay_region(recording, at).value_or(whole));
}

FrameView zoom_target(const std::optional<FloatRect>& region) {
    if (!region) return {};
    // The view takes the larger side plus 16 percent, but at least 0.32, which caps the zoom at
    // about three times, and at most the full frame. Using one fraction for both sides keeps the
    // frame's proportions.
    const float d = std::min(std::max({1.16f * region->w, 1.16f * region->h, 0.32f}), 1.0f);
    const float cx = region->x + region->w / 2, cy = region->y + region->h / 2;
    // The view is centred on the region and pushed back inside the frame: with d = 0.32 and a
    // centre of 0.95, the left edge 0.79 is held to 0.68.
    return {std::clamp(cx - d / 2, 0.0f, 1.0f - d), std::clamp(cy - d / 2, 0.0f, 1.0f - d), d, d};
}

}  // namespace qorvel
