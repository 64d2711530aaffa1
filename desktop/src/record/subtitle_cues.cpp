// Cutting texts into subtitle cues and writing them as SubRip and WebVTT.
#include "record/subtitle_cues.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "qo/text/unicode.h"
#include "qo/text/utf8.h"

namespace qorvel {

namespace {

std::size_t chars(std::string_view text) { return qo::utf8::length(text); }

std::string trimmed(std::string_view text) { return std::string(qo::unicode::trim_white_space(text)); }

// White space of any kind ends a word, and runs of it produce no empty words.
std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (char32_t c : qo::utf8::code_points(text)) {
        if (qo::unicode::is_white_space(c)) {
            if (!word.empty()) words.push_back(std::move(word));
            // A moved-from string has no specified content, so it is emptied before the next word.
            word.clear();
        } else {
            qo::utf8::append(word, c);
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// Together with words_of this turns each run of white space, line feeds included, into one space.
std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words) {
        if (!out.empty()) out += ' ';
        out += w;
    }
    return out;
}

// Greedy lines of at most max_cue_chars; a longer word stands alone.
void wrap_words(std::string_view clause, std::vector<std::string>& pieces) {
    std::string line;
    for (const auto& word : words_of(clause)) {
        // The 1 is the joining space. With a limit of 10, "one two three" gives "one two" and
        // "three", since 7 + 1 + 5 is too long.
        if (!line.empty() && chars(line) + 1 + chars(word) <= max_cue_chars) {
            line += ' ';
            line += word;
        } else {
            if (!line.empty()) pieces.push_back(std::move(line));
            line = word;
        }
    }
    if (!line.empty()) pieces.push_back(std::move(line));
}

// Cuts only as finely as needed: sentences first, then clauses of a sentence that is too long,
// then words of a clause that is too long.
std::vector<std::string> cut_pieces(const std::string& text) {
    std::vector<std::string> pieces;
    for (const auto& sentence : split_sentences(text, U".!?")) {
        if (chars(sentence) <= max_cue_chars) {
            pieces.push_back(sentence);
            continue;
        }
        for (const auto& clause : split_sentences(sentence, U",;:")) {
            if (chars(clause) <= max_cue_chars) pieces.push_back(clause);
            else wrap_words(clause, pieces);
        }
    }
    // Cutting can leave very short pieces, so neighbours are joined again while they fit in one
    // cue, even across a sentence end.
    std::vector<std::string> merged;
    for (auto& piece : pieces) {
        if (!merged.empty() && chars(merged.back()) + 1 + chars(piece) <= max_cue_chars) {
            merged.back() += ' ';
            merged.back() += piece;
        } else {
            merged.push_back(std::move(piece));
        }
    }
    return merged;
}

// Keeps the cast defined: NaN and negative values give 0, and 2^64 or more gives the largest
// integer.
std::uint64_t to_u64_saturating(double value) {
    if (!(value > 0)) return 0;
    if (value >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(value);
}

// Works in a single pass, so the ampersand of an entity it has just written is not escaped again.
std::string vtt_escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else out += c;
    }
    return out;
}

// Both subtitle formats go through here, so they get the same cues, times and line breaks.
template <typename Write>
void each_cue(const std::vector<SubtitleCue>& sources, Write write) {
    for (const auto& source : sources)
        for (const auto& cue : split_into_cues(source)) write(cue, break_cue_line(cue.text));
}

}  // namespace

// An end mark closes a piece only before white space or at the end of the text, and stays with its
// piece. So "3.5" is not cut, and "Wait... what?" gives "Wait..." and "what?".
std::vector<std::string> split_sentences(std::string_view text, std::u32string_view ends) {
    std::vector<std::string> pieces;
    std::size_t piece_start = 0, i = 0;
    while (i < text.size()) {
        const char32_t c = qo::utf8::decode(text, i);
        if (ends.find(c) == std::u32string_view::npos) continue;
        bool closes = i == text.size();
        if (!closes) {
            // Looks ahead with a copy, so the next character is still decoded by the loop.
            std::size_t j = i;
            closes = qo::unicode::is_white_space(qo::utf8::decode(text, j));
        }
        if (!closes) continue;
        if (auto piece = trimmed(text.substr(piece_start, i - piece_start)); !piece.empty())
            pieces.push_back(std::move(piece));
        piece_start = i;
    }
    if (auto rest = trimmed(text.substr(piece_start)); !rest.empty()) pieces.push_back(std::move(rest));
    return pieces;
}

