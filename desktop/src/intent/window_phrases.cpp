// Window-level phrase families.
#include "intent/window_phrases.h"

#include <algorithm>
#include <functional>

#include "intent/figures.h"
#include "intent/help_text.h"
#include "intent/phrase_sets.h"
#include "intent/read_out.h"

namespace qorvel::intent {
namespace {

using Family = Recognition (*)(const Words&, const std::string&, Screen&);

// Matches the entire clause, so "help with figures" is not taken here and goes on to the next
// family.
Recognition help(const Words&, const std::string& text, Screen&) {
    if (is_one_of(text, {"help", "commands", "what can i do", "show commands", "list commands", "what can i say",
                         "what can you do", "how do i use this", "how does this work", "what do you understand"})) {
        return say_only(std::string(kHelpText));
    }
    return NotMine{};
}

Recognition quit(const Words&, const std::string& text, Screen&) {
    if (is_one_of(text, {"quit", "exit", "quit qorvel", "quit the app", "exit the app", "close qorvel", "close the app",
                         "close the window", "quit the program", "exit the program", "close the program"})) {
        return plan_of(QuitAction{});
    }
    return NotMine{};
}

Recognition home(const Words& words, const std::string& text, Screen&) {
    // The bare word is left to others, although "start" counts as a home word in a longer clause
    // such as "go to the start".
    if (text == "start") return NotMine{};
    const auto home_word = [](const Word& w) { return is_one_of(w.lower, {"home", "main", "beginning", "start"}); };
    // Every word must be a home word or on this list, and at least one must be a home word. "take
    // me back to the beginning" passes, "scroll to the start" fails on "scroll", and "go back" has
    // no home word, so it travels on to close_or_back.
    const bool allowed = std::ranges::all_of(words, [&](const Word& w) {
        return home_word(w) || is_one_of(w.lower, {"go", "me", "to", "us", "the", "all", "way", "get", "back", "take",
                                                   "page", "show", "open", "head", "jump", "bring", "screen", "return",
                                                   "navigate"});
    });
    if (allowed && std::ranges::any_of(words, home_word)) return plan_of(HomeAction{});
    return NotMine{};
}

Recognition navigation(const Words& words, const std::string&, Screen&) {
    if (!has_any(words, {"nav", "menu", "pane", "side", "panel", "drawer", "sidebar", "navigation"})) return NotMine{};
    // Without this test "switch the panel theme" would toggle the panel; with it the theme family
    // gets the clause.
    if (has_any(words, {"theme", "figure"})) return NotMine{};
    const bool show = has_any(words, {"show", "open", "bring", "reveal", "expand", "unhide", "display"});
    const bool hide = has_any(words, {"hide", "close", "dismiss", "collapse", "minimize"});
    // Show and hide words together cancel out, and then only a toggle word can still give a plan.
    // "show or hide the menu" has none, so it is NotMine.
    if (hide && !show) return plan_of(NavAction{NavChoice::hide});
    if (show && !hide) return plan_of(NavAction{NavChoice::show});
    if (has_any(words, {"flip", "toggle", "switch"})) return plan_of(NavAction{NavChoice::toggle});
    return NotMine{};
}

Recognition theme(const Words& words, const std::string&, Screen&) {
    const bool dark = has_any(words, {"dark", "night", "black", "darker"});
    const bool light = has_any(words, {"day", "light", "white", "bright", "lighter", "brighter"});
    const bool theme_word = has_any(words, {"mode", "theme", "modes", "color", "themes", "colors", "colour", "scheme",
                                            "colours", "background", "appearance"});
    const bool verb = has_any(words, {"go", "use", "set", "put", "turn", "make", "flip", "switch", "change", "toggle",
                                      "enable", "activate"});
    const bool off = has_any(words, {"off", "exit", "leave", "disable", "deactivate"});
    if (dark && light) return NotMine{};
    if (dark || light) {
        // Keeps out light or dark used as an ordinary word: "what is the light intensity" has five
        // words, no theme word and no verb, so it is passed on, while "dark please" is short
        // enough to count.
        if (!theme_word && !verb && words.size() > 2) return NotMine{};
        // An off word inverts the choice. "dark mode" has dark true and off false, giving dark;
        // "turn off dark mode" has both true, giving light; "turn off light mode" has dark false
        // and off true, giving dark.
        return plan_of(ThemeAction{dark != off ? ThemeChoice::dark : ThemeChoice::light});
    }
    // With neither dark nor light named, a theme word needs a verb or a word such as "other" to
    // toggle. "change the color of the graph" stays out because of "graph".
    if (theme_word && (verb || has_any(words, {"opposite", "other"})) && !has_any(words, {"graph", "figure"})) {
        return plan_of(ThemeAction{ThemeChoice::toggle});
    }
    return NotMine{};
}

Recognition about(const Words& words, const std::string& text, Screen& screen) {
    if (is_one_of(text, {"about", "about box", "show about", "open about", "about this app", "about the app",
                         "show the about box", "open the about box", "show about this app"})) {
        return plan_of(AboutAction{});
    }
    if (text == "version" || (has_word(words, "version") && has_any(words, {"which", "what", "show", "tell"}))) {
        return say_only("This is QORVEL " + screen.app_version + ".");
    }
    return NotMine{};
}

// The first table row with a matching word wins, whatever the order in the clause: "figures
// zoomed" gives enlarged. any_word_matches compares word keys, so "graph" also finds "graphs".
std::optional<std::string> region_by_word(const Words& region) {
    const std::vector<std::pair<std::vector<std::string_view>, std::string_view>> table = {
        {{"enlarged", "zoomed", "big"}, "enlarged"},
        {{"figures", "graphs", "plots", "charts", "diagrams"}, "figures"},
        {{"answer", "result", "results", "output", "outputs"}, "answer"},
        {{"inputs", "form", "values"}, "inputs"},
        {{"explanation", "meaning", "formula"}, "explanation"},
        {{"navigation", "sidebar", "menu"}, "navigation"},
        {{"search"}, "search_box"},
        {{"question", "banner"}, "reading"}};
    for (const auto& [names, region_name] : table) {
        for (std::string_view name : names) {
            if (any_word_matches(region, name)) return std::string(region_name);
        }
    }
    return std::nullopt;
}

std::string replaced(std::string text, std::string_view from, char to) {
    for (char& c : text) {
        if (from.find(c) != std::string_view::npos) c = to;
    }
    return text;
}

Recognition screenshot(const Words& words, const std::string&, Screen& screen) {
    // A word such as "screenshot" is enough alone; "picture" or "image" needs a verb like "take"
    // beside it, so "close the picture" can go on to close_or_back.
    const bool trigger = has_any(words, {"capture", "snapshot", "screenshot", "screengrab", "screenshots"}) ||
                         (has_any(words, {"png", "shot", "photo", "image", "picture"}) &&
                          has_any(words, {"get", "take", "save", "grab", "make"}));
    if (!trigger) return NotMine{};
    std::optional<std::string> file;
    for (const Word& w : words) {
        if (w.lower.size() > 3 && w.lower.ends_with(".png")) {
            file = w.typed;
            break;
        }
    }
    std::optional<std::size_t> start;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!is_one_of(words[i].lower, {"capture", "snapshot", "screenshot", "screengrab"})) continue;
        // The region may follow directly, as in "screenshot figure 2". A linking word there means
        // that no region starts at this point, and only the first such trigger is examined.
        if (i + 1 < words.size() && !is_one_of(words[i + 1].lower, {"called", "named", "of", "as", "to"})) start = i + 1;
        break;
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        // An "of" overrides the start found above: "screenshot of the answer as out.png" starts
        // after "of" and stops at "as", leaving "the answer".
        if (words[i].lower == "of") {
            start = i + 1;
            break;
        }
    }
    Words region_words;
    if (start) {
        for (std::size_t i = *start; i < words.size() && !is_one_of(words[i].lower, {"called", "named", "as", "to"}); ++i) {
            region_words.push_back(words[i]);
        }
    }
    std::optional<std::string> region;
    // With no region words, or with one that means the whole window, region stays unset and the
    // default file name has no suffix.
    if (!region_words.empty() && !has_any(region_words, {"app", "all", "whole", "window", "screen", "everything"})) {
        // The figure lookup goes first. Its message ends the search as a refusal, and only a
        // result that is neither message nor number falls through to region_by_word.
        const FigureLookup figure = find_figure(region_words, screen);
        if (const auto* message = std::get_if<FigureMessage>(&figure)) return Refusal{message->text};
        if (const auto* n = std::get_if<std::uint64_t>(&figure)) {
            region = screen.enlarged == *n ? std::string("enlarged") : "figure:" + std::to_string(*n);
        } else if (auto named = region_by_word(region_words)) {
            region = *named;
        } else {
            return Refusal{"no part of the window is called \"" + join_typed_words(region_words) +
                           "\"; a picture can show the window, the answer, the inputs, the figures, one figure or the "
                           "explanation"};
        }
    }
    // The on-screen check needs fresh, non-empty rectangle names. Without them the plan is made
    // unchecked, so that old data cannot refuse a valid region.
    if (region && !screen.rects_stale && !screen.rect_names.empty() &&
        std::ranges::find(screen.rect_names, *region) == screen.rect_names.end()) {
        return Refusal{"the " + replaced(*region, "_:", ' ') + " is not on screen now"};
    }
    // A file name from the clause wins. Otherwise the region shapes it: "figure:2" gives
    // "screenshot-figure-2.png".
    if (!file) file = region ? "screenshot-" + replaced(*region, ":_", '-') + ".png" : "screenshot.png";
    return plan_of(ScreenshotAction{*file, region});
}

