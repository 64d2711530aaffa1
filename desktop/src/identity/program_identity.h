// What the running program is called: its title (with the carried model's
// display name from the catalogue), its fixed slug and its version. The
// version line, the window title, the launcher's log lines and every crash
// report read them here.
#pragma once

#include <string>
#include <string_view>

namespace qorvel {

inline constexpr std::string_view kProgramVersion = "1.5.0";

// "QORVEL " and the display name of the catalogue row of `display` (none:
// "QORVEL" alone).
std::string app_title_for(const std::string* model_display);

// "QORVEL Orvane" with the built-in catalogue. A catalogue that fails to read
// gives "QORVEL": the title is also needed by crash reports, which must not
// fail in turn.
const std::string& app_title();

// "qorvel-orvane": the window's application id and the usage text's name.
std::string_view app_slug();

}  // namespace qorvel
