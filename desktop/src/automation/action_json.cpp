// The JSON form of steps: named keys per kind of action, a fallback to the
// text form for every other name, then the step's hold and wait.
#include "automation/action_json.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>

#include "automation/action_args.h"
#include "automation/action_reader.h"
#include "qo/json/json_writer.h"
#include "startup/option_readers.h"

namespace qorvel {

namespace {

using qo::json::Kind;
using qo::json::Value;
using Reading = std::expected<Action, std::string>;
using Text = std::optional<std::string>;

// A bare std::unexpected converts to every std::expected with a string error, so readers with
// different value types can share this.
std::unexpected<std::string> fail(std::string message) { return std::unexpected(std::move(message)); }

// The first key holding a string, number or boolean, as text.
Text json_text_field(const Value& object, std::initializer_list<std::string_view> keys) {
    // The order of the keys is their order of precedence.
    for (std::string_view key : keys) {
        const Value* value = object.find(key);
        if (!value) continue;
        switch (value->kind()) {
            case Kind::String: return value->as_string();
            case Kind::Number: return value->number_text();
            case Kind::Bool: return std::string(value->as_bool() ? "true" : "false");
            // Null, an array or an object only leaves the switch, and the search goes on with the
            // next key: {"text": null, "sentence": "x"} gives "x" for the keys text and sentence.
            default: break;
        }
    }
    return std::nullopt;
}

// The text trimmed, as the text form reads an action's last words ("chapter
// x " reads back as "chapter x"); none when blank.
Text keep_nonblank(Text text) {
    if (!text) return std::nullopt;
    const std::string_view trimmed = trim_blank(*text);
    if (trimmed.empty()) return std::nullopt;
    // trimmed is a view into the parameter, which ends with this call, so the words are copied
    // out.
    return std::string(trimmed);
}

// As in the text form; an empty region zooms out too.
Text keep_zoom_target(Text text) {
    if (!text) return std::nullopt;
    Text region = zoom_region(*text);
    // zoom_region returns an empty string for a blank region; it becomes none here, the same as
    // "out".
    if (region && region->empty()) return std::nullopt;
    return region;
}

// Takes a null pointer as "no number", so the result of find can be passed straight in. A string
// such as "3" is not a number here, though json_text_field would accept it as text.
std::optional<double> number_as_double(const Value* value) {
    if (!value || !value->is_number()) return std::nullopt;
    const auto number = read_float64(value->number_text());
    // Infinity and NaN count as no number, which leaves callers only their range to check.
    if (!number || !std::isfinite(*number)) return std::nullopt;
    return number;
}

std::optional<std::uint64_t> number_as_unsigned(const Value* value) {
    if (!value || !value->is_number() || value->number_text().starts_with('+')) return std::nullopt;
    // Read from the number's text and not through a double, which holds whole numbers exactly only
    // up to 2^53.
    return read_unsigned64(value->number_text());
}

// "seconds" (or "secs"), 0 to 600; absent gives none.
std::expected<std::optional<float>, std::string> json_seconds(const Value& object) {
    const Value* value = object.find("seconds");
    // "secs" is looked up only when "seconds" is absent. A "seconds" that is present but null or a
    // string is an error, not a missing time.
    if (!value) value = object.find("secs");
    if (!value) return std::optional<float>{};
    const auto seconds = number_as_double(value);
    if (!seconds || *seconds < 0 || *seconds > 600) return fail("\"seconds\" is 0 to 600");
    // The range is checked on the double, before narrowing to float.
    return std::optional<float>(static_cast<float>(*seconds));
}

std::expected<IndexOrTitle, std::string> json_index_or_title(const Value& object) {
    for (std::string_view key : {"index", "number"}) {
        const Value* value = object.find(key);
        if (!value) continue;
        const auto index = number_as_unsigned(value);
        // A wrong "index" or "number" ends the reading at once, even if a usable title is also
        // given.
        if (!index || *index == 0) return fail(fmt::format("\"{}\" is a whole number from 1", key));
        return IndexOrTitle{*index};
    }
    // The title goes through the text form's reader, so {"title": "3"} chooses by number, just as
    // the words "3" would.
    if (const Text title = json_text_field(object, {"title", "name", "text"})) return parse_index_or_title(*title);
    return fail("give \"index\" (from 1) or \"title\"");
}

// Made is an action type that can be built from an IndexOrTitle alone. The figure, enlarge and
// reading entries in the table share this function and differ only in that type.
template <typename Made>
Reading index_or_title(const Value& object) {
    auto which = json_index_or_title(object);
    if (!which) return fail(which.error());
    return Made{std::move(*which)};
}

Reading read_intent(const Value& object, bool plan) {
    const Text text = keep_nonblank(json_text_field(object, {"text", "sentence"}));
    if (!text) return fail("intent needs \"text\"");
    bool run = !plan;
    // "run" can change only a "do" or "intent" step. With plan set it is ignored and run stays
    // false. A "run" that is not a boolean is passed over without an error.
    if (const Value* value = object.find("run"); !plan && value && value->is_bool()) run = value->as_bool();
    return IntentAction{*text, run};
}

// The text form prints an input or file name in double quotes when it has
// blanks and has no escape for a quote inside one, so a name with a quote is
// refused.
bool has_quote(const std::string& name) { return name.find('"') != std::string::npos; }

// The value and unit as the text form reads them: trimmed, the value never
// empty and a blank unit absent.
Reading read_set(const Value& object) {
    const Text input = json_text_field(object, {"input", "symbol"});
    // A blank input has no text form ("set  3 kg" reads back otherwise).
    if (!input || trim_blank(*input).empty()) return fail("set needs \"input\"");
    if (has_quote(*input)) return fail("a set's \"input\" cannot hold a double quote");
    // A number or boolean does as well as a string here, so {"value": 3} and {"value": "3"} both
    // work.
    const Text value = json_text_field(object, {"value"});
    if (!value || trim_blank(*value).empty()) return fail("set needs \"value\"");
    // The unit is read as the text form reads the words after the value.
    return SetAction{*input, std::string(trim_blank(*value)), keep_nonblank(json_text_field(object, {"unit"}))};
}

// The model and capability as the text form reads them: trimmed, the
// capability absent when blank, and no "/" in the model's name.
Reading read_open(const Value& object) {
    // A usable "model" takes precedence. "path" is read only when the model is absent or blank.
    if (const Text model = keep_nonblank(json_text_field(object, {"model"}))) {
        if (model->find('/') != std::string::npos) return fail("a model's name cannot hold \"/\"");
        Text capability = keep_nonblank(json_text_field(object, {"capability"}));
        if (capability) capability = std::string(trim_blank(*capability));
        return OpenAction{std::string(trim_blank(*model)), capability};
    }
    // The path is read as if the step had been written "open " and the path, so the text form's
    // own rules and messages apply to it.
    if (const Text path = json_text_field(object, {"path"})) return parse_action_text("open " + *path);
    return fail("open needs \"model\" (and \"capability\") or \"path\"");
}

Reading read_nav(const Value& object) {
    // A boolean "show" settles the choice and "value" is not looked at. With any other "show", or
    // none, "value" decides, and a step with neither toggles.
    if (const Value* show = object.find("show"); show && show->is_bool()) {
        return NavAction{show->as_bool() ? NavChoice::show : NavChoice::hide};
    }
    const auto choice = parse_nav_choice(json_text_field(object, {"value"}).value_or(""));
    if (!choice) return fail(choice.error());
    return NavAction{*choice};
}

Reading read_scroll(const Value& object) {
    // The region is read first, so when both keys are wrong the message is about the region.
    const Text region_text = json_text_field(object, {"region"});
    if (!region_text) return fail("scroll needs \"region\"");
    const auto region = parse_scroll_region(*region_text);
    if (!region) return fail(region.error());
    const Text amount_text = json_text_field(object, {"amount", "by"});
    if (!amount_text) return fail("scroll needs \"amount\"");
    // A JSON number arrives here as text and takes the same path as the words: both -150 and "top"
    // are understood.
    const auto amount = parse_scroll_amount(*amount_text);
    if (!amount) return fail(amount.error());
    return ScrollAction{*region, *amount};
}

Reading read_resize(const Value& object) {
    Text text;
    const auto width = number_as_double(object.find("width"));
    const auto height = number_as_double(object.find("height"));
    // Both numbers are needed. If one is missing or not a number, the other is ignored and "size"
    // is read instead.
    if (width && height) {
        // Printed as "1600x1000" and read again below, so parse_size alone holds the limits for
        // both ways of giving a size. shortest_text writes no exponent, which keeps the text to
        // plain digits around the "x".
        text = fmt::format("{}x{}", shortest_text(*width), shortest_text(*height));
    } else {
        text = json_text_field(object, {"size"});
    }
    if (!text) return fail("resize needs \"width\" and \"height\" or \"size\"");
    const auto size = parse_size(*text);
    if (!size) return fail(size.error());
    return ResizeAction{size->width, size->height};
}

Reading read_wait(const Value& object) {
    const auto ms = number_as_unsigned(object.find("ms"));
    // Without a usable number in "ms" the step waits for idle. The limit below equals the 10
    // minutes of parse_wait_ms.
    if (!ms) return WaitIdleAction{};
    if (*ms > 600000) return fail("wait at most 600000 ms");
    return WaitAction{*ms};
}

Reading read_screenshot(const Value& object) {
    const Text file = json_text_field(object, {"file", "path"});
    // The name is not trimmed, so only a truly empty one fails here.
    if (!file || file->empty()) return fail("screenshot needs \"file\"");
    if (has_quote(*file)) return fail("a screenshot's \"file\" cannot hold a double quote");
    // The region as the text form reads it: trimmed, absent when blank.
    Text region = json_text_field(object, {"region"});
    if (region) region = std::string(trim_blank(*region));
    if (region && region->empty()) region.reset();
    return ScreenshotAction{*file, region};
}

// Without "file" the name is read as text (so "record" with "text": "stop").
std::optional<Reading> read_record(const Value& object) {
    const Text file = json_text_field(object, {"file"});
    // None means "not this reader's form" and sends read_object on to the text form. The failures
    // below are different: they are filled results that hold an error, and they end the reading.
    if (!file) return std::nullopt;
    if (file->empty()) return fail("record start needs a \"file\"");
    if (has_quote(*file)) return fail("a recording's \"file\" cannot hold a double quote");
    RecordStartAction start{*file, std::nullopt};
    if (const Value* fps_value = object.find("fps")) {
        // The value is written back to JSON text so that parse_fps can apply its 1 to 120 limit.
        // Without the key, fps stays empty.
        const auto fps = parse_fps(qo::json::to_text(*fps_value));
        if (!fps) return fail(fps.error());
        start.fps = *fps;
    }
    return start;
}

Reading read_narrate(const Value& object) {
    const Text text = keep_nonblank(json_text_field(object, {"text", "say"}));
    if (!text) return fail("narrate needs \"text\"");
    NarrateAction narrate{*text, std::nullopt, false};
    if (const Value* caption = object.find("caption")) {
        // True repeats the spoken text as the caption, and a string replaces it. Null, false and
        // an absent key all leave the step without a caption.
        switch (caption->kind()) {
            case Kind::Null: break;
            case Kind::String: narrate.caption = caption->as_string(); break;
            case Kind::Bool:
                if (caption->as_bool()) narrate.caption = *text;
                break;
            default: return fail("\"caption\" is true, false or a text");
        }
    }
    // Stays false unless the key holds a boolean; other kinds are passed over.
    if (const Value* block = object.find("block"); block && block->is_bool()) narrate.block = block->as_bool();
    return narrate;
}

Reading read_title(const Value& object) {
    const auto seconds = json_seconds(object);
    if (!seconds) return fail(seconds.error());
    const Text title = keep_nonblank(json_text_field(object, {"title", "text"}));
    if (!title) return fail("title needs \"title\"");
    // Title and subtitle trimmed, as the text form reads them.
    TitleAction made;
    made.title = std::string(trim_blank(*title));
    // The text form splits a title at its first "|", so a title cannot hold one.
    if (made.title.find('|') != std::string::npos) return fail("a title cannot hold \"|\": give the line under it as \"subtitle\"");
    made.seconds = *seconds;
    // The chapter starts out as the title and the key below may change it. {"title": "Results"}
    // makes a chapter "Results", false or null removes it, true keeps it, and a string gives it
    // another name. This has to come after the title is trimmed, or the two would differ.
    made.chapter = made.title;
    if (const Value* chapter = object.find("chapter")) {
        switch (chapter->kind()) {
            case Kind::Null: made.chapter.reset(); break;
            case Kind::Bool:
                if (!chapter->as_bool()) made.chapter.reset();
                break;
            case Kind::String: made.chapter = chapter->as_string(); break;
            default: return fail("\"chapter\" is a title, or false");
        }
    }
    // A missing subtitle becomes an empty text, while a missing or blank "narrate" becomes none.
    made.subtitle = std::string(trim_blank(json_text_field(object, {"subtitle", "sub"}).value_or("")));
    made.narrate = keep_nonblank(json_text_field(object, {"narrate", "say"}));
    return made;
}

// A kind read with seconds first, then its other keys.
template <typename Make>
Reading with_seconds(const Value& object, Make make) {
    // The time is checked before make runs, so a bad "seconds" is reported ahead of any fault in
    // the kind's own keys. make gets an empty optional when no time was given.
    const auto seconds = json_seconds(object);
    if (!seconds) return fail(seconds.error());
    return make(*seconds);
}

using Reader = std::function<std::optional<Reading>(const Value&)>;

// Wraps a reader that has no fallback: the optional it returns is filled even on failure, so an
// error from read is final and read_object does not try the text form.
template <typename Read>
Reader always(Read read) {
    return [read](const Value& object) -> std::optional<Reading> { return read(object); };
}

const std::map<std::string, Reader, std::less<>>& readers() {
    // Built on the first call and shared afterwards. The keys have to be in lower case, because
    // read_object lowers the name before looking it up.
    static const std::map<std::string, Reader, std::less<>> table = [] {
        std::map<std::string, Reader, std::less<>> t;
        t["do"] = always([](const Value& o) { return read_intent(o, false); });
        // An alias is a copy of the entry, so it has to follow the line that fills the original:
        // operator[] on a missing key would insert an empty function and copy that. The references
        // stay good because std::map does not move its entries on insertion.
        t["intent"] = t["do"];
        t["plan"] = always([](const Value& o) { return read_intent(o, true); });
        t["ask"] = always([](const Value& o) -> Reading {
            const Text question = keep_nonblank(json_text_field(o, {"question", "text"}));
            if (!question) return fail("ask needs \"question\"");
            return AskAction{*question};
        });
        t["set"] = always(read_set);
        t["find"] = always([](const Value& o) -> Reading {
            const Text symbol = json_text_field(o, {"symbol", "input"});
            if (!symbol) return fail("find needs \"symbol\"");
            return FindAction{*symbol};
        });
        t["open"] = always(read_open);
        t["search"] = always([](const Value& o) -> Reading {
            // No text is allowed here and gives a search for the empty string.
            return SearchAction{json_text_field(o, {"text", "query"}).value_or("")};
        });
        t["choose"] = always([](const Value& o) -> Reading {
            const auto index = number_as_unsigned(o.find("index"));
            if (!index || *index == 0) return fail("choose needs \"index\" (from 1)");
            return ChooseAction{*index};
        });
        t["figure"] = always(index_or_title<FigureAction>);
        t["enlarge"] = always(index_or_title<EnlargeAction>);
        t["reading"] = always(index_or_title<ReadingAction>);
        t["tab"] = always([](const Value& o) -> Reading {
            // A missing name turns into an empty text, which parse_tab refuses. The theme entry
            // does the same, but there parse_theme_choice reads the empty text as toggle.
            const auto tab = parse_tab(json_text_field(o, {"tab", "name"}).value_or(""));
            if (!tab) return fail(tab.error());
            return TabAction{*tab};
        });
        t["theme"] = always([](const Value& o) -> Reading {
            const auto choice = parse_theme_choice(json_text_field(o, {"theme", "value"}).value_or(""));
            if (!choice) return fail(choice.error());
            return ThemeAction{*choice};
        });
        t["nav"] = always(read_nav);
        t["navigation"] = t["nav"];
        t["toggle nav"] = t["nav"];
        t["scroll"] = always(read_scroll);
        t["resize"] = always(read_resize);
        t["wait"] = always(read_wait);
        t["state"] = always([](const Value& o) -> Reading {
            Text file = json_text_field(o, {"file"});
            // An empty file name counts as no file, not as an error.
            if (file && file->empty()) file.reset();
            return StateAction{file};
        });
        t["screenshot"] = always(read_screenshot);
        // Entered without always, since read_record itself decides whether the text form should
        // take over.
        t["record"] = read_record;
        t["record start"] = read_record;
        t["say"] = always(read_narrate);
        t["narrate"] = t["say"];
        t["chapter"] = always([](const Value& o) -> Reading {
            const Text title = keep_nonblank(json_text_field(o, {"title", "text"}));
            if (!title) return fail("chapter needs \"title\"");
            return ChapterAction{*title};
        });
        t["caption"] = always([](const Value& o) {
            // The inner lambda can hold o by reference because with_seconds calls it before
            // returning.
            return with_seconds(o, [&](std::optional<float> seconds) -> Reading {
                return CaptionAction{json_text_field(o, {"text"}).value_or(""), seconds};
            });
        });
        t["highlight"] = always([](const Value& o) {
            return with_seconds(o, [&](std::optional<float> seconds) -> Reading {
                const Text text = json_text_field(o, {"region"});
                std::string region = text ? region_name(*text) : std::string();
                // region_name drops every blank, so a region of blanks only ends up empty and is
                // refused like a missing one.
                if (region.empty()) return fail("highlight needs \"region\"");
                return HighlightAction{std::move(region), seconds};
            });
        });
        t["zoom"] = always([](const Value& o) {
            return with_seconds(o, [&](std::optional<float> seconds) -> Reading {
                // A missing region is no error, unlike in highlight: it means zooming back out, as
                // "out" or "reset" does.
                return ZoomAction{keep_zoom_target(json_text_field(o, {"region"})), seconds};
            });
        });
        t["title"] = always(read_title);
        return t;
    }();
    return table;
}

Reading read_object(const Value& object) {
    const Text name_text = json_text_field(object, {"action"});
    if (!name_text) return fail("the object has no \"action\"");
    // Only the case is changed. A name with blanks around it does not match the table and goes to
    // the text form.
    const std::string name = ascii_lower(*name_text);
    if (const auto reader = readers().find(name); reader != readers().end()) {
        // An empty optional falls through to the text form below; a filled one is the answer,
        // whether action or error.
        if (std::optional<Reading> read = reader->second(object)) return std::move(*read);
    }
    // The text form gets the name and one text, and no other key is passed on. {"action":
    // "Record", "text": "stop"} is read as "record stop"; the text keeps its case.
    const Text args = json_text_field(object, {"text", "args"});
    return parse_action_text(args ? name + " " + *args : name);
}

}  // namespace

std::expected<Step, std::string> parse_action_json(const Value& value) {
    bool wait = true;
    if (const Value* request = value.find("wait"); request && request->is_bool()) wait = request->as_bool();
    if (value.is_string()) {
        auto action = parse_action_text(value.as_string());
        if (!action) return std::unexpected(action.error());
        // A step given as a plain string has no keys for its hold or wait, so it takes none and
        // true.
        return Step{std::move(*action), std::nullopt, true};
    }
    if (!value.is_object()) return fail("an action is a string or an object {\"action\": ...}");
    Reading action = read_object(value);
    if (!action) return std::unexpected(action.error());
    Step step{std::move(*action), std::nullopt, wait};
    // These two kinds wait whatever "wait" says. This must follow the reading of the action,
    // because the text form may also have produced one of them.
    if (std::holds_alternative<WaitIdleAction>(step.action) || std::holds_alternative<ScreenshotAction>(step.action)) {
        step.wait = true;
    }
    if (const Value* hold = value.find("hold")) {
        // A "hold" that is present has to be a number. Null or a string fails the whole step,
        // unlike a "wait" that is not a boolean, which leaves the default of true.
        const auto seconds = number_as_double(hold);
        if (!seconds || *seconds < 0 || *seconds > 600) return fail("\"hold\" is seconds of video, 0 to 600");
        step.hold = static_cast<float>(*seconds);
    }
    return step;
}

}  // namespace qorvel