// Shares the time out by text length: pieces of 30 and 20 characters over 0 to 10 s meet at 6 s.
// Each cue starts where the one before ends, which leaves no gaps or overlaps.
std::vector<SubtitleCue> split_into_cues(const SubtitleCue& cue) {
    const std::string text = joined(words_of(cue.text));
    if (chars(text) <= max_cue_chars) return {SubtitleCue{text, cue.start, cue.end}};
    const auto pieces = cut_pieces(text);
    std::size_t total = 0;
    for (const auto& p : pieces) total += chars(p);
    if (total == 0) total = 1;
    const double span = cue.end - cue.start;
    std::vector<SubtitleCue> cues;
    std::size_t done = 0;
    double start = cue.start;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        done += chars(pieces[k]);
        // The last piece takes the given end itself, so rounding cannot shift it.
        const double end = k + 1 == pieces.size() ? cue.end
                                                  : cue.start + static_cast<double>(done) * span / static_cast<double>(total);
        cues.push_back(SubtitleCue{pieces[k], start, end});
        start = end;
    }
    return cues;
}

// Breaks at most once, at the space nearest the middle. In a 12-character text with spaces after 4
// and 7 characters, the distances from 6 are 2 and 1, so the second is chosen; a tie keeps the
// earlier one.
std::string break_cue_line(std::string_view text) {
    const std::size_t count = chars(text);
    if (count <= max_cue_line_chars) return std::string(text);
    const std::size_t half = count / 2;
    std::size_t best = std::string_view::npos, best_distance = 0, before = 0;
    for (std::size_t i = 0; i < text.size(); before += 1) {
        const std::size_t at = i;
        qo::utf8::decode(text, i);
        // Comparing one byte is enough, as a space byte never occurs inside a longer UTF-8
        // sequence.
        if (text[at] != ' ') continue;
        const std::size_t distance = before > half ? before - half : half - before;
        if (best == std::string_view::npos || distance < best_distance) {
            best = at;
            best_distance = distance;
        }
    }
    if (best == std::string_view::npos) return std::string(text);
    return std::string(text.substr(0, best)) + "\n" + std::string(text.substr(best + 1));
}

// Rounds to whole milliseconds before splitting, so 59.9996 carries over to 00:01:00 and never
// shows 60 seconds. With a comma, 3661.5 gives 01:01:01,500.
std::string cue_timestamp(double seconds, char separator) {
    const std::uint64_t ms = to_u64_saturating(std::round(std::max(seconds, 0.0) * 1000.0));
    return fmt::format("{:02}:{:02}:{:02}{}{:03}", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, separator, ms % 1000);
}

// Rounds down and shows hours only when there are any: 75.9 gives 1:15 and 3725 gives 1:02:05.
std::string clock_text(double seconds) {
    const std::uint64_t s = to_u64_saturating(std::floor(std::max(seconds, 0.0)));
    if (s < 3600) return fmt::format("{}:{:02}", s / 60, s % 60);
    return fmt::format("{}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
}

std::string srt_text(const std::vector<SubtitleCue>& sources) {
    std::string out;
    // Counts cues after splitting and across all sources, so the numbers run on from 1.
    std::size_t number = 0;
    each_cue(sources, [&](const SubtitleCue& cue, const std::string& text) {
        out += fmt::format("{}\n{} --> {}\n{}\n\n", ++number, cue_timestamp(cue.start, ','),
                           cue_timestamp(cue.end, ','), text);
    });
    return out;
}

std::string vtt_text(const std::vector<SubtitleCue>& sources) {
    std::string out = "WEBVTT\n\n";
    each_cue(sources, [&](const SubtitleCue& cue, const std::string& text) {
        // Escaping comes after cutting and line breaking, so entities do not count towards the
        // length limits. WebVTT takes a dot before the milliseconds where SubRip has a comma.
        out += fmt::format("{} --> {}\n{}\n\n", cue_timestamp(cue.start, '.'), cue_timestamp(cue.end, '.'),
                           vtt_escaped(text));
    });
    return out;
}

}  // namespace qorvel
