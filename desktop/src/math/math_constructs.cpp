// Large operators with limits, accents, delimited groups, delimiters drawn
// to any height, and matrices.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "math/math_layout.h"
#include "qo/text/utf8.h"

namespace qorvel {

using qo::json::Array;
using qo::json::Value;

namespace {

// Lays out the constructs whose parts must be sized or placed around each other. Each function
// lays out its children first, reads their extents, and then places them in a new box with
// append_box. Sizes are in points, y grows downward from the baseline, and symbols and matrices
// are centred on the math axis 0.3 of the font size above it. Delimited groups and matrices both
// get their tall brackets from stretched_delimiter, which draws strokes instead of scaling a
// glyph.
bool is_integral(std::string_view text) {
    return text == "\u222B" || text == "\u222C" || text == "\u222D" || text == "\u222E" || text == "\u222F";
}

MathBox lines_box(std::vector<MathPolyline> lines, float width, float ascent, float descent) {
    MathBox box;
    for (MathPolyline& line : lines) box.items.emplace_back(std::move(line));
    box.width = width;
    box.ascent = ascent;
    box.descent = descent;
    return box;
}

// The brace's x (as a fraction of its width) at height y.
float brace_fraction(float y, float middle, float half) {
    // r is 0 at the brace's middle and 1 at its two ends; the clamp absorbs rounding at the last
    // sample. half must be above zero.
    const float r = std::min(std::fabs(y - middle) / half, 1.0f);
    if (r > 0.82f) {
        const float q = (r - 0.82f) / 0.18f;
        // q * q * (3 - 2 * q) is a smooth step, so the stem at 0.45 bends without a corner to 0.82
        // at the ends, and below to 0.08 at the middle point.
        return 0.45f + 0.37f * q * q * (3 - 2 * q);
    }
    if (r < 0.18f) {
        const float q = (0.18f - r) / 0.18f;
        return 0.45f - 0.37f * q * q * (3 - 2 * q);
    }
    return 0.45f;
}

}  // namespace

MathBox layout_big_operator(const MathContext& context, std::string_view text, const Value* lower,
                            const Value* upper, const MathStyle& style) {
    const float f = style.size;
    const MathStyle limits{script_size(f, style.base_size), style.base_size, false};
    std::optional<MathBox> low, up;
    // Limits are laid out before the operator because stacking needs their widths; an absent limit
    // stays empty and takes no room.
    if (lower) low = layout_math_node(context, *lower, limits);
    if (upper) up = layout_math_node(context, *upper, limits);

    MathBox op;
    bool stacked = true;
    bool integral = false;
    // An operator of several characters is set at normal size as a word, and its limits are
    // stacked even outside display style.
    if (qo::utf8::length(text) > 1) {
        op = layout_math_text(context.fonts, text, FontFamily::math, f, context.math_colour);
    } else {
        integral = is_integral(text);
        const float factor = style.display ? (integral ? 1.75f : 1.45f) : (integral ? 1.25f : 1.1f);
        const float p = f * factor;
        MathBox run = layout_math_text(context.fonts, text, FontFamily::math, p, context.math_colour);
        // The glyph's extents are taken as fixed fractions of its size, not measured from the
        // font.
        const float a = integral ? 0.93f * p : 0.77f * p;
        const float e = integral ? 0.26f * p : 0.25f * p;
        // Shifting down by h puts the symbol's centre on the math axis. For a non-integral at f =
        // 20 in display style, p = 29, a = 22.33 and e = 7.25, so h = 1.54; the ascent becomes
        // 20.79 and the descent 8.79, whose centre lies 6 = 0.3 f above the baseline.
        const float h = (a - e) / 2 - 0.3f * f;
        op.width = run.width;
        for (MathItem& item : run.items) {
            // std::get throws on another alternative, so this relies on layout_math_text producing
            // text runs alone.
            auto& t = std::get<MathText>(item);
            t.at.y += h;
            op.items.push_back(std::move(item));
        }
        op.ascent = a - h;
        op.descent = e + h;
        // Integrals carry their limits at the side in both styles, other single symbols only
        // outside display style.
        stacked = style.display && !integral;
    }

    MathBox box;
    // The extents are copied now because op is moved into the box before the limits are placed.
    const float op_width = op.width, op_ascent = op.ascent, op_descent = op.descent;
    if (stacked) {
        float w = op_width;
        if (low) w = math_max(w, low->width);
        if (up) w = math_max(w, up->width);
        append_box(box, std::move(op), (w - op_width) / 2, 0);
        if (up) {
            // The upper limit's lowest point ends 0.12 f above the operator; the lower limit
            // mirrors this with its own ascent.
            const float y = -(op_ascent + 0.12f * f + up->descent);
            const float x = (w - up->width) / 2;
            append_box(box, std::move(*up), x, y);
        }
        if (low) {
            const float y = op_descent + 0.12f * f + low->ascent;
            const float x = (w - low->width) / 2;
            append_box(box, std::move(*low), x, y);
        }
        box.width = w + 0.1f * f;
    } else {
        append_box(box, std::move(op), 0, 0);
        float extra = 0;
        if (up) {
            extra = math_max(extra, up->width);
            const float x = op_width + (integral ? 0.0f : 0.04f * f);
            const float y = -(op_ascent - 0.35f * f + std::min(up->descent, 0.1f * f));
            append_box(box, std::move(*up), x, y);
        }
        if (low) {
            extra = math_max(extra, low->width);
            // The lower limit of an integral is pulled left, towards the foot of the slanted sign.
            const float x = op_width - (integral ? 0.18f * f : 0.0f);
            const float y = op_descent - 0.1f * f + 0.5f * low->ascent;
            append_box(box, std::move(*low), x, y);
        }
        // The width must be set by hand, since append_box leaves it alone. The wider limit counts
        // once because both share the same column.
        box.width = op_width + extra + 0.12f * f;
    }
    return box;
}

MathBox layout_accent(const MathContext& context, std::string_view name, const Value& body_node,
                      const MathStyle& style) {
    const float f = style.size;
    MathBox body = layout_math_node(context, body_node, style);
    // An italic letter leans right, so its mark is moved right by 0.08 f.
    const float skew = body.single_letter ? 0.08f * f : 0.0f;
    const float top = body.ascent + 0.1f * f;
    const float t = math_max(0.05f * f, 1.0f);
    const float cx = body.width / 2 + skew;
    // At f = 20 the half width lies between 3.6 and 40: a body 10 wide gives 4.5, while one 5 wide
    // would give 2.25 and is raised to 3.6. Such a mark may overhang the body, whose width stays
    // the box's width.
    const float hw = std::clamp(body.width * 0.45f, 0.18f * f, 2 * f);

    MathBox box;
    box.width = body.width;
    const float body_ascent = body.ascent;
    append_box(box, std::move(body), 0, 0);
    std::vector<MathItem> marks;
    if (name == "hat") {
        marks.emplace_back(MathPolyline{{{cx - hw, -top}, {cx, -top - 0.16f * f}, {cx + hw, -top}}, t});
    } else if (name == "bar") {
        marks.emplace_back(MathRule{{cx - hw, -top - t}, {cx + hw, -top}});
    } else if (name == "vec") {
        const float y0 = -top - 0.08f * f;
        marks.emplace_back(MathPolyline{{{cx - hw, y0}, {cx + hw, y0}}, t});
        marks.emplace_back(MathPolyline{
            {{cx + hw - 0.12f * f, y0 - 0.08f * f}, {cx + hw, y0}, {cx + hw - 0.12f * f, y0 + 0.08f * f}}, t});
    } else if (name == "dot") {
        marks.emplace_back(MathDot{{cx, -top - 0.06f * f}, 0.055f * f});
    } else if (name == "ddot") {
        marks.emplace_back(MathDot{{cx - 0.12f * f, -top - 0.06f * f}, 0.055f * f});
        marks.emplace_back(MathDot{{cx + 0.12f * f, -top - 0.06f * f}, 0.055f * f});
    } else if (name == "ring") {
        marks.emplace_back(MathRing{{cx, -top - 0.09f * f}, 0.08f * f, 0.8f * t});
    } else {
        // Any name not matched above gets a wave: 13 points along one full sine period.
        MathPolyline wave{{}, t};
        for (int k = 0; k <= 12; ++k) {
            const float x = cx - hw + 2 * hw * static_cast<float>(k) / 12;
            const float y = -top - 0.08f * f - 0.06f * f * std::sin(2 * std::numbers::pi_v<float> * k / 12);
            wave.points.push_back({x, y});
        }
        marks.emplace_back(std::move(wave));
    }
    for (MathItem& mark : marks) box.items.push_back(std::move(mark));
    // The same 0.22 f is reserved above top for each mark, so the line height does not depend on
    // which accent is used.
    box.ascent = math_max(body_ascent, top + 0.22f * f);
    box.single_letter = false;
    return box;
}

MathBox stretched_delimiter(FontBook* fonts, ImU32 colour, std::string_view text, float ascent, float descent,
                            float size) {
    const float w = 0.45f * size;
    // With y downward, the top is the negated ascent and middle is the mean of top and bottom.
    const float top = -ascent, bottom = descent, middle = (descent - ascent) / 2;
    const float stroke = math_max(0.075f * size, 1.3f);
    // The strokes store no colour; the colour parameter matters only for the text fallback at the
    // end.
    const auto line = [&](std::vector<MathPoint> points) { return MathPolyline{std::move(points), stroke}; };
    std::vector<MathPolyline> lines;
    if (text == "(" || text == ")") {
        MathPolyline curve = line({});
        for (int i = 0; i <= 16; ++i) {
            const float u = static_cast<float>(i) / 16;
            // Half a sine wave: no bulge at the two ends and 0.45 w halfway, so "(" runs from x =
            // 0.7 w to 0.25 w and back, and ")" is its mirror image.
            const float bulge = 0.45f * w * std::sin(std::numbers::pi_v<float> * u);
            const float x = text == "(" ? 0.7f * w - bulge : 0.3f * w + bulge;
            curve.points.push_back({x, top + u * (bottom - top)});
        }
        lines.push_back(std::move(curve));
    } else if (text == "[") {
        lines.push_back(line({{0.8f * w, top}, {0.35f * w, top}, {0.35f * w, bottom}, {0.8f * w, bottom}}));
    } else if (text == "]") {
        lines.push_back(line({{0.2f * w, top}, {0.65f * w, top}, {0.65f * w, bottom}, {0.2f * w, bottom}}));
    } else if (text == "\u2308") {
        lines.push_back(line({{0.8f * w, top}, {0.35f * w, top}, {0.35f * w, bottom}}));
    } else if (text == "\u230A") {
        lines.push_back(line({{0.35f * w, top}, {0.35f * w, bottom}, {0.8f * w, bottom}}));
    } else if (text == "\u2309") {
        lines.push_back(line({{0.2f * w, top}, {0.65f * w, top}, {0.65f * w, bottom}}));
    } else if (text == "\u230B") {
        lines.push_back(line({{0.65f * w, top}, {0.65f * w, bottom}, {0.2f * w, bottom}}));
    } else if (text == "{" || text == "}") {
        MathPolyline brace = line({});
        // ascent + descent must be above zero, because brace_fraction divides by half. Both
        // callers in this document pass heights with a positive minimum.
        const float half = (ascent + descent) / 2;
        for (int i = 0; i <= 48; ++i) {
            const float y = top + static_cast<float>(i) / 48 * (ascent + descent);
            const float fraction = brace_fraction(y, middle, half);
            // The closing brace reuses the opening one's curve, mirrored within the width w.
            brace.points.push_back({(text == "{" ? fraction : 1 - fraction) * w, y});
        }
        lines.push_back(std::move(brace));
    } else if (text == "\u2016") {
        lines.push_back(line({{0.35f * w, top}, {0.35f * w, bottom}}));
        lines.push_back(line({{0.65f * w, top}, {0.65f * w, bottom}}));
    } else if (text == "\u27E8") {
        lines.push_back(line({{0.8f * w, top}, {0.25f * w, middle}, {0.8f * w, bottom}}));
    } else if (text == "\u27E9") {
        lines.push_back(line({{0.2f * w, top}, {0.75f * w, middle}, {0.2f * w, bottom}}));
    } else if (text == "|") {
        lines.push_back(line({{0.5f * w, top}, {0.5f * w, bottom}}));
    } else {
        // An unknown delimiter is set as ordinary text and ignores the requested ascent and
        // descent, so it does not stretch.
        return layout_math_text(fonts, text, FontFamily::math, size, colour);
    }
    return lines_box(std::move(lines), w, ascent, descent);
}

MathBox layout_delimited(FontBook* fonts, ImU32 colour, std::string_view open, std::string_view close, MathBox body,
                         float size) {
    const float f = size;
    // Bodies up to 1.15 f high keep the font's own glyphs; at f = 20 the drawn delimiters begin
    // above 23 points.
    const bool tall = body.ascent + body.descent > 1.15f * f;
    // These minimums keep a drawn delimiter at a usual size when the body lies mostly on one side
    // of the baseline.
    const float a = math_max(body.ascent, 0.74f * f);
    const float d = math_max(body.descent, 0.22f * f);
    const auto side = [&](std::string_view text) {
        // An empty side becomes a narrow blank box, so a one-sided group goes through the same
        // placement steps.
        if (text.empty()) {
            MathBox empty;
            empty.width = 0.05f * f;
            return empty;
        }
        if (tall) return stretched_delimiter(fonts, colour, text, a + 0.08f * f, d + 0.08f * f, f);
        return layout_math_text(fonts, text, FontFamily::math, f, colour);
    };
    const float gap = tall ? 0.1f * f : 0.04f * f;
    MathBox box;
    float x = 0;
    MathBox left = side(open);
    // The width is saved before the box is moved away; body and right are handled in the same way.
    const float left_width = left.width;
    append_box(box, std::move(left), x, 0);
    x += left_width + gap;
    const float body_width = body.width;
    append_box(box, std::move(body), x, 0);
    x += body_width + gap;
    MathBox right = side(close);
    const float right_width = right.width;
    append_box(box, std::move(right), x, 0);
    box.width = x + right_width;
    return box;
}

MathBox layout_matrix(const MathContext& context, const Value& rows_node, std::string_view open,
                      std::string_view close, std::string_view align, float size, float base_size) {
    const float f = size;
    const MathStyle cell_style{f, base_size, false};
    std::vector<std::vector<MathBox>> cells;
    std::size_t columns = 0;
    if (rows_node.is_array()) {
        for (const Value& row : rows_node.as_array()) {
            std::vector<MathBox> laid;
            if (row.is_array()) {
                for (const Value& cell : row.as_array()) laid.push_back(layout_math_node(context, cell, cell_style));
            }
            // Rows may differ in length: the longest sets the column count, and missing cells are
            // left blank. A row that is not an array stays as an empty row and still takes up
            // height.
            columns = std::max(columns, laid.size());
            cells.push_back(std::move(laid));
        }
    }
    std::vector<float> widths(columns, 0.0f);
    std::vector<float> ascents, descents;
    for (const auto& row : cells) {
        // The starting values give each row at least 0.9 f of height, so rows of small symbols are
        // not squeezed together.
        float a = 0.7f * f, d = 0.2f * f;
        for (std::size_t j = 0; j < row.size(); ++j) {
            widths[j] = math_max(widths[j], row[j].width);
            a = math_max(a, row[j].ascent);
            d = math_max(d, row[j].descent);
        }
        ascents.push_back(a);
        descents.push_back(d);
    }
    float total = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) total += ascents[i] + descents[i];
    // The check for an empty matrix is needed because size() - 1 is unsigned and would wrap around
    // at zero.
    if (!cells.empty()) total += static_cast<float>(cells.size() - 1) * 0.28f * f;
    // Centres the block on the math axis. Two minimum rows at f = 20 give total = 18 + 18 + 5.6 =
    // 41.6, so top = -(6 + 20.8) = -26.8 and the bottom lies at 14.8.
    const float top = -(0.3f * f + total / 2);

