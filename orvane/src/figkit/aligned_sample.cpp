// Drawing an aligned sample of sequences with its segregating sites.
#include "orvane/figkit/aligned_sample.h"

#include <algorithm>
#include <string>
#include <vector>

#include "orvane/figkit/figure_tree.h"
#include "figkit/letter_grid.h"

namespace orvane::figkit {

namespace {

// Draws a small alignment as one SVG figure. The "seqs" input is split into words and checked for
// count and equal length, then each column is compared with the first sequence to find the
// segregating sites. The sequences are stacked as one letter grid each, and a running y carries
// the layout downwards: each grid hands back the y from which the next one starts, and the value
// rows follow the last. Input that is absent, not text or outside the limits yields no figure.
constexpr std::size_t max_sequences = 12;
constexpr std::size_t max_length = 40;

// The sample's sequences, ASCII letters upper-cased; none outside the limits.
std::optional<std::vector<std::u32string>> read_sample(const qo::FigureRequest& request) {
    const auto input = qo::read_input(request, "seqs");
    if (!input) return std::nullopt;
    const auto* text = input->get_if<qo::CoercedInput::Text>();
    if (text == nullptr) return std::nullopt;
    std::vector<std::u32string> sample;
    for (const std::string& word : split_words(text->value)) {
        std::u32string letters = letters_of(word);
        // Without this folding a lower-case letter would count as different from its capital and
        // mark a false site.
        for (char32_t& c : letters)
            if (c >= U'a' && c <= U'z') c = c - U'a' + U'A';
        sample.push_back(std::move(letters));
    }
    // At least two sequences are needed for a comparison, and the test also makes the front()
    // below valid.
    if (sample.size() < 2 || sample.size() > max_sequences) return std::nullopt;
    const std::size_t length = sample.front().size();
    if (length > max_length) return std::nullopt;
    for (const auto& sequence : sample)
        if (sequence.size() != length) return std::nullopt;
    return sample;
}

}  // namespace

std::optional<qo::Figure> aligned_sample_figure(const qo::FigureRequest& request, std::string_view title,
                                                std::span<const LabelRow> rows, std::string_view caption_tail) {
    using qo::svg_fixed1;
    const auto sample = read_sample(request);
    if (!sample) return std::nullopt;
    const std::u32string& first = sample->front();
    const std::size_t length = first.size();
    // A column is segregating as soon as one sequence differs there from the first: ACGT, ACGA and
    // TCGT mark columns 0 and 3.
    std::vector<bool> segregating(length, false);
    for (const auto& sequence : *sample)
        for (std::size_t j = 0; j < length; ++j)
            if (sequence[j] != first[j]) segregating[j] = true;
    const auto sites = std::count(segregating.begin(), segregating.end(), true);

    // The columns share 440 units but are never wider than 30: 40 letters get 11 each, while 10
    // letters would get 44 and are held at 30.
    const double pitch = std::min(440.0 / static_cast<double>(length), 30.0);
    std::string body;
    for (std::size_t j = 0; j < length; ++j)
        if (segregating[j])
            body += "<text class=\"qop-bt\" x=\"" + svg_fixed1(60.0 + static_cast<double>(j) * pitch + (pitch - 2.0) / 2.0) +
                    "\" y=\"22\" text-anchor=\"middle\">s</text>";
    double y = 30.0;
    for (std::size_t i = 0; i < sample->size(); ++i) {
        const std::u32string& sequence = (*sample)[i];
        body += "<text class=\"qop-t\" x=\"52\" y=\"" + svg_fixed1(y + 0.66 * pitch) +
                "\" text-anchor=\"end\"" + qo::svg_font_size(12) + ">" + std::to_string(i + 1) + "</text>";
        // A letter that differs from the first sequence gets the strong class, one that agrees in
        // a segregating column the other class, and the rest an empty class.
        const auto chooser = [&](std::size_t j, char32_t letter) -> std::string {
            if (letter != first[j]) return "qop-b";
            return segregating[j] ? "qop-b4" : "";
        };
        TextBlock grid = letter_grid(sequence, length, y, chooser);
        body += grid.svg;
        y = grid.y;
    }
    const TextBlock values = label_value_rows(rows, y + 16.0);
    body += values.svg;

    std::string caption = "A sample of " + std::to_string(sample->size()) + " aligned sequences; the " +
                          std::to_string(sites) +
                          " segregating sites (marked s, read from the sample) are shaded where a sequence "
                          "differs from the first. ";
    caption += caption_tail;
    return qo::make_figure(request, "sample", title, caption, body, std::max(values.y, 120.0));
}

}  // namespace orvane::figkit