// Whether a copy clause names something besides the answer: the copy
// action copies the answer's first value and nothing else.
bool names_other_than_the_answer(const Words& words, const Screen& screen) {
    Words named;
    for (const Word& w : words) {
        // Passing each word alone through content_words drops stop words and bare punctuation, so
        // "copy the answer" leaves nothing and is a plain copy.
        if (!is_one_of(w.lower, {"copy", "answer", "result", "results", "output", "it", "clipboard", "all", "whole"}) &&
            !content_words({w.lower}).empty()) {
            named.push_back(w);
        }
    }
    if (named.empty()) return false;
    if (screen.answer_values.empty()) return true;
    const AnswerValue* first = &screen.answer_values.front();
    if (const AnswerValue* symbol = find_by_symbol(screen.answer_values, named)) return symbol != first;
    const auto matches = name_matches(screen.answer_values, query_keys(lower_texts(named)));
    // Pointers are compared, so only the first element of answer_values counts as the answer. A
    // name must match that value and no other; one that fits two values is treated as something
    // else.
    return !(matches.size() == 1 && matches.front() == first);
}

Recognition copy(const Words& words, const std::string&, Screen& screen) {
    if (!has_word(words, "copy")) return NotMine{};
    if (names_other_than_the_answer(words, screen)) {
        const auto verb = std::ranges::find_if(words, [](const Word& w) { return w.lower == "copy"; });
        // Quotes the words after "copy", or the whole clause when "copy" comes last. The search
        // cannot fail, because has_word has already found the verb.
        const Words named(verb + 1 == words.end() ? words.begin() : verb + 1, words.end());
        return Refusal{"only the answer can be copied, not \"" + join_typed_words(named) + "\""};
    }
    if (screen.view == "capability") return plan_of(CopyAnswerAction{});
    return Refusal{"there is no answer to copy (open a capability first)"};
}

