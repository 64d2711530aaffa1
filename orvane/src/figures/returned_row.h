// The "returned:" row written below a drawing of letters or trees.
#pragma once

#include <string>

#include "orvane/figkit/text_blocks.h"

namespace orvane::figures {

inline figkit::TextBlock returned_row(std::string value, double top) {
    const figkit::LabelRow row{"returned:", std::move(value)};
    return figkit::label_value_rows({&row, 1}, top);
}

}  // namespace orvane::figures
