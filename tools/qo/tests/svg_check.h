// The checks of one figure SVG document, shared by the worked-example figure
// check and the model's figure kit gallery: the text is one line, parses as
// XML (libxml2, no network, no entity expansion), its root is 520 wide, no
// coordinate attribute holds a non-finite or unreadable number, and librsvg
// renders it into a cairo surface that does not stay blank.
#pragma once

#include <ostream>
#include <string>

namespace qo::check {

// Writes one line per fault ("{slug}: ...") to `faults` and returns their count.
int check_figure_svg(const std::string& slug, const std::string& svg, std::ostream& faults);
// The same checks without rendering: one line, well-formed XML, 520 wide,
// finite coordinates.
int check_figure_markup(const std::string& slug, const std::string& svg, std::ostream& faults);

}  // namespace qo::check