Recognition close_or_back(const Words&, const std::string& text, Screen& screen) {
    if (is_one_of(text, {"hide the banner", "close the banner", "hide the reading", "close the reading",
                         "close the message", "close the question", "dismiss the banner", "dismiss the message"})) {
        if (screen.banner) return plan_of(CloseReadingAction{});
        return Refusal{"no question's banner is on screen"};
    }
    if (!is_one_of(text, {"close", "esc", "escape", "done", "back", "dismiss", "go back", "close it", "close this",
                          "close that", "dismiss it", "normal size", "close about", "back to normal", "shrink it back",
                          "make it normal", "close the plot", "exit fullscreen", "close the popup", "close the image",
                          "close the graph", "close the figure", "exit full screen", "close the picture",
                          "leave full screen", "close the about box", "close the enlarged figure", "never mind"})) {
        return NotMine{};
    }
    // An enlarged figure or the open About box goes first: even "back" only closes it then and
    // does not change the page.
    if (screen.enlarged || screen.about_open) return plan_of(CloseAction{});
    // Steps up one level, from a capability to its model and from a model to the home page. Each
    // path returns, so "back" does not close a banner, while "close" can below.
    if (text == "back" || text == "go back") {
        if (screen.view == "model") return plan_of(HomeAction{});
        if (screen.view == "capability" && screen.model_id) return plan_of(OpenAction{*screen.model_id, std::nullopt});
        return say_only("This is the home page already.");
    }
    if (screen.banner) return plan_of(CloseReadingAction{});
    return Refusal{"nothing to close: no figure is enlarged and the About box is not open"};
}

// Order decides where families overlap: "make a copy of the picture" fits both screenshot and
// copy, and becomes a screenshot. Place a new family with such clauses in mind.
constexpr Family kFamilies[] = {help, quit, home, navigation, theme, about, screenshot, copy, close_or_back};

}  // namespace

// Looser than has_word: both sides are reduced by word_key, so a plural or a different ending
// after the sixth character still matches.
bool any_word_matches(const Words& words, std::string_view text) {
    const std::string key = word_key(text);
    return std::ranges::any_of(words, [&](const Word& w) { return word_key(w.lower) == key; });
}

// The joined clause text is built once and shared by the families. A Refusal also ends the search,
// so a family should refuse only clauses that no later family could want.
Recognition plan_window_phrase(const Words& words, Screen& screen) {
    const std::string text = clause_text(words);
    for (Family family : kFamilies) {
        Recognition answer = family(words, text, screen);
        if (!std::holds_alternative<NotMine>(answer)) return answer;
    }
    return NotMine{};
}

}  // namespace qorvel::intent
