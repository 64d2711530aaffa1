// Turning an input form into the answer the window shows, on a worker
// thread: the solve request is built from the form, solved by the engine,
// and the result's JSON is read back with labels from the form and the
// manifest and an explanation from the manifest's templates.
//
//   compute_answer       domain, form -> ComputedAnswer (never fails)
//   build_shown_figures  the figures of the same request, rasterised once
//
// Nothing here touches window state.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qo/core/outcome.h"
#include "orvane/lib/domain_entry.h"
#include "model/capability_form.h"

namespace qorvel {

// A rasterised figure: straight-alpha RGBA, 4 bytes a pixel, row by row.
struct FigureImage {
    std::uint32_t width = 0;   // pixels
    std::uint32_t height = 0;
    float source_width = 0;    // the SVG's own size, points
    float source_height = 0;
    std::vector<std::uint8_t> pixels;
};

struct ShownValue {
    std::string name;
    std::string label;
    std::string text;   // display text, 6 significant figures
    std::string exact;  // every digit the result holds
    std::string unit;   // "" for a dimensionless value
};

struct ShownFigure {
    std::string svg;
    std::string slug;
    std::string kind;
    std::string title;
    std::string caption;
    std::shared_ptr<const FigureImage> picture;  // null when rasterising failed
};

struct ComputedAnswer {
    qo::Outcome outcome = qo::Outcome::InternalError;  // InternalError when the result names none
    std::string message;
    std::vector<ShownValue> values;
    std::string heading;
    std::vector<std::string> assumptions;
    std::optional<std::string> explanation;
    double elapsed_ms = 0;
    bool solved = false;
    std::string request;  // the request JSON that was solved
};

ComputedAnswer compute_answer(const orvane::DomainEntry& domain, const CapabilityForm& form);

// Rasterises a figure's SVG in a theme at a scale; null when it cannot.
using ThemedRasteriser =
    std::function<std::shared_ptr<const FigureImage>(const std::string& svg, bool dark, float scale)>;

std::vector<ShownFigure> build_shown_figures(const orvane::DomainEntry& domain, const std::string& request, bool dark,
                                             float scale, const ThemedRasteriser& rasterise);

}  // namespace qorvel
