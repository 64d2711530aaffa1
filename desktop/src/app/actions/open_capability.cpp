// Opening a capability's page, switching to another reading of a question
// with the values it gave, and the ask box's example question. Window
// thread only.
#include <algorithm>
#include <utility>

#include "app/app_operations.h"
#include "orvane/lib/domain_entry.h"
#include "model/catalogue.h"
#include "model/manifest_shelf.h"
#include "orvane/model_id.h"
#include "search/reading.h"
#include "qo/text/unicode.h"

namespace qorvel {

namespace {

// Last resort of example_question_for_view, used when neither the manifest entry nor the model
// supplies a question, so the ask box still has an example to show.
constexpr const char* kFallbackQuestion = "A 3 kg object moves at 4 m/s. What is its kinetic energy?";

// Only underscores change, letter case stays: "kinetic_energy" becomes "kinetic energy".
// open_capability falls back on this when the manifest has no entry for the key.
std::string key_as_title(std::string_view key) {
    std::string title(key);
    std::replace(title.begin(), title.end(), '_', ' ');
    return title;
}

// The name of the first topic of the model's row that lists the key.
std::string topic_of(std::string_view model, std::string_view key) {
    const IndexModel* row = find_catalogue_row(catalogue_rows(), model);
    // A model without a row and a key that no topic lists both end in an empty topic. The page
    // still opens.
    if (!row) return {};
    for (const IndexTopic& topic : row->topics) {
        for (const CapabilityTriple& cap : topic.caps) {
            if (cap.key == key) return topic.name;
        }
    }
    return {};
}

// Names must match exactly, case included. The result points into reading.inputs, so the reading
// has to outlive it.
const ReadInput* read_input_named(const ReadingRead& reading, std::string_view name) {
    for (const ReadInput& input : reading.inputs) {
        if (input.name == name) return &input;
    }
    return nullptr;
}

// Without a target no name matches, so every input then counts as one to be filled.
bool is_target(const std::optional<std::string>& target, const std::string& name) {
    return target && *target == name;
}

}  // namespace

// Every check comes before the first write to app: another model, a key without a form or a
// missing domain leaves the screen as it was. The caller gets no sign of that.
void open_capability(App& app, UiContext& context, std::string_view model, std::string_view key, bool compute) {
    if (model != orvane::kModelId) return;
    std::optional<CapabilityForm> form = load_capability(key);
    if (!form) return;
    const orvane::DomainEntry* domain = orvane::find_domain(orvane::kModelId);
    if (!domain) return;

    CapabilityPage page;
    page.key = std::string(key);
    page.manifest_entry = manifest_cap(orvane::kModelId, key);
    page.title = page.manifest_entry ? page.manifest_entry->name : key_as_title(key);
    page.topic = topic_of(model, key);
    page.form = std::move(*form);
    page.model = domain;

    // The page is moved away here, so the lines below take the key from the parameter and not from
    // page.
    app.view = CapabilityView{std::move(page)};
    app.current_model = orvane::kModelId;
    app.current_capability = std::string(key);
    // The model part of switched_to stays. switch_capability writes the whole reference again
    // after this call.
    if (app.switched_to) app.switched_to->capability.reset();
    // The navigation brings the opened entry into view once.
    app.nav_reveal = PageRef{std::string(orvane::kModelId), std::string(key)};
    // Both belong to the page being left: an enlarged figure is a position among its figures, and
    // a pending recompute was for its inputs.
    app.enlarged.reset();
    app.compute_due.reset();
    if (compute) start_compute(app, context);
}

void open_capability_fresh(App& app, UiContext& context, std::string_view model, std::string_view key) {
    app.question_notice.reset();
    open_capability(app, context, model, key, true);
}

// Opens the form without computing, lays the reading's target, values and units over it, then
// computes once. With no current reading there is nothing to carry, so it is a plain opening.
void switch_capability(App& app, UiContext& context, std::string_view model, std::string_view key) {
    if (!app.current_reading) {
        open_capability_fresh(app, context, model, key);
        return;
    }
    // A copy, so the question's values stay usable whatever the calls below do to app.
    const ReadingRead reading = *app.current_reading;
    const bool same = reading.hit.model == model && reading.hit.key == key;
    open_capability(app, context, model, key, false);
    // Has to follow open_capability, which clears the capability part of switched_to.
    app.switched_to = PageRef{std::string(model), std::string(key)};
    CapabilityPage* page = capability_page(app.view);
    if (!page) return;

    CapabilityForm& form = page->form;
    if (form.is_formula && reading.target) {
        const std::string& wanted = *reading.target;
        const bool known = std::any_of(form.inputs.begin(), form.inputs.end(),
                                       [&](const InputField& field) { return field.name == wanted; });
        // The reading's target is taken only if this formula has that symbol. Otherwise the form
        // keeps its own target.
        if (known) form.target = wanted;
    }
    if (same && !form.is_formula) form.asked = reading.asked;
    const std::optional<std::string> target = form.target;

    // The target is left out of the count, since it is what the page solves for and not a value to
    // carry over.
    const auto carried = std::count_if(form.inputs.begin(), form.inputs.end(), [&](const InputField& field) {
        return !is_target(target, field.name) && read_input_named(reading, field.name);
    });
    // If the question gave none of this form's inputs, the form is computed as it was loaded. The
    // exception is the question's own capability when the reading has an answer: that goes on to
    // the filling below even with a count of zero.
    if (carried == 0 && !(same && reading.has_answer)) {
        start_compute(app, context);
        return;
    }

    page->edited = true;
    for (InputField& field : form.inputs) {
        if (is_target(target, field.name)) continue;
        if (const ReadInput* read = read_input_named(reading, field.name)) {
            field.value = drop_point_zero(read->value);
            if (!field.kind_unit.empty() && field.kind_unit != "1") field.unit = read->unit;
        } else {
            // An input the question did not give is emptied, so a loaded example number is never
            // mixed with the question's own numbers.
            field.value.clear();
        }
    }
    std::optional<std::string> empty;
    for (const InputField& field : form.inputs) {
        if (field.required && !is_target(target, field.name) && qo::unicode::trim_white_space(field.value).empty()) {
            empty = field.name;
            break;
        }
    }
    // On the question's own capability the reading's first unmet need takes precedence over the
    // first empty required field found above.
    if (same && !reading.needs.empty()) empty = reading.needs.front();
    app.first_empty_input = std::move(empty);
    start_compute(app, context);
}

std::string example_question_for_view(const App& app) {
    std::optional<std::string> question;
    if (std::holds_alternative<HomeView>(app.view)) {
        question = model_example_question(orvane::kModelId);
    } else if (const auto* shown = std::get_if<ModelView>(&app.view)) {
        question = model_example_question(shown->model);
    } else if (const CapabilityPage* page = capability_page(app.view)) {
        // The most specific question wins: the capability's own, then its model's, then the fixed
        // fallback.
        if (page->manifest_entry && !page->manifest_entry->question.empty()) {
            question = page->manifest_entry->question;
        } else {
            question = model_example_question(page->model ? page->model->id : std::string_view(orvane::kModelId));
        }
    }
    return question ? std::move(*question) : std::string(kFallbackQuestion);
}

}  // namespace qorvel
