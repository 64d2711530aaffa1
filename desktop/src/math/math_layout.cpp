// The dispatch on a node's tag, rows with operator spacing, fractions,
// roots and scripts with primes.
#include "math/math_layout.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qorvel {

using qo::json::Array;
using qo::json::Value;

namespace {

// Turns a checked formula tree into one MathBox by recursion. layout_math_node picks a layout by
// the node's tag, and the row, fraction, root and script layouts call back into it for their
// children, then place the child boxes with append_box. Coordinates are in points from the
// baseline, with y negative above it. MathStyle carries the current size, the unshrunk base size
// and the display flag down the tree. Lookups of arguments and tags give null or empty text for a
// malformed node, which the dispatch turns into an empty box.
const Value* argument(const Value& node, std::size_t n) {
    if (!node.is_array()) return nullptr;
    const Array& items = node.as_array();
    return n < items.size() ? &items[n] : nullptr;
}

// Empty for anything but an array that starts with a string, so such a node matches no branch of
// the dispatch.
std::string_view tag_of(const Value& node) { return node_text(node, 0); }

bool is_tag(const Value& node, std::string_view tag) {
    return node.is_array() && !node.as_array().empty() && node.as_array()[0].is_string() &&
           node.as_array()[0].as_string() == tag;
}

// Numbers are parsed from their own text. A partial parse or an out-of-range value gives NaN, as a
// non-number does, so one isfinite test in the caller covers all of them.
double read_double(const Value& v) {
    if (!v.is_number()) return std::nan("");
    const std::string& text = v.number_text();
    double x = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), x);
    if (error != std::errc() || end != text.data() + text.size()) return std::nan("");
    return x;
}

// Style for a nested part: display is dropped, so a fraction inside it shrinks its own parts,
// while the base size is kept for working out further script sizes.
MathStyle inner(const MathStyle& style, float size) { return {size, style.base_size, false}; }

MathBox text_run(const MathContext& context, std::string_view text, FontFamily family, float size) {
    return layout_math_text(context.fonts, text, family, size, context.math_colour);
}

// -- rows --------------------------------------------------------------------

bool is_spaced_operator(std::string_view text) {
    std::size_t i = 0;
    if (text.empty()) return false;
    const char32_t c = qo::utf8::decode(text, i);
    // One code point must use up the whole text, so a longer operator name is not matched and gets
    // the wider relation spacing in layout_math_row.
    if (i != text.size()) return false;
    return std::u32string_view(U"+\u2212\u00B7\u00D7\u00F7\u00B1\u2213\u2229\u222A\u2216\u2227\u2228\u2295\u2297\u2299"
                               U"\u2218\u2217\u2219\u2294")
               .find(c) != std::u32string_view::npos;
}

// True for an upright run of two or more letters, such as "sin". A single letter, an empty text or
// a run with a digit is not a word and gets no extra gap.
bool is_word(const Value& node) {
    if (!is_tag(node, "r")) return false;
    const std::string_view text = node_text(node, 1);
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (!qo::unicode::is_alphabetic(qo::utf8::decode(text, i))) return false;
        ++count;
    }
    return count > 1;
}

// Class of an item as the next item in the row sees it. Brackets share the tag "r" with other
// upright text, so they are told apart by their text; other items are classed by tag.
std::string row_class(const Value& node) {
    if (is_tag(node, "r")) {
        const std::string_view text = node_text(node, 1);
        if (text == "(" || text == "[" || text == "{") return "open";
        if (text == ")" || text == "]" || text == "}") return "close";
    }
    return std::string(tag_of(node));
}

// Tags that need a gap next to a word. "r" and "o" are left out: "sin" followed by "(" stays
// tight, and operators bring their own spacing.
bool spaces_word(std::string_view cls) {
    for (std::string_view t : {"^_", "^", "_", "a", "d", "f", "g", "i", "k", "n", "q"}) {
        if (cls == t) return true;
    }
    return false;
}

// -- scripts -----------------------------------------------------------------

bool is_prime_node(const Value& node) {
    if (!is_tag(node, "r")) return false;
    const std::string_view text = node_text(node, 1);
    return text == "\u2032" || text == "\u2033" || text == "\u2034";
}

}  // namespace

// The view points into the node's string, so it must not outlive the node.
std::string_view node_text(const Value& node, std::size_t n) {
    const Value* v = argument(node, n);
    return v && v->is_string() ? std::string_view(v->as_string()) : std::string_view();
}

// Builds the shape that the "g" branch of layout_math_node reads, so a list of nodes can be laid
// out again as a row.
Value make_group_node(Array nodes) { return Value::array({Value::string("g"), Value::array(std::move(nodes))}); }

