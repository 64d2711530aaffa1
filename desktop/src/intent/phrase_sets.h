// Small helpers for fixed phrase and word tables.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "intent/words.h"

namespace qorvel::intent {

inline bool is_one_of(std::string_view text, std::initializer_list<std::string_view> set) {
    return std::ranges::find(set, text) != set.end();
}

inline bool has_any(const Words& words, std::initializer_list<std::string_view> set) {
    return std::ranges::any_of(words, [&](const Word& w) { return is_one_of(w.lower, set); });
}

}  // namespace qorvel::intent
