// The name of a lesson from its id: lower-case ASCII letters, digits, "_"
// and single "-", or "lesson" when nothing is left.
#pragma once

#include <string>
#include <string_view>

namespace qorvel {

std::string lesson_slug(std::string_view id);

}  // namespace qorvel
