// Resolving what an action names: models and capabilities by id, key or name,
// figures and readings by number or title.
#include "app/actions/action_targets.h"

#include <fmt/format.h>

#include "app/layout/reading_text.h"
#include "orvane/model_id.h"
#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qorvel {

namespace {

// Unicode lower case; texts that are not valid UTF-8 fold ASCII only.
std::string lower(std::string_view text) {
    if (qo::utf8::valid(text)) return qo::unicode::to_lower(text);
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Splits at runs of white space, so no word is ever empty. In valid UTF-8, decode moves i past a
// whole character and substr copies exactly its bytes; other text goes byte by byte and splits at
// ASCII white space only.
std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    const bool valid = qo::utf8::valid(text);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        char32_t c = 0;
        if (valid) {
            c = qo::utf8::decode(text, i);
        } else {
            c = static_cast<unsigned char>(text[i++]);
        }
        if (valid ? qo::unicode::is_white_space(c) : (c == ' ' || (c >= '\t' && c <= '\r'))) {
            if (!word.empty()) words.push_back(std::move(word));
            // A moved-from string has unspecified contents, so it is cleared before the next word
            // is gathered.
            word.clear();
        } else {
            word.append(text.substr(start, i - start));
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

}  // namespace

// Spaces and dashes each become one underscore, so "Foo Bar-2" and "foo_bar_2" compare equal,
// while two spaces in a row give two underscores. Text that is not valid UTF-8 is not trimmed, so
// its outer spaces become underscores too.
std::string normalise_name(std::string_view text) {
    std::string name = lower(qo::utf8::valid(text) ? qo::unicode::trim_white_space(text) : text);
    for (char& c : name) {
        if (c == ' ' || c == '-') c = '_';
    }
    return name;
}

std::expected<std::string, std::string> resolve_model(std::string_view text, std::span<const IndexModel> rows) {
    const std::string name = normalise_name(text);
    if (name == orvane::kModelId) return std::string(orvane::kModelId);
    const IndexModel* row = find_catalogue_row(rows, orvane::kModelId);
    // Without a catalogue row only the id itself can match.
    if (row && normalise_name(row->display) == name) return std::string(orvane::kModelId);
    return std::unexpected(fmt::format("no model \"{}\" in this app", text));
}

std::expected<std::string, std::string> capability_key_in_catalogue(std::string_view model, std::string_view text,
                                                                    std::span<const IndexModel> rows) {
    const IndexModel* row = find_catalogue_row(rows, model);
    if (!row) return std::unexpected(std::string("this model has no index"));
    const std::string name = normalise_name(text);
    // Keys get a full pass before names, so a key in a later topic wins over an equal name in an
    // earlier one. Either way the catalogue's own spelling of the key is returned.
    for (const IndexTopic& topic : row->topics) {
        for (const CapabilityTriple& cap : topic.caps) {
            if (cap.key == text || normalise_name(cap.key) == name) return cap.key;
        }
    }
    for (const IndexTopic& topic : row->topics) {
        for (const CapabilityTriple& cap : topic.caps) {
            if (normalise_name(cap.name) == name) return cap.key;
        }
    }
    return std::unexpected(fmt::format("no capability \"{}\" in {}", text, row->display));
}

std::expected<std::size_t, std::string> resolve_index_or_title(const IndexOrTitle& which,
                                                               const std::vector<std::string>& titles) {
    if (const auto* index = std::get_if<std::uint64_t>(&which)) {
        // Numbers count from 1: with three titles, 1 to 3 give positions 0 to 2. Testing for zero
        // first keeps the unsigned subtraction from wrapping.
        if (*index >= 1 && *index - 1 < titles.size()) return static_cast<std::size_t>(*index - 1);
        return std::unexpected(fmt::format("there is no number {}: {} on screen", *index, titles.size()));
    }
    const std::string& title = std::get<std::string>(which);
    const std::string wanted = lower(title);
    std::vector<std::string> lowered;
    lowered.reserve(titles.size());
    for (const std::string& t : titles) lowered.push_back(lower(t));
    // A whole-title match goes first: with "Growth rate" and "Growth" on screen, "growth" gives
    // the second, which the word search below would miss.
    for (std::size_t i = 0; i < lowered.size(); ++i) {
        if (lowered[i] == wanted) return i;
    }
    const std::vector<std::string> words = words_of(wanted);
    // With no words, every title would pass the test below, so a blank request must skip it.
    if (!words.empty()) {
        for (std::size_t i = 0; i < lowered.size(); ++i) {
            bool all = true;
            // Words match in any order and inside longer words: "rate gro" finds "Growth rate".
            // The earliest such title wins.
            for (const std::string& word : words) all = all && lowered[i].find(word) != std::string::npos;
            if (all) return i;
        }
    }
    return std::unexpected(fmt::format("nothing titled \"{}\" on screen", title));
}

std::size_t step_figure_position(FigureStep step, std::size_t count, std::size_t current) {
    // Zero here also stands for an empty list, so the result is a usable position only when count
    // is above zero.
    if (count == 0) return 0;
    current %= count;
    // Wraps at both ends. Adding count - 1 steps back without going below zero: from 0 of 5, (0 +
    // 4) % 5 gives 4.
    return step == FigureStep::next ? (current + 1) % count : (current + count - 1) % count;
}

const ReadingRead* page_reading(const App& app) {
    const CapabilityPage* page = capability_page(app.view);
    if (!page || !banner_match(app.switched_to, app.current_reading, page_model_id(*page), page->key)) return nullptr;
    // Points into the app's own state, so it must not be kept after current_reading is replaced or
    // cleared.
    return &*app.current_reading;
}

}  // namespace qorvel
