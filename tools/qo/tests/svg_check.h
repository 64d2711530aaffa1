// The checks of one figure SVG document, shared by the worked-example figure
// check and the model's figure kit gallery: the text is one line, parses as
// XML (libxml2, no network, no entity expansion), its root is 520 wide, no
// coordinate attribute holds a non-finite or unreadable number, and librsvg
// renders it into a cairo surface that does not stay blank; a text whose
// class sets its size in the stylesheet carries no font-size attribute, which
// the class would outrank; every text's ink stays on the canvas and no value
// label is crossed by a straight stroke. And the texts as librsvg lays them
// out, for checks of their sizes and overlaps.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace qo::check {

// Writes one line per fault ("{slug}: ...") to `faults` and returns their count.
// Rendering and the placement of texts are checked once the markup is sound.
int check_figure_svg(const std::string& slug, const std::string& svg, std::ostream& faults);
// The same checks without rendering: one line, well-formed XML, 520 wide,
// finite coordinates, no font-size attribute beside a class.
int check_figure_markup(const std::string& slug, const std::string& svg, std::ostream& faults);

// The placement of the texts as librsvg lays them out: a text whose ink
// leaves the canvas (the root's width by its height), and an upright value
// label (class "qop-vt") crossed by a straight stroke (a <line> or an
// M/L-only <path>, grid lines and strokes clipped to a plot area aside).
int check_text_placement(const std::string& slug, const std::string& svg, std::ostream& faults);

// One <text> element as drawn: its class, its character data and its ink
// box in the document's units (all zero for a text that draws nothing).
struct TextBox {
    std::string cls;
    std::string text;
    bool turned = false;  // drawn under a rotation: its box is not its height
    double size = 0;      // the size its tag gives it, as an attribute or a style; 0 for none
    double x = 0, y = 0, width = 0, height = 0;
    // A text turned by "translate(ax,ay) rotate(-angle)": the angle in
    // degrees, the point it turns about, and its ink box drawn unturned,
    // relative to that point (x along the baseline, y down across it).
    double angle = 0, ax = 0, ay = 0;
    double along = 0, across = 0, length = 0, thickness = 0;
};

// Every <text> of the document, in document order, laid out by librsvg with
// the machine's fonts; empty when librsvg cannot read the document.
std::vector<TextBox> text_boxes(const std::string& svg);

// The two ink boxes share more than a hairline of area.
bool boxes_overlap(const TextBox& a, const TextBox& b);

// Two texts turned by the same angle whose inks, in their turned frame,
// share more than a hairline of area.
bool turned_overlap(const TextBox& a, const TextBox& b);

// Writes one line per fault to `faults` and returns their count: an upright
// text of class `cls` given `size` whose ink is not 0.6 to 0.8 of it high
// (digits, capitals and dots stand about 0.73 of the font size), no such
// text at all, two upright texts that overlap, or two texts turned by the
// same angle that overlap.
int check_drawn_texts(const std::vector<TextBox>& texts, const std::string& cls, double size, std::ostream& faults);

}  // namespace qo::check