MathBox layout_math_row(const MathContext& context, const Array& items, const MathStyle& style) {
    const float f = style.size;
    // The size test keeps full spacing in the parts of a display fraction, which lose the display
    // flag but not their size.
    const bool full = style.display || f >= 0.99f * style.base_size;
    MathBox row;
    float x = 0;
    std::optional<std::string> previous;
    for (std::size_t n = 0; n < items.size(); ++n) {
        const Value& item = items[n];
        const std::string_view tag = tag_of(item);
        if (tag == "o") {
            const std::string_view text = node_text(item, 1);
            // With nothing, an opening bracket, another operator, a "p" or an "s" before it, a
            // sign is unary and sits tight against its operand, as in "(-x". Only the spaced
            // operators use this.
            const bool prefix = !previous || *previous == "open" || *previous == "o" || *previous == "p" ||
                                *previous == "s";
            float sp = is_spaced_operator(text) ? (prefix ? 0.0f : 0.22f) : 0.28f;
            // At 20 points, "=" gets 5.6 points on each side; in a 14 point script it gets 0.28 *
            // 0.6 * 14, about 2.35.
            if (!full) sp *= 0.6f;
            x += sp * f;
            MathBox op = text_run(context, text, FontFamily::math, f);
            // Widths are read before the box is moved into append_box; the same order is kept
            // wherever a box is appended.
            const float width = op.width;
            append_box(row, std::move(op), x, 0);
            x += width + sp * f;
        } else {
            const bool word = is_word(item);
            // Gap before a word, as between ")" and "sin". It looks at the class, since a closing
            // bracket has the plain tag "r".
            if (word && previous && (*previous == "close" || spaces_word(*previous))) x += 0.2f * f;
            MathBox box = layout_math_node(context, item, style);
            const float width = box.width;
            append_box(row, std::move(box), x, 0);
            x += width;
            if (tag == "p") x += 0.17f * f;
            // Gap after a word, as in "sin x". The bounds test comes first because the last item
            // has no successor.
            if (word && n + 1 < items.size() && spaces_word(tag_of(items[n + 1]))) x += 0.2f * f;
        }
        previous = row_class(item);
    }
    // The pen position is the row's width, so spacing after the last item counts too.
    row.width = x;
    return row;
}

MathBox layout_fraction(const MathContext& context, const Value& numerator, const Value& denominator, bool bar,
                        const MathStyle& style) {
    const float f = style.size;
    // A display fraction keeps its parts at full size; because inner clears the flag, a fraction
    // within those parts is set at script size.
    const MathStyle parts = inner(style, style.display ? f : script_size(f, style.base_size));
    MathBox top = layout_math_node(context, numerator, parts);
    MathBox bottom = layout_math_node(context, denominator, parts);
    // Bar thickness t has a floor of one point; g is the clearance above and below the bar, and m
    // the side margin.
    const float t = math_max(0.055f * f, 1.0f);
    const float g = style.display ? 0.16f * f : 0.1f * f;
    const float m = 0.12f * f;
    const float w = math_max(top.width, bottom.width) + 2 * m;
    MathBox box;
    // The bar is centred 0.3 f above the baseline. At 20 points in display, t is 1.1 and g is 3.2,
    // so a numerator with descent 4.4 has its baseline at -14.15 and its bottom at -9.75, exactly
    // 3.2 above the bar's top edge at -6.55.
    const float top_x = (w - top.width) / 2, top_y = -(0.3f * f + t / 2 + g + top.descent);
    const float bottom_x = (w - bottom.width) / 2, bottom_y = -0.3f * f + t / 2 + g + bottom.ascent;
    append_box(box, std::move(top), top_x, top_y);
    append_box(box, std::move(bottom), bottom_x, bottom_y);
    if (bar) {
        MathBox rule;
        // The bar starts at half the margin, so it overhangs the wider part by m / 2 on both
        // sides.
        rule.items.push_back(MathRule{{m / 2, -0.3f * f - t / 2}, {w - m / 2, -0.3f * f + t / 2}});
        rule.ascent = 0.3f * f + t / 2;
        append_box(box, std::move(rule), 0, 0);
    }
    box.width = w;
    return box;
}

