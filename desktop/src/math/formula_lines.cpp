// Fitting a formula to its pane: cutting it at wide spaces, then shrinking.
#include "math/formula_lines.h"

#include <charconv>
#include <cmath>

#include "math/math_layout.h"
#include "math/math_paint.h"

namespace qorvel {

using qo::json::Array;
using qo::json::Value;

namespace {

// Breaks a formula that is too wide into lines and shrinks what still does not fit. formula_lines
// lays the whole tree out first and returns it as one line if it fits; otherwise it measures the
// parts from formula_pieces, packs them into lines and lays each line out again. condition_formula
// does no cutting and relies on shrinking alone. Widths are in points, and trees are expected to
// have passed their check beforehand.
bool is_group(const Value& node) {
    return node.is_array() && node.as_array().size() >= 2 && node.as_array()[0].is_string() &&
           node.as_array()[0].as_string() == "g" && node.as_array()[1].is_array();
}

// A space node ["s", w] with a finite w >= 0.99.
bool is_break(const Value& node) {
    if (!node.is_array() || node.as_array().size() < 2) return false;
    const Array& items = node.as_array();
    if (!items[0].is_string() || items[0].as_string() != "s" || !items[1].is_number()) return false;
    const std::string& text = items[1].number_text();
    double w = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), w);
    return error == std::errc() && std::isfinite(w) && w >= 0.99;
}

Value em_space() { return Value::array({Value::string("s"), Value::number_text("1.0")}); }

MathBox display_layout(FontBook& fonts, ImU32 colour, const Value& tree, float size) {
    return layout_formula(fonts, colour, tree, {size, size, true});
}

}  // namespace

std::vector<Value> formula_pieces(const Value& tree) {
    if (!is_group(tree)) return {tree};
    std::vector<Value> pieces;
    Array current;
    for (const Value& child : tree.as_array()[1].as_array()) {
        // A space at the start of a piece is kept as content, so a, space, space, b gives the
        // pieces {a} and {space, b}, and no empty piece arises.
        if (is_break(child) && !current.empty()) {
            pieces.push_back(make_group_node(std::move(current)));
            current.clear();
            continue;
        }
        current.push_back(child);
    }
    if (!current.empty()) pieces.push_back(make_group_node(std::move(current)));
    return pieces;
}

std::vector<MathBox> formula_lines(FontBook& fonts, ImU32 colour, const Value& tree, float room) {
    // The floor keeps a very narrow or negative room from producing a useless scale factor.
    const float u = std::max(room, 80.0f);
    MathBox whole = display_layout(fonts, colour, tree, kFormulaSize);
    std::vector<MathBox> lines;
    if (whole.width <= u) {
        lines.push_back(std::move(whole));
        return lines;
    }
    std::vector<Array> line_nodes;
    Array current;
    float sum = 0;
    for (Value& piece : formula_pieces(tree)) {
        const float w = display_layout(fonts, colour, piece, kFormulaSize).width;
        // The extra kFormulaSize is the em space that would join the piece to the line. With u =
        // 300 and widths 150, 120 and 100, the first two need 21 + 150 + 120 = 291 and share a
        // line; the third starts a new one. A piece wider than the room still gets a line of its
        // own.
        if (!current.empty() && kFormulaSize + sum + w > u) {
            line_nodes.push_back(std::move(current));
            current.clear();
            sum = 0;
        }
        if (!current.empty()) {
            current.push_back(em_space());
            sum += kFormulaSize;
        }
        current.push_back(std::move(piece));
        sum += w;
    }
    if (!current.empty()) line_nodes.push_back(std::move(current));
    for (Array& nodes : line_nodes) {
        const Value line = make_group_node(std::move(nodes));
        MathBox box = display_layout(fonts, colour, line, kFormulaSize);
        if (box.width > u) {
            // A 400-point line in a room of 300 is scaled by 0.75; a 600-point line stops at 0.7
            // and stays too wide, which the drawing code handles by clipping.
            box = display_layout(fonts, colour, line, kFormulaSize * std::max(u / box.width, 0.7f));
        }
        lines.push_back(std::move(box));
    }
    return lines;
}

MathBox condition_formula(FontBook& fonts, ImU32 colour, const Value& tree, float room) {
    const float u = std::max(room, 80.0f);
    MathBox box = layout_formula(fonts, colour, tree, {kConditionSize, kConditionSize, false});
    if (box.width > u) {
        // A 250-point box in a room of 200 gets size 15.5 * 200 / 250 = 12.4. The new width is not
        // checked again.
        const float size = std::max(kConditionSize * u / box.width, kConditionLeast);
        box = layout_formula(fonts, colour, tree, {size, size, false});
    }
    return box;
}

}  // namespace qorvel
