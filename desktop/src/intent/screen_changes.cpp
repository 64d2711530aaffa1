// Applying planned actions to the planner's picture of the window.
#include "intent/screen_changes.h"

#include <algorithm>

#include "compute/computed_answer.h"
#include "model/capability_form.h"
#include "model/manifest_shelf.h"
#include "orvane/lib/domain_entry.h"
#include "qo/figures/figures_entry.h"
#include "qo/json/json_reader.h"
#include "search/reading.h"

namespace qorvel::intent {
namespace {

// Predicts what the window will show after each planned action, so that later clauses and repeated
// steps are planned against the right page. Each action type changes only the parts of the Screen
// it affects, and opening a capability refills the input fields from its form. Changes to inputs
// only raise a flag; figure titles are worked out when figure_titles is called, by solving the
// capability, and are remembered per set of inputs.
constexpr std::string_view kModel = "orvane";

std::string shown_unit(const std::string& kind_unit, const std::string& unit) {
    // An input whose kind has an empty unit or "1" gets no unit, even when its example carries
    // one.
    if (kind_unit.empty() || kind_unit == "1") return {};
    return unit;
}

void clear_page(Screen& screen, std::string view) {
    // Starts from defaults, so whatever is not copied here is forgotten on leaving the page. A new
    // field that must survive a page change has to be added to these copies.
    Screen fresh;
    fresh.dark = screen.dark;
    fresh.app_version = screen.app_version;
    fresh.view = std::move(view);
    fresh.rects_stale = true;
    // Remembered titles depend only on the capability and its inputs, so they stay valid across
    // pages and spare another solve.
    fresh.looked_up_titles = std::move(screen.looked_up_titles);
    screen = std::move(fresh);
}

void split_and_open(Screen& screen, std::string_view path) {
    const std::size_t slash = path.find('/');
    // Without a slash the whole text is taken as the model, with an empty capability.
    if (slash == std::string_view::npos) return plan_state_open_capability(screen, path, "");
    plan_state_open_capability(screen, path.substr(0, slash), path.substr(slash + 1));
}

// What a title lookup depends on: the capability and the values (with units
// where they count) of its inputs, each text length-prefixed.
std::string titles_key(const Screen& screen) {
    std::string key;
    const auto add = [&key](std::string_view text) {
        // The lengths keep neighbouring texts apart: "ab","c" gives "2:ab1:c" and "a","bc" gives
        // "1:a2:bc". Joined plainly, both would be "abc".
        key += std::to_string(text.size());
        key += ':';
        key += text;
    };
    // The caller must have checked that a capability path is set.
    add(*screen.capability_path);
    for (const InputField& field : screen.fields) {
        add(field.symbol);
        add(field.value);
        // The "u" prefix keeps a unit from being mistaken for the mark of a field without one.
        add(field.takes_unit ? "u" + field.unit : std::string("-"));
    }
    return key;
}

// Solves the capability for the screen's inputs and reads its figures'
// titles; nothing when the solve fails.
std::optional<std::vector<std::string>> look_up_titles(const Screen& screen, const orvane::DomainEntry& domain,
                                                       CapabilityForm form) {
    // The form is this function's own copy, so filling it in leaves the caller's data alone.
    // Inputs not among the screen's fields, such as the target, keep what the form holds.
    for (const InputField& field : screen.fields) {
        const auto input = std::ranges::find(form.inputs, field.symbol, &qorvel::InputField::name);
        if (input == form.inputs.end()) continue;
        input->value = field.value;
        if (field.takes_unit) input->unit = field.unit;
    }
    const ComputedAnswer answer = compute_answer(domain, form);
    if (!answer.solved) return std::nullopt;
    const auto figures = qo::json::parse_json(qo::figures_json(domain.pack(), answer.request));
    std::vector<std::string> titles;
    // The solve worked but gave no readable list, so the result is an empty list and not
    // "nothing", which would keep the old titles.
    if (!figures || !figures->is_array()) return titles;
    for (const qo::json::Value& figure : figures->as_array()) {
        // A figure without a title still takes a place, so titles stay in step with the figures.
        titles.push_back(json_text(figure.is_object() ? figure.find("title") : nullptr));
    }
    return titles;
}

}  // namespace

// Both views are read again after the screen's model and path are overwritten, so they must not
// point into those strings. The page state is set before the form is loaded; for another model or
// an unknown capability the page counts as open but has no fields.
void plan_state_open_capability(Screen& screen, std::string_view model, std::string_view capability) {
    screen.view = "capability";
    screen.model_id = std::string(model);
    screen.capability_path = std::string(model) + "/" + std::string(capability);
    screen.fields.clear();
    screen.answer_state.clear();
    screen.answer_values.clear();
    screen.figure_list.clear();
    screen.enlarged.reset();
    screen.explanation.reset();
    screen.banner = false;
    screen.inputs_changed = true;
    screen.rects_stale = true;
    screen.capability_name.clear();
    screen.find_open = false;
    if (model != kModel) return;
    const auto form = load_capability(capability);
    if (!form) return;
    const CapData* cap = manifest_cap(model, capability);
    screen.capability_name = cap ? cap->name : std::string();
    for (const qorvel::InputField& input : form->inputs) {
        // The target is the quantity to be found, so it is not offered as an input. Its presence
        // also sets find_open below.
        if (form->target && input.name == *form->target) continue;
        InputField field;
        field.symbol = input.name;
        field.meaning = input.label;
        // A newly opened capability starts from its example values.
        field.value = input.example_value;
        const std::string unit_default = shown_unit(input.kind_unit, input.kind_unit);
        field.unit = shown_unit(input.kind_unit, input.example_unit);
        if (field.unit.empty()) field.unit = unit_default;
        field.type = input.type;
        field.choices = input.choices;
        field.takes_unit = !field.unit.empty();
        screen.fields.push_back(std::move(field));
    }
    screen.find_open = form->target.has_value();
}

void figure_titles(Screen& screen) {
    if (!screen.inputs_changed) return;
    // Lowered before the checks, so a lookup that cannot be made is not tried again until the
    // inputs change.
    screen.inputs_changed = false;
    if (!screen.capability_path) return;
    const std::string_view path = *screen.capability_path;
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos || path.substr(0, slash) != kModel) return;
    auto form = load_capability(path.substr(slash + 1));
    const orvane::DomainEntry* domain = orvane::find_domain(kModel);
    if (!form || !domain) return;
    const std::string key = titles_key(screen);
    auto seen = screen.looked_up_titles.find(key);
    if (seen == screen.looked_up_titles.end()) {
        // A failed solve is stored too, as an empty optional, so the same inputs are never solved
        // twice within a plan.
        seen = screen.looked_up_titles.emplace(key, look_up_titles(screen, *domain, std::move(*form))).first;
    }
    // After a failed solve the previous list stays.
    if (seen->second) screen.figure_list = *seen->second;
}