MathBox layout_root(const MathContext& context, const Value& radicand, const Value* index, const MathStyle& style) {
    const float f = style.size;
    MathBox body = layout_math_node(context, radicand, style);
    const float v = 0.62f * f;
    // e is the height of the overline above the baseline and w the depth of the sign's lowest
    // point. Both follow the radicand, so the sign grows with it; v is the width of the sign
    // before the overline.
    const float e = body.ascent + 0.16f * f;
    const float w = body.descent + 0.04f * f;
    const float stroke = math_max(0.06f * f, 1.0f);
    MathBox box;
    float h = 0;
    if (index) {
        // The index is smaller than a script but never under half the base size, which keeps it
        // legible in nested roots.
        const float size = math_max(0.71f * script_size(f, style.base_size), 0.5f * style.base_size);
        MathBox idx = layout_math_node(context, *index, inner(style, size));
        // The index may overlap the first 35% of the sign; only the excess pushes the sign right.
        // At 20 points v is 12.4, so an index 8 wide gives h = 3.66 and one 4 wide gives 0.
        h = math_max(idx.width - 0.35f * v, 0.0f);
        const float y = -(0.1f * f + 0.15f * e + idx.descent);
        append_box(box, std::move(idx), 0, y);
    }
    MathBox sign;
    // One open stroke: the short hook, the drop to the lowest point, the rise to the overline,
    // then the overline past the end of the radicand.
    sign.items.push_back(MathPolyline{{{h, -0.3f * e},
                                       {h + 0.18f * v, -0.4f * e},
                                       {h + 0.48f * v, w},
                                       {h + v, -e},
                                       {h + v + body.width + 0.1f * f, -e}},
                                      stroke});
    sign.ascent = e + stroke;
    sign.descent = w;
    append_box(box, std::move(sign), 0, 0);
    const float body_width = body.width;
    append_box(box, std::move(body), h + v + 0.05f * f, 0);
    box.width = h + v + body_width + 0.16f * f;
    return box;
}

MathBox layout_scripts(const MathContext& context, const Value& base, const Value* subscript,
                       const Value* superscript, const MathStyle& style) {
    // A big operator places its own limits, so it is handed over before the base is laid out as an
    // ordinary node.
    if (is_tag(base, "L")) return layout_big_operator(context, node_text(base, 1), subscript, superscript, style);
    const float f = style.size;
    MathBox base_box = layout_math_node(context, base, style);
    // k marks a base that is one italic letter; the mark or superscript after it then gets a wider
    // kern.
    bool k = base_box.single_letter;

    // A leading prime of the superscript sits close to the base.
    const Value* prime = nullptr;
    std::optional<Value> rest;
    if (superscript && is_prime_node(*superscript)) {
        prime = superscript;
        superscript = nullptr;
    } else if (superscript && is_tag(*superscript, "g")) {
        const Value* row = argument(*superscript, 1);
        if (row && row->is_array() && !row->as_array().empty() && is_prime_node(row->as_array()[0])) {
            const Array& items = row->as_array();
            prime = &items[0];
            // The remaining nodes are regrouped in a local that outlives the layout below, because
            // superscript points into it. A group holding just a prime leaves no superscript.
            if (items.size() > 1) rest = make_group_node(Array(items.begin() + 1, items.end()));
            superscript = rest ? &*rest : nullptr;
        }
    }
    MathBox box;
    float base_width = base_box.width;
    const float base_ascent = base_box.ascent, base_descent = base_box.descent;
    append_box(box, std::move(base_box), 0, 0);
    if (prime) {
        MathBox mark = text_run(context, node_text(*prime, 1), FontFamily::math, 0.92f * f);
        const float kern = k ? 0.17f * f : 0.04f * f;
        const float mark_width = mark.width;
        append_box(box, std::move(mark), base_width + kern, -0.06f * f);
        // The base is widened by the mark, so the scripts that remain start after the prime; k is
        // cleared since they no longer follow the letter.
        base_width += kern + mark_width;
        k = false;
        if (!superscript && !subscript) {
            box.width = base_width;
            return box;
        }
    }
    const MathStyle small = inner(style, script_size(f, style.base_size));
    std::optional<MathBox> sup, sub;
    if (superscript) sup = layout_math_node(context, *superscript, small);
    if (subscript) sub = layout_math_node(context, *subscript, small);
    float u = 0, d = 0;
    // The superscript rises by the largest of a minimum, a share of a tall base, and what keeps
    // its bottom 0.25 f above the baseline. The subscript drops by the mirrored rule.
    if (sup) u = math_max(math_max(0.42f * f, base_ascent - 0.3f * f), sup->descent + 0.25f * f);
    if (sub) d = math_max(math_max(0.18f * f, base_descent + 0.06f * f), sub->ascent - 0.55f * f);
    if (sup && sub) {
        d = math_max(d, 0.25f * f);
        // c is the vertical gap between the scripts, kept at 0.12 f or more by lowering the
        // subscript. At 20 points with u = 8.4, superscript descent 3.08, subscript ascent 10.36
        // and d = 5, c is -0.04, so d becomes 7.44.
        const float c = (u - sup->descent) - (sub->ascent - d);
        if (c < 0.12f * f) d += 0.12f * f - c;
    }
    const float sup_kern = k ? 0.06f * f : 0.02f * f;
    float extra = 0;
    if (sup) {
        // Both scripts start near the same x, so the wider one decides the width.
        extra = math_max(extra, sup_kern + sup->width);
        append_box(box, std::move(*sup), base_width + sup_kern, -u);
    }
    if (sub) {
        extra = math_max(extra, 0.02f * f + sub->width);
        append_box(box, std::move(*sub), base_width + 0.02f * f, d);
    }
    box.width = base_width + extra + 0.04f * f;
    return box;
}

