// Performing one Action on the App: what a click, a key or a script step
// does. Long work (computing, reading a question, drawing figures) is only
// started here; its results arrive as messages in a later frame.
#include <fmt/format.h>

#include <type_traits>

#include "app/actions/action_targets.h"
#include "app/app.h"
#include "app/app_operations.h"
#include "app/frame_steps.h"
#include "app/actions/page_edits.h"
#include "app/layout/reading_text.h"
#include "app/panels/search_keys.h"
#include "model/catalogue.h"
#include "orvane/model_id.h"
#include "search/reading.h"
#include "qo/text/unicode.h"
#include "theme/theme_style.h"

namespace qorvel {

namespace {

using Reply = StepResult;
using qo::json::Value;

StepResult done() { return StepResult::success(); }

// A success whose outcome line carries one more key.
StepResult done_with(std::string key, Value value) {
    Value object = Value::object();
    object.set(std::move(key), std::move(value));
    return StepResult::success(std::move(object));
}

const char* const kNoPage = "no capability is open (open one first)";

// The edit restarts the recompute delay: several edits in a row compute once.
void mark_edited(App& app, UiContext& context) {
    if (CapabilityPage* page = capability_page(app.view)) page->edited = true;
    // This holds the moment of the latest edit, not the moment computing falls due. Each edit
    // overwrites it, which is what restarts the delay. The repaint request brings a frame once the
    // delay has passed, even if no input arrives.
    app.compute_due = App::Clock::now();
    context.request_repaint_after(kRecomputeDelay);
}

// Titles keep the order of page->figures, so a position in this list is also an index there.
// Success proves that a capability page with at least one figure is open, and the figure actions
// rely on that when they dereference capability_page without a test.
std::expected<std::vector<std::string>, std::string> figure_titles_on_screen(const App& app) {
    const CapabilityPage* page = capability_page(app.view);
    if (!page) return std::unexpected(std::string("no capability is open"));
    if (page->figures.empty()) return std::unexpected(std::string("there is no figure on screen"));
    std::vector<std::string> titles;
    titles.reserve(page->figures.size());
    for (const FigureSlot& slot : page->figures) titles.push_back(slot.figure.title);
    return titles;
}

// Keeps order and length, so a position resolved among the names is valid in hits too.
std::vector<std::string> hit_names(const std::vector<const CapabilityHit*>& hits) {
    std::vector<std::string> names;
    for (const CapabilityHit* hit : hits) names.push_back(hit->name);
    return names;
}

// std::visit picks the overload for the action held. The operators are const yet change the App,
// because the members are references. It lives only for one perform_action call, so the references
// cannot outlast their objects.
struct Performer {
    App& app;
    UiContext& context;

    Reply operator()(const HomeAction&) const {
        app.view = HomeView{};
        app.question_notice.reset();
        return done();
    }

    Reply operator()(const SearchAction& a) const {
        app.search_text = a.query;
        // A position in the old result list means nothing for the new text, so the selection
        // returns to the first hit.
        app.search_selection = 0;
        // Counted with the same limit that choosing uses, so the reported number is also the
        // highest index a following choose can take.
        const std::size_t hits = search_capabilities(a.query, kSearchLimit).size();
        return done_with("results", Value::number_text(std::to_string(hits)));
    }

    Reply operator()(const ChooseAction& a) const {
        // The search is run again from the current text instead of using a stored list, so the
        // numbering follows whatever app.search_text holds now.
        const std::vector<CapabilityHit> hits = search_capabilities(app.search_text, kSearchLimit);
        if (hits.empty()) return StepResult::fail("there are no search results (search first)");
        // Index 0 is caught first, so the subtraction cannot wrap around. With 3 hits, 3 becomes
        // position 2 and passes, while 4 becomes position 3 and is refused.
        if (a.index < 1 || a.index - 1 >= hits.size()) {
            return StepResult::fail(fmt::format("there are {} search results, not {}", hits.size(), a.index));
        }
        const std::size_t position = static_cast<std::size_t>(a.index - 1);
        app.search_selection = position;
        open_capability_fresh(app, context, hits[position].model, hits[position].key);
        return done();
    }

    Reply operator()(const OpenAction& a) const {
        const auto& rows = catalogue_rows();
        const auto model = resolve_model(a.model, rows);
        if (!model) return StepResult::fail(model.error());
        // A model without a capability shows the home view and asks the navigation to bring that
        // model's entry into view.
        if (!a.capability) {
            app.view = HomeView{};
            app.nav_reveal = PageRef{*model, std::nullopt};
            app.question_notice.reset();
            return done();
        }
        const auto key = capability_key_in_catalogue(*model, *a.capability, rows);
        if (!key) return StepResult::fail(key.error());
        const std::string target = *model + "/" + *key;
        // Looked up before opening, in the last drawn frame: was the row for this "model/key"
        // already visible in the navigation?
        bool row_visible = false;
        for (const NavItem& item : app.frame_bookkeeping.previous.nav_items) {
            row_visible = row_visible || (item.visible && item.target == target);
        }
        open_capability_fresh(app, context, *model, *key);
        // Must follow the opening, which sets nav_reveal. A row that was already in view needs no
        // reveal, so the list stays where it is.
        if (row_visible) app.nav_reveal.reset();
        return done();
    }

