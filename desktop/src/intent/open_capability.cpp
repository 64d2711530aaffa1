// "open the gc content calculator", "take me to michaelis menten".
#include "intent/open_capability.h"

#include <algorithm>
#include <array>

#include "intent/choose_and_search.h"
#include "intent/phrase_sets.h"
#include "intent/read_out.h"
#include "model/capability_form.h"
#include "model/catalogue.h"
#include "qo/text/unicode.h"
#include "search/reading.h"

namespace qorvel::intent {
namespace {

// Turns a clause that begins with an opening verb into an action that opens a model or a
// capability. plan_open cuts off the verb and filler words, looks for a model of exactly that
// name, and otherwise filters search hits by shared keys and then by input symbols. One clear
// winner is opened, while close rivals become a search with a note. plan_open_named_like_figure
// wraps plan_open for clauses that hold a figure word and passes on only a definite capability
// that is not already on screen.
constexpr std::array<std::string_view, 17> kVerbs = {
    "open up", "open", "go to", "take me to", "show me", "show", "bring up", "load", "launch",
    "navigate to", "switch to", "i want", "jump to", "start", "use", "pull up", "display"};

// The longest fitting verb counts, measured in words as its spaces plus one. "show me" gives 2,
// since stopping at "show" would leave "me" in the name.
std::size_t verb_length(const Words& words) {
    std::size_t longest = 0;
    bool taken = false;
    for (std::string_view verb : kVerbs) {
        if (!begins_with_phrase(words, verb)) continue;
        taken = true;
        longest = std::max<std::size_t>(longest, std::ranges::count(verb, ' ') + 1);
    }
    return taken ? longest : 0;
}

// Hyphens and underscores become spaces, so a typed "gc-content" equals "GC content".
std::string normalised(std::string_view text) {
    std::string out = qo::unicode::to_lower(text);
    for (char& c : out) {
        if (c == '-' || c == '_') c = ' ';
    }
    return out;
}

// Only A to Z are folded; other bytes, such as those of Greek letters, must be identical.
bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::ranges::equal(a, b, [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// Each symbol must be the name of one of the form's inputs. A hit from another model, or one whose
// form does not load, counts as lacking them.
bool has_all_symbols(const CapabilityHit& hit, const std::vector<std::string>& symbols) {
    if (hit.model != "orvane") return false;
    const auto form = load_capability(hit.key);
    if (!form) return false;
    return std::ranges::all_of(symbols, [&](const std::string& symbol) {
        return std::ranges::any_of(form->inputs, [&](const auto& input) { return equal_ignoring_ascii_case(input.name, symbol); });
    });
}

// Every query key among the keys of the capability's name and purpose: a
// capability known by another name ("double reciprocal plot").
bool purpose_holds(const CapabilityHit& hit, const std::vector<std::string>& query) {
    const CapData* data = capability_data(hit.model, hit.key);
    // all_of is true over an empty query, so without this test a hit with data would pass on no
    // evidence.
    if (!data || query.empty()) return false;
    const std::vector<std::string> keys = key_words(hit.name + " " + data->purpose);
    return std::ranges::all_of(query, [&](const std::string& key) { return std::ranges::find(keys, key) != keys.end(); });
}

bool passes(const CapabilityHit& hit, const std::vector<std::string>& query) {
    if (query.empty()) return true;
    const std::vector<std::string> keys = key_words(hit.name + " " + hit.key + " " + hit.topic + " " + hit.model_name);
    std::size_t count = 0;
    for (const std::string& key : query) count += std::ranges::find(keys, key) != keys.end() ? 1 : 0;
    // At least two thirds of the query keys must be found, computed in whole numbers to avoid
    // rounding: 2 of 3 pass (6 >= 6), but 1 of 2 does not (3 < 4).
    return 3 * count >= 2 * query.size();
}

// The words after the verb that name what to open.
Words name_words(const Words& words, std::size_t verb) {
    Words rest;
    for (std::size_t i = verb; i < words.size(); ++i) {
        if (words[i].lower != "?") rest.push_back(words[i]);
    }
    while (!rest.empty() && is_one_of(rest.front().lower, {"a", "an", "up", "my", "the"})) rest.erase(rest.begin());
    Words name;
    // Generic nouns go wherever they stand, while articles were dropped only at the front. "open
    // the calculator" thus leaves no name, and plan_open answers NotMine.
    for (const Word& w : rest) {
        if (!is_one_of(w.lower, {"capability", "calculator", "page", "one", "model", "tool", "app", "screen", "please",
                                 "section", "topic"})) {
            name.push_back(w);
        }
    }
    return name;
}

// "the second plot", "figure 2": a figure named by where it stands.
bool names_figure_by_position(const Words& words) {
    if (read_ordinal(words, 99)) return true;
    // Writing i + 1 < size keeps the unsigned arithmetic from wrapping on an empty clause.
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        if (is_one_of(words[i].lower, {"plot", "graph", "chart", "figure"}) && whole_number(words[i + 1].lower)) return true;
    }
    return false;
}

}  // namespace

// symbol_words may be empty, in which case the hits are not narrowed by their inputs.
Recognition plan_open(const Words& words, const std::vector<std::string>& symbol_words) {
    const std::size_t verb = verb_length(words);
    if (verb == 0) return NotMine{};
    const Words name = name_words(words, verb);
    if (name.empty()) return NotMine{};
    const std::string query = join_typed_words(name);
    const std::string wanted = normalised(query);
    // An exact model name is settled before any search, and the empty second field opens the model
    // itself instead of one of its capabilities.
    for (const IndexModel& model : catalogue_rows()) {
        if (normalised(model.display) == wanted || normalised(model.id) == wanted) return plan_of(OpenAction{model.id, std::nullopt});
    }
    // "show me the circuit bigger" begins with an opening verb but is about a figure. The test
    // follows the model names, so a model with such a word in its name can still be opened.
    if (has_any(words, {"zoom", "bigger", "larger", "smaller", "enlarged", "fullscreen"})) return NotMine{};
    const std::vector<std::string> keys = query_keys(lower_texts(name));
    std::vector<CapabilityHit> hits = search_capabilities(query, 12);
    std::vector<CapabilityHit> kept;
    for (const CapabilityHit& hit : hits) {
        if (passes(hit, keys)) kept.push_back(hit);
    }
    // Purposes are consulted only when no hit passed by name, so a loose match on a description
    // cannot compete with a named one.
    if (kept.empty()) {
        for (const CapabilityHit& hit : hits) {
            if (purpose_holds(hit, keys)) kept.push_back(hit);
        }
    }
    if (kept.empty()) return Refusal{"no capability matches \"" + query + "\" (try search)"};
    // These pointers refer to elements of kept, which must not grow or be reordered from here on.
    std::vector<const CapabilityHit*> candidates;
    for (const CapabilityHit& hit : kept) {
        if (symbol_words.empty() || has_all_symbols(hit, symbol_words)) candidates.push_back(&hit);
    }
    // True only when the symbols ruled out some hits but not all. If they ruled out all, the next
    // step restores the full list and the symbols have no say.
    const bool narrowed = !symbol_words.empty() && !candidates.empty() && candidates.size() < kept.size();
    if (candidates.empty()) {
        for (const CapabilityHit& hit : kept) candidates.push_back(&hit);
    }
    // The first candidate opens if it is alone, if the symbols narrowed the list, or if the
    // runner-up scores below 80 percent of it: 10 against 7 opens, 10 against 9 searches. This
    // relies on the hits coming best first.
    if (candidates.size() == 1 || candidates[1]->score < 0.8f * candidates[0]->score || narrowed) {
        return plan_of(OpenAction{std::string(candidates[0]->model), candidates[0]->key});
    }
    std::string names;
    for (std::size_t i = 0; i < candidates.size() && i < 4; ++i) names += (i ? "; " : "") + candidates[i]->name;
    return Plan{{SearchAction{query}},
                "Several capabilities match \"" + query + "\": " + names +
                    ". The search shows them; say \"choose 1\" (or another number)."};
}

Recognition plan_open_named_like_figure(const Words& words, const std::vector<std::string>& symbol_words,
                                        const Screen& screen) {
    // This list is shorter than kVerbs: "show", "display" and "use" are absent, so "show the Hill
    // plot" gives NotMine here.
    std::size_t verb = 0;
    for (std::string_view phrase : {"open up", "open", "go to", "take me to", "bring up", "load", "launch", "navigate to",
                                    "switch to", "jump to", "pull up"}) {
        if (begins_with_phrase(words, phrase)) verb = std::max<std::size_t>(verb, std::ranges::count(phrase, ' ') + 1);
    }
    // Next, previous and zoom words stay with the figure phrases.
    if (verb == 0 || has_any(words, {"next", "forward", "following", "prev", "previous", "preceding", "earlier", "back",
                                     "big", "zoom", "large", "bigger", "larger", "expand", "closer", "enlarge",
                                     "magnify", "maximize", "fullscreen"})) {
        return NotMine{};
    }
    const auto figure_word = [](const Word& w) {
        return is_one_of(w.lower, {"plot", "graph", "chart", "image", "figure", "picture", "diagram", "drawing", "plots",
                                   "graphs", "figures", "charts", "diagrams"});
    };
    const Words name = name_words(words, verb);
    // The name needs a figure word and some other word as well. An empty name also ends here,
    // because none_of is true for it.
    if (std::ranges::none_of(name, figure_word) || std::ranges::all_of(name, figure_word)) return NotMine{};
    if (names_figure_by_position(words)) return NotMine{};
    Recognition opened = plan_open(words, symbol_words);
    const Plan* plan = std::get_if<Plan>(&opened);
    // A refusal from plan_open becomes NotMine, so a failed search here does not settle the
    // clause. A plan that only searches, or opens a whole model, is turned away just below.
    if (!plan || plan->actions.size() != 1) return NotMine{};
    const auto* open = std::get_if<OpenAction>(&plan->actions[0]);
    if (!open || !open->capability) return NotMine{};
    // The capability on screen already: its figure is meant.
    if (screen.capability_path == open->model + "/" + *open->capability) return NotMine{};
    return opened;
}

}  // namespace qorvel::intent
