/*
 * Carries out one action on the App. The variant's active alternative picks the branch at compile
 * time: a theme choice updates app.dark and restyles the GUI context from it, and any other
 * alternative leaves the App unchanged and returns a message.
 */
#include <type_traits>

#include "app/app.h"
#include "theme/theme_style.h"

namespace qorvel {

std::optional<std::string> perform_action(App& app, UiContext& context, const Action& action) {
    return std::visit(
        [&](const auto& a) -> std::optional<std::string> {
            using Kind = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<Kind, ThemeAction>) {
                switch (a.choice) {
                    case ThemeAction::Choice::light: app.dark = false; break;
                    case ThemeAction::Choice::dark: app.dark = true; break;
                    case ThemeAction::Choice::toggle: app.dark = !app.dark; break;
                }
                apply_theme(context, app.dark);
                // apply_theme turns the cursor blinking back on.
                if (app.automation_mode) disable_animations(context);
                // An empty optional means the action was done; a string says why it was not.
                return std::nullopt;
            } else {
                return std::string("this action is not available yet");
            }
        },
        action);
}

}  // namespace qorvel
