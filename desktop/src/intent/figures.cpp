// "next figure", "enlarge it", "show figure 3", "zoom into the spectrum".
#include "intent/figures.h"

#include <algorithm>
#include <optional>

#include "intent/choose_and_search.h"
#include "intent/phrase_sets.h"
#include "intent/screen_changes.h"

namespace qorvel::intent {
namespace {

// Turns a clause about figures into a plan, a refusal or NotMine. plan_figure tries the readings
// in a fixed order: undoing a zoom, stepping to the next or previous figure, then naming one
// through find_figure, which looks for a position before it compares title words. These steps
// share the Screen: figure_titles runs before the list of titles is counted or stepped through,
// and a planned enlargement is written to screen.enlarged, which later calls read as the current
// figure.
bool zoom_holds(const Words& words) {
    if (has_any(words, {"big", "zoom", "large", "bigger", "larger", "expand", "closer", "enlarge", "magnify", "maximize",
                        "fullscreen"})) {
        return true;
    }
    return find_phrase(words, "full screen") || find_phrase(words, "blow up") || find_phrase(words, "close up");
}

// Command verbs, figure nouns and small words say nothing about a title, and match_title needs all
// its query keys in one title. Left in, "show the spectrum plot" would fit only a title that also
// holds "show" and "plot".
bool never_a_title_word(std::string_view w) {
    return is_one_of(w, {"figure", "figures", "graph", "plot", "chart", "diagram", "picture", "image", "drawing", "show",
                         "me", "bigger", "larger", "enlarge", "zoom", "into", "full", "screen", "fullscreen", "make",
                         "view", "open", "see", "blow", "up", "expand", "maximize", "magnify", "take", "screenshot",
                         "big", "large", "please", "let", "look", "closer", "close", "at", "the", "a", "of", "on",
                         "in", "enlarged", "display", "versus", "vs"}) ||
           content_words({std::string(w)}).empty();
}

// Figure numbers count from 1, so 0 is refused like a number past the end. With two figures, 3
// gives "there are 2 figures, not 3".
FigureLookup in_range(std::uint64_t n, std::uint64_t count) {
    if (n >= 1 && n <= count) return n;
    return FigureMessage{"there are " + std::to_string(count) + " figures, not " + std::to_string(n)};
}

// A title fits when it holds all the query's keys, and among several that fit the one with the
// fewest keys wins, being the closest to what was said.
FigureLookup match_title(const Words& words, const Screen& screen) {
    std::vector<std::string> query;
    for (const Word& w : words) {
        if (never_a_title_word(w.lower)) continue;
        if (std::string key = word_key(w.lower); !key.empty()) query.push_back(std::move(key));
    }
    // An empty query must leave here: all_of is true over no keys, so each title would fit.
    if (query.empty() || screen.figure_list.empty()) return NothingNamed{};
    struct Candidate {
        std::uint64_t number;
        std::size_t keys;
    };
    std::vector<Candidate> candidates;
    for (std::size_t i = 0; i < screen.figure_list.size(); ++i) {
        const std::vector<std::string> title = key_words(screen.figure_list[i]);
        const bool all = std::ranges::all_of(query, [&](const std::string& k) { return std::ranges::find(title, k) != title.end(); });
        if (all) candidates.push_back({i + 1, title.size()});
    }
    if (candidates.empty()) return NothingNamed{};
    if (candidates.size() == 1) return candidates[0].number;
    std::ranges::stable_sort(candidates, {}, &Candidate::keys);
    // Only a strictly shortest title wins. Key counts of 2 and 4 pick the first; 2, 2 and 4 leave
    // a tie, and the user is told that more than one fits.
    if (candidates[0].keys < candidates[1].keys) return candidates[0].number;
    std::string titles;
    for (const std::string& t : screen.figure_list) titles += (titles.empty() ? "" : "; ") + t;
    return FigureMessage{"more than one figure fits: " + titles};
}

// "reset the zoom", "zoom out": closing the enlarged figure, when one is.
std::optional<Recognition> undo_zoom(const Words& words, const Screen& screen) {
    const bool zoomed = has_any(words, {"zoom", "zoomed", "zooming", "enlargement", "magnification", "fullscreen"}) ||
                        find_phrase(words, "full screen");
    // "close up" asks for a larger view, so its "close" must not count as an undo word.
    const bool undone = has_any(words, {"reset", "undo", "cancel", "clear", "revert", "restore", "stop", "end", "exit",
                                        "leave", "out", "off", "close", "dismiss", "hide"}) &&
                        !find_phrase(words, "close up");
    const bool zoom = has_any(words, {"unzoom"}) || (zoomed && undone);
    if (!zoom) return std::nullopt;
    if (screen.enlarged) return plan_of(CloseAction{});
    // A refusal, not nullopt, keeps plan_figure from going on to read the "zoom" in "zoom out" as
    // a wish to enlarge.
    return Refusal{"no figure is enlarged, so there is no zoom to undo"};
}

// "the one before" and "the figure before this one" mean the previous
// figure; "before mixing" and "before you compute" say when.
bool figure_before(const Words& words) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i].lower != "before") continue;
        // A closing "before" has no word after it to judge; this return also keeps the next line
        // within the list.
        if (i + 1 == words.size()) return true;
        const std::string& next = words[i + 1].lower;
        if (!next.ends_with("ing") && !is_one_of(next, {"you", "i", "we"})) return true;
    }
    return false;
}

}  // namespace

