// What the worker threads send the window: one message per job, stamped
// with the generation its job started with, so the window can drop the
// results of overtaken jobs. And the figure records the window builds from
// them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "compute/computed_answer.h"
#include "search/reading.h"
#include "window/texture.h"

namespace qorvel {

struct ComputedMessage {
    ComputedAnswer answer;  // without its request text
    std::vector<ShownFigure> figures;
    std::uint64_t generation = 0;
    bool dark = false;
};

struct FigurePictureMessage {
    std::shared_ptr<const FigureImage> picture;  // null when rasterising failed
    std::uint64_t generation = 0;
    std::size_t index = 0;
    std::uint32_t width = 0;
    bool enlarged = false;
    bool dark = false;
};

struct QuestionReadMessage {
    std::string question;
    Reading reading;
    std::uint64_t generation = 0;
};

using AppMessage = std::variant<ComputedMessage, FigurePictureMessage, QuestionReadMessage>;

// One picture of a figure slot: the figures pane's or the enlarged view's.
struct SlotPicture {
    TextureHandle texture;
    std::optional<std::pair<std::uint32_t, bool>> pending;  // (width, dark) of a job in flight
    // The width and theme of the last drawing, made or failed: a failed one
    // is not asked for again until the wanted width or theme changes.
    bool drawn = false;
    std::uint32_t width = 0;
    bool dark = false;
};

struct FigureSize {
    float width = 520;
    float height = 340;
};

struct FigureSlot {
    SlotPicture normal;
    SlotPicture enlarged;
    ShownFigure figure;
    FigureSize size;  // points
};

}  // namespace qorvel
