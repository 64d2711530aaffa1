// Tests of subtitle cues: cutting texts, line breaks, time texts and the
// SubRip and WebVTT forms.
#include "record/subtitle_cues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace qorvel;

// Runs small hand-made texts through the steps between a spoken text and a subtitle file, and
// compares the results with literals. Text is split at marks, packed into cues of up to 84
// characters that share the source's time by length, broken into lines and printed with the time
// form of SubRip or WebVTT. The helper here drops the times, so that cutting can be checked apart
// from timing. The tests share no state and can run in any order.
std::vector<std::string> texts(const std::vector<SubtitleCue>& cues) {
    std::vector<std::string> out;
    for (const auto& c : cues) out.push_back(c.text);
    return out;
}

TEST(SubtitleCues, SplitSentencesClosesOnlyBeforeWhiteSpaceOrEnd) {
    using V = std::vector<std::string>;
    // The point in 3.5 is followed by a digit and closes nothing, while the one after "now" is
    // followed by a space. The last piece needs no mark.
    EXPECT_EQ(split_sentences("Add 3.5 mM now. Then wait", U".!?"), (V{"Add 3.5 mM now.", "Then wait"}));
    // In a run of marks the first two are followed by another mark, so the run stays in one piece.
    EXPECT_EQ(split_sentences("Wait!!! Then", U".!?"), (V{"Wait!!!", "Then"}));
    // Abbreviations get no special treatment: the inner point of "e.g." is passed over, but its
    // last one is followed by a space and closes.
    EXPECT_EQ(split_sentences("this is e.g. it", U".!?"), (V{"this is e.g.", "it"}));
    // The marks are the caller's choice, and the same rule holds for them: the semicolon before
    // "c" does not close.
    EXPECT_EQ(split_sentences("  a, b;c: d ", U",;:"), (V{"a,", "b;c:", "d"}));
    EXPECT_EQ(split_sentences(" . ", U"."), (V{"."}));
    EXPECT_TRUE(split_sentences("   ", U".").empty());
}

TEST(SubtitleCues, CutsAtTheLimitAndNormalisesWhiteSpace) {
    const std::string a84(84, 'a');
    EXPECT_EQ(texts(split_into_cues({a84, 0, 1})), std::vector<std::string>{a84});
    // 85 characters with a space: two cues.
    const std::string spaced = std::string(40, 'b') + " " + std::string(44, 'c');
    // 40 + 1 + 44 characters are one over the limit of 84.
    EXPECT_EQ(split_into_cues({spaced, 0, 1}).size(), 2u);
    // One word of 85 characters stays whole.
    const std::string a85(85, 'a');
    EXPECT_EQ(texts(split_into_cues({a85, 0, 1})), std::vector<std::string>{a85});
    EXPECT_EQ(texts(split_into_cues({"  two\t\nwords  ", 0, 1})), std::vector<std::string>{"two words"});
    // Characters, not bytes: 84 two-byte letters are one cue.
    std::string umlauts;
    for (int i = 0; i < 84; ++i) umlauts += "\xc3\xa4";
    EXPECT_EQ(split_into_cues({umlauts, 0, 1}).size(), 1u);
}

