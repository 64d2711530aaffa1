// Screen targets of actions.
#include "app/actions/screen_targets.h"

#include "app/actions/action_targets.h"
#include "app/layout/reading_text.h"
#include "automation/action_args.h"
#include "model/catalogue.h"

namespace qorvel {

namespace {

bool same_ignoring_ascii_case(std::string_view a, std::string_view b) { return ascii_lower(a) == ascii_lower(b); }

// Resolves the figure the way the figure actions do, but turns every error into none, because a
// pointer without a target simply has nowhere to go. The position is 0-based, while the widget ids
// built from it start at 1.
std::optional<std::size_t> figure_position(const App& app, const IndexOrTitle& which) {
    const CapabilityPage* page = capability_page(app.view);
    if (!page || page->figures.empty()) return std::nullopt;
    std::vector<std::string> titles;
    for (const FigureSlot& slot : page->figures) titles.push_back(slot.figure.title);
    const auto position = resolve_index_or_title(which, titles);
    if (!position) return std::nullopt;
    return *position;
}

// Builds the id a widget would have, without promising that it was drawn. target_rect checks the
// result against the registered regions, so an operator may return an id that does not exist.
struct Candidate {
    const App& app;
    const RectRegistry& regions;

    using Id = std::optional<std::string>;
    static Id fixed(const char* id) { return std::string(id); }

    Id operator()(const HomeAction&) const { return fixed("home_button"); }
    Id operator()(const SearchAction&) const { return fixed("search_box"); }
    // The index is not checked here: "result:9" with three results on screen is dropped by
    // target_rect.
    Id operator()(const ChooseAction& a) const { return "result:" + std::to_string(a.index); }
    Id operator()(const OpenAction& a) const {
        if (!a.capability) return std::nullopt;
        const auto& rows = catalogue_rows();
        std::string key;
        // An unknown model or capability leaves key empty. The id is then the bare "capability:"
        // prefix, which counts only if the frame registered it.
        if (const auto model = resolve_model(a.model, rows)) {
            if (const auto found = capability_key_in_catalogue(*model, *a.capability, rows)) key = *found;
        }
        return "capability:" + key;
    }
    Id operator()(const AskAction&) const { return fixed("ask_box"); }
    Id operator()(const SetAction& a) const {
        for (const auto& [id, rect] : regions) {
            // The 6 is the length of "input:". For input "M" the id "input:m" has 1 + 6 = 7
            // characters and matches without regard to case. The registered id is returned, in the
            // page's spelling, because the lookup in target_rect is exact.
            if (id.size() == a.input.size() + 6 && id.starts_with("input:") &&
                same_ignoring_ascii_case(std::string_view(id).substr(6), a.input)) {
                return id;
            }
        }
        return "input:" + a.input;
    }
    Id operator()(const FindAction&) const { return fixed("find"); }
    Id operator()(const ComputeAction&) const { return fixed("compute_button"); }
    Id operator()(const ResetAction&) const { return fixed("reset_button"); }
    Id operator()(const TabAction& a) const { return "tab:" + std::string(tab_name(a.tab)); }
    Id operator()(const FigureAction& a) const {
        const auto position = figure_position(app, a.which);
        if (!position) return std::nullopt;
        // Position 0 gives "figure_tab:1", in line with the 1-based numbers that actions use.
        return "figure_tab:" + std::to_string(*position + 1);
    }
    Id operator()(const EnlargeAction& a) const {
        const auto position = figure_position(app, a.which);
        if (!position) return std::nullopt;
        return "figure:" + std::to_string(*position + 1);
    }
    Id operator()(const NextFigureAction&) const { return fixed("next_button"); }
    Id operator()(const PreviousFigureAction&) const { return fixed("previous_button"); }
    Id operator()(const ReadingAction& a) const {
        const auto* number = std::get_if<std::uint64_t>(&a.which);
        // Only a number can be turned into an id here. A reading named by its title has no target.
        if (!number) return std::nullopt;
        std::string closest = "closest:" + std::to_string(*number);
        // The closest capabilities of a notice are tried before the banner's readings, the same
        // precedence that performing the action has.
        if (regions.contains(closest)) return closest;
        return "reading:" + std::to_string(*number);
    }
    Id operator()(const CloseAction&) const { return fixed("close_button"); }
    Id operator()(const AboutAction&) const { return fixed("about_button"); }
    Id operator()(const ThemeAction&) const { return fixed("theme_button"); }
    Id operator()(const NavAction&) const { return fixed("nav_button"); }
    Id operator()(const CopyAnswerAction&) const { return fixed("copy_button"); }
    template <typename Other>
    Id operator()(const Other&) const {
        // Kinds without an overload above, such as scrolling, resizing or closing a reading, have
        // no widget to point at.
        return std::nullopt;
    }
};

}  // namespace

std::optional<std::string> target_rect(const App& app, const Action& action) {
    // These are the regions of the previous frame, so a widget that the action itself will bring
    // up is not found yet.
    const auto& regions = app.frame_bookkeeping.previous.regions;
    std::optional<std::string> candidate = std::visit(Candidate{app, regions}, action);
    if (!candidate || !regions.contains(*candidate)) return std::nullopt;
    return candidate;
}

// The current target is matched as well, unlike in set_page_input, so a name found here may still
// be refused by a set.
std::optional<std::string> find_input_by_name(const App& app, std::string_view input) {
    const CapabilityPage* page = capability_page(app.view);
    if (!page) return std::nullopt;
    for (const InputField& field : page->form.inputs) {
        if (same_ignoring_ascii_case(field.name, input)) return field.name;
    }
    return std::nullopt;
}

}  // namespace qorvel
