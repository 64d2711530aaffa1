// The replay check's diagnostics on standard error, written while QO_DEBUG is
// set.
#include "runner/debug_lines.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "runner/quoted_text.h"

namespace orvane {

bool debug_enabled() { return std::getenv("QO_DEBUG") != nullptr; }

void write_debug_line(std::string_view line) {
    std::string whole(line);
    whole += '\n';
    // One write per line, so lines of concurrent solves do not interleave.
    std::fwrite(whole.data(), 1, whole.size(), stderr);
    std::fflush(stderr);
}

void debug_error(std::ostream& out, const qo::PyError& error) {
    out << qo::error_kind_name(error.kind);
    if (error.has_message()) out << '(' << quoted_text(error.message) << ')';
}

std::string debug_error_text(const qo::PyError& error) {
    std::ostringstream out;
    debug_error(out, error);
    return out.str();
}

std::string residual_text(double residual) {
    if (std::isnan(residual)) return "NaN";
    if (std::isinf(residual)) return residual > 0 ? "inf" : "-inf";
    // Fixed notation without a precision is the shortest round-trip text.
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, residual, std::chars_format::fixed);
    return std::string(buffer, written.ptr);
}

}  // namespace orvane
