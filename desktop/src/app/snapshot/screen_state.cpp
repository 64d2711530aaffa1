// The snapshot's frame: app, window, view, model, path, search, navigation,
// ask, not read, the model page, About, idle and the rectangles.
#include "app/snapshot/screen_state.h"

#include <algorithm>
#include <cmath>

#include "app/app_operations.h"
#include "app/frame_steps.h"
#include "app/layout/reading_text.h"
#include "app/run_script_step.h"
#include "app/snapshot/state_values.h"
#include "identity/program_identity.h"
#include "model/catalogue.h"
#include "orvane/model_id.h"
#include "qo/text/unicode.h"
#include "renderer/current_renderer.h"

namespace qorvel {

namespace {

using qo::json::Value;

// Upper bound on the hits requested for the snapshot's search results.
constexpr std::size_t kSearchLimit = 60;
// In points, not pixels: the width it is compared with has already been divided by the pixels per
// point.
constexpr float kNavigationWidth = 900.0f;

// A model view names its model directly and a capability page through its own model id; any other
// view falls back to the built-in id, so the snapshot has a model in every case.
std::string model_id_of(const App& app) {
    if (const auto* model = std::get_if<ModelView>(&app.view)) return model->model;
    if (const CapabilityPage* page = capability_page(app.view)) return std::string(page_model_id(*page));
    return std::string(orvane::kModelId);
}

bool navigation_is_shown(const App& app, float width) {
    // An explicit choice overrides the width rule. Without one, 899 points hides the navigation
    // and 900 shows it.
    if (app.nav_shown) return *app.nav_shown;
    return width >= kNavigationWidth;
}

Value app_object() {
    Value object = Value::object();
    object.set("title", Value::string(app_title()));
    object.set("version", Value::string(std::string(kProgramVersion)));
    object.set("models", count_value(1));
    return object;
}

Value renderer_name() { return Value::string(std::string(renderer_display_name(current_renderer()))); }

Value window_object(const App& app, const ScreenGeometry& geometry, bool navigation) {
    Value object = Value::object();
    object.set("width", rounded_measure(geometry.screen.width()));
    object.set("height", rounded_measure(geometry.screen.height()));
    object.set("pixels_per_point", measure_value(geometry.pixels_per_point));
    object.set("theme", Value::string(app.dark ? "dark" : "light"));
    object.set("navigation", Value::boolean(navigation));
    object.set("renderer", renderer_name());
    return object;
}

// Without a catalogue row the id stands in for the name, and field and version are null, so the
// keys are the same either way.
Value model_object(const std::string& id, const IndexModel* row) {
    Value object = Value::object();
    object.set("id", Value::string(id));
    object.set("name", Value::string(row ? row->display : id));
    object.set("field", row ? Value::string(row->field) : Value::null());
    object.set("version", row ? Value::string(row->version) : Value::null());
    return object;
}

Value path_item(std::string name, std::string open) {
    return Value::object({{"name", Value::string(std::move(name))}, {"open", Value::string(std::move(open))}});
}

Value search_object(const App& app) {
    Value results = Value::array();
    // The search is run again on the current text, so the results follow the App's state and not
    // the last drawn frame.
    const std::vector<CapabilityHit> hits = search_capabilities(app.search_text, kSearchLimit);
    for (std::size_t i = 0; i < hits.size(); ++i) {
        Value hit = search_hit_json(hits[i], i);
        // The key is written only on the selected hit; a selection beyond the end of the list
        // marks none.
        if (i == app.search_selection) hit.set("selected", Value::boolean(true));
        results.push_back(std::move(hit));
    }
    return Value::object({{"text", Value::string(app.search_text)}, {"results", std::move(results)}});
}

bool is_tree_row(const NavItem& item) {
    return item.kind == "overview" || item.kind == "topic" || item.kind == "capability";
}

// Lists the navigation tree's rows from top to bottom, as the last frame recorded them. It is
// empty when the navigation is hidden or a search is under way; search text of only white space
// does not count as a search.
Value navigation_rows(const App& app, bool shown) {
    Value rows = Value::array();
    if (!shown || !qo::unicode::trim_white_space(app.search_text).empty()) return rows;
    // The pointers refer to the last frame's records, which must stay unchanged until the rows are
    // built.
    std::vector<const NavItem*> visible;
    for (const NavItem& item : app.frame_bookkeeping.previous.nav_items) {
        if (item.visible && is_tree_row(item)) visible.push_back(&item);
    }
    // Stable, so rows with the same top edge keep the order in which they were recorded.
    std::stable_sort(visible.begin(), visible.end(), [](const NavItem* a, const NavItem* b) {
        // Total order of floats: NaN edges sort after every number.
        const float x = a->rect.top, y = b->rect.top;
        // A plain < with NaN would not be a valid ordering for the sort. Here 5 against NaN gives
        // true, NaN against 5 gives false, and two NaNs give false both ways and so count as
        // equal.
        if (std::isnan(x) || std::isnan(y)) return !std::isnan(x) && std::isnan(y);
        return x < y;
    });
    for (const NavItem* item : visible) {
        Value row = Value::object();
        row.set("kind", Value::string(item->kind));
        row.set("text", Value::string(item->label));
        // The next three keys are present only when they apply: a row without a target has no
        // "open", and one without an expanded state has no "expanded".
        if (!item->target.empty()) row.set("open", Value::string(item->target));
        if (item->expanded) row.set("expanded", Value::boolean(*item->expanded));
        if (item->selected) row.set("selected", Value::boolean(true));
        rows.push_back(std::move(row));
    }
    return rows;
}

Value ask_object(const App& app) {
    Value object = Value::object();
    object.set("text", Value::string(app.question_text));
    object.set("placeholder", Value::string("Ask in words, e.g. " + example_question_for_view(app)));
    object.set("reading", Value::boolean(app.reading_question));
    return object;
}

// Null unless the App holds a notice about a question. The closest hits keep the notice's order,
// and each is passed its position in that list.
Value not_read_object(const App& app) {
    if (!app.question_notice) return Value::null();
    Value closest = Value::array();
    for (std::size_t i = 0; i < app.question_notice->hits.size(); ++i) {
        closest.push_back(search_hit_json(app.question_notice->hits[i], i));
    }
    Value object = Value::object();
    object.set("question", Value::string(app.last_question));
    object.set("message", Value::string(app.question_notice->message));
    object.set("closest", std::move(closest));
    return object;
}

// Builds the topic tree and counts capabilities along the way: topics with 3 and 4 capabilities
// give a total of 7.
Value model_page_object(const IndexModel& row, const FrameRecord& last) {
    std::uint64_t total = 0;
    Value topics = Value::array();
    for (const IndexTopic& topic : row.topics) {
        total += topic.caps.size();
        Value caps = Value::array();
        for (const CapabilityTriple& cap : topic.caps) {
            Value entry = Value::object();
            entry.set("name", Value::string(cap.name));
            entry.set("open", Value::string(row.id + "/" + cap.key));
            // Visible means that the last frame registered a rectangle under this id, so the
            // prefix must match the one used at registration.
            entry.set("visible", Value::boolean(last.regions.contains("capability:" + cap.key)));
            caps.push_back(std::move(entry));
        }
        topics.push_back(Value::object({{"name", Value::string(topic.name)}, {"capabilities", std::move(caps)}}));
    }
    Value object = Value::object();
    object.set("name", Value::string(row.display));
    object.set("field", Value::string(row.field));
    object.set("summary", Value::string(row.summary));
    object.set("version", Value::string(row.version));
    object.set("capabilities", count_value(total));
    object.set("topics", std::move(topics));
    return object;
}

Value about_object(const App& app) {
    if (!app.about_open) return Value::null();
    Value object = Value::object();
    object.set("title", Value::string(app_title()));
    object.set("version", Value::string(std::string(kProgramVersion)));
    object.set("renderer", renderer_name());
    return object;
}

// Each box is left, top, width, height in pixels. The recorded edges are in points and `f` is the
// pixels per point: left 10 and right 30 at 1.5 give left 15 and width 30.
Value rects_object(const FrameRecord& last, float f) {
    Value object = Value::object();
    for (const auto& [id, rect] : last.regions) {
        Value box = Value::array();
        box.push_back(rounded_measure(rect.left * f));
        box.push_back(rounded_measure(rect.top * f));
        box.push_back(rounded_measure((rect.right - rect.left) * f));
        box.push_back(rounded_measure((rect.bottom - rect.top) * f));
        object.set(id, std::move(box));
    }
    return object;
}

}  // namespace

ScreenGeometry current_geometry(const UiContext& context) {
    const float ppp = context.pixels_per_point();
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // Converts the toolkit's pixels to points, with the origin at the top left. A display 1350
    // pixels wide at 1.5 pixels per point is 900 points wide.
    return {ppp, Rect{0, 0, display.x / ppp, display.y / ppp}};
}

// Combines the App's present state with the records of the last drawn frame. After an action the
// text fields are already new, while the layout, navigation rows and rectangles still describe the
// previous drawing until another frame is recorded.
Value screen_state_json(const App& app, const ScreenGeometry& geometry) {
    const FrameRecord& last = app.frame_bookkeeping.previous;
    const CapabilityPage* page = capability_page(app.view);
    const bool navigation = navigation_is_shown(app, geometry.screen.width());
    const std::string model = model_id_of(app);
    // The row may be null, and each use below allows for that.
    const IndexModel* row = find_catalogue_row(catalogue_rows(), model);

    Value state = Value::object();
    state.set("app", app_object());
    state.set("window", window_object(app, geometry, navigation));
    state.set("view", Value::string(page ? "capability" : "model"));
    Value path = Value::array();
    path.push_back(path_item(row ? row->display : model, model));
    state.set("model", model_object(model, row));
    if (page) {
        state.set("capability", capability_object(*page, last));
        path.push_back(path_item(page->title, model + "/" + page->key));
    }
    // Moved in only now, because an open capability page adds a second item to the path after the
    // model's.
    state.set("path", std::move(path));
    state.set("search", search_object(app));
    state.set("navigation", Value::object({{"shown", Value::boolean(navigation)}, {"rows", navigation_rows(app, navigation)}}));
    state.set("ask", ask_object(app));
    state.set("not_read", not_read_object(app));
    // The view decides which keys exist: a capability page writes these six, and otherwise
    // model_page is written if the model has a catalogue row.
    if (page) {
        state.set("reading", reading_object(app, *page));
        state.set("answer", answer_object(*page));
        state.set("inputs", inputs_object(*page));
        state.set("figures", figures_object(*page, last));
        state.set("explanation", explanation_object(*page));
        state.set("enlarged", enlarged_object(app, *page));
    } else if (row) {
        state.set("model_page", model_page_object(*row, last));
    }
    state.set("about", about_object(app));
    // Uses the same test as the step runner's busy(), so both agree on when work is pending.
    state.set("idle", Value::boolean(!app_busy(app)));
    state.set("rects", rects_object(last, geometry.pixels_per_point));
    return state;
}

}  // namespace qorvel
