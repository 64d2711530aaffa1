// letter_text_inputs, prefix_lengths, prefix_labels.
#include "figures/prefix_sampling.h"

#include <algorithm>

#include "qo/figures/figure_text.h"
#include "qo/figures/svg_document.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qo {
namespace {

bool letter_or_space(char32_t c) {
    if (c == U' ' || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return true;
    // Above the ASCII range only characters past 0xA9 reach the alphabetic test. Digits,
    // punctuation, tabs and line breaks are refused.
    return c > 0xA9 && unicode::is_alphabetic(c);
}

}  // namespace

std::vector<std::pair<std::string, std::string>> letter_text_inputs(const FigureContext& context, std::size_t limit) {
    std::vector<std::pair<std::string, std::string>> found;
    for (const NamedInput& input : context.inputs) {
        if (found.size() >= limit) break;
        const DeclaredInput* d = find_declared(context.declared, input.name);
        if (d == nullptr || d->type != "text") continue;
        auto text = input_value_text(input.value);
        // The encoding is checked first, because the length and the loop below work on code
        // points.
        if (!text || !utf8::valid(*text)) continue;
        const std::size_t length = utf8::length(*text);
        if (length < 3 || length > 400) continue;
        bool letters = true;
        for (char32_t c : utf8::code_points(*text)) letters = letters && letter_or_space(c);
        if (letters) found.emplace_back(input.name, std::move(*text));
    }
    return found;
}

// With c of 0 or 1, and n larger, only the full length is returned. An n of 0 gives an empty list.
std::vector<std::size_t> prefix_lengths(std::size_t n, std::size_t c) {
    std::vector<std::size_t> lengths;
    if (c >= n) {
        for (std::size_t i = 1; i <= n; ++i) lengths.push_back(i);
    } else if (c >= 2) {
        for (std::size_t i = 0; i < c; ++i) {
            // Multiplying before dividing makes the last length exactly n. For n = 10 and c = 4
            // the lengths are 1, 4, 7 and 10.
            const std::size_t l = i * (n - 1) / (c - 1) + 1;
            if (lengths.empty() || lengths.back() != l) lengths.push_back(l);
        }
    } else {
        lengths.push_back(n);
    }
    return lengths;
}

std::vector<std::string> prefix_labels(const std::vector<std::size_t>& lengths, std::string_view text) {
    std::vector<std::string> labels;
    // The lengths count code points, so each is turned into a byte offset before cutting.
    // Otherwise a prefix could end inside a multi-byte character.
    for (std::size_t k : lengths) labels.push_back(tail_label(text.substr(0, utf8::byte_offset(text, k)), 6));
    return labels;
}

}  // namespace qo
