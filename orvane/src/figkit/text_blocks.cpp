// legend_row and label_value_rows.
#include "orvane/figkit/text_blocks.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "figkit/svg_text.h"
#include "qo/figures/figure_api.h"

namespace orvane::figkit {
namespace {

using qo::svg_fixed1;

// Lays out SVG text in two forms: a single-line legend of squares with labels, and label rows
// whose values wrap. Widths are estimated as character count times a fixed width, not measured.
// For a row, the value is cut at each comma and blank, value_lines packs the pieces back into
// lines, and truncate_text shortens what is still too long. The y handed back lies below the last
// row, so further content can follow there.
std::vector<std::string_view> split_on_comma_blank(std::string_view value) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t hit = value.find(", ", start);
        if (hit == std::string_view::npos) break;
        pieces.push_back(value.substr(start, hit - start));
        start = hit + 2;
    }
    pieces.push_back(value.substr(start));
    return pieces;
}

// The value split into lines of at most `limit` characters where pieces
// allow; a line that gives way to the next ends with ",".
std::vector<std::string> value_lines(std::string_view value, std::size_t limit) {
    // Starting with one empty line keeps back() valid and gives an empty value a line of its own.
    std::vector<std::string> lines(1);
    for (std::string_view piece : split_on_comma_blank(value)) {
        std::string& last = lines.back();
        std::string candidate = last.empty() ? std::string(piece) : last + ", " + std::string(piece);
        // With limit 10, "alpha, beta, gamma" becomes "alpha,", "beta," and "gamma", as each
        // joined pair has 11 characters. A piece too long for an empty line is kept whole here.
        if (char_count(candidate) > limit && !last.empty()) {
            last += ",";
            // Growing the vector can invalidate `last`, so the comma goes on first and the
            // reference is taken anew for each piece.
            lines.emplace_back(piece);
        } else {
            last = std::move(candidate);
        }
    }
    return lines;
}

}  // namespace

std::string legend_row(std::span<const LegendEntry> entries, double y) {
    std::string svg;
    double x = 60;
    for (const LegendEntry& e : entries) {
        svg += "<rect class=\"" + e.class_name + "\" x=\"" + svg_fixed1(x) + "\" y=\"" + svg_fixed1(y - 10) +
               "\" width=\"12\" height=\"12\"/><text class=\"qop-lt\" x=\"" + svg_fixed1(x + 16) + "\" y=\"" +
               svg_fixed1(y) + "\">" + xml_escape(e.label) + "</text>";
        // A label of 5 characters advances x by 71, from 60 to 131. The count is taken before
        // escaping, so "&" is one character.
        x += 7.4 * static_cast<double>(char_count(e.label)) + 34;
    }
    return svg;
}

TextBlock label_value_rows(std::span<const LabelRow> rows, double y) {
    TextBlock block;
    for (const auto& [label, value] : rows) {
        const double w = 7.6 * static_cast<double>(char_count(label));
        block.svg += "<text class=\"qop-lt\" x=\"16\" y=\"" + svg_fixed1(y) + "\">" + xml_escape(label) + "</text>";
        // A 10-character label gives w = 76 and a limit of 51. The floor of 4 also keeps a very
        // long label from making the number negative before the cast.
        const auto limit = static_cast<std::size_t>(std::trunc(std::max((488 - w) / 8, 4.0)));
        for (const std::string& line : value_lines(value, limit)) {
            block.svg += "<text class=\"qop-vt\" x=\"" + svg_fixed1(w + 24) + "\" y=\"" + svg_fixed1(y) + "\">" +
                         xml_escape(truncate_text(line, limit)) + "</text>";
            y += 18;
        }
        y += 2;
    }
    block.y = y;
    return block;
}

}  // namespace orvane::figkit
