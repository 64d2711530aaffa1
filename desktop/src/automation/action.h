// One thing done to the window, exactly as a click or a key would do it. The
// window's widgets queue actions instead of changing state themselves, and
// scripts, control lines and plans produce the same type. Every action has
// one canonical text (`action_text`) that `parse_action_text` reads back.
//
// The kinds stand in the variant in a fixed order: a kind's position is its
// number (Home 0 ... Highlight 36).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/frame_records.h"

namespace qorvel {

enum class TabKind : std::uint8_t { inputs = 0, figures = 1, explanation = 2 };
enum class ThemeChoice : std::uint8_t { light = 0, dark = 1, toggle = 2 };
enum class NavChoice : std::uint8_t { hide = 0, show = 1, toggle = 2 };

// A figure or reading named by its 1-based position or by its title.
using IndexOrTitle = std::variant<std::uint64_t, std::string>;

struct ScrollAmount {
    ScrollKind kind = ScrollKind::By;
    float points = 0;  // for ScrollKind::By; positive scrolls down
    bool operator==(const ScrollAmount&) const = default;
};

struct HomeAction {                                         // 0 "home"
    bool operator==(const HomeAction&) const = default;
};
struct SearchAction {                                       // 1 "search {}"
    std::string query;
    bool operator==(const SearchAction&) const = default;
};
struct ChooseAction {                                       // 2 "choose {}"
    std::uint64_t index = 1;
    bool operator==(const ChooseAction&) const = default;
};
struct OpenAction {                                         // 3 "open {}" / "open {}/{}"
    std::string model;
    std::optional<std::string> capability;
    bool operator==(const OpenAction&) const = default;
};
struct AskAction {                                          // 4 "ask {}"
    std::string question;
    bool operator==(const AskAction&) const = default;
};
struct SetAction {                                          // 5 "set {} {}" / "set {} {} {}"
    std::string input;
    std::string value;
    std::optional<std::string> unit;
    bool operator==(const SetAction&) const = default;
};
struct FindAction {                                         // 6 "find {}"
    std::string symbol;
    bool operator==(const FindAction&) const = default;
};
struct ComputeAction {                                      // 7 "compute"
    bool operator==(const ComputeAction&) const = default;
};
struct ResetAction {                                        // 8 "reset"
    bool operator==(const ResetAction&) const = default;
};
struct TabAction {                                          // 9 "tab {}"
    TabKind tab = TabKind::inputs;
    bool operator==(const TabAction&) const = default;
};
struct FigureAction {                                       // 10 "figure {}"
    IndexOrTitle which;
    bool operator==(const FigureAction&) const = default;
};
struct EnlargeAction {                                      // 11 "enlarge {}"
    IndexOrTitle which;
    bool operator==(const EnlargeAction&) const = default;
};
struct NextFigureAction {                                   // 12 "next figure"
    bool operator==(const NextFigureAction&) const = default;
};
struct PreviousFigureAction {                               // 13 "previous figure"
    bool operator==(const PreviousFigureAction&) const = default;
};
struct ReadingAction {                                      // 14 "reading {}"
    IndexOrTitle which;
    bool operator==(const ReadingAction&) const = default;
};
struct CloseReadingAction {                                 // 15 "close reading"
    bool operator==(const CloseReadingAction&) const = default;
};
struct CloseAction {                                        // 16 "close"
    bool operator==(const CloseAction&) const = default;
};
struct AboutAction {                                        // 17 "about"
    bool operator==(const AboutAction&) const = default;
};
struct ThemeAction {                                        // 18 "theme light|dark|toggle"
    using Choice = ThemeChoice;
    Choice choice = Choice::toggle;
    bool operator==(const ThemeAction&) const = default;
};
struct NavAction {                                          // 19 "nav hide|show|toggle"
    NavChoice choice = NavChoice::toggle;
    bool operator==(const NavAction&) const = default;
};
struct ScrollAction {                                       // 20 "scroll {} {}|top|bottom"
    std::string region;  // one of six names, lower case
    ScrollAmount amount;
    bool operator==(const ScrollAction&) const = default;
};
struct ResizeAction {                                       // 21 "resize {}x{}"
    float width = 1320;   // points, 640 to 7680
    float height = 860;   // points, 480 to 4320
    bool operator==(const ResizeAction&) const = default;
};
struct WaitAction {                                         // 22 "wait {}"
    std::uint64_t ms = 0;  // 0 to 600000
    bool operator==(const WaitAction&) const = default;
};
struct WaitIdleAction {                                     // 23 "wait idle"
    bool operator==(const WaitIdleAction&) const = default;
};
struct ScreenshotAction {                                   // 24 "screenshot {}" / "screenshot {} {}"
    std::string file;
    std::optional<std::string> region = std::nullopt;
    bool operator==(const ScreenshotAction&) const = default;
};
struct CopyAnswerAction {                                   // 25 "copy answer"
    bool operator==(const CopyAnswerAction&) const = default;
};
struct StateAction {                                        // 26 "state" / "state {}"
    std::optional<std::string> file;
    bool operator==(const StateAction&) const = default;
};
struct QuitAction {                                         // 27 "quit"
    bool operator==(const QuitAction&) const = default;
};
struct IntentAction {                                       // 28 "do {}" / "plan {}"
    std::string sentence;
    bool perform = true;  // run the plan, not only show it
    bool operator==(const IntentAction&) const = default;
};
struct RecordStartAction {                                  // 29 "record start {}" / "record start {} {}"
    std::string file;
    std::optional<std::uint32_t> fps;  // 1 to 120
    bool operator==(const RecordStartAction&) const = default;
};
struct RecordStopAction {                                   // 30 "record stop"
    bool operator==(const RecordStopAction&) const = default;
};
struct CaptionAction {                                      // 31 "caption "{}"{}"
    std::string text;
    std::optional<float> seconds;
    bool operator==(const CaptionAction&) const = default;
};
struct TitleAction {                                        // 32 "title "{}"{}" / "title "{} | {}"{}"
    std::string title;
    std::string subtitle;  // empty for none
    std::optional<std::string> narrate;
    std::optional<std::string> chapter;
    std::optional<float> seconds;
    bool operator==(const TitleAction&) const = default;
};
struct NarrateAction {                                      // 33 "narrate {}"
    std::string text;
    std::optional<std::string> caption;
    bool block = false;
    bool operator==(const NarrateAction&) const = default;
};
struct ChapterAction {                                      // 34 "chapter {}"
    std::string title;
    bool operator==(const ChapterAction&) const = default;
};
struct ZoomAction {                                         // 35 "zoom {}{}" / "zoom out{}"
    std::optional<std::string> region;  // none: back to the whole window
    std::optional<float> seconds;
    bool operator==(const ZoomAction&) const = default;
};
struct HighlightAction {                                    // 36 "highlight {}{}"
    std::string region;
    std::optional<float> seconds;
    bool operator==(const HighlightAction&) const = default;
};

using Action =
    std::variant<HomeAction, SearchAction, ChooseAction, OpenAction, AskAction, SetAction, FindAction, ComputeAction,
                 ResetAction, TabAction, FigureAction, EnlargeAction, NextFigureAction, PreviousFigureAction,
                 ReadingAction, CloseReadingAction, CloseAction, AboutAction, ThemeAction, NavAction, ScrollAction,
                 ResizeAction, WaitAction, WaitIdleAction, ScreenshotAction, CopyAnswerAction, StateAction,
                 QuitAction, IntentAction, RecordStartAction, RecordStopAction, CaptionAction, TitleAction,
                 NarrateAction, ChapterAction, ZoomAction, HighlightAction>;

inline constexpr std::size_t kActionKinds = std::variant_size_v<Action>;

// The canonical text form of an action. Never fails.
std::string action_text(const Action& action);

// The canonical texts of a list of actions, in order.
std::vector<std::string> action_texts(const std::vector<Action>& actions);

std::string_view tab_name(TabKind tab);

}  // namespace qorvel
