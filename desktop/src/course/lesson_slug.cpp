// Lesson ids to lesson names.
#include "course/lesson_slug.h"

#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qorvel {

// Dropped characters only mark a dash, written before the next kept one, so none leads, trails or
// doubles: "Intro: Part 2!" becomes "intro-part-2".
std::string lesson_slug(std::string_view id) {
    std::string slug;
    bool pending_dash = false;
    for (char32_t c : qo::utf8::code_points(qo::unicode::trim_white_space(id))) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!kept) {
            // Staying false while the slug is empty prevents a leading dash.
            pending_dash = !slug.empty();
            continue;
        }
        if (pending_dash) slug += '-';
        pending_dash = false;
        slug += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return slug.empty() ? std::string("lesson") : slug;
}

}  // namespace qorvel
