// The text form of actions: one reader per first word, found in a table.
#include "automation/action_reader.h"

#include <fmt/format.h>

#include <functional>
#include <map>

#include "automation/action_args.h"
#include "qo/text/utf8.h"
#include "startup/option_readers.h"

namespace qorvel {

namespace {

using Reading = std::expected<Action, std::string>;

// The rest of the text after the first word, as written and lower-cased.
struct Rest {
    // The words as typed, used for whatever ends up in an action: questions, titles, file names
    // and sentences keep their case.
    std::string text;
    // Only compared with keywords or quoted in a refusal, so "close READING" reads like "close
    // reading"; it is not copied into an action.
    std::string lower;
};

using Reader = std::function<Reading(const Rest&)>;

// A message has to say something: parse_action_text takes an empty one to mean that the words name
// no action, and puts its own text in its place.
std::unexpected<std::string> fail(std::string message) { return std::unexpected(std::move(message)); }

Reading read_choose(const Rest& rest) {
    const auto index = read_unsigned64(rest.text);
    // Results are counted from 1, so 0 is refused with the same message as text that is no number.
    // Whether the list holds that many results is not checked here.
    if (!index || *index == 0) return fail("choose <n>: the number of a search result, from 1");
    return ChooseAction{*index};
}

// Cuts at the first slash only, so "a/b/c" gives the model "a" and the capability "b/c". With "a/"
// the capability stays unset, with "/b" the model is empty but the capability is kept, and "/"
// alone is refused because both sides are empty.
Reading read_open(const Rest& rest) {
    const auto text = require_text(rest.text, "a model, or model/capability");
    if (!text) return fail(text.error());
    const std::size_t slash = text->find('/');
    if (slash == std::string::npos) return OpenAction{*text, std::nullopt};
    OpenAction open{std::string(trim_blank(std::string_view(*text).substr(0, slash))), std::nullopt};
    const std::string_view capability = trim_blank(std::string_view(*text).substr(slash + 1));
    if (!capability.empty()) open.capability = std::string(capability);
    if (open.model.empty() && !open.capability) return fail("give a model, or model/capability");
    return open;
}

// Takes the first word as the input and everything after it as the value. For "S = 2.5 mM" the
// input is "S", one "=" is dropped, and the value is "2.5 mM": the unit is not split off, so it
// travels inside the value and the action's own unit stays unset.
Reading read_set(const Rest& rest) {
    const WordSplit input = split_first_word(rest.text);
    std::string_view value = trim_blank(input.rest);
    if (value.starts_with('=')) value = trim_blank(value.substr(1));
    if (input.word.empty() || value.empty()) return fail("set <input> <value> [unit]");
    return SetAction{input.word, std::string(value), std::nullopt};
}

// A bare "close" and "close reading" are two different actions. The words reading, banner and
// question all give the second one, which action_text prints as "close reading".
Reading read_close(const Rest& rest) {
    if (rest.lower.empty()) return CloseAction{};
    if (rest.lower == "reading" || rest.lower == "banner" || rest.lower == "question") return CloseReadingAction{};
    return fail(fmt::format("close \"{}\": use close, or close reading", rest.lower));
}

// There is no toggle action of its own: the result is the same theme or navigation action that
// action_text prints as "theme toggle" or "nav toggle". A bare "toggle" is refused, since nothing
// says which one is meant.
Reading read_toggle(const Rest& rest) {
    if (rest.lower == "theme") return ThemeAction{ThemeChoice::toggle};
    if (rest.lower == "nav" || rest.lower == "navigation") return NavAction{NavChoice::toggle};
    return fail(fmt::format("toggle \"{}\": use toggle nav or toggle theme", rest.lower));
}

// The first word is the region and all that follows is the amount. The region is checked first, so
// when both are wrong the message is about the region.
Reading read_scroll(const Rest& rest) {
    const WordSplit split = split_first_word(rest.text);
    const auto region = parse_scroll_region(split.word);
    if (!region) return fail(region.error());
    const auto amount = parse_scroll_amount(split.rest);
    if (!amount) return fail(amount.error());
    return ScrollAction{*region, *amount};
}

Reading read_resize(const Rest& rest) {
    const auto size = parse_size(rest.text);
    if (!size) return fail(size.error());
    return ResizeAction{size->width, size->height};
}

Reading read_wait(const Rest& rest) {
    // This test has to come before parse_wait_ms, because "wait" and "wait idle" carry no length
    // of time to parse.
    if (rest.lower.empty() || rest.lower == "idle") return WaitIdleAction{};
    const auto ms = parse_wait_ms(rest.text);
    if (!ms) return fail(ms.error());
    return WaitAction{*ms};
}

Reading read_screenshot(const Rest& rest) {
    const WordSplit split = split_first_word(rest.text);
    if (split.word.empty()) return fail("screenshot <file.png> [region]");
    ScreenshotAction shot{split.word, std::nullopt};
    // Everything after the file counts as the region, as typed; an empty rest leaves it unset, and
    // the name is not checked here.
    const std::string_view region = trim_blank(split.rest);
    if (!region.empty()) shot.region = std::string(region);
    return shot;
}

// Peels off one word at a time. For "start Demo.mp4 30" the first split gives "start" and the rest
// "Demo.mp4 30", the second gives the file "Demo.mp4", and "30" goes to parse_fps. Only the start
// or stop word is lower-cased, so the file name keeps its case.
Reading read_record(const Rest& rest) {
    const WordSplit what = split_first_word(rest.text);
    const std::string word = ascii_lower(what.word);
    if (word == "stop" || word == "end") return RecordStopAction{};
    if (word != "start") return fail("record start <file.mp4> [fps], or record stop");
    const WordSplit file = split_first_word(what.rest);
    if (file.word.empty()) return fail("record start <file.mp4> [fps]");
    RecordStartAction start{file.word, std::nullopt};
    const std::string_view fps_text = trim_blank(file.rest);
    // Without a rate the action's fps stays unset; no default is filled in here.
    if (!fps_text.empty()) {
        const auto fps = parse_fps(fps_text);
        if (!fps) return fail(fps.error());
        start.fps = *fps;
    }
    return start;
}

Reading read_caption(const Rest& rest) {
    const auto split = split_text_and_seconds(rest.text);
    if (!split) return fail(split.error());
    return CaptionAction{split->text, split->seconds};
}

// The seconds come off the end first, and only then is the text cut at its first bar: "Intro |
// Part one" gives the title "Intro" and the subtitle "Part one". Without a bar, find returns npos
// and substr takes the whole text as the title. A text that starts with the bar has no title and
// is refused.
Reading read_title(const Rest& rest) {
    const auto split = split_text_and_seconds(rest.text);
    if (!split) return fail(split.error());
    const std::string_view text = split->text;
    const std::size_t bar = text.find('|');
    TitleAction title;
    title.title = std::string(trim_blank(text.substr(0, bar)));
    if (bar != std::string_view::npos) title.subtitle = std::string(trim_blank(text.substr(bar + 1)));
    if (title.title.empty()) return fail("title <text> [| <line under it>] [seconds, e.g. 3s]");
    // The text form has no place for a separate chapter name, so the title serves as both.
    title.chapter = title.title;
    title.seconds = split->seconds;
    return title;
}

Reading read_zoom(const Rest& rest) {
    const auto split = split_text_and_seconds(rest.text);
    if (!split) return fail(split.error());
    // Three results are told apart here: no value means zoom out, a value with an empty name means
    // the region was left out and is refused, and any other value is the region to zoom to.
    std::optional<std::string> region = zoom_region(split->text);
    if (region && region->empty()) return fail("zoom <region> [seconds], or zoom out [seconds]");
    return ZoomAction{std::move(region), split->seconds};
}

// A region is required here, unlike in read_zoom, where having none is an action too.
Reading read_highlight(const Rest& rest) {
    const auto split = split_text_and_seconds(rest.text);
    if (!split) return fail(split.error());
    std::string region = region_name(split->text);
    if (region.empty()) return fail("highlight <region> [seconds]");
    return HighlightAction{std::move(region), split->seconds};
}

// A reader of the words "next", "prev", "copy": the lower rest must be
// empty or one word; anything else is no action at all.
Reader only_with(Action action, std::string_view word) {
    // The reader keeps its own copies of the action and the word, because it lives on in the table
    // after the arguments of this call are gone.
    return [action = std::move(action), word = std::string(word)](const Rest& rest) -> Reading {
        if (rest.lower.empty() || rest.lower == word) return action;
        return fail("");  // replaced by the unknown-action message
    };
}

// Makes a reader for words without arguments. It ignores the rest of the text and returns a fresh
// copy of the stored action on each call, so one table entry can be used again and again.
Reader fixed(Action action) {
    return [action = std::move(action)](const Rest&) -> Reading { return action; };
}

// Made has to be an action that can be built from one string. The wanted words are passed to
// require_text to describe what is missing.
template <typename Made>
Reader with_text(std::string_view wanted) {
    return [wanted = std::string(wanted)](const Rest& rest) -> Reading {
        const auto text = require_text(rest.text, wanted);
        if (!text) return fail(text.error());
        return Made{*text};
    };
}

// Figure, enlarge and reading share this reader: they differ only in the action type that is built
// from the parsed number or title.
template <typename Made>
Reader with_index_or_title() {
    return [](const Rest& rest) -> Reading {
        const auto which = parse_index_or_title(rest.text);
        if (!which) return fail(which.error());
        return Made{*which};
    };
}

const std::map<std::string, Reader, std::less<>>& readers() {
    // Built once, on the first call, and const from then on; the language makes that first
    // building safe when several threads call at once. Keys must be lower-case, since
    // parse_action_text lower-cases the word before it looks it up.
    static const std::map<std::string, Reader, std::less<>> table = [] {
        std::map<std::string, Reader, std::less<>> t;
        t["home"] = fixed(HomeAction{});
        // An empty query is accepted here, while "ask" and "do" refuse empty text.
        t["search"] = [](const Rest& rest) -> Reading { return SearchAction{rest.text}; };
        t["choose"] = read_choose;
        t["open"] = read_open;
        t["ask"] = [](const Rest& rest) -> Reading {
            if (rest.text.empty()) return fail("give a question");
            return AskAction{rest.text};
        };
        t["set"] = read_set;
        t["find"] = with_text<FindAction>("the symbol to find");
        t["compute"] = fixed(ComputeAction{});
        t["reset"] = fixed(ResetAction{});
        t["tab"] = [](const Rest& rest) -> Reading {
            const auto tab = parse_tab(rest.text);
            if (!tab) return fail(tab.error());
            return TabAction{*tab};
        };
        t["figure"] = with_index_or_title<FigureAction>();
        t["enlarge"] = with_index_or_title<EnlargeAction>();
        t["next"] = only_with(NextFigureAction{}, "figure");
        t["prev"] = only_with(PreviousFigureAction{}, "figure");
        // Copies the reader stored just above, so an alias has to come after its original. The
        // other way round, t["prev"] would create an empty function, and calling its copy would
        // throw. The same holds for navigation, intent and say.
        t["previous"] = t["prev"];
        t["reading"] = with_index_or_title<ReadingAction>();
        t["close"] = read_close;
        t["about"] = fixed(AboutAction{});
        t["theme"] = [](const Rest& rest) -> Reading {
            const auto choice = parse_theme_choice(rest.text);
            if (!choice) return fail(choice.error());
            return ThemeAction{*choice};
        };
        t["toggle"] = read_toggle;
        t["nav"] = [](const Rest& rest) -> Reading {
            const auto choice = parse_nav_choice(rest.text);
            if (!choice) return fail(choice.error());
            return NavAction{*choice};
        };
        t["navigation"] = t["nav"];
        t["scroll"] = read_scroll;
        t["resize"] = read_resize;
        t["wait"] = read_wait;
        t["screenshot"] = read_screenshot;
        t["copy"] = only_with(CopyAnswerAction{}, "answer");
        t["state"] = [](const Rest& rest) -> Reading {
            if (rest.text.empty()) return StateAction{std::nullopt};
            return StateAction{rest.text};
        };
        t["quit"] = fixed(QuitAction{});
        t["exit"] = fixed(QuitAction{});
        t["do"] = [](const Rest& rest) -> Reading {
            if (rest.text.empty()) return fail("give a sentence");
            return IntentAction{rest.text, true};
        };
        t["intent"] = t["do"];
        t["plan"] = [](const Rest& rest) -> Reading {
            const auto text = require_text(rest.text, "a sentence");
            if (!text) return fail(text.error());
            // The same action as "do", with perform false; action_text picks the word "do" or
            // "plan" by that flag.
            return IntentAction{*text, false};
        };
        t["record"] = read_record;
        t["caption"] = read_caption;
        t["title"] = read_title;
        t["narrate"] = [](const Rest& rest) -> Reading {
            const auto text = require_text(rest.text, "the text to narrate");
            if (!text) return fail(text.error());
            return NarrateAction{*text, std::nullopt, false};
        };
        t["say"] = t["narrate"];
        t["chapter"] = with_text<ChapterAction>("the chapter's title");
        t["zoom"] = read_zoom;
        t["highlight"] = read_highlight;
        return t;
    }();
    return table;
}

std::string unknown_action(std::string_view text) {
    return fmt::format("unknown action \"{}\" (docs/DESKTOP_AUTOMATION.md lists them)", text);
}

}  // namespace

std::expected<Action, std::string> parse_action_text(std::string_view text) {
    // A command-line argument may hold any bytes; the refusal below quotes
    // the text, and messages are UTF-8.
    if (!qo::utf8::valid(text)) return fail("the action is not UTF-8 text");
    const std::string_view trimmed = trim_blank(text);
    const WordSplit split = split_first_word(trimmed);
    if (split.word.empty()) return fail("empty action");
    // Only the lookup uses the lower-cased word, so "Open" and "OPEN" find the same reader while
    // the arguments keep their case.
    const auto reader = readers().find(ascii_lower(split.word));
    if (reader == readers().end()) return fail(unknown_action(trimmed));
    const Rest rest{split.rest, ascii_lower(split.rest)};
    Reading read = reader->second(rest);
    // "next page" finds the reader of "next", which refuses "page" with an empty message; the user
    // then sees the whole text quoted as an unknown action, just as if the first word had not been
    // in the table.
    if (!read && read.error().empty()) return fail(unknown_action(trimmed));
    return read;
}

}  // namespace qorvel
