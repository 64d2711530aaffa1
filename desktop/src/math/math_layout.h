// Laying a checked formula tree out into a `MathBox` (math/math_box.h).
//
//   layout_math_node     the dispatch on a node's tag
//   layout_math_text     one text run: width from the font, vertical
//                        extent from the classes of its characters
//   layout_math_row      a group's items with operator spacing
//   layout_fraction, layout_scripts, layout_root
//   layout_big_operator, layout_accent, layout_delimited,
//   stretched_delimiter, layout_matrix   (math/math_constructs.cpp)
//
// Layout assumes a tree that passed check_math_node; a node it cannot read
// becomes an empty box.
#pragma once

#include <string_view>

#include "qo/json/json_value.h"
#include "math/math_box.h"

namespace qorvel {

MathBox layout_math_node(const MathContext& context, const qo::json::Value& node, const MathStyle& style);

MathBox layout_math_text(FontBook* fonts, std::string_view text, FontFamily family, float size, ImU32 colour);

MathBox layout_math_row(const MathContext& context, const qo::json::Array& items, const MathStyle& style);

MathBox layout_fraction(const MathContext& context, const qo::json::Value& numerator,
                        const qo::json::Value& denominator, bool bar, const MathStyle& style);

// `subscript` and `superscript` may be null pointers.
MathBox layout_scripts(const MathContext& context, const qo::json::Value& base, const qo::json::Value* subscript,
                       const qo::json::Value* superscript, const MathStyle& style);

MathBox layout_root(const MathContext& context, const qo::json::Value& radicand, const qo::json::Value* index,
                    const MathStyle& style);

MathBox layout_big_operator(const MathContext& context, std::string_view text, const qo::json::Value* lower,
                            const qo::json::Value* upper, const MathStyle& style);

MathBox layout_accent(const MathContext& context, std::string_view name, const qo::json::Value& body,
                      const MathStyle& style);

MathBox layout_delimited(FontBook* fonts, ImU32 colour, std::string_view open, std::string_view close, MathBox body,
                         float size);

MathBox stretched_delimiter(FontBook* fonts, ImU32 colour, std::string_view text, float ascent, float descent,
                            float size);

MathBox layout_matrix(const MathContext& context, const qo::json::Value& rows, std::string_view open,
                      std::string_view close, std::string_view align, float size, float base_size);

// ["g", [nodes...]]
qo::json::Value make_group_node(qo::json::Array nodes);

// The text of argument n of a node, or "" when it is missing or not a text.
std::string_view node_text(const qo::json::Value& node, std::size_t n);

}  // namespace qorvel
