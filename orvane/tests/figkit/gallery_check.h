// The kit gallery's check. A piece's body is wrapped with make_figure as a
// builder wraps it, or a figure the piece made itself is taken as it is, and
// its SVG goes through the checks of the worked-example figure check
// (well-formed XML, 520 wide, finite coordinates, renders visibly); a
// non-finite number written while drawing is a fault too. With the
// environment variable QO_FIGKIT_GALLERY naming a folder, each SVG is also
// written there as <name>.svg to be looked at.
//
//   EXPECT_TRUE(gallery_drawing("heat-table", [&] { return table.svg; }, table.height));
//   EXPECT_TRUE(gallery_figure("sweep", [&] { return sweep_heatmap(...); }));
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "orvane/lib/pack_registration.h"
#include "qo/figures/figure_api.h"
#include "svg_check.h"

namespace orvane::figkit::test {

inline void save_gallery_svg(std::string_view name, const std::string& svg) {
    const char* folder = std::getenv("QO_FIGKIT_GALLERY");
    if (folder == nullptr || *folder == '\0') return;
    std::filesystem::create_directories(folder);
    std::ofstream(std::filesystem::path(folder) / (std::string(name) + ".svg"), std::ios::binary) << svg;
}

inline ::testing::AssertionResult checked_figure(std::string_view name, const std::optional<qo::Figure>& figure) {
    if (!figure) return ::testing::AssertionFailure() << name << ": no figure";
    save_gallery_svg(name, figure->svg);
    std::ostringstream faults;
    int count = qo::check::check_figure_svg(std::string(name), figure->svg, faults);
    if (figure->nonfinite) {
        faults << name << ": a non-finite number was written\n";
        ++count;
    }
    if (count == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << faults.str();
}

// A figure request with no inputs, for wrapping bodies.
inline qo::FigureRequest gallery_request() {
    static const qo::SolveResult solved{};
    return qo::FigureRequest{orvane::pack(), "figkit_gallery", {}, solved, std::nullopt};
}

// Draws a body (after clearing this thread's non-finite mark), wraps it into
// a figure of the given height and checks it.
inline ::testing::AssertionResult gallery_drawing(std::string_view name, const std::function<std::string()>& draw,
                                                  double height) {
    qo::clear_svg_nonfinite_mark();
    const std::string body = draw();
    return checked_figure(name, qo::make_figure(gallery_request(), "gallery", name, "A kit gallery piece.", body,
                                                height));
}

// Draws and checks a crowded piece as gallery_drawing does, then measures
// its texts as librsvg lays them out: those of class `cls` at `size`, no two
// upright texts overlapping (qo::check::check_drawn_texts).
inline ::testing::AssertionResult drawn_at_size(std::string_view name, const std::function<std::string()>& draw,
                                                double height, const std::string& cls, double size) {
    qo::clear_svg_nonfinite_mark();
    const qo::Figure figure =
        qo::make_figure(gallery_request(), "gallery", name, "A kit gallery piece.", draw(), height);
    const ::testing::AssertionResult checked = checked_figure(name, figure);
    std::ostringstream faults;
    if (qo::check::check_drawn_texts(qo::check::text_boxes(figure.svg), cls, size, faults) == 0 && checked)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << (checked ? "" : checked.message()) << name << ":\n" << faults.str();
}

// Checks a figure that a piece makes with make_figure itself.
inline ::testing::AssertionResult gallery_figure(std::string_view name,
                                                 const std::function<std::optional<qo::Figure>()>& make) {
    qo::clear_svg_nonfinite_mark();
    return checked_figure(name, make());
}

}  // namespace orvane::figkit::test
