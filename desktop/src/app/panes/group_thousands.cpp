// Integers written with a comma between groups of three digits.
#include "app/panes/group_thousands.h"

#include <charconv>

namespace qorvel {

std::string group_thousands(std::uint64_t value) {
    char digits[20];  // 2^64 - 1 has 20 digits
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const auto count = static_cast<std::size_t>(end - digits);
    std::string text;
    text.reserve(count + count / 3);
    for (std::size_t i = 0; i < count; ++i) {
        // A comma goes before every digit, but the first, that starts a group
        // of three counted from the right.
        if (i > 0 && (count - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

}  // namespace qorvel