MathBox layout_math_node(const MathContext& context, const Value& node, const MathStyle& style) {
    const float f = style.size;
    const std::string_view tag = tag_of(node);
    // Counts arguments without the tag. The branches test it before they dereference arg(n), which
    // is null past the end.
    const std::size_t args = node.is_array() && !node.as_array().empty() ? node.as_array().size() - 1 : 0;
    const auto arg = [&](std::size_t n) { return argument(node, n); };
    if (tag == "g") {
        const Value* row = arg(1);
        return layout_math_row(context, row && row->is_array() ? row->as_array() : Array{}, style);
    }
    if (tag == "i") {
        const std::string_view text = node_text(node, 1);
        MathBox box = text_run(context, text, FontFamily::math_it, f);
        // Counts code points, not bytes, so a Greek letter is still a single letter for
        // layout_scripts.
        box.single_letter = qo::utf8::length(text) == 1;
        return box;
    }
    if (tag == "k") return text_run(context, node_text(node, 1), FontFamily::math_bf, f);
    if (tag == "n" || tag == "o" || tag == "p" || tag == "r") {
        return text_run(context, node_text(node, 1), FontFamily::math, f);
    }
    if (tag == "t") {
        return layout_math_text(context.fonts, node_text(node, 1), FontFamily::proportional, 0.94f * f,
                                context.text_colour);
    }
    if (tag == "s") {
        const Value* w = arg(1);
        const double e = w ? read_double(*w) : 0.0;
        MathBox box;
        // A space has width but no ink. An unreadable width becomes 0, so NaN cannot spread into
        // the row's positions.
        box.width = std::isfinite(e) ? static_cast<float>(e) * f : 0.0f;
        return box;
    }
    if (tag == "f" && args >= 2) {
        const Value* bar = arg(3);
        // The bar is dropped only when the third argument is written exactly as 0; a missing
        // argument keeps it.
        const bool no_bar = bar && bar->is_number() && bar->number_text() == "0";
        return layout_fraction(context, *arg(1), *arg(2), !no_bar, style);
    }
    if (tag == "q" && args >= 1) return layout_root(context, *arg(1), args >= 2 ? arg(2) : nullptr, style);
    if (tag == "_" && args >= 2) return layout_scripts(context, *arg(1), arg(2), nullptr, style);
    if (tag == "^" && args >= 2) return layout_scripts(context, *arg(1), nullptr, arg(2), style);
    if (tag == "^_" && args >= 3) return layout_scripts(context, *arg(1), arg(2), arg(3), style);
    if (tag == "a" && args >= 2) return layout_accent(context, node_text(node, 1), *arg(2), style);
    if (tag == "d" && args >= 3) {
        MathBox body = layout_math_node(context, *arg(3), style);
        return layout_delimited(context.fonts, context.math_colour, node_text(node, 1), node_text(node, 2),
                                std::move(body), f);
    }
    if (tag == "L" && args >= 1) {
        const Value* lower = arg(2);
        const Value* upper = arg(3);
        // A limit can be absent or an explicit null, which lets an upper limit stand without a
        // lower one. Both cases reach the layout as a null pointer.
        return layout_big_operator(context, node_text(node, 1), lower && !lower->is_null() ? lower : nullptr,
                                   upper && !upper->is_null() ? upper : nullptr, style);
    }
    if (tag == "m" && args >= 3) {
        const Value* align = arg(4);
        const std::string_view alignment = align && align->is_string() ? std::string_view(align->as_string()) : "c";
        return layout_matrix(context, *arg(1), node_text(node, 2), node_text(node, 3), alignment, f,
                             style.base_size);
    }
    // An unknown tag or too few arguments gives an empty box.
    return {};
}

}  // namespace qorvel