    Reply operator()(const AskAction& a) const {
        // A question of nothing but white space is refused before question_text is overwritten. An
        // accepted one is stored untrimmed.
        if (qo::unicode::trim_white_space(a.question).empty()) return StepResult::fail("give a question");
        app.question_text = a.question;
        start_question(app, context);
        return done();
    }

    Reply operator()(const SetAction& a) const {
        CapabilityPage* page = capability_page(app.view);
        if (!page) return StepResult::fail(kNoPage);
        // A refused input returns before mark_edited, so a failed set schedules no recompute.
        if (auto set = set_page_input(*page, a.input, a.value, a.unit); !set) return StepResult::fail(set.error());
        // This is the App-level overload above. It starts the recompute delay, so a run of set and
        // find actions leads to one computation.
        mark_edited(app, context);
        return done();
    }

    Reply operator()(const FindAction& a) const {
        CapabilityPage* page = capability_page(app.view);
        if (!page) return StepResult::fail(kNoPage);
        if (auto found = find_page_symbol(*page, a.symbol); !found) return StepResult::fail(found.error());
        mark_edited(app, context);
        return done();
    }

    Reply operator()(const ComputeAction&) const {
        if (!capability_page(app.view)) return StepResult::fail(kNoPage);
        start_compute(app, context);
        return done();
    }

    Reply operator()(const ResetAction&) const {
        CapabilityPage* page = capability_page(app.view);
        if (!page) return StepResult::fail(kNoPage);
        reset_inputs_to_example(*page);
        // The page shows its example again, so it no longer counts as edited. Computing starts at
        // once, without the delay that edits have.
        page->edited = false;
        start_compute(app, context);
        return done();
    }

    Reply operator()(const TabAction& a) const {
        CapabilityPage* page = capability_page(app.view);
        if (!page) return StepResult::fail(kNoPage);
        page->tab = static_cast<std::uint8_t>(a.tab);
        // wide_tab knows two values here, 0 for figures and 1 for explanation. Any other tab
        // leaves it as it was.
        if (a.tab == TabKind::figures) page->wide_tab = 0;
        if (a.tab == TabKind::explanation) page->wide_tab = 1;
        return done();
    }

    Reply operator()(const FigureAction& a) const {
        const auto titles = figure_titles_on_screen(app);
        if (!titles) return StepResult::fail(titles.error());
        const auto position = resolve_index_or_title(a.which, *titles);
        if (!position) return StepResult::fail(position.error());
        // The position was resolved against this page's figures in the same call, so it is in
        // range. It is stored 0-based.
        capability_page(app.view)->selected_figure = *position;
        return done();
    }

    Reply operator()(const EnlargeAction& a) const {
        const auto titles = figure_titles_on_screen(app);
        if (!titles) return StepResult::fail(titles.error());
        const auto position = resolve_index_or_title(a.which, *titles);
        if (!position) return StepResult::fail(position.error());
        // Enlarging does not change the page's selected figure. The two positions are kept apart.
        app.enlarged = *position;
        return done();
    }

    Reply step_figure(FigureStep step) const {
        const auto titles = figure_titles_on_screen(app);
        if (!titles) return StepResult::fail(titles.error());
        const std::size_t count = titles->size();
        // An enlarged figure takes the step and the selection beneath it stays put. Otherwise the
        // page's selection moves. Stepping wraps: with 3 figures, next from position 2 leads to 0.
        if (app.enlarged) {
            app.enlarged = step_figure_position(step, count, *app.enlarged);
        } else {
            CapabilityPage& page = *capability_page(app.view);
            page.selected_figure = step_figure_position(step, count, page.selected_figure);
        }
        return done();
    }
    Reply operator()(const NextFigureAction&) const { return step_figure(FigureStep::next); }
    Reply operator()(const PreviousFigureAction&) const { return step_figure(FigureStep::previous); }

