// One thing done to the window, exactly as a click or a key would do it. The
// window's widgets queue actions instead of changing state themselves, and
// scripts, control lines and plans produce the same type. Every action has
// one canonical text (`action_text`).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "app/frame_records.h"

namespace qorvel {

enum class TabKind : std::uint8_t { inputs = 0, figures = 1, explanation = 2 };
enum class NavChoice : std::uint8_t { hide, show, toggle };

// A figure or reading named by its 1-based position or by its title.
using IndexOrTitle = std::variant<std::uint64_t, std::string>;

struct ScrollAmount {
    ScrollKind kind = ScrollKind::By;
    float points = 0;  // for ScrollKind::By
};

struct HomeAction {};                                       // "home"
struct SearchAction { std::string query; };                 // "search {}"
struct ChooseAction { std::uint64_t index = 1; };           // "choose {}"
struct OpenAction {                                         // "open {}" / "open {}/{}"
    std::string model;
    std::optional<std::string> capability;
};
struct AskAction { std::string question; };                 // "ask {}"
struct SetAction {                                          // "set {} {}" / "set {} {} {}"
    std::string input;
    std::string value;
    std::optional<std::string> unit;
};
struct FindAction { std::string symbol; };                  // "find {}"
struct ComputeAction {};                                    // "compute"
struct ResetAction {};                                      // "reset"
struct TabAction { TabKind tab = TabKind::inputs; };        // "tab {}"
struct FigureAction { IndexOrTitle which; };                // "figure {}"
struct EnlargeAction { IndexOrTitle which; };               // "enlarge {}"
struct NextFigureAction {};                                 // "next figure"
struct PreviousFigureAction {};                             // "previous figure"
struct ReadingAction { IndexOrTitle which; };               // "reading {}"
struct CloseReadingAction {};                               // "close reading"
struct CloseAction {};                                      // "close"
struct AboutAction {};                                      // "about"
struct ThemeAction {                                        // "theme light|dark|toggle"
    enum class Choice { light, dark, toggle };
    Choice choice = Choice::toggle;
};
struct NavAction { NavChoice choice = NavChoice::toggle; }; // "nav hide|show|toggle"
struct ScrollAction {                                       // "scroll {} {}|top|bottom"
    std::string region;
    ScrollAmount amount;
};
struct ScreenshotAction {                                   // "screenshot {}" / "screenshot {} {}"
    std::string file;
    std::optional<std::string> region = std::nullopt;
};
struct CopyAnswerAction {};                                 // "copy answer"
struct IntentAction {                                       // "do {}" / "plan {}"
    std::string sentence;
    bool perform = true;
};

using Action = std::variant<HomeAction, SearchAction, ChooseAction, OpenAction, AskAction, SetAction, FindAction,
                            ComputeAction, ResetAction, TabAction, FigureAction, EnlargeAction, NextFigureAction,
                            PreviousFigureAction, ReadingAction, CloseReadingAction, CloseAction, AboutAction,
                            ThemeAction, NavAction, ScrollAction, ScreenshotAction, CopyAnswerAction, IntentAction>;

// The canonical text form of an action.
std::string action_text(const Action& action);

std::string_view tab_name(TabKind tab);

}  // namespace qorvel
