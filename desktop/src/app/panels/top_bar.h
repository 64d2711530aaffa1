// The 52-point strip across the top of the window (drawn by
// draw_top_bar_contents, panel_contents.h): the navigation toggle, the
// program's title that goes home, the model's name, the breadcrumb of the
// open capability, and at the right end the About and theme buttons.
//
// The choices below are the bar's decisions without drawing, for the bar
// and its tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/view.h"
#include "automation/action.h"

namespace qorvel {

inline constexpr float kTopBarHeight = 52;  // points

struct NavToggle {
    std::string_view hover_text;
    NavChoice choice;  // what a click asks for
};

// The toggle hides a visible navigation and shows a hidden one.
NavToggle nav_toggle(bool navigation_visible);

// The theme button names, and selects, the theme that is not showing.
std::string_view theme_button_label(bool dark);
ThemeAction::Choice theme_button_choice(bool dark);

// The breadcrumb's crumbs: the open capability page's title, else none.
std::vector<std::string> breadcrumb_crumbs(const View& view);

}  // namespace qorvel