    Reply operator()(const ReadingAction& a) const {
        // A notice wins over a reading banner: while it is set, the number or title is looked up
        // among its closest capabilities only.
        if (app.question_notice) {
            std::vector<std::string> names;
            for (const CapabilityHit& hit : app.question_notice->hits) names.push_back(hit.name);
            const auto position = resolve_index_or_title(a.which, names);
            if (!position) return StepResult::fail("closest capabilities: " + position.error());
            // Copies: opening may replace what the notice refers to.
            const CapabilityHit hit = app.question_notice->hits[*position];
            // Opened directly and not through open_capability_fresh, which would clear the notice.
            // The other closest capabilities can therefore still be chosen by number.
            open_capability(app, context, hit.model, hit.key, true);
            return done();
        }
        // page_reading yields a reading only when the open page shows its banner, so the page can
        // be dereferenced without a test.
        if (const ReadingRead* reading = page_reading(app)) {
            const CapabilityPage& page = *capability_page(app.view);
            // Numbered as the banner numbers its buttons.
            const auto candidates = other_readings_of(*reading, page_model_id(page), page.key);
            const auto position = resolve_index_or_title(a.which, hit_names(candidates));
            if (!position) return StepResult::fail("other readings: " + position.error());
            // The candidates are pointers to hits, so model and key are copied before the switch
            // replaces the page and its state.
            const std::string model(candidates[*position]->model);
            const std::string key = candidates[*position]->key;
            switch_capability(app, context, model, key);
            return done();
        }
        return StepResult::fail("no question's reading is on screen");
    }

    Reply operator()(const CloseReadingAction&) const {
        // The same precedence as choosing a reading: the notice goes first, and one action closes
        // one banner.
        if (app.question_notice) {
            app.question_notice.reset();
            return done();
        }
        if (page_reading(app)) {
            // Only the switch is forgotten here. app.current_reading is not cleared.
            app.switched_to.reset();
            return done();
        }
        return StepResult::fail("no question's banner is on screen");
    }

    Reply operator()(const CloseAction&) const {
        // One layer per action: with a figure enlarged and the About box open, the first close
        // ends the enlargement and the second closes the box.
        if (app.enlarged) {
            app.enlarged.reset();
        } else if (app.about_open) {
            app.about_open = false;
        } else {
            return StepResult::fail("nothing to close (no enlarged figure, no About box)");
        }
        return done();
    }

    Reply operator()(const AboutAction&) const {
        app.about_open = true;
        return done();
    }

    Reply operator()(const ThemeAction& a) const {
        switch (a.choice) {
            case ThemeChoice::light: app.dark = false; break;
            case ThemeChoice::dark: app.dark = true; break;
            case ThemeChoice::toggle: app.dark = !app.dark; break;
        }
        apply_theme(context, app.dark);
        // Comes after the theme is applied, so that nothing the theme sets can bring animations
        // back during automation.
        if (app.automation_mode) disable_animations(context);
        return done();
    }

    Reply operator()(const NavAction& a) const {
        switch (a.choice) {
            case NavChoice::hide: app.nav_shown = false; break;
            case NavChoice::show: app.nav_shown = true; break;
            case NavChoice::toggle: {
                // The width is converted from pixels to points: 2400 pixels at 2 pixels per point
                // are 1200 points. Toggling negates what navigation_shown reports for that width,
                // not the stored nav_shown, so it flips what the user sees.
                const float width = ImGui::GetIO().DisplaySize.x / context.pixels_per_point();
                app.nav_shown = !navigation_shown(app, width);
                break;
            }
        }
        return done();
    }

    Reply operator()(const ScrollAction& a) const {
        const auto& offsets = app.frame_bookkeeping.previous.scroll_offsets;
        // The last drawn frame tells which regions exist. A region without a recorded offset there
        // is refused, and no request is left behind.
        if (!offsets.contains(a.region)) return StepResult::fail(fmt::format("the {} region is not on screen", a.region));
        // There is one request slot, so a second scroll before this one is consumed replaces it.
        app.frame_bookkeeping.scroll_request = ScrollRequest{a.region, a.amount.kind, a.amount.points};
        return done();
    }

    Reply operator()(const CopyAnswerAction&) const {
        const CapabilityPage* page = capability_page(app.view);
        if (!page) return StepResult::fail("no capability is open");
        if (!page->answer || !page->answer->solved || page->answer->values.empty()) {
            return StepResult::fail("there is no answer to copy");
        }
        const ShownValue& first = page->answer->values.front();
        // Only the first value is copied, in its exact form. An exact text of "24" with unit "J"
        // gives "24 J", and without a unit just "24". The reply carries the same text as the
        // clipboard.
        const std::string text = first.unit.empty() ? first.exact : first.exact + " " + first.unit;
        ImGui::SetClipboardText(text.c_str());
        return done_with("copied", Value::string(text));
    }

    // The window is asked for the size; the runner watches whether it takes it.
    Reply operator()(const ResizeAction& a) const {
        context.request_inner_size(a.width, a.height);
        return done();
    }

    // Waiting, pictures, the screen state, sentences, quitting and the video
    // belong to the step runner: here they change nothing.
    template <typename Kind>
    Reply operator()(const Kind&) const {
        // An overload for a specific kind is preferred to this template. A new action kind without
        // its own overload lands here without a compile error and reports success.
        return done();
    }
};

}  // namespace

// Failures come back as a StepResult with the text to report.
StepResult perform_action(App& app, UiContext& context, const Action& action) {
    return std::visit(Performer{app, context}, action);
}

}  // namespace qorvel
