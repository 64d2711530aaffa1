// Small text helpers the builders share: a text input read by its declared
// type, and ASCII-only case folding for letters and enzyme names.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "qo/figures/figure_api.h"
#include "qo/text/ascii.h"

namespace orvane::figures {

// The named input when it reads as a text (a text or choice input).
inline std::optional<std::string> text_input(const qo::FigureRequest& request, std::string_view name) {
    std::optional<qo::CoercedInput> input = qo::read_input(request, name);
    const auto* text = input ? std::get_if<qo::CoercedInput::Text>(&input->data) : nullptr;
    if (!text) return std::nullopt;
    return text->value;
}

inline std::string ascii_upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

inline bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, qo::ascii::to_lower, qo::ascii::to_lower);
}

}  // namespace orvane::figures
