// Tests of reading the speech program's WAV: chunks, errors, mono and trimming.
#include "narrate/speech_wav.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace qorvel;
using Bytes = std::vector<std::uint8_t>;

void put16(Bytes& b, std::uint32_t v) { b.insert(b.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); }
void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}
void chunk(Bytes& b, const char* id, const Bytes& body) {
    b.insert(b.end(), id, id + 4);
    // The size leaves out the padding byte added below for an odd body, as RIFF has it; a reader
    // must skip that byte to find the next chunk.
    put32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2) b.push_back(0);
}
Bytes fmt_body(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    Bytes b;
    put16(b, tag);
    put16(b, channels);
    put32(b, rate);
    put32(b, rate * channels * bits / 8);
    put16(b, channels * bits / 8);
    put16(b, bits);
    return b;
}
Bytes wav(const std::vector<std::pair<const char*, Bytes>>& chunks) {
    // The RIFF size stays 0, so the tests that parse this need a parser that does not rely on it.
    Bytes b{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (const auto& [id, body] : chunks) chunk(b, id, body);
    return b;
}

TEST(SpeechWav, Problems) {
    const Bytes samples{1, 0, 2, 0};
    // The header is checked before the chunks: the 13-byte input passes as RIFF and WAVE, but its
    // one remaining byte is too short for a chunk header. Data without a fmt before it is reported
    // as a missing fmt, and a fmt body of 10 bytes is short of the 16 its fields take.
    const std::pair<Bytes, std::string> cases[] = {
        {{'R', 'I', 'F', 'F'}, "not a WAV file"},
        {{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 0, 0, 0, 0, 0, 0, 0, 0}, "not a WAV file"},
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 0}, "no fmt chunk"},
        {wav({{"data", samples}}), "no fmt chunk"},
        {wav({{"fmt ", Bytes(10, 0)}}), "bad fmt"},
        {wav({{"fmt ", fmt_body(1, 1, 22050, 16)}}), "no data chunk"},
        {wav({{"fmt ", fmt_body(1, 1, 0, 16)}, {"data", samples}}), "bad fmt"},  // rate 0
        {wav({{"fmt ", fmt_body(1, 1, 22050, 8)}, {"data", samples}}), "only 16-bit PCM is read (format 1, 8 bits)"},
        {wav({{"fmt ", fmt_body(3, 1, 22050, 32)}, {"data", samples}}),
         "only 16-bit PCM is read (format 3, 32 bits)"},
    };
    for (const auto& [bytes, problem] : cases) {
        auto parsed = parse_speech_wav(bytes);
        ASSERT_FALSE(parsed) << problem;
        EXPECT_EQ(parsed.error(), problem);
    }
}

TEST(SpeechWav, StereoMixesToMonoAndCutsToWholeFrames) {
    // (100, 300) -> 200; (-3, 0) -> -1 (toward zero); a stray odd byte after a skipped odd chunk.
    Bytes data;
    for (const int s : {100, 300, -3, 0}) put16(data, static_cast<std::uint16_t>(s));
    data.push_back(7);
    // The LIST body of 3 bytes takes a padding byte. The data holds 9 bytes, two stereo frames of
    // 4 and one left over, which is dropped. Format 65534 is read like format 1 here, with 16-bit
    // samples.
    auto parsed = parse_speech_wav(wav({{"LIST", Bytes(3, 1)}, {"fmt ", fmt_body(65534, 2, 22050, 16)}, {"data", data}}));
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(parsed->rate, 22050u);
    EXPECT_EQ(mix_to_mono(*parsed), (std::vector<std::int16_t>{200, -1}));
}

TEST(SpeechWav, TrimKeepsFiftyMillisecondsAroundTheSpeech) {
    std::vector<std::int16_t> clip(20000, 0);
    clip[5000] = 181;
    clip[9000] = -181;
    // 50 ms at 22050 Hz is 1102.5 samples, cut to 1102. The first kept sample is 5000 - 1102 =
    // 3898 and the last 9000 + 1102 = 10102, so 6205 remain. 181 counts as loud and 180 does not.
    const auto trimmed = trim_silence(clip, 22050);  // m = 1102
    EXPECT_EQ(trimmed.size(), 9000u + 1 + 1102 - 3898);
    EXPECT_EQ(trimmed[5000 - 3898], 181);
    EXPECT_EQ(trim_silence(std::vector<std::int16_t>(50, 180), 22050).size(), 50u);  // nothing loud
    // At rate 40 the margin is 2 samples, which stops at the clip's ends; at rate 20 it is 1,
    // keeping samples 1 to 3.
    EXPECT_EQ(trim_silence({0, 0, 500, 0}, 40).size(), 4u);                         // margin past both ends
    EXPECT_EQ(trim_silence({0, 0, 500, 0}, 20).size(), 3u);
}

TEST(SpeechWav, CacheKeysFollowCommandAndText) {
    // FNV-1a 64 of "a\x01b" is worked out by hand from the offset basis.
    std::uint64_t h = 14695981039346656037ull;
    // The byte is mixed in before the multiplication, and the product wraps at 64 bits. \x01
    // stands between command and text; the literal is split because b would otherwise be read as
    // another hex digit.
    for (const char c : std::string("a\x01" "b")) h = (h ^ static_cast<std::uint8_t>(c)) * 1099511628211ull;
    char expected[17];
    std::snprintf(expected, sizeof expected, "%016llx", static_cast<unsigned long long>(h));
    EXPECT_EQ(speech_cache_key({"a"}, "b"), expected);
    EXPECT_NE(speech_cache_key({"espeak-ng", "-w", "{wav}"}, "hi"), speech_cache_key({"espeak-ng", "-w", "{wav}"}, "hi."));
    EXPECT_NE(speech_cache_key({"espeak-ng", "-w", "{wav}"}, "hi"), speech_cache_key({"espeak-ng", "-s", "{wav}"}, "hi"));
    EXPECT_EQ(speech_cache_key({}, "").size(), 16u);
}

}  // namespace