TEST(SubtitleCues, PacksShortSentencesAndSharesTimeByLength) {
    // Sentences of 59 and 39 characters (with their points): too long together.
    const std::string first = std::string(58, 'x') + ".";
    const std::string second = std::string(39, 'y');
    const auto cues = split_into_cues({first + " " + second, 10.0, 20.0});
    ASSERT_EQ(cues.size(), 2u);
    EXPECT_EQ(cues[0].text, first);
    EXPECT_DOUBLE_EQ(cues[0].start, 10.0);
    // The cue gets 59 of 98 characters of the ten seconds, so it ends near 16.02. The space
    // between the two sentences is in neither count.
    EXPECT_DOUBLE_EQ(cues[0].end, 10.0 + 59.0 * 10.0 / 98.0);
    EXPECT_DOUBLE_EQ(cues[1].start, cues[0].end);
    EXPECT_DOUBLE_EQ(cues[1].end, 20.0);
    // Short sentences merge across sentence ends.
    const std::string shorts = "One. Two. " + std::string(80, 'z');
    // "One. Two." has 9 characters; with a space and the 80 letters it would be 90, so the third
    // piece starts a new cue.
    EXPECT_EQ(texts(split_into_cues({shorts, 0, 1})), (std::vector<std::string>{"One. Two.", std::string(80, 'z')}));
    // A long sentence is cut at clause marks, then between words.
    const std::string clause = std::string(50, 'p') + ", " + std::string(50, 'q');
    // The whole text has 102 characters. The comma stays with the words before it, giving cues of
    // 51 and 50.
    EXPECT_EQ(texts(split_into_cues({clause, 0, 1})),
              (std::vector<std::string>{std::string(50, 'p') + ",", std::string(50, 'q')}));
    std::string words;
    for (int i = 0; i < 30; ++i) words += "word ";
    for (const auto& cue : split_into_cues({words, 0, 1})) EXPECT_LE(cue.text.size(), 84u);
}

TEST(SubtitleCues, LineBreaks) {
    const std::string s42 = std::string(20, 'a') + " " + std::string(21, 'b');
    // 20 + 1 + 21 are 42 characters, the longest text that stays on one line; the next case has 43
    // and is broken.
    EXPECT_EQ(break_cue_line(s42), s42);
    EXPECT_EQ(break_cue_line(std::string(21, 'a') + " " + std::string(21, 'b')),
              std::string(21, 'a') + "\n" + std::string(21, 'b'));
    EXPECT_EQ(break_cue_line(std::string(43, 'a')), std::string(43, 'a'));
    // Spaces after 20 and 22 characters of 43: both one from 21, the earlier wins.
    const std::string tie = std::string(20, 'a') + " b " + std::string(20, 'c');
    EXPECT_EQ(break_cue_line(tie), std::string(20, 'a') + "\nb " + std::string(20, 'c'));
}

TEST(SubtitleCues, TimeTexts) {
    EXPECT_EQ(cue_timestamp(3725.5, ','), "01:02:05,500");
    EXPECT_EQ(cue_timestamp(3725.5, '.'), "01:02:05.500");
    EXPECT_EQ(cue_timestamp(-3, ','), "00:00:00,000");
    // Half a millisecond rounds up.
    EXPECT_EQ(cue_timestamp(0.0005, ','), "00:00:00,001");
    // The hours grow past two digits instead of wrapping.
    EXPECT_EQ(cue_timestamp(360000, ','), "100:00:00,000");
    // Unlike the cue times, the clock form drops the fraction: 59.9 does not become 1:00.
    EXPECT_EQ(clock_text(59.9), "0:59");
    EXPECT_EQ(clock_text(3600), "1:00:00");
    EXPECT_EQ(clock_text(754.2), "12:34");
    EXPECT_EQ(clock_text(-1), "0:00");
}

TEST(SubtitleCues, FilesNumberAcrossTextsAndEscapeOnlyTheVtt) {
    std::string words;
    // 40 words of six characters with their space make 239 after trimming. A cue holds 14 of them
    // (83 characters), so this source takes three cues and the next one starts at number 4.
    for (int i = 0; i < 40; ++i) words += "word" + std::to_string(i % 10) + " ";
    const std::vector<SubtitleCue> sources{{words, 0, 9}, {"p < 0.05 & done", 1.5, 3}};
    const std::string srt = srt_text(sources);
    EXPECT_NE(srt.find("\n\n4\n00:00:01,500 --> 00:00:03,000\np < 0.05 & done\n\n"), std::string::npos) << srt;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(srt.rfind("1\n00:00:00,000 --> ", 0), 0u);
    const std::string vtt = vtt_text(sources);
    EXPECT_EQ(vtt.rfind("WEBVTT\n\n00:00:00.000 --> ", 0), 0u);
    EXPECT_NE(vtt.find("00:00:01.500 --> 00:00:03.000\np &lt; 0.05 &amp; done\n\n"), std::string::npos) << vtt;
    EXPECT_EQ(vtt.substr(vtt.size() - 2), "\n\n");
}

}  // namespace