    const auto gap_after = [&](std::size_t j) {
        if (align == "l") return f;
        // "rl" makes pairs of columns: a right-aligned one, a gap of f, then a left-aligned one
        // with no gap after it. Widths 30, 40 and 10 at f = 20 start at x = 0, 50 and 90.
        if (align == "rl") return j % 2 == 0 ? f : 0.0f;
        return 0.8f * f;
    };
    MathBox body;
    float y = top;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const float baseline = y + ascents[i];
        float x = 0;
        for (std::size_t j = 0; j < cells[i].size(); ++j) {
            MathBox& cell = cells[i][j];
            float dx = x;
            // For "l" the cell stays at the column's left edge, which dx already holds.
            if (align == "l") {
            } else if (align == "rl") {
                if (j % 2 == 0) dx = x + widths[j] - cell.width;
            } else {
                dx = x + (widths[j] - cell.width) / 2;
            }
            append_box(body, std::move(cell), dx, baseline);
            x += widths[j] + gap_after(j);
        }
        y += ascents[i] + descents[i] + 0.28f * f;
    }
    float width = 0;
    // The last column has no gap after it. The sum runs over the column widths rather than the
    // placed cells, so short rows do not narrow the matrix.
    for (std::size_t j = 0; j < columns; ++j) width += widths[j] + (j + 1 < columns ? gap_after(j) : 0.0f);
    body.width = width;
    // append_box has seen just the cells' own extents; the row minimums can reach further, so the
    // body is raised to the full block.
    body.ascent = math_max(body.ascent, 0.3f * f + total / 2);
    body.descent = math_max(body.descent, total - (0.3f * f + total / 2));
    // A matrix without delimiters is returned as it is, with no side padding.
    if (open.empty() && close.empty()) return body;

    MathBox box;
    float x = 0;
    // The delimiters reach 0.06 f beyond the body at top and bottom, and they are stretched even
    // for a single row.
    const float a = body.ascent + 0.06f * f, d = body.descent + 0.06f * f;
    if (!open.empty()) {
        MathBox left = stretched_delimiter(context.fonts, context.math_colour, open, a, d, f);
        const float w = left.width;
        append_box(box, std::move(left), 0, 0);
        x += w;
    }
    // This inner padding is added on both sides even when one delimiter is missing.
    x += 0.18f * f;
    const float body_width = body.width;
    append_box(box, std::move(body), x, 0);
    x += body_width + 0.18f * f;
    if (!close.empty()) {
        MathBox right = stretched_delimiter(context.fonts, context.math_colour, close, a, d, f);
        const float w = right.width;
        append_box(box, std::move(right), x, 0);
        x += w;
    }
    box.width = x;
    return box;
}

}  // namespace qorvel
