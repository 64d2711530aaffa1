/*
 * Spells an action as one line of text, a keyword followed by its argument, by visiting the
 * variant with one overload for each kind of action.
 */
#include "automation/script.h"

namespace qorvel {

std::string action_text(const Action& action) {
    struct Text {
        std::string operator()(const ScreenshotAction& a) const { return "screenshot " + a.file; }
        std::string operator()(const IntentAction& a) const { return (a.perform ? "do " : "plan ") + a.sentence; }
        std::string operator()(const ThemeAction& a) const {
            switch (a.choice) {
                case ThemeAction::Choice::light: return "theme light";
                case ThemeAction::Choice::dark: return "theme dark";
                // Leaves the switch for the return below it, which also gives other values a
                // result.
                case ThemeAction::Choice::toggle: break;
            }
            return "theme toggle";
        }
    };
    return std::visit(Text{}, action);
}

}  // namespace qorvel