// Handles one action and returns; an action with no branch here leaves the picture as it is.
// Repeated steps rely on each call seeing the result of the one before.
void apply_action(Screen& screen, const Action& action) {
    if (std::holds_alternative<HomeAction>(action)) return clear_page(screen, "home");
    if (const auto* open = std::get_if<OpenAction>(&action)) {
        if (!open->capability) {
            clear_page(screen, "model");
            screen.model_id = open->model;
            return;
        }
        return plan_state_open_capability(screen, open->model, *open->capability);
    }
    if (const auto* search = std::get_if<SearchAction>(&action)) {
        screen.search_text = search->query;
        screen.search_results.clear();
        for (const CapabilityHit& hit : search_capabilities(search->query, 60)) {
            // Stored as "model/key", the form that split_and_open takes apart when a result is
            // chosen.
            screen.search_results.push_back({hit.name, std::string(hit.model) + "/" + hit.key});
        }
        return;
    }
    if (const auto* choose = std::get_if<ChooseAction>(&action)) {
        // The index counts from 1, so 1 picks element 0. An index outside the list opens nothing,
        // but the search is still cleared.
        if (choose->index >= 1 && choose->index <= screen.search_results.size()) {
            const std::string path = screen.search_results[choose->index - 1].open;
            split_and_open(screen, path);
        }
        screen.search_results.clear();
        screen.search_text.clear();
        return;
    }
    if (const auto* set = std::get_if<SetAction>(&action)) {
        for (InputField& field : screen.fields) {
            if (field.symbol != set->input) continue;
            field.value = set->value;
            // A setting without a unit keeps the field's present one.
            if (set->unit) field.unit = *set->unit;
            break;
        }
        screen.last_set_input = set->input;
        // The old answer belongs to the old inputs, so it is dropped and not reported as current.
        screen.answer_state.clear();
        screen.answer_values.clear();
        screen.inputs_changed = true;
        return;
    }
    if (std::holds_alternative<ResetAction>(action)) {
        // Reopening restores the example values. The path is copied first because opening
        // overwrites the string that the views would otherwise point into.
        if (screen.capability_path) split_and_open(screen, std::string(*screen.capability_path));
        return;
    }
    if (const auto* enlarge = std::get_if<EnlargeAction>(&action)) {
        // Only a figure given by number updates the picture.
        if (const auto* n = std::get_if<std::uint64_t>(&enlarge->which)) screen.enlarged = *n;
        return;
    }
    if (std::holds_alternative<CloseReadingAction>(action)) {
        screen.banner = false;
        return;
    }
    if (std::holds_alternative<CloseAction>(action)) {
        screen.enlarged.reset();
        screen.about_open = false;
        return;
    }
    if (std::holds_alternative<AboutAction>(action)) {
        screen.about_open = true;
        return;
    }
    if (const auto* theme = std::get_if<ThemeAction>(&action)) {
        // Toggle gives dark only when the theme was light; any other choice but dark gives light.
        screen.dark = theme->choice == ThemeChoice::dark || (theme->choice == ThemeChoice::toggle && !screen.dark);
    }
}

}  // namespace qorvel::intent