// The comparison is exact, so the texts must already be lower case, as lower_texts gives them in
// plan_figure.
bool has_pronoun(const std::vector<std::string>& texts) {
    return std::ranges::any_of(texts, [](const std::string& t) { return is_one_of(t, {"this", "that", "it"}); });
}

bool has_plural_figure_word(const Words& words) { return has_any(words, {"plots", "graphs", "figures"}); }

FigureLookup find_figure(const Words& words, Screen& screen) {
    if (has_any(words, {"plot", "graph", "chart", "image", "figure", "figures", "diagram", "picture", "drawing"})) {
        // The count below bounds the ordinal and the number, so the titles are brought up to date
        // first.
        figure_titles(screen);
        const std::uint64_t count = screen.figure_list.size();
        if (const auto n = read_ordinal(words, count)) return in_range(*n, count);
        const auto taker = std::ranges::find_if(words, [](const Word& w) {
            return is_one_of(w.lower, {"plot", "graph", "chart", "figure"});
        });
        // "figure 3" is read from the word right after the first such noun. When that word is not
        // a whole number, as in "plot of gain", the clause falls through to the title words.
        if (taker != words.end() && taker + 1 != words.end()) {
            if (const auto n = whole_number((taker + 1)->lower)) return in_range(*n, count);
        }
    } else if (!screen.figure_list.empty() || screen.inputs_changed) {
        figure_titles(screen);
    }
    return match_title(words, screen);
}

Recognition plan_figure(const Words& words, Screen& screen) {
    // This has to come first, because zoom_holds is also true for "zoom out".
    if (auto undone = undo_zoom(words, screen)) return *undone;
    const bool figure_word = has_any(words, {"one", "plot", "graph", "chart", "image", "figure", "picture", "diagram"});
    const bool next = has_any(words, {"next", "forward", "following"});
    const bool previous = has_any(words, {"prev", "back", "earlier", "previous", "preceding"}) || figure_before(words);
    // Exactly one direction must be named. "go back" passes as a clause of two words; a longer one
    // needs a figure word, and "back home" is left alone because of "home".
    if (next != previous && (words.size() < 3 || figure_word) && !has_any(words, {"home", "page", "reading", "result"})) {
        figure_titles(screen);
        if (screen.figure_list.empty()) return Refusal{"there is no figure on screen"};
        return next ? plan_of(NextFigureAction{}) : plan_of(PreviousFigureAction{});
    }
    const bool zoom = zoom_holds(words);
    const bool plural = has_plural_figure_word(words);
    // A viewing verb alone is too general, so it needs a figure word, a zoom word or a plural.
    // Without such a verb, a zoom word will do, or a figure word with an ordinal.
    if (has_any(words, {"go", "see", "show", "open", "view", "look", "display"})) {
        if (!figure_word && !zoom && !plural) return NotMine{};
    } else if (!zoom && !(figure_word && read_ordinal(words, 99))) {
        return NotMine{};
    }
    // "make the text bigger" holds a zoom word but is not about a figure.
    if (has_any(words, {"font", "text", "window"})) return NotMine{};
    const FigureLookup lookup = find_figure(words, screen);
    if (const auto* message = std::get_if<FigureMessage>(&lookup)) return Refusal{message->text};
    const auto* found = std::get_if<std::uint64_t>(&lookup);
    if (screen.view != "capability") {
        if (figure_word || found) return Refusal{"there is no figure on screen (open a capability first)"};
        return NotMine{};
    }
    if (screen.figure_list.empty()) {
        if (figure_word || zoom) return Refusal{"there is no figure on screen now (the answer has none)"};
        return NotMine{};
    }
    // "it" means the enlarged figure if there is one, else the current one, else figure 1.
    const std::uint64_t current = screen.enlarged.value_or(screen.current_figure.value_or(1));
    std::uint64_t n = 0;
    if (found) {
        n = *found;
    } else if (figure_word || (zoom && (words.size() < 4 || has_pronoun(lower_texts(words))))) {
        n = current;
    } else if (plural) {
        return plan_of(TabAction{TabKind::figures});
    } else {
        return NotMine{};
    }
    // Showing a figure without zoom is a plain switch only where figures appear one at a time;
    // otherwise the named figure is enlarged.
    if (!zoom && screen.one_at_a_time) return plan_of(FigureAction{n});
    screen.enlarged = n;
    return plan_of(EnlargeAction{n});
}

}  // namespace qorvel::intent
