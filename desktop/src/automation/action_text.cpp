#include <fmt/format.h>

#include "automation/action.h"

namespace qorvel {

std::string_view tab_name(TabKind tab) {
    switch (tab) {
        case TabKind::inputs: return "inputs";
        case TabKind::figures: return "figures";
        case TabKind::explanation: return "explanation";
    }
    return "inputs";
}

namespace {

std::string which_text(const IndexOrTitle& which) {
    if (const auto* index = std::get_if<std::uint64_t>(&which)) return std::to_string(*index);
    return std::get<std::string>(which);
}

std::string trim_end(std::string text) {
    while (!text.empty() && (text.back() == ' ' || (text.back() >= '\t' && text.back() <= '\r'))) text.pop_back();
    return text;
}

struct Text {
    std::string operator()(const HomeAction&) const { return "home"; }
    std::string operator()(const SearchAction& a) const { return trim_end("search " + a.query); }
    std::string operator()(const ChooseAction& a) const { return fmt::format("choose {}", a.index); }
    std::string operator()(const OpenAction& a) const {
        return a.capability ? fmt::format("open {}/{}", a.model, *a.capability) : "open " + a.model;
    }
    std::string operator()(const AskAction& a) const { return "ask " + a.question; }
    std::string operator()(const SetAction& a) const {
        return a.unit ? fmt::format("set {} {} {}", a.input, a.value, *a.unit)
                      : fmt::format("set {} {}", a.input, a.value);
    }
    std::string operator()(const FindAction& a) const { return "find " + a.symbol; }
    std::string operator()(const ComputeAction&) const { return "compute"; }
    std::string operator()(const ResetAction&) const { return "reset"; }
    std::string operator()(const TabAction& a) const { return fmt::format("tab {}", tab_name(a.tab)); }
    std::string operator()(const FigureAction& a) const { return "figure " + which_text(a.which); }
    std::string operator()(const EnlargeAction& a) const { return "enlarge " + which_text(a.which); }
    std::string operator()(const NextFigureAction&) const { return "next figure"; }
    std::string operator()(const PreviousFigureAction&) const { return "previous figure"; }
    std::string operator()(const ReadingAction& a) const { return "reading " + which_text(a.which); }
    std::string operator()(const CloseReadingAction&) const { return "close reading"; }
    std::string operator()(const CloseAction&) const { return "close"; }
    std::string operator()(const AboutAction&) const { return "about"; }
    std::string operator()(const ThemeAction& a) const {
        switch (a.choice) {
            case ThemeAction::Choice::light: return "theme light";
            case ThemeAction::Choice::dark: return "theme dark";
            case ThemeAction::Choice::toggle: break;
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
            case ScrollKind::By: break;
        }
        return fmt::format("scroll {} {}", a.region, a.amount.points);
    }
    std::string operator()(const ScreenshotAction& a) const {
        return a.region ? fmt::format("screenshot {} {}", a.file, *a.region) : "screenshot " + a.file;
    }
    std::string operator()(const CopyAnswerAction&) const { return "copy answer"; }
    std::string operator()(const IntentAction& a) const { return (a.perform ? "do " : "plan ") + a.sentence; }
};

}  // namespace

std::string action_text(const Action& action) { return std::visit(Text{}, action); }

}  // namespace qorvel
