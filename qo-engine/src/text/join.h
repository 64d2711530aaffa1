// Joining texts with a separator between them.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace qo::text {

inline std::string join(std::span<const std::string> texts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i) out += separator;
        out += texts[i];
    }
    return out;
}

}  // namespace qo::text
