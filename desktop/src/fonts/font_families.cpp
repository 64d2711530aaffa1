// The window's font families as ordered lists of font names.
#include "fonts/font_families.h"

namespace qorvel {

// The bold and math families put their own faces ahead of the whole proportional list, while
// monospace spells out its own order.
std::vector<std::string_view> font_family_list(FontFamily family) {
    const std::vector<std::string_view> proportional{"ui", "sans", kToolkitDefaultFont};
    const auto after = [&](std::vector<std::string_view> head) {
        head.insert(head.end(), proportional.begin(), proportional.end());
        return head;
    };
    switch (family) {
        case FontFamily::proportional: return proportional;
        case FontFamily::monospace: return {"ui-mono", "mono", kToolkitDefaultFont, "sans"};
        // Gives ui-bold, bold, sans, ui, sans, toolkit-default: the extra sans ranks that face
        // before ui for bold text.
        case FontFamily::bold: return after({"ui-bold", "bold", "sans"});
        case FontFamily::math: return after({"serif"});
        case FontFamily::math_it: return after({"serif-it", "serif"});
        case FontFamily::math_bf: return after({"serif-bf", "serif"});
    }
    return proportional;
}

}  // namespace qorvel
