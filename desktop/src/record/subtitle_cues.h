// Subtitle cues of a video: cutting narration or caption texts into cues of
// at most 84 characters (sentence ends first, then clause marks, then
// between words), sharing each text's time among its cues, breaking a cue
// into two lines, and the ".srt" and ".vtt" texts of a cue sequence.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qorvel {

struct SubtitleCue {
    std::string text;
    double start = 0;  // seconds from the start of the video
    double end = 0;
};

inline constexpr std::size_t max_cue_chars = 84;
inline constexpr std::size_t max_cue_line_chars = 42;

// Pieces closed after one of the end characters when it ends the text or is
// followed by white space; each trimmed, empty ones dropped.
std::vector<std::string> split_sentences(std::string_view text, std::u32string_view ends);

// One text into its cues (at least one), in text order.
std::vector<SubtitleCue> split_into_cues(const SubtitleCue& cue);

// A cue of more than 42 characters broken at the space nearest its middle.
std::string break_cue_line(std::string_view text);

// "HH:MM:SS{separator}mmm"; negative seconds count as 0.
std::string cue_timestamp(double seconds, char separator);

// "M:SS" below an hour, else "H:MM:SS"; rounded down, negatives as 0.
std::string clock_text(double seconds);

// The subtitle files of source texts, each cut into cues and numbered in one
// sequence (".srt") or under the WEBVTT header with "&" and "<" escaped (".vtt").
std::string srt_text(const std::vector<SubtitleCue>& sources);
std::string vtt_text(const std::vector<SubtitleCue>& sources);

}  // namespace qorvel
