// Trees drawn as rectangular dendrograms into a box of a figure: elbow
// edges styled by the caller's rule, dots on inner nodes, leaf names and
// optional branch-length labels; every node's drawn position comes back.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "orvane/figkit/figure_tree.h"
#include "orvane/figkit/label_room.h"

namespace orvane::figkit {

struct PlacedNode {
    std::size_t node = 0;
    double x = 0;
    double y = 0;
};

struct TreeDrawing {
    std::string svg;
    std::vector<PlacedNode> nodes;  // every node, in pre-order
    LabelRoom room;                 // its strokes, dots, names and length labels
};

// The style of the edge above a node: "second", "thick", or plain for any
// other word.
using EdgeStyle = std::function<std::string(std::size_t node)>;

struct TreeBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// lengths_given: a node without a length sits at its parent's depth (else
// such an edge counts one unit). show_lengths: label edges with their length,
// centred over the edge where that is clear of the drawing, else beside an
// end of it or under it.
// Non-finite positions are written as 0 and raise the SVG writer's mark.
TreeDrawing draw_tree(const FigureTree& tree, TreeBox box, bool lengths_given, bool show_lengths,
                      const EdgeStyle& style);
std::vector<PlacedNode> leaf_points(const TreeDrawing& drawing, const FigureTree& tree);
// The first entry equal to the node's name.
std::optional<std::string> find_by_name(const std::vector<std::string>& list, const FigureTree& tree,
                                        std::size_t node);

// Edge style rules of the tree figures.
std::string plain_edges(std::size_t node);
EdgeStyle inner_edges_second(const FigureTree& tree);
EdgeStyle listed_edges_thick(std::vector<std::size_t> nodes);
EdgeStyle split_edges_style(const FigureTree& tree, std::vector<std::size_t> nodes);

}  // namespace orvane::figkit
