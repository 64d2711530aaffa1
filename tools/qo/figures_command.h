// `qo figures`: the request lines of `qo solve` in, one figure reply per line
// out. Each line is solved, the solve remembered as the answer computation
// remembers it, and the figures_json reply to the same line written as one
// line; the work runs on a thread with a 64 MiB stack, as the window's
// workers do. With an SVG folder each figure's svg is also written there as
// <slug>.svg.
#pragma once

#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>

#include "qo/pack/pack.h"

namespace qo::tools {

// False when a worker thread could not be started or an SVG file could not
// be written (the message went to `err`).
bool run_figures(const Pack& pack, std::istream& in, std::ostream& out, std::ostream& err,
                 const std::optional<std::filesystem::path>& svg_dir);

}  // namespace qo::tools
