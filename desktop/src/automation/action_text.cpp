// The canonical text of every kind of action.
#include <fmt/format.h>

#include "automation/action.h"
#include "automation/action_args.h"

namespace qorvel {

std::string_view tab_name(TabKind tab) {
    switch (tab) {
        case TabKind::inputs: return "inputs";
        case TabKind::figures: return "figures";
        case TabKind::explanation: return "explanation";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new tab lacks a case.
    return "inputs";
}

namespace {

// The number is printed bare, so index 2 becomes "2", and a title is printed as it stands, without
// quotes.
std::string which_text(const IndexOrTitle& which) {
    if (const auto* index = std::get_if<std::uint64_t>(&which)) return std::to_string(*index);
    return std::get<std::string>(which);
}

// The text without White_Space at its end.
std::string trim_end(const std::string& text) {
    // Blanks at the start must survive, so their length is worked out and added back: the text's
    // size minus the start's size is the leading part, and the trimmed size is what to keep after
    // it. For "search " that is 7 - 7 + 6 = 6 characters, "search".
    const std::string_view start = skip_blanks(text);
    const std::string_view trimmed = trim_blank(start);
    return text.substr(0, text.size() - start.size() + trimmed.size());
}

// The visitor behind action_text, with one overload for each kind of action; std::visit does not
// compile if a kind has none. Each text opens with a word that the reader's table knows, so a new
// kind needs matching changes in both places.
struct Text {
    std::string operator()(const HomeAction&) const { return "home"; }
    // An empty query would leave "search " with a blank at its end; trimming gives plain "search",
    // which reads back as an empty query.
    std::string operator()(const SearchAction& a) const { return trim_end("search " + a.query); }
    std::string operator()(const ChooseAction& a) const { return fmt::format("choose {}", a.index); }
    std::string operator()(const OpenAction& a) const {
        // An empty model with a capability prints as "open /name", a form that read_open accepts.
        return a.capability ? fmt::format("open {}/{}", a.model, *a.capability) : "open " + a.model;
    }
    std::string operator()(const AskAction& a) const { return "ask " + a.question; }
    std::string operator()(const SetAction& a) const {
        // Reading drops one "=" before the value, so a value that starts
        // with "=" is printed after one; an input with blanks is quoted.
        const std::string value = a.value.starts_with('=') ? "= " + a.value : a.value;
        const std::string input = quote_if_spaced(a.input);
        // The unit is written after the value, so "2.5" with the unit "mM" prints as "set S 2.5
        // mM". Reading that text back gives the value "2.5 mM" and no unit, so the two actions
        // differ although their texts are the same.
        return a.unit ? fmt::format("set {} {} {}", input, value, *a.unit) : fmt::format("set {} {}", input, value);
    }
    std::string operator()(const FindAction& a) const { return "find " + a.symbol; }
    std::string operator()(const ComputeAction&) const { return "compute"; }
    std::string operator()(const ResetAction&) const { return "reset"; }
    std::string operator()(const TabAction& a) const { return fmt::format("tab {}", tab_name(a.tab)); }
    std::string operator()(const FigureAction& a) const { return "figure " + which_text(a.which); }
    std::string operator()(const EnlargeAction& a) const { return "enlarge " + which_text(a.which); }
    std::string operator()(const NextFigureAction&) const { return "next figure"; }
    // Always the long word, even when the action was read from "prev".
    std::string operator()(const PreviousFigureAction&) const { return "previous figure"; }
    std::string operator()(const ReadingAction& a) const { return "reading " + which_text(a.which); }
    std::string operator()(const CloseReadingAction&) const { return "close reading"; }
    std::string operator()(const CloseAction&) const { return "close"; }
    std::string operator()(const AboutAction&) const { return "about"; }
    std::string operator()(const ThemeAction& a) const {
        switch (a.choice) {
            case ThemeAction::Choice::light: return "theme light";
            case ThemeAction::Choice::dark: return "theme dark";
            // Toggle leaves the switch for the shared return below, which also gives a result for
            // a value outside the enumerators.
            case ThemeChoice::toggle: break;
        }
        return "theme toggle";
    }
    std::string operator()(const NavAction& a) const {
        switch (a.choice) {
            case NavChoice::hide: return "nav hide";
            case NavChoice::show: return "nav show";
            case NavChoice::toggle: break;
        }
        return "nav toggle";
    }
    std::string operator()(const ScrollAction& a) const {
        switch (a.amount.kind) {
            case ScrollKind::Top: return fmt::format("scroll {} top", a.region);
            case ScrollKind::Bottom: return fmt::format("scroll {} bottom", a.region);
            // Only this kind uses the points; top and bottom print a word and ignore them.
            case ScrollKind::By: break;
        }
        return fmt::format("scroll {} {}", a.region, shortest_text(a.amount.points));
    }
    std::string operator()(const ResizeAction& a) const {
        return fmt::format("resize {}x{}", shortest_text(a.width), shortest_text(a.height));
    }
    // A bare count of milliseconds: 2000 prints as "wait 2000".
    std::string operator()(const WaitAction& a) const { return fmt::format("wait {}", a.ms); }
    std::string operator()(const WaitIdleAction&) const { return "wait idle"; }
    std::string operator()(const ScreenshotAction& a) const {
        // The reader takes the first word as the file and the rest as the region, so a file name
        // with blanks has to be quoted or its tail would be read as the region.
        const std::string file = quote_if_spaced(a.file);
        return a.region ? fmt::format("screenshot {} {}", file, *a.region) : "screenshot " + file;
    }
    std::string operator()(const CopyAnswerAction&) const { return "copy answer"; }
    std::string operator()(const StateAction& a) const { return a.file ? "state " + *a.file : "state"; }
    std::string operator()(const QuitAction&) const { return "quit"; }
    std::string operator()(const IntentAction& a) const { return (a.perform ? "do " : "plan ") + a.sentence; }
    std::string operator()(const RecordStartAction& a) const {
        const std::string file = quote_if_spaced(a.file);
        return a.fps ? fmt::format("record start {} {}", file, *a.fps) : "record start " + file;
    }
    std::string operator()(const RecordStopAction&) const { return "record stop"; }
    std::string operator()(const CaptionAction& a) const {
        return "caption " + quote_text(a.text) + seconds_suffix(a.seconds);
    }
    // Title and subtitle are joined with the bar first and then quoted as one text, because
    // read_title takes the seconds off before it looks for the bar. The chapter is not printed;
    // reading sets it from the title again.
    std::string operator()(const TitleAction& a) const {
        const std::string text = a.subtitle.empty() ? a.title : a.title + " | " + a.subtitle;
        return "title " + quote_text(text) + seconds_suffix(a.seconds);
    }
    // Only the text is printed. The action's other two members have no text form, and reading
    // gives them fixed values.
    std::string operator()(const NarrateAction& a) const { return "narrate " + a.text; }
    std::string operator()(const ChapterAction& a) const { return "chapter " + a.title; }
    std::string operator()(const ZoomAction& a) const {
        // No region means zooming out, the same meaning that read_zoom gives it.
        if (!a.region) return "zoom out" + seconds_suffix(a.seconds);
        return fmt::format("zoom {}{}", region_text(*a.region), seconds_suffix(a.seconds));
    }
    std::string operator()(const HighlightAction& a) const {
        return fmt::format("highlight {}{}", region_text(a.region), seconds_suffix(a.seconds));
    }

private:
    // A region has no blanks; one that starts with a quote is written quoted,
    // or it would read as an unclosed quoted text.
    static std::string region_text(const std::string& region) {
        return region.starts_with('"') ? quote_text(region) : region;
    }
};

}  // namespace

std::string action_text(const Action& action) { return std::visit(Text{}, action); }

// One text for each action, in the same order; no actions give an empty list.
std::vector<std::string> action_texts(const std::vector<Action>& actions) {
    std::vector<std::string> texts;
    texts.reserve(actions.size());
    for (const Action& action : actions) texts.push_back(action_text(action));
    return texts;
}

}  // namespace qorvel
